// Hold marks and the clicks on the card places. A place is held exactly
// while its "Hold" label is shown; the red frame only follows the label.
#include <QLabel>

#include "shell/window_system.h"
#include "table/frame_shape.h"
#include "table/frm_game_j.h"

namespace morvane {
namespace {
bool IsPlace(int place) { return place >= 0 && place < 5; }
}  // namespace

void frmGameJ::ShowHoldMark(int place) {
  if (!IsPlace(place)) return;
  Label1[place]->setVisible(true);
  Shape3[place]->setVisible(true);
}

void frmGameJ::HideHoldMark(int place) {
  if (!IsPlace(place)) return;
  Label1[place]->setVisible(false);
  Shape3[place]->setVisible(false);
}

// The label's own visibility, which it keeps while the window is hidden.
bool frmGameJ::IsHeld(int place) const { return IsPlace(place) && !Label1[place]->isHidden(); }

void frmGameJ::cmdHold_Click(int index) {
  if (!IsPlace(index)) return;
  if (IsHeld(index))
    HideHoldMark(index);
  else
    ShowHoldMark(index);
}

void frmGameJ::imgCards_Click(int) {
  Ws().MessageBox(QStringLiteral("Click hold buttons below to hold."), MsgIcon::Information);
}

}  // namespace morvane
