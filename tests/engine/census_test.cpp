// Every five-card hand through the chain: each row recognises exactly the
// hands the pay table promises, and no found hand leaves two flags set.
#include <gtest/gtest.h>

#include "census.h"

namespace morvane {
namespace {

TEST(HandCensusTest, EveryRowCountsItsHands) {
  HandCensus census = CountEveryHand();
  // Straights run through the Ace too: 13 rank patterns, of which
  // 13 x (4^5 - 4) = 13260 mixed and 52 of one suit (4 of them royal).
  const std::array<int64_t, kHandRows> expected{4, 48, 624, 3744, 5096, 13260, 54912, 123552, 337920};
  EXPECT_EQ(census.handsOfRow, expected);
  EXPECT_EQ(census.noPayingHand, 2059800);
  EXPECT_EQ(census.irregular, 0);
  EXPECT_EQ(census.Total(), 2598960);
}

}  // namespace
}  // namespace morvane
