#pragma once
// The main() of tests that run the game's windows in their own process: the
// test's own X server (and window manager) come first, then the application,
// made as the game makes it.

#include <QString>
#include <functional>

namespace morvane::testing {

class XvfbServer;

struct OwnX {
  // The server's own key repeat, on, and soon enough to come many times.
  bool keyRepeat = false;
  // Started for the whole run when not empty (a case may start its own).
  QString windowManager;
  // Off where a test closes every window between cases.
  bool quitOnLastWindowClosed = true;
  // Called once the server (and manager) are up, before the application is
  // made: the test keeps what it needs of the server.
  std::function<void(XvfbServer&)> ready;
};

// Runs the test's cases on an X server of its own; returns main()'s status.
int RunOnOwnX(int argc, char** argv, const OwnX& how);

}  // namespace morvane::testing
