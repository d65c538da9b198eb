#pragma once
// frmHighScore: the modal dialog in which the player names a new high score.

#include <QDialog>

#include "records/score_board.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace morvane {

class frmHighScore : public QDialog {
  Q_OBJECT

 public:
  explicit frmHighScore(ScoreBoard& board, QWidget* parent = nullptr);

  QLabel* Label1() const { return label1_; }
  QLineEdit* Text1() const { return text1_; }       // the name box
  QPushButton* Command1() const { return command1_; }  // "OK"

  // Closed by the window manager rather than hidden by OK: the dialog is to
  // be thrown away, with the name typed in it.
  bool Discarded() const { return discarded_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void Command1Click();

  ScoreBoard& board_;
  QLabel* label1_;
  QLineEdit* text1_;
  QPushButton* command1_;
  bool discarded_ = false;
};

}  // namespace morvane
