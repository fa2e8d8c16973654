#include "forms/events.h"

#include <gtkmm/main.h>

namespace forms {

void process_messages()
{
  while (Gtk::Main::events_pending())
    Gtk::Main::iteration(false);
}

}  // namespace forms
