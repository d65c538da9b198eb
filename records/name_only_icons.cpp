/*
 * Sorts an entry into drive, folder or file, and names a file's icon and type through the MIME
 * database.
 */
#include "records/name_only_icons.h"

#include <QFileInfo>
#include <QMimeDatabase>

namespace morvane {
namespace {

QMimeType TypeByName(const QFileInfo& info) {
  // Only the bare name is passed, and MatchExtension keeps the database from opening the file.
  return QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
}

}  // namespace

QIcon NameOnlyIconProvider::icon(const QFileInfo& info) const {
  // Tested before isDir(), since a root is a directory too and would show as a folder.
  if (info.isRoot()) return icon(Drive);
  if (info.isDir()) return icon(Folder);
  return QIcon::fromTheme(TypeByName(info).iconName(), icon(File));
}

QString NameOnlyIconProvider::type(const QFileInfo& info) const {
  if (info.isRoot()) return QStringLiteral("Drive");
  if (info.isDir()) return QStringLiteral("Folder");
  const QMimeType mime = TypeByName(info);
  return mime.comment().isEmpty() ? mime.name() : mime.comment();
}

}  // namespace morvane
