#pragma once
// A records window with no cancel button: Escape leaves it as it is, and a
// close from outside (the close box, the window manager) marks it to be
// thrown away instead of hidden for the next time.

#include <QDialog>

namespace morvane {

class DiscardableDialog : public QDialog {
  Q_OBJECT

 public:
  using QDialog::QDialog;

  bool Discarded() const { return discarded_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  bool discarded_ = false;
};

}  // namespace morvane
