/*
 * Turns the kernel's text under /proc into snapshots that can be subtracted from each other.
 * ReadUsage lists the threads first and then reads each one while the process runs on, so a thread
 * may end in between and is left out. The per-thread sum is fine-grained but loses ended threads;
 * the process total keeps them at the coarser clock tick.
 */
#include "process_usage.h"

#include <dirent.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace morvane {
namespace {

std::string Task(pid_t pid, const std::string& tid, const char* file) {
  return "/proc/" + std::to_string(pid) + "/task/" + tid + "/" + file;
}

// The match is anchored at the line's start and needs the colon, so "voluntary_ctxt_switches" does
// not pick up the "nonvoluntary" line. stol skips the blanks and stops at the unit: "VmRSS:   5120
// kB" gives 5120. An absent field or unreadable file gives 0.
long StatusField(const std::string& path, const std::string& field) {
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line))
    if (line.compare(0, field.size(), field) == 0 && line.size() > field.size() &&
        line[field.size()] == ':')
      return std::stol(line.substr(field.size() + 1));
  return 0;
}

}  // namespace

double ProcessUsage::CpuOf(const std::string& prefix) const {
  double sum = 0;
  for (const ThreadUsage& t : threads)
    if (t.name.compare(0, prefix.size(), prefix) == 0) sum += t.cpuSeconds;
  return sum;
}

ProcessUsage ReadUsage(pid_t pid) {
  ProcessUsage usage;
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  DIR* dir = opendir(tasks.c_str());
  if (!dir) return usage;
  std::vector<std::string> tids;
  while (dirent* entry = readdir(dir))
    if (entry->d_name[0] != '.') tids.push_back(entry->d_name);
  closedir(dir);
  for (const std::string& tid : tids) {
    ThreadUsage t;
    std::ifstream comm(Task(pid, tid, "comm"));
    std::getline(comm, t.name);
    std::ifstream sched(Task(pid, tid, "schedstat"));
    long long ns = 0;
    if (!(sched >> ns)) continue;  // gone meanwhile
    t.cpuSeconds = ns / 1e9;
    t.wakeups = StatusField(Task(pid, tid, "status"), "voluntary_ctxt_switches");
    usage.cpuSeconds += t.cpuSeconds;
    usage.wakeups += t.wakeups;
    usage.threads.push_back(t);
  }
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  std::getline(stat, text);
  const size_t close = text.rfind(')');  // the name may hold spaces
  if (close != std::string::npos) {
    // The text after ") " begins at field 3, the state, hence the count from 3. With 100 ticks a
    // second, utime 150 and stime 50 make 2.0 seconds.
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
      if (i == 14) utime = std::stol(field);
      if (i == 15) stime = std::stol(field);
    }
    usage.processCpuSeconds = double(utime + stime) / sysconf(_SC_CLK_TCK);
  }
  usage.rssKiB = StatusField("/proc/" + std::to_string(pid) + "/status", "VmRSS");
  usage.ok = !usage.threads.empty();
  return usage;
}

pid_t ChildNamed(const std::string& name) {
  DIR* dir = opendir("/proc");
  if (!dir) return -1;
  pid_t found = -1;
  while (dirent* entry = readdir(dir)) {
    if (entry->d_name[0] < '0' || entry->d_name[0] > '9') continue;
    std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
    std::string text;
    std::getline(stat, text);
    const size_t open = text.find('('), close = text.rfind(')');
    if (open == std::string::npos || close == std::string::npos) continue;
    std::istringstream rest(text.substr(close + 2));
    std::string state;
    long parent = 0;
    rest >> state >> parent;
    // The parent must match as well, or a program of the same name started elsewhere could be
    // taken.
    if (text.substr(open + 1, close - open - 1) == name && parent == getpid()) {
      found = std::stoi(entry->d_name);
      break;
    }
  }
  closedir(dir);
  return found;
}

ProcessUsage Since(const ProcessUsage& earlier, const ProcessUsage& later) {
  ProcessUsage d = later;
  d.cpuSeconds -= earlier.cpuSeconds;
  d.wakeups -= earlier.wakeups;
  d.processCpuSeconds -= earlier.processCpuSeconds;
  // Threads can share a name, so each earlier one is used up by its first match. A thread without
  // a match keeps its full figures, having started since. The resident memory stays the later
  // reading, not a difference.
  std::vector<bool> used(earlier.threads.size());
  for (ThreadUsage& t : d.threads)
    for (size_t i = 0; i < earlier.threads.size(); ++i)
      if (!used[i] && earlier.threads[i].name == t.name) {
        used[i] = true;
        t.cpuSeconds -= earlier.threads[i].cpuSeconds;
        t.wakeups -= earlier.threads[i].wakeups;
        break;
      }
  d.ok = earlier.ok && later.ok;
  return d;
}

}  // namespace morvane
