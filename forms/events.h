#pragma once

namespace forms {

// Handles every event already waiting, then returns without waiting for more.
void process_messages();

}  // namespace forms
