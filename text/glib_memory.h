#pragma once

#include <glib.h>
#include <memory>

namespace text {

// Memory that GLib allocated, freed with g_free when it goes.
struct GFreeDeleter {
  void operator()(void* memory) const { g_free(memory); }
};
template <typename T> using GlibPointer = std::unique_ptr<T, GFreeDeleter>;

}  // namespace text
