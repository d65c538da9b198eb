#pragma once
// The five card places as the hand checks see them, the nine hand flags and
// the winnings, and the checks themselves. Every check reaches the table only
// through TableInterface: hold marks, the bet text and the award window.

#include <array>
#include <cstdint>

#include "engine/table_interface.h"

namespace morvane {

// Pay-table rows, top to bottom.
enum HandRow {
  kRoyalFlush = 0,
  kStraightFlush,
  kFourOfAKind,
  kFullHouse,
  kFlush,
  kStraight,
  kThreeOfAKind,
  kTwoPair,
  kJacksOrBetter,
};
inline constexpr int kHandRows = 9;

inline constexpr std::array<double, kHandRows> PayMultipliers{300, 100, 40, 8, 6, 5, 3, 1, 1};
inline constexpr std::array<const char*, kHandRows> HandNames{
    "Royal Flush", "Straight Flush", "4 of a Kind", "Full House", "Flush",
    "Straight",    "3 of a Kind",    "2 Pair",      "Jacks or Better"};

struct HandState {
  std::array<int16_t, 5> CardRank{};    // 2..14 per place, the Ace 14
  std::array<int16_t, 5> CardSuit{};    // 1..4 per place
  std::array<int16_t, 13> RankCount{};  // entry 0 Aces, entry r - 1 rank r (2..13)

  bool IsRoyalFlush = false;
  bool IsStraightFlush = false;
  bool IsFourOfAKind = false;
  bool IsFullHouse = false;
  bool IsFlush = false;
  bool IsStraight = false;
  bool IsThreeOfAKind = false;
  bool IsTwoPair = false;
  bool IsJacksOrBetter = false;

  bool HandFound = false;
  int32_t HandWinnings = 0;

  // The flag of a pay-table row 0..8; throws std::out_of_range otherwise.
  bool& Flag(int row);
  bool Flag(int row) const;
  void ClearFlags();
};

// Counts CardRank into RankCount (which must start at zero) and shows the
// automatic holds: every King, every Ace, and every card of a rank 2..Queen
// that occurs at least twice.
void CountRanks(HandState& hand, TableInterface& table);

// The checks. Each sets its flag and HandFound when it recognises its hand
// and adds Bet x its multiplier to HandWinnings.
void CheckRoyalFlush(HandState& hand, TableInterface& table);  // runs CountRanks first
void CheckStraightFlush(HandState& hand, TableInterface& table);
void CheckFourOfAKind(HandState& hand, TableInterface& table);
void CheckFullHouse(HandState& hand, TableInterface& table);
void CheckFlush(HandState& hand, TableInterface& table);
void CheckStraight(HandState& hand, TableInterface& table);
void CheckThreeOfAKind(HandState& hand, TableInterface& table);  // falls through to CheckTwoPair
void CheckTwoPair(HandState& hand, TableInterface& table);       // falls through to CheckJacksOrBetter
void CheckJacksOrBetter(HandState& hand, TableInterface& table);

// The evaluation's clean start (HandFound, the nine flags and HandWinnings
// cleared) and the chain of checks in pay-table order, stopping at the first
// check that leaves HandFound set. RankCount is not cleared here: the Deal
// and Draw presses clear it.
void RunCheckChain(HandState& hand, TableInterface& table);

}  // namespace morvane
