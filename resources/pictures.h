#pragma once

#include <gdkmm/pixbuf.h>
#include <string>

namespace resources {

// A picture embedded in the program: "icon.png" (64 x 64, the window icon),
// "about.png" (64 x 64, the About picture) or "button.png" (32 x 32).
// gdkmm-2.4 has no Pixbuf::create_from_resource, hence the resource stream.
Glib::RefPtr<Gdk::Pixbuf> load_picture(const std::string& name);

}  // namespace resources
