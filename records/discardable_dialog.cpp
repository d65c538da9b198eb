/*
 * Steps in ahead of QDialog on two events, the cancel key and the close, and hands on the rest
 * unchanged.
 */
#include "records/discardable_dialog.h"

#include <QCloseEvent>
#include <QKeyEvent>

namespace morvane {

void DiscardableDialog::keyPressEvent(QKeyEvent* event) {
  // QDialog's own handler would call reject() on this key and hide the window.
  if (event->matches(QKeySequence::Cancel)) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void DiscardableDialog::closeEvent(QCloseEvent* event) {
  discarded_ = true;
  QDialog::closeEvent(event);
}

}  // namespace morvane
