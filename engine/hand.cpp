/*
 * Gives the nine flags a second access by pay-table row, through a table of member pointers, to
 * the same bools the checks set by name.
 */
#include "engine/hand.h"

namespace morvane {
namespace {

// Entries must follow HandRow order: Flag(3) picks IsFullHouse because kFullHouse is 3.
constexpr std::array<bool HandState::*, kHandRows> kFlagOfRow{
    &HandState::IsRoyalFlush,   &HandState::IsStraightFlush, &HandState::IsFourOfAKind,
    &HandState::IsFullHouse,    &HandState::IsFlush,         &HandState::IsStraight,
    &HandState::IsThreeOfAKind, &HandState::IsTwoPair,       &HandState::IsJacksOrBetter};

}  // namespace

bool& HandState::Flag(int row) { return this->*kFlagOfRow.at(static_cast<std::size_t>(row)); }
bool HandState::Flag(int row) const { return this->*kFlagOfRow.at(static_cast<std::size_t>(row)); }

void HandState::ClearFlags() {
  IsRoyalFlush = IsStraightFlush = IsFourOfAKind = IsFullHouse = IsFlush = false;
  IsStraight = IsThreeOfAKind = IsTwoPair = IsJacksOrBetter = false;
}

}  // namespace morvane
