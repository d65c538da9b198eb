/*
 * Runs the io, timer and deferred events that libpulse registers through the pa_mainloop_api
 * table, on top of poll. An iteration gathers the live descriptors, waits with the caller's mutex
 * released, then runs io callbacks, deferred events and due timers, and sweeps out freed events.
 * While one thread waits, another that holds the mutex may call ReadAll and Flush: ReadAll polls a
 * set of its own, and nothing is swept until the wait is over. Wakeup needs no mutex, as it only
 * writes to the eventfd.
 */
#include "sound/sound_loop.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <limits>

// libpulse's event types, opaque to its users, are this loop's own.
struct pa_io_event {
  morvane::SoundLoop* loop;
  int fd;
  pa_io_event_flags_t events;
  pa_io_event_cb_t callback;
  void* data;
  pa_io_event_destroy_cb_t destroy = nullptr;
  // Set when libpulse frees the event: it is not called again, but stays allocated until Sweep,
  // since a loop over the events may be running.
  bool dead = false;
};
struct pa_time_event {
  morvane::SoundLoop* loop;
  bool enabled;
  std::int64_t when;  // in microseconds of the monotonic clock
  pa_time_event_cb_t callback;
  void* data;
  pa_time_event_destroy_cb_t destroy = nullptr;
  bool dead = false;
};
struct pa_defer_event {
  morvane::SoundLoop* loop;
  bool enabled = true;
  pa_defer_event_cb_t callback;
  void* data;
  pa_defer_event_destroy_cb_t destroy = nullptr;
  bool dead = false;
};

namespace morvane {

struct SoundLoop::Io : pa_io_event {};
struct SoundLoop::Timer : pa_time_event {};
struct SoundLoop::Deferred : pa_defer_event {};

namespace {

std::int64_t MonotonicUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// libpulse marks a time of the monotonic clock with this bit in tv_usec;
// without it the time is of the wall clock.
constexpr long kMonotonicMark = 1L << 30;

// A wall-clock time is turned into its distance from now, so a later change of that clock does not
// move the timer. With now at 10 s 900000 us, a time of 12 s 100000 us gives 2000000 - 800000 =
// 1200000 us ahead.
std::int64_t WhenUs(const timeval* tv) {
  if (tv->tv_usec & kMonotonicMark)
    return static_cast<std::int64_t>(tv->tv_sec) * 1000000 + (tv->tv_usec & ~kMonotonicMark);
  timeval now;
  gettimeofday(&now, nullptr);
  const std::int64_t in = (static_cast<std::int64_t>(tv->tv_sec) - now.tv_sec) * 1000000 + (tv->tv_usec - now.tv_usec);
  return MonotonicUs() + in;
}

// Hang-ups and errors need no flag here: poll reports them unasked, even for an event with neither
// flag.
short ToPoll(pa_io_event_flags_t flags) {
  return static_cast<short>((flags & PA_IO_EVENT_INPUT ? POLLIN : 0) | (flags & PA_IO_EVENT_OUTPUT ? POLLOUT : 0));
}

pa_io_event_flags_t FromPoll(short revents) {
  return static_cast<pa_io_event_flags_t>((revents & POLLIN ? PA_IO_EVENT_INPUT : 0) |
                                          (revents & POLLOUT ? PA_IO_EVENT_OUTPUT : 0) |
                                          (revents & POLLHUP ? PA_IO_EVENT_HANGUP : 0) |
                                          (revents & (POLLERR | POLLNVAL) ? PA_IO_EVENT_ERROR : 0));
}

SoundLoop* Of(pa_mainloop_api* api) { return static_cast<SoundLoop*>(api->userdata); }

}  // namespace

// Nonblocking, so that draining a count already taken returns at once instead of stalling the
// loop.
SoundLoop::SoundLoop() : wake_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
  api_.userdata = this;
  api_.io_new = [](pa_mainloop_api* api, int fd, pa_io_event_flags_t events, pa_io_event_cb_t cb,
                   void* data) -> pa_io_event* {
    SoundLoop* loop = Of(api);
    auto io = std::make_unique<Io>();
    io->loop = loop;
    io->fd = fd;
    io->events = events;
    io->callback = cb;
    io->data = data;
    // The list owns the event through a pointer, so the address libpulse keeps stays valid when
    // the list grows or is reordered.
    loop->ios_.push_back(std::move(io));
    return loop->ios_.back().get();
  };
  api_.io_enable = [](pa_io_event* e, pa_io_event_flags_t events) { e->events = events; };
  api_.io_free = [](pa_io_event* e) {
    e->dead = true;
    e->loop->dead_ = true;
  };
  api_.io_set_destroy = [](pa_io_event* e, pa_io_event_destroy_cb_t cb) { e->destroy = cb; };

