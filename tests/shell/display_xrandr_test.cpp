// The X11 display service against a real X server: an Xvfb of our own,
// started for each test and killed after it.
#include <gtest/gtest.h>

#include <optional>

#include "shell/display_mode.h"
#include "shell/display_xrandr.h"
#include "support/fake_window_system.h"
#include "support/xvfb_server.h"

namespace morvane {
namespace {

// Gives the first entry of that size, whatever its other fields hold, so a size listed twice
// yields the earlier record. An empty result means the size is not offered.
std::optional<DisplayModeRecord> Find(const std::vector<DisplayModeRecord>& modes, int width,
                                      int height) {
  for (const DisplayModeRecord& m : modes)
    if (m.width == width && m.height == height) return m;
  return std::nullopt;
}

// The server is declared before the service, so the service is destroyed first, while its server
// still exists.
class XRandrDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(x.ready()) << x.error();
    // A 1024 x 768 mode beside the server's own 1280 x 1024.
    ASSERT_FALSE(x.AddMode(1024, 768).isEmpty()) << "cvt (xcvt) and xrandr are needed";
    // The service is built here and not with the fixture, so that the added mode is already on the
    // server when it connects.
    service.emplace(x.name());
    ASSERT_TRUE(service->Connected());
  }

  testing::XvfbServer x;
  std::optional<XRandrDisplayService> service;
};

TEST_F(XRandrDisplayTest, OffersTheOutputsModesAtTheScreensDepth) {
  const auto modes = service->Modes();
  const auto large = Find(modes, 1280, 1024);
  const auto small = Find(modes, 1024, 768);
  ASSERT_TRUE(large.has_value());
  ASSERT_TRUE(small.has_value());
  for (const DisplayModeRecord& mode : modes)
    EXPECT_EQ(mode.bitsPerPixel, 24) << mode.width << " x " << mode.height;
  // Adding the smaller mode must not have switched to it: the screen is still at 1280 x 1024.
  EXPECT_EQ(service->ScreenWidth(), 1280);
  EXPECT_EQ(service->ScreenHeight(), 1024);
  EXPECT_EQ(service->Planes(), 1);
  EXPECT_EQ(service->BitsPixel(), 24);
}

TEST_F(XRandrDisplayTest, ChangesTheModeAndBack) {
  const auto modes = service->Modes();
  const auto large = Find(modes, 1280, 1024);
  const auto small = Find(modes, 1024, 768);
  ASSERT_TRUE(large && small);

  EXPECT_EQ(service->ChangeMode(*small), 0);
  EXPECT_EQ(service->ScreenWidth(), 1024);
  EXPECT_EQ(service->ScreenHeight(), 768);
  // Another client sees the same.
  EXPECT_EQ(XRandrDisplayService(x.name()).ScreenWidth(), 1024);

  EXPECT_EQ(service->ChangeMode(*small), 0) << "the current mode is applied again";

  EXPECT_EQ(service->ChangeMode(*large), 0);
  EXPECT_EQ(service->ScreenWidth(), 1280);
  EXPECT_EQ(service->ScreenHeight(), 1024);
}

TEST_F(XRandrDisplayTest, AnUnknownModeIsRefused) {
  // The size and depth are ones the server offers, so the last field alone makes this record
  // unknown. Matching by size would wrongly accept it.
  DisplayModeRecord unknown{1024, 768, 24, 0x7ffffff0ul};
  EXPECT_EQ(service->ChangeMode(unknown), -2);
  EXPECT_EQ(service->ScreenWidth(), 1280);
}

TEST_F(XRandrDisplayTest, SetDisplayModeSwitchesAndRestoresSilently) {
  testing::FakeWindowSystem ws;
  // From here SetDisplayMode and GetColorDepth work through the fixture's service. The pointer is
  // taken back at the end of the test, before the fixture destroys the service.
  SetDisplayService(&*service);
  // The mode to return to is read before the switch, since afterwards the service reports 1024 x
  // 768.
  const auto width = static_cast<std::int16_t>(service->ScreenWidth());
  const auto height = static_cast<std::int16_t>(service->ScreenHeight());
  const std::int16_t depth = GetColorDepth();
  EXPECT_EQ(depth, 24);
  SetDisplayMode(1024, 768, 24);
  EXPECT_EQ(service->ScreenWidth(), 1024);
  SetDisplayMode(width, height, depth);
  EXPECT_EQ(service->ScreenWidth(), 1280);
  EXPECT_EQ(service->ScreenHeight(), 1024);
  EXPECT_TRUE(ws.messages.empty());
  SetDisplayService(nullptr);
}

TEST(XRandrNoDisplayTest, AServiceWithoutADisplayOffersNothing) {
  // No X server is expected under this display number, so the connection fails and the queries
  // must answer with empty or zero values.
  XRandrDisplayService none(QStringLiteral(":4093"));
  EXPECT_FALSE(none.Connected());
  EXPECT_TRUE(none.Modes().empty());
  EXPECT_EQ(none.ScreenWidth(), 0);
  EXPECT_EQ(none.BitsPixel(), 0);
}

}  // namespace
}  // namespace morvane
