/*
 * Runs a private sound server for a test and keeps its null sink busy with silence. The
 * constructor checks that the programs are installed, then Start launches the PulseAudio daemon or
 * the three PipeWire programs, waits until pactl reports the sink as the default, and starts pacat
 * on an endless stream of zeros. All of them share one temporary folder for sockets, configuration
 * and log, and it outlives Kill, so Restart comes back at the same address. A failed start leaves
 * ready_ false, with the reason in error_.
 */
#include "support/pulse_server.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <chrono>
#include <csignal>
#include <cstdlib>

#include "support/pipewire_config.h"

namespace morvane::testing {
namespace {

constexpr char kPulseAudio[] = "/usr/bin/pulseaudio";
constexpr char kPipeWire[] = "/usr/bin/pipewire";
constexpr char kPipeWirePulse[] = "/usr/bin/pipewire-pulse";
constexpr char kWirePlumber[] = "/usr/bin/wireplumber";
constexpr char kPacat[] = "/usr/bin/pacat";
// Each waiting loop counts this from its own beginning, so on PipeWire the wait for the daemon's
// socket and the later wait for the sink have separate deadlines.
constexpr auto kStartLimit = std::chrono::seconds(15);

}  // namespace

const char* SoundServerName(SoundServerKind kind) {
  return kind == SoundServerKind::kPipeWire ? "PipeWire" : "PulseAudio";
}

std::string SoundServerSetupName(const SoundServerSetup& setup) {
  return std::string(SoundServerName(setup.kind)) + "At" + std::to_string(setup.rate);
}

// The programs are looked for at the same fixed paths that they are started from, not through
// PATH. With pacat alone missing, the result is "/usr/bin/pacat (Debian package
// pulseaudio-utils)"; further entries follow after a comma.
std::string MissingSoundServer(SoundServerKind kind) {
  struct Program {
    const char* path;
    const char* package;
  };
  const std::vector<Program> programs =
      kind == SoundServerKind::kPipeWire
          ? std::vector<Program>{{kPipeWire, "pipewire"},
                                 {kPipeWirePulse, "pipewire-pulse"},
                                 {kWirePlumber, "wireplumber"},
                                 {kPacat, "pulseaudio-utils"}}
          : std::vector<Program>{{kPulseAudio, "pulseaudio"}, {kPacat, "pulseaudio-utils"}};
  std::string missing;
  for (const Program& p : programs)
    if (!QFile::exists(QString::fromLatin1(p.path)))
      missing += (missing.empty() ? "" : ", ") + std::string(p.path) + " (Debian package " + p.package + ")";
  return missing;
}

std::vector<SoundServerSetup> RealAudioSetups() {
  return {{SoundServerKind::kPulseAudio, 44100}, {SoundServerKind::kPipeWire, 48000}};
}

// The early returns leave ready_ false and start no process, so a test can tell a missing package
// from a server that failed by reading error().
PulseServer::PulseServer(SoundServerSetup setup) : setup_(setup) {
  const std::string missing = MissingSoundServer(setup_.kind);
  if (!missing.empty()) {
    error_ = std::string(SoundServerName(setup_.kind)) + " is not installed: " + missing;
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

// Starts from an empty environment instead of the default argument, so that just the variables a
// client needs are set here and not the whole system environment again. Values already present are
// overwritten.
void PulseServer::UseInThisProcess() const {
  const QProcessEnvironment env = Environment(QProcessEnvironment());
  for (const QString& key : env.keys())
    setenv(key.toLocal8Bit().constData(), env.value(key).toLocal8Bit().constData(), 1);
}

void PulseServer::UseNoServerInThisProcess(const QString& folder) {
  setenv("PULSE_SERVER", ("unix:" + folder + "/no-server").toLocal8Bit().constData(), 1);
  setenv("PULSE_COOKIE", (folder + "/cookie").toLocal8Bit().constData(), 1);
}

// False when pactl cannot start, runs out of time, crashes or exits with an error. out is left
// untouched in the first two cases, but a pactl that ended with an error still fills it, so look
// at the result before the text.
bool PulseServer::Pactl(const QStringList& args, QByteArray* out) const {
  QProcess p;
  p.setProcessEnvironment(Environment());
  p.start(QStringLiteral("pactl"), args);
  if (!p.waitForFinished(5000)) {
    p.kill();
    // Gives the killed process time to end before the QProcess that owns it is destroyed.
    p.waitForFinished(1000);
    return false;
  }
  if (out) *out = p.readAllStandardOutput();
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

ChildProcess::Errors PulseServer::Log() const {
  return {ChildProcess::Errors::ToFile, dir_.filePath(QStringLiteral("server.log"))};
}

// The end of what the server's programs said, for the failure message.
std::string PulseServer::LogTail() const {
  QFile file(dir_.filePath(QStringLiteral("server.log")));
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray all = file.readAll();
  return "; the server said:\n" + all.right(2000).toStdString();
}

// Shared by the constructor and Restart, hence the clearing of an old error. The order matters:
// the silence needs a sink to play to, and the sink's restart needs the silence already playing.
bool PulseServer::Start() {
  error_.clear();
  QProcessEnvironment env = Environment();
  env.insert(QStringLiteral("HOME"), dir_.path());  // its cookie and state stay here
  QFile::remove(Socket());  // left behind by a killed server
  const bool started =
      setup_.kind == SoundServerKind::kPipeWire ? StartPipeWire(env) : StartPulseAudio(env);
  if (!started || !WaitForSink()) {
    Kill();
    // Appended, because the step that failed has already put its reason into error_.
    error_ += LogTail();
    return false;
  }
  // pacat is given no file name and so reads its standard input, where the zeros never run out.
  // The descriptor is closed here whether or not the start succeeded.
  const int zero = open("/dev/zero", O_RDONLY | O_CLOEXEC);
  const bool silent = silence_.Start(kPacat,
                                     {"--playback", "--raw", "-d", sink(), "--format=s16le",
                                      "--rate=" + QString::number(setup_.rate), "--channels=2",
                                      "--latency-msec=100", "--client-name=silence"},
                                     env, zero);
  close(zero);
  if (!silent) {
    error_ = "cannot start pacat";
    Kill();
    return false;
  }
  if (setup_.kind == SoundServerKind::kPulseAudio && !RestartSinkOnSilence()) {
    error_ = "the silence did not reach pulseaudio's null sink";
    Kill();
    return false;
  }
  return true;
}

// PulseAudio's null sink starts on one block of 2 s: until it ends, no new
// stream's latency counts and the monitor gives nothing. Suspended and
// resumed once the silence plays, it starts again on the silence's 100 ms.
bool PulseServer::RestartSinkOnSilence() {
  const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
  QByteArray inputs;
  // The server has just started, so the first stream listed is taken to be the silence. An empty
  // list means that pacat has not connected yet; if pacat has ended, waiting longer is pointless.
  while (!(Pactl({"list", "short", "sink-inputs"}, &inputs) && !inputs.trimmed().isEmpty())) {
    if (!silence_.running() || std::chrono::steady_clock::now() > deadline) return false;
    QThread::msleep(10);
  }
  return Pactl({"suspend-sink", sink(), "1"}) && Pactl({"suspend-sink", sink(), "0"});
}

// With -n the daemon skips its default script, so the modules loaded here are the socket and the
// null sink. The negative idle time keeps it running while no client is connected. Whether it
// answers is left to WaitForSink.
bool PulseServer::StartPulseAudio(const QProcessEnvironment& env) {
  const QString sinkFormat = QStringLiteral("rate=%1 channels=2 format=s16le").arg(setup_.rate);
  if (!server_.Start(kPulseAudio,
                     {"--daemonize=no", "--exit-idle-time=-1", "-n", "--use-pid-file=no",
                      "--disable-shm=yes", "--realtime=no", "--high-priority=no",
                      "--load=module-native-protocol-unix auth-anonymous=1 socket=" + Socket(),
                      "--load=module-null-sink sink_name=" + sink() + " " + sinkFormat},
                     env, -1, -1, Log())) {
    error_ = "cannot start pulseaudio";
    return false;
  }
  return true;
}

bool PulseServer::StartPipeWire(const QProcessEnvironment& clientEnv) {
  // Every folder the three look in is the test's own: no configuration,
  // state or session bus of the machine's.
  const QString config = dir_.filePath(QStringLiteral("config"));
  QProcessEnvironment env = clientEnv;
  env.insert(QStringLiteral("PIPEWIRE_RUNTIME_DIR"), dir_.path());
  env.insert(QStringLiteral("PIPEWIRE_CONFIG_DIR"), config);
  env.insert(QStringLiteral("WIREPLUMBER_CONFIG_DIR"), config + QStringLiteral("/wireplumber"));
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_.filePath(QStringLiteral("xdg-config")));
  env.insert(QStringLiteral("XDG_STATE_HOME"), dir_.filePath(QStringLiteral("xdg-state")));
  env.insert(QStringLiteral("XDG_DATA_HOME"), dir_.filePath(QStringLiteral("xdg-data")));
  env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
  // A remote name inherited from the caller would send the clients to another daemon.
  env.remove(QStringLiteral("PIPEWIRE_REMOTE"));
  if (!QDir(dir_.path()).mkpath(QStringLiteral("pulse")) ||
      !WritePipeWireConfig(config, Socket(), sink(), setup_.rate)) {
    error_ = "cannot write PipeWire's configuration";
    return false;
  }
  const QString core = dir_.filePath(QStringLiteral("pipewire-0"));
  // The loop below takes the existence of this file as the sign that the daemon is up. A socket
  // left by a killed daemon would end that wait at once, before the new one listens.
  QFile::remove(core);
  QFile::remove(core + QStringLiteral(".lock"));
  if (!server_.Start(kPipeWire, {}, env, -1, -1, Log())) {
    error_ = "cannot start pipewire";
    return false;
  }
  // WirePlumber and the PulseAudio service connect to the daemon's socket.
  const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
  while (!QFile::exists(core)) {
    if (!server_.running() || std::chrono::steady_clock::now() > deadline) {
      error_ = "pipewire did not make its socket";
      return false;
    }
    QThread::msleep(10);
  }
  // If either fails, whatever is already running is ended by the Kill in Start.
  if (!session_.Start(kWirePlumber, {}, env, -1, -1, Log()) ||
      !pulseService_.Start(kPipeWirePulse, {}, env, -1, -1, Log())) {
    error_ = "cannot start wireplumber or pipewire-pulse";
    return false;
  }
  return true;
}

// Up with the null sink, and (on PipeWire, once WirePlumber has chosen it)
// that sink the default, where the game's stream goes.
bool PulseServer::WaitForSink() {
  const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
  // The closing newline makes the name match whole: a sink called "morvane2" would not pass for
  // "morvane".
  const QByteArray defaultSink = "Default Sink: " + sink().toLatin1() + "\n";
  QByteArray info;
  while (!(Pactl({"info"}, &info) && info.contains(defaultSink))) {
    // On PulseAudio the other two processes are never started, so they must not count as having
    // ended.
    const bool running = server_.running() && (setup_.kind == SoundServerKind::kPulseAudio ||
                                               (session_.running() && pulseService_.running()));
    if (!running || std::chrono::steady_clock::now() > deadline) {
      error_ = std::string(SoundServerName(setup_.kind)) + " did not come up with its null sink as the default";
      return false;
    }
    QThread::msleep(20);
  }
  return true;
}

// Clients go before the daemon they are connected to. The runtime folder stays, and error_ is not
// touched, so Start can call this after it has set a message.
void PulseServer::Kill() {
  silence_.Kill();
  // Gone at once, as a crashed server is.
  pulseService_.Kill(SIGKILL);
  session_.Kill(SIGKILL);
  server_.Kill(SIGKILL);
  ready_ = false;
}

bool PulseServer::Restart() {
  Kill();
  ready_ = Start();
  return ready_;
}

}  // namespace morvane::testing
