#include "forms/buttons.h"

namespace forms {

PushButton::PushButton(const std::string& caption)
    : Control(button_, Sizing::fixed), button_(caption)
{
}

PictureButton::PictureButton(const Glib::RefPtr<Gdk::Pixbuf>& picture)
    : Control(button_, Sizing::fixed), image_(picture)
{
  button_.add(image_);
  button_.set_can_focus(false);
  button_.set_focus_on_click(false);
  button_.set_relief(Gtk::RELIEF_NORMAL);
}

}  // namespace forms
