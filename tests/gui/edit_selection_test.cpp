// What the word entry selects when its window becomes active again, in-process
// on the main window: the toplevel's focus and the left button's press and
// release are handed to GTK as X would deliver them, in both orders a window
// manager may give the focus and the press that activated the window, which
// the end-to-end tests cannot choose. Needs an X display with a window manager
// (test.sh gives Xvfb at 96 dpi with openbox).
#include <gtest/gtest.h>
#include <gtkmm/entry.h>
#include <memory>
#include <string>

#include "tests/gui/gui_support.h"
#include "tests/support/gui_wait.h"
#include "tests/support/temp_dir.h"
#include "tests/support/word_list_fixture.h"
#include "ui/form1.h"

namespace {

using ui::TForm1;

// Places in the entry's text area, at 27 pixels in the desktop's default font:
// on MAISONNETTE's first letter, in its middle, on its last letter, and right
// of it.
constexpr int first_letter = 6, middle = 100, last_letter = 185, beside = 300;

// How the window becomes active again under the pointer's click.
enum class Order { focus_then_press, press_then_focus };

class EntrySelection : public ::testing::Test {
protected:
  void SetUp() override
  {
    test::write_word_list_fixture(dir.path());
    ASSERT_NO_FATAL_FAILURE(test::open_main_window(dir.path(), form));
    entry().set_text("MAISONNETTE");
    entry().select_region(0, -1);
  }

  void TearDown() override { test::close_main_window(form); }

  Gtk::Entry& entry() { return form->rchedit.entry(); }

  // The window's keyboard focus coming or going, as GDK reports X's FocusIn and
  // FocusOut on the toplevel.
  void toplevel_focus(bool in)
  {
    GdkEvent* event = gdk_event_new(GDK_FOCUS_CHANGE);
    event->focus_change.window = GDK_WINDOW(g_object_ref(form->get_window()->gobj()));
    event->focus_change.send_event = TRUE;
    event->focus_change.in = in;
    gtk_main_do_event(event);
    gdk_event_free(event);
  }

  // A press, a motion with the button down, or a release of the left button at
  // `x` in the entry's text area.
  void pointer(GdkEventType type, int x)
  {
    GdkEvent* event = gdk_event_new(type);
    GdkWindow* text_area = gtk_entry_get_text_window(entry().gobj());
    if (type == GDK_MOTION_NOTIFY) {
      event->motion.window = GDK_WINDOW(g_object_ref(text_area));
      event->motion.time = ++time;
      event->motion.x = x;
      event->motion.y = 10;
      event->motion.state = GDK_BUTTON1_MASK;
      event->motion.device = gdk_device_get_core_pointer();
    } else {
      event->button.window = GDK_WINDOW(g_object_ref(text_area));
      event->button.time = ++time;
      event->button.x = x;
      event->button.y = 10;
      event->button.button = 1;
      event->button.state = type == GDK_BUTTON_RELEASE ? GDK_BUTTON1_MASK : 0;
      event->button.device = gdk_device_get_core_pointer();
    }
    gtk_main_do_event(event);
    gdk_event_free(event);
  }

  void click(int x)
  {
    // Far enough apart for GTK not to count a double click.
    time += 1000;
    pointer(GDK_BUTTON_PRESS, x);
    pointer(GDK_BUTTON_RELEASE, x);
  }

  // The window becomes active by a press at `x` in the entry, in `order`, and
  // the button is released there.
  void activating_click(Order order, int x)
  {
    time += 1000;
    if (order == Order::focus_then_press) {
      toplevel_focus(true);
      pointer(GDK_BUTTON_PRESS, x);
    } else {
      pointer(GDK_BUTTON_PRESS, x);
      toplevel_focus(true);
    }
    pointer(GDK_BUTTON_RELEASE, x);
  }

  // The selected characters, as "start-end", or the caret's place as "caret n".
  std::string selection()
  {
    int start = 0, end = 0;
    if (entry().get_selection_bounds(start, end))
      return std::to_string(start) + "-" + std::to_string(end);
    return "caret " + std::to_string(entry().get_position());
  }

  test::TempDir dir;
  std::unique_ptr<TForm1> form;
  guint32 time = 1;
};

TEST_F(EntrySelection, TheClickThatActivatesTheWindowSelectsTheWordWhereverItLands)
{
  const std::string whole = "0-11";
  for (const Order order : {Order::focus_then_press, Order::press_then_focus}) {
    for (const int x : {first_letter, middle, last_letter, beside}) {
      SCOPED_TRACE(
          (order == Order::focus_then_press ? "focus then press at " : "press then focus at ") +
          std::to_string(x));
      toplevel_focus(false);
      activating_click(order, x);
      EXPECT_EQ(selection(), whole);

      // A second click puts the caret where it lands.
      click(middle);
      const std::string caret = selection();
      EXPECT_NE(caret.find("caret "), std::string::npos) << caret;
      EXPECT_NE(caret, "caret 0");
      EXPECT_NE(caret, "caret 11");
    }
  }
}

// Coming back by the keyboard selects the word at once; the first click then
// selects it too, wherever it lands, and the second puts the caret.
TEST_F(EntrySelection, ActivationByTheKeyboardSelectsTheWord)
{
  for (const int x : {first_letter, middle, beside}) {
    SCOPED_TRACE("then a click at " + std::to_string(x));
    click(middle);
    toplevel_focus(false);
    toplevel_focus(true);
    EXPECT_EQ(selection(), "0-11");
    click(x);
    EXPECT_EQ(selection(), "0-11");
    click(middle);
    EXPECT_NE(selection().find("caret "), std::string::npos) << selection();
  }
}

// A drag that activates the window, from right of the word into it, selects
// what it covers: the word's end.
TEST_F(EntrySelection, ADragThatActivatesTheWindowSelectsWhatItCovers)
{
  for (const Order order : {Order::focus_then_press, Order::press_then_focus}) {
    SCOPED_TRACE(order == Order::focus_then_press ? "focus then press" : "press then focus");
    toplevel_focus(false);
    time += 1000;
    if (order == Order::focus_then_press) {
      toplevel_focus(true);
      pointer(GDK_BUTTON_PRESS, beside);
    } else {
      pointer(GDK_BUTTON_PRESS, beside);
      toplevel_focus(true);
    }
    for (const int x : {250, 200, 150, middle})
      pointer(GDK_MOTION_NOTIFY, x);
    pointer(GDK_BUTTON_RELEASE, middle);
    int start = 0, end = 0;
    ASSERT_TRUE(entry().get_selection_bounds(start, end)) << selection();
    EXPECT_GT(start, 0) << selection();
    EXPECT_LT(start, 11) << selection();
    EXPECT_EQ(end, 11) << selection();
  }
}

}  // namespace
