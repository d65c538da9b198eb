#pragma once
// Libraries opened when they are first needed rather than when the program
// starts, so that the first window does not wait for them, and a machine
// without one goes on without what it gives.

#include <dlfcn.h>

namespace morvane {

// Opened for the whole run (never closed); nullptr when it is missing.
inline void* OpenRuntimeLibrary(const char* soname) {
  return dlopen(soname, RTLD_NOW | RTLD_LOCAL);
}

// Sets function to the library's symbol of that name; false when missing.
template <typename Function>
bool LookUp(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

}  // namespace morvane
