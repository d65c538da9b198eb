/*
 * Checks the deck from single cards up to a whole shuffle: card number to rank and suit, random
 * value to card number, then ten slots dealt without repeats. The shuffle tests start from a used
 * deck and table, let ShuffleDeck reset and fill them, and pass both through ExpectValidRound. The
 * clock source serves where just the rules of a round matter, the scripted one where the exact
 * draws and reseeds are compared.
 */
#include "engine/deck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "engine/card.h"
#include "engine/clock_random_source.h"
#include "fake_table.h"
#include "support/scripted_random_source.h"

namespace morvane {
namespace {

using testing::FakeTable;
using testing::ScriptedRandomSource;

struct DecodeCase {
  int card;
  int16_t rank;
  int16_t suit;
};

TEST(DecodeCardTest, GivesRankAndSuit) {
  const DecodeCase cases[] = {
      {1, 2, 3},   {2, 2, 2},   {3, 2, 1},   {4, 2, 4},   {5, 3, 2},   {6, 3, 1},
      {9, 4, 2},   {12, 4, 3},  {36, 10, 3}, {37, 11, 2}, {44, 12, 3}, {48, 13, 3},
      {49, 14, 2}, {50, 14, 3}, {51, 14, 4}, {52, 14, 1},
  };
  for (const auto& c : cases) {
    Deck deck;
    deck.CardNumber = static_cast<int16_t>(c.card);
    DecodeCard(deck);
    EXPECT_EQ(deck.CurrentRank, c.rank) << "card " << c.card;
    EXPECT_EQ(deck.CurrentSuit, c.suit) << "card " << c.card;
  }
}

// Rank 9 and suit 4 are set beforehand as markers, so a decode that wrote zeros or a wrapped value
// for 0 or 53 would show.
TEST(DecodeCardTest, NumberOutsideTheDeckLeavesRankAndSuit) {
  for (int16_t card : {0, 53, -1, -52, 32767}) {
    Deck deck;
    deck.CurrentRank = 9;
    deck.CurrentSuit = 4;
    deck.CardNumber = card;
    DecodeCard(deck);
    EXPECT_EQ(deck.CurrentRank, 9) << card;
    EXPECT_EQ(deck.CurrentSuit, 4) << card;
  }
}

TEST(SuitTableTest, EverySuitHoldsTheCardsOfItsPictures) {
  const std::vector<int> bySuit[] = {
      {3, 6, 11, 15, 19, 23, 27, 31, 35, 39, 43, 47, 52},  // clubs
      {2, 5, 9, 13, 17, 21, 25, 29, 33, 37, 41, 45, 49},   // spades
      {1, 7, 12, 16, 20, 24, 28, 32, 36, 40, 44, 48, 50},  // hearts
      {4, 8, 10, 14, 18, 22, 26, 30, 34, 38, 42, 46, 51},  // diamonds
  };
  for (int suit = 1; suit <= 4; ++suit) {
    std::set<int16_t> ranks;
    for (int card : bySuit[suit - 1]) {
      EXPECT_EQ(SuitTable[card], suit) << "card " << card;
      ranks.insert(RankOfCard(card));
    }
    EXPECT_EQ(ranks.size(), 13u) << "one card of every rank in suit " << suit;
  }
}

// The stretches are half open: 0.5 is exactly 26/52, so it is the first value of card 27, and the
// float just below it still belongs to card 26.
TEST(CardFormulaTest, EdgesOfTheRange) {
  EXPECT_EQ(CardFormula(0.0f), 1);
  EXPECT_EQ(CardFormula(std::nextafter(1.0f, 0.0f)), 52);
  EXPECT_EQ(CardFormula(0.5f), 27);
  EXPECT_EQ(CardFormula(std::nextafter(0.5f, 0.0f)), 26);
}

TEST(CardFormulaTest, EveryCardOwnsAnEqualStretch) {
  // Every r = i / 2^20: each card must get 2^20 / 52 = 20164.9 of them.
  constexpr int kSteps = 1 << 20;
  // Places 0 and 53 exist to catch a result one step outside the deck instead of writing past the
  // array.
  std::array<int, 54> hits{};
  for (int i = 0; i < kSteps; ++i) ++hits[CardFormula(static_cast<float>(i) / kSteps)];
  EXPECT_EQ(hits[0], 0);
  EXPECT_EQ(hits[53], 0);
  for (int card = 1; card <= 52; ++card) {
    EXPECT_GE(hits[card], 20164) << "card " << card;
    EXPECT_LE(hits[card], 20166) << "card " << card;
  }
}

TEST(CardFormulaTest, ScriptedSourceDealsTheCardsItIsGiven) {
  ScriptedRandomSource source;
  for (int card = 1; card <= 52; ++card) {
    source.SetCards({card});
    EXPECT_EQ(CardFormula(source.Next()), card);
  }
}

// A deck left over from an earlier round, with every place held.
class ShuffleDeckTest : public ::testing::Test {
 protected:
  // With all cards marked used, a shuffle that did not clear CardUsed first would find no card
  // free to deal.
  void SetUp() override {
    deck.CardUsed.fill(1);
    deck.DealtCards.fill(7);
    deck.NextCardIndex = 10;
    table.held.fill(true);
  }

