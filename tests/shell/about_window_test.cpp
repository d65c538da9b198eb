/*
 * Checks the About window's fixed layout and captions, the ways to close it, and the return of the
 * table that was hidden for it. With a FakeWindowSystem in place, ShowAboutWindow hands the open
 * window to the next queued handler, or just hides it when none is queued, so a test must queue
 * its handler before the call. One test leaves the fake out and goes through Qt's own modal loop
 * with a timer. The last test gives the window a callback that throws and expects a message
 * instead of an exception.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QTimer>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <stdexcept>

#include "shell/about_window.h"
#include "shell/look.h"
#include "support/case_name.h"
#include "support/fake_window_system.h"

namespace morvane {
namespace {

using testing::FakeWindowSystem;

// Looks a child up by object name and type. A miss is recorded as a failure but does not stop the
// test, and null is returned, so the loop over the labels checks the result before using it.
template <typename T>
T* Control(QWidget& window, const char* name) {
  T* control = window.findChild<T*>(QLatin1String(name));
  EXPECT_NE(control, nullptr) << name;
  return control;
}

class AboutWindowTest : public ::testing::Test {
 protected:
  // Done once for the suite and before a window is built, because the layout test measures
  // captions and their width depends on the font.
  static void SetUpTestSuite() { InstallFontSubstitutes(); }
  void SetUp() override {
    table.setObjectName(QStringLiteral("frmGameJ"));
    table.show();
    table.hide();  // Help > About hides the table first
  }
  FakeWindowSystem ws;
  QWidget table;
};

TEST_F(AboutWindowTest, IsBuiltAsDesigned) {
  // The callback does nothing because the window is only inspected here, not closed.
  frmAbout about([] {});
  EXPECT_EQ(about.windowTitle(), QStringLiteral("About Morvane Poker"));
  EXPECT_EQ(about.palette().color(QPalette::Window), QColor(0, 128, 0));
  EXPECT_EQ(about.size(), QSize(382, 266));
  // Equal minimum and maximum sizes mean that the user cannot resize the window.
  EXPECT_EQ(about.minimumSize(), about.maximumSize());
  EXPECT_EQ(about.pos(), QPoint(296, 267));
  // The window type has to be masked out and compared as a whole: Qt::Dialog contains the bit of
  // Qt::Window, so a plain bit test would also accept an ordinary window.
  const Qt::WindowFlags flags = about.windowFlags();
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  // A dialog; the task bar leaves it out through the window manager's state
  // (the real-X test of the frames).
  EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
  EXPECT_FALSE(about.windowIcon().isNull());

  struct LabelCase {
    const char* name;
    QRect place;
    const char* caption;  // the whole caption, or its beginning
  };
  for (const LabelCase& c :
       {LabelCase{"lblTitle", {70, 16, 155, 16}, "Morvane Poker - Jacks Or Better v1.0"},
        LabelCase{"lblDescription", {70, 40, 275, 46}, "Lovely draw poker Game @ jacks or better."},
        LabelCase{"Label1", {56, 200, 275, 16},
                  "Start with 90 credits max, and go broke, or build a fortune!"}}) {
    auto* label = Control<QLabel>(about, c.name);
    if (!label) continue;
    EXPECT_EQ(label->geometry(), c.place) << c.name;
    EXPECT_TRUE(label->text().startsWith(QLatin1String(c.caption))) << c.name;
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(128, 255, 128)) << c.name;
    EXPECT_EQ(label->font().pixelSize(), 11) << c.name;
    // A label that does not wrap clips what is too wide, so the drawn width of its caption must
    // fit. The wrapping description is checked by height further down.
    if (!label->wordWrap()) {
      EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width())
          << c.name << " must show its whole caption";
    }
    // Without a background fill of its own, the label lets the window's green show through.
    EXPECT_FALSE(label->autoFillBackground()) << c.name;
  }
  // The loop compared only how the captions begin; these two must match to the end.
  EXPECT_EQ(Control<QLabel>(about, "lblTitle")->text(),
            QStringLiteral("Morvane Poker - Jacks Or Better v1.0"));
  EXPECT_EQ(Control<QLabel>(about, "Label1")->text(),
            QStringLiteral("Start with 90 credits max, and go broke, or build a fortune!"));

  auto* description = Control<QLabel>(about, "lblDescription");
  EXPECT_TRUE(description->wordWrap());
  // Asks how tall the wrapped text becomes at the label's width of 275 pixels; it may not exceed
  // the 46 pixels available.
  EXPECT_LE(description->heightForWidth(description->width()), description->height())
      << "the description must fit its three lines";

  auto* logo = Control<QLabel>(about, "Image1");
  EXPECT_EQ(logo->geometry(), QRect(8, 8, 48, 48));
  EXPECT_FALSE(logo->hasScaledContents());
  EXPECT_EQ(logo->pixmap().size(), QSize(48, 48));
  auto* banner = Control<QLabel>(about, "Image2");
  EXPECT_EQ(banner->geometry(), QRect(16, 88, 349, 97));
  // The logo is shown at its own size, 48 x 48. The banner picture is 365 x 161 and is scaled down
  // to its 349 x 97 label, so only this one needs scaling switched on.
  EXPECT_TRUE(banner->hasScaledContents());
  EXPECT_EQ(banner->pixmap().size(), QSize(365, 161));

  auto* ok = Control<QPushButton>(about, "cmdOK");
  EXPECT_EQ(ok->text(), QStringLiteral("OK"));
  EXPECT_EQ(ok->geometry(), QRect(144, 232, 92, 23));
  EXPECT_EQ(ok->palette().color(QPalette::Button), QColor(0, 128, 0));
  EXPECT_TRUE(ok->isDefault());
}

// Counts the table's showings while the About window is still open: the
// window unloads first and the table comes back after.
class ShowOrder : public QObject {
 public:
  // Null until the modal handler sets it, and no showing is counted while it is null.
  QWidget* about = nullptr;
  int tableShownWithAboutOpen = 0;

 protected:
  // Returning false lets the event go on to the table; the filter only watches.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Show && about && about->isVisible()) ++tableShownWithAboutOpen;
    return false;
  }
};

// Every way of closing ends the modal showing and brings the table back.
struct CloseCase {
  const char* how;
  // A plain function pointer is enough because the lambdas in the list below capture nothing.
  void (*close)(QWidget& about);
};

// Lets a failing case print its name instead of the raw bytes of the struct.
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.how; }

class AboutCloseTest : public AboutWindowTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(AboutCloseTest, ClosesAndShowsTheTable) {
  bool tableHiddenWhileOpen = false;
  ShowOrder order;
  table.installEventFilter(&order);
  // Runs inside ShowAboutWindow while the window is open. It first notes that the table is hidden,
  // then closes the window in the way under test, which must hide it at once and not only when the
  // call returns.
  ws.modalHandlers.push_back([&](QWidget& about) {
    tableHiddenWhileOpen = !table.isVisible();
    order.about = &about;
    GetParam().close(about);
    EXPECT_FALSE(about.isVisible()) << GetParam().how;
  });
  ShowAboutWindow(table);
  EXPECT_TRUE(tableHiddenWhileOpen);
  EXPECT_TRUE(table.isVisible());
  // Stays 0 only if the window was already gone from the screen when the table was shown again.
  EXPECT_EQ(order.tableShownWithAboutOpen, 0);
  EXPECT_EQ(ws.modalShown, std::vector<QString>{QStringLiteral("frmAbout")});
  EXPECT_TRUE(ws.messages.empty());
}

// The keys go to the window and not to the OK button, so the window has to turn them into a close
// itself. The close box case involves no button at all.
INSTANTIATE_TEST_SUITE_P(
    EveryWay, AboutCloseTest,
    ::testing::Values(
        CloseCase{"OK",
                  [](QWidget& about) {
                    QTest::mouseClick(about.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
                  }},
        CloseCase{"Enter", [](QWidget& about) { QTest::keyClick(&about, Qt::Key_Return); }},
        CloseCase{"keypad Enter", [](QWidget& about) { QTest::keyClick(&about, Qt::Key_Enter); }},
        CloseCase{"Escape", [](QWidget& about) { QTest::keyClick(&about, Qt::Key_Escape); }},
        CloseCase{"close box", [](QWidget& about) { about.close(); }}),
    [](const auto& info) { return testing::CaseName(info.param.how); });

// With no handler queued, neither OK nor a key is used. The table must come back even so, which
// means that its return cannot depend on the button alone.
TEST_F(AboutWindowTest, AWindowHiddenOtherwiseStillBringsTheTableBack) {
  ShowAboutWindow(table);  // the fake just hides a window it has no handler for
  EXPECT_TRUE(table.isVisible());
}

TEST_F(AboutWindowTest, EachOpeningIsAFreshWindow) {
  // A QPointer turns null when its object is deleted, so it can be tested after the call where a
  // plain pointer would dangle.
  QPointer<QWidget> first;
  ws.modalHandlers.push_back([&](QWidget& about) {
    first = &about;
    // A changed caption marks the first window. If the second opening reused it, the title read
    // there would be "changed".
    about.findChild<QLabel*>("lblTitle")->setText(QStringLiteral("changed"));
    about.close();
  });
  ShowAboutWindow(table);
  EXPECT_TRUE(first.isNull()) << "the closed window is discarded";
  // The first call brought the table back, so it is hidden again by hand, as it is before each
  // opening.
  table.hide();
  QString title;
  ws.modalHandlers.push_back([&](QWidget& about) {
    title = about.findChild<QLabel*>("lblTitle")->text();
    QTest::keyClick(&about, Qt::Key_Escape);
  });
  ShowAboutWindow(table);
  EXPECT_EQ(title, QStringLiteral("Morvane Poker - Jacks Or Better v1.0"));
  EXPECT_TRUE(table.isVisible());
  EXPECT_EQ(ws.modalShown.size(), 2u);
}

// Through the real modal showing: the zero-delay timer runs inside it.
TEST(AboutWindowModalTest, OkEndsTheRealModalShowing) {
  QWidget table;
  bool wasModal = false;
  // The timer has to be set before the call below, which blocks until the window closes. It fires
  // once the modal loop runs, finds the active window and clicks OK, which lets the call return.
  QTimer::singleShot(0, [&] {
    auto* about = qobject_cast<frmAbout*>(QApplication::activeModalWidget());
    if (!about) return;  // the showing would never end: the timeout says so
    wasModal = true;
    about->findChild<QPushButton*>("cmdOK")->click();
  });
  ShowAboutWindow(table);
  EXPECT_TRUE(wasModal);
  // This table was never shown before, so it can only be visible because ShowAboutWindow showed
  // it.
  EXPECT_TRUE(table.isVisible());
}

// The exception from the callback must not leave cmdOK_Click. Its text becomes one critical
// message, the window is hidden all the same, and the program is not ended.
TEST_F(AboutWindowTest, AFailureIsReportedAndTheGameGoesOn) {
  frmAbout about([] { throw std::runtime_error("Out of memory"); });
  about.show();
  about.cmdOK_Click();
  EXPECT_FALSE(about.isVisible());
  ASSERT_EQ(ws.messages.size(), 1u);
  EXPECT_EQ(ws.messages[0].text, QStringLiteral("Out of memory"));
  EXPECT_EQ(ws.messages[0].icon, MsgIcon::Critical);
  EXPECT_EQ(ws.endProgramCalls, 0);
}

}  // namespace
}  // namespace morvane
