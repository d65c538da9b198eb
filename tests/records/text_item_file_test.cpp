// The score files' bytes, the reading rule, the code page, and files that
// are damaged or cannot be written.
#include <QDir>
#include <QString>
#include <stdexcept>

#include "records/record_paths.h"
#include "records/text_item_file.h"
#include "records/windows_1252.h"
#include "records_fixture.h"

namespace morvane {
namespace {

using testing::Bytes;
using testing::Hex;
using testing::PutBytes;

class TextItemFileTest : public testing::RecordsTest {};

TEST_F(TextItemFileTest, PathsJoinTheProgramFolderWithASlash) {
  // The three path functions must follow the folder set here, with exactly one slash between the
  // folder and the file name.
  SetProgramFolder(QStringLiteral("/some/where"));
  EXPECT_EQ(HighScoreFilePath(), QStringLiteral("/some/where/High.inf"));
  EXPECT_EQ(BestScoreFilePath(), QStringLiteral("/some/where/Score.inf"));
  EXPECT_EQ(SettingsFilePath(), QStringLiteral("/some/where/Poker.ini"));
}

// A file is one quote (22), the item in the code page, another quote and CR LF (0D 0A). A null
// string still writes both quotes, so it takes four bytes.
TEST_F(TextItemFileTest, WritesTheExactBytes) {
  struct Case {
    QString item;
    QByteArray bytes;
  };
  const Case cases[] = {
      {QStringLiteral("ANN: 135"), QByteArray::fromHex("22414E4E3A20313335220D0A")},
      {QStringLiteral("135"), QByteArray::fromHex("22313335220D0A")},
      {QString(), QByteArray::fromHex("22220D0A")},
      // Written as passed: no trimming, no escaping of commas or quotes.
      {QStringLiteral(" A,B "), QByteArray("\" A,B \"\r\n")},
      {QStringLiteral("A\"B: 9"), QByteArray("\"A\"B: 9\"\r\n")},
  };
  // The cases share one path, so each write after the first also has to replace the file left by
  // the case before it. The bytes are compared as hex so that a failure prints CR and LF readably.
  for (const Case& c : cases) {
    const QString path = InFolder(QStringLiteral("High.inf"));
    WriteTextItemFile(path, c.item);
    EXPECT_EQ(Hex(Bytes(path)), Hex(c.bytes)) << c.item.toStdString();
  }
}

// The pair that a high score leaves behind: one file holds name and credits, the other only the
// credits. Both are checked as bytes and then read back, so writer and reader must agree.
TEST_F(TextItemFileTest, ExampleFilesOfAHighScore) {
  WriteTextItemFile(HighScoreFilePath(), QStringLiteral("ANN: 135"));
  WriteTextItemFile(BestScoreFilePath(), QStringLiteral("135"));
  EXPECT_EQ(Hex(Bytes(HighScoreFilePath())), "22 41 4e 4e 3a 20 31 33 35 22 0d 0a");
  EXPECT_EQ(Hex(Bytes(BestScoreFilePath())), "22 31 33 35 22 0d 0a");
  EXPECT_EQ(ReadTextItemFile(HighScoreFilePath()), QStringLiteral("ANN: 135"));
  EXPECT_EQ(ReadTextItemFile(BestScoreFilePath()), QStringLiteral("135"));
}

TEST_F(TextItemFileTest, AWriteReplacesALongerFileWhole) {
  const QString path = InFolder(QStringLiteral("Score.inf"));
  // The old file has 23 bytes in two lines and the new one has 4. A write that did not drop the
  // old content would leave a tail of it behind.
  PutBytes(path, QByteArray("\"123456789\"\r\n\"second\"\r\n"));
  WriteTextItemFile(path, QString());
  EXPECT_EQ(Hex(Bytes(path)), "22 22 0d 0a");
}

// Leading blanks are skipped first. If a quote follows, the item runs to the next quote or the
// line end; otherwise it runs to the first comma or the line end. Since the writer does not escape
// quotes, the item A"B: 9 is written whole but reads back as A.
TEST_F(TextItemFileTest, ReadsTheFirstItemOfTheFirstLine) {
  struct Case {
    const char* name;
    QByteArray bytes;
    QString item;
  };
  // Only the first line counts: when it is blank the item is empty, even if a good item stands on
  // the second line. CR, LF and CR LF each end a line, and so does the end of the file.
  const Case cases[] = {
      {"quoted", "\"ANN: 135\"\r\n", QStringLiteral("ANN: 135")},
      {"empty quoted", "\"\"\r\n", QString()},
      {"quoted keeps commas and blanks", "\" A, B \"\r\n", QStringLiteral(" A, B ")},
      {"leading blanks skipped", "  \t\"ANN\"\r\n", QStringLiteral("ANN")},
      {"unquoted to the end of the line", "135\r\n", QStringLiteral("135")},
      {"unquoted to the first comma", "ANN: 135,99\r\n", QStringLiteral("ANN: 135")},
      {"unquoted keeps inner blanks", "  A B\r\n", QStringLiteral("A B")},
      {"inner quote ends the item", "\"A\"B: 9\"\r\n", QStringLiteral("A")},
      {"rest after the item ignored", "\"ANN\",\"BOB\"\r\n", QStringLiteral("ANN")},
      {"no line end", "\"ANN\"", QStringLiteral("ANN")},
      {"LF alone", "ANN\n\"BOB\"\n", QStringLiteral("ANN")},
      {"CR alone", "ANN\r\"BOB\"\r", QStringLiteral("ANN")},
      {"second line never read", "\r\n\"ANN: 135\"\r\n", QString()},
      {"unterminated quote stops at the line end", "\"ANN\r\nBOB\"\r\n", QStringLiteral("ANN")},
      {"no quotes at all", "hello world\r\n", QStringLiteral("hello world")},
      {"only blanks", "   \r\n", QString()},
  };
  const QString path = InFolder(QStringLiteral("High.inf"));
  for (const Case& c : cases) {
    PutBytes(path, c.bytes);
    EXPECT_EQ(ReadTextItemFile(path), c.item) << c.name;
  }
}

TEST_F(TextItemFileTest, DamagedOrMissingFilesReadAsEmptyOrTheFirstItem) {
  const QString path = InFolder(QStringLiteral("High.inf"));
  EXPECT_EQ(ReadTextItemFile(path), QString()) << "missing";

  PutBytes(path, QByteArray());
  EXPECT_EQ(ReadTextItemFile(path), QString()) << "empty";

  // The length 7 is passed because the text holds a zero byte. The reader must keep that byte as a
  // character of the item and not stop there, so the result has three characters.
  PutBytes(path, QByteArray("\"A\0B\"\r\n", 7));
  EXPECT_EQ(ReadTextItemFile(path), QString::fromLatin1("A\0B", 3)) << "a zero byte";

  QByteArray binary;
  // 7919 is odd, so the low byte runs through all 256 values before it repeats, 16 times in 4096
  // bytes. The mix is the same on each run. Each byte becomes at most one character, so the item
  // cannot be longer than the file.
  for (int i = 0; i < 4096; ++i) binary.append(static_cast<char>((i * 7919) & 0xFF));
  PutBytes(path, binary);
  EXPECT_LE(ReadTextItemFile(path).size(), binary.size()) << "binary bytes";

  // A folder with the file's name exists but cannot be read as a file, and it must give an empty
  // item like a missing one.
  QDir(dir_.path()).mkdir(QStringLiteral("Score.inf"));
  EXPECT_EQ(ReadTextItemFile(InFolder(QStringLiteral("Score.inf"))), QString()) << "a folder";
}

TEST_F(TextItemFileTest, AHugeLineStillGivesItsFirstItem) {
  const QString path = InFolder(QStringLiteral("High.inf"));
  const QByteArray filler(10 * 1024 * 1024, 'x');
  // The closing quote comes right after the item, so the 10 MB behind it must not change the
  // result.
  PutBytes(path, QByteArray("\"ANN: 135\"") + filler + "\r\n");
  EXPECT_EQ(ReadTextItemFile(path), QStringLiteral("ANN: 135"));

  // One unbroken 10 MB item is cut short rather than read whole.
  PutBytes(path, filler);
  // The exact limit is left open. The checks ask only that something is returned, that it is
  // shorter than the file, and that the cut adds no foreign character.
  const QString item = ReadTextItemFile(path);
  EXPECT_FALSE(item.isEmpty());
  EXPECT_LT(item.size(), filler.size());
  EXPECT_EQ(item.count(QLatin1Char('x')), item.size());
}

// A round trip over all 256 byte values, including the few to which the code page assigns no
// character. The size check comes first and stops the test, because one byte must become exactly
// one character for the comparison to mean anything.
TEST(Windows1252, EveryByteReadsBackAsWritten) {
  QByteArray all;
  for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
  const QString text = FromWindows1252(all);
  ASSERT_EQ(text.size(), 256);
  EXPECT_EQ(ToWindows1252(text), all);
}

TEST(Windows1252, MapsTheCharactersBeyondLatin1) {
  struct Case {
    char16_t ch;
    unsigned char byte;
  };
  // Bytes 80 to 9F are where this code page differs from Latin-1, so the euro sign is byte 80
  // though its code point is U+20AC. The last three entries lie above that range, where byte and
  // code point are equal, as in E9 for é.
  const Case cases[] = {{u'€', 0x80}, {u'‚', 0x82}, {u'…', 0x85}, {u'Š', 0x8A}, {u'Ž', 0x8E},
                        {u'‘', 0x91}, {u'”', 0x94}, {u'—', 0x97}, {u'™', 0x99}, {u'Ÿ', 0x9F},
                        {u'é', 0xE9}, {u'ÿ', 0xFF}, {u'\u00A0', 0xA0}};
  for (const Case& c : cases) {
    const QString text(QChar(c.ch));
    EXPECT_EQ(ToWindows1252(text), QByteArray(1, static_cast<char>(c.byte))) << int(c.ch);
    EXPECT_EQ(FromWindows1252(QByteArray(1, static_cast<char>(c.byte))), text) << int(c.byte);
  }
}

TEST(Windows1252, ACharacterItCannotHoldBecomesAQuestionMark) {
  EXPECT_EQ(ToWindows1252(QStringLiteral("Ω")), QByteArray("?"));
  EXPECT_EQ(ToWindows1252(QString(QChar(0x0080))), QByteArray("?"));  // a C1 control it maps elsewhere
  EXPECT_EQ(ToWindows1252(QStringLiteral("A😀B")), QByteArray("A?B"));  // one mark per character
  EXPECT_EQ(ToWindows1252(QString(QChar(0xD800))), QByteArray("?"));   // a lone surrogate
}

TEST_F(TextItemFileTest, ANameInTheCodePageReadsBackWhole) {
  const QString path = HighScoreFilePath();
  // Here ë is the single byte EB and € the single byte 80; as UTF-8 they would take two and three
  // bytes.
  WriteTextItemFile(path, QStringLiteral("Zoë€: 10"));
  EXPECT_EQ(Hex(Bytes(path)), "22 5a 6f eb 80 3a 20 31 30 22 0d 0a");
  EXPECT_EQ(ReadTextItemFile(path), QStringLiteral("Zoë€: 10"));

  // The loss happens on writing: the file itself holds a question mark, so reading cannot bring
  // the Ω back.
  WriteTextItemFile(path, QStringLiteral("Ωmega: 10"));
  EXPECT_EQ(ReadTextItemFile(path), QStringLiteral("?mega: 10"));
}

// If nothing is thrown, the description stays empty and the search for the file name fails the
// test. The folder is restored before the checks look into it, and the listing includes hidden
// files so that a leftover with a leading dot would show too.
TEST_F(TextItemFileTest, AFailedWriteThrowsItsDescriptionAndKeepsTheOldFile) {
  const QString path = HighScoreFilePath();
  PutBytes(path, QByteArray("\"ANN: 135\"\r\n"));
  testing::WritesFail fail(dir_.path());
  if (!fail.Active()) GTEST_SKIP() << "no way to make a write fail here";
  std::string description;
  try {
    WriteTextItemFile(path, QStringLiteral("BOB: 200"));
  } catch (const std::runtime_error& e) {
    description = e.what();
  }
  fail.Restore();
  EXPECT_NE(description.find("High.inf"), std::string::npos) << description;
  EXPECT_EQ(Bytes(path), QByteArray("\"ANN: 135\"\r\n"));
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"High.inf"})
      << "no temporary file left behind";
}

// A missing parent folder is not created by the write; it is reported with the same exception type
// as other failures.
TEST_F(TextItemFileTest, WritingIntoAMissingFolderThrows) {
  EXPECT_THROW(WriteTextItemFile(InFolder(QStringLiteral("gone/High.inf")), QStringLiteral("A")),
               std::runtime_error);
}

}  // namespace
}  // namespace morvane
