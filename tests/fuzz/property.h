#pragma once
// A fuzz target checks properties, not only that nothing crashes: a broken
// one stops the run with the input that broke it.

#include <cstdio>
#include <cstdlib>

#define FUZZ_PROPERTY(cond)                                                                  \
  do {                                                                                       \
    if (!(cond)) {                                                                           \
      std::fprintf(stderr, "property broken: %s (%s:%d)\n", #cond, __FILE__, __LINE__);       \
      std::abort();                                                                          \
    }                                                                                        \
  } while (0)
