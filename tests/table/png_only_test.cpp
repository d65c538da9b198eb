// Every picture of the game is PNG and is read by the PNG reader alone: once
// the windows have been made, shown and drawn, no other image reader, nor
// libjpeg, is in the process.
#include <QFile>
#include <QApplication>
#include <QIcon>
#include <QStyle>
#include <QMessageBox>
#include <QStringList>

#include "records/royal_flush_window.h"
#include "shell/about_window.h"
#include "table/card_pictures.h"
#include "table/card_place.h"
#include "table_fixture.h"

namespace morvane {
namespace {

using testing::TableTest;

QStringList LoadedImageReaders() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) return {QStringLiteral("(no /proc/self/maps)")};
  QStringList found;
  for (const QByteArray& line : maps.readAll().split('\n')) {
    const QString path = QString::fromLocal8Bit(line.mid(line.indexOf('/')));
    if (path.contains(QLatin1String("/imageformats/")) || path.contains(QLatin1String("libjpeg")) ||
        path.contains(QLatin1String("libgif")))
      if (!found.contains(path)) found << path;
  }
  return found;
}

TEST_F(TableTest, PicturesAreReadWithoutOtherImageReaders) {
  table.ClearBackgroundPicture();
  for (int i = 0; i < 5; ++i) table.imgCards[i]->ShowPicture(CardFace(i + 1));
  table.show();
  table.grab();
  frmAbout about([] {}, nullptr);
  about.show();
  about.grab();
  // The broke message, as the window system shows it.
  QMessageBox box(QMessageBox::Information, QStringLiteral("Morvane Poker"),
                  QStringLiteral("You are broke, add money to play."), QMessageBox::Ok, &table);
  box.show();
  box.grab();
  frmRoyalFlush award(nullptr);
  award.show();
  award.grab();
  for (const QWidget* window : {static_cast<QWidget*>(&table), static_cast<QWidget*>(&about),
                                static_cast<QWidget*>(&award)}) {
    const QIcon icon = window->windowIcon();
    ASSERT_FALSE(icon.isNull()) << window->objectName().toStdString();
    EXPECT_FALSE(icon.pixmap(32, 32).isNull()) << window->objectName().toStdString();
  }
  EXPECT_FALSE(CardPixmap(CardBack(), QSize(113, 177), 2.0).isNull());
  // The icons of the message boxes' and the Save dialog's buttons, which
  // desktops without an icon theme show.
  for (QStyle::StandardPixmap button : {QStyle::SP_DialogOkButton, QStyle::SP_DialogCancelButton,
                                        QStyle::SP_DialogSaveButton, QStyle::SP_DialogYesButton,
                                        QStyle::SP_DialogNoButton})
    EXPECT_FALSE(QApplication::style()->standardIcon(button).pixmap(16, 16).isNull()) << button;

  EXPECT_TRUE(LoadedImageReaders().isEmpty()) << LoadedImageReaders().join(u' ').toStdString();
}

}  // namespace
}  // namespace morvane
