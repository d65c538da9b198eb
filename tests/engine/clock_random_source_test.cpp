#include "engine/clock_random_source.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

namespace morvane {
namespace {

// First value after each of `n` reseeds in a row, as the shuffle draws them.
std::vector<float> FirstValuesAfterReseeds(ClockRandomSource& source, int n) {
  std::vector<float> values;
  for (int i = 0; i < n; ++i) {
    source.Reseed();
    values.push_back(source.Next());
  }
  return values;
}

std::size_t Distinct(const std::vector<float>& values) {
  return std::set<float>(values.begin(), values.end()).size();
}

TEST(ClockRandomSourceTest, TightReseedLoopKeepsVarying) {
  // Far faster than the clock moves on coarse clocks; with 24-bit values a
  // couple of chance collisions among 1000 are possible, a restart is not.
  ClockRandomSource source;
  EXPECT_GE(Distinct(FirstValuesAfterReseeds(source, 1000)), 990u);
}

TEST(ClockRandomSourceTest, UnchangedClockReadingDoesNotRestartTheSequence) {
  ClockRandomSource source([] { return uint64_t{42}; });
  EXPECT_GE(Distinct(FirstValuesAfterReseeds(source, 1000)), 990u);
}

TEST(ClockRandomSourceTest, ClockReadingIsMixedIn) {
  ClockRandomSource a([] { return uint64_t{1}; });
  ClockRandomSource b([] { return uint64_t{1}; });
  ClockRandomSource c([] { return uint64_t{2}; });
  auto fromA = FirstValuesAfterReseeds(a, 8);
  EXPECT_EQ(fromA, FirstValuesAfterReseeds(b, 8));
  EXPECT_NE(fromA, FirstValuesAfterReseeds(c, 8));
}

TEST(ClockRandomSourceTest, ValuesLieInTheUnitIntervalAndSpreadEvenly) {
  ClockRandomSource source([] { return uint64_t{7}; });
  source.Reseed();
  constexpr int kDraws = 100000;
  std::array<int, 10> tenths{};
  for (int i = 0; i < kDraws; ++i) {
    float r = source.Next();
    ASSERT_GE(r, 0.0f);
    ASSERT_LT(r, 1.0f);
    ++tenths[static_cast<int>(r * 10)];
  }
  for (int t = 0; t < 10; ++t) EXPECT_NEAR(tenths[t], kDraws / 10, 500) << "tenth " << t;
}

}  // namespace
}  // namespace morvane
