#pragma once
// A minimal RIFF/WAVE writer: 16-bit PCM, one channel.

#include <string>
#include <vector>

namespace sound {

// Samples are in [-1, 1]; anything outside is clamped. Returns false when
// the file cannot be written.
bool WriteWav(const std::string& path, const std::vector<double>& samples, int rate);

}  // namespace sound
