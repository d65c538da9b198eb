#pragma once
// Stand-in for the window system: records every message box and answers
// modal windows through handlers the test queues, so nothing ever blocks.

#include <QString>
#include <QWidget>
#include <deque>
#include <functional>
#include <vector>

#include "shell/window_system.h"

namespace morvane::testing {

struct ShownMessage {
  QString text;
  MsgIcon icon;
};

class FakeWindowSystem : public WindowSystem {
 public:
  using ModalHandler = std::function<void(QWidget&)>;

  // Installs itself as the current window system and a fresh program folder
  // if one is given; restores the real ones when destroyed.
  FakeWindowSystem() { SetWindowSystem(this); }
  ~FakeWindowSystem() override { SetWindowSystem(nullptr); }

  void MessageBox(const QString& text, MsgIcon icon) override {
    messages.push_back({text, icon});
    if (onMessage) onMessage(text, icon);
  }

  // Runs the next queued handler with the window shown (as a modal window
  // would be). With no handler queued the window is simply hidden again, as
  // if the player closed it at once.
  void ShowModal(QWidget& window) override {
    modalShown.push_back(window.objectName());
    window.show();
    if (!modalHandlers.empty()) {
      ModalHandler handler = std::move(modalHandlers.front());
      modalHandlers.pop_front();
      handler(window);
    } else if (window.isVisible()) {
      window.hide();
    }
  }

  void EndProgram() override { ++endProgramCalls; }

  std::vector<ShownMessage> messages;
  std::function<void(const QString&, MsgIcon)> onMessage;
  std::deque<ModalHandler> modalHandlers;
  std::vector<QString> modalShown;  // objectName of each window shown modally
  int endProgramCalls = 0;
};

}  // namespace morvane::testing
