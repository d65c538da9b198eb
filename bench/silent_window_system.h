#pragma once
// Answers every message box and modal window at once, without a window:
// the broke message, Cash Out and its name dialog, the award window.

#include <QWidget>

#include "shell/window_system.h"

namespace morvane {

class SilentWindowSystem final : public WindowSystem {
 public:
  void MessageBox(const QString&, MsgIcon) override {}
  void ShowModal(QWidget& window) override { window.hide(); }
  void EndProgram() override {}
};

}  // namespace morvane