  api_.time_new = [](pa_mainloop_api* api, const timeval* tv, pa_time_event_cb_t cb,
                     void* data) -> pa_time_event* {
    SoundLoop* loop = Of(api);
    auto timer = std::make_unique<Timer>();
    timer->loop = loop;
    // Without a time the timer exists but stays off until time_restart gives it one.
    timer->enabled = tv != nullptr;
    timer->when = tv ? WhenUs(tv) : 0;
    timer->callback = cb;
    timer->data = data;
    loop->timers_.push_back(std::move(timer));
    return loop->timers_.back().get();
  };
  api_.time_restart = [](pa_time_event* e, const timeval* tv) {
    e->enabled = tv != nullptr;
    if (tv) e->when = WhenUs(tv);
  };
  api_.time_free = [](pa_time_event* e) {
    e->dead = true;
    e->loop->dead_ = true;
  };
  api_.time_set_destroy = [](pa_time_event* e, pa_time_event_destroy_cb_t cb) { e->destroy = cb; };

  api_.defer_new = [](pa_mainloop_api* api, pa_defer_event_cb_t cb, void* data) -> pa_defer_event* {
    SoundLoop* loop = Of(api);
    auto deferred = std::make_unique<Deferred>();
    deferred->loop = loop;
    deferred->callback = cb;
    deferred->data = data;
    loop->deferred_.push_back(std::move(deferred));
    return loop->deferred_.back().get();
  };
  api_.defer_enable = [](pa_defer_event* e, int on) { e->enabled = on != 0; };
  api_.defer_free = [](pa_defer_event* e) {
    e->dead = true;
    e->loop->dead_ = true;
  };
  api_.defer_set_destroy = [](pa_defer_event* e, pa_defer_event_destroy_cb_t cb) { e->destroy = cb; };
  // A request to quit is ignored: whoever calls Iterate decides when the loop ends.
  api_.quit = [](pa_mainloop_api*, int) {};
}

SoundLoop::~SoundLoop() {
  for (auto& e : ios_)
    if (e->destroy) e->destroy(&api_, e.get(), e->data);
  for (auto& e : timers_)
    if (e->destroy) e->destroy(&api_, e.get(), e->data);
  for (auto& e : deferred_)
    if (e->destroy) e->destroy(&api_, e.get(), e->data);
  if (wake_ >= 0) close(wake_);
}

void SoundLoop::Wakeup() {
  const std::uint64_t one = 1;
  // A full counter also ends this loop, and does no harm: the descriptor is then readable already,
  // so the poll wakes anyway.
  while (write(wake_, &one, sizeof one) < 0 && errno == EINTR) {
  }
}

// Deferred work may switch on more of it (libpulse reads a message's
// header, then its body): it all runs before the next poll.
void SoundLoop::RunDeferred() {
  // The bound keeps an event that never switches itself off from holding the thread here; what is
  // left makes TimeoutMs give 0.
  for (int round = 0; round < 64; ++round) {
    bool ran = false;
    // By index, with the size read anew, because a callback may add events to the list.
    for (std::size_t i = 0; i < deferred_.size(); ++i) {
      Deferred& e = *deferred_[i];
      if (e.dead || !e.enabled) continue;
      ran = true;
      e.callback(&api_, &e, e.data);
    }
    if (!ran) return;
  }
}

void SoundLoop::RunTimers() {
  // Read once, so a timer that its callback sets for a later moment waits for the next pass.
  const std::int64_t now = MonotonicUs();
  for (std::size_t i = 0; i < timers_.size(); ++i) {
    Timer& e = *timers_[i];
    if (e.dead || !e.enabled || e.when > now) continue;
    // Off before the callback, not after it, so that a time_restart from within the callback
    // holds.
    e.enabled = false;
    timeval at{static_cast<time_t>(e.when / 1000000), static_cast<suseconds_t>(e.when % 1000000)};
    e.callback(&api_, &e, &at, e.data);
  }
}

std::int64_t SoundLoop::FirstTimerUs() const {
  std::int64_t first = std::numeric_limits<std::int64_t>::max();
  for (const auto& e : timers_)
    if (!e->dead && e->enabled) first = std::min(first, e->when);
  return first;
}

bool SoundLoop::DeferredLeft() const {
  for (const auto& e : deferred_)
    if (!e->dead && e->enabled) return true;
  return false;
}

// Rounded up, since waking early would find no timer due: 1500 us gives (1500 + 999) / 1000 = 2
// ms. With no timer, -1 waits without limit.
int SoundLoop::TimeoutMs() const {
  if (DeferredLeft()) return 0;
  const std::int64_t first = FirstTimerUs();
  if (first == std::numeric_limits<std::int64_t>::max()) return -1;
  const std::int64_t in = first - MonotonicUs();
  return in <= 0 ? 0 : static_cast<int>(std::min<std::int64_t>((in + 999) / 1000, 1 << 30));
}

void SoundLoop::Sweep() {
  // Not under a wait: it polls the descriptors it took, and then calls
  // back the events it took.
  if (!dead_ || waiting_) return;
  // Cleared before the destroy callbacks run, so that an event they free sets it again.
  dead_ = false;
  // A destroy callback may free more; what it frees goes in the next sweep.
  auto sweep = [&](auto& events) {
    // The dead are moved out of the list first, since a destroy callback may change the list.
    std::vector<std::remove_reference_t<decltype(events[0])>> gone;
    auto live = std::stable_partition(events.begin(), events.end(), [](const auto& e) { return !e->dead; });
    std::move(live, events.end(), std::back_inserter(gone));
    events.erase(live, events.end());
    for (auto& e : gone)
      if (e->destroy) e->destroy(&api_, e.get(), e->data);
  };
  sweep(ios_);
  sweep(timers_);
  sweep(deferred_);
}

