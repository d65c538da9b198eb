// The outcome of an evaluation. After the deal the recognised hand is only
// shown, its pay dropped; after the draw it is paid: the win sound, the
// blinking name and the count-up, and all holds cleared.
#include <QLabel>

#include "sound/wave.h"
#include "table/colors.h"
#include "table/fore_color.h"
#include "table/frm_game_j.h"

namespace morvane {

void frmGameJ::EvaluateHand() {
  RunCheckChain(Hand, *this);
  if (!Hand.HandFound) {
    if (FinalHand) HideAllHoldMarks();
    return;
  }
  for (QLabel* name : Label8) SetForeColor(*name, PayTableColor);
  if (FinalHand) {
    EnableTimer(Timer2);
    PlayWave(QStringLiteral("win.wav"));
    EnableTimer(Timer1);
    EnableDeal(false);
  } else {
    HighlightPayTable();
    Hand.HandWinnings = 0;
  }
  Label2->setText(QString::number(Hand.HandWinnings));
  if (FinalHand) HideAllHoldMarks();
}

void frmGameJ::HighlightPayTable() {
  static constexpr HandRow kOrder[] = {kTwoPair,  kJacksOrBetter, kThreeOfAKind,
                                       kStraight, kFlush,         kFullHouse,
                                       kFourOfAKind, kStraightFlush, kRoyalFlush};
  for (HandRow row : kOrder)
    if (Hand.Flag(row)) SetForeColor(*Label8[row], HighlightColor);
}

}  // namespace morvane
