#pragma once
// Hands written as text for the check tests: "TH JH QH KH AH" lays ten,
// Jack, Queen, King and Ace of hearts on places 0..4.

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/hand.h"

namespace morvane::testing {

inline int16_t RankFromChar(char c) {
  const std::string_view ranks = "23456789TJQKA";
  auto i = ranks.find(c);
  if (i == std::string_view::npos) throw std::invalid_argument(std::string("rank ") + c);
  return static_cast<int16_t>(2 + i);
}

inline int16_t SuitFromChar(char c) {
  const std::string_view suits = "CSHD";  // suits 1..4
  auto i = suits.find(c);
  if (i == std::string_view::npos) throw std::invalid_argument(std::string("suit ") + c);
  return static_cast<int16_t>(1 + i);
}

// Five cards separated by blanks, each a rank and a suit character.
inline HandState MakeHand(std::string_view text) {
  HandState hand;
  int place = 0;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    if (place == 5 || i + 1 >= text.size()) throw std::invalid_argument(std::string(text));
    hand.CardRank[place] = RankFromChar(text[i]);
    hand.CardSuit[place] = SuitFromChar(text[i + 1]);
    ++place;
    i += 2;
  }
  if (place != 5) throw std::invalid_argument(std::string(text));
  return hand;
}

// The pay-table names of the set flags joined by "+", "" when none is set.
inline std::string SetFlags(const HandState& hand) {
  std::string names;
  for (int row = 0; row < kHandRows; ++row) {
    if (!hand.Flag(row)) continue;
    if (!names.empty()) names += '+';
    names += HandNames[row];
  }
  return names;
}

// The hold marks as five characters, 'H' held and '.' not: "HH..H".
template <typename Table>
std::string Holds(const Table& table) {
  std::string marks;
  for (int p = 0; p < 5; ++p) marks += table.IsHeld(p) ? 'H' : '.';
  return marks;
}

}  // namespace morvane::testing
