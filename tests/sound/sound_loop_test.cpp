/*
 * Drives a SoundLoop through the pa_mainloop_api it hands out, the way libpulse does, and counts
 * what its callbacks are told. Tests make deferred, timer and io events whose data points at a
 * local or at the fixture, run iterations, then check the counts. Iterate(true) is the quiet wait:
 * it leaves plain input unread for ReadAll or a later iteration, while a Wakeup, a hang-up or a
 * due timer ends it. One test waits on a second thread, with a lock shared between the two, to see
 * Flush cut a wait short.
 */
#include "sound/sound_loop.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <future>
#include <mutex>
#include <thread>

namespace morvane {
namespace {

// Each test wakes the loop first, so that an Iterate never waits.
class SoundLoopTest : public ::testing::Test {
 protected:
  void IterateOnce() {
    loop.Wakeup();
    ASSERT_TRUE(loop.Iterate());
  }
  SoundLoop loop;
  // Declared after the loop because it is initialised from it.
  pa_mainloop_api* api = loop.Api();
};

TEST_F(SoundLoopTest, DeferredWorkAndTheWorkItSwitchesOnRunInOneIteration) {
  struct Chain {
    pa_defer_event* next = nullptr;
    int first = 0, second = 0;
  } chain;
  // Made before the event that switches it on, so a single pass in the order of making would go by
  // it while it is still off.
  pa_defer_event* second = api->defer_new(
      api, [](pa_mainloop_api* a, pa_defer_event* e, void* data) {
        ++static_cast<Chain*>(data)->second;
        // A deferred event left on runs again at every iteration, so each callback here switches
        // itself off.
        a->defer_enable(e, 0);
      }, &chain);
  // Deferred events start switched on; this one must wait for the other's callback.
  api->defer_enable(second, 0);
  chain.next = second;
  api->defer_new(
      api, [](pa_mainloop_api* a, pa_defer_event* e, void* data) {
        auto& c = *static_cast<Chain*>(data);
        ++c.first;
        a->defer_enable(e, 0);
        a->defer_enable(c.next, 1);
      }, &chain);
  IterateOnce();
  EXPECT_EQ(chain.first, 1);
  EXPECT_EQ(chain.second, 1);
  IterateOnce();  // both are off now
  EXPECT_EQ(chain.first, 1);
  EXPECT_EQ(chain.second, 1);
}

// A time on the steady clock, marked by bit 30 of the microseconds. These stay below 1,000,000,
// which needs only 20 bits, so the mark never mixes with the value: 5,250,000 us becomes 5 s and
// 250,000 with the bit set.
timeval Monotonic(std::chrono::microseconds from_now) {
  const auto us = std::chrono::duration_cast<std::chrono::microseconds>(
                      std::chrono::steady_clock::now().time_since_epoch() + from_now)
                      .count();
  return {static_cast<time_t>(us / 1000000), static_cast<suseconds_t>((us % 1000000) | (1L << 30))};
}

// A time of day, without the mark. Working on one count of microseconds takes care of the borrow:
// 1 ms before 100 s and 500 us is 99 s and 999,500 us.
timeval Wall(std::chrono::microseconds from_now) {
  timeval now;
  gettimeofday(&now, nullptr);
  const std::int64_t us = now.tv_sec * 1000000LL + now.tv_usec + from_now.count();
  return {static_cast<time_t>(us / 1000000), static_cast<suseconds_t>(us % 1000000)};
}

// Runs each case through the timer's whole life: made, left alone after firing, restarted, stopped
// and freed.
TEST_F(SoundLoopTest, ATimerFiresOnceItsTimeOnEitherClockHasCome) {
  using namespace std::chrono_literals;
  struct Case {
    const char* what;
    timeval (*clock)(std::chrono::microseconds);
    std::chrono::microseconds at;
    bool fires;
  };
  const Case cases[] = {
      {"monotonic, past", Monotonic, -1ms, true},
      {"monotonic, an hour ahead", Monotonic, 1h, false},
      {"wall clock, past", Wall, -1ms, true},
      {"wall clock, an hour ahead", Wall, 1h, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int fired = 0;
    const timeval at = c.clock(c.at);
    pa_time_event* timer = api->time_new(
        api, &at, [](pa_mainloop_api*, pa_time_event*, const timeval*, void* n) { ++*static_cast<int*>(n); },
        &fired);
    IterateOnce();
    IterateOnce();
    EXPECT_EQ(fired, c.fires ? 1 : 0);  // once, not again at each iteration
    // Restarted into the past, it fires; restarted with no time, it does not.
    const timeval past = c.clock(-1ms);
    // For the cases an hour ahead this is the first firing, hence 1 below rather than 2.
    api->time_restart(timer, &past);
    IterateOnce();
    EXPECT_EQ(fired, c.fires ? 2 : 1);
    api->time_restart(timer, &past);
    // The restart with no time takes back the one just before it, which was already due.
    api->time_restart(timer, nullptr);
    IterateOnce();
    EXPECT_EQ(fired, c.fires ? 2 : 1);
    // The callback writes to a counter local to this round, so the timer may not live on into the
    // next.
    api->time_free(timer);
  }
}

TEST_F(SoundLoopTest, AnIoEventIsToldWhatItsDescriptorIsReadyFor) {
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  struct Seen {
    int calls = 0;
    pa_io_event_flags_t last = PA_IO_EVENT_NULL;
  } seen;
  pa_io_event* io = api->io_new(
      api, pipe_fds[0], PA_IO_EVENT_INPUT,
      [](pa_mainloop_api*, pa_io_event*, int, pa_io_event_flags_t flags, void* data) {
        auto& s = *static_cast<Seen*>(data);
        ++s.calls;
        s.last = flags;
      },
      &seen);
  IterateOnce();
  EXPECT_EQ(seen.calls, 0);  // nothing to read yet
  // The byte is never read, so the pipe stays readable from here on, and only io_enable can keep
  // the count at 1 below.
  ASSERT_EQ(write(pipe_fds[1], "x", 1), 1);
  IterateOnce();
  EXPECT_EQ(seen.calls, 1);
  EXPECT_TRUE(seen.last & PA_IO_EVENT_INPUT);
  api->io_enable(io, PA_IO_EVENT_NULL);  // no longer asked for
  IterateOnce();
  EXPECT_EQ(seen.calls, 1);
  // Poll reports a hang-up whether or not it was asked for, so the callback must expect one even
  // with no events enabled.
  close(pipe_fds[1]);  // a hang-up is told even so
  IterateOnce();
  EXPECT_EQ(seen.calls, 2);
  EXPECT_TRUE(seen.last & PA_IO_EVENT_HANGUP);
  // Freed before its descriptor is closed, so the loop never polls a closed one. The hang-up
  // lasts, and would be told again if the event were still there.
  api->io_free(io);
  IterateOnce();
  EXPECT_EQ(seen.calls, 2);
  close(pipe_fds[0]);
}

// libpulse frees its events from within their own callbacks and others'.
TEST_F(SoundLoopTest, AnEventFreedInACallbackIsNotCalledAndIsDestroyedOnce) {
  struct State {
    pa_defer_event* victim = nullptr;
    int victimCalls = 0, destroyed = 0;
  } state;
  auto destroyed = [](pa_mainloop_api*, pa_defer_event*, void* data) { ++static_cast<State*>(data)->destroyed; };
  // The event that frees is made before its victim, and the test relies on its being called first:
  // a victim called earlier would already have counted. It finds the victim through state, filled
  // in before the first iteration.
  api->defer_set_destroy(api->defer_new(
                             api, [](pa_mainloop_api* a, pa_defer_event* self, void* data) {
                               auto& s = *static_cast<State*>(data);
                               a->defer_free(s.victim);
                               // Frees the event whose callback is running, so the loop must still
                               // be able to go on from it once the callback returns.
                               a->defer_free(self);
                             }, &state),
                         destroyed);
  state.victim = api->defer_new(
      api, [](pa_mainloop_api*, pa_defer_event*, void* data) { ++static_cast<State*>(data)->victimCalls; },
      &state);
  api->defer_set_destroy(state.victim, destroyed);
  IterateOnce();
  EXPECT_EQ(state.victimCalls, 0);
  // Both destroy callbacks have come by the end of the same iteration, one for each event; the
  // next one must not add to them.
  EXPECT_EQ(state.destroyed, 2);
  IterateOnce();
  EXPECT_EQ(state.destroyed, 2);
}

// What the server sends waits while the thread sleeps between plays; a
// hang-up does not.
class QuietWaitTest : public SoundLoopTest {
 protected:
  void SetUp() override {
    // Non-blocking, so that the callback's loop of reads ends when the socket is empty instead of
    // waiting for more.
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, ends), 0);
    io = api->io_new(
        api, ends[0], PA_IO_EVENT_INPUT,
        [](pa_mainloop_api*, pa_io_event*, int fd, pa_io_event_flags_t flags, void* data) {
          auto& self = *static_cast<QuietWaitTest*>(data);
          char c;
          while (::read(fd, &c, 1) == 1) ++self.bytes;
          // Holds what the last call was told, not all the flags seen so far.
          self.flags = flags;
        },
        this);
  }
  void TearDown() override {
    // The event goes first, while its descriptor is still open. A test that closed the other end
    // itself has set it to -1.
    api->io_free(io);
    close(ends[0]);
    if (ends[1] >= 0) close(ends[1]);
  }
  void Send() { ASSERT_EQ(write(ends[1], "x", 1), 1); }

