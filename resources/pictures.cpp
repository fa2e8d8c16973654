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
  GInputStream* stream =
      g_resources_open_stream(path.c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, &error);
  GdkPixbuf* pixbuf = stream ? gdk_pixbuf_new_from_stream(stream, nullptr, &error) : nullptr;
  if (stream)
    g_object_unref(stream);
  if (!pixbuf) {
    const std::string message = error ? error->message : "unknown error";
    g_clear_error(&error);
    throw std::runtime_error("cannot load the picture " + path + ": " + message);
  }
  return Glib::wrap(pixbuf);
}

}  // namespace resources
