#pragma once
// The game's random source: a splitmix64 generator whose reseed stirs the
// clock reading into the state instead of replacing it. The shuffle reseeds
// before every draw, many times within one clock tick, and must still see
// fresh values each time.

#include <cstdint>
#include <functional>

#include "engine/random_source.h"

namespace morvane {

class ClockRandomSource final : public RandomSource {
 public:
  using Clock = std::function<uint64_t()>;

  // Nanoseconds of the system clock.
  static uint64_t SystemClockReading();

  // The clock can be replaced, e.g. by a frozen one to show that repeated
  // readings do not restart the sequence.
  explicit ClockRandomSource(Clock clock = SystemClockReading);

  void Reseed() override;
  float Next() override;  // 24 random bits: 0 <= r < 1

 private:
  Clock clock_;
  uint64_t state_;
};

}  // namespace morvane
