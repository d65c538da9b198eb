#pragma once
// The source of the shuffle's random values: single-precision 0 <= r < 1,
// reseeded from the clock before every draw of a card.

namespace morvane {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // Mixes the clock into the state. Two reseeds within one clock tick must
  // not restart a sequence: the redraw loop relies on fresh values.
  virtual void Reseed() = 0;
  virtual float Next() = 0;  // 0 <= r < 1
};

}  // namespace morvane