 public:
  // Public because a test's callback reads bytes through a QuietWaitTest pointer, which a derived
  // class may not do with protected members.
  int ends[2] = {-1, -1};
  pa_io_event* io = nullptr;
  int bytes = 0;  // read by the callback
  pa_io_event_flags_t flags = PA_IO_EVENT_NULL;
};

TEST_F(QuietWaitTest, AWakeupAloneReadsNothingAndReadAllReadsIt) {
  Send();
  // The byte alone does not end a quiet wait, so without this the next line would never return.
  loop.Wakeup();
  ASSERT_TRUE(loop.Iterate(true));
  EXPECT_EQ(bytes, 0) << "a quiet wait read what came in";
  loop.ReadAll();
  EXPECT_EQ(bytes, 1);
  Send();
  IterateOnce();  // a wait that is not quiet reads it
  EXPECT_EQ(bytes, 2);
}

TEST_F(QuietWaitTest, AHangUpEndsItAndIsToldWithWhatCame) {
  Send();
  // A byte sent before the close can still be read after it, so the callback gets both the byte
  // and the end.
  close(ends[1]);
  // Keeps TearDown from closing the same number again.
  ends[1] = -1;
  ASSERT_TRUE(loop.Iterate(true));  // no Wakeup: the hang-up alone ends it
  EXPECT_EQ(bytes, 1);
  EXPECT_TRUE(flags & (PA_IO_EVENT_INPUT | PA_IO_EVENT_HANGUP));
}

TEST_F(QuietWaitTest, WhatCameIsReadBeforeATimerDueRuns) {
  // libpulse gives up on an answer when its timer runs first.
  struct Seen {
    QuietWaitTest* test;
    // -1 tells a timer that never fired from one that fired before anything was read, which would
    // leave 0.
    int readWhenFired = -1;
  } seen{this};
  const timeval past = Monotonic(-std::chrono::milliseconds(1));
  pa_time_event* timer = api->time_new(
      api, &past,
      [](pa_mainloop_api*, pa_time_event*, const timeval*, void* data) {
        auto& s = *static_cast<Seen*>(data);
        s.readWhenFired = s.test->bytes;
      },
      &seen);
  Send();
  // No Wakeup is needed: the timer is already due.
  ASSERT_TRUE(loop.Iterate(true));
  EXPECT_EQ(seen.readWhenFired, 1);
  Send();
  api->time_restart(timer, &past);
  // ReadAll runs due timers as well, and in the same order: the second byte is read first, so the
  // timer sees 2.
  loop.ReadAll();
  EXPECT_EQ(seen.readWhenFired, 2);
  api->time_free(timer);
}

// The window thread sends a play while the sound thread waits; a timer the
// play leaves sooner than the wait's end must end the wait.
TEST_F(SoundLoopTest, AFlushThatLeavesATimerDueSoonerEndsTheWaitUnderWay) {
  using namespace std::chrono_literals;
  std::mutex lock;
  // Held until the other thread has been started, so that thread cannot enter the loop before line
  // by line control begins here.
  std::unique_lock held(lock);
  auto waiting = std::async(std::launch::async, [&] {
    std::unique_lock mine(lock);
    // The loop lets go of this lock while it waits, which is how the window thread's side below
    // can take it.
    return loop.Iterate(true, &mine);  // nothing to wait for: for ever
  });
  held.unlock();
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  for (;;) {
    // WaitingQuietly is asked with the lock held, and the break keeps it held, so the loop cannot
    // leave its wait between the check and the Flush.
    held.lock();
    if (loop.WaitingQuietly() || std::chrono::steady_clock::now() > deadline) break;
    held.unlock();
    std::this_thread::yield();
  }
  ASSERT_TRUE(loop.WaitingQuietly()) << "the loop never began to wait";
  int fired = 0;
  const timeval past = Monotonic(-1ms);
  api->time_new(
      api, &past, [](pa_mainloop_api*, pa_time_event*, const timeval*, void* n) { ++*static_cast<int*>(n); },
      &fired);
  loop.Flush();
  // The waiting thread needs the lock back before its Iterate can return.
  held.unlock();
  if (waiting.wait_for(10s) != std::future_status::ready) {
    // Leaving the test destroys the future, which blocks until its thread is done.
    loop.Wakeup();  // so that the test ends
    FAIL() << "the wait went on";
  }
  EXPECT_TRUE(waiting.get());
  ASSERT_TRUE(loop.Iterate(true));  // the timer is due: no wait
  // One call in all, whichever of the two iterations ran the timer.
  EXPECT_EQ(fired, 1);
}

TEST(SoundLoopEnd, TheEventsLeftAreDestroyedWithTheLoop) {
  int destroyed = 0;
  {
    // An inner scope, so that the counter outlives the loop whose end writes to it.
    SoundLoop loop;
    pa_mainloop_api* api = loop.Api();
    api->defer_set_destroy(api->defer_new(api, [](pa_mainloop_api*, pa_defer_event*, void*) {}, &destroyed),
                           [](pa_mainloop_api*, pa_defer_event*, void* n) { ++*static_cast<int*>(n); });
    // A timer with no time never comes due, yet it is destroyed like the rest. No iteration runs
    // here, so both calls come from the loop's end.
    api->time_set_destroy(api->time_new(api, nullptr, [](pa_mainloop_api*, pa_time_event*, const timeval*, void*) {},
                                        &destroyed),
                          [](pa_mainloop_api*, pa_time_event*, void* n) { ++*static_cast<int*>(n); });
  }
  EXPECT_EQ(destroyed, 2);
}

}  // namespace
}  // namespace morvane
