#pragma once

#include <glibmm/objectbase.h>

namespace forms {

// Handles every event already waiting, then returns without waiting for more.
void process_messages();

// Ends the emission of the signal `signal` of `object` in the handler that
// calls it: the handlers connected after it, and the class's own, do not run.
// glibmm wraps signals for connecting and emitting only, so this one step goes
// to GObject's C API.
void stop_emission(Glib::ObjectBase& object, const char* signal);

}  // namespace forms
