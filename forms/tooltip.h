#pragma once

#include <gtkmm/tooltip.h>
#include <gtkmm/widget.h>
#include <sigc++/connection.h>
#include <string>

namespace forms {

// A tooltip that comes up after the pointer has rested on the widget for half a
// second (the gtk-tooltip-timeout the application sets) and goes away after
// 2500 ms plus 200 ms per byte of its text; GTK 2 would leave it up.
class Tooltip {
public:
  Tooltip(Gtk::Widget& widget, std::string text);
  Tooltip(const Tooltip&) = delete;
  Tooltip& operator=(const Tooltip&) = delete;
  ~Tooltip() { timer_.disconnect(); }

  static constexpr int show_delay_ms = 500;
  static int shown_for_ms(const std::string& text);

private:
  bool on_query(int x, int y, bool keyboard, const Glib::RefPtr<Gtk::Tooltip>& tooltip);
  bool on_leave(GdkEventCrossing* event);

  Gtk::Widget& widget_;
  std::string text_;
  bool expired_ = false;
  sigc::connection timer_;
};

}  // namespace forms
