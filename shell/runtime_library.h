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

// Declares struct Type with one member per function of FUNCTIONS (an X-macro
// list called as FUNCTIONS(X, PREFIX), each entry X(PREFIX, name)), named
// without the prefix, and Getter(): the library opened on first use, or
// nullptr when it or one of its functions is missing.
#define MORVANE_RUNTIME_MEMBER(prefix, name) decltype(&prefix##name) name = nullptr;
#define MORVANE_RUNTIME_LOOKUP(prefix, name) &&::morvane::LookUp(library, #prefix #name, table.name)
#define MORVANE_RUNTIME_LIBRARY(Type, Getter, soname, FUNCTIONS, PREFIX)    \
  struct Type {                                                             \
    FUNCTIONS(MORVANE_RUNTIME_MEMBER, PREFIX)                               \
  };                                                                        \
  const Type* Getter() {                                                    \
    static Type table;                                                      \
    static const bool loaded = [] {                                         \
      void* library = ::morvane::OpenRuntimeLibrary(soname);                \
      return library FUNCTIONS(MORVANE_RUNTIME_LOOKUP, PREFIX);             \
    }();                                                                    \
    return loaded ? &table : nullptr;                                       \
  }
