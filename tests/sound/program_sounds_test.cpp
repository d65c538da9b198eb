// The sound files as the sound thread reads them: only regular files, never
// waiting on one, never more than a bound of one, and a file that failed
// is read again only once it has changed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "shell/program_folder.h"
#include "sound/program_sounds.h"
#include "support/wave_bytes.h"

namespace morvane {
namespace {

// A PCM wave header whose data chunk claims dataBytes, followed by them.
QByteArray Wave(int channels, int bits, std::uint32_t dataBytes, char fill = 0x10) {
  return testing::Riff(testing::Format(1, channels, 44100, bits) +
                       testing::Chunk("data", QByteArray(static_cast<qsizetype>(dataBytes), fill)));
}

class ProgramSoundsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    SetProgramFolder(folder.path());
  }
  void TearDown() override { SetProgramFolder(QString()); }
  QString Path(const char* name) const { return QDir(folder.path()).filePath(QString::fromLatin1(name)); }
  void Write(const char* name, const QByteArray& bytes) {
    QFile file(Path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
  }
  const ProgramSounds::Sound* Find(const char* name) { return sounds.Find(QString::fromLatin1(name)); }

  QTemporaryDir folder;
  ProgramSounds sounds;
};

TEST_F(ProgramSoundsTest, OpensTheNameInTheProgramFolder) {
  Write("deal.wav", Wave(1, 16, 8));
  for (const QString& programFolder : {folder.path(), folder.path() + "/"}) {
    SetProgramFolder(programFolder);
    const int fd = OpenSoundFile(QStringLiteral("deal.wav"));
    ASSERT_GE(fd, 0) << programFolder.toStdString();
    close(fd);
  }
  EXPECT_LT(OpenSoundFile(QStringLiteral("win.wav")), 0);
}

TEST_F(ProgramSoundsTest, WhatIsNotARegularFileIsSilentAndNeverRead) {
  // Opening a FIFO for reading would wait for a writer, and /dev/zero never
  // ends: neither may hold the sound thread.
  ASSERT_EQ(mkfifo(Path("fifo.wav").toLocal8Bit().constData(), 0600), 0);
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), Path("zero.wav")));
  ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("folder.wav")));
  ASSERT_TRUE(QFile::link(Path("fifo.wav"), Path("link-to-fifo.wav")));
  for (const char* name : {"fifo.wav", "zero.wav", "folder.wav", "link-to-fifo.wav", "missing.wav"})
    EXPECT_EQ(Find(name), nullptr) << name;
  EXPECT_EQ(sounds.reads(), 0);
}

TEST_F(ProgramSoundsTest, AGoodFileIsReadOnceAndKeptWhileItStaysTheSame) {
  Write("deal.wav", Wave(2, 16, 400));
  const ProgramSounds::Sound* sound = Find("deal.wav");
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->pcm->rate, 44100);
  EXPECT_EQ(sound->pcm->channels, 2);
  EXPECT_EQ(sound->pcm->samples.size(), 200u);
  EXPECT_NE(Find("deal.wav"), nullptr);
  EXPECT_EQ(sounds.reads(), 1);
}

TEST_F(ProgramSoundsTest, AFileThatFailedIsReadAgainOnlyOnceItHasChanged) {
  Write("win.wav", "RIFF but not a wave");
  EXPECT_EQ(Find("win.wav"), nullptr);
  EXPECT_EQ(Find("win.wav"), nullptr);
  EXPECT_EQ(sounds.reads(), 1) << "an unchanged broken file was read again";

  Write("win.wav", Wave(1, 16, 8));  // mended: another size and time
  EXPECT_NE(Find("win.wav"), nullptr);
  EXPECT_EQ(sounds.reads(), 2);

  // Changed in place to the same size: its time tells.
  Write("win.wav", Wave(1, 16, 8, 0x20));
  timespec later[2] = {{0, UTIME_OMIT}, {time(nullptr) + 5, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, Path("win.wav").toLocal8Bit().constData(), later, 0), 0);
  const ProgramSounds::Sound* sound = Find("win.wav");
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->pcm->samples.front(), 0x2020);
  EXPECT_EQ(sounds.reads(), 3);
}

TEST_F(ProgramSoundsTest, ALongFileIsReadAndKeptOnlyUpToTheBound) {
  struct Case {
    const char* name;
    int channels, bits;
    std::size_t samples;
  };
  // Mono and stereo keep their first frames up to the bound on frames; six
  // channels keep what the bound on samples leaves.
  for (const Case& c : {Case{"long-mono.wav", 1, 8, kMaxSoundFrames}, Case{"long-stereo.wav", 2, 16, 2 * kMaxSoundFrames},
                        Case{"long-six.wav", 6, 16, kMaxSoundSamples}}) {
    Write(c.name, Wave(c.channels, c.bits, 40'000'000 / static_cast<std::uint32_t>(c.channels * c.bits / 8) *
                                               static_cast<std::uint32_t>(c.channels * c.bits / 8)));
    const ProgramSounds::Sound* sound = Find(c.name);
    ASSERT_NE(sound, nullptr) << c.name;
    EXPECT_EQ(sound->pcm->samples.size(), c.samples) << c.name;
    EXPECT_LE(sound->pcm->samples.size(), kMaxSoundSamples) << c.name;
  }
}

}  // namespace
}  // namespace morvane
