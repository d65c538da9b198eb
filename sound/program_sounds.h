#pragma once
// The sound files of the program folder as the sound thread reads them:
// opened without waiting, played only when they are regular files, read
// only up to a bound, and a file that failed is not read again until it
// changes. Nothing here runs on the window thread.

#include <sys/stat.h>

#include <QHash>
#include <QString>
#include <cstddef>
#include <memory>
#include <optional>

#include "sound/sound_file.h"

namespace morvane {

// Reading stops here: at 44.1 kHz this is 34 s, longer than the longest
// count-up (2400 credits, about 26 s). A longer file plays its first part.
inline constexpr std::size_t kMaxSoundFrames = 1'500'000;
// And what is kept of a decoded sound: 16-bit samples, 6 MB (stereo keeps
// all its frames, more channels fewer).
inline constexpr std::size_t kMaxSoundSamples = 3'000'000;

// Opens the sound file of that name in the program folder, for reading,
// without waiting (a FIFO or a device opens at once); -1 when it cannot
// be opened.
int OpenSoundFile(const QString& name);

// The one call to the decoder: the sound of the open file, at most
// kMaxSoundFrames of it read and kMaxSoundSamples kept; nothing when it
// cannot be played.
std::optional<DecodedSound> DecodeSound(int fd);

// What tells one state of a file from another.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  bool operator==(const FileIdentity& other) const;
};

class ProgramSounds {
 public:
  struct Sound {
    FileIdentity file;
    std::shared_ptr<const DecodedSound> pcm;  // nullptr: the file failed
  };

  // The sound of that name as its file stands now, or nullptr when it is
  // missing, not a regular file, or cannot be played.
  const Sound* Find(const QString& name);

  // For tests: how often a file has been read.
  int reads() const { return reads_; }

 private:
  QHash<QString, Sound> sounds_;
  int reads_ = 0;
};

}  // namespace morvane
