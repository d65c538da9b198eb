#pragma once
// SIGTERM, SIGINT and SIGHUP (a kill, Ctrl+C, a closed terminal) ask the
// program to end now. The signal handler only writes the signal's number
// into a pipe; the event loop reads it there and calls back on the window
// thread, also inside the nested loop of a message box or modal window.

#include <QObject>
#include <array>
#include <csignal>
#include <functional>

class QSocketNotifier;

namespace morvane {

// The signals it watches.
inline constexpr std::array<int, 3> kEndSignals = {SIGTERM, SIGINT, SIGHUP};

class EndSignalWatcher final : public QObject {
 public:
  // One watcher at a time; it puts the earlier handling back when it goes.
  // A signal that was ignored at the start (nohup) stays ignored.
  explicit EndSignalWatcher(std::function<void(int signal)> onSignal, QObject* parent = nullptr);
  ~EndSignalWatcher() override;
  EndSignalWatcher(const EndSignalWatcher&) = delete;
  EndSignalWatcher& operator=(const EndSignalWatcher&) = delete;

  // False when the pipe could not be made: the signals keep their default.
  bool Watching() const { return notifier_ != nullptr; }

 private:
  void ReadSignals();

  std::function<void(int)> onSignal_;
  QSocketNotifier* notifier_ = nullptr;
  std::array<struct sigaction, kEndSignals.size()> earlier_{};
};

}  // namespace morvane
