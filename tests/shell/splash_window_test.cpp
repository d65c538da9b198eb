/*
 * Drives the real splash window through clicks, keys and direct calls of its handlers, and counts
 * how often it hands over to the table. The table is stood in for by a callback given to
 * ShowSplashWindow, so the tests see the moment it is called and whether the splash is still up.
 * After a hand-over the window is deleted later, not at once; SplashGone carries out that deletion
 * and then looks at the guarded pointer. Message boxes go to a fake window system, which records
 * them.
 */
#include <gtest/gtest.h>

// Clicks go through the window, so Qt delivers them to the control under
// the pointer, as a real click would be.
#define QTEST_QPA_MOUSE_HANDLING
#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <stdexcept>

#include "shell/look.h"
#include "shell/splash_window.h"
#include "support/fake_window_system.h"

namespace morvane {
namespace {

using testing::FakeWindowSystem;

class SplashWindowTest : public ::testing::Test {
 protected:
  // Done once before the first splash is built, so that its labels find their fonts.
  static void SetUpTestSuite() { InstallFontSubstitutes(); }
  void SetUp() override { Open(); }
  // A fresh splash; the one SetUp opened goes, if it is still there.
  void Open() {
    // The guarded pointer turns null when the window is deleted, so this does nothing if the
    // splash has already gone.
    delete splash.data();
    tableShowings = 0;
    splash = ShowSplashWindow([this] {
      ++tableShowings;
      // Noted inside the callback, because by the time the test looks, the splash may have closed.
      splashVisibleWhenTableShown = splash && splash->isVisible();
    });
  }
  void TearDown() override { delete splash.data(); }

  // True once the splash has closed and been deleted.
  bool SplashGone() {
    // A deferred deletion normally waits for the event loop to return to its own level. Sending
    // these events by hand carries it out now. Call this after the last use of the window, as the
    // pointer may be null afterwards.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return splash.isNull();
  }
  QWidget& Child(const char* name) {
    auto* w = splash->findChild<QWidget*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return *w;
  }
  // A point of the window inside the named control.
  QPoint Inside(const char* name, QPoint offset = {2, 2}) {
    // mapTo adds up the positions of the parents: {300, 20} inside Frame1, which stands at (10,
    // 4), becomes (310, 24) in the window.
    return Child(name).mapTo(splash.data(), offset);
  }

