#include "records/high_score_dialog.h"

#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

#include "records/record_paths.h"
#include "records/text_item_file.h"
#include "shell/look.h"
#include "shell/report_failure.h"
#include "shell/window_frame.h"
#include "shell/window_system.h"

namespace morvane {
namespace {

// A quote would end the name early when "High.inf" is read back, so the
// name box refuses it, typed or pasted. Everything else stays as typed.
class NoQuoteValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    return input.contains(QLatin1Char('"')) ? Invalid : Acceptable;
  }
};

}  // namespace

frmHighScore::frmHighScore(ScoreBoard& board, QWidget* parent)
    : DiscardableDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      board_(board),
      label1_(new QLabel(QStringLiteral("Please enter your name:"), this)),
      text1_(new QLineEdit(this)),
      command1_(new QPushButton(QStringLiteral("OK"), this)) {
  setObjectName(QStringLiteral("frmHighScore"));
  // No control box: no system menu, no buttons, no Alt+F4 where the window
  // manager heeds it; a border to resize by.
  SetFrame(*this, frames::kNameDialog);
  setWindowTitle(QStringLiteral("High score"));
  // An icon of its own, and an empty one, or it would show the table's.
  setWindowIcon(QIcon());
  setFont(PixelFont("MS Sans Serif", 13));
  setGeometry(376, 361, 312, 106);  // client area, left where it was designed

  label1_->setObjectName(QStringLiteral("Label1"));
  label1_->setGeometry(8, 8, 289, 17);

  text1_->setObjectName(QStringLiteral("Text1"));
  text1_->setGeometry(8, 32, 289, 25);
  text1_->setMaxLength(8);
  text1_->setValidator(new NoQuoteValidator(text1_));

  command1_->setObjectName(QStringLiteral("Command1"));
  command1_->setGeometry(112, 72, 81, 25);
  // Neither default nor cancel: Enter and Escape must not leave the dialog.
  command1_->setAutoDefault(false);
  command1_->setDefault(false);
  connect(command1_, &QPushButton::clicked, this, &frmHighScore::Command1Click);

  setTabOrder(text1_, command1_);
  text1_->setFocus();
}

void frmHighScore::Command1Click() {
  const QString name = text1_->text();
  if (name.isEmpty()) {
    Ws().MessageBox(QStringLiteral("Please enter your name."), MsgIcon::None);
    return;
  }
  const QString line = name + QStringLiteral(": ") + board_.HighScoreLine();
  // OK is the only way out of the dialog, so after a failure is reported it
  // closes all the same and the game goes on.
  bool written = false;
  ReportFailures([&] {
    WriteTextItemFile(HighScoreFilePath(), line);
    WriteTextItemFile(BestScoreFilePath(), board_.BestScoreText());
    board_.SetHighScoreLine(line);
    written = true;
  });
  if (!written) {
    board_.SetHighScoreLine(lineBefore_);
    board_.SetBestScoreText(bestBefore_);
  }
  hide();
}

void frmHighScore::SetRecordsBefore(const QString& line, const QString& best) {
  lineBefore_ = line;
  bestBefore_ = best;
}

}  // namespace morvane
