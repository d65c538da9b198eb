// A program folder the player cannot write, holding files the player may
// write: there is no room for a temporary file beside them, so they are
// written in place, and only a name that is new there cannot be written.
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <stdexcept>
#include <string>

#include "support/odd_files.h"
#include "records/bitmap_file.h"
#include "records/cash_out.h"
#include "records/high_score_dialog.h"
#include "records/record_paths.h"
#include "records/text_item_file.h"
#include "records_fixture.h"

namespace morvane {
namespace {

using testing::Bytes;
using testing::PutBytes;

class ReadOnlyFolderTest : public testing::RecordsTest {
 protected:
  void SetUp() override {
    RecordsTest::SetUp();
    PutBytes(HighScoreFilePath(), QByteArray("\"ANN: 135\"\r\n"));
    PutBytes(BestScoreFilePath(), QByteArray("\"135\"\r\n"));
    PutBytes(InFolder(QStringLiteral("award.bmp")), QByteArray("old"));
    QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::ExeOwner);
    ASSERT_TRUE(bound_.Active()) << "cannot drop the override of permissions";
    // The folder binds: nothing new can be made in it.
    ASSERT_THROW(WriteTextItemFile(InFolder(QStringLiteral("new.inf")), QString()), std::runtime_error);
  }
  void TearDown() override {
    QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    RecordsTest::TearDown();
  }

  // Every file in the folder, none left behind half-made.
  std::string Entries() const {
    QStringList names = QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden);
    names.sort();
    return names.join(' ').toStdString();
  }

  testing::BoundByPermissions bound_;
};

TEST_F(ReadOnlyFolderTest, TheNameDialogAndClearHighScoreWriteBothFiles) {
  testing::FakeScoreBoard board;
  board.best = QStringLiteral("135");
  board.credits = QStringLiteral("200");
  CashOutDesk desk(board);
  ws_.modalHandlers.push_back([](QWidget& w) {
    auto& dialog = dynamic_cast<frmHighScore&>(w);
    dialog.Text1()->setText(QStringLiteral("BOB"));
    dialog.Command1()->click();
  });
  desk.CashOut();
  EXPECT_TRUE(ws_.messages.empty()) << ws_.messages[0].text.toStdString();
  EXPECT_EQ(Bytes(HighScoreFilePath()), QByteArray("\"BOB: 200\"\r\n"));
  EXPECT_EQ(Bytes(BestScoreFilePath()), QByteArray("\"200\"\r\n"));
  EXPECT_EQ(board.line, QStringLiteral("BOB: 200"));

  desk.ClearHighScore();
  EXPECT_EQ(Bytes(HighScoreFilePath()), QByteArray("\"\"\r\n"));
  EXPECT_EQ(Bytes(BestScoreFilePath()), QByteArray("\"\"\r\n"));
  EXPECT_EQ(Entries(), "High.inf Score.inf award.bmp");
}

TEST_F(ReadOnlyFolderTest, AnAwardSavedOverAWritableFileReplacesIt) {
  QImage picture(4, 3, QImage::Format_RGB32);
  picture.fill(qRgb(0x12, 0x34, 0x56));
  WriteBitmapFile(InFolder(QStringLiteral("award.bmp")), picture);
  EXPECT_EQ(Bytes(InFolder(QStringLiteral("award.bmp"))), EncodeBitmap24(picture));

  std::string description;
  try {
    WriteBitmapFile(InFolder(QStringLiteral("award2.bmp")), picture);
  } catch (const std::runtime_error& e) {
    description = e.what();
  }
  EXPECT_NE(description.find("award2.bmp"), std::string::npos) << description;
  EXPECT_EQ(Entries(), "High.inf Score.inf award.bmp");
}

}  // namespace
}  // namespace morvane
