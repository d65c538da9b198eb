// One Deal press's shuffle with the game's own clock-seeded source.
#include <benchmark/benchmark.h>

#include <array>

#include "engine/clock_random_source.h"
#include "engine/deck.h"

namespace morvane {
namespace {

class HoldsOnly final : public TableInterface {
 public:
  std::string BetText() const override { return "1"; }
  void ShowHoldMark(int place) override { held_[place] = true; }
  void HideHoldMark(int place) override { held_[place] = false; }
  bool IsHeld(int place) const override { return held_[place]; }
  void ShowAwardWindow() override {}

 private:
  std::array<bool, 5> held_{};
};

void BM_ShuffleDeck(benchmark::State& state) {
  ClockRandomSource source;
  HoldsOnly table;
  Deck deck;
  for (auto _ : state) {
    ShuffleDeck(deck, table, source);
    benchmark::DoNotOptimize(deck);
  }
}
BENCHMARK(BM_ShuffleDeck);

}  // namespace
}  // namespace morvane
