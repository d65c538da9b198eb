#pragma once
// Shared by the table tests: a fresh table window per test, with a program
// folder of its own, message boxes and modal windows answered by the test,
// sounds recorded, and cards dealt from a script.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <initializer_list>
#include <vector>

#include "assets/assets.h"
#include "engine/card.h"
#include "shell/look.h"
#include "shell/window_system.h"
#include "support/fake_wave_output.h"
#include "support/fake_window_system.h"
#include "support/scripted_random_source.h"
#include "table/fore_color.h"
#include "table/frm_game_j.h"

namespace morvane::testing {

// The card of a rank 2..14 (the Ace 14) and a suit: 1 clubs, 2 spades,
// 3 hearts, 4 diamonds.
inline int CardOf(int rank, int suit) {
  for (int card = 4 * (rank - 2) + 1; card <= 4 * (rank - 2) + 4; ++card)
    if (SuitTable[card] == suit) return card;
  ADD_FAILURE() << "no card of rank " << rank << " and suit " << suit;
  return 0;
}
enum Suit { kClubs = 1, kSpades, kHearts, kDiamonds };

// Five dealt cards that pay nothing and hold nothing (2, 4, 6, 8, 10 of
// mixed suits), and five replacements that make nothing with any of them.
inline std::vector<int> QuietRound() {
  return {CardOf(2, kHearts),  CardOf(4, kDiamonds), CardOf(6, kSpades),  CardOf(8, kClubs),
          CardOf(10, kHearts), CardOf(3, kSpades),   CardOf(5, kClubs),   CardOf(7, kHearts),
          CardOf(9, kDiamonds), CardOf(12, kSpades)};
}

// The table as designed, before start-up has touched it.
class TableTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitAssets();
    InstallFontSubstitutes();
  }
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    SetProgramFolder(dir_.path());
  }
  void TearDown() override { SetProgramFolder(QString()); }

  QString Credits() const { return table.lblTotalCredits->text(); }
  void SetCredits(const QString& text) { table.lblTotalCredits->setText(text); }

  QStringList PayValues() const {
    QStringList values;
    for (QLabel* label : table.Label7) values << label->text();
    return values;
  }
  void MarkPayValues(const QString& mark) {
    for (QLabel* label : table.Label7) label->setText(mark);
  }

  std::vector<int> HeldPlaces() const {
    std::vector<int> held;
    for (int i = 0; i < 5; ++i)
      if (table.IsHeld(i)) held.push_back(i);
    return held;
  }

  // Ticks Timer3 until the phase ends; the number of ticks.
  int FinishPhase() {
    int ticks = 0;
    while (table.Timer3.isActive() && ticks < 20) {
      table.Timer3_Timer();
      ++ticks;
    }
    return ticks;
  }
  // A Deal press that deals these ten cards (five and five replacements),
  // revealed to the end of the phase.
  void DealHand(std::vector<int> cards) {
    random.SetCards(std::move(cards));
    table.cmdDeal_Click();
    FinishPhase();
  }
  // The holds the player chooses before the draw, replacing the automatic ones.
  void HoldOnly(std::initializer_list<int> places) {
    table.HideAllHoldMarks();
    for (int place : places) table.cmdHold_Click(place);
  }
  void DrawHand() {
    table.cmdDeal_Click();
    FinishPhase();
  }
  // Ticks Timer1 until the count-up ends; the number of ticks.
  int CountUp() {
    int ticks = 0;
    while (table.Timer1.isActive() && ticks < 1000) {
      table.Timer1_Timer();
      ++ticks;
    }
    return ticks;
  }
  std::vector<QColor> NameColors() const {
    std::vector<QColor> colors;
    for (QLabel* label : table.Label8) colors.push_back(ForeColor(*label));
    return colors;
  }

  QTemporaryDir dir_;
  FakeWindowSystem ws;
  FakeWaveOutput wave;
  ScriptedRandomSource random;
  frmGameJ table{random};
};

// The table as it opens: card backs, the pay values for the bet of 2.
class StartedTableTest : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    table.Form_Load();
  }
};

}  // namespace morvane::testing
