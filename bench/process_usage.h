#pragma once
// What another process has used so far, read from /proc: CPU time to the
// nanosecond (the scheduler's own count, summed over its threads), the
// times its threads went to sleep and were woken, and its resident memory.

#include <string>
#include <sys/types.h>
#include <vector>

namespace morvane {

struct ThreadUsage {
  std::string name;  // the thread's name as the kernel has it
  double cpuSeconds = 0;
  long wakeups = 0;  // voluntary context switches: each sleep ends in one wake-up
};

struct ProcessUsage {
  bool ok = false;
  double cpuSeconds = 0;  // of the threads alive now
  long wakeups = 0;
  long rssKiB = 0;
  // Of the whole process, threads that have ended too, in clock ticks.
  double processCpuSeconds = 0;
  std::vector<ThreadUsage> threads;

  // The CPU of the threads whose name starts with prefix.
  double CpuOf(const std::string& prefix) const;
};

ProcessUsage ReadUsage(pid_t pid);

// A child of this process by its program's name ("Xvfb"), -1 when none.
pid_t ChildNamed(const std::string& name);

// later - earlier, thread by thread (threads matched by name and order).
ProcessUsage Since(const ProcessUsage& earlier, const ProcessUsage& later);

}  // namespace morvane
