#include "shell/splash_window.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPaintEvent>
#include <QScreen>
#include <utility>

#include "assets/assets.h"
#include "shell/look.h"
#include "shell/report_failure.h"
#include "shell/twips.h"
#include "shell/window_frame.h"

namespace morvane {
namespace {

// A frame that reports clicks on its own surface only; a press on a label
// or the logo reaches it too (they ignore the mouse) and is left alone.
class ClickFrame final : public QFrame {
 public:
  ClickFrame(QWidget* parent, std::function<void()> onClick)
      : QFrame(parent), onClick_(std::move(onClick)) {}

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    pressed_ = e->button() == Qt::LeftButton && OnSurface(e->position().toPoint());
    e->accept();
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    const bool click = pressed_ && e->button() == Qt::LeftButton &&
                       OnSurface(e->position().toPoint());
    pressed_ = false;
    e->accept();
    if (click) onClick_();
  }

 private:
  bool OnSurface(QPoint p) const { return rect().contains(p) && childAt(p) == nullptr; }

  std::function<void()> onClick_;
  bool pressed_ = false;
};

void AddLabel(QWidget* frame, const char* name, const char* text, QFont font, int left, int top,
              Qt::Alignment align = Qt::AlignLeft) {
  auto* label = new QLabel(QLatin1String(text), frame);
  label->setObjectName(QLatin1String(name));
  label->setFont(font);
  label->setAlignment(align | Qt::AlignTop);
  label->move(Px(left), Px(top));
  label->adjustSize();  // sized to its text, growing rightwards from its left
}

void AddFixedLabel(QWidget* frame, const char* name, const char* text, QFont font, QRect place) {
  auto* label = new QLabel(QLatin1String(text), frame);
  label->setObjectName(QLatin1String(name));
  label->setFont(font);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setGeometry(place);
}

// Qt's image reader loads every image plugin to ask it about a format before
// it takes its own PNG reader, and the logo is read before the first window
// shows, where those milliseconds count. With no plugin folder for a moment
// there is none to load; the folders are back for everything after.
QPixmap PngWithoutPlugins(const QString& path) {
  const QStringList folders = QCoreApplication::libraryPaths();
  QCoreApplication::setLibraryPaths({});
  QPixmap pixmap(path, "PNG");
  QCoreApplication::setLibraryPaths(folders);
  return pixmap;
}

}  // namespace

frmSplash::frmSplash(std::function<void()> showTable, std::function<void()> afterFirstPaint,
                     QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint),
      showTable_(std::move(showTable)),
      afterFirstPaint_(std::move(afterFirstPaint)) {
  InitAssets();
  SetFrame(*this, frames::kSplash);  // no title bar, not in the task bar
  setObjectName(QStringLiteral("frmSplash"));
  setFixedSize(Px(7440), Px(4245));
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->geometry().center() - rect().center());

  auto* frame = new ClickFrame(this, [this] { Frame1_Click(); });
  frame->setObjectName(QStringLiteral("Frame1"));
  frame->setFrameStyle(QFrame::Box | QFrame::Sunken);  // a thin etched line
  frame->setGeometry(TwipsRect(150, 60, 7080, 4050));

  auto* logo = new QLabel(frame);
  logo->setObjectName(QStringLiteral("imgLogo"));
  logo->setGeometry(TwipsRect(120, 795, 2055, 2385));
  logo->setScaledContents(true);
  logo->setPixmap(PngWithoutPlugins(QStringLiteral(":/pictures/splash_logo.png")));  // missing: blank

  AddLabel(frame, "lblCompanyProduct", "MorvaneEnterprise", PixelFont("Arial", 24, true), 2355,
           705);
  AddLabel(frame, "lblProductName", "Video poker", PixelFont("Arial", 43, true), 2520, 1140);
  AddLabel(frame, "lblPlatform", "Windows All", PixelFont("Arial", 21, true), 5010, 2340,
           Qt::AlignRight);
  AddLabel(frame, "lblVersion", "1.0", PixelFont("Arial", 16, true), 6525, 2700, Qt::AlignRight);
  AddFixedLabel(frame, "lblCompany", "MorvaneEnterprise", PixelFont("Arial", 11),
                TwipsRect(4560, 3270, 2415, 255));
  AddFixedLabel(frame, "lblWarning", "Excellent Poker Machine", PixelFont("Arial", 11),
                TwipsRect(150, 3660, 6855, 195));

  Timer1.setObjectName(QStringLiteral("Timer1"));
  Timer1.setParent(this);
  // Precise: a coarse timer may hand over up to 5 % early or late.
  Timer1.setTimerType(Qt::PreciseTimer);
  Timer1.setInterval(3000);
  connect(&Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

void frmSplash::Timer1_Timer() { HandOver(); }

void frmSplash::Frame1_Click() { HandOver(); }

void frmSplash::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!handedOver_ && !Timer1.isActive()) Timer1.start();
}

void frmSplash::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  if (!afterFirstPaint_) return;
  // The paint reaches the screen when this pass ends; the next turn of the
  // event loop comes after it. A failure there meets the hand-over again,
  // which reports it.
  QTimer::singleShot(0, this, [this, then = std::exchange(afterFirstPaint_, nullptr)] {
    if (!handedOver_ && !handingOver_) SkipFailures(then);
  });
}

void frmSplash::keyPressEvent(QKeyEvent* event) {
  if (!TypesCharacter(*event)) {
    QWidget::keyPressEvent(event);
    return;
  }
  event->accept();
  HandOver();
}

// Once only, also while the table's start-up holds a message box open. A
// failure is reported and the splash stays, so its next tick tries again.
void frmSplash::HandOver() {
  if (handingOver_ || handedOver_) return;
  handingOver_ = true;
  ReportFailures([this] {
    if (showTable_) showTable_();
    handedOver_ = true;
    Timer1.stop();
    close();  // deletes the window when it was made to delete on close
  });
  handingOver_ = false;
}

bool TypesCharacter(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Backspace:
      return true;
    default:
      return !event.text().isEmpty();
  }
}

frmSplash* ShowSplashWindow(std::function<void()> showTable,
                            std::function<void()> afterFirstPaint) {
  auto* splash = new frmSplash(std::move(showTable), std::move(afterFirstPaint));
  splash->setAttribute(Qt::WA_DeleteOnClose);
  splash->show();
  splash->activateWindow();  // the keys that hand over must reach it
  return splash;
}

}  // namespace morvane
