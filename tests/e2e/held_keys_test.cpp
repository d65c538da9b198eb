// Keys held as players hold them, on a real X server that repeats a held key
// itself, under a window manager: whatever window a key's press began in,
// its repeats press no button, close no window and hand no splash over, and
// a window answers only keys pressed while it is open. Fresh presses still
// do what they always did.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <X11/keysym.h>
#include <mutex>
#include <thread>
#include <utility>

#include "assets/assets.h"
#include "engine/card.h"
#include "engine/random_source.h"
#include "support/real_x_client.h"
#include "records/high_score_dialog.h"
#include "shell/about_window.h"
#include "shell/application_start.h"
#include "shell/look.h"
#include "shell/splash_window.h"
#include "shell/window_system.h"
#include "support/fake_wave_output.h"
#include "support/xvfb_server.h"
#include "table/frm_game_j.h"
#include "own_x_main.h"
#include "window_manager.h"
#include "window_thread.h"
#include "wm_view.h"

namespace morvane {
namespace {

using namespace std::chrono_literals;
using testing::OnWindowThread;
using testing::WaitFor;
using testing::XClient;
using testing::XWindow;

QString g_display;

// The same ten cards every round, however many rounds a fault deals.
class RepeatingCards final : public RandomSource {
 public:
  void SetCards(std::vector<int> cards) {
    std::lock_guard<std::mutex> lock(mutex_);
    cards_ = std::move(cards);
    next_ = 0;
  }
  void Reseed() override {}
  float Next() override {
    std::lock_guard<std::mutex> lock(mutex_);
    const int card = cards_[next_++ % cards_.size()];
    return static_cast<float>((card - 0.5) / 52.0);
  }

 private:
  std::mutex mutex_;
  std::vector<int> cards_{1, 6, 11, 16, 21, 26, 31, 36, 41, 46};
  std::size_t next_ = 0;
};

// The card of a rank 2..14 in hearts (suit 3).
int Heart(int rank) {
  for (int card = 4 * (rank - 2) + 1; card <= 4 * (rank - 2) + 4; ++card)
    if (SuitTable[card] == 3) return card;
  return 0;
}

// Ten of hearts to the ace of hearts, then five cards that change nothing.
std::vector<int> RoyalFlushInHearts() {
  return {Heart(10), Heart(11), Heart(12), Heart(13), Heart(14),
          Heart(2),  Heart(3),  Heart(4),  Heart(5),  Heart(6)};
}

// What the window thread shows, copied every 10 ms for the player's thread.
struct Seen {
  int dealClicks = 0;
  std::string credits;
  QStringList windows;  // "show frmAbout", "hide frmAbout", ... in order
  XWindow table = 0, splash = 0, about = 0, award = 0, nameDialog = 0;
  QString name;         // the name box's text
  bool dealing = false;  // the reveal runs

  int Count(const QString& what) const { return static_cast<int>(windows.count(what)); }
};

// Notes each showing and hiding of a top-level window, menus aside.
class WindowNotes final : public QObject {
 public:
  QStringList notes;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() != QEvent::Show && e->type() != QEvent::Hide) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || !w->isWindow() || qobject_cast<QMenu*>(w) || w->windowType() == Qt::ToolTip)
      return false;
    const QString name =
        w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    notes << (e->type() == QEvent::Show ? QStringLiteral("show ") : QStringLiteral("hide ")) + name;
    return false;
  }
};

// Runs something once, when a key's first press reaches the table.
class PressedOnTable final : public QObject {
 public:
  PressedOnTable(QWidget& table, int key, std::function<void()> then)
      : table_(table), key_(key), then_(std::move(then)) {
    qApp->installEventFilter(this);
  }
  ~PressedOnTable() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::KeyPress && then_ && static_cast<QKeyEvent*>(e)->key() == key_ &&
        watched == static_cast<QObject*>(table_.windowHandle()))
      std::exchange(then_, nullptr)();
    return false;
  }

 private:
  QWidget& table_;
  int key_;
  std::function<void()> then_;
};

