#pragma once
// A file named in a folder that is held open. The records are reached this
// way, through the program folder's descriptor, so the folder's path (its
// bytes, its length) never has to be spelled out again.

#include <QByteArray>
#include <QString>

namespace morvane {

struct FileAt {
  int folder = -1;  // an open folder, an O_PATH descriptor will do; not owned
  QByteArray name;  // the file's name in it, no "/"
  QString shown;    // the file's path as messages show it
};

}  // namespace morvane
