#pragma once
// The three record files lie in the program folder and are reached through
// it by name; their paths, joined with "/" whatever the platform's
// separator, are what messages show.

#include <QString>

#include "records/file_at.h"

namespace morvane {

FileAt HighScoreFile();  // "High.inf": the high-score line
FileAt BestScoreFile();  // "Score.inf": the best score
FileAt SettingsFile();   // "Poker.ini": the last-paid amount

QString HighScoreFilePath();
QString BestScoreFilePath();
QString SettingsFilePath();

}  // namespace morvane
