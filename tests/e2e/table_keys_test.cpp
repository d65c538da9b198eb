// The table in this process on a real X server of the test's own, played
// with XTest presses of Enter from a thread of the player's own: as short as
// `xdotool key` sends, as long as a player's, and held past the key repeat.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <mutex>
#include <thread>

#include "assets/assets.h"
#include "engine/clock_random_source.h"
#include "support/real_x_client.h"
#include "shell/application_start.h"
#include "shell/look.h"
#include "shell/window_system.h"
#include "support/fake_wave_output.h"
#include "support/xvfb_server.h"
#include "table/frm_game_j.h"
#include "own_x_main.h"
#include "window_thread.h"

namespace morvane {
namespace {

using namespace std::chrono_literals;
using testing::WaitFor;
using testing::XClient;
using testing::XWindow;

QString g_display;

const char kBroke[] = "You are broke, add money to play.";
const char kNoHighScore[] = "Not a high score today.";

// The real message boxes, with a note of each one's opening and closing
// that the player's thread can read.
class NotedWindowSystem final : public WindowSystem {
 public:
  explicit NotedWindowSystem(WindowSystem& real) : real_(real) {}
  void MessageBox(const QString& text, MsgIcon icon) override {
    Note(QStringLiteral("open ") + text);
    real_.MessageBox(text, icon);
    Note(QStringLiteral("closed ") + text);
  }
  void ShowModal(QWidget& window) override { real_.ShowModal(window); }
  void EndProgram() override { real_.EndProgram(); }

  std::string Notes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return notes_.join(QStringLiteral(" | ")).toStdString();
  }
  void Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    notes_.clear();
  }

 private:
  void Note(const QString& what) {
    std::lock_guard<std::mutex> lock(mutex_);
    notes_ << what;
  }

  WindowSystem& real_;
  mutable std::mutex mutex_;
  QStringList notes_;
};

std::string Opened(const char* text) { return std::string("open ") + text; }
std::string Closed(const char* text) { return std::string("closed ") + text; }

// What the player sees of the table.
struct TableView {
  std::string credits;
  std::string dealCaption;
  bool dealEnabled = false;
  bool revealing = false;
  bool countingUp = false;

  bool ReadyTo(const char* caption) const {
    return dealEnabled && !revealing && !countingUp && dealCaption == caption;
  }
};

class TableKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    SetProgramFolder(folder_.path());
    WriteItem("High.inf", "5");        // a plain number: the display stays as it is
    WriteItem("Score.inf", "100000");  // Cash Out finds no high score: no name dialog
    ws_ = std::make_unique<NotedWindowSystem>(Ws());
    SetWindowSystem(ws_.get());
    table_ = std::make_unique<frmGameJ>(random_);
    table_->ShowTable();
    // Copied every 10 ms on the window thread, also inside a box's loop.
    copier_.setInterval(10);
    QObject::connect(&copier_, &QTimer::timeout, [this] {
      TableView v{table_->lblTotalCredits->text().toStdString(), table_->cmdDeal->text().toStdString(),
                  table_->cmdDeal->isEnabled(), table_->Timer3.isActive(), table_->Timer1.isActive()};
      std::lock_guard<std::mutex> lock(viewMutex_);
      view_ = v;
    });
    copier_.start();
  }

  void TearDown() override {
    copier_.stop();
    table_.reset();
    SetWindowSystem(nullptr);
    SetProgramFolder(QString());
  }

  void WriteItem(const char* name, const char* item) {
    ASSERT_TRUE(testing::WriteQuotedItem(folder_.filePath(QString::fromLatin1(name)), item));
  }

  TableView View() {
    std::lock_guard<std::mutex> lock(viewMutex_);
    return view_;
  }

  // The player acts on the table from a thread of its own, as in every
  // real-X test of windows; any box still open is closed after.
  void Play(const std::function<void(XClient&, XWindow table)>& player) {
    testing::PlayFromOwnThread(g_display, table_.get(), [&](XClient& client) {
      if (const std::optional<XWindow> table = testing::WaitForWindow(client, testing::IsTable(client), 10s))
        player(client, *table);
      else
        ADD_FAILURE() << "the table did not show on " << g_display.toStdString();
    });
  }

  QTemporaryDir folder_;
  testing::FakeWaveOutput waves_;
  std::unique_ptr<NotedWindowSystem> ws_;
  ClockRandomSource random_{[] { return std::uint64_t{7}; }};  // the same cards every run
  std::unique_ptr<frmGameJ> table_;
  QTimer copier_;
  std::mutex viewMutex_;
  TableView view_;
};

TEST_F(TableKeysTest, BrokeMessageWaitsForThePlayerHoweverLongTheEnterThatOpenedIt) {
  // 12 ms as `xdotool key` presses; 100 ms as a player does; 1500 ms held
  // well past the X server's key repeat delay (660 ms).
  for (int holdMs : {12, 100, 1500}) {
    ws_->Clear();
    table_->lblTotalCredits->setText(QStringLiteral("0"));
    Play([&](XClient& client, XWindow table) {
      SCOPED_TRACE(holdMs);  // traces belong to the thread that fails
      client.PressEnter(table, holdMs);
      const std::optional<XWindow> broke =
          testing::WaitForWindow(client, testing::IsGameWindowBesides(client, {table}), 10s);
      ASSERT_TRUE(broke.has_value()) << "no message stayed on screen: " << ws_->Notes();
      std::this_thread::sleep_for(1s);  // long past the release and the repeats
      EXPECT_EQ(ws_->Notes(), Opened(kBroke));
      EXPECT_EQ(View().credits, "0") << "New Game ran before the player dismissed the message";

      client.PressEnter(*broke, 100);
      const std::optional<XWindow> cashOut =
          testing::WaitForWindow(client, testing::IsGameWindowBesides(client, {table, *broke}), 10s);
      ASSERT_TRUE(cashOut.has_value()) << "Cash Out showed no message";
      EXPECT_EQ(ws_->Notes(), Opened(kBroke) + " | " + Closed(kBroke) + " | " + Opened(kNoHighScore));
      std::this_thread::sleep_for(300ms);  // the player reads it
      client.PressEnter(*cashOut, 100);
      EXPECT_TRUE(WaitFor([&] { return View().credits == "90"; }, 10s)) << "New Game did not end";
    });
  }
}

TEST_F(TableKeysTest, EnterDealsAndDrawsRoundAfterRoundWithShortAndLongPresses) {
  for (int holdMs : {12, 100, 600}) {
    Play([&](XClient& client, XWindow table) {
      SCOPED_TRACE(holdMs);
      for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(WaitFor([&] { return View().ReadyTo("Deal"); }, 40s)) << "Deal not ready";
        const std::string creditsBefore = View().credits;
        client.PressEnter(table, holdMs);
        ASSERT_TRUE(WaitFor([&] { return View().ReadyTo("Draw"); }, 10s)) << "Enter did not deal";
        EXPECT_EQ(View().credits, creditsBefore) << "the deal took credits";
        client.PressEnter(table, holdMs);
        ASSERT_TRUE(WaitFor([&] { return View().dealCaption == "Deal" && !View().revealing; }, 10s))
            << "Enter did not draw";
      }
    });
  }
  EXPECT_EQ(ws_->Notes(), "") << "no message belongs in these rounds";
}

}  // namespace
}  // namespace morvane

// With the game's own rule for held keys, and no window manager.
int main(int argc, char** argv) {
  morvane::testing::OwnX how;
  how.ready = [](morvane::testing::XvfbServer& x) { morvane::g_display = x.name(); };
  return morvane::testing::RunOnOwnX(argc, argv, how);
}
