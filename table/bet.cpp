// The Bet and the pay table's values. The Bet's holder refuses values outside
// 1..8; its text in lblBetAmount is what everything else reads.
#include <QLabel>

#include "engine/hand.h"
#include "engine/number_text.h"
#include "table/frm_game_j.h"

namespace morvane {

void frmGameJ::Command1_Click() {
  const std::optional<double> credits = TextToNumber(lblTotalCredits->text().toStdString());
  const int bet = VScroll1.Value();
  // Never a bet above the credits.
  if (!credits || *credits <= bet) return;
  if (bet < 8) VScroll1.SetValue(bet + 1);
  UpdatePayTable();
}

void frmGameJ::Command2_Click() {
  const int bet = VScroll1.Value();
  if (bet > 1) VScroll1.SetValue(bet - 1);
  UpdatePayTable();
}

void frmGameJ::VScroll1_Change() { lblBetAmount->setText(QString::number(VScroll1.Value())); }

void frmGameJ::UpdatePayTable() {
  // Each row reads the bet text afresh; a row that cannot keeps its value.
  for (int row = 0; row < kHandRows; ++row) {
    const std::optional<double> bet = TextToNumber(lblBetAmount->text().toStdString());
    if (!bet) continue;
    Label7[row]->setText(QString::fromStdString(NumberToText(*bet * PayMultipliers[row])));
  }
}

std::string frmGameJ::BetText() const { return lblBetAmount->text().toStdString(); }

}  // namespace morvane
