#pragma once
// One line a figure, with its goal where it has one, so that every bench
// reads the same way.

#include <cstdio>

namespace morvane {

// Prints the figure against its goal; true when it is met.
inline bool Report(const char* what, double value, const char* unit, double goalLow, double goalHigh,
                   int width = 56, const char* indent = "") {
  const bool met = value >= goalLow && value <= goalHigh;
  std::printf("%s%-*s %9.2f %-3s goal %.2f..%.2f  %s\n", indent, width, what, value, unit, goalLow, goalHigh,
              met ? "met" : "MISSED");
  return met;
}

inline void Print(const char* what, double value, const char* unit, int width = 56, const char* indent = "") {
  std::printf("%s%-*s %9.2f %s\n", indent, width, what, value, unit);
}

}  // namespace morvane
