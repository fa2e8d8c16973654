#include "forms/dialogs.h"

#include <gtkmm/messagedialog.h>

namespace forms {

void information_box(const std::string& text)
{
  Gtk::MessageDialog box(text, /*use_markup=*/false, Gtk::MESSAGE_INFO, Gtk::BUTTONS_OK,
                         /*modal=*/true);
  box.set_title("");
  box.set_default_response(Gtk::RESPONSE_OK);
  box.run();
}

bool error_box(const std::string& title, const std::string& text)
{
  Gtk::MessageDialog box(text, /*use_markup=*/false, Gtk::MESSAGE_ERROR, Gtk::BUTTONS_OK_CANCEL,
                         /*modal=*/true);
  box.set_title(title);
  box.set_default_response(Gtk::RESPONSE_OK);
  return box.run() == Gtk::RESPONSE_OK;
}

}  // namespace forms
