// "Poker.ini": finding the last-paid value and showing it as money.
#include <QLocale>

#include "records/settings_file.h"
#include "records_fixture.h"

namespace morvane {
namespace {

using testing::PutBytes;

// All cases go through one Poker.ini: ReadFrom puts the given bytes there and returns what
// ReadLastPaidJacks makes of them. The path comes from the base class's InFolder, which is usable
// here because a base is constructed before the members of the derived class.
class SettingsFileTest : public testing::RecordsTest {
 protected:
  std::string ReadFrom(const QByteArray& text) {
    PutBytes(path_, text);
    return ReadLastPaidJacks(path_);
  }
  const QString path_ = InFolder(QStringLiteral("Poker.ini"));
};

// The result is text, not a number. A key that is present gives what stands after its "=", so
// "abc" stays "abc" and an empty value stays empty. Only a missing section or key gives "0".
TEST_F(SettingsFileTest, FindsTheValueOrGivesZero) {
  struct Case {
    const char* name;
    QByteArray text;
    std::string value;
  };
  // The 23-digit value is cut after 19 characters, not rejected or rounded, and the next case
  // shows that exactly 19 pass uncut. The binary case passes its length, 12, because it holds a
  // zero byte that would otherwise end the text early.
  const Case cases[] = {
      {"plain", "[Video Poker]\r\nLastPaidJacks=90\r\n", "90"},
      {"among others", "[Other]\nLastPaidJacks=5\n[Video Poker]\nA=1\nLastPaidJacks=40\nB=2\n", "40"},
      {"other case", "[VIDEO poker]\nlastpaidJACKS=12\n", "12"},
      {"blanks around", "[Video Poker]\nLastPaidJacks  =  7  \n", "7"},
      {"first match wins", "[Video Poker]\nLastPaidJacks=1\nLastPaidJacks=2\n", "1"},
      {"first 19 characters", "[Video Poker]\nLastPaidJacks=12345678901234567890123\n",
       "1234567890123456789"},
      {"exactly 19", "[Video Poker]\nLastPaidJacks=1234567890123456789\n", "1234567890123456789"},
      {"not a number kept as text", "[Video Poker]\nLastPaidJacks=abc\n", "abc"},
      {"empty value", "[Video Poker]\nLastPaidJacks=\n", ""},
      // Indented lines are ordinary lines here, not the continuation of
      // the value above them.
      {"indented after a value", "[Video Poker]\nOther=1\n   LastPaidJacks=90\n", "90"},
      {"indented section", "  [Video Poker]\n\tLastPaidJacks=33\n", "33"},
      {"indented line does not extend a value", "[Video Poker]\nLastPaidJacks=8\n  0\n", "8"},
      {"CR alone ends a line", "[Video Poker]\rLastPaidJacks=90\r1=2\r", "90"},
      {"CR inside a CR LF file", "[Video Poker]\r\nLastPaidJacks=90\r1\r\n", "90"},
      {"missing section", "[Poker]\nLastPaidJacks=90\n", "0"},
      {"missing key", "[Video Poker]\nLastPaid=90\n", "0"},
      {"empty file", "", "0"},
      {"binary", QByteArray("\x01\xff[\x00\x7f=\n==[]\n", 12), "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadFrom(c.text), c.value) << c.name;
}

// The path is tried first with nothing there and then with a folder of that name, which exists but
// has no text to read. Both must look like a file without the key.
TEST_F(SettingsFileTest, MissingOrUnreadableFileGivesZero) {
  EXPECT_EQ(ReadLastPaidJacks(path_), "0");
  QDir(dir_.path()).mkdir(QStringLiteral("Poker.ini"));
  EXPECT_EQ(ReadLastPaidJacks(path_), "0");
}

TEST_F(SettingsFileTest, HugeFilesAreReadOnlyInPart) {
  // A long line, cut into pieces, must not bring in a key hidden inside it.
  QByteArray longLine = "[Video Poker]\n;" + QByteArray(1000, ' ') + "LastPaidJacks=7\n";
  // The key sits in a comment line after 1000 blanks. If a later piece of that line counted as a
  // line of its own, it would look like an indented key, which is accepted elsewhere, and give
  // "7".
  EXPECT_EQ(ReadFrom(longLine), "0");

  QByteArray big = "[Video Poker]\nLastPaidJacks=44\n" + QByteArray(10 * 1024 * 1024, 'x');
  EXPECT_EQ(ReadFrom(big), "44");
  EXPECT_EQ(ReadFrom(QByteArray(10 * 1024 * 1024, '\n')), "0");
}

// 90 credits give 90 * 0.25 = 22.5. Text that is not wholly a finite number gives 0, and so does
// 1e39, which a double can hold but a float cannot. Exact comparison works because multiplying by
// a quarter only shifts the exponent.
TEST(LastPaid, AmountIsTheCreditsTimesAQuarter) {
  struct Case {
    const char* value;
    float amount;
  };
  const Case cases[] = {{"90", 22.5f}, {"40", 10.0f}, {"0", 0.0f}, {"1", 0.25f},
                        {" 3 ", 0.75f}, {"-8", -2.0f}, {"abc", 0.0f}, {"", 0.0f},
                        {"inf", 0.0f}, {"nan", 0.0f}, {"1e999", 0.0f}, {"1e39", 0.0f},
                        {"12abc", 0.0f}, {"0.1", 0.1f * 0.25f}};
  for (const Case& c : cases) EXPECT_EQ(LastPaidAmount(c.value), c.amount) << c.value;
}

TEST(LastPaid, CaptionIsTheLocalesCurrency) {
  const QLocale us(QLocale::English, QLocale::UnitedStates);
  EXPECT_EQ(LastPaidCaption("90", us), QStringLiteral("$22.50"));
  EXPECT_EQ(LastPaidCaption("40", us), QStringLiteral("$10.00"));
  EXPECT_EQ(LastPaidCaption("abc", us), QStringLiteral("$0.00"));
  // The German text is built by the same Qt call, so the check follows the locale data of the Qt
  // in use, not a spelling fixed here.
  const QLocale de(QLocale::German, QLocale::Germany);
  EXPECT_EQ(LastPaidCaption("90", de), de.toCurrencyString(22.5));
}

}  // namespace
}  // namespace morvane
