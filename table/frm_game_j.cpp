/*
 * Builds the table window, ties its controls and timers to their handlers, and switches groups of
 * controls on and off for the game. The constructor creates the widgets first, because the
 * connections, the tab order and the first focus all need them to exist. From then on button
 * clicks, card clicks, menu choices and timer ticks drive the game through those handlers.
 * EnableDeal governs the Deal button and the Enter key alike, since Enter goes through the same
 * button.
 */
#include "table/frm_game_j.h"

#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

#include "shell/look.h"
#include "shell/png_picture.h"
#include "shell/window_frame.h"
#include "shell/window_system.h"
#include "table/card_pictures.h"
#include "table/card_place.h"
#include "table/table_surface.h"

namespace morvane {

frmGameJ::frmGameJ(RandomSource& random, QWidget* parent)
    : QMainWindow(parent), random_(random), cashOut_(*this, this), award_(this) {
  BuildWindow();
  BuildMenus();
  BuildPayTable();
  BuildStatusGroups();
  BuildCardPlaces();
  BuildBottomControls();
  BuildHiddenHolders();

  // Precise: a coarse timer may stray 5 % from each tick, which the card
  // reveal's even pace and the count-up's length would show.
  for (QTimer* timer : {&Timer1, &Timer2, &Timer3}) timer->setTimerType(Qt::PreciseTimer);
  // In milliseconds. A win of 50 counts up in 23 ticks, about 2.3 seconds: three tens bring it
  // down to 20, then twenty ones.
  Timer1.setInterval(100);
  Timer2.setInterval(100);
  Timer3.setInterval(250);
  ConnectHandlers();

  // Each call puts its second widget straight after its first, so the pairs must be given in chain
  // order.
  setTabOrder(cmdDeal, Command1);
  setTabOrder(Command1, Command2);
  setTabOrder(Command2, cmdHold[0]);
  for (int i = 0; i < 4; ++i) setTabOrder(cmdHold[i], cmdHold[i + 1]);
  setTabOrder(cmdHold[4], Command3);
  cmdDeal->setFocus();
}

frmGameJ::~frmGameJ() = default;

void frmGameJ::BuildWindow() {
  setObjectName(QStringLiteral("frmGameJ"));
  setWindowTitle(QString::fromLatin1(kAppTitle));
  setWindowIcon(PngIcon({QStringLiteral(":/pictures/icon.png"), QStringLiteral(":/pictures/icon@4x.png")}));
  // Fixed single border: minimise and close, no maximise, no resizing.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  SetFrame(*this, frames::kTable);

  Surface = new TableSurface(this);
  Surface->setObjectName(QStringLiteral("Surface"));
  Surface->setFixedSize(709, 524);
  // The window's font; the menu bar keeps the desktop's.
  Surface->setFont(PixelFont("MS Sans Serif", 13));
  Surface->SetBackgroundPicture(PngPixmap(QStringLiteral(":/pictures/heart.png")));
  // Pointer moves over the table's background take the keyboard focus back.
  Surface->setMouseTracking(true);
  // The filter sees the surface's events before the surface does; without the tracking, moves
  // would come only while a mouse button is down.
  Surface->installEventFilter(this);
  setCentralWidget(Surface);
  // The window takes its size from its layout, the fixed surface plus the menu bar, and the user
  // cannot change it.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void frmGameJ::BuildMenus() {
  // The menu bar's constructor takes the style's extension arrow.
  UsePngStyleIcons();
  mnuFile = menuBar()->addMenu(QStringLiteral("File"));
  mnuFile->setObjectName(QStringLiteral("mnuFile"));
  mnuNewgame = mnuFile->addAction(QStringLiteral("New Game"));
  mnuCashOut = mnuFile->addAction(QStringLiteral("Cash Out"));
  mnuFileBar = mnuFile->addSeparator();
  mnuFileExit = mnuFile->addAction(QStringLiteral("&Exit"));
  mnuHelp = menuBar()->addMenu(QStringLiteral("Help"));
  mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
  mnuHelpAbout = mnuHelp->addAction(QStringLiteral("About"));
  mnuNewgame->setObjectName(QStringLiteral("mnuNewgame"));
  mnuCashOut->setObjectName(QStringLiteral("mnuCashOut"));
  mnuFileBar->setObjectName(QStringLiteral("mnuFileBar"));
  mnuFileExit->setObjectName(QStringLiteral("mnuFileExit"));
  mnuHelpAbout->setObjectName(QStringLiteral("mnuHelpAbout"));
}

void frmGameJ::ConnectHandlers() {
  connect(cmdDeal, &QPushButton::clicked, this, [this] { cmdDeal_Click(); });
  for (int i = 0; i < 5; ++i) {
    // The clicked signal does not say which button it was, so each lambda keeps its own copy of i;
    // a card place sends its index itself.
    connect(cmdHold[i], &QPushButton::clicked, this, [this, i] { cmdHold_Click(i); });
    connect(imgCards[i], &CardPlace::Click, this, [this](int index) { imgCards_Click(index); });
  }
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  // SetValue runs this before it returns, so lblBetAmount already shows the new bet when
  // Command1_Click or Command2_Click goes on to UpdatePayTable, which reads that text.
  VScroll1.OnChange([this] { VScroll1_Change(); });
  connect(&Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
  connect(&Timer2, &QTimer::timeout, this, [this] { Timer2_Timer(); });
  connect(&Timer3, &QTimer::timeout, this, [this] { Timer3_Timer(); });
  connect(mnuNewgame, &QAction::triggered, this, [this] { mnuNewgame_Click(); });
  connect(mnuCashOut, &QAction::triggered, this, [this] { mnuCashOut_Click(); });
  connect(mnuFileExit, &QAction::triggered, this, [this] { mnuFileExit_Click(); });
  connect(mnuHelpAbout, &QAction::triggered, this, [this] { mnuHelpAbout_Click(); });
}

void frmGameJ::DecodePicturesAhead() {
  // The first place's size stands for all five: a place with another size in device pixels finds
  // nothing ready and decodes its picture when drawn.
  DecodeCardPicturesAhead(imgCards[0]->size(), imgCards[0]->devicePixelRatioF());
}

void frmGameJ::ClearBackgroundPicture() { Surface->SetBackgroundPicture(QPixmap()); }

bool frmGameJ::HasBackgroundPicture() const { return Surface->HasBackgroundPicture(); }

void frmGameJ::CentreOnScreen() {
  QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  // Settles the size first, as the centring below depends on the frame's width and height.
  adjustSize();
  QRect frame = frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  move(frame.topLeft());
}

void frmGameJ::keyPressEvent(QKeyEvent* event) {
  // The Default button: Enter that no focused button has taken presses Deal.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    cmdDeal->click();  // nothing while it is disabled
    event->accept();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

void frmGameJ::EnableDeal(bool enabled) {
  // Qt hands the focus of a button being disabled to the next widget in tab order, so it is
  // cleared beforehand and remembered. A repeated call with false, as Timer1_Timer makes at each
  // step of ten, leaves the flag set.
  if (!enabled && focusWidget() == cmdDeal) {
    cmdDeal->clearFocus();
    dealFocusParked_ = true;
  }
  cmdDeal->setEnabled(enabled);
  if (enabled && dealFocusParked_) {
    dealFocusParked_ = false;
    // Deal gets the focus back only if no other widget has taken it meanwhile.
    if (!focusWidget()) cmdDeal->setFocus();
  }
}

void frmGameJ::EnableBetButtons(bool enabled) {
  Command1->setEnabled(enabled);
  Command2->setEnabled(enabled);
}

void frmGameJ::EnableCardPlaces(bool enabled) {
  // A disabled place emits no Click, and CardPlace ignores the change of state, so nothing is
  // redrawn.
  for (CardPlace* place : imgCards) place->setEnabled(enabled);
}

}  // namespace morvane
