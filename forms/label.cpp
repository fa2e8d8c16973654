#include "forms/label.h"

namespace forms {

Label::Label(const std::string& caption) : Control(box_, Sizing::natural), label_(caption)
{
  label_.set_alignment(0.0, 0.0);
  label_.set_padding(0, 0);
  box_.add(label_);
  // Without a background the box draws nothing, so the window shows around the
  // letters; it still takes button events.
  box_.set_visible_window(false);
  box_.add_events(Gdk::BUTTON_PRESS_MASK | Gdk::BUTTON_RELEASE_MASK);
}

void Label::set_caption(const std::string& caption)
{
  if (caption == label_.get_text())
    return;
  label_.set_text(caption);
  content_changed();
}

void Label::set_background(std::optional<Gdk::Color> colour)
{
  background_ = colour;
  box_.set_visible_window(colour.has_value());
  if (colour)
    box_.modify_bg(Gtk::STATE_NORMAL, *colour);
  else
    box_.unset_bg(Gtk::STATE_NORMAL);
  box_.queue_draw();
}

}  // namespace forms
