#pragma once
// The Bet's holder (VScroll1): a value kept within its range, which refuses
// any value outside and tells of every change at once, inside the assignment.

#include <cstdint>
#include <functional>

namespace morvane {

class BetHolder {
 public:
  BetHolder(std::int16_t low, std::int16_t high, std::int16_t value)
      : low_(low), high_(high), value_(value) {}

  std::int16_t Value() const { return value_; }

  // False, with the value unchanged, when the value lies outside the range.
  // A change runs the change notification before returning.
  bool SetValue(int value) {
    if (value < low_ || value > high_) return false;
    if (value == value_) return true;
    value_ = static_cast<std::int16_t>(value);
    if (onChange_) onChange_();
    return true;
  }

  void OnChange(std::function<void()> handler) { onChange_ = std::move(handler); }

 private:
  std::int16_t low_, high_, value_;
  std::function<void()> onChange_;
};

}  // namespace morvane
