/*
 * Makes two file writes act as one by keeping the first file's old bytes until the second is
 * written.
 */
#include "records/score_files.h"

#include <stdexcept>
#include <string>

#include "records/record_paths.h"
#include "records/text_item_file.h"
#include "records/whole_file.h"

namespace morvane {

void WriteScoreFiles(const QString& highScoreLine, const QString& bestScore) {
  const FileAt high = HighScoreFile();
  const FileBefore highBefore = KeepFileBefore(high);
  // Outside the try: if this write throws, neither file has changed and there is nothing to undo.
  WriteTextItemFile(high, highScoreLine);
  try {
    WriteTextItemFile(BestScoreFile(), bestScore);
  } catch (const std::runtime_error& failure) {
    try {
      PutFileBack(high, highBefore);
    } catch (const std::runtime_error& notBack) {
      // Both reasons are reported, the failed write first, then the failed undo on its own line.
      throw std::runtime_error(std::string(failure.what()) + "\n" + notBack.what());
    }
    throw;
  }
}

}  // namespace morvane
