// Over many shuffles every card is equally likely in every slot. The formula
// this deck once used, 51 x r + 1 rounded, gave the two of hearts (card 1) and
// the Ace of clubs (card 52) half the chance of the others; the same test
// catches it.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/clock_random_source.h"
#include "engine/deck.h"
#include "fake_table.h"

namespace morvane {
namespace {

// A frozen clock makes the game's own source a seeded, repeatable one.
ClockRandomSource SeededSource(uint64_t seed) {
  return ClockRandomSource([seed] { return seed; });
}

// Deals what the old formula would have dealt for the values of `base`.
class OldFormulaSource : public RandomSource {
 public:
  explicit OldFormulaSource(RandomSource& base) : base_(base) {}
  void Reseed() override { base_.Reseed(); }
  float Next() override {
    int card = static_cast<int>(std::nearbyint(51.0 * base_.Next() + 1.0));  // halves to even
    return static_cast<float>((card - 0.5) / 52.0);  // the middle of that card's stretch
  }

 private:
  RandomSource& base_;
};

constexpr int kShuffles = 104000;  // 2000 expected per card and slot
// Chi-square with 51 degrees of freedom: a fair deck averages 51 and exceeds
// 100 about once in 20000 runs; the old formula averages about 1000.
constexpr double kChiSquareBound = 100;

using SlotCounts = std::array<std::array<int, 53>, 11>;  // [slot][card]

SlotCounts CountSlots(RandomSource& source) {
  Deck deck;
  testing::FakeTable table;
  SlotCounts counts{};
  for (int i = 0; i < kShuffles; ++i) {
    ShuffleDeck(deck, table, source);
    for (int slot = 1; slot <= 10; ++slot) ++counts[slot][deck.DealtCards[slot]];
  }
  return counts;
}

double ChiSquare(const std::array<int, 53>& counts) {
  const double expected = kShuffles / 52.0;
  double sum = 0;
  for (int card = 1; card <= 52; ++card) sum += std::pow(counts[card] - expected, 2) / expected;
  return sum;
}

TEST(DeckFairnessTest, EveryCardEquallyLikelyInEverySlot) {
  auto source = SeededSource(20240611);
  SlotCounts counts = CountSlots(source);
  for (int slot = 1; slot <= 10; ++slot)
    EXPECT_LT(ChiSquare(counts[slot]), kChiSquareBound) << "slot " << slot;
}

TEST(DeckFairnessTest, OldFormulaFailsTheSameBound) {
  auto base = SeededSource(20240611);
  OldFormulaSource source(base);
  SlotCounts counts = CountSlots(source);
  for (int slot : {1, 5, 10}) {
    EXPECT_GT(ChiSquare(counts[slot]), kChiSquareBound) << "slot " << slot;
    // The end cards come about half as often as the middle ones.
    EXPECT_LT(counts[slot][1], counts[slot][26] * 0.75) << "slot " << slot;
    EXPECT_LT(counts[slot][52], counts[slot][26] * 0.75) << "slot " << slot;
  }
}

}  // namespace
}  // namespace morvane
