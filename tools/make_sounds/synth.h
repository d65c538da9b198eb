#pragma once
// The two sounds, synthesized from scratch. Same input, same samples.

#include <vector>

namespace sound {

inline constexpr int kRate = 44100;

std::vector<double> DealSnap();  // about 90 ms
std::vector<double> WinChime();  // about 1.6 s

}  // namespace sound