  FakeWindowSystem ws;
  QPointer<frmSplash> splash;
  int tableShowings = 0;
  bool splashVisibleWhenTableShown = false;
};

TEST_F(SplashWindowTest, IsBuiltAsDesigned) {
  EXPECT_TRUE(splash->windowTitle().isEmpty());
  // The mask leaves just the window type, without hints such as the frameless one, which is
  // checked separately.
  EXPECT_EQ(splash->windowFlags() & Qt::WindowType_Mask, Qt::SplashScreen);
  EXPECT_TRUE(splash->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(splash->size(), QSize(496, 283));
  EXPECT_EQ(splash->geometry().center(), QGuiApplication::primaryScreen()->geometry().center());
  auto& frame = static_cast<QFrame&>(Child("Frame1"));
  EXPECT_EQ(frame.geometry(), QRect(10, 4, 472, 270));
  EXPECT_EQ(frame.frameShape(), QFrame::Box);
  auto& logo = static_cast<QLabel&>(Child("imgLogo"));
  EXPECT_EQ(logo.geometry(), QRect(8, 53, 137, 159));
  EXPECT_TRUE(logo.hasScaledContents());
  EXPECT_FALSE(logo.pixmap().isNull());

  struct LabelCase {
    const char* name;
    const char* caption;
    QPoint at;
    int pixels;
    bool bold;
    // A default QSize is -1 x -1 and so counts as empty, which selects the comparison with
    // sizeHint below.
    QSize fixedSize;  // empty: sized to its text
  };
  for (const LabelCase& c : {
           LabelCase{"lblCompanyProduct", "MorvaneEnterprise", {157, 47}, 24, true, {}},
           LabelCase{"lblProductName", "Video poker", {168, 76}, 43, true, {}},
           LabelCase{"lblPlatform", "Windows All", {334, 156}, 21, true, {}},
           LabelCase{"lblVersion", "1.0", {435, 180}, 16, true, {}},
           LabelCase{"lblCompany", "MorvaneEnterprise", {304, 218}, 11, false, {161, 17}},
           LabelCase{"lblWarning", "Excellent Poker Machine", {10, 244}, 11, false, {457, 13}},
       }) {
    auto& label = static_cast<QLabel&>(Child(c.name));
    // The positions in the table are relative to the frame, not to the window, so the parent
    // matters.
    EXPECT_EQ(label.parentWidget(), &frame) << c.name;
    EXPECT_EQ(label.text(), QLatin1String(c.caption)) << c.name;
    EXPECT_EQ(label.pos(), c.at) << c.name;
    EXPECT_EQ(label.font().family(), QStringLiteral("Arial")) << c.name;
    EXPECT_EQ(label.font().pixelSize(), c.pixels) << c.name;
    EXPECT_EQ(label.font().bold(), c.bold) << c.name;
    if (c.fixedSize.isEmpty())
      EXPECT_EQ(label.size(), label.sizeHint()) << c.name;
    else
      EXPECT_EQ(label.size(), c.fixedSize) << c.name;
    // For example, lblWarning starts at (10, 244) and measures 457 x 13. Its last pixel is (466,
    // 256), inside the 472 x 270 frame.
    EXPECT_TRUE(frame.rect().contains(label.geometry())) << c.name << " lies inside the frame";
  }
  EXPECT_TRUE(static_cast<QLabel&>(Child("lblPlatform")).alignment() & Qt::AlignRight);
  EXPECT_TRUE(static_cast<QLabel&>(Child("lblVersion")).alignment() & Qt::AlignRight);
}

TEST_F(SplashWindowTest, ShowingStartsTheThreeSecondTimer) {
  auto* timer = splash->findChild<QTimer*>();
  ASSERT_NE(timer, nullptr);
  EXPECT_TRUE(timer->isActive());
  EXPECT_EQ(timer->interval(), 3000);
  // Five percent of 3000 ms would be 150 ms.
  EXPECT_EQ(timer->timerType(), Qt::PreciseTimer) << "a coarse timer strays up to 5 %";
}

// Counts the paints of the splash window, from before it exists.
class PaintCounter : public QObject {
 public:
  // The filter sits on the application, so it catches paints of a window that does not exist yet.
  PaintCounter() { QCoreApplication::instance()->installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    // Paints of the labels and the frame pass through here too, so the window is picked out by its
    // object name.
    if (e->type() == QEvent::Paint && o->objectName() == QLatin1String("frmSplash")) ++paints;
    // Returning true would swallow the event, and the splash would never be painted.
    return false;
  }
};

// The table is built while the splash stands: after its first paint, so the
// splash is on the screen first, and not at all once the hand-over came.
class AfterFirstPaintTest : public SplashWindowTest {
 protected:
  // Keeps the base fixture from opening a splash, since these tests need one with the second
  // callback and open it themselves.
  void SetUp() override {}
  void Open(bool handOverFirst) {
    splash = ShowSplashWindow([this] { ++tableShowings; },
                              [this] {
                                ++builds;
                                // A copy of the count at the moment of the build. The final count
                                // could not show which came first.
                                paintsBeforeBuild = counter.paints;
                              });
    // Handed over before the test has processed any events, so the build must be dropped even
    // though the loop runs afterwards.
    if (handOverFirst) splash->Frame1_Click();
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  }
  PaintCounter counter;
  int builds = 0;
  int paintsBeforeBuild = 0;
};

TEST_F(AfterFirstPaintTest, RunsOnceAfterTheFirstPaint) {
  Open(false);
  EXPECT_EQ(builds, 1);
  EXPECT_GE(paintsBeforeBuild, 1) << "the splash must be painted before the table is built";
  // Forces a second paint, which must not start a second build.
  splash->update();
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  EXPECT_GE(counter.paints, 2);
  EXPECT_EQ(builds, 1);
  // Building the table is not showing it: the hand-over callback has not been called.
  EXPECT_EQ(tableShowings, 0);
}

TEST_F(AfterFirstPaintTest, DoesNotRunOnceTheHandOverCame) {
  Open(true);
  EXPECT_EQ(tableShowings, 1);
  EXPECT_EQ(builds, 0);
}

TEST_F(SplashWindowTest, TheTimersTickHandsOver) {
  splash->Timer1_Timer();
  EXPECT_EQ(tableShowings, 1);
  EXPECT_TRUE(splashVisibleWhenTableShown) << "the table shows first, then the splash goes";
  EXPECT_TRUE(SplashGone());
}

TEST_F(SplashWindowTest, KeysThatTypeACharacterHandOver) {
  for (Qt::Key key : {Qt::Key_A, Qt::Key_Z, Qt::Key_7, Qt::Key_Space, Qt::Key_Return,
                       Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Backspace}) {
    // A key that works closes the splash, so the next key needs a new one.
    Open();
    // Pressed on a label, it still reaches the window.
    QTest::keyClick(&Child("lblProductName"), key);
    EXPECT_EQ(tableShowings, 1) << "key " << key;
    EXPECT_TRUE(SplashGone()) << "key " << key;
  }
}

TEST_F(SplashWindowTest, EnterEscapeAndBackspaceCountEvenWithoutText) {
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Backspace}) {
    Open();
    // The text is left empty, so the key code alone must be enough. A check for typed text would
    // miss these keys.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString());
    QCoreApplication::sendEvent(splash.data(), &press);
    EXPECT_EQ(tableShowings, 1) << "key " << key;
    EXPECT_TRUE(SplashGone()) << "key " << key;
  }
}

TEST_F(SplashWindowTest, KeysThatTypeNoCharacterDoNothing) {
  for (Qt::Key key : {Qt::Key_Left, Qt::Key_Down, Qt::Key_F1, Qt::Key_F12, Qt::Key_Shift,
                      Qt::Key_Control, Qt::Key_PageUp, Qt::Key_Home}) {
    // One splash serves for the whole list, because none of these keys may close it.
    QTest::keyClick(splash.data(), key);
    QTest::keyClick(&Child("Frame1"), key);
  }
  EXPECT_EQ(tableShowings, 0);
  EXPECT_FALSE(SplashGone());
  EXPECT_TRUE(splash->isVisible());
}

TEST_F(SplashWindowTest, AClickOnTheFramesSurfaceHandsOver) {
  // Between the logo and the labels, well inside the frame.
  const QPoint surface = Inside("Frame1", {300, 20});
  // Makes sure the point lies on the frame itself. A label moved over it would take the click and
  // make the test fail for the wrong reason.
  ASSERT_EQ(splash->childAt(surface), &Child("Frame1"));
  QTest::mouseClick(splash.data(), Qt::LeftButton, {}, surface);
  EXPECT_EQ(tableShowings, 1);
  EXPECT_TRUE(SplashGone());
}

TEST_F(SplashWindowTest, AClickElsewhereDoesNothing) {
  // The frame covers x from 10 to 481 and y from 4 to 273 in the window, so the last three points
  // miss it by a few pixels. The others lie in the frame but on a control that covers it.
  const QPoint places[] = {
      Inside("lblProductName", {10, 10}),
      Inside("lblCompanyProduct"),
      Inside("lblWarning"),
      Inside("imgLogo", {60, 60}),
      QPoint(4, 100),    // the window's margin left of the frame
      QPoint(250, 1),    // above it
      QPoint(250, 279),  // below it
  };
  for (QPoint at : places) {
    ASSERT_NE(splash->childAt(at), &Child("Frame1")) << at.x() << "," << at.y();
    QTest::mouseClick(splash.data(), Qt::LeftButton, {}, at);
    // Stops at the first wrong hand-over, because the remaining clicks need a splash that is still
    // open.
    ASSERT_EQ(tableShowings, 0) << "click at " << at.x() << "," << at.y();
  }
  // The frame's own surface, but not with the left button.
  QTest::mouseClick(splash.data(), Qt::RightButton, {}, Inside("Frame1", {300, 20}));
  EXPECT_EQ(tableShowings, 0);
  EXPECT_FALSE(SplashGone());
}

TEST_F(SplashWindowTest, HandsOverOnlyOnce) {
  splash->Frame1_Click();
  // The splash has closed but its deletion is still pending, so the pointer remains usable for
  // these two late events.
  splash->Timer1_Timer();
  QTest::keyClick(splash.data(), Qt::Key_A);
  EXPECT_EQ(tableShowings, 1);
}

TEST_F(SplashWindowTest, EventsDuringTheTablesStartUpDoNotHandOverAgain) {
  // The fixture's splash is replaced by one whose callback sends further events back into it.
  delete splash.data();
  splash = ShowSplashWindow([this] {
    // Without this return, a splash that handed over again would call itself without end, and the
    // test would hang or crash instead of reporting a count.
    if (++tableShowings > 1) return;  // counted, not repeated
    // This call arrives while the first hand-over is still on the stack, so the splash must
    // already count as handed over before it calls back.
    splash->Timer1_Timer();  // ticks on while a start-up message is open
    QTest::keyClick(splash.data(), Qt::Key_Return);
  });
  splash->Timer1_Timer();
  EXPECT_EQ(tableShowings, 1);
  EXPECT_TRUE(SplashGone());
}

TEST_F(SplashWindowTest, AFailureIsReportedAndTheNextTickTriesAgain) {
  delete splash.data();
  int attempts = 0;
  splash = ShowSplashWindow([&] {
    // The first attempt throws and the second returns normally.
    if (++attempts == 1) throw std::runtime_error("Object required");
  });
  splash->Timer1_Timer();
  ASSERT_EQ(ws.messages.size(), 1u);
  EXPECT_EQ(ws.messages[0].text, QStringLiteral("Object required"));
  EXPECT_EQ(ws.messages[0].icon, MsgIcon::Critical);
  EXPECT_EQ(ws.endProgramCalls, 0);
  // A failed hand-over leaves the splash open and ready to try again, unlike a successful one,
  // which bars every later attempt.
  EXPECT_FALSE(SplashGone());
  splash->Timer1_Timer();
  EXPECT_EQ(attempts, 2);
  EXPECT_TRUE(SplashGone());
}

}  // namespace
}  // namespace morvane
