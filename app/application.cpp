#include "app/application.h"

#include <cstdio>
#include <cstdlib>
#include <execinfo.h>
#include <glibmm/exceptionhandler.h>
#include <gtkmm/settings.h>
#include <unistd.h>

#include "forms/control.h"
#include "forms/dialogs.h"
#include "forms/tooltip.h"
#include "resources/pictures.h"

namespace app {

namespace {

std::string current_exception_message()
{
  try {
    throw;
  } catch (const std::exception& error) {
    return error.what();
  } catch (const Glib::Exception& error) {
    return error.what();
  } catch (...) {
    return "Unknown error";
  }
}

void print_diagnostic(const std::string& title, const std::string& message)
{
  std::printf("%s: unhandled error: %s\n", title.c_str(), message.c_str());
  void* frames[64];
  const int count = backtrace(frames, 64);
  std::fflush(stdout);
  backtrace_symbols_fd(frames, count, STDOUT_FILENO);
}

// Ends the program at once: no close handler, no destructor.
[[noreturn]] void end_now(int status)
{
  std::fflush(stdout);
  std::_Exit(status);
}

}  // namespace

Application::Application(int& argc, char**& argv)
    : toolkit_(argc, argv), title_(title_from_program(argc > 0 ? argv[0] : "zorv"))
{
  // gtkmm aborts when an exception escapes a signal handler unless a handler is
  // installed; ours is the report of unhandled errors.
  Glib::add_exception_handler([this] { report_current_exception(); });
  forms::record_screen_dpi();
  Gtk::Settings::get_default()->property_gtk_tooltip_timeout() = forms::Tooltip::show_delay_ms;
  icon_ = resources::load_picture("tiles-64");
}

Application::~Application() = default;

void Application::report_current_exception()
{
  const std::string message = current_exception_message();
  if (reporting_) {
    // An error while a report is on screen: no second dialog. It is a failure,
    // so the status says so.
    std::printf("%s: error while reporting an error: %s\n", title_.c_str(), message.c_str());
    end_now(EXIT_FAILURE);
  }
  reporting_ = true;
  print_diagnostic(title_, message);
  if (auto display = Gdk::Display::get_default())
    display->pointer_ungrab(GDK_CURRENT_TIME);
  if (!forms::error_box(title_, report_text(message)))
    end_now(EXIT_SUCCESS);  // Cancel
  reporting_ = false;
}

void Application::create_forms(const std::string& dictionary_dir)
{
  form1_ = std::make_unique<ui::TForm1>(dictionary_dir);
  ui::Form1 = form1_.get();
  form1_->set_form_icon(icon_);
  try {
    form1_->FormCreate();
  } catch (...) {
    report_current_exception();
  }
  form2_ = std::make_unique<ui::TForm2>();
  ui::Form2 = form2_.get();
}

int Application::run(const std::string& dictionary_dir)
{
  create_forms(dictionary_dir);
  form1_->show_centred_on_desktop();
  Gtk::Main::run();
  // The library's shutdown destroys both windows.
  ui::Form2 = nullptr;
  form2_.reset();
  ui::Form1 = nullptr;
  form1_.reset();
  return EXIT_SUCCESS;
}

}  // namespace app
