#include "forms/tooltip.h"

#include <glibmm/main.h>

namespace forms {

Tooltip::Tooltip(Gtk::Widget& widget, std::string text) : widget_(widget), text_(std::move(text))
{
  widget_.set_has_tooltip(true);
  widget_.add_events(Gdk::LEAVE_NOTIFY_MASK);
  widget_.signal_query_tooltip().connect(sigc::mem_fun(*this, &Tooltip::on_query));
  widget_.signal_leave_notify_event().connect(sigc::mem_fun(*this, &Tooltip::on_leave), false);
}

int Tooltip::shown_for_ms(const std::string& text)
{
  return 2500 + 200 * static_cast<int>(text.size());
}

bool Tooltip::on_query(int, int, bool, const Glib::RefPtr<Gtk::Tooltip>& tooltip)
{
  if (expired_)
    return false;
  tooltip->set_text(text_);
  if (!timer_.connected()) {
    timer_ = Glib::signal_timeout().connect(
        [this] {
          expired_ = true;
          // Asks again; the query now says no, which takes the tooltip down.
          widget_.trigger_tooltip_query();
          return false;
        },
        shown_for_ms(text_));
  }
  return true;
}

bool Tooltip::on_leave(GdkEventCrossing*)
{
  expired_ = false;
  timer_.disconnect();
  return false;
}

}  // namespace forms
