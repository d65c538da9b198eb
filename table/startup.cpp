// Opening and closing the table: the records and the display mode at
// start-up, Cash Out and the display restore at closing, File > Exit and
// Help > About.
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

#include "engine/number_text.h"
#include "records/record_paths.h"
#include "records/settings_file.h"
#include "records/text_item_file.h"
#include "shell/about_window.h"
#include "shell/display_mode.h"
#include "shell/report_failure.h"
#include "shell/window_frame.h"
#include "shell/window_system.h"
#include "table/card_pictures.h"
#include "table/card_place.h"
#include "table/frm_game_j.h"
#include "table/table_surface.h"

namespace morvane {
namespace {

std::int16_t ToInt16(int value) { return RoundToInt16(value).value_or(0); }

}  // namespace

void frmGameJ::ShowTable() {
  if (!loaded_) {
    loaded_ = true;
    Form_Load();  // which shows the window as its last step
    return;
  }
  show();
}

void frmGameJ::PrepareShowing() {
  create();
  RequestFrameExtents(*this);  // the answer comes while the splash stands
  Display();
}

void frmGameJ::Form_Load() {
  // Each step is skipped when it fails, and the next one runs. IniPath is
  // the path as text; the file itself is read through the program folder.
  SkipFailures([&] { IniPath = SettingsFilePath(); });

  QString highScoreText;
  SkipFailures([&] {
    highScoreText = ReadTextItemFile(HighScoreFile());
    lblHighScore->setText(highScoreText);
  });
  SkipFailures([&] { Text1->setText(ReadTextItemFile(BestScoreFile())); });
  SkipFailures([&] { ClearBackgroundPicture(); });

  // A plain number of 1 or more in "High.inf" keeps the display as it is;
  // anything else, a name line or nothing at all, switches it. The switch
  // is there to fit the table to the screen, so a table that, with its
  // frame, a scaled screen draws larger than 1024 x 768 keeps the display
  // as it is too.
  const std::optional<double> plainScore = TextToNumber(highScoreText.toStdString());
  if (!(plainScore && *plainScore >= 1) && FitsSwitchedScreen()) {
    SkipFailures([&] { SavedWidth = ToInt16(Display().ScreenWidth()); });
    SkipFailures([&] { SavedHeight = ToInt16(Display().ScreenHeight()); });
    SkipFailures([&] { SavedDepth = GetColorDepth(); });
    SkipFailures([&] { SetDisplayMode(1024, 768, 24); });
    // The window system learns the new screen size a moment later; centre
    // the table again once it has.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      auto* recentre = new QObject(this);
      connect(screen, &QScreen::geometryChanged, recentre, [this, recentre] {
        CentreOnScreen();
        recentre->deleteLater();
      });
    }
  }

  for (CardPlace* place : imgCards) SkipFailures([&] { place->ShowPicture(CardBack()); });
  SkipFailures([&] { UpdatePayTable(); });
  SkipFailures([&] { lblPaid->setText(LastPaidCaption(ReadLastPaidJacks(SettingsFile()))); });

  CentreOnScreen();
  show();
}

// The table with its frame: as the window manager reported it when asked
// while the splash stood, or a bound no common frame exceeds.
bool frmGameJ::FitsSwitchedScreen() {
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  adjustSize();
  const QMargins frame = ReportedFrameExtents(*this).value_or(kSafeFrameBound);
  return FitsScreen(size(), screen ? screen->devicePixelRatio() : 1.0, frame, 1024, 768);
}

void frmGameJ::RestoreDisplayNow() {
  // Zeros when the start-up switch did not run: no mode matches them.
  ApplyDisplayMode(SavedWidth, SavedHeight, SavedDepth);
}

void frmGameJ::Form_MouseMove() {
  if (!isActiveWindow()) activateWindow();
}

void frmGameJ::Form_QueryUnload() {
  const std::optional<double> credits = TextToNumber(lblTotalCredits->text().toStdString());
  if (credits && *credits <= 0) return;
  SkipFailures([&] { CashOut(); });  // a failure ends Cash Out alone; the close goes on
  SkipFailures([&] { cashOut_.UnloadNameDialog(); });
}

void frmGameJ::Form_Unload() {
  // Zeros when the start-up switch did not run: no mode matches them.
  SkipFailures([&] { SetDisplayMode(SavedWidth, SavedHeight, SavedDepth); });
  emit Unloaded();
}

void frmGameJ::closeEvent(QCloseEvent* event) {
  if (unloaded_) {  // the close that the program's end sends again
    event->accept();
    return;
  }
  unloaded_ = true;
  Form_QueryUnload();
  Form_Unload();
  event->accept();
}

bool frmGameJ::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Surface && event->type() == QEvent::MouseMove) Form_MouseMove();
  return QMainWindow::eventFilter(watched, event);
}

void frmGameJ::mnuFileExit_Click() { Ws().EndProgram(); }

void frmGameJ::mnuHelpAbout_Click() {
  hide();
  ShowAboutWindow(*this);  // shows the table again however About closes
}

}  // namespace morvane
