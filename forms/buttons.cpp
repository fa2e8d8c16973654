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

Image::Image(const Glib::RefPtr<Gdk::Pixbuf>& picture)
    : Control(box_, Sizing::fixed), image_(picture)
{
  image_.set_alignment(0.0, 0.0);
  image_.set_padding(0, 0);
  box_.add(image_);
  box_.set_visible_window(false);
  box_.add_events(Gdk::BUTTON_PRESS_MASK | Gdk::BUTTON_RELEASE_MASK);
}

}  // namespace forms
