#pragma once
// Tests that run the game's windows in their own process on a real X
// server: the window thread runs the event loop while a player acts from a
// thread of its own, through an X client of its own.

#include <QString>
#include <functional>

class QWidget;

namespace morvane::testing {

class XClient;

// Runs the window thread's event loop until the player is done; then closes
// every window the player left open but `keep`, so that a failing player
// never leaves a loop waiting.
void PlayFromOwnThread(const QString& display, const QWidget* keep,
                       const std::function<void(XClient&)>& player);

// Runs something on the window thread, afterMs later; callable from any
// thread.
void OnWindowThread(std::function<void()> what, int afterMs = 0);

}  // namespace morvane::testing