// Slot 0 is the eventfd, so the event at ios[i] belongs to fds[i + 1]. Deferred work goes first,
// as it may change which events are wanted.
void SoundLoop::Gather(Polled& p) {
  RunDeferred();
  Sweep();
  p.fds.assign(1, pollfd{wake_, POLLIN, 0});
  p.ios.clear();
  for (const auto& e : ios_)
    if (!e->dead) {
      p.fds.push_back({e->fd, ToPoll(e->events), 0});
      p.ios.push_back(e.get());
    }
}

void SoundLoop::DispatchIo(Polled& p, int n) {
  if (n > 0 && p.fds[0].revents) {
    // One read sets the count to zero, so several Wakeups cost a single pass.
    std::uint64_t count;
    while (read(wake_, &count, sizeof count) < 0 && errno == EINTR) {
    }
  }
  for (std::size_t i = 0; n > 0 && i < p.ios.size(); ++i) {
    Io& e = *p.ios[i];
    // An earlier callback of this same round may have freed the event.
    if (e.dead || !p.fds[i + 1].revents) continue;
    e.callback(&api_, &e, e.fd, FromPoll(p.fds[i + 1].revents), e.data);
  }
  RunDeferred();
}

void SoundLoop::Finish() {
  RunTimers();
  RunDeferred();
  Sweep();
}

int SoundLoop::Wait(std::vector<pollfd>& fds, bool quiet, int timeout, std::unique_lock<std::mutex>* held) {
  // Set with the mutex still held, so that a thread that takes it during the wait sees when the
  // wait ends and whether it is a quiet one.
  waitEnds_ = timeout < 0 ? std::numeric_limits<std::int64_t>::max() : MonotonicUs() + std::int64_t{timeout} * 1000;
  waiting_ = true;
  quietly_ = quiet;
  if (held) held->unlock();
  const int n = poll(fds.data(), fds.size(), timeout);
  // Kept across the lock, which may change errno; Iterate tells an interrupted poll from a failed
  // one by it.
  const int error = errno;
  if (held) held->lock();
  waiting_ = false;
  errno = error;
  return n;
}

// False only when the wait's poll fails for a reason other than a signal. If held is given, it
// must be locked on entry, and is locked again on return.
bool SoundLoop::Iterate(bool quiet, std::unique_lock<std::mutex>* held) {
  Gather(waited_);
  const int timeout = TimeoutMs();
  if (!quiet || timeout == 0) {
    const int n = Wait(waited_.fds, false, timeout, held);
    if (n < 0 && errno != EINTR) return false;
    DispatchIo(waited_, n);
    Finish();
    return true;
  }
  // The quiet set is a copy without POLLIN, so arriving data does not end the sleep while
  // POLLRDHUP still reports a peer that closes. Slot 0 keeps POLLIN for Wakeup.
  quiet_ = waited_.fds;
  for (std::size_t i = 1; i < quiet_.size(); ++i)
    quiet_[i].events = static_cast<short>((quiet_[i].events & ~POLLIN) | POLLRDHUP);
  const int n = Wait(quiet_, true, timeout, held);
  if (n < 0) return errno == EINTR;
  if (n == 1 && quiet_[0].revents) {  // a Wakeup alone: the rest waits
    // The other entries still have the zero revents from Gather, so no io callback runs. A timer
    // due by now makes the next call's timeout 0.
    waited_.fds[0].revents = quiet_[0].revents;
    DispatchIo(waited_, 1);
    return true;
  }
  // After a timeout, a hang-up or a writable descriptor the quiet results are dropped, and
  // everything is polled again with its real flags.
  ReadAll();
  return true;
}

// For a thread that sent something during another's wait: that wait took its descriptors and
// timeout earlier, so it is ended only if it would miss something. A timer 50200 us away gives a
// 51 ms wait, and 50200 is not below 51000 - 1000, so it causes no Wakeup; a new one at 20000
// does.
void SoundLoop::Flush() {
  RunDeferred();
  // The wait's end was rounded up to a millisecond.
  bool wake = FirstTimerUs() < waitEnds_ - 1000 || DeferredLeft();
  // Data not yet written needs POLLOUT, which the sleeping poll may not have asked for.
  for (const auto& e : ios_)
    wake = wake || (!e->dead && (e->events & PA_IO_EVENT_OUTPUT));
  if (wake) Wakeup();
}

// A message may take more than one read: all of it is read before a timer
// runs, so that an answer read late is never taken for one that did not
// come.
void SoundLoop::ReadAll() {
  for (int round = 0; round < 64; ++round) {
    Gather(read_);
    // A zero timeout never blocks; the rounds end once nothing is ready, or at the bound if data
    // keeps coming.
    const int n = poll(read_.fds.data(), read_.fds.size(), 0);
    if (n <= 0) break;
    DispatchIo(read_, n);
  }
  Finish();
}

}  // namespace morvane
