#pragma once
// The two ways a handler meets a failure: reported with its description
// (About, splash, the records windows), or skipped; either way the game goes on.

#include <functional>

namespace morvane {

// Runs the step; an exception it throws ends the step and is reported in a
// message box with the critical icon.
void ReportFailures(const std::function<void()>& step);

// Runs the step; an exception it throws ends the step silently, and the
// caller goes on with its next one (the table's rule for most handlers).
void SkipFailures(const std::function<void()>& step);

}  // namespace morvane
