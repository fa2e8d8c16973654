// Runs the in-process GUI tests: GTK starts in the test environment (not when
// the tests are listed), with the C.UTF-8 locale the entry upper-cases under.
#include <clocale>
#include <glibmm/exceptionhandler.h>
#include <gtest/gtest.h>
#include <gtkmm/main.h>
#include <gtkmm/settings.h>
#include <memory>

#include "forms/control.h"

namespace {

class GtkEnvironment : public ::testing::Environment {
public:
  void SetUp() override
  {
    std::setlocale(LC_ALL, "C.UTF-8");
    main_ = std::make_unique<Gtk::Main>(nullptr, nullptr);
    forms::record_screen_dpi();
    Glib::add_exception_handler([] {
      try {
        throw;
      } catch (const std::exception& error) {
        ADD_FAILURE() << "an error escaped an event handler: " << error.what();
      }
    });
  }

private:
  std::unique_ptr<Gtk::Main> main_;
};

}  // namespace

int main(int argc, char** argv)
{
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new GtkEnvironment);
  return RUN_ALL_TESTS();
}
