#pragma once
// A table for engine tests: a settable bet text, hold marks as five booleans,
// and an award window that records what the hand stood at when it opened.

#include <array>
#include <functional>
#include <string>
#include <utility>

#include "engine/table_interface.h"

namespace morvane::testing {

class FakeTable : public TableInterface {
 public:
  explicit FakeTable(std::string bet = "1") : bet(std::move(bet)) {}

  std::string BetText() const override { return bet; }
  void ShowHoldMark(int place) override { held.at(place) = true; }
  void HideHoldMark(int place) override { held.at(place) = false; }
  bool IsHeld(int place) const override { return held.at(place); }
  void ShowAwardWindow() override {
    ++awardWindows;
    if (onAward) onAward();
  }

  std::string bet;
  std::array<bool, 5> held{};
  int awardWindows = 0;
  std::function<void()> onAward;  // runs while the award window is "open"
};

}  // namespace morvane::testing
