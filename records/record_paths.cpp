#include "records/record_paths.h"

#include "shell/window_system.h"

namespace morvane {

QString HighScoreFilePath() { return ProgramFolder() + QStringLiteral("/High.inf"); }
QString BestScoreFilePath() { return ProgramFolder() + QStringLiteral("/Score.inf"); }
QString SettingsFilePath() { return ProgramFolder() + QStringLiteral("/Poker.ini"); }

}  // namespace morvane
