#pragma once
// The name dialog's two writes: the high-score line to "High.inf", then the
// best score to "Score.inf". They change together: when the second fails,
// "High.inf" gets its old bytes back, so the next start reads the pair the
// table shows again.

#include <QString>

namespace morvane {

// Throws std::runtime_error with the failure's description; both files
// then hold what they held before (the description says so when the first
// one could not be put back).
void WriteScoreFiles(const QString& highScoreLine, const QString& bestScore);

}  // namespace morvane
