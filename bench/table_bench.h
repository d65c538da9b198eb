#pragma once
// What the table's benchmarks share: message boxes and modal windows
// answered at once without a window (the broke message, Cash Out and its
// name dialog, the award window), the process's CPU time, and a run on the
// offscreen platform unless another one is asked for.

#include <QApplication>
#include <QWidget>
#include <sys/resource.h>

#include "shell/window_system.h"

namespace morvane {

class SilentWindowSystem final : public WindowSystem {
 public:
  void MessageBox(const QString&, MsgIcon) override {}
  void ShowModal(QWidget& window) override { window.hide(); }
  void EndProgram() override {}
};

inline double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

template <typename Run>
int RunOffscreen(int argc, char** argv, Run run) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return run();
}

}  // namespace morvane
