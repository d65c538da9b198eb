#include "shell/pulse_library.h"

#include <dlfcn.h>

namespace morvane {
namespace {

bool Load(PulseLibrary& pa) {
  // Kept open for the whole run: the output's thread lives until the end.
  void* library = dlopen("libpulse.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!library) return false;
  bool complete = true;
#define MORVANE_PULSE_LOOKUP(name)                                                   \
  pa.name = reinterpret_cast<decltype(pa.name)>(dlsym(library, "pa_" #name));        \
  complete = complete && pa.name != nullptr;
  MORVANE_PULSE_FUNCTIONS(MORVANE_PULSE_LOOKUP)
#undef MORVANE_PULSE_LOOKUP
  return complete;
}

}  // namespace

const PulseLibrary* Pulse() {
  static PulseLibrary library;
  static const bool loaded = Load(library);
  return loaded ? &library : nullptr;
}

}  // namespace morvane
