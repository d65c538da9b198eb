// The card reveal: which entry of the round goes to which place, and when.
#include "table/card_place.h"
#include "table/colors.h"
#include "table/frame_shape.h"
#include "table_fixture.h"

namespace morvane::testing {
namespace {

using Pictures = std::array<int, 5>;
Pictures Shown(const frmGameJ& table) {
  Pictures shown{};
  for (int i = 0; i < 5; ++i) shown[i] = table.imgCards[i]->ShownPicture();
  return shown;
}

TEST_F(StartedTableTest, DealShowsTheBacksThenOneFacePerTick) {
  const std::vector<int> cards = QuietRound();
  DealHand(cards);
  table.HideAllHoldMarks();
  DrawHand();  // a finished round leaves faces on every place
  wave.calls.clear();

  std::vector<int> next = {CardOf(11, kSpades), CardOf(11, kHearts), CardOf(3, kClubs),
                           CardOf(5, kDiamonds), CardOf(7, kSpades)};
  next.insert(next.end(), cards.begin() + 5, cards.end());
  random.SetCards(next);
  table.cmdDeal_Click();
  EXPECT_EQ(Shown(table), (Pictures{next[0], 0, 0, 0, 0}));
  EXPECT_EQ(wave.Plays("deal.wav"), 1);
  for (int tick = 1; tick <= 4; ++tick) {
    SCOPED_TRACE(tick);
    // The pair of Jacks is recognised within the step of place 4, no sooner.
    EXPECT_EQ(ForeColor(*table.Label8[kJacksOrBetter]), PayTableColor);
    table.Timer3_Timer();
    Pictures expected{0, 0, 0, 0, 0};
    for (int k = 0; k <= tick; ++k) expected[k] = next[k];
    EXPECT_EQ(Shown(table), expected);
    EXPECT_EQ(wave.Plays("deal.wav"), tick + 1);
    EXPECT_FALSE(table.cmdDeal->isEnabled());
  }
  EXPECT_EQ(ForeColor(*table.Label8[kJacksOrBetter]), HighlightColor);
  EXPECT_FALSE(table.FinalHand);
  EXPECT_EQ(table.GameState, 0);
  table.Timer3_Timer();  // the phase ends at the tick after the evaluation
  EXPECT_EQ(table.GameState, 1);
  EXPECT_FALSE(table.Timer3.isActive());
  EXPECT_TRUE(table.cmdDeal->isEnabled());
  EXPECT_EQ(table.Cards.NextCardIndex, 5);
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(table.Hand.CardRank[k], RankOfCard(next[k])) << k;
    EXPECT_EQ(table.Hand.CardSuit[k], SuitTable[next[k]]) << k;
  }
}

struct DrawCase {
  const char* name;
  std::vector<int> held;
  std::array<int, 5> entry;       // the entry a place receives; 0: keeps its dealt card
  std::array<int, 5> revealTick;  // the tick that reveals it (the press is tick 0)
  int evaluationTick;
  int endTick;
  int nextCardIndex;
};

TEST_F(StartedTableTest, DrawReplacesThePlacesNotHeldOnePerTick) {
  const DrawCase cases[] = {
      {"nothing held", {}, {6, 7, 8, 9, 10}, {0, 1, 2, 3, 4}, 4, 5, 10},
      {"0 and 2 held", {0, 2}, {0, 6, 0, 7, 8}, {-1, 0, -1, 1, 2}, 2, 3, 8},
      {"3 and 4 held", {3, 4}, {6, 7, 8, 0, 0}, {0, 1, 2, -1, -1}, 3, 4, 9},
      {"all held", {0, 1, 2, 3, 4}, {0, 0, 0, 0, 0}, {-1, -1, -1, -1, -1}, 0, 1, 6},
      {"only 4 not held", {0, 1, 2, 3}, {0, 0, 0, 0, 6}, {-1, -1, -1, -1, 0}, 0, 1, 6},
  };
  const std::vector<int> cards = QuietRound();
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(c.name);
    DealHand(cards);
    table.HideAllHoldMarks();
    for (int place : c.held) table.cmdHold_Click(place);
    wave.calls.clear();

    table.cmdDeal_Click();
    int tick = 0;
    for (;;) {
      SCOPED_TRACE(tick);
      Pictures expected{};
      for (int i = 0; i < 5; ++i) {
        if (c.entry[i] == 0)
          expected[i] = cards[i];  // a held place keeps its face
        else
          expected[i] = tick >= c.revealTick[i] ? cards[c.entry[i] - 1] : kCardBackPicture;
      }
      EXPECT_EQ(Shown(table), expected);
      const bool evaluated = tick >= c.evaluationTick;
      EXPECT_EQ(table.FinalHand, evaluated);
      for (int place : c.held) EXPECT_EQ(!table.Shape3[place]->isHidden(), !evaluated) << place;
      if (tick == c.endTick) break;
      ASSERT_TRUE(table.Timer3.isActive());
      table.Timer3_Timer();
      ++tick;
    }
    EXPECT_FALSE(table.Timer3.isActive());
    EXPECT_EQ(table.GameState, 0);
    EXPECT_EQ(table.Cards.NextCardIndex, c.nextCardIndex);
    EXPECT_EQ(wave.Plays("deal.wav"), 5 - static_cast<int>(c.held.size()));
    EXPECT_EQ(HeldPlaces(), std::vector<int>{});
  }
}

