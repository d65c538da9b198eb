#pragma once
// A sound server of the test's own that speaks PulseAudio's protocol: the
// PulseAudio daemon, or PipeWire with WirePlumber and its PulseAudio service
// (a Debian 12 desktop's default). A private runtime folder and
// configuration, one null sink at the rate asked for, kept running with
// silence so that its monitor records in real time, and nothing else. Ended
// by process id when the object goes.

#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "support/child_process.h"

namespace morvane::testing {

enum class SoundServerKind { kPulseAudio, kPipeWire };

// How a test runs on a server: which one, and its sink's rate.
struct SoundServerSetup {
  SoundServerKind kind = SoundServerKind::kPulseAudio;
  int rate = 44100;
};

// "PulseAudio", "PipeWire".
const char* SoundServerName(SoundServerKind kind);
// A test name for the setup, such as "PipeWireAt48000".
std::string SoundServerSetupName(const SoundServerSetup& setup);
// What of the server is not installed, with its Debian packages; empty when
// all of it is.
std::string MissingSoundServer(SoundServerKind kind);

// The servers the real-audio tests run on: PulseAudio at 44.1 kHz and
// PipeWire at 48 kHz, as the desktops that run them mostly do.
std::vector<SoundServerSetup> RealAudioSetups();

class PulseServer {
 public:
  // Starts the server; waits at most 15 s.
  explicit PulseServer(SoundServerSetup setup = {});
  ~PulseServer();
  PulseServer(const PulseServer&) = delete;
  PulseServer& operator=(const PulseServer&) = delete;

  bool ready() const { return ready_; }
  const std::string& error() const { return error_; }
  QString sink() const { return QStringLiteral("morvane"); }
  const SoundServerSetup& setup() const { return setup_; }

  // What a client of this server needs in its environment, added to env.
  QProcessEnvironment Environment(
      QProcessEnvironment env = QProcessEnvironment::systemEnvironment()) const;
  // The same for this process, before its first sound.
  void UseInThisProcess() const;
  // Where a client without a server looks: a socket that is never there.
  static void UseNoServerInThisProcess(const QString& folder);

  // The server goes away (every process of it killed by its id) and comes
  // back on the same folder, as a desktop's sound service does when it
  // restarts.
  void Kill();
  bool Restart();

  // Runs a pactl command against this server (5 s at most).
  bool Pactl(const QStringList& args, QByteArray* out = nullptr) const;

 private:
  bool Start();
  bool StartPulseAudio(const QProcessEnvironment& env);
  bool StartPipeWire(const QProcessEnvironment& env);
  bool WaitForSink();
  bool RestartSinkOnSilence();
  QString Socket() const;
  ChildProcess::Errors Log() const;  // the servers' errors, in the runtime folder
  std::string LogTail() const;

  SoundServerSetup setup_;
  QTemporaryDir dir_;
  ChildProcess server_;         // pulseaudio, or pipewire
  ChildProcess session_;        // wireplumber
  ChildProcess pulseService_;   // pipewire-pulse
  ChildProcess silence_;        // keeps the sink playing in real time
  bool ready_ = false;
  std::string error_;
};

}  // namespace morvane::testing
