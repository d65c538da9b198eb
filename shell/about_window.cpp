/*
 * Builds the green About dialog and runs it modally while the table is hidden. ShowAboutWindow
 * makes the window on the stack with a callback that shows the table again, and the constructor
 * lays out the labels, pictures and button. The button's click and reject() both lead to Unload(),
 * which hides the dialog and then runs the callback. The unloaded_ flag lets that happen once, so
 * ShowAboutWindow can call Unload() again after the modal run.
 */
#include "shell/about_window.h"

#include <QIcon>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>

#include "assets/assets.h"
#include "shell/look.h"
#include "shell/png_picture.h"
#include "shell/report_failure.h"
#include "shell/twips.h"
#include "shell/window_frame.h"
#include "shell/window_system.h"

namespace morvane {
namespace {

constexpr std::uint32_t kGreen = 0x00008000;
constexpr std::uint32_t kLightGreen = 0x0080FF80;

QLabel* AddLabel(QWidget* window, const char* name, const QString& text, QRect place) {
  auto* label = new QLabel(text, window);
  label->setObjectName(QLatin1String(name));
  label->setGeometry(place);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, FromBgr(kLightGreen));
  label->setPalette(palette);
  return label;
}

QLabel* AddPicture(QWidget* window, const char* name, const char* resource, QRect place,
                   bool stretch) {
  auto* picture = new QLabel(window);
  picture->setObjectName(QLatin1String(name));
  picture->setGeometry(place);
  picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Stretched, the pixmap fills the whole label and may lose its proportions; otherwise it keeps
  // its own size at the top left.
  picture->setScaledContents(stretch);
  picture->setPixmap(PngPixmap(QLatin1String(resource)));  // missing: left blank
  return picture;
}

}  // namespace

frmAbout::frmAbout(std::function<void()> showTable, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      showTable_(std::move(showTable)) {
  InitAssets();
  // A fixed dialog border with a close box, not in the task bar.
  SetFrame(*this, frames::kAbout);
  setObjectName(QStringLiteral("frmAbout"));
  setWindowTitle(QStringLiteral("About Morvane Poker"));
  setWindowIcon(PngIcon({QStringLiteral(":/pictures/icon.png"), QStringLiteral(":/pictures/icon@4x.png")}));
  // The window's default font is the small system face (8.25 pt). Liberation
  // Sans runs wider than the face these labels were sized for, so the window
  // uses its narrow cut and every caption stays whole.
  setFont(PixelFont("Liberation Sans Narrow", 11));
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, FromBgr(kGreen));
  setPalette(palette);
  setAutoFillBackground(true);
  setFixedSize(Px(5730), Px(3990));
  move(Px(4440), Px(4005));

  AddLabel(this, "lblTitle", QStringLiteral("Morvane Poker - Jacks Or Better v1.0"),
           TwipsRect(1050, 240, 2325, 240));
  AddLabel(this, "lblDescription",
           QStringLiteral("Lovely draw poker Game @ jacks or better. Hold what you like, draw "
                          "the rest, and watch the credits roll in."),
           TwipsRect(1050, 600, 4125, 690))
      ->setWordWrap(true);
  AddLabel(this, "Label1",
           QStringLiteral("Start with 90 credits max, and go broke, or build a fortune!"),
           TwipsRect(840, 3000, 4125, 240));
  AddPicture(this, "Image1", ":/pictures/about_logo.png", TwipsRect(120, 120, 720, 720), false);
  AddPicture(this, "Image2", ":/pictures/about_banner.png", TwipsRect(240, 1320, 5235, 1455),
             true);

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("cmdOK"));
  ok->setGeometry(TwipsRect(2160, 3480, 1380, 345));
  QPalette face = ok->palette();
  face.setColor(QPalette::Button, FromBgr(kGreen));
  ok->setPalette(face);
  ok->setAutoFillBackground(true);
  ok->setDefault(true);  // Enter; Escape comes through reject()
  connect(ok, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

void frmAbout::cmdOK_Click() { Unload(); }

// QDialog sends Escape and the close box here. The base reject() is not called, so the result is
// Accepted on these ways out too.
void frmAbout::reject() { Unload(); }

void frmAbout::Unload() {
  if (unloaded_) return;
  // Set before the work, so a call that arrives while done() or the callback runs returns at once,
  // and a callback that fails is not run a second time.
  unloaded_ = true;
  ReportFailures([this] {
    done(QDialog::Accepted);
    // The callback may be empty; the dialog then just closes.
    if (showTable_) showTable_();
  });
}

void ShowAboutWindow(QWidget& table) {
  // The callback holds the table by reference, which is enough because the window dies before this
  // function returns. No parent is given, so the stack alone owns it.
  frmAbout about([&table] { table.show(); });
  Ws().ShowModal(about);
  // However the window went away, it is unloaded and the table comes back.
  about.Unload();
}

}  // namespace morvane
