#pragma once

#include <gtkmm/entry.h>
#include <sigc++/signal.h>
#include <string>

#include "forms/control.h"

namespace forms {

// A single-line edit that shows its text in upper case, holds at most a given
// number of characters and selects its whole text when it is entered.
class Edit : public Control {
public:
  explicit Edit(int max_length);

  std::string text() const { return entry_.get_text(); }
  void set_text(const std::string& text) { entry_.set_text(text); }
  void select_all() { entry_.select_region(0, -1); }
  Gtk::Entry& entry() { return entry_; }

  // A character key goes down in the edit, before the edit handles it. The
  // character is U+000D for Enter.
  sigc::signal<void, char32_t>& signal_key_press() { return key_press_; }

private:
  // The toolkit's entry, with the edit's rules wrapped around its own handling
  // of the mouse buttons: a press on selected text starts a drag there, and the
  // release that ends it puts the caret where the press was, so selecting the
  // whole text has to come after the entry's release handler, which ends the
  // signal's emission.
  class Entry : public Gtk::Entry {
  public:
    explicit Entry(Edit& edit) : edit_(edit) {}

  private:
    bool on_button_press_event(GdkEventButton* event) override;
    bool on_button_release_event(GdkEventButton* event) override;

    Edit& edit_;
  };

  Gtk::Widget& font_widget() override { return entry_; }
  void on_insert_text(const Glib::ustring& text, int* position);
  bool on_key_press(GdkEventKey* event);
  bool on_key_release(GdkEventKey* event);
  void on_left_button_released();
  bool on_focus_in(GdkEventFocus* event);
  bool on_focus_out(GdkEventFocus* event);
  void auto_select();

  Entry entry_{*this};
  sigc::signal<void, char32_t> key_press_;
  bool inserting_upper_case_ = false;
  // Set from a press of the left button in the entry, which takes the focus if
  // the entry did not have it, until the button's release.
  bool left_button_down_ = false;
  // Set once the first release of the left button since the edit last got the
  // focus has selected the whole text (or kept what a drag selected), and by
  // the selection after Enter.
  bool auto_selected_ = false;
};

}  // namespace forms
