// After a winning draw: Timer1 counts the winnings into the credits, ten at
// a time while more than 20 remain, then one at a time; Timer2 blinks the
// winning name until the next Deal press.
#include <QLabel>
#include <QPushButton>

#include "engine/number_text.h"
#include "sound/wave.h"
#include "table/colors.h"
#include "table/fore_color.h"
#include "table/frm_game_j.h"

namespace morvane {

void frmGameJ::AddCredits(double amount) {
  const std::optional<double> credits = TextToNumber(lblTotalCredits->text().toStdString());
  if (!credits) return;
  lblTotalCredits->setText(QString::fromStdString(NumberToText(*credits + amount)));
}

void frmGameJ::Timer1_Timer() {
  if (Hand.HandWinnings > 20) {
    AddCredits(10);
    Hand.HandWinnings -= 10;
    EnableDeal(false);
  } else {
    AddCredits(1);
    Hand.HandWinnings -= 1;
  }
  if (Hand.HandWinnings <= 0) EndCountUp();
}

void frmGameJ::EndCountUp() {
  // While a phase is still being revealed, Timer3's closing tick enables
  // Deal; a press before then would start a second shuffle or draw.
  if (!Timer3.isActive()) EnableDeal(true);
  Timer1.stop();
  StopWave();
}

void frmGameJ::CompleteCountUp() {
  if (!Timer1.isActive()) return;
  if (Hand.HandWinnings > 0) AddCredits(Hand.HandWinnings);
  Hand.HandWinnings = 0;
  EndCountUp();
}

void frmGameJ::Timer2_Timer() {
  static constexpr HandRow kOrder[] = {kStraight,      kFlush,         kFullHouse,
                                       kFourOfAKind,   kStraightFlush, kJacksOrBetter,
                                       kThreeOfAKind,  kTwoPair,       kRoyalFlush};
  for (HandRow row : kOrder) {
    if (!Hand.Flag(row)) continue;
    QLabel& name = *Label8[row];
    SetForeColor(name, ForeColor(name) == HighlightColor ? PayTableColor : HighlightColor);
  }
}

}  // namespace morvane
