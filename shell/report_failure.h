#pragma once
// For the handlers that have no skip-on-failure policy (About, splash): a
// failure is reported with its description, and the game goes on.

#include <functional>

namespace morvane {

// Runs the step; an exception it throws ends the step and is reported in a
// message box with the critical icon.
void ReportFailures(const std::function<void()>& step);

}  // namespace morvane
