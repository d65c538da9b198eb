#pragma once
// An Xvfb of the test's own on a display number it picks itself, killed
// when the object goes (and with the test process, even on a crash).

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <string>

#include "support/child_process.h"

namespace morvane::testing {

class XvfbServer {
 public:
  // Starts "Xvfb -displayfd 1 -noreset -screen 0 <screen>"; waits at most 15 s.
  explicit XvfbServer(const char* screen = "1280x1024x24");
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  bool ready() const { return ready_; }
  // Why it did not start, with what Xvfb wrote on its standard error.
  const std::string& error() const { return error_; }
  QString name() const { return QStringLiteral(":%1").arg(display_); }

  // Runs an X client on this display (10 s at most); true when it exits 0.
  bool Run(const QString& program, const QStringList& args, QByteArray* out = nullptr) const;

  // Adds a width x height mode to the output "screen" (cvt's modeline, then
  // xrandr --newmode and --addmode); gives the mode's name, empty on failure.
  QString AddMode(int width, int height) const;

 private:
  bool Start(const char* screen);
  QByteArray Errors() const;

  QTemporaryDir dir_;  // Xvfb's standard error
  ChildProcess server_;
  int display_ = -1;
  bool ready_ = false;
  std::string error_;
};

}  // namespace morvane::testing
