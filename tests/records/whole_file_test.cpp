// A replaced record keeps what the player set on it: running the game once
// as root must not take his files from him.
#include <QFile>
#include <sys/stat.h>
#include <unistd.h>

#include "records/record_paths.h"
#include "records/text_item_file.h"
#include "records_fixture.h"

namespace morvane {
namespace {

using testing::Bytes;
using testing::PutBytes;

class WholeFileTest : public testing::RecordsTest {};

// lstat describes the path itself, so a symbolic link would be reported as a link and not as its
// target. On failure the check is recorded and a zeroed struct comes back, so the caller goes on.
struct stat StatOf(const QString& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
  return st;
}

TEST_F(WholeFileTest, AReplacedFileKeepsItsOwnerGroupAndMode) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving files to another user needs root";
  struct Case {
    const char* name;
    uid_t uid;
    gid_t gid;
    mode_t mode;
  } cases[] = {
      {"the player's 644 file", 65534, 65534, 0644},
      {"the player's mode-000 file", 65534, 65534, 0000},
      {"a file of the player's group", 0, 65534, 0664},
      {"root's own 600 file", 0, 0, 0600},
  };
  const QString path = HighScoreFilePath();
  // Owner, group and mode are set on the old file before each write, and the new file must carry
  // the same three. Mode 0000 matters because a copy made with default permissions would give it
  // rights it never had.
  for (const Case& c : cases) {
    PutBytes(path, QByteArray("\"OLD: 10\"\r\n"));
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), c.uid, c.gid), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), c.mode), 0);
    // The old file still holds its inode while its successor is made, so a different number
    // afterwards proves a replacement.
    const ino_t before = StatOf(path).st_ino;
    WriteTextItemFile(HighScoreFile(), QStringLiteral("ANN: 90"));
    const struct stat st = StatOf(path);
    EXPECT_NE(st.st_ino, before) << c.name << ": replaced, not written in place";
    EXPECT_EQ(st.st_uid, c.uid) << c.name;
    EXPECT_EQ(st.st_gid, c.gid) << c.name;
    // The mask drops the file type bits that st_mode also holds.
    EXPECT_EQ(st.st_mode & 07777, c.mode) << c.name;
    EXPECT_EQ(Bytes(path), QByteArray("\"ANN: 90\"\r\n")) << c.name;
  }
}

TEST_F(WholeFileTest, ANewFileIsMadeAsAnyProgramMakesOne) {
  // The mask is fixed so that the expected mode does not depend on the user's shell: 0666 without
  // the bits of 022 is 0644. The former mask is put back before the checks.
  const mode_t mask = ::umask(022);
  WriteTextItemFile(BestScoreFile(), QStringLiteral("90"));
  ::umask(mask);
  const struct stat st = StatOf(BestScoreFilePath());
  EXPECT_EQ(st.st_mode & 07777, 0644u);
  EXPECT_EQ(st.st_uid, ::geteuid());
  EXPECT_EQ(Bytes(BestScoreFilePath()), QByteArray("\"90\"\r\n"));
}

}  // namespace
}  // namespace morvane
