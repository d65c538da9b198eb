#pragma once
// A PulseAudio of the test's own: a private runtime folder, one null sink
// kept running with silence so that its monitor records in real time, and
// nothing else. Ended by process id when the object goes.

#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>
#include <string>

#include "support/child_process.h"

namespace morvane::testing {

class PulseServer {
 public:
  PulseServer();  // starts the server; waits at most 15 s
  ~PulseServer();
  PulseServer(const PulseServer&) = delete;
  PulseServer& operator=(const PulseServer&) = delete;

  bool ready() const { return ready_; }
  const std::string& error() const { return error_; }
  QString sink() const { return QStringLiteral("morvane"); }

  // What a client of this server needs in its environment, added to env.
  QProcessEnvironment Environment(
      QProcessEnvironment env = QProcessEnvironment::systemEnvironment()) const;
  // The same for this process, before its first sound.
  void UseInThisProcess() const;
  // Where a client without a server looks: a socket that is never there.
  static void UseNoServerInThisProcess(const QString& folder);

  // The server goes away (killed by its id) and comes back on the same
  // folder, as a desktop's sound service does when it restarts.
  void Kill();
  bool Restart();

  // Runs a pactl command against this server (5 s at most).
  bool Pactl(const QStringList& args, QByteArray* out = nullptr) const;

 private:
  bool Start();
  QString Socket() const;

  QTemporaryDir dir_;
  ChildProcess server_;
  ChildProcess silence_;  // keeps the sink playing in real time
  bool ready_ = false;
  std::string error_;
};

}  // namespace morvane::testing
