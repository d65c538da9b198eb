#pragma once
// Cash Out, the high-score name dialog and Clear High Score.

#include <QPointer>
#include <QString>

#include "records/score_board.h"

class QWidget;

namespace morvane {

class frmHighScore;

class CashOutDesk {
 public:
  explicit CashOutDesk(ScoreBoard& board, QWidget* dialogParent = nullptr);
  ~CashOutDesk();
  CashOutDesk(const CashOutDesk&) = delete;
  CashOutDesk& operator=(const CashOutDesk&) = delete;

  // Click of mnuCashOut as a procedure: the high-score test, then the
  // message or the modal name dialog. An unexpected failure is thrown as a
  // std::exception whose what() is the error's description; the menu reports
  // it, New Game and closing the table ignore it.
  void CashOut();

  // Click of Command3: empties both score files and the records.
  void ClearHighScore();

  // Closing the table unloads the name dialog if it is loaded.
  void UnloadNameDialog();

  // The name dialog while it is loaded (hidden after OK), else nullptr.
  frmHighScore* NameDialog() const;

 private:
  ScoreBoard& board_;
  QWidget* dialogParent_;
  QPointer<frmHighScore> dialog_;
};

}  // namespace morvane
