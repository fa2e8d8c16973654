// A third yardstick for Zorv's start-up: the window with one label, plus what the
// main window's kinds of controls cost in GTK itself, without any of Zorv's code:
// an entry, and text at the window's two other font sizes (27 and 37 pixels,
// beside the theme's). The gap between it and the one-label window is what the
// window must pay; the gap between it and Zorv is Zorv's own.
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>
#include <gtkmm/main.h>
#include <gtkmm/window.h>

int main(int argc, char** argv)
{
  Gtk::Main toolkit(argc, argv);
  Gtk::Window window;
  window.set_title("controls");
  window.set_default_size(499, 178);
  Gtk::VBox box;
  Gtk::Entry entry;
  Gtk::Label result("Résultat de la recherche");
  Gtk::Button plus("+");
  Pango::FontDescription large("Sans");
  large.set_absolute_size(27 * Pango::SCALE);
  entry.modify_font(large);
  result.modify_font(large);
  Pango::FontDescription larger("Sans");
  larger.set_absolute_size(37 * Pango::SCALE);
  plus.get_child()->modify_font(larger);
  box.pack_start(entry);
  box.pack_start(result);
  box.pack_start(plus);
  window.add(box);
  window.show_all();
  Gtk::Main::run(window);
  return 0;
}
