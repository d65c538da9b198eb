#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include "shell/window_system.h"

namespace morvane {
namespace {

TEST(ProgramFolderTest, IsTheExecutablesFolderWithoutTrailingSlash) {
  SetProgramFolder(QString());
  const QString folder = ProgramFolder();
  EXPECT_FALSE(folder.endsWith('/')) << folder.toStdString();
  const QString exe = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
  EXPECT_TRUE(QFileInfo::exists(folder + '/' + exe)) << folder.toStdString();
}

TEST(ProgramFolderTest, AnOverrideKeepsTheSameShapeAndEmptyRestores) {
  struct Case {
    const char* set;
    const char* folder;
  };
  for (const Case& c : {Case{"/games/poker", "/games/poker"}, Case{"/games/poker/", "/games/poker"},
                        Case{"/", "/"}, Case{"//", "/"}}) {
    SetProgramFolder(QString::fromLatin1(c.set));
    EXPECT_EQ(ProgramFolder(), QString::fromLatin1(c.folder)) << c.set;
  }
  SetProgramFolder(QString());
  EXPECT_EQ(ProgramFolder(), QCoreApplication::applicationDirPath());
}

// A window that refuses to close, as one whose close handler cancels.
class StubbornWindow : public QWidget {
 protected:
  void closeEvent(QCloseEvent* e) override { e->ignore(); }
};

// The zero-delay timers below run inside ShowModal's nested loop.
TEST(ShowModalTest, AWindowReturnsOnceHidden) {
  QWidget window;
  bool shownWhileModal = false;
  QTimer::singleShot(0, &window, [&] {
    shownWhileModal = window.isVisible() && window.isModal();
    window.hide();
  });
  Ws().ShowModal(window);
  EXPECT_TRUE(shownWhileModal);
  EXPECT_FALSE(window.isVisible());
  EXPECT_FALSE(window.isModal());
}

TEST(ShowModalTest, ARefusedCloseKeepsWaitingUntilHidden) {
  StubbornWindow window;
  bool visibleAfterClose = false, hidden = false;
  QTimer::singleShot(0, &window, [&] {
    window.close();
    visibleAfterClose = window.isVisible();
    QTimer::singleShot(0, &window, [&] {
      hidden = true;
      window.hide();
    });
  });
  Ws().ShowModal(window);
  EXPECT_TRUE(visibleAfterClose);
  EXPECT_TRUE(hidden);
}

TEST(ShowModalTest, AWindowReturnsWhenDeleted) {
  auto* window = new QWidget;
  window->setAttribute(Qt::WA_DeleteOnClose);
  QPointer<QWidget> guard(window);
  QTimer::singleShot(0, window, [window] { window->close(); });
  Ws().ShowModal(*window);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(guard.isNull());
}

TEST(ShowModalTest, ADialogReturnsWhenDone) {
  QDialog dialog;
  QTimer::singleShot(0, &dialog, [&] { dialog.accept(); });
  Ws().ShowModal(dialog);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(MessageBoxTest, HasTheTitleTheTextTheIconAndOneOkButton) {
  struct Case {
    MsgIcon icon;
    QMessageBox::Icon shown;
  };
  for (const Case& c : {Case{MsgIcon::None, QMessageBox::NoIcon},
                        Case{MsgIcon::Information, QMessageBox::Information},
                        Case{MsgIcon::Question, QMessageBox::Question},
                        Case{MsgIcon::Critical, QMessageBox::Critical}}) {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;  // the box below would then never close: the timeout says so
      title = box->windowTitle();
      text = box->text();
      icon = box->icon();
      buttons = box->standardButtons();
      box->button(QMessageBox::Ok)->click();
    });
    Ws().MessageBox(QStringLiteral("You are broke, add money to play."), c.icon);
    EXPECT_EQ(title, QStringLiteral("Morvane Poker"));
    EXPECT_EQ(text, QStringLiteral("You are broke, add money to play."));
    EXPECT_EQ(icon, c.shown);
    EXPECT_EQ(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  }
}

TEST(MessageBoxTest, ShowsMarkupInItsTextAsItStands) {
  const QString text = QStringLiteral("Cannot write /tmp/<h1>BIG <u>x.bmp: Permission denied");
  Qt::TextFormat format = Qt::RichText, shownFormat = Qt::RichText;
  QString shown;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;  // the box below would then never close: the timeout says so
    format = box->textFormat();
    if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
      shownFormat = label->textFormat();
      shown = label->text();
    }
    box->button(QMessageBox::Ok)->click();
  });
  Ws().MessageBox(text, MsgIcon::Critical);
  EXPECT_EQ(format, Qt::PlainText);
  EXPECT_EQ(shownFormat, Qt::PlainText);
  EXPECT_EQ(shown, text);
}

}  // namespace
}  // namespace morvane