  void ExpectValidRound() {
    std::set<int16_t> cards;
    for (int slot = 1; slot <= 10; ++slot) {
      int16_t card = deck.DealtCards[slot];
      EXPECT_TRUE(IsCard(card)) << "slot " << slot << " card " << card;
      cards.insert(card);
    }
    EXPECT_EQ(cards.size(), 10u);
    // The set holds a card once or not at all, so CardUsed must be 1 for the ten dealt cards and 0
    // for the other 42.
    for (int card = 1; card <= 52; ++card)
      EXPECT_EQ(deck.CardUsed[card], static_cast<int16_t>(cards.count(static_cast<int16_t>(card)))) << "card " << card;
    EXPECT_EQ(deck.NextCardIndex, 0);
    for (int p = 0; p < 5; ++p) EXPECT_FALSE(table.IsHeld(p)) << "place " << p;
  }

  Deck deck;
  FakeTable table;
};

TEST_F(ShuffleDeckTest, ClockSourceDealsTenDistinctCards) {
  ClockRandomSource source;
  for (int round = 0; round < 200; ++round) {
    // Dirties the deck and table again, so that each round has to do its own reset.
    SetUp();
    ShuffleDeck(deck, table, source);
    ExpectValidRound();
  }
}

TEST_F(ShuffleDeckTest, ReseedsBeforeEveryDraw) {
  ScriptedRandomSource source({52, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  ShuffleDeck(deck, table, source);
  ExpectValidRound();
  EXPECT_EQ(std::vector<int16_t>(deck.DealtCards.begin() + 1, deck.DealtCards.end()),
            (std::vector<int16_t>{52, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(source.reseeds, 10);
}

TEST_F(ShuffleDeckTest, UsedCardIsDrawnAgain) {
  // Slot 2 meets the 5 twice, slot 10 meets three used cards.
  ScriptedRandomSource source({5, 5, 5, 30, 31, 32, 33, 34, 35, 36, 37, 5, 30, 37, 52});
  // Fifteen values fill ten slots: slot 2 rejects two 5s, slot 10 rejects 5, 30 and 37 before
  // taking 52. A rejected draw costs a reseed too, hence 15.
  ShuffleDeck(deck, table, source);
  ExpectValidRound();
  EXPECT_EQ(std::vector<int16_t>(deck.DealtCards.begin() + 1, deck.DealtCards.end()),
            (std::vector<int16_t>{5, 30, 31, 32, 33, 34, 35, 36, 37, 52}));
  EXPECT_EQ(source.reseeds, 15);
}

}  // namespace
}  // namespace morvane
