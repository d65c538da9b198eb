// Morvane Poker: the splash opens the program and hands over to the table,
// whose first showing runs its start-up; the program ends when the table
// window has unloaded.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "assets/assets.h"
#include "engine/clock_random_source.h"
#include "shell/application_start.h"
#include "shell/end_signals.h"
#include "shell/look.h"
#include "shell/program_folder.h"
#include "shell/splash_window.h"
#include "sound/wave.h"
#include "table/frm_game_j.h"

int main(int argc, char** argv) {
  // Every file of the game's lies in its folder: without it, nothing can
  // be found, so the program ends before any window.
  std::string reason;
  if (!morvane::OpenProgramFolder(&reason)) {
    std::fprintf(stderr, "morvane-poker: %s\n", reason.c_str());
    return 1;
  }
  const std::unique_ptr<QApplication> app = morvane::StartApplication(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Morvane Poker"));
  // The hidden name dialog and award window must not keep the program alive.
  QApplication::setQuitOnLastWindowClosed(false);
  morvane::InitAssets();
  morvane::InstallFontSubstitutes();

  morvane::ClockRandomSource random;
  std::unique_ptr<morvane::frmGameJ> table;
  // The sound output and the table are made while the splash stands, once
  // the splash has been painted, or at the hand-over should a key or click
  // come first: the first window waits for neither.
  const auto buildTable = [&] {
    if (table) return;
    morvane::PrepareSound();
    table = std::make_unique<morvane::frmGameJ>(random);
    table->PrepareShowing();
    table->DecodePicturesAhead();
    QObject::connect(table.get(), &morvane::frmGameJ::Unloaded, app.get(), &QApplication::quit,
                     Qt::QueuedConnection);
  };
  morvane::ShowSplashWindow([&] {
    buildTable();
    table->ShowTable();
  }, buildTable);

  // A kill, Ctrl+C or a closed terminal: the display goes back and the
  // program ends at once, with no Cash Out and no box to answer.
  const morvane::EndSignalWatcher endSignals([&table](int signal) {
    if (table) table->RestoreDisplayNow();
    std::fflush(nullptr);
    std::_Exit(128 + signal);
  });
  return app->exec();
}
