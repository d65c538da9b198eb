#include "support/pulse_server.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QProcess>
#include <QThread>
#include <chrono>
#include <csignal>
#include <cstdlib>

namespace morvane::testing {
namespace {

constexpr char kPulseAudio[] = "/usr/bin/pulseaudio";
constexpr char kPacat[] = "/usr/bin/pacat";

}  // namespace

PulseServer::PulseServer() {
  if (!QFile::exists(kPulseAudio) || !QFile::exists(kPacat)) {
    error_ = "pulseaudio and pacat are not installed (Debian packages pulseaudio, pulseaudio-utils)";
    return;
  }
  if (!dir_.isValid()) {
    error_ = "cannot make a runtime folder";
    return;
  }
  ready_ = Start();
}

PulseServer::~PulseServer() { Kill(); }

QString PulseServer::Socket() const { return dir_.filePath(QStringLiteral("pulse/native")); }

QProcessEnvironment PulseServer::Environment(QProcessEnvironment env) const {
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.path());
  env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + Socket());
  env.insert(QStringLiteral("PULSE_COOKIE"), dir_.filePath(QStringLiteral("cookie")));
  return env;
}

void PulseServer::UseInThisProcess() const {
  const QProcessEnvironment env = Environment(QProcessEnvironment());
  for (const QString& key : env.keys())
    setenv(key.toLocal8Bit().constData(), env.value(key).toLocal8Bit().constData(), 1);
}

void PulseServer::UseNoServerInThisProcess(const QString& folder) {
  setenv("PULSE_SERVER", ("unix:" + folder + "/no-server").toLocal8Bit().constData(), 1);
  setenv("PULSE_COOKIE", (folder + "/cookie").toLocal8Bit().constData(), 1);
}

bool PulseServer::Pactl(const QStringList& args, QByteArray* out) const {
  QProcess p;
  p.setProcessEnvironment(Environment());
  p.start(QStringLiteral("pactl"), args);
  if (!p.waitForFinished(5000)) {
    p.kill();
    p.waitForFinished(1000);
    return false;
  }
  if (out) *out = p.readAllStandardOutput();
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool PulseServer::Start() {
  QProcessEnvironment env = Environment();
  env.insert(QStringLiteral("HOME"), dir_.path());  // its cookie and state stay here
  QFile::remove(Socket());  // left behind by a killed server
  const QString sinkFormat = QStringLiteral("rate=44100 channels=2 format=s16le");
  if (!server_.Start(kPulseAudio,
                     {"--daemonize=no", "--exit-idle-time=-1", "-n", "--use-pid-file=no",
                      "--disable-shm=yes", "--realtime=no", "--high-priority=no",
                      "--load=module-native-protocol-unix auth-anonymous=1 socket=" + Socket(),
                      "--load=module-null-sink sink_name=" + sink() + " " + sinkFormat},
                     env)) {
    error_ = "cannot start pulseaudio";
    return false;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  QByteArray sinks;
  while (!(Pactl({"list", "short", "sinks"}, &sinks) && sinks.contains(sink().toLatin1()))) {
    if (!server_.running() || std::chrono::steady_clock::now() > deadline) {
      error_ = "pulseaudio did not come up with its null sink";
      Kill();
      return false;
    }
    QThread::msleep(20);
  }
  const int zero = open("/dev/zero", O_RDONLY | O_CLOEXEC);
  const bool silent = silence_.Start(kPacat,
                                     {"--playback", "--raw", "-d", sink(), "--format=s16le",
                                      "--rate=44100", "--channels=2", "--latency-msec=100",
                                      "--client-name=silence"},
                                     env, zero);
  close(zero);
  if (!silent) {
    error_ = "cannot start pacat";
    Kill();
    return false;
  }
  return true;
}

void PulseServer::Kill() {
  silence_.Kill();
  server_.Kill(SIGKILL);  // gone at once, as a crashed server is
  ready_ = false;
}

bool PulseServer::Restart() {
  Kill();
  ready_ = Start();
  return ready_;
}

}  // namespace morvane::testing
