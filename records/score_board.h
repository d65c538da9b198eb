#pragma once
// What Cash Out and Clear High Score read and write on the table window.

#include <QString>

namespace morvane {

class ScoreBoard {
 public:
  virtual ~ScoreBoard() = default;
  virtual QString CreditText() const = 0;                 // lblTotalCredits
  virtual QString BestScoreText() const = 0;              // Text1
  virtual void SetBestScoreText(const QString& text) = 0;
  virtual QString HighScoreLine() const = 0;              // lblHighScore
  virtual void SetHighScoreLine(const QString& text) = 0;
};

}  // namespace morvane
