#pragma once
// The least table the engine can run against: a bet of 1 and five hold marks.

#include <array>
#include <string>

#include "engine/table_interface.h"

namespace morvane {

class TrivialTable final : public TableInterface {
 public:
  std::string BetText() const override { return "1"; }
  void ShowHoldMark(int place) override { held_[place] = true; }
  void HideHoldMark(int place) override { held_[place] = false; }
  bool IsHeld(int place) const override { return held_[place]; }
  void ShowAwardWindow() override {}

 private:
  std::array<bool, 5> held_{};
};

}  // namespace morvane
