// Record names that stand for no plain file (a FIFO, a device, a socket, a
// folder): they read as missing without the reader ever waiting, and no
// write puts a file in their place.
#include <QDir>
#include <QFileInfo>
#include <stdexcept>
#include <string>

#include "support/odd_files.h"
#include "records/record_paths.h"
#include "records/settings_file.h"
#include "records/text_item_file.h"
#include "records_fixture.h"

namespace morvane {
namespace {

using testing::Bytes;
using testing::MakeOdd;
using testing::OddKind;
using testing::PutBytes;
using testing::TypeAt;

constexpr OddKind kKinds[] = {OddKind::Fifo, OddKind::Device, OddKind::Socket, OddKind::Folder,
                              OddKind::LinkToFifo};

class OddFilesTest : public testing::RecordsTest {
 protected:
  // A name of its own for each kind, so the cases do not meet.
  QString OddPath(OddKind kind, const char* suffix) {
    return InFolder(QStringLiteral("odd%1.%2").arg(static_cast<int>(kind)).arg(QLatin1String(suffix)));
  }
};

TEST_F(OddFilesTest, ReadAsMissing) {
  for (OddKind kind : kKinds) {
    const QString item = OddPath(kind, "inf"), ini = OddPath(kind, "ini");
    if (!MakeOdd(item, kind) || !MakeOdd(ini, kind)) {
      ADD_FAILURE() << "cannot make a " << Name(kind) << " here";
      continue;
    }
    // A FIFO with no writer would hold a blocking open for good.
    EXPECT_EQ(ReadTextItemFile(item), QString()) << Name(kind);
    EXPECT_EQ(ReadLastPaidJacks(ini), "0") << Name(kind);
  }
}

TEST_F(OddFilesTest, AWriteIsRefusedAndLeavesThemAsTheyAre) {
  for (OddKind kind : kKinds) {
    const QString path = OddPath(kind, "inf");
    if (!MakeOdd(path, kind)) {
      ADD_FAILURE() << "cannot make a " << Name(kind) << " here";
      continue;
    }
    const mode_t type = TypeAt(path);
    std::string description;
    try {
      WriteTextItemFile(path, QStringLiteral("ANN: 135"));
    } catch (const std::runtime_error& e) {
      description = e.what();
    }
    EXPECT_NE(description.find(QFileInfo(path).fileName().toStdString()), std::string::npos)
        << Name(kind) << ": " << description;
    EXPECT_EQ(TypeAt(path), type) << Name(kind);
    if (kind == OddKind::LinkToFifo) {
      EXPECT_EQ(TypeAt(path + ".fifo"), mode_t{S_IFIFO});
    }
  }
  EXPECT_TRUE(QDir(dir_.path()).entryList({"*.inf.*"}, QDir::AllEntries | QDir::Hidden | QDir::System)
                  == QStringList{QStringLiteral("odd4.inf.fifo")})
      << "no temporary file left behind";
}

TEST_F(OddFilesTest, ALinkToAPlainFileIsWrittenThrough) {
  const QString target = InFolder(QStringLiteral("kept.inf"));
  const QString link = HighScoreFilePath();
  PutBytes(target, QByteArray("\"ANN: 135\"\r\n"));
  ASSERT_TRUE(QFile::link(target, link));
  WriteTextItemFile(link, QStringLiteral("BOB: 200"));
  EXPECT_EQ(TypeAt(link), mode_t{S_IFLNK});
  EXPECT_EQ(Bytes(target), QByteArray("\"BOB: 200\"\r\n"));
  EXPECT_EQ(ReadTextItemFile(link), QStringLiteral("BOB: 200"));
}

}  // namespace
}  // namespace morvane
