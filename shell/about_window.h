#pragma once
// The About window: title, description, slogan and two pictures on green.
// Every way of closing it discards it and brings the table back.

#include <QDialog>
#include <functional>

class QWidget;

namespace morvane {

class frmAbout : public QDialog {
  Q_OBJECT

 public:
  // showTable brings the (hidden) table window back when this one closes.
  explicit frmAbout(std::function<void()> showTable, QWidget* parent = nullptr);

  // OK, Enter and Escape.
  void cmdOK_Click();
  // Hides the window and shows the table; runs once, however it is reached.
  void Unload();

 protected:
  void reject() override;  // Escape and the close box

 private:
  std::function<void()> showTable_;
  bool unloaded_ = false;
};

// Help > About: shows a fresh About window modally (the caller has hidden the
// table) and returns once it is gone, with the table shown again.
void ShowAboutWindow(QWidget& table);

}  // namespace morvane
