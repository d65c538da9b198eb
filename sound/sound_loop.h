#pragma once
// The sound thread's event loop, given to libpulse as its main loop. It
// differs from libpulse's own (and from GLib's, which libpulse can also
// use) where it counts at every play: it never wakes itself. Those loops
// write to their wake-up descriptor whenever an event is switched on, even
// from their own thread, and so read and poll again several times for each
// message; this one runs the deferred work before it polls, and only
// another thread's Wakeup writes. It may also wait without reading what
// comes in (see Iterate), and lets another thread send while it waits.

#include <poll.h>
#include <pulse/mainloop-api.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace morvane {

class SoundLoop {
 public:
  SoundLoop();
  ~SoundLoop();  // frees what is left, each with its destroy callback
  SoundLoop(const SoundLoop&) = delete;
  SoundLoop& operator=(const SoundLoop&) = delete;

  bool ok() const { return wake_ >= 0; }
  pa_mainloop_api* Api() { return &api_; }
  // Runs what is due, waiting for it first when nothing is; false on a
  // failed poll. A quiet wait ends only for a Wakeup, a hang-up, a timer or
  // a descriptor waiting to write, and after a Wakeup alone it reads
  // nothing else: what has come in waits for ReadAll, or for a quiet wait
  // that ends otherwise.
  // With held, the lock is let go while it waits: another thread that
  // takes it meanwhile may use libpulse, and then calls Flush.
  bool Iterate(bool quiet = false, std::unique_lock<std::mutex>* held = nullptr);
  // Without waiting: reads all that has come in, then runs the timers due.
  // Another thread may do it only while the loop waits quietly: a quiet
  // wait reads nothing of what it was woken for.
  void ReadAll();
  bool WaitingQuietly() const { return waiting_ && quietly_; }
  // From any thread: ends the wait of the Iterate under way, or the next's.
  void Wakeup();
  // For a thread that used libpulse while the loop waited: sends what it
  // left to send, and wakes the loop only when its wait no longer fits (a
  // descriptor waiting to write, a timer due sooner, work left).
  void Flush();

  struct Io;
  struct Timer;
  struct Deferred;

 private:
  // What a poll is given, and whose callbacks its answers are for.
  struct Polled {
    std::vector<pollfd> fds;  // the Wakeup's first
    std::vector<Io*> ios;     // for the rest
  };
  int Wait(std::vector<pollfd>& fds, bool quiet, int timeout, std::unique_lock<std::mutex>* held);
  void Gather(Polled& p);             // the deferred work, then what to poll for
  void DispatchIo(Polled& p, int n);  // what the poll found
  void Finish();           // the timers due, and what they leave
  void RunDeferred();
  void RunTimers();
  bool DeferredLeft() const;  // deferred work switched on
  int TimeoutMs() const;
  std::int64_t FirstTimerUs() const;  // of the monotonic clock; max when none
  void Sweep();

  pa_mainloop_api api_{};
  int wake_ = -1;  // an eventfd
  std::vector<std::unique_ptr<Io>> ios_;
  std::vector<std::unique_ptr<Timer>> timers_;
  std::vector<std::unique_ptr<Deferred>> deferred_;
  // Kept from one iteration to the next: no allocation at each message.
  // ReadAll has its own, so that another thread may read while this one
  // waits quietly.
  Polled waited_, read_;
  std::vector<pollfd> quiet_;  // waited_'s, but none waiting to read
  bool dead_ = false;  // some event was freed: sweep after the dispatch
  bool waiting_ = false;  // in a wait, its descriptors and pointers kept
  bool quietly_ = false;
  std::int64_t waitEnds_ = 0;  // when the wait under way ends, at the latest
};

}  // namespace morvane
