// The program folder is held open and its files are reached by name: links
// inside it still lead on, a dangling one fails cleanly, and neither a
// renamed folder nor a path near the system's limit matters.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "shell/program_folder.h"

namespace morvane {
namespace {

void Put(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

// What the file opened by name holds; "<errno name>" when it would not open.
std::string Opened(const char* name, int flags = O_RDONLY | O_CLOEXEC) {
  const int fd = OpenProgramFile(name, flags);
  if (fd < 0) return std::string("<") + strerrorname_np(errno) + ">";
  char buffer[64];
  const ssize_t n = ::read(fd, buffer, sizeof buffer);
  ::close(fd);
  return n < 0 ? "<read failed>" : std::string(buffer, static_cast<std::size_t>(n));
}

class ProgramFolderFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    folder_ = dir_.filePath(QStringLiteral("game"));
    ASSERT_TRUE(QDir().mkdir(folder_));
    Put(folder_ + "/High.inf", "high");
    Put(dir_.filePath(QStringLiteral("outside.inf")), "outside");
    ASSERT_TRUE(QFile::link(QStringLiteral("High.inf"), folder_ + "/link.inf"));
    ASSERT_TRUE(QFile::link(QStringLiteral("gone.inf"), folder_ + "/dangling.inf"));
    SetProgramFolder(folder_);
  }
  void TearDown() override { SetProgramFolder(QString()); }

  QTemporaryDir dir_;
  QString folder_;
};

TEST_F(ProgramFolderFileTest, OpensItsFilesByName) {
  struct Case {
    const char* name;
    int flags;
    std::string opened;
  } cases[] = {
      {"High.inf", O_RDONLY, "high"},
      {"link.inf", O_RDONLY, "high"},                    // a link in the folder leads on
      {"link.inf", O_RDONLY | O_NOFOLLOW, "<ELOOP>"},    // unless the caller says not to
      {"dangling.inf", O_RDONLY, "<ENOENT>"},
      {"missing.inf", O_RDONLY, "<ENOENT>"},
      {"../outside.inf", O_RDONLY, "<EINVAL>"},          // a name, never a path out
  };
  for (const Case& c : cases) EXPECT_EQ(Opened(c.name, c.flags | O_CLOEXEC), c.opened) << c.name;
  EXPECT_EQ(ProgramFolder(), folder_);
  EXPECT_TRUE(OpenProgramFolder());
}

TEST_F(ProgramFolderFileTest, StaysTheFolderOpenedWhenItIsRenamed) {
  ASSERT_TRUE(QDir().rename(folder_, dir_.filePath(QStringLiteral("moved"))));
  Put(dir_.filePath(QStringLiteral("game")), "");  // something else under the old name
  EXPECT_EQ(Opened("High.inf"), "high");
}

TEST_F(ProgramFolderFileTest, AFolderThatCannotBeOpenedSaysWhy) {
  SetProgramFolder(dir_.filePath(QStringLiteral("nowhere")));
  std::string reason;
  EXPECT_FALSE(OpenProgramFolder(&reason));
  EXPECT_NE(reason.find("nowhere\": No such file or directory"), std::string::npos) << reason;
  EXPECT_EQ(ProgramFolderFd(), -1);
  EXPECT_EQ(Opened("High.inf"), "<ENOENT>");
}

// Each step of the path short, the whole of it 4,082 bytes: the folder's
// own path fits the limit, its files' paths would not all.
TEST(ProgramFolderLongPathTest, ReachesFilesPastThePathLimit) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QByteArray path = QFile::encodeName(dir.path());
  while (path.size() < 4082) {
    const qsizetype step = std::min<qsizetype>(200, 4082 - path.size() - 1);
    path += '/' + QByteArray(step, 'd');
    ASSERT_EQ(::mkdir(path.constData(), 0700), 0) << path.size();
  }
  ASSERT_EQ(path.size(), 4082);
  SetProgramFolder(QFile::decodeName(path));
  const int fd = OpenProgramFile("High.inf.abcdef", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  EXPECT_GE(fd, 0) << strerrorname_np(errno);
  if (fd >= 0) ::close(fd);
  EXPECT_EQ(Opened("High.inf.abcdef"), "");
  // Its full path is too long for the temporary folder's own clean-up.
  EXPECT_EQ(::unlinkat(ProgramFolderFd(), "High.inf.abcdef", 0), 0);
  SetProgramFolder(QString());
}

}  // namespace
}  // namespace morvane
