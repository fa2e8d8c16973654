#pragma once

#include <functional>
#include <gtkmm/window.h>
#include <sigc++/connection.h>
#include <string>

namespace test {

// Handles events for `ms` milliseconds.
void pump(int ms);
// Handles events until `done` holds or `timeout_ms` has passed; returns `done()`.
bool pump_until(const std::function<bool()>& done, int timeout_ms = 3000);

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

// The client area's top-left corner on the screen, and its size, as X sees it.
struct ScreenBounds {
  int x = 0, y = 0, width = 0, height = 0;
};
ScreenBounds screen_bounds(Gtk::Window& window);

}  // namespace test
