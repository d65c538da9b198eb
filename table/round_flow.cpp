// A round: the Deal press shuffles and reveals five cards, the Draw press
// takes the bet and replaces the cards not held; Timer3 paces both and ends
// each phase. New Game cashes out and starts again from 90 credits.
#include <QLabel>
#include <QPushButton>

#include "engine/number_text.h"
#include "shell/report_failure.h"
#include "shell/window_system.h"
#include "table/colors.h"
#include "table/fore_color.h"
#include "table/frm_game_j.h"

namespace morvane {
bool frmGameJ::IsBroke() const {
  // A credit text that is no number counts as below 8. Below 8 the texts are
  // single digits, so comparing them compares the numbers.
  const std::optional<double> credits = TextToNumber(lblTotalCredits->text().toStdString());
  if (credits && !(*credits < 8)) return false;
  return lblTotalCredits->text() < lblBetAmount->text();
}

void frmGameJ::cmdDeal_Click() {
  // The last hand's win is all in the credits before anything is decided.
  CompleteCountUp();
  if (IsBroke()) {
    Ws().MessageBox(QStringLiteral("You are broke, add money to play."), MsgIcon::Information);
    mnuNewgame_Click();
    return;
  }
  Timer2.stop();
  Hand.RankCount.fill(0);
  EnableDeal(false);

  if (GameState == 0) {
    Hand.HandFound = false;
    Hand.ClearFlags();
    for (QLabel* name : Label8) SetForeColor(*name, PayTableColor);
    cmdDeal->setText(QStringLiteral("Draw"));
    ShuffleDeck(Cards, *this, random_);
    EnableCardPlaces(true);
    DealNextCard();
    // The hand is paid at the bet it was dealt with: the bet stays as it is
    // until the draw has been revealed.
    EnableBetButtons(false);
  } else if (GameState == 1) {
    const std::optional<double> credits = TextToNumber(lblTotalCredits->text().toStdString());
    const std::optional<double> bet = TextToNumber(lblBetAmount->text().toStdString());
    if (credits && bet) lblTotalCredits->setText(QString::fromStdString(NumberToText(*credits - *bet)));
    cmdDeal->setText(QStringLiteral("Deal"));
    DealNextCard();
    EnableCardPlaces(false);
  }
}

void frmGameJ::Timer3_Timer() {
  ++DealPosition;
  if (DealPosition < 5) {
    DealNextCard();
    return;
  }
  GameState = GameState == 0 ? 1 : 0;
  DealPosition = 0;
  Timer3.stop();
  EnableDeal(true);
  if (GameState == 0) EnableBetButtons(true);  // the draw has been revealed
}

void frmGameJ::mnuNewgame_Click() {
  SkipFailures([this] { CashOut(); });  // only Cash Out ends; the new game starts
  lblTotalCredits->setText(QStringLiteral("90"));
}

}  // namespace morvane