XWindow IdOf(QWidget* w) {
  return w && w->isVisible() ? static_cast<XWindow>(w->winId()) : 0;
}

class HeldKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    SetProgramFolder(folder_.path());
    WriteItem("High.inf", "5");        // a plain number: the display stays as it is
    WriteItem("Score.inf", "100000");  // no high score unless a test says so
    qApp->installEventFilter(&notes_);
    table_ = std::make_unique<frmGameJ>(cards_);
    QObject::connect(table_->cmdDeal, &QPushButton::clicked, [this] { ++dealClicks_; });
    copier_.setInterval(10);
    QObject::connect(&copier_, &QTimer::timeout, [this] { Copy(); });
    copier_.start();
  }

  void TearDown() override {
    copier_.stop();
    qApp->removeEventFilter(&notes_);
    table_.reset();
    SetProgramFolder(QString());
  }

  void WriteItem(const char* name, const char* item) {
    ASSERT_TRUE(testing::WriteQuotedItem(folder_.filePath(QString::fromLatin1(name)), item));
  }

  void Copy() {
    Seen s;
    s.dealClicks = dealClicks_;
    s.credits = table_->lblTotalCredits->text().toStdString();
    s.windows = notes_.notes;
    s.table = IdOf(table_.get());
    s.dealing = table_->Timer3.isActive();
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->objectName() == QLatin1String("frmSplash")) s.splash = IdOf(w);
      if (w->objectName() == QLatin1String("frmAbout")) s.about = IdOf(w);
      if (w->objectName() == QLatin1String("frmRoyalFlush")) s.award = IdOf(w);
      if (auto* dialog = qobject_cast<frmHighScore*>(w)) {
        s.nameDialog = IdOf(w);
        s.name = dialog->Text1()->text();
      }
    }
    std::lock_guard<std::mutex> lock(seenMutex_);
    seen_ = s;
  }

  Seen Now() {
    std::lock_guard<std::mutex> lock(seenMutex_);
    return seen_;
  }

  // Waits until the window thread shows what the condition asks for.
  bool WaitUntil(const std::function<bool(const Seen&)>& condition, std::chrono::milliseconds limit = 10s) {
    return WaitFor([&] { return condition(Now()); }, limit);
  }

  // Qt has a window visible before the manager has framed and mapped it, and
  // keys pressed before the manager makes it active go elsewhere (Alt+F4 to
  // the window it holds active): waits, bounded, on what the manager says.
  // A window it does not make active on its own is asked for as a pager
  // asks; the splash, which takes no focus from it, need only be shown.
  bool ReadyForKeys(XWindow w, bool active = true) {
    if (!WaitFor([&] { return wm_.IsFramedAndShown(w); }, 10s)) return false;
    if (!active || WaitFor([&] { return wm_.ActiveWindow() == w; }, 2s)) return true;
    wm_.Activate(w);
    return WaitFor([&] { return wm_.ActiveWindow() == w; }, 10s);
  }

  void Play(const std::function<void(XClient&)>& player) {
    testing::PlayFromOwnThread(g_display, table_.get(), player);
  }

  testing::WmView wm_{g_display};  // the player thread's alone
  QTemporaryDir folder_;
  testing::FakeWaveOutput waves_;
  RepeatingCards cards_;
  std::unique_ptr<frmGameJ> table_;
  WindowNotes notes_;
  int dealClicks_ = 0;
  QTimer copier_;
  std::mutex seenMutex_;
  Seen seen_;
};

TEST_F(HeldKeysTest, EnterHeldThreeSecondsAtTheTableDealsOnce) {
  table_->ShowTable();
  Play([&](XClient& client) {
    ASSERT_TRUE(WaitUntil([](const Seen& s) { return s.table != 0; })) << "the table did not show";
    ASSERT_TRUE(ReadyForKeys(Now().table)) << "the manager did not make the table active";
    client.PressEnter(Now().table, 3000);
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(Now().dealClicks, 1) << "the repeats dealt or drew again";
    EXPECT_EQ(Now().credits, "90") << "a draw took the bet";

    client.PressEnter(Now().table, 100);  // a fresh press draws, as ever
    EXPECT_TRUE(WaitUntil([](const Seen& s) { return s.dealClicks == 2; }));
  });
}

