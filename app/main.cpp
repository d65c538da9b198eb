// Morvane Poker: opens the table in its start state.
#include <QApplication>

#include "assets/assets.h"
#include "engine/clock_random_source.h"
#include "shell/look.h"
#include "table/frm_game_j.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Morvane Poker"));
  morvane::InitAssets();
  morvane::InstallFontSubstitutes();

  morvane::ClockRandomSource random;
  morvane::frmGameJ table(random);
  table.ProvisionalLoad();
  table.CentreOnScreen();
  table.show();
  return app.exec();
}
