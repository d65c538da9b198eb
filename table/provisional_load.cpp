// The table's start state until the full start-up sequence replaces this.
#include "table/card_pictures.h"
#include "table/card_place.h"
#include "table/frm_game_j.h"

namespace morvane {

void frmGameJ::ProvisionalLoad() {
  ClearBackgroundPicture();
  for (CardPlace* place : imgCards) place->ShowPicture(CardBack());
  UpdatePayTable();
}

}  // namespace morvane
