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
#include "shell/look.h"
#include "shell/window_system.h"
#include "support/fake_wave_output.h"
#include "support/fake_window_system.h"
#include "support/scripted_random_source.h"
#include "table/fore_color.h"
#include "table/frm_game_j.h"

namespace morvane::testing {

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
    table.ProvisionalLoad();
  }
};

}  // namespace morvane::testing
