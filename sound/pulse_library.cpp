/*
 * Fills one table of libpulse's functions at the first call and returns its address, or null if
 * the library or one of the functions was not found.
 */
#include "sound/pulse_library.h"

#include "shell/runtime_library.h"

namespace morvane {
namespace {

bool Load(PulseLibrary& pa) {
  void* library = OpenRuntimeLibrary("libpulse.so.0");
#define MORVANE_PULSE_LOOKUP(name) &&LookUp(library, "pa_" #name, pa.name)
  return library MORVANE_PULSE_FUNCTIONS(MORVANE_PULSE_LOOKUP);
#undef MORVANE_PULSE_LOOKUP
}

}  // namespace

const PulseLibrary* Pulse() {
  static PulseLibrary library;
  static const bool loaded = Load(library);
  return loaded ? &library : nullptr;
}

}  // namespace morvane
