#pragma once
// frmRoyalFlush: the award picture for a royal flush, which the player may
// save as a bitmap file.

#include "records/discardable_dialog.h"
#include <QImage>
#include <QString>

class QLabel;
class QPushButton;

namespace morvane {

class frmRoyalFlush : public DiscardableDialog {
  Q_OBJECT

 public:
  explicit frmRoyalFlush(QWidget* parent = nullptr);

  QLabel* Image1() const { return image1_; }
  QPushButton* Command1() const { return command1_; }  // "Save Award"
  QPushButton* Command2() const { return command2_; }  // "Close"

  // The 800 x 600 picture as it is saved.
  QImage AwardPicture() const;

 private:
  void Command1Click();
  void Command2Click();

  QLabel* image1_;
  QPushButton* command1_;
  QPushButton* command2_;
  QString fileName_;  // offered again by the next Save dialog
};

}  // namespace morvane
