#include "resources/pictures.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gio/gio.h>
#include <stdexcept>

// Made by glib-compile-resources (--c-name zorv --manual-register). Registered
// on first use: the automatic registration of a constructor function would be
// dropped by the linker from a static library that nothing else references.
extern "C" void zorv_register_resource(void);

namespace resources {

Glib::RefPtr<Gdk::Pixbuf> load_picture(const std::string& name)
{
  static const bool registered = (zorv_register_resource(), true);
  (void)registered;
  const std::string path = "/org/zorv/" + name;
  GError* error = nullptr;
  // gdkmm-2.4 has no Pixbuf::create_from_resource. gdk-pixbuf reads a GdkPixdata
  // resource itself, its pixels left in the program's data.
  GdkPixbuf* pixbuf = gdk_pixbuf_new_from_resource(path.c_str(), &error);
  if (!pixbuf) {
    const std::string message = error ? error->message : "unknown error";
    g_clear_error(&error);
    throw std::runtime_error("cannot load the picture " + path + ": " + message);
  }
  return Glib::wrap(pixbuf);
}

}  // namespace resources
