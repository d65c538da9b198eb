#include "sound/sound_file.h"

#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>

#include "shell/runtime_library.h"

namespace morvane {
namespace {

// libsndfile, opened when the first sound is read: libpulse loads it too, so
// it is in memory by then anyway, and the first window does not wait for it.
#define MORVANE_SNDFILE_FUNCTIONS(X, P) X(P, open_virtual) X(P, close) X(P, readf_float)
MORVANE_RUNTIME_LIBRARY(SndfileLibrary, Sndfile, "libsndfile.so.1", MORVANE_SNDFILE_FUNCTIONS, sf_)

constexpr int kMaxRate = 384000;
constexpr sf_count_t kChunkFrames = 16384;

// The file as libsndfile sees it: read with pread at an offset of our own,
// so the caller's descriptor stays where it is.
struct Source {
  int fd;
  sf_count_t size;
  sf_count_t at = 0;
};

sf_count_t Length(void* source) { return static_cast<Source*>(source)->size; }

sf_count_t Seek(sf_count_t offset, int whence, void* data) {
  Source& source = *static_cast<Source*>(data);
  const sf_count_t base = whence == SEEK_CUR ? source.at : whence == SEEK_END ? source.size : 0;
  if ((offset > 0 && base > INT64_MAX - offset) || base + offset < 0) return -1;
  source.at = base + offset;
  return source.at;
}

sf_count_t Read(void* into, sf_count_t count, void* data) {
  Source& source = *static_cast<Source*>(data);
  sf_count_t done = 0;
  while (done < count) {
    const ssize_t n = pread(source.fd, static_cast<char*>(into) + done, static_cast<std::size_t>(count - done),
                            source.at + done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += n;
  }
  source.at += done;
  return done;
}

sf_count_t Write(const void*, sf_count_t, void*) { return 0; }

sf_count_t Tell(void* source) { return static_cast<Source*>(source)->at; }

// libsndfile gives every encoding as floats of full scale 1 (16-bit ones
// exactly, as n / 32768); a floating-point file may go beyond it, and is
// clipped rather than wrapped, or hold no number at all, which is silence.
std::int16_t ToInt16(float v) {
  if (std::isnan(v)) return 0;
  const float scaled = std::nearbyint(v * 32768.0f);
  return static_cast<std::int16_t>(std::clamp(scaled, -32768.0f, 32767.0f));
}

bool IsWave(int format) {
  const int type = format & SF_FORMAT_TYPEMASK;
  return type == SF_FORMAT_WAV || type == SF_FORMAT_WAVEX;
}

}  // namespace

std::optional<DecodedSound> ReadSoundFile(int fd, std::size_t maxFrames) {
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  const SndfileLibrary* sf = Sndfile();
  if (!sf) return std::nullopt;

  Source source{fd, st.st_size};
  SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
  SF_INFO info{};
  SNDFILE* file = sf->open_virtual(&io, SFM_READ, &info, &source);
  if (!file) return std::nullopt;
  std::optional<DecodedSound> sound;
  if (IsWave(info.format) && info.channels >= 1 && info.channels <= kMaxSoundChannels &&
      info.samplerate >= 1 && info.samplerate <= kMaxRate && info.frames >= 0) {
    const auto wanted = static_cast<sf_count_t>(std::min<std::uint64_t>(
        static_cast<std::uint64_t>(info.frames), maxFrames));
    const auto channels = static_cast<std::size_t>(info.channels);
    // Grown as the frames come, so a header that promises more than the file
    // holds costs only what the file holds.
    std::vector<std::int16_t> samples;
    std::vector<float> piece;
    sf_count_t done = 0;
    while (done < wanted) {
      const sf_count_t chunk = std::min(kChunkFrames, wanted - done);
      piece.resize(static_cast<std::size_t>(chunk) * channels);
      if (sf->readf_float(file, piece.data(), chunk) != chunk) break;
      for (const float v : piece) samples.push_back(ToInt16(v));
      done += chunk;
    }
    if (done == wanted) sound = DecodedSound{info.samplerate, info.channels, std::move(samples)};
  }
  sf->close(file);
  return sound;
}

}  // namespace morvane
