/*
 * Turns fixed file names into places in the program folder, either as a descriptor with a name or
 * as path text.
 */
#include "records/record_paths.h"

#include "shell/program_folder.h"

namespace morvane {
namespace {

QString InProgramFolder(const char* name) {
  return ProgramFolder() + QLatin1Char('/') + QLatin1String(name);
}

// A negative descriptor is passed on unchecked; OpenRegularFile and WriteWholeFile test for it and
// fail in their own ways.
FileAt InFolder(const char* name) { return FileAt{ProgramFolderFd(), QByteArray(name), InProgramFolder(name)}; }

}  // namespace

FileAt HighScoreFile() { return InFolder("High.inf"); }
FileAt BestScoreFile() { return InFolder("Score.inf"); }
FileAt SettingsFile() { return InFolder("Poker.ini"); }

QString HighScoreFilePath() { return InProgramFolder("High.inf"); }
QString BestScoreFilePath() { return InProgramFolder("Score.inf"); }
QString SettingsFilePath() { return InProgramFolder("Poker.ini"); }

}  // namespace morvane
