#include "ui/form2.h"

#include <gdkmm/window.h>
#include <string>

#include "config.h"
#include "resources/pictures.h"

namespace ui {

TForm2* Form2 = nullptr;

namespace {

constexpr const char* caption = "A propos de Zorv";
// The version is the project's; the date is the release's, as the manual pages give it.
const std::string name_and_date =
    std::string("Zorv version ") + config::version + "\nDécembre 2026";
// The default list is not the official one: the text names the list installed.
constexpr const char* description = "Vérifie qu'un mot figure dans la liste\n"
                                    "installée (zorv-wordlist --status)\n"
                                    "----------------------------------------\n"
                                    "Licence GPL version 2 ou ultérieure";

}  // namespace

TForm2::TForm2()
    : forms::Form({caption, {client_width, client_height}, /*resizable=*/false, /*main=*/false}),
      Image1(resources::load_picture("tiles-64")), Label1(name_and_date), Label2(description)
{
  set_type_hint(Gdk::WINDOW_TYPE_HINT_DIALOG);
  add_controls({
      {Image1, {8, 8, 66, 64}, {}},
      {Label1, {80, 16, 202, 38}, {}},
      {Label2, {56, 104, 213, 78}, {}},
  });
  connect_click(Image1.box(), &TForm2::Image1Click);
  connect_click(Label1.box(), &TForm2::Label1Click);
  connect_click(Label2.box(), &TForm2::Label2Click);
}

void TForm2::on_realize()
{
  forms::Form::on_realize();
  // A border and a title bar only; the user may move and close the window but not
  // resize, minimise or maximise it.
  get_window()->set_decorations(Gdk::DECOR_BORDER | Gdk::DECOR_TITLE);
  get_window()->set_functions(Gdk::FUNC_MOVE | Gdk::FUNC_CLOSE);
  // The About window has no icon: it sets none, and the main window's icon is
  // handed to the window manager without GTK, which would otherwise give it to
  // its dialogs when they are realized.
}

void TForm2::connect_click(Gtk::Widget& widget, void (TForm2::*handler)())
{
  widget.signal_button_press_event().connect([this, &widget](GdkEventButton* event) {
    if (event->button == 1 && event->type == GDK_BUTTON_PRESS)
      pressed_ = &widget;
    return false;
  });
  widget.signal_button_release_event().connect([this, &widget, handler](GdkEventButton* event) {
    if (event->button != 1)
      return false;
    const bool same = pressed_ == &widget;
    pressed_ = nullptr;
    const Gtk::Allocation area = widget.get_allocation();
    // The release comes to the pressed control wherever the pointer is (an
    // implicit grab); it counts only inside the control.
    if (same && event->x >= 0 && event->y >= 0 && event->x < area.get_width() &&
        event->y < area.get_height())
      (this->*handler)();
    return false;
  });
}

void TForm2::Image1Click() { Close(); }

void TForm2::Label1Click() { Close(); }

void TForm2::Label2Click() { Close(); }

}  // namespace ui
