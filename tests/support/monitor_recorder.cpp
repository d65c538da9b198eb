#include "support/monitor_recorder.h"

#include <unistd.h>

#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/reference_wave.h"

namespace morvane::testing {
namespace {

constexpr int kFloor = 100;         // about -50 dB: the sounds' tails end above it
constexpr int kGapSamples = 882;    // 20 ms of silence ends a sound
constexpr int kMatchSamples = 441;  // a sound is known by its first 10 ms
constexpr int kEarly = 32;  // samples
constexpr int kLate = 400;

// Normalised correlation of the recording from start with the reference.
// The recording may start a little late into the sound (a quiet attack
// under the floor) or a few milliseconds into it (a server late to mix).
double Likeness(const std::vector<std::int16_t>& rec, std::size_t start,
                const std::vector<std::int16_t>& ref) {
  double best = 0;
  for (int shift = -kEarly; shift <= kLate; ++shift) {
    const long recAt = static_cast<long>(start) + std::min(shift, 0);
    const long refAt = std::max(shift, 0);
    double xy = 0, xx = 0, yy = 0;
    for (long i = 0; i < kMatchSamples; ++i) {
      if (recAt + i < 0 || recAt + i >= static_cast<long>(rec.size()) ||
          refAt + i >= static_cast<long>(ref.size()))
        break;
      const double x = rec[static_cast<std::size_t>(recAt + i)];
      const double y = ref[static_cast<std::size_t>(refAt + i)];
      xy += x * y;
      xx += x * x;
      yy += y * y;
    }
    if (xx > 0 && yy > 0) best = std::max(best, xy / std::sqrt(xx * yy));
  }
  return best;
}

}  // namespace

double MillisecondsBetween(SteadyTime from, SteadyTime to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

const HeardSound* HeardNear(const std::vector<HeardSound>& heard, SteadyTime at,
                            double beforeMs, double afterMs) {
  for (const HeardSound& sound : heard) {
    const double offset = MillisecondsBetween(at, sound.start);
    if (offset >= -beforeMs && offset <= afterMs) return &sound;
  }
  return nullptr;
}

std::vector<std::int16_t> ReferenceSamples(const QString& wavePath) {
  const std::optional<PcmSound> sound = ReadWaveFile(wavePath);
  if (!sound) return {};
  std::vector<std::int16_t> mono = Converted(*sound, MonitorRecorder::kRate, 1);
  // From its first sample above the floor, as the recording is cut.
  const auto first = std::find_if(mono.begin(), mono.end(), [](std::int16_t v) { return std::abs(v) > kFloor; });
  return std::vector<std::int16_t>(first, mono.end());
}

double AudibleMilliseconds(const std::vector<std::int16_t>& reference) {
  const auto last = std::find_if(reference.rbegin(), reference.rend(),
                                 [](std::int16_t v) { return std::abs(v) > kFloor; });
  return static_cast<double>(reference.rend() - last) * 1000.0 / MonitorRecorder::kRate;
}

MonitorRecorder::MonitorRecorder(const PulseServer& server) : server_(server) {}

MonitorRecorder::~MonitorRecorder() { Stop(); }

bool MonitorRecorder::Start() {
  int fds[2];
  if (pipe(fds) != 0) return false;
  const bool started = parec_.Start(
      QStringLiteral("/usr/bin/parec"),
      {"-d", server_.sink() + ".monitor", "--raw", "--format=s16le", "--rate=44100", "--channels=1",
       "--latency-msec=5", "--client-name=recorder"},
      server_.Environment(), -1, fds[1]);
  close(fds[1]);
  if (!started) {
    close(fds[0]);
    return false;
  }
  reader_ = std::thread([this, fd = fds[0]] { Read(fd); });
  for (int i = 0; i < 250 && !started_; ++i) QThread::msleep(20);
  // The null sink mixes one block of its latency ahead of its clock, and
  // the samples come at once: without this they would seem early by it.
  QByteArray sinks;
  const QRegularExpression configured(QStringLiteral("configured (\\d+) usec"));
  if (server_.Pactl({"list", "sinks"}, &sinks)) {
    const QRegularExpressionMatch m = configured.match(QString::fromLatin1(sinks));
    if (m.hasMatch()) {
      std::lock_guard lock(mutex_);
      ahead_ = std::chrono::microseconds(m.captured(1).toLongLong());
    }
  }
  return started_;
}

void MonitorRecorder::Stop() {
  parec_.Kill();  // the reader sees the end of the pipe
  if (reader_.joinable()) reader_.join();
  Keep();
}

// With MORVANE_KEEP_RECORDING set to a folder, the recording is left there
// (raw s16le mono 44.1 kHz, for sox) with each read's lateness, to look at
// a failure by ear and eye.
void MonitorRecorder::Keep() {
  const char* folder = std::getenv("MORVANE_KEEP_RECORDING");
  std::lock_guard lock(mutex_);
  if (folder == nullptr || samples_.empty()) return;
  const std::string base = std::string(folder) + "/recording-" + std::to_string(getpid()) + "-" +
                           std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
  if (FILE* raw = std::fopen((base + ".raw").c_str(), "wb")) {
    std::fwrite(samples_.data(), sizeof(std::int16_t), samples_.size(), raw);
    std::fclose(raw);
  }
  if (FILE* log = std::fopen((base + ".reads").c_str(), "w")) {
    for (const auto& [at, count] : arrivals_) {
      const double late = std::chrono::duration<double, std::milli>(at - first_).count() - count * 1000.0 / kRate;
      std::fprintf(log, "%zu %.3f\n", count, late);
    }
    std::fclose(log);
  }
}

void MonitorRecorder::Read(int fd) {
  std::vector<char> buffer(8192);
  char odd = 0;
  bool haveOdd = false;
  for (;;) {
    const ssize_t n = read(fd, buffer.data(), buffer.size());
    if (n <= 0) break;
    const SteadyTime now = std::chrono::steady_clock::now();
    std::lock_guard lock(mutex_);
    for (ssize_t i = 0; i < n; ++i) {
      if (!haveOdd) {
        odd = buffer[static_cast<std::size_t>(i)];
        haveOdd = true;
        continue;
      }
      samples_.push_back(static_cast<std::int16_t>(
          static_cast<std::uint8_t>(odd) | (static_cast<std::uint8_t>(buffer[static_cast<std::size_t>(i)]) << 8)));
      haveOdd = false;
    }
    const auto played = std::chrono::nanoseconds(static_cast<long long>(samples_.size() * 1e9 / kRate));
    first_ = std::min(first_, now - played);
    arrivals_.emplace_back(now, samples_.size());
    started_ = true;
  }
  close(fd);
}

// Samples cannot arrive before they are played, so each read bounds the
// time of sample 0 from above. Under load the server may drop samples the
// recorder was too slow to take: each loss moves that time later for every
// sample after it, never earlier. So a sample's time comes from the
// earliest bound among the reads from its own on, not from the recording's
// first reads: one global bound would put every sound after a loss early
// by what was lost.
std::vector<SteadyTime> MonitorRecorder::Origins() const {
  std::vector<SteadyTime> origins(arrivals_.size());
  SteadyTime earliest = SteadyTime::max();
  for (std::size_t k = arrivals_.size(); k-- > 0;) {
    const auto& [at, count] = arrivals_[k];
    earliest = std::min(earliest, at - std::chrono::nanoseconds(static_cast<long long>(count * 1e9 / kRate)));
    origins[k] = earliest;
  }
  return origins;
}

SteadyTime MonitorRecorder::TimeOf(const std::vector<SteadyTime>& origins, std::size_t sample) const {
  // The read that brought the sample: the first whose count passes it.
  const auto read = std::upper_bound(arrivals_.begin(), arrivals_.end(), sample,
                                     [](std::size_t s, const auto& arrival) { return s < arrival.second; });
  const std::size_t k = read == arrivals_.end() ? arrivals_.size() - 1 : static_cast<std::size_t>(read - arrivals_.begin());
  return origins[k] + ahead_ + std::chrono::nanoseconds(static_cast<long long>(sample * 1e9 / kRate));
}

SteadyTime MonitorRecorder::RecordedUntil() const {
  std::lock_guard lock(mutex_);
  if (samples_.empty()) return first_;
  return TimeOf(Origins(), samples_.size());
}

std::vector<HeardSound> MonitorRecorder::Sounds(
    const std::vector<std::vector<std::int16_t>>& references) const {
  std::lock_guard lock(mutex_);
  std::vector<HeardSound> heard;
  const std::vector<SteadyTime> origins = Origins();
  auto timeOf = [this, &origins](std::size_t sample) { return TimeOf(origins, sample); };
  const std::size_t n = samples_.size();
  std::size_t i = 0;
  while (i < n) {
    if (std::abs(samples_[i]) <= kFloor) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    std::size_t last = i;
    while (i < n && i - last < kGapSamples) {
      if (std::abs(samples_[i]) > kFloor) last = i;
      ++i;
    }
    HeardSound sound{timeOf(start), timeOf(last + 1), -1};
    double best = 0.8;  // below that it sounds like neither
    for (std::size_t r = 0; r < references.size(); ++r) {
      const double likeness = Likeness(samples_, start, references[r]);
      if (likeness > best) {
        best = likeness;
        sound.which = static_cast<int>(r);
      }
    }
    heard.push_back(sound);
  }
  return heard;
}

}  // namespace morvane::testing
