#include "records/high_score_dialog.h"

#include <QCloseEvent>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>
#include <algorithm>

#include "records/score_files.h"
#include "shell/look.h"
#include "shell/report_failure.h"
#include "shell/window_frame.h"
#include "shell/window_system.h"

namespace morvane {
namespace {

// "High.inf" is one line and its item ends at a quote, so the name box
// refuses a quote and every line or paragraph break, typed or pasted:
// either would cut the name short when the file is read back. Everything
// else stays as typed.
bool EndsTheRecordEarly(QChar c) {
  switch (c.unicode()) {
    case u'"':
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case 0x0085:  // next line
    case 0x2028:  // line separator
    case 0x2029:  // paragraph separator
      return true;
    default:
      return false;
  }
}

class RecordNameValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    return std::any_of(input.cbegin(), input.cend(), EndsTheRecordEarly) ? Invalid : Acceptable;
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
  text1_->setValidator(new RecordNameValidator(text1_));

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
    WriteScoreFiles(line, board_.BestScoreText());
    board_.SetHighScoreLine(line);
    written = true;
  });
  if (!written) {
    board_.SetHighScoreLine(lineBefore_);
    board_.SetBestScoreText(bestBefore_);
  }
  hide();
}

void frmHighScore::closeEvent(QCloseEvent* event) {
  if (event->spontaneous()) {
    event->ignore();
    return;
  }
  DiscardableDialog::closeEvent(event);
}

void frmHighScore::SetRecordsBefore(const QString& line, const QString& best) {
  lineBefore_ = line;
  bestBefore_ = best;
}

}  // namespace morvane
