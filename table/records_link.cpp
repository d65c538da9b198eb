// What the score records and the award window read and write on the table,
// and the table's commands that reach them.
#include <QLabel>
#include <QLineEdit>

#include "shell/report_failure.h"
#include "table/frm_game_j.h"

namespace morvane {

QString frmGameJ::CreditText() const { return lblTotalCredits->text(); }
QString frmGameJ::BestScoreText() const { return Text1->text(); }
void frmGameJ::SetBestScoreText(const QString& text) { Text1->setText(text); }
QString frmGameJ::HighScoreLine() const { return lblHighScore->text(); }
void frmGameJ::SetHighScoreLine(const QString& text) { lblHighScore->setText(text); }

void frmGameJ::CashOut() {
  CompleteCountUp();
  cashOut_.CashOut();
}

void frmGameJ::mnuCashOut_Click() {
  // From the menu a failure is shown, and the game goes on.
  ReportFailures([this] { CashOut(); });
}

void frmGameJ::Command3_Click() { cashOut_.ClearHighScore(); }

void frmGameJ::ShowAwardWindow() { award_.ShowAward(); }

}  // namespace morvane
