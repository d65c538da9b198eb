#pragma once
// A window manager of Debian's (openbox, metacity) on the test's own X
// server, so that windows are framed, focused and offered actions as on a
// desktop. Ended by its process id with the object.

#include <QString>
#include <string>

#include "support/child_process.h"

namespace morvane::testing {

class WindowManager {
 public:
  // Starts the program on the display and waits (10 s at most) until it has
  // announced itself on the root window.
  WindowManager(const QString& program, const QString& display);
  bool ready() const { return ready_; }
  const std::string& error() const { return error_; }

 private:
  ChildProcess process_;
  bool ready_ = false;
  std::string error_;
};

}  // namespace morvane::testing
