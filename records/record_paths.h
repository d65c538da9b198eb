#pragma once
// The three record files lie in the program folder, joined with "/" whatever
// the platform's separator.

#include <QString>

namespace morvane {

QString HighScoreFilePath();  // "High.inf": the high-score line
QString BestScoreFilePath();  // "Score.inf": the best score
QString SettingsFilePath();   // "Poker.ini": the last-paid amount

}  // namespace morvane
