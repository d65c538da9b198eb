#pragma once
// frmGameJ: the game's main window. It owns the round's state (the cards,
// the hand, the phase) and shows it in its controls, whose captions hold the
// credits, the bet, the pay values and the winnings.

#include <QMainWindow>
#include <QTimer>
#include <array>
#include <cstdint>
#include <string>

#include "engine/deck.h"
#include "engine/hand.h"
#include "engine/random_source.h"
#include "engine/table_interface.h"
#include "records/award_window.h"
#include "records/cash_out.h"
#include "records/score_board.h"
#include "table/bet_holder.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace morvane {

class CardPlace;
class FrameShape;
class TableSurface;

class frmGameJ : public QMainWindow, public TableInterface, public ScoreBoard {
  Q_OBJECT

 public:
  // The window as designed; the shuffle draws from the random source, which
  // must outlive the window.
  explicit frmGameJ(RandomSource& random, QWidget* parent = nullptr);
  ~frmGameJ() override;

  // Shows the window; the first showing loads it (Form_Load).
  void ShowTable();
  // Makes the window on the window system and opens the display service
  // ahead of the first showing, so that showing it only loads and maps it.
  void PrepareShowing();
  // Decodes the card pictures for the card places on a thread of their own,
  // once the window is made, so that no first showing waits on a decode.
  void DecodePicturesAhead();

  // The window's own events: start-up, focus, closing.
  void Form_Load();
  void Form_MouseMove();
  void Form_QueryUnload();
  void Form_Unload();

  // Start-up clears the design background picture before the first showing.
  void ClearBackgroundPicture();
  bool HasBackgroundPicture() const;
  // Places the window in the middle of its screen.
  void CentreOnScreen();
  // True when the window, in device pixels at its screen's scale, fits a
  // screen of 1024 x 768.
  bool FitsSwitchedScreen();
  // Puts back the display mode measured at start-up, if the switch ran, and
  // shows no message: for an end that cannot wait for the player.
  void RestoreDisplayNow();

  // Handlers.
  void cmdDeal_Click();
  void cmdHold_Click(int index);
  void imgCards_Click(int index);
  void Command1_Click();  // Bet Up
  void Command2_Click();  // Bet Down
  void Command3_Click();  // Clear High Score
  void VScroll1_Change();
  void Timer1_Timer();  // count-up of the winnings
  void Timer2_Timer();  // blinking of the winning name
  void Timer3_Timer();  // pacing of the reveal
  void mnuNewgame_Click();
  void mnuCashOut_Click();
  void mnuFileExit_Click();
  void mnuHelpAbout_Click();

  // Procedures of the round.
  void DealNextCard();
  void EvaluateHand();
  void HighlightPayTable();
  void UpdatePayTable();

  // Pays the rest of a running count-up into the credits at once and ends it
  // as its last tick would. A won hand is never lost to a new deal or to a
  // Cash Out comparing a balance that is still counting.
  void CompleteCountUp();
  // Cash Out after completing the count-up. Throws std::exception on an
  // unexpected failure; the callers decide whether it is reported.
  void CashOut();
  CashOutDesk& CashOutRecords() { return cashOut_; }
  AwardDesk& AwardRecords() { return award_; }

  // TableInterface: what the engine's checks and the shuffle touch.
  std::string BetText() const override;
  void ShowHoldMark(int place) override;
  void HideHoldMark(int place) override;
  bool IsHeld(int place) const override;
  // ShowAllHoldMarks and HideAllHoldMarks: places 0 to 4 in order.
  void ShowAwardWindow() override;

  // ScoreBoard: what Cash Out and Clear High Score read and write.
  QString CreditText() const override;
  QString BestScoreText() const override;
  void SetBestScoreText(const QString& text) override;
  QString HighScoreLine() const override;
  void SetHighScoreLine(const QString& text) override;

  // Controls, by their design names; arrays are indexed from 0.
  TableSurface* Surface = nullptr;  // the client area
  FrameShape* Shape1 = nullptr;     // pay-table frame
  FrameShape* Shape2 = nullptr;     // status frame
  FrameShape* Shape4 = nullptr;     // high-score frame
  std::array<QLabel*, 9> Label8{};  // pay-table names by row
  std::array<QLabel*, 9> Label7{};  // pay values by row
  QLabel* Label5 = nullptr;         // "This Hand:"
  QLabel* Label2 = nullptr;         // the hand's winnings
  QLabel* lblCredits = nullptr;
  QLabel* lblTotalCredits = nullptr;  // CreditBalance
  QLabel* Label6 = nullptr;           // "Last Paid:"
  QLabel* lblPaid = nullptr;
  QLabel* Label9 = nullptr;  // "High Score:"
  QLabel* lblHighScore = nullptr;
  QPushButton* Command3 = nullptr;  // "Clear High Score"
  QLabel* Image1 = nullptr;         // the logo
  std::array<CardPlace*, 5> imgCards{};
  std::array<FrameShape*, 5> Shape3{};  // red hold frames
  std::array<QLabel*, 5> Label1{};      // "Hold" labels
  std::array<QPushButton*, 5> cmdHold{};
  QPushButton* cmdDeal = nullptr;
  QLabel* Label3 = nullptr;  // "Current Bet:"
  QLabel* lblBetAmount = nullptr;
  QPushButton* Command1 = nullptr;  // "Bet Up"
  QPushButton* Command2 = nullptr;  // "Bet Down"
  QLineEdit* Text1 = nullptr;       // BestScore, hidden
  BetHolder VScroll1{1, 8, 2};      // the Bet, hidden

  QTimer Timer1;
  QTimer Timer2;
  QTimer Timer3;

  QMenu* mnuFile = nullptr;
  QAction* mnuNewgame = nullptr;
  QAction* mnuCashOut = nullptr;
  QAction* mnuFileBar = nullptr;
  QAction* mnuFileExit = nullptr;
  QMenu* mnuHelp = nullptr;
  QAction* mnuHelpAbout = nullptr;

  // Start-up: where the settings live, and the display mode measured before
  // the switch (0 when the switch did not run), which closing restores.
  QString IniPath;
  std::int16_t SavedWidth = 0;
  std::int16_t SavedHeight = 0;
  std::int16_t SavedDepth = 0;

  // The round.
  std::int16_t GameState = 0;     // 0: the next press deals; 1: it draws
  std::int16_t DealPosition = 0;  // place of the current reveal step
  bool FinalHand = false;         // the evaluation follows the draw
  Deck Cards;
  HandState Hand;

 signals:
  // The window has unloaded: the program ends.
  void Unloaded();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildWindow();
  void BuildMenus();
  void BuildPayTable();
  void BuildStatusGroups();
  void BuildCardPlaces();
  void BuildBottomControls();
  void BuildHiddenHolders();
  void ConnectHandlers();

  // cmdDeal's enabled state. Disabling it while it has the focus parks the
  // focus instead of passing it on, and enabling it takes the focus back, so
  // Enter keeps dealing round after round.
  void EnableDeal(bool enabled);
  void EnableBetButtons(bool enabled);
  void EnableCardPlaces(bool enabled);
  bool IsBroke() const;
  // Starting a running timer would restart its interval; enabling it must not.
  static void EnableTimer(QTimer& timer) {
    if (!timer.isActive()) timer.start();
  }
  void AddCredits(double amount);  // skipped when the credits are not a number
  void EndCountUp();

  RandomSource& random_;
  CashOutDesk cashOut_;
  AwardDesk award_;
  bool dealFocusParked_ = false;
  bool loaded_ = false;
  bool unloaded_ = false;
};

}  // namespace morvane
