#include "tests/gui/gui_support.h"

#include <glibmm/main.h>
#include <gtest/gtest.h>
#include <gtkmm/messagedialog.h>

#include "tests/support/gui_wait.h"
#include "ui/form1.h"

namespace test {

void open_main_window(const std::string& folder, std::unique_ptr<ui::TForm1>& form)
{
  form = std::make_unique<ui::TForm1>(folder);
  ui::Form1 = form.get();
  form->FormCreate();
  form->show_centred_on_desktop();
  ASSERT_TRUE(test::pump_until([&] { return form->property_is_active().get_value(); }))
      << "the window was not mapped and activated";
  ASSERT_TRUE(test::wait_for_layout(*form)) << "the window was not laid out";
}

sigc::connection answer_next_dialog(int response, DialogSeen& seen)
{
  return Glib::signal_timeout().connect(
      [response, &seen] {
        for (Gtk::Window* window : Gtk::Window::list_toplevels()) {
          auto* dialog = dynamic_cast<Gtk::MessageDialog*>(window);
          if (!dialog || !dialog->get_mapped())
            continue;
          seen.shown = true;
          seen.title = dialog->get_title();
          seen.text = dialog->property_text().get_value();
          dialog->response(response);
          return false;
        }
        return true;
      },
      50);
}

void close_main_window(const std::unique_ptr<ui::TForm1>& form)
{
  if (form) {
    forms::CloseAction action = forms::CloseAction::free;
    form->FormClose(action);
    form->hide();
    wait_for_idle();
  }
  ui::Form1 = nullptr;
}

ScreenBounds screen_bounds(Gtk::Window& window)
{
  ScreenBounds bounds;
  if (auto gdk_window = window.get_window()) {
    gdk_window->get_origin(bounds.x, bounds.y);
    bounds.width = gdk_window->get_width();
    bounds.height = gdk_window->get_height();
  }
  return bounds;
}

}  // namespace test
