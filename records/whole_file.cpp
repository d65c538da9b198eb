#include "records/whole_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <stdexcept>

namespace morvane {
namespace {

[[noreturn]] void Fail(const QString& path, const QString& reason) {
  throw std::runtime_error(
      QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), reason).toStdString());
}

}  // namespace

void WriteWholeFile(const QString& path, const QByteArray& bytes) {
  // A FIFO, device, socket or folder under the name (a link's target
  // included) is never put aside for a file of the game's.
  const QFileInfo target(path);
  if (target.exists() && !target.isFile()) Fail(path, QStringLiteral("Not a regular file"));

  QSaveFile file(path);
  // A folder the player cannot write leaves no room for the temporary file;
  // a file there that the player may write is then written in place.
  file.setDirectWriteFallback(true);
  if (!file.open(QIODevice::WriteOnly)) Fail(path, file.errorString());
  // commit() misses an error of the final flush and would put an empty
  // file in the old one's place, so the flush is checked here.
  if (file.write(bytes) != bytes.size() || !file.flush()) {
    QString reason = file.errorString();
    file.cancelWriting();
    Fail(path, reason);
  }
  if (!file.commit()) Fail(path, file.errorString());
}

}  // namespace morvane
