#include "tests/gui/gui_support.h"

#include <chrono>
#include <glibmm/main.h>
#include <gtkmm/main.h>
#include <gtkmm/messagedialog.h>

#include "ui/form1.h"

namespace test {

void pump(int ms)
{
  pump_until([] { return false; }, ms);
}

bool pump_until(const std::function<bool()>& done, int timeout_ms)
{
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (!done() && std::chrono::steady_clock::now() < end) {
    while (Gtk::Main::events_pending())
      Gtk::Main::iteration(false);
    if (!done())
      g_usleep(5000);
  }
  return done();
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
    pump(50);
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
