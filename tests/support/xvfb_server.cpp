#include "support/xvfb_server.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QThread>
#include <chrono>
#include <cstdio>

#include "shell/display_xrandr.h"

namespace morvane::testing {
namespace {

// What a failure message holds of Xvfb's errors: the first lines name the
// cause, the last ones its fatal error (a usage text comes between).
constexpr qsizetype kHeadLines = 8, kTailLines = 8;

}  // namespace

XvfbServer::XvfbServer(const char* screen) {
  if (!QFile::exists(QStringLiteral("/usr/bin/Xvfb"))) {
    error_ = "Xvfb is not installed (Debian package xvfb)";
    return;
  }
  if (!dir_.isValid()) {
    error_ = "cannot make a folder for Xvfb's errors";
    return;
  }
  ready_ = Start(screen);
}

// Errors of a server that ended on its own while the test ran go to the
// test's log: they explain what the test then saw.
XvfbServer::~XvfbServer() {
  if (ready_ && !server_.running())
    std::fprintf(stderr, "Xvfb %s ended before the test did; its errors:\n%s\n",
                 qPrintable(name()), Errors().constData());
}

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

bool XvfbServer::Start(const char* screen) {
  // Xvfb takes the first free display number and writes it to -displayfd
  // once it listens: several suites at once never race for a number.
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    error_ = "cannot make a pipe for Xvfb's display number";
    return false;
  }
  const QString errors = dir_.filePath(QStringLiteral("xvfb.log"));
  const bool started = server_.Start(
      QStringLiteral("/usr/bin/Xvfb"),
      {"-displayfd", "1", "-noreset", "-nolisten", "tcp", "-screen", "0", QString::fromLatin1(screen)},
      QProcessEnvironment::systemEnvironment(), -1, fds[1],
      {ChildProcess::Errors::ToFile, errors});
  close(fds[1]);
  QByteArray number;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (started && !number.endsWith('\n')) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd fd{fds[0], POLLIN, 0};
    if (left.count() <= 0 || poll(&fd, 1, static_cast<int>(left.count())) <= 0) break;
    char buffer[16];
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n <= 0) break;  // it ended without a display
    number.append(buffer, n);
  }
  close(fds[0]);
  bool ok = false;
  display_ = number.trimmed().toInt(&ok);
  if (started && ok && number.endsWith('\n')) {
    // It listens before it writes the number; this only proves it answers.
    while (std::chrono::steady_clock::now() < deadline && server_.running()) {
      if (XRandrDisplayService(name()).Connected()) return true;
      QThread::msleep(20);
    }
  }
  server_.Kill();
  error_ = started ? "Xvfb did not come up with a display" : "cannot start Xvfb";
  const QByteArray written = Errors();
  if (!written.isEmpty()) error_ += "; its errors:\n" + written.toStdString();
  return false;
}

QByteArray XvfbServer::Errors() const {
  QFile log(dir_.filePath(QStringLiteral("xvfb.log")));
  if (!log.open(QIODevice::ReadOnly)) return {};
  const QList<QByteArray> lines = log.readAll().trimmed().split('\n');
  if (lines.size() <= kHeadLines + kTailLines) return lines.join('\n');
  return (lines.mid(0, kHeadLines) + QList<QByteArray>{"..."} + lines.mid(lines.size() - kTailLines))
      .join('\n');
}

}  // namespace morvane::testing