TEST_F(HeldKeysTest, TheKeyThatHandsTheSplashOverDealsNothing) {
  ShowSplashWindow([this] { table_->ShowTable(); });
  Play([&](XClient& client) {
    ASSERT_TRUE(WaitUntil([](const Seen& s) { return s.splash != 0; })) << "the splash did not show";
    ASSERT_TRUE(ReadyForKeys(Now().splash, false)) << "the manager did not show the splash";
    client.PressEnter(Now().splash, 2500);
    std::this_thread::sleep_for(500ms);
    const Seen s = Now();
    EXPECT_EQ(s.Count("hide frmSplash"), 1) << "the press hands over";
    EXPECT_NE(s.table, 0u) << "the table shows";
    EXPECT_EQ(s.dealClicks, 0) << "the repeats dealt a hand";
    EXPECT_FALSE(s.dealing);
  });
}

TEST_F(HeldKeysTest, AboutChosenWithAHeldEnterStaysUntilAFreshPress) {
  table_->ShowTable();
  Play([&](XClient& client) {
    ASSERT_TRUE(WaitUntil([](const Seen& s) { return s.table != 0; })) << "the table did not show";
    ASSERT_TRUE(ReadyForKeys(Now().table)) << "the manager did not make the table active";
    OnWindowThread([this] {
      table_->menuBar()->setActiveAction(table_->mnuHelp->menuAction());
      table_->mnuHelp->setActiveAction(table_->mnuHelpAbout);
    });
    std::this_thread::sleep_for(500ms);  // the menu is open, About chosen
    client.PressEnter(Now().table, 2500);
    std::this_thread::sleep_for(500ms);
    Seen s = Now();
    EXPECT_EQ(s.Count("show frmAbout"), 1);
    EXPECT_EQ(s.Count("hide frmAbout"), 0) << "the repeats closed the window";
    ASSERT_NE(s.about, 0u) << "About is not open";
    ASSERT_TRUE(ReadyForKeys(s.about)) << "the manager did not make About active";

    client.PressEnter(s.about, 100);  // a fresh Enter closes it, as ever
    EXPECT_TRUE(WaitUntil([](const Seen& s) { return s.about == 0 && s.table != 0; }))
        << "a fresh Enter did not close About";
  });
}

TEST_F(HeldKeysTest, ARoyalFlushDealtWithAHeldEnterOpensNoSaveDialog) {
  cards_.SetCards(RoyalFlushInHearts());
  table_->ShowTable();
  Play([&](XClient& client) {
    ASSERT_TRUE(WaitUntil([](const Seen& s) { return s.table != 0; })) << "the table did not show";
    ASSERT_TRUE(ReadyForKeys(Now().table)) << "the manager did not make the table active";
    client.PressEnter(Now().table, 3000);  // the award opens about 1 s into it
    std::this_thread::sleep_for(500ms);
    Seen s = Now();
    ASSERT_NE(s.award, 0u) << "the award window is not open";
    EXPECT_EQ(s.Count("show QFileDialog"), 0) << "the repeats pressed Save Award";
    EXPECT_EQ(s.dealClicks, 1);
    ASSERT_TRUE(ReadyForKeys(s.award)) << "the manager did not make the award active";

    client.PressEnter(s.award, 100);  // a fresh Enter presses the focused Save Award
    EXPECT_TRUE(WaitUntil([](const Seen& s) { return s.Count("show QFileDialog") == 1; }))
        << "a fresh Enter did not press Save Award";
  });
}

