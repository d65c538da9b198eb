/*
 * Walks the deck with five ascending card numbers, so each combination comes up once and in one
 * order, and sorts what the check chain says of it into a row's count, no paying hand or
 * irregular. One hand and one table serve the entire walk, so the rank counts and hold marks of
 * the last hand are cleared before each check.
 */
#include "census.h"

#include <numeric>
#include <string>

#include "engine/card.h"
#include "trivial_table.h"

namespace morvane {
namespace {

void Tally(const HandState& hand, HandCensus& census) {
  if (!hand.HandFound) {
    ++census.noPayingHand;
    return;
  }
  int found = -1;
  for (int row = 0; row < kHandRows; ++row) {
    if (!hand.Flag(row)) continue;
    if (found >= 0) {
      ++census.irregular;
      return;
    }
    found = row;
  }
  // No flag despite HandFound is irregular too, so each hand raises exactly one counter.
  if (found < 0)
    ++census.irregular;
  else
    ++census.handsOfRow[found];
}

}  // namespace

int64_t HandCensus::Total() const {
  return std::accumulate(handsOfRow.begin(), handsOfRow.end(), noPayingHand) + irregular;
}

HandCensus CountEveryHand() {
  HandCensus census;
  TrivialTable table;
  HandState hand;
  std::array<int, 5> card{};
  auto place = [&hand](int p, int c) {
    hand.CardRank[p] = RankOfCard(c);
    hand.CardSuit[p] = SuitTable[c];
  };
  // The limits leave room for the higher cards: a first card of 48 forces 49, 50, 51 and 52.
  for (card[0] = 1; card[0] <= 48; ++card[0]) {
    place(0, card[0]);
    for (card[1] = card[0] + 1; card[1] <= 49; ++card[1]) {
      place(1, card[1]);
      for (card[2] = card[1] + 1; card[2] <= 50; ++card[2]) {
        place(2, card[2]);
        for (card[3] = card[2] + 1; card[3] <= 51; ++card[3]) {
          place(3, card[3]);
          for (card[4] = card[3] + 1; card[4] <= 52; ++card[4]) {
            place(4, card[4]);
            hand.RankCount.fill(0);  // as the Deal press does
            table.HideAllHoldMarks();
            RunCheckChain(hand, table);
            Tally(hand, census);
          }
        }
      }
    }
  }
  return census;
}

}  // namespace morvane
