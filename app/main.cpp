// Morvane Poker: the splash opens the program and hands over to the table,
// whose first showing runs its start-up; the program ends when the table
// window has unloaded.
#include <QApplication>

#include "assets/assets.h"
#include "engine/clock_random_source.h"
#include "shell/look.h"
#include "shell/splash_window.h"
#include "shell/wave.h"
#include "table/frm_game_j.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Morvane Poker"));
  // The hidden name dialog and award window must not keep the program alive.
  QApplication::setQuitOnLastWindowClosed(false);
  morvane::InitAssets();
  morvane::InstallFontSubstitutes();
  morvane::PrepareSound();

  morvane::ClockRandomSource random;
  morvane::frmGameJ table(random);
  QObject::connect(&table, &morvane::frmGameJ::Unloaded, &app, &QApplication::quit,
                   Qt::QueuedConnection);
  morvane::ShowSplashWindow([&table] { table.ShowTable(); });
  return app.exec();
}
