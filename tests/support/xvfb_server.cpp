#include "support/xvfb_server.h"

#include <sys/stat.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QThread>
#include <chrono>

#include "shell/display_xrandr.h"

namespace morvane::testing {
namespace {

bool Exists(const QString& path) {
  struct stat st;
  return ::stat(path.toLocal8Bit().constData(), &st) == 0;
}

}  // namespace

XvfbServer::XvfbServer(const char* screen) {
  if (!Exists(QStringLiteral("/usr/bin/Xvfb"))) {
    error_ = "Xvfb is not installed (Debian package xvfb)";
    return;
  }
  // Several test processes may start at once, so a server only counts as
  // ours when its lock file carries our child's pid.
  for (int n = 90; n < 140 && !ready_; ++n) {
    if (Exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) ||
        Exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
      continue;
    ready_ = Start(n, screen);
  }
  if (!ready_ && error_.empty()) error_ = "Xvfb did not start on any display from :90 up";
}

XvfbServer::~XvfbServer() = default;

bool XvfbServer::Run(const QString& program, const QStringList& args, QByteArray* out) const {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY"), name());
  p.setProcessEnvironment(env);
  p.start(program, args);
  if (!p.waitForFinished(10000)) {
    p.kill();
    p.waitForFinished(1000);
    return false;
  }
  if (out) *out = p.readAllStandardOutput();
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QString XvfbServer::AddMode(int width, int height) const {
  QByteArray modeline;
  if (!Run(QStringLiteral("cvt"), {QString::number(width), QString::number(height), "60"},
           &modeline))
    return {};
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("Modeline\\s+\"([^\"]+)\"\\s+(.*)"))
          .match(QString::fromLatin1(modeline));
  if (!m.hasMatch()) return {};
  const QString mode = m.captured(1);
  QStringList newmode{QStringLiteral("--newmode"), mode};
  newmode += m.captured(2).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
  if (!Run(QStringLiteral("xrandr"), newmode)) return {};
  if (!Run(QStringLiteral("xrandr"), {"--addmode", "screen", mode})) return {};
  return mode;
}

bool XvfbServer::Start(int n, const char* screen) {
  display_ = n;
  if (!server_.Start(QStringLiteral("/usr/bin/Xvfb"),
                     {name(), "-noreset", "-nolisten", "tcp", "-screen", "0", QString::fromLatin1(screen)},
                     QProcessEnvironment::systemEnvironment()))
    return false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (std::chrono::steady_clock::now() < deadline) {
    if (!server_.running()) return false;  // lost the display to another
    if (OwnsLock(n) && Exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) &&
        XRandrDisplayService(name()).Connected())
      return true;
    QThread::msleep(20);
  }
  server_.Kill();
  return false;
}

bool XvfbServer::OwnsLock(int n) const {
  QFile lock(QStringLiteral("/tmp/.X%1-lock").arg(n));
  if (!lock.open(QIODevice::ReadOnly)) return false;
  return lock.readAll().trimmed().toLongLong() == server_.pid();
}

}  // namespace morvane::testing
