/*
 * Looks up sounds by name and caches each decoded result, failures included, with the identity of
 * its file. A lookup first compares that identity with a fresh stat, and opens the file only when
 * they differ or nothing is cached. Decoding then trims the samples to a bound.
 */
#include "sound/program_sounds.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>

#include "shell/program_folder.h"
#include "sound/sound_file.h"

namespace morvane {

int OpenSoundFile(const QString& name) {
  return OpenProgramFile(QFile::encodeName(name).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

std::optional<DecodedSound> DecodeSound(int fd) {
  std::optional<DecodedSound> sound = ReadSoundFile(fd, kMaxSoundFrames);
  if (!sound || sound->channels < 1) return std::nullopt;
  // Dividing first keeps whole frames: 7 channels give 3,000,000 / 7 = 428,571 frames, so
  // 2,999,997 samples.
  const std::size_t keep = kMaxSoundSamples / static_cast<std::size_t>(sound->channels) * sound->channels;
  if (sound->samples.size() > keep) sound->samples.resize(keep);
  if (sound->samples.empty()) return std::nullopt;
  return sound;
}

bool FileIdentity::operator==(const FileIdentity& other) const {
  return device == other.device && inode == other.inode && size == other.size &&
         modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
}

namespace {

FileIdentity IdentityOf(const struct stat& st) { return {st.st_dev, st.st_ino, st.st_size, st.st_mtim}; }

}  // namespace

// The result points into sounds_, so a later call that inserts may invalidate it; a copy of pcm
// keeps the samples alive.
const ProgramSounds::Sound* ProgramSounds::Find(const QString& name) {
  auto known = sounds_.find(name);
  // A sound played before costs one look at its file, not an open.
  struct stat st;
  const QByteArray bytes = QFile::encodeName(name);
  if (known != sounds_.end() && StatProgramFile(bytes.constData(), &st) == 0 && S_ISREG(st.st_mode) &&
      known->file == IdentityOf(st))
    return known->pcm ? &*known : nullptr;
  const int fd = OpenSoundFile(name);
  if (fd < 0) return nullptr;
  // A FIFO, a device or a folder is silent: it may never end, or never
  // begin.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return nullptr;
  }
  const FileIdentity file = IdentityOf(st);
  // The file may have changed since the first stat, so the opened descriptor's identity decides; a
  // match needs no decoding.
  if (known == sounds_.end() || !(known->file == file)) {
    ++reads_;
    std::optional<DecodedSound> pcm = DecodeSound(fd);
    known = sounds_.insert(name, Sound{file, pcm ? std::make_shared<const DecodedSound>(std::move(*pcm)) : nullptr});
  }
  close(fd);
  return known->pcm ? &*known : nullptr;
}

}  // namespace morvane
