#pragma once
// The splash window that opens the program. After three seconds, a key that
// types a character, or a click on its frame, it shows the table and goes.

#include <QTimer>
#include <QWidget>
#include <functional>

class QKeyEvent;
class QPaintEvent;
class QShowEvent;

namespace morvane {

class frmSplash : public QWidget {
  Q_OBJECT

 public:
  // showTable shows the table window; its first showing runs the start-up.
  // afterFirstPaint runs once the splash has been painted on the screen,
  // unless the hand-over came first: the time to build the table.
  explicit frmSplash(std::function<void()> showTable,
                     std::function<void()> afterFirstPaint = {}, QWidget* parent = nullptr);

  void Timer1_Timer();  // the tick of Timer1, 3000 ms after the showing
  void Frame1_Click();  // a click on the frame's own surface

  bool HandedOver() const { return handedOver_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  // Key preview: no control takes the focus, so every key ends up here.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void HandOver();

  std::function<void()> showTable_;
  std::function<void()> afterFirstPaint_;
  QTimer Timer1;
  bool handingOver_ = false;
  bool handedOver_ = false;
};

// True for a key that types a character: letters, digits, blank, Enter,
// Escape, Backspace; arrows, function keys and lone modifiers type none.
bool TypesCharacter(const QKeyEvent& event);

// Makes and shows the splash; it deletes itself once it has handed over.
frmSplash* ShowSplashWindow(std::function<void()> showTable,
                            std::function<void()> afterFirstPaint = {});

}  // namespace morvane
