#pragma once
// The services every window relies on: message boxes, modal showing, ending
// the program, and the program folder (a file of its own). Message boxes and
// modal showing go through one replaceable object, so tests answer them
// without blocking.

#include <QString>

#include "shell/program_folder.h"

class QWidget;

namespace morvane {

inline constexpr const char* kAppTitle = "Morvane Poker";

enum class MsgIcon { None, Information, Question, Critical };

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;

  // A box captioned "Morvane Poker" with the text, the icon and one OK
  // button; returns once the player has dismissed it.
  virtual void MessageBox(const QString& text, MsgIcon icon) = 0;

  // Shows the window modally: timers keep ticking in the nested event loop,
  // and the call returns once the window has been hidden, closed or deleted.
  virtual void ShowModal(QWidget& window) = 0;

  // Ends the program at once; no close or unload handler runs.
  virtual void EndProgram() = 0;
};

// The current services: the real ones unless a test has set its own.
WindowSystem& Ws();
// Replaces the services; nullptr restores the real ones. The caller keeps
// ownership.
void SetWindowSystem(WindowSystem* replacement);

}  // namespace morvane
