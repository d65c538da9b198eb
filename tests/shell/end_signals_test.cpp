/*
 * Raises real signals in the test process and checks when and in what order EndSignalWatcher
 * passes them to its callback. A raised signal must stay unseen until RunEvents turns the event
 * loop. Signal handling belongs to the whole process, so the watcher's lifetime decides what
 * HandlerOf reports.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <csignal>
#include <vector>

#include "shell/end_signals.h"

namespace morvane {
namespace {

// Several passes, so that an event posted while another is handled is delivered too.
void RunEvents() {
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
}

// With a null new action, sigaction changes nothing and just reports the current one.
void (*HandlerOf(int signal))(int) {
  struct sigaction now {};
  sigaction(signal, nullptr, &now);
  return now.sa_handler;
}

// Each signal reaches the window thread through the event loop, not at the
// moment it lands.
TEST(EndSignalWatcherTest, EachSignalIsCalledBackFromTheEventLoop) {
  std::vector<int> seen;
  EndSignalWatcher watcher([&](int signal) { seen.push_back(signal); });
  ASSERT_TRUE(watcher.Watching());
  for (int signal : kEndSignals) {
    seen.clear();
    ASSERT_EQ(raise(signal), 0);
    // raise returns after the handler has run in this thread, so a direct call would already show
    // here.
    EXPECT_TRUE(seen.empty()) << "called back inside the signal handler";
    RunEvents();
    EXPECT_EQ(seen, std::vector<int>{signal});
  }
}

TEST(EndSignalWatcherTest, SignalsThatCameTogetherAreEachCalledBack) {
  std::vector<int> seen;
  EndSignalWatcher watcher([&](int signal) { seen.push_back(signal); });
  raise(SIGTERM);
  raise(SIGHUP);
  RunEvents();
  EXPECT_EQ(seen, (std::vector<int>{SIGTERM, SIGHUP}));
}

// Started under nohup, a closed terminal must not end the game.
TEST(EndSignalWatcherTest, AnIgnoredSignalStaysIgnoredAndTheEarlierHandlingComesBack) {
  signal(SIGHUP, SIG_IGN);
  {
    std::vector<int> seen;
    EndSignalWatcher watcher([&](int signal) { seen.push_back(signal); });
    EXPECT_EQ(HandlerOf(SIGHUP), SIG_IGN);
    EXPECT_NE(HandlerOf(SIGTERM), SIG_DFL);
    raise(SIGHUP);
    RunEvents();
    EXPECT_TRUE(seen.empty());
  }
  // The watcher is gone by now.
  EXPECT_EQ(HandlerOf(SIGHUP), SIG_IGN);
  EXPECT_EQ(HandlerOf(SIGTERM), SIG_DFL);
  EXPECT_EQ(HandlerOf(SIGINT), SIG_DFL);
  // Later tests in this process need the default again.
  signal(SIGHUP, SIG_DFL);
}

}  // namespace
}  // namespace morvane
