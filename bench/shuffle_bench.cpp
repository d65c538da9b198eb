// One Deal press's shuffle with the game's own clock-seeded source.
#include <benchmark/benchmark.h>

#include <array>

#include "engine/clock_random_source.h"
#include "engine/deck.h"
#include "trivial_table.h"

namespace morvane {
namespace {

void BM_ShuffleDeck(benchmark::State& state) {
  ClockRandomSource source;
  TrivialTable table;
  Deck deck;
  for (auto _ : state) {
    ShuffleDeck(deck, table, source);
    benchmark::DoNotOptimize(deck);
  }
}
BENCHMARK(BM_ShuffleDeck);

}  // namespace
}  // namespace morvane