TEST_F(HeldKeysTest, TheNameBoxTakesOnlyKeysPressedWhileItIsOpen) {
  WriteItem("Score.inf", "0");  // the 90 credits are a high score
  table_->ShowTable();
  // Cash Out opens the name dialog while the player still holds "a": once
  // the press has reached the table, however slowly.
  PressedOnTable cashOut(*table_, Qt::Key_A, [this] {
    QTimer::singleShot(300, table_.get(), [this] { table_->mnuCashOut_Click(); });
  });
  Play([&](XClient& client) {
    ASSERT_TRUE(WaitUntil([](const Seen& s) { return s.table != 0; })) << "the table did not show";
    ASSERT_TRUE(ReadyForKeys(Now().table)) << "the manager did not make the table active";
    client.PressKey(Now().table, XK_a, 2000);
    std::this_thread::sleep_for(300ms);
    Seen s = Now();
    ASSERT_NE(s.nameDialog, 0u) << "the name dialog is not open";
    EXPECT_EQ(s.name.toStdString(), "") << "the repeats of a key pressed before it opened typed";

    ASSERT_TRUE(ReadyForKeys(s.nameDialog)) << "the manager did not make the name dialog active";
    // Keys pressed in the box type, and a key held there repeats, as ever.
    client.PressKey(s.nameDialog, XK_b, 100);
    client.PressKey(s.nameDialog, XK_c, 1500);
    EXPECT_TRUE(WaitUntil([](const Seen& s) { return s.name.startsWith("bcc"); }, 2s))
        << s.name.toStdString();
  });
}

// The name dialog has no control box: the window manager's close, Alt+F4
// here, leaves it open with its name, and OK still ends it.
TEST_F(HeldKeysTest, AltF4LeavesTheNameDialogOpenAndOkStillEndsIt) {
  WriteItem("Score.inf", "0");  // the 90 credits are a high score
  table_->ShowTable();
  OnWindowThread([this] { table_->mnuCashOut_Click(); }, 200);
  Play([&](XClient& client) {
    ASSERT_TRUE(WaitUntil([](const Seen& s) { return s.nameDialog != 0; })) << "the name dialog is not open";
    const XWindow dialog = Now().nameDialog;
    ASSERT_TRUE(ReadyForKeys(dialog)) << "the manager did not make the name dialog active";
    for (unsigned long key : {XK_a, XK_n, XK_n}) client.PressKey(dialog, key, 50);
    ASSERT_TRUE(WaitUntil([](const Seen& s) { return s.name == QLatin1String("ann"); }, 2s));

    ASSERT_EQ(wm_.ActiveWindow(), dialog) << "Alt+F4 would close another window";
    client.PressWith(dialog, XK_Alt_L, XK_F4, 100);
    EXPECT_FALSE(WaitUntil([](const Seen& s) { return s.nameDialog == 0; }, 1500ms))
        << "Alt+F4 closed the name dialog";
    EXPECT_EQ(Now().Count(QStringLiteral("hide frmHighScore")), 0);
    EXPECT_EQ(Now().name.toStdString(), "ann");

    client.PressKey(dialog, XK_Tab, 50);
    client.PressKey(dialog, XK_space, 50);
    EXPECT_TRUE(WaitUntil([](const Seen& s) { return s.nameDialog == 0; }, 5s)) << "OK did not end it";
  });
  QFile high(folder_.filePath(QStringLiteral("High.inf")));
  ASSERT_TRUE(high.open(QIODevice::ReadOnly));
  EXPECT_EQ(high.readAll(), QByteArray("\"ann: 90\"\r\n"));
}

}  // namespace
}  // namespace morvane

// Under openbox, with the server's key repeat on.
int main(int argc, char** argv) {
  morvane::testing::OwnX how;
  how.keyRepeat = true;
  how.windowManager = QStringLiteral("openbox");
  how.quitOnLastWindowClosed = false;
  how.ready = [](morvane::testing::XvfbServer& x) { morvane::g_display = x.name(); };
  return morvane::testing::RunOnOwnX(argc, argv, how);
}
