// The Xvfb helper with other suites on the same machine: each server takes
// a display of its own, and one that cannot start says why.
#include <gtest/gtest.h>

#include "support/xvfb_server.h"

namespace morvane {
namespace {

TEST(XvfbServerTest, ServersStartedTogetherTakeDisplaysOfTheirOwn) {
  testing::XvfbServer first, second;
  ASSERT_TRUE(first.ready()) << first.error();
  ASSERT_TRUE(second.ready()) << second.error();
  EXPECT_NE(first.name(), second.name());
  QByteArray info;
  ASSERT_TRUE(second.Run(QStringLiteral("xrandr"), {QStringLiteral("--current")}, &info));
  EXPECT_TRUE(info.contains("current 1280 x 1024")) << info.constData();
}

TEST(XvfbServerTest, OneThatCannotStartGivesXvfbsOwnErrors) {
  testing::XvfbServer x("not-a-size");
  EXPECT_FALSE(x.ready());
  // Xvfb's own words: "Invalid screen configuration not-a-size".
  EXPECT_NE(x.error().find("not-a-size"), std::string::npos) << x.error();
}

}  // namespace
}  // namespace morvane
