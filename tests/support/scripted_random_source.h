#pragma once
// A random source that deals chosen cards: each draw yields the value that
// the card formula turns into the next card of the script.

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "engine/random_source.h"

namespace morvane::testing {

class ScriptedRandomSource : public RandomSource {
 public:
  explicit ScriptedRandomSource(std::vector<int> cards = {}) : cards_(std::move(cards)) {}

  void SetCards(std::vector<int> cards) {
    cards_ = std::move(cards);
    next_ = 0;
  }
  void Reseed() override { ++reseeds; }
  float Next() override {
    if (next_ >= cards_.size()) throw std::logic_error("scripted cards ran out");
    int card = cards_[next_++];
    return static_cast<float>((card - 0.5) / 52.0);  // the middle of the card's stretch
  }

  int reseeds = 0;

 private:
  std::vector<int> cards_;
  std::size_t next_ = 0;
};

}  // namespace morvane::testing
