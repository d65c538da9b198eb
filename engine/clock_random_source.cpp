#include "engine/clock_random_source.h"

#include <chrono>
#include <utility>

namespace morvane {
namespace {

constexpr uint64_t kGolden = 0x9E3779B97F4A7C15ull;

// splitmix64's finaliser: a bijection that spreads every input bit.
uint64_t Mix(uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

uint64_t ClockRandomSource::SystemClockReading() {
  auto since = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(since).count());
}

ClockRandomSource::ClockRandomSource(Clock clock) : clock_(std::move(clock)), state_(kGolden) {}

void ClockRandomSource::Reseed() {
  // The old state goes into the mix, so an unchanged reading still moves on.
  state_ = Mix(state_ + Mix(clock_()) + kGolden);
}

float ClockRandomSource::Next() {
  state_ += kGolden;
  uint64_t bits = Mix(state_) >> 40;  // top 24 bits
  return static_cast<float>(bits) * 0x1.0p-24f;
}

}  // namespace morvane
