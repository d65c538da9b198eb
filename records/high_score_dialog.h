#pragma once
// frmHighScore: the modal dialog in which the player names a new high score.

#include "records/discardable_dialog.h"

#include <QString>

#include "records/score_board.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace morvane {

class frmHighScore : public DiscardableDialog {
  Q_OBJECT

 public:
  explicit frmHighScore(ScoreBoard& board, QWidget* parent = nullptr);

  QLabel* Label1() const { return label1_; }
  QLineEdit* Text1() const { return text1_; }       // the name box
  QPushButton* Command1() const { return command1_; }  // "OK"

  // The records as they stood before Cash Out put the credit text in them.
  // A failed write puts them back, so the next Cash Out at the same balance
  // offers the score again.
  void SetRecordsBefore(const QString& line, const QString& best);

 protected:
  // The window manager's close (Alt+F4, or a close button it draws all the
  // same) is a control box the dialog does not have: it stays open, and OK
  // remains the way out. The program's own closing still closes it.
  void closeEvent(QCloseEvent* event) override;

 private:
  void Command1Click();

  ScoreBoard& board_;
  QLabel* label1_;
  QLineEdit* text1_;
  QPushButton* command1_;
  QString lineBefore_;
  QString bestBefore_;
};

}  // namespace morvane
