#pragma once
// Wave files (and others) made here by libsndfile's writer, in memory, and
// handed to a reader on a descriptor of their own.

#include <sndfile.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace morvane::testing {

namespace made_sound_detail {

struct Memory {
  std::string bytes;
  sf_count_t at = 0;
};

inline sf_count_t Length(void* m) { return static_cast<sf_count_t>(static_cast<Memory*>(m)->bytes.size()); }
inline sf_count_t Seek(sf_count_t offset, int whence, void* data) {
  Memory& m = *static_cast<Memory*>(data);
  m.at = (whence == SEEK_CUR ? m.at : whence == SEEK_END ? Length(data) : 0) + offset;
  return m.at;
}
inline sf_count_t Read(void* into, sf_count_t count, void* data) {
  Memory& m = *static_cast<Memory*>(data);
  const sf_count_t n = std::max<sf_count_t>(0, std::min(count, Length(data) - m.at));
  if (n > 0) std::memcpy(into, m.bytes.data() + m.at, static_cast<std::size_t>(n));
  m.at += n;
  return n;
}
inline sf_count_t Write(const void* from, sf_count_t count, void* data) {
  Memory& m = *static_cast<Memory*>(data);
  const auto end = static_cast<std::size_t>(m.at + count);
  if (m.bytes.size() < end) m.bytes.resize(end);
  std::memcpy(m.bytes.data() + m.at, from, static_cast<std::size_t>(count));
  m.at += count;
  return count;
}
inline sf_count_t Tell(void* m) { return static_cast<Memory*>(m)->at; }

}  // namespace made_sound_detail

// A file of that format (SF_FORMAT_WAV | SF_FORMAT_PCM_16, say) holding the
// interleaved frames; empty when libsndfile cannot write that format.
inline std::string MadeSoundFile(int format, int channels, int rate, const std::vector<std::int16_t>& samples) {
  using namespace made_sound_detail;
  Memory memory;
  SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
  SF_INFO info{};
  info.format = format;
  info.channels = channels;
  info.samplerate = rate;
  SNDFILE* file = sf_open_virtual(&io, SFM_WRITE, &info, &memory);
  if (!file) return {};
  // Floating-point files hold full scale as 1, as other programs write them.
  sf_command(file, SFC_SET_SCALE_INT_FLOAT_WRITE, nullptr, SF_TRUE);
  const sf_count_t frames = static_cast<sf_count_t>(samples.size()) / channels;
  const bool written = sf_writef_short(file, samples.data(), frames) == frames;
  sf_close(file);
  return written ? memory.bytes : std::string();
}

// What libsndfile itself makes of the bytes, read from memory: its header's
// frame count, rate and channels, and the format; false when it opens none.
inline bool SoundFileHeader(const std::string& bytes, SF_INFO& info) {
  using namespace made_sound_detail;
  Memory memory{bytes};
  SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
  info = SF_INFO{};
  SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &memory);
  if (!file) return false;
  sf_close(file);
  return true;
}

// A regular file in memory holding the bytes, its offset at the start; the
// caller closes it.
inline int MemoryFile(const std::string& bytes) {
  const int fd = memfd_create("sound", MFD_CLOEXEC);
  if (fd < 0) return -1;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) {
      close(fd);
      return -1;
    }
    done += static_cast<std::size_t>(n);
  }
  lseek(fd, 0, SEEK_SET);
  return fd;
}

}  // namespace morvane::testing
