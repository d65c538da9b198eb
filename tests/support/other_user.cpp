/*
 * Puts the files a child of another user id must read within that user's reach. The constructor
 * opens a temporary folder to everyone, then swaps each suppression path in the sanitizer
 * variables for that of a copy made by Readable. A failed step leaves ok_ false for good, so ok()
 * counts before the environment is used.
 */
#include "support/other_user.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace morvane::testing {
namespace {

constexpr QFile::Permissions kReadable =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
constexpr QFile::Permissions kRunnable =
    kReadable | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;

}  // namespace

OtherUser::OtherUser(const QProcessEnvironment& env) : env_(env) {
  ok_ = dir_.isValid() && QFile::setPermissions(dir_.path(), kRunnable);
  // "suppressions=<file>" among the options of each sanitizer.
  for (const QString name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"}) {
    if (!env_.contains(name)) continue;
    QStringList options = env_.value(name).split(QLatin1Char(':'));
    // mid(13) drops the 13 characters of "suppressions=" and leaves the path; other options stay
    // as they are.
    for (QString& option : options)
      if (option.startsWith(QLatin1String("suppressions=")))
        option = QStringLiteral("suppressions=") + Readable(option.mid(13));
    env_.insert(name, options.join(QLatin1Char(':')));
  }
}

QString OtherUser::Readable(const QString& path) {
  // QFile::copy never overwrites, so a second file of the same name clears ok_.
  const QString copy = dir_.filePath(QFileInfo(path).fileName());
  if (!QFile::copy(path, copy) || !QFile::setPermissions(copy, kReadable)) ok_ = false;
  return copy;
}

QStringList OtherUser::Arguments(const QString& program, const QStringList& args) {
  return QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                     QStringLiteral("--clear-groups"), program} +
         args;
}

bool ShareWithEveryone(const QString& folder) {
  bool ok = QFile::setPermissions(folder, kRunnable);
  for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files))
    ok &= QFile::setPermissions(file.filePath(), file.isExecutable() ? kRunnable : kReadable);
  return ok;
}

}  // namespace morvane::testing
