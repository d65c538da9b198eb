/*
 * Runs the real window system with real modal windows and message boxes, and checks the program
 * folder's default and override. ShowModal and MessageBox block until their window closes, so each
 * test queues a zero-delay timer first. The timer fires in the nested loop, looks at the window
 * and closes it, which lets the blocked call return. Results are copied out to locals, because the
 * box or its modal state is gone by the time the expectations run.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <vector>

#include "shell/fresh_keys.h"
#include "shell/window_system.h"

namespace morvane {
namespace {

TEST(ProgramFolderTest, IsTheExecutablesFolderWithoutTrailingSlash) {
  // An empty path drops any override an earlier test has left.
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
  // One trailing slash is dropped, but the root keeps its own: "/games/poker/" becomes
  // "/games/poker", while "//" becomes "/" and not an empty path.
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
  // An ignored close event leaves the window visible.
  void closeEvent(QCloseEvent* e) override { e->ignore(); }
};

// The zero-delay timers below run inside ShowModal's nested loop.
TEST(ShowModalTest, AWindowReturnsOnceHidden) {
  QWidget window;
  bool shownWhileModal = false;
  QTimer::singleShot(0, &window, [&] {
    // Sampled inside the loop, since both are false again once ShowModal has returned.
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
    // Queued from inside the first timer, so it fires in a later turn of the loop. If the refused
    // close had ended the wait, ShowModal would return before this ran and hidden would still be
    // false.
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
  // With this attribute, closing the window also deletes it, so it is made with new and never
  // touched after ShowModal. The guard shows whether it went.
  window->setAttribute(Qt::WA_DeleteOnClose);
  QPointer<QWidget> guard(window);
  QTimer::singleShot(0, window, [window] { window->close(); });
  Ws().ShowModal(*window);
  // Carries out the deletion if it is still pending when ShowModal returns.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(guard.isNull());
}

TEST(ShowModalTest, ADialogReturnsWhenDone) {
  QDialog dialog;
  // Accepting sets the result and hides the dialog, and the hiding ends the wait.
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
    // The test has no pointer to the box, which MessageBox creates itself, so it is found as the
    // active modal widget.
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
  // The tags would pass for rich text if Qt were left to guess the format, and a file name would
  // then be shown altered.
  const QString text = QStringLiteral("Cannot write /tmp/<h1>BIG <u>x.bmp: Permission denied");
  // Both start as rich text, so the test cannot pass if the timer never reads the box.
  Qt::TextFormat format = Qt::RichText, shownFormat = Qt::RichText;
  QString shown;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;  // the box below would then never close: the timeout says so
    format = box->textFormat();
    // This is the object name Qt gives the label with the message. Its format is checked too, as
    // that is what is drawn.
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

// The Enter that opened a box may still be down: its release and the X
// server's repeats of it (a release and a press of one timestamp, not always
// marked as a repeat) leave the box open; a new press answers it. The
// application's rule for held keys sees to it, as the game installs it.
TEST(MessageBoxTest, TakesOnlyAKeyPressedWhileItIsOpen) {
  FreshKeysRule rule;
  qApp->installEventFilter(&rule);
  struct Key {
    QEvent::Type type;
    ulong time;
    bool autoRepeat;
  };
  // The first pair shares time 1000 without a repeat mark, the second shares 1040 and is marked,
  // and 1100 is the real release of the key. None of them may answer the box.
  const std::vector<Key> held{{QEvent::KeyRelease, 1000, false}, {QEvent::KeyPress, 1000, false},
                              {QEvent::KeyRelease, 1040, true},  {QEvent::KeyPress, 1040, true},
                              {QEvent::KeyRelease, 1100, false}};
  // Both start as the opposite of what is expected, so a timer that never ran fails the test.
  bool openAfterHeldKey = false, openAfterNewPress = true;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;  // the box below would then never close: the timeout says so
    auto send = [box](const Key& k) {
      QKeyEvent event(k.type, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), k.autoRepeat);
      event.setTimestamp(k.time);
      // Sent to the box's native window, so the key passes the application's filter on its way to
      // the button.
      QCoreApplication::sendEvent(box->windowHandle(), &event);
    };
    for (const Key& k : held) send(k);
    openAfterHeldKey = box->isVisible();
    // Comes after the release at 1100 with a later time, so it is a new press and answers the box.
    send({QEvent::KeyPress, 1500, false});
    openAfterNewPress = box->isVisible();
    // Closes the box by hand if the press was held back, so that the test fails instead of
    // hanging.
    if (openAfterNewPress) box->button(QMessageBox::Ok)->click();
  });
  Ws().MessageBox(QStringLiteral("You are broke, add money to play."), MsgIcon::Information);
  qApp->removeEventFilter(&rule);
  EXPECT_TRUE(openAfterHeldKey);
  EXPECT_FALSE(openAfterNewPress);
}

}  // namespace
}  // namespace morvane
