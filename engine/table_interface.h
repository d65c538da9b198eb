#pragma once
// The narrow door through which the engine touches the table: the bet text,
// the hold marks and the award window. The table window implements it; tests
// and the hand census use small stand-ins.

#include <string>

namespace morvane {

class TableInterface {
 public:
  virtual ~TableInterface() = default;

  // The text of lblBetAmount at this moment; the pay step converts it.
  virtual std::string BetText() const = 0;

  // A place (0..4) is held exactly while its hold label is visible.
  virtual void ShowHoldMark(int place) = 0;
  virtual void HideHoldMark(int place) = 0;
  virtual bool IsHeld(int place) const = 0;

  // Places 0..4 in order.
  virtual void ShowAllHoldMarks() {
    for (int p = 0; p < 5; ++p) ShowHoldMark(p);
  }
  virtual void HideAllHoldMarks() {
    for (int p = 0; p < 5; ++p) HideHoldMark(p);
  }

  // Shows the royal-flush award window modally; returns once it has closed.
  virtual void ShowAwardWindow() = 0;
};

}  // namespace morvane
