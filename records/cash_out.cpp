#include "records/cash_out.h"

#include "engine/number_text.h"
#include "records/high_score_dialog.h"
#include "records/record_paths.h"
#include "records/text_item_file.h"
#include "shell/report_failure.h"
#include "shell/window_system.h"

namespace morvane {

CashOutDesk::CashOutDesk(ScoreBoard& board, QWidget* dialogParent)
    : board_(board), dialogParent_(dialogParent) {}

CashOutDesk::~CashOutDesk() { delete dialog_.data(); }

void CashOutDesk::CashOut() {
  const QString credits = board_.CreditText();
  const double best = LeadingNumber(board_.BestScoreText().toStdString());
  if (best >= LeadingNumber(credits.toStdString())) {
    Ws().MessageBox(QStringLiteral("Not a high score today."), MsgIcon::None);
    return;
  }
  const QString lineBefore = board_.HighScoreLine();
  const QString bestBefore = board_.BestScoreText();
  board_.SetHighScoreLine(credits);
  board_.SetBestScoreText(credits);
  if (!dialog_) dialog_ = new frmHighScore(board_, dialogParent_);
  dialog_->SetRecordsBefore(lineBefore, bestBefore);
  Ws().ShowModal(*dialog_);
  // Closed some other way than by OK: thrown away now that its loop is over,
  // so the next high score starts with an empty name box.
  if (dialog_ && dialog_->Discarded()) delete dialog_.data();
}

void CashOutDesk::ClearHighScore() {
  // Each step on its own: a file that cannot be written keeps its old
  // content, and the records are cleared all the same.
  SkipFailures([] { WriteTextItemFile(HighScoreFile(), QString()); });
  SkipFailures([] { WriteTextItemFile(BestScoreFile(), QString()); });
  board_.SetHighScoreLine(QString());
  board_.SetBestScoreText(QStringLiteral("0"));
}

void CashOutDesk::UnloadNameDialog() { delete dialog_.data(); }

frmHighScore* CashOutDesk::NameDialog() const { return dialog_.data(); }

}  // namespace morvane
