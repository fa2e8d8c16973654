#include "forms/image.h"

namespace forms {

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
