#pragma once
// Icons and type names for the Save dialog's file list, told from the file
// name alone. Guessing a type from a file's content would read it, and some
// files (/proc/kmsg, say) give nothing until the kernel speaks, which would
// hold the dialog and the whole game.

#include <QFileIconProvider>

namespace morvane {

class NameOnlyIconProvider : public QFileIconProvider {
 public:
  using QFileIconProvider::icon;
  QIcon icon(const QFileInfo& info) const override;
  QString type(const QFileInfo& info) const override;
};

}  // namespace morvane