TEST_F(StartedTableTest, DrawReadsEachHoldWhenItReachesThePlace) {
  // Place 2 holds a Queen, and a Queen comes first among the replacements.
  const std::vector<int> cards = {CardOf(2, kHearts),  CardOf(4, kDiamonds), CardOf(12, kHearts),
                                  CardOf(8, kClubs),   CardOf(10, kHearts),  CardOf(12, kSpades),
                                  CardOf(5, kClubs),   CardOf(7, kHearts),   CardOf(9, kDiamonds),
                                  CardOf(3, kSpades)};
  DealHand(cards);
  HoldOnly({3});
  table.cmdDeal_Click();
  table.cmdHold_Click(2);  // held after the press, before the draw reaches it
  table.cmdHold_Click(3);  // released before the draw reaches it
  FinishPhase();
  EXPECT_EQ(Shown(table), (Pictures{cards[5], cards[6], kCardBackPicture, cards[7], cards[8]}));
  // The evaluation counts the dealt Queen behind the back: a pair of Queens.
  EXPECT_EQ(table.Hand.CardRank[2], 12);
  EXPECT_TRUE(table.Hand.IsJacksOrBetter);
  EXPECT_EQ(table.Label2->text(), "2");
}

TEST_F(StartedTableTest, StepBeyondTheRoundsCardsTouchesNothingOutside) {
  DealHand(QuietRound());
  table.HideAllHoldMarks();
  DrawHand();
  ASSERT_EQ(table.Cards.NextCardIndex, 10);
  const Pictures before = Shown(table);
  const int16_t card = table.Cards.CardNumber;

  // A draw step past place 4: takes entry 11, which is never read.
  table.GameState = 1;
  table.DealPosition = 5;
  table.DealNextCard();
  EXPECT_EQ(table.Cards.NextCardIndex, 11);
  EXPECT_EQ(table.Cards.CardNumber, card);
  EXPECT_EQ(Shown(table), before);
  EXPECT_TRUE(table.FinalHand);

  // A deal step there: the sound still plays, no place changes.
  table.GameState = 0;
  wave.calls.clear();
  table.DealNextCard();
  EXPECT_EQ(table.Cards.CardNumber, card);
  EXPECT_EQ(Shown(table), before);
  EXPECT_EQ(wave.Plays("deal.wav"), 1);
}

}  // namespace
}  // namespace morvane::testing
