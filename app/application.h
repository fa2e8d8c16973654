#pragma once

#include <gdkmm/pixbuf.h>
#include <gtkmm/main.h>
#include <memory>
#include <string>
#include <string_view>

#include "app/report.h"
#include "ui/form1.h"
#include "ui/form2.h"

namespace app {

// The program: starts the toolkit, creates the two windows, runs the event loop
// with every event guarded, and reports the errors that escape a handler.
class Application {
public:
  // Starts the toolkit with the command line (which takes the toolkit's own
  // options, such as --display), records the screen resolution and loads the icon.
  Application(int& argc, char**& argv);
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  ~Application();

  // Creates the windows, shows the main one centred and runs until it closes.
  // `dictionary_dir` holds the word list.
  int run(const std::string& dictionary_dir);

  // The report of an unhandled error: the current exception is the error.
  void report_current_exception();

private:
  // Creates both windows; an error escaping FormCreate is reported at once,
  // before any window shows, and the start-up goes on after OK.
  void create_forms(const std::string& dictionary_dir);

  Gtk::Main toolkit_;
  std::string title_;
  bool reporting_ = false;
  Glib::RefPtr<Gdk::Pixbuf> icon_;
  std::unique_ptr<ui::TForm1> form1_;
  std::unique_ptr<ui::TForm2> form2_;
};

}  // namespace app
