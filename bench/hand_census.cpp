// Runs every one of the 2,598,960 five-card hands through the check chain and
// prints how many each pay-table row recognises, and how fast.
#include <chrono>
#include <cstdio>

#include "census.h"

int main() {
  using namespace morvane;
  auto start = std::chrono::steady_clock::now();
  HandCensus census = CountEveryHand();
  std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

  for (int row = 0; row < kHandRows; ++row)
    std::printf("%-16s %8lld\n", HandNames[row], static_cast<long long>(census.handsOfRow[row]));
  std::printf("%-16s %8lld\n", "no paying hand", static_cast<long long>(census.noPayingHand));
  const double hands = static_cast<double>(census.Total());
  std::printf("%.0f hands in %.3f s: %.0f hands per second\n", hands, elapsed.count(),
              hands / elapsed.count());
  if (census.irregular != 0) {
    std::fprintf(stderr, "%lld found hands left other than one flag set\n",
                 static_cast<long long>(census.irregular));
    return 1;
  }
  return 0;
}
