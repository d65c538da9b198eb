// The round itself comes next; until then the table only deals nothing.
#include "table/frm_game_j.h"

namespace morvane {

void frmGameJ::cmdDeal_Click() {}
void frmGameJ::Timer1_Timer() {}
void frmGameJ::Timer2_Timer() {}
void frmGameJ::Timer3_Timer() {}
void frmGameJ::mnuNewgame_Click() {}
void frmGameJ::DealNextCard() {}
void frmGameJ::EvaluateHand() {}
void frmGameJ::HighlightPayTable() {}
void frmGameJ::CompleteCountUp() {}

}  // namespace morvane
