/*
 * Checks how a display mode is chosen and applied, which message follows from the answer, and
 * whether a window fits a screen. A request goes from SetDisplayMode through the offered modes to
 * the fake display's list of changes, and the display's answer then picks a message or silence;
 * ApplyDisplayMode takes the same way but returns the answer. Modes must be offered before the
 * request, and a mode's id is its place in that order, counted from 1. The last tests look at the
 * system's own display service and at how the fake replaces it.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "shell/display_mode.h"
#include "shell/window_frame.h"
#include "support/fake_display_service.h"
#include "support/case_name.h"
#include "support/fake_window_system.h"

namespace morvane {
namespace {

using testing::FakeDisplayService;
using testing::FakeWindowSystem;

// Creating the fake display makes it the one that Display() returns, and destroying it puts the
// former one back, so each test begins with its own empty display.
class SetDisplayModeTest : public ::testing::Test {
 protected:
  FakeWindowSystem ws;
  FakeDisplayService display;
};

// The modes before the match each fail the request of 1024 x 768 x 24 in some way, so a comparison
// that forgot width, height or depth would pick a lower id than 5. The sixth fits as well but
// comes too late.
TEST_F(SetDisplayModeTest, AppliesTheFirstModeOfThatSizeAndDepth) {
  display.Offer(800, 600, 24)    // 1
      .Offer(1024, 768, 16)      // 2: other depth
      .Offer(1024, 600, 24)      // 3: other height
      .Offer(1280, 768, 24)      // 4: other width
      .Offer(1024, 768, 24)      // 5: the first match
      .Offer(1024, 768, 24);     // 6: same size, another refresh rate
  SetDisplayMode(1024, 768, 24);
  ASSERT_EQ(display.changes.size(), 1u);
  EXPECT_EQ(display.changes[0].id, 5u);
  EXPECT_TRUE(ws.messages.empty());
}

// Where nothing fits the request, no mode is handed to the display and
// nothing is said, whatever a change would have answered.
struct NoChangeCase {
  const char* name;
  std::vector<DisplayModeRecord> offered;  // width, height, depth
  int bitsPixel;                           // the display's own depth
  // The answers are chosen to expose a wrong change: -1 and -2 would bring up a message. With 0
  // only the list of changes would give it away.
  std::int32_t result;                     // what a change would answer
  std::int16_t width, height, depth;
};

TEST_F(SetDisplayModeTest, NothingFitsChangesNothingAndSaysNothing) {
  const NoChangeCase cases[] = {
      {"no mode of that size and depth", {{800, 600, 24}, {1024, 768, 32}, {1280, 1024, 24}}, 24, -2,
       1024, 768, 24},
      {"a display of 32-bit modes only", {{1024, 768, 32}, {1280, 1024, 32}}, 32, 0, 1024, 768, 24},
      {"nothing measured to restore", {{1024, 768, 24}}, 24, -1, 0, 0, 0},
  };
  // The fakes live through all rounds, so the modes, changes and messages of the round before are
  // cleared first.
  for (const NoChangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    display.modes.clear();
    display.changes.clear();
    for (const DisplayModeRecord& m : c.offered) display.Offer(m.width, m.height, m.bitsPerPixel);
    display.bitsPixel = c.bitsPixel;
    display.result = c.result;
    ws.messages.clear();
    // In the last case 0 x 0 x 0 is requested, as after a start where nothing could be measured.
    // It matches no offered mode and so changes nothing.
    SetDisplayMode(c.width, c.height, c.depth);
    EXPECT_TRUE(display.changes.empty());
    EXPECT_TRUE(ws.messages.empty());
    EXPECT_EQ(GetColorDepth(), c.bitsPixel) << "the display keeps its depth";
  }
}

// A request for the size the screen already has is not skipped: the change is still made, once.
TEST_F(SetDisplayModeTest, TheCurrentModeIsAppliedAgain) {
  display.Offer(1280, 1024, 24).Offer(1024, 768, 24);
  display.screenWidth = 1024;
  display.screenHeight = 768;
  SetDisplayMode(1024, 768, 24);
  ASSERT_EQ(display.changes.size(), 1u);
  EXPECT_EQ(display.changes[0].id, 2u);
}

TEST_F(SetDisplayModeTest, SwitchAndRestore) {
  display.Offer(1280, 1024, 24).Offer(1024, 768, 24);
  // Size and depth must be read before the switch, because the fake takes on the size of each
  // applied mode and the old values would be lost. They are narrowed to 16 bits, the type the mode
  // functions are given.
  const auto width = static_cast<std::int16_t>(display.ScreenWidth());
  const auto height = static_cast<std::int16_t>(display.ScreenHeight());
  const std::int16_t depth = GetColorDepth();
  SetDisplayMode(1024, 768, 24);
  EXPECT_EQ(display.ScreenWidth(), 1024);
  SetDisplayMode(width, height, depth);
  ASSERT_EQ(display.changes.size(), 2u);
  // The restore finds the first offered mode again, 1280 x 1024 x 24, which works only because the
  // depth was saved along with the size.
  EXPECT_EQ(display.changes[1].id, 1u);
  EXPECT_EQ(display.ScreenWidth(), 1280);
  EXPECT_EQ(display.ScreenHeight(), 1024);
}

struct ResultCase {
  std::int32_t result;
  const char* message;  // nullptr: no message
  MsgIcon icon;
};

// Names a case by its number in failure output, since the raw struct would print as bytes.
void PrintTo(const ResultCase& c, std::ostream* os) { *os << "result " << c.result; }

class ResultMessageTest : public SetDisplayModeTest,
                          public ::testing::WithParamInterface<ResultCase> {};

TEST_P(ResultMessageTest, ShowsTheResultsMessage) {
  const ResultCase& c = GetParam();
  display.Offer(1024, 768, 24);
  display.result = c.result;
  SetDisplayMode(1024, 768, 24);
  // The change is tried exactly once whatever the answer; a failure is reported but not tried
  // again.
  EXPECT_EQ(display.changes.size(), 1u);
  if (!c.message) {
    EXPECT_TRUE(ws.messages.empty());
    return;
  }
  ASSERT_EQ(ws.messages.size(), 1u);
  EXPECT_EQ(ws.messages[0].text, QString::fromLatin1(c.message));
  EXPECT_EQ(ws.messages[0].icon, c.icon);
}

// The same change without a word: the result comes back instead.
TEST_P(ResultMessageTest, ApplyDisplayModeGivesTheResultAndShowsNothing) {
  // The wanted mode is offered second, so id 2 shows that it was searched for and not just taken
  // from the front.
  display.Offer(1280, 1024, 24).Offer(1024, 768, 24);
  display.result = GetParam().result;
  EXPECT_EQ(ApplyDisplayMode(1024, 768, 24), GetParam().result);
  ASSERT_EQ(display.changes.size(), 1u);
  EXPECT_EQ(display.changes[0].id, 2u);
  EXPECT_TRUE(ws.messages.empty());
}

// 0 is silent, 1 asks for a restart, and -1 to -4 are critical errors with their own texts. Other
// answers, such as -5, -6 and 2, are silent too, so silence does not mean that the change worked.
INSTANTIATE_TEST_SUITE_P(
    EveryResult, ResultMessageTest,
    ::testing::Values(
        ResultCase{1, "The computer must be restarted in order for the graphics mode to work",
                   MsgIcon::Question},
        ResultCase{0, nullptr, MsgIcon::None},
        ResultCase{-1, "The display driver failed the specified graphics mode", MsgIcon::Critical},
        ResultCase{-2, "The graphics mode is not supported", MsgIcon::Critical},
        ResultCase{-3, "Unable to write settings to the registry", MsgIcon::Critical},
        ResultCase{-4, "You Passed invalid data", MsgIcon::Critical},
        ResultCase{-5, nullptr, MsgIcon::None}, ResultCase{-6, nullptr, MsgIcon::None},
        ResultCase{2, nullptr, MsgIcon::None}),
    [](const auto& info) {
      // Test names may not hold a minus sign, so -1 becomes result_minus_1 and stays distinct from
      // result_1.
      const std::int32_t r = info.param.result;
      return (r < 0 ? "result_minus_" : "result_") + std::to_string(r < 0 ? -r : r);
    });

// With no match the function returns 0 without asking the display, which would have answered -1. A
// 0 therefore does not prove that a mode was applied.
TEST_F(SetDisplayModeTest, ApplyDisplayModeWithNoMatchChangesNothing) {
  display.Offer(1024, 768, 24);
  display.result = -1;
  EXPECT_EQ(ApplyDisplayMode(0, 0, 0), 0);
  EXPECT_TRUE(display.changes.empty());
}

// The table, 709 x 543 logical pixels, on screens of several scales, with
// its frame in device pixels: a part pixel counts whole, and the frame
// counts in full on every side.
TEST(FitsScreenTest, ComparesDevicePixelsWithTheFrame) {
  const QMargins none;
  const QMargins openbox{1, 20, 1, 5};  // what openbox reports for the table
  struct Case {
    QSize window;
    double ratio;
    QMargins frame;
    bool fits;
  };
  // The window is scaled and rounded up, then the frame is added unscaled. At 1.25 the table is
  // 886.25 x 678.75, so 887 x 679, and 889 x 704 in the openbox frame, which fits 1024 x 768. At
  // 1.5 it is already 1064 wide. The 819 x 614 case rounds up to exactly 1024 x 768 and still
  // fits; one pixel more in either direction does not.
  for (const Case& c : {Case{{709, 543}, 1.0, none, true}, Case{{709, 543}, 1.25, none, true},
                        Case{{709, 543}, 1.5, none, false}, Case{{709, 543}, 2.0, none, false},
                        Case{{1024, 768}, 1.0, none, true}, Case{{1025, 768}, 1.0, none, false},
                        Case{{1024, 769}, 1.0, none, false}, Case{{819, 614}, 1.25, none, true},
                        Case{{819, 615}, 1.25, none, false}, Case{{820, 600}, 1.25, none, false},
                        // 140 %: 993 x 761 alone fits, but not under a title bar.
                        Case{{709, 543}, 1.4, none, true}, Case{{709, 543}, 1.4, openbox, false},
                        Case{{709, 543}, 1.4, kSafeFrameBound, false},
                        Case{{709, 543}, 1.25, openbox, true}, Case{{709, 543}, 1.25, kSafeFrameBound, true},
                        Case{{709, 543}, 1.0, kSafeFrameBound, true},
                        // Each side counts: 1024 - 2 wide with a frame 1 + 1, and 768 - 25 high with 20 + 5.
                        Case{{1022, 600}, 1.0, {1, 0, 1, 0}, true}, Case{{1023, 600}, 1.0, {1, 0, 1, 0}, false},
                        Case{{800, 743}, 1.0, {0, 20, 0, 5}, true}, Case{{800, 744}, 1.0, {0, 20, 0, 5}, false}}) {
    EXPECT_EQ(FitsScreen(c.window, c.ratio, c.frame, 1024, 768), c.fits)
        << c.window.width() << " x " << c.window.height() << " at " << c.ratio << " in a frame of "
        << c.frame.left() << ", " << c.frame.top() << ", " << c.frame.right() << ", " << c.frame.bottom();
  }
}

// A display may spread its colour bits over several planes: 4 planes of 4 bits make a depth of 16,
// the same as 1 plane of 16. A display that reports zeros has depth 0.
TEST(GetColorDepthTest, IsPlanesTimesBitsPerPixel) {
  struct Case {
    int planes, bitsPixel, depth;
  };
  for (const Case& c : {Case{1, 32, 32}, Case{1, 16, 16}, Case{1, 24, 24}, Case{4, 4, 16},
                        Case{0, 0, 0}}) {
    // GetColorDepth takes no argument and asks the current display, so a new fake is put in place
    // for each round and removed at its end.
    FakeDisplayService display;
    display.planes = c.planes;
    display.bitsPixel = c.bitsPixel;
    EXPECT_EQ(GetColorDepth(), c.depth) << c.planes << " x " << c.bitsPixel;
  }
}

// These tests run on Qt's offscreen platform, where there is no X11 display.
TEST(DisplayWithoutX11Test, OffersNothingAndMeasuresNothing) {
  // No fake display is used here, so the calls below reach the system's service. Under X11 the
  // mode request could change the real screen; the assertion ends the test before that.
  ASSERT_NE(QGuiApplication::platformName(), QLatin1String("xcb"));
  FakeWindowSystem ws;
  EXPECT_TRUE(Display().Modes().empty());
  EXPECT_EQ(Display().ScreenWidth(), 0);
  EXPECT_EQ(Display().ScreenHeight(), 0);
  EXPECT_EQ(GetColorDepth(), 0);
  // With no modes offered nothing can match, so the request ends quietly, as it does with an
  // unsuitable fake.
  SetDisplayMode(1024, 768, 24);
  EXPECT_TRUE(ws.messages.empty());
}

TEST(DisplayServiceTest, SetDisplayServiceReplacesAndRestores) {
  // The address is taken before the fake exists, so that the last check can tell whether the same
  // service is back once the inner block has destroyed the fake.
  DisplayService* system = &Display();
  {
    FakeDisplayService display;
    EXPECT_EQ(&Display(), &display);
  }
  EXPECT_EQ(&Display(), system);
}

}  // namespace
}  // namespace morvane
