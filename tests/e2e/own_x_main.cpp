/*
 * Brings up a private X server, an optional window manager and then the application, and runs the
 * test cases on them. A setup step that fails prints its reason and returns 1 before any case
 * runs.
 */
#include "own_x_main.h"

#include <QApplication>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

#include "assets/assets.h"
#include "shell/application_start.h"
#include "shell/look.h"
#include "support/xvfb_server.h"
#include "window_manager.h"

namespace morvane::testing {

int RunOnOwnX(int argc, char** argv, const OwnX& how) {
  ::testing::InitGoogleTest(&argc, argv);
  // Listing the cases needs no display, so it works where no X server can start.
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  XvfbServer x;
  if (!x.ready()) {
    std::fprintf(stderr, "%s\n", x.error().c_str());
    return 1;
  }
  if (how.keyRepeat &&
      (!x.Run(QStringLiteral("xset"), {"r", "on"}) || !x.Run(QStringLiteral("xset"), {"r", "rate", "400", "25"}))) {
    std::fprintf(stderr, "xset (x11-xserver-utils) cannot turn the key repeat on\n");
    return 1;
  }
  // Declared between server and application: destruction runs in reverse, so the application goes
  // first and the server last.
  std::optional<WindowManager> wm;
  if (!how.windowManager.isEmpty()) {
    wm.emplace(how.windowManager, x.name());
    if (!wm->ready()) {
      std::fprintf(stderr, "%s\n", wm->error().c_str());
      return 1;
    }
  }
  if (how.ready) how.ready(x);
  // Qt reads both variables when the application is constructed, so they must be set before it.
  qputenv("DISPLAY", x.name().toLatin1());
  qputenv("QT_QPA_PLATFORM", "xcb");
  const std::unique_ptr<QApplication> app = StartApplication(argc, argv);
  QApplication::setQuitOnLastWindowClosed(how.quitOnLastWindowClosed);
  InitAssets();
  InstallFontSubstitutes();
  return RUN_ALL_TESTS();
}

}  // namespace morvane::testing
