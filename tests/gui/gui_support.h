#pragma once

#include <gtkmm/window.h>
#include <memory>
#include <sigc++/connection.h>
#include <string>

namespace ui {
class TForm1;
}

namespace test {

// What a message dialog showed before it was answered.
struct DialogSeen {
  bool shown = false;
  std::string title;
  std::string text;
};

// Answers the next message dialog that comes up with `response`, from a timeout,
// as a user would; records what it showed. Disconnect the connection to stop
// waiting for one.
sigc::connection answer_next_dialog(int response, DialogSeen& seen);

// Opens a main window on the list in `folder` into `form`, as the program
// opens its own (created, its list read, shown centred on the desktop), and
// names it in ui::Form1; fails the test when it is not mapped, activated and
// laid out.
void open_main_window(const std::string& folder, std::unique_ptr<ui::TForm1>& form);

// Closes a main window made by a test as the program closes its own (the close
// handler, then hidden), if there is one, and clears the global that names it.
void close_main_window(const std::unique_ptr<ui::TForm1>& form);

// The client area's top-left corner on the screen, and its size, as X sees it.
struct ScreenBounds {
  int x = 0, y = 0, width = 0, height = 0;
};
ScreenBounds screen_bounds(Gtk::Window& window);

}  // namespace test
