// One reveal step: the next card of the round at the next place, with its
// sound. The deal fills places 0 to 4; the draw passes the held places and
// replaces the others. The step that reaches or passes place 4 evaluates.
#include "engine/deck.h"
#include "sound/wave.h"
#include "table/card_pictures.h"
#include "table/card_place.h"
#include "table/frm_game_j.h"

namespace morvane {
namespace {
bool IsPlace(int place) { return place >= 0 && place < 5; }
}  // namespace

void frmGameJ::DealNextCard() {
  int p = DealPosition;
  // Each step takes one entry. None beyond the round's ten is read: then the
  // card number and the place's picture stay as they are.
  bool entryRead = false;
  auto takeEntry = [this, &entryRead] {
    ++Cards.NextCardIndex;
    entryRead = Cards.NextCardIndex >= 1 && Cards.NextCardIndex <= 10;
    if (entryRead) Cards.CardNumber = Cards.DealtCards[Cards.NextCardIndex];
  };
  auto reveal = [this, &entryRead](int place) {
    if (IsPlace(place) && entryRead) imgCards[place]->ShowPicture(CardFace(Cards.CardNumber));
    PlayWave(QStringLiteral("deal.wav"));
    DecodeCard(Cards);
    if (IsPlace(place)) {
      Hand.CardRank[place] = Cards.CurrentRank;
      Hand.CardSuit[place] = Cards.CurrentSuit;
    }
  };

  if (GameState == 0) {
    if (p == 0)
      for (CardPlace* place : imgCards) place->ShowPicture(CardBack());
    takeEntry();
    reveal(p);
  } else if (GameState == 1) {
    if (p == 0)
      for (int i = 0; i < 5; ++i)
        if (!IsHeld(i)) {
          HideHoldMark(i);
          imgCards[i]->ShowPicture(CardBack());
        }
    takeEntry();
    // A held place keeps its card and costs no tick of its own.
    while (IsPlace(p) && IsHeld(p)) {
      ShowHoldMark(p);
      ++DealPosition;
      p = DealPosition;
    }
    if (IsPlace(p)) {
      HideHoldMark(p);
      reveal(p);
    }
  }

  EnableTimer(Timer3);
  if (DealPosition >= 4) {
    FinalHand = GameState == 1;
    EvaluateHand();
  }
}

}  // namespace morvane
