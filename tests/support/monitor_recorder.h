#pragma once
// Records what a null sink plays (parec of its monitor), with the time at
// which each sample was played on this process's steady clock, and finds
// the sounds in it.

#include <QString>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "support/child_process.h"
#include "support/pulse_server.h"

namespace morvane::testing {

using SteadyTime = std::chrono::steady_clock::time_point;

// One sound heard: where it starts and ends, and which of the references
// it begins like (-1: none).
struct HeardSound {
  SteadyTime start;
  SteadyTime end;
  int which = -1;
  double Milliseconds() const { return std::chrono::duration<double, std::milli>(end - start).count(); }
};

class MonitorRecorder {
 public:
  static constexpr int kRate = 44100;  // mono 16-bit

  explicit MonitorRecorder(const PulseServer& server);
  ~MonitorRecorder();
  MonitorRecorder(const MonitorRecorder&) = delete;
  MonitorRecorder& operator=(const MonitorRecorder&) = delete;

  // Starts recording; true once the first samples have come (5 s at most).
  bool Start();
  void Stop();

  // The sounds recorded so far: a sound is a run of samples above the noise
  // floor that ends with 20 ms below it. references are mono 44.1 kHz.
  std::vector<HeardSound> Sounds(const std::vector<std::vector<std::int16_t>>& references) const;
  // The time of the last sample recorded so far: a sound that ended more
  // than 20 ms before it is whole.
  SteadyTime RecordedUntil() const;

 private:
  void Read(int fd);
  void Keep();
  // For each read, the time of sample 0 as the reads from it on bound it;
  // and a sample's time by them. With mutex_ held.
  std::vector<SteadyTime> Origins() const;
  SteadyTime TimeOf(const std::vector<SteadyTime>& origins, std::size_t sample) const;

  const PulseServer& server_;
  ChildProcess parec_;
  std::thread reader_;
  mutable std::mutex mutex_;
  std::vector<std::int16_t> samples_;
  // The time of sample 0 by the earliest arrival (until the first samples,
  // whether any came).
  SteadyTime first_ = SteadyTime::max();
  std::chrono::microseconds ahead_{0};
  std::atomic<bool> started_{false};
  // Each read's arrival and the samples recorded by then: a jump in their
  // lateness shows samples the recorder lost.
  std::vector<std::pair<SteadyTime, std::size_t>> arrivals_;
};

// The file's samples as the monitor records them: mono, 44.1 kHz.
std::vector<std::int16_t> ReferenceSamples(const QString& wavePath);
// How long the reference is heard, from its start to its last sample above
// the noise floor.
double AudibleMilliseconds(const std::vector<std::int16_t>& reference);

double MillisecondsBetween(SteadyTime from, SteadyTime to);

// The first sound heard that starts within the window around the moment,
// or nullptr. It points into the list, so the list must outlive it.
const HeardSound* HeardNear(const std::vector<HeardSound>& heard, SteadyTime at,
                            double beforeMs, double afterMs);
const HeardSound* HeardNear(std::vector<HeardSound>&& heard, SteadyTime at, double beforeMs,
                            double afterMs) = delete;

}  // namespace morvane::testing
