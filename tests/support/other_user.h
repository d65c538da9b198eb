#pragma once
// A child run as another user (nobody, uid 65534, through setpriv) where the
// test runs as root, who reads and writes anywhere. That user may not reach
// into the checkout (a home folder of mode 0700), so what the child reads
// besides its program folder, the sanitizers' suppression files, is copied
// where it can.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace morvane::testing {

class OtherUser {
 public:
  // Takes the environment the child would have had.
  explicit OtherUser(const QProcessEnvironment& env);
  OtherUser(const OtherUser&) = delete;
  OtherUser& operator=(const OtherUser&) = delete;

  // False when a file the child must read could not be put in reach.
  bool ok() const { return ok_; }
  // The environment, its suppression files replaced by readable copies.
  QProcessEnvironment environment() const { return env_; }
  // What runs program with args as that user: setpriv and its arguments.
  static QString Program() { return QStringLiteral("setpriv"); }
  static QStringList Arguments(const QString& program, const QStringList& args = {});

 private:
  QString Readable(const QString& path);

  QTemporaryDir dir_;
  QProcessEnvironment env_;
  bool ok_ = true;
};

// Opens the folder and what it holds to reading by every user, and the
// folder and its programs to running: a folder of QTemporaryDir is the
// owner's alone.
bool ShareWithEveryone(const QString& folder);

}  // namespace morvane::testing
