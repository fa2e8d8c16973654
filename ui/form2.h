#pragma once

#include "forms/form.h"
#include "forms/image.h"
#include "forms/label.h"

namespace ui {

// The About window: the tile picture, the name and version, a description and
// the licence. A click on the picture or on either text closes it.
class TForm2 : public forms::Form {
public:
  TForm2();

  forms::Image Image1;
  forms::Label Label1;
  forms::Label Label2;

  void Image1Click();
  void Label1Click();
  void Label2Click();

  static constexpr int client_width = 329;
  static constexpr int client_height = 214;

protected:
  void on_realize() override;

private:
  // A click is a left press and release over the same control, released inside.
  void connect_click(Gtk::Widget& widget, void (TForm2::*handler)());
  Gtk::Widget* pressed_ = nullptr;
};

extern TForm2* Form2;

}  // namespace ui
