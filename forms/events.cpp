#include "forms/events.h"

#include <glib-object.h>
#include <gtkmm/main.h>

namespace forms {

void process_messages()
{
  while (Gtk::Main::events_pending())
    Gtk::Main::iteration(false);
}

void stop_emission(Glib::ObjectBase& object, const char* signal)
{
  g_signal_stop_emission_by_name(object.gobj(), signal);
}

}  // namespace forms
