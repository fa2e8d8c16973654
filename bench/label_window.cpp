// A second yardstick for Zorv's start-up: the empty window with one line of
// text in it, which is what it costs a gtkmm-2.4 program to draw any text at all
// (pango, fontconfig and freetype start, and a font is loaded).
#include <gtkmm/label.h>
#include <gtkmm/main.h>
#include <gtkmm/window.h>

int main(int argc, char** argv)
{
  Gtk::Main toolkit(argc, argv);
  Gtk::Window window;
  window.set_title("label");
  window.set_default_size(499, 178);
  Gtk::Label label("Résultat de la recherche");
  window.add(label);
  window.show_all();
  Gtk::Main::run(window);
  return 0;
}
