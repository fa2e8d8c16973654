#pragma once

#include <gtkmm/alignment.h>
#include <gtkmm/label.h>
#include <gtkmm/tooltip.h>
#include <gtkmm/widget.h>
#include <gtkmm/window.h>
#include <sigc++/connection.h>
#include <string>

namespace forms {

// A tooltip that comes up after the pointer has rested on the widget for half a
// second (the gtk-tooltip-timeout the application sets) and goes away 2500 ms
// plus 200 ms per byte of its text after it came up; GTK 2 would leave it up.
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
  void on_shown();
  bool on_expose(GdkEventExpose* event);
  void on_style_changed(const Glib::RefPtr<Gtk::Style>& previous);

  Gtk::Widget& widget_;
  std::string text_;
  // A window of the tooltip's own in place of GTK's, which says nothing of when
  // it comes up; it is named, padded and painted as GTK's, so the theme's
  // tooltip style applies to it.
  Gtk::Window window_{Gtk::WINDOW_POPUP};
  Gtk::Alignment padding_;
  Gtk::Label label_;
  bool expired_ = false;
  sigc::connection timer_;
};

}  // namespace forms
