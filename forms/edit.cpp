#include "forms/edit.h"

#include <gdk/gdkkeysyms.h>

#include "forms/events.h"
#include "text/upper_case.h"

namespace forms {

Edit::Edit(int max_length) : Control(entry_, Sizing::natural_height)
{
  entry_.set_max_length(max_length);
  // A paste keeps the text before the first line end: a word copied with its
  // line end is the word.
  entry_.property_truncate_multiline() = true;
  entry_.signal_insert_text().connect(sigc::mem_fun(*this, &Edit::on_insert_text), false);
  entry_.signal_key_press_event().connect(sigc::mem_fun(*this, &Edit::on_key_press), false);
  entry_.signal_key_release_event().connect(sigc::mem_fun(*this, &Edit::on_key_release), false);
  entry_.signal_focus_in_event().connect(sigc::mem_fun(*this, &Edit::on_focus_in));
  entry_.signal_focus_out_event().connect(sigc::mem_fun(*this, &Edit::on_focus_out), false);
}

// Every insertion, typed, pasted or set by the program, goes in upper case.
// Mapping code unit by code unit keeps the number of characters, so upper-casing
// what is inserted gives the same text as upper-casing the whole text after the
// change, and the caret and the selection stay where the entry puts them. The
// entry's own handler still applies the length limit.
void Edit::on_insert_text(const Glib::ustring& text, int* position)
{
  if (inserting_upper_case_)
    return;
  const std::string upper = text::upper_case(text.raw());
  if (upper == text.raw())
    return;
  stop_emission(entry_, "insert-text");
  inserting_upper_case_ = true;
  entry_.insert_text(upper, static_cast<int>(upper.size()), *position);
  inserting_upper_case_ = false;
}

namespace {

bool is_enter(guint keyval) { return keyval == GDK_Return || keyval == GDK_KP_Enter; }

}  // namespace

bool Edit::on_key_press(GdkEventKey* event)
{
  // GDK gives no character for Enter; the edit reports it as a carriage return.
  const gunichar character = is_enter(event->keyval) ? U'\r' : gdk_keyval_to_unicode(event->keyval);
  if (character != 0)
    key_press_.emit(static_cast<char32_t>(character));
  return false;
}

bool Edit::on_key_release(GdkEventKey* event)
{
  if (is_enter(event->keyval))
    auto_select();
  return false;
}

bool Edit::Entry::on_button_press_event(GdkEventButton* event)
{
  if (event->button == 1)
    edit_.left_button_down_ = true;
  return Gtk::Entry::on_button_press_event(event);
}

bool Edit::Entry::on_button_release_event(GdkEventButton* event)
{
  const bool handled = Gtk::Entry::on_button_release_event(event);
  if (event->button == 1 && edit_.left_button_down_) {
    edit_.left_button_down_ = false;
    edit_.on_left_button_released();
  }
  return handled;
}

// The first click since the edit got the focus selects the whole text wherever
// it lands, on selected text too; a further click leaves the caret where the
// entry put it. A drag keeps what it covers.
void Edit::on_left_button_released()
{
  if (auto_selected_)
    return;
  int start = 0, end = 0;
  if (entry_.get_selection_bounds(start, end))
    auto_selected_ = true;
  else
    auto_select();
}

// Focus that comes while the left button is down in the edit came by that
// press: the selection waits for the button's release. Any other focus selects
// the text at once, and the first release still selects it wherever it lands:
// when a click activates the window, the window manager's focus usually reaches
// the application before the press, which then moves the caret.
bool Edit::on_focus_in(GdkEventFocus*)
{
  if (!left_button_down_)
    select_all();
  return false;
}

bool Edit::on_focus_out(GdkEventFocus*)
{
  auto_selected_ = false;
  // A release that never comes to the edit, taken by a grab, leaves no press
  // behind.
  left_button_down_ = false;
  return false;
}

void Edit::auto_select()
{
  select_all();
  auto_selected_ = true;
}

}  // namespace forms
