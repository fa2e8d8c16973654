// The yardstick for Zorv's start-up: the least a gtkmm-2.4 program does to show
// a window, with nothing in it.
#include <gtkmm/main.h>
#include <gtkmm/window.h>

int main(int argc, char** argv)
{
  Gtk::Main toolkit(argc, argv);
  Gtk::Window window;
  window.set_title("empty");
  window.set_default_size(499, 178);
  window.show();
  Gtk::Main::run(window);
  return 0;
}
