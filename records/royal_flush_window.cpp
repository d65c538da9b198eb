#include "records/royal_flush_window.h"

#include <QFileDialog>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStringList>

#include "assets/assets.h"
#include "records/bitmap_file.h"
#include "records/name_only_icons.h"
#include "shell/look.h"
#include "shell/png_picture.h"
#include "shell/report_failure.h"
#include "shell/window_frame.h"
#include "shell/window_system.h"

namespace morvane {

frmRoyalFlush::frmRoyalFlush(QWidget* parent)
    : DiscardableDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      image1_(new QLabel(this)),
      command1_(new QPushButton(QStringLiteral("Save Award"), this)),
      command2_(new QPushButton(QStringLiteral("Close"), this)) {
  InitAssets();
  setObjectName(QStringLiteral("frmRoyalFlush"));
  // A fixed border with the close box and the system menu only.
  SetFrame(*this, frames::kAward);
  setWindowTitle(QStringLiteral("Royal Flush"));
  setFont(PixelFont("MS Sans Serif", 11));
  setWindowIcon(PngIcon({QStringLiteral(":/pictures/smile.png"), QStringLiteral(":/pictures/smile16.png")}));
  setGeometry(176, 122, 698, 568);  // client area, left where it was designed
  setFixedSize(698, 568);

  image1_->setObjectName(QStringLiteral("Image1"));
  image1_->setGeometry(0, 0, 697, 529);
  image1_->setScaledContents(true);
  // The label's pixmap is the window's only copy of the picture.
  image1_->setPixmap(PngPixmap(QStringLiteral(":/pictures/award.png")));

  command1_->setObjectName(QStringLiteral("Command1"));
  command1_->setGeometry(96, 536, 113, 25);
  connect(command1_, &QPushButton::clicked, this, &frmRoyalFlush::Command1Click);

  command2_->setObjectName(QStringLiteral("Command2"));
  command2_->setGeometry(504, 536, 113, 25);
  connect(command2_, &QPushButton::clicked, this, &frmRoyalFlush::Command2Click);

  setTabOrder(command1_, command2_);
  command1_->setFocus();
}

void frmRoyalFlush::Command1Click() {
  NameOnlyIconProvider icons;  // outlives the dialog that lists with it
  QFileDialog dialog(this);
  // Before any event runs: the listing of the folder it opens in reaches
  // the dialog as events.
  dialog.setIconProvider(&icons);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // Replaced without a question, and named exactly as chosen.
  dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
  dialog.setNameFilter(QStringLiteral("Bitmap Files (*.bmp)"));
  dialog.setDefaultSuffix(QString());
  if (!fileName_.isEmpty()) dialog.selectFile(fileName_);
  Ws().ShowModal(dialog);
  if (dialog.result() != QDialog::Accepted) return;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty() || chosen.first().isEmpty()) return;
  fileName_ = chosen.first();
  ReportFailures([this] { WriteBitmapFile(fileName_, AwardPicture()); });
}

void frmRoyalFlush::Command2Click() { hide(); }

QImage frmRoyalFlush::AwardPicture() const { return image1_->pixmap().toImage(); }

}  // namespace morvane
