// The application's rule for held keys, with the key events a window system
// sends for a held key: which of them reach a window's widgets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <vector>

#include "shell/fresh_keys.h"
#include "support/case_name.h"

namespace morvane {
namespace {

// A window whose one widget notes every key event it is given.
class NotingWidget final : public QWidget {
 public:
  // Both windows write to one shared list, so the notes also show the order across windows. It
  // must be set before the first key arrives.
  std::vector<std::string>* notes = nullptr;
  char name = '?';

 protected:
  void keyPressEvent(QKeyEvent* e) override { Note("press", e); }
  void keyReleaseEvent(QKeyEvent* e) override { Note("release", e); }

 private:
  void Note(const char* what, QKeyEvent* e) {
    notes->push_back(std::string(1, name) + " " + what + " " + std::to_string(e->timestamp()));
  }
};

constexpr quint32 kEnterCode = 36, kXCode = 53, kDownCode = 116;  // X key codes

struct Step {
  char window;  // 'A', 'B' (B types into a text box), or 'n': a release only the window system saw
  QEvent::Type type;
  quint32 code;
  ulong time;
  bool marked = false;  // marked as a repeat
};

struct RuleCase {
  const char* name;
  std::vector<Step> steps;
  std::vector<std::string> reached;  // "A press 100", ...; B's text box notes "B typed 100"
  QSet<quint32> downAtStart = {};
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

constexpr auto P = QEvent::KeyPress;
constexpr auto R = QEvent::KeyRelease;

// Timestamps tell a repeat from a fresh press. A release at 760 followed by a press at 760 is a
// repeat even when unmarked, so it reaches nothing. A release at 900 followed by a press at 1500
// is a new press and is let through.
std::vector<RuleCase> Cases() {
  // What a held key may do depends on the key and on where it went down. X repeats in the text box
  // and an arrow repeats in the window where it was pressed, but Enter does not repeat in either.
  // A press that continues a hold from another window is dropped, and so is the release that ends
  // that hold there.
  return {
      {"a_press_and_its_release_reach_the_window", {{'A', P, kEnterCode, 100}, {'A', R, kEnterCode, 200}},
       {"A press 100", "A release 200"}},
      {"repeats_as_presses_reach_nothing",
       {{'A', P, kEnterCode, 100}, {'A', P, kEnterCode, 760}, {'A', P, kEnterCode, 800},
        {'A', R, kEnterCode, 900}},
       {"A press 100", "A release 900"}},
      {"marked_repeats_reach_nothing",
       {{'A', P, kEnterCode, 100}, {'A', R, kEnterCode, 760, true}, {'A', P, kEnterCode, 760, true},
        {'A', R, kEnterCode, 900}},
       {"A press 100", "A release 900"}},
      {"an_unmarked_repeat_after_a_release_of_its_time_reaches_nothing",
       {{'A', P, kEnterCode, 100}, {'B', R, kEnterCode, 760}, {'B', P, kEnterCode, 760}},
       {"A press 100"}},
      {"a_key_pressed_in_one_window_does_nothing_in_the_next",
       {{'A', P, kEnterCode, 100}, {'B', P, kEnterCode, 760}, {'B', P, kEnterCode, 800},
        {'B', R, kEnterCode, 900}, {'B', P, kEnterCode, 1500}},
       {"A press 100", "B typed 1500"}},
      {"a_key_held_in_the_text_box_types_again",
       {{'B', P, kXCode, 100}, {'B', P, kXCode, 760}, {'B', P, kXCode, 800}, {'B', R, kXCode, 900}},
       {"B typed 100", "B typed 760", "B typed 800", "B typed 900"}},
      {"an_arrow_held_repeats_where_it_was_pressed",
       {{'A', P, kDownCode, 100}, {'A', P, kDownCode, 760}, {'B', P, kDownCode, 800}, {'A', R, kDownCode, 900}},
       {"A press 100", "A press 760", "A release 900"}},
      {"enter_held_in_the_text_box_does_not_repeat",
       {{'B', P, kEnterCode, 100}, {'B', P, kEnterCode, 760}, {'B', R, kEnterCode, 900}},
       {"B typed 100", "B typed 900"}},
      {"a_release_no_window_saw_ends_the_hold",
       {{'A', P, kEnterCode, 100}, {'n', R, kEnterCode, 200}, {'B', P, kEnterCode, 300}},
       {"A press 100", "B typed 300"}},
      {"a_key_held_as_the_program_starts_does_nothing_until_pressed_again",
       {{'A', P, kEnterCode, 100}, {'A', R, kEnterCode, 200}, {'A', P, kEnterCode, 300}},
       {"A press 300"},
       {kEnterCode}},
  };
}

// B's text box notes what reaches it too.
class NotingLineEdit final : public QLineEdit {
 public:
  std::vector<std::string>* notes = nullptr;

 protected:
  // The base class is not called, so the box's text never changes. Presses and releases are both
  // noted as "typed".
  void keyPressEvent(QKeyEvent* e) override { Note(e); }
  void keyReleaseEvent(QKeyEvent* e) override { Note(e); }

 private:
  void Note(QKeyEvent* e) { notes->push_back("B typed " + std::to_string(e->timestamp())); }
};

class FreshKeysRuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(FreshKeysRuleTest, LetsThroughOnlyFreshKeys) {
  const RuleCase& c = GetParam();
  std::vector<std::string> notes;
  NotingWidget a;
  a.name = 'A';
  a.notes = &notes;
  a.setFocusPolicy(Qt::StrongFocus);
  QWidget b;
  auto* box = new NotingLineEdit;
  box->notes = &notes;
  (new QVBoxLayout(&b))->addWidget(box);
  a.show();
  b.show();
  // Each window keeps its own focus widget, so a key sent to b's window goes to the box even
  // though the two windows cannot both be active.
  a.setFocus();
  box->setFocus();
  // The steps are sent to the native windows, which exist once the widgets have been shown.
  ASSERT_TRUE(a.windowHandle() && b.windowHandle());

  // The rule asks a function for the keys already down. The lambda holds its own copy of the set,
  // so it does not depend on the case.
  const QSet<quint32> down = c.downAtStart;
  FreshKeysRule rule([down] { return down; });
  // Installed on the application, the filter sees the keys of both windows before any widget does.
  // One rule can therefore follow a hold from A to B.
  qApp->installEventFilter(&rule);
  for (const Step& s : c.steps) {
    if (s.window == 'n') {
      // No event is sent for this step, so no widget can note it. The rule just learns that the
      // hold has ended, and the next press counts as fresh.
      rule.NoteRelease(s.code, s.time);
      continue;
    }
    // Codes other than Enter and Down become X, so a case with a new key code needs a branch here
    // and in the text below.
    const int key = s.code == kEnterCode ? Qt::Key_Return : s.code == kDownCode ? Qt::Key_Down : Qt::Key_X;
    // The arrow carries no text, as a real arrow key would not.
    const QString text = s.code == kEnterCode ? QStringLiteral("\r")
                         : s.code == kXCode   ? QStringLiteral("x")
                                              : QString();
    // The native scan code carries the X key code, and the last argument is the auto-repeat mark.
    QKeyEvent event(s.type, key, Qt::NoModifier, s.code, 0, 0, text, s.marked);
    event.setTimestamp(s.time);
    // Sent to the window and not to the widget, so that Qt itself forwards the key to the focus
    // widget, as it does for a real one.
    QCoreApplication::sendEvent(s.window == 'A' ? a.windowHandle() : b.windowHandle(), &event);
  }
  qApp->removeEventFilter(&rule);
  EXPECT_EQ(notes, c.reached);
}

INSTANTIATE_TEST_SUITE_P(HeldKeys, FreshKeysRuleTest, ::testing::ValuesIn(Cases()), testing::ByCaseName());

}  // namespace
}  // namespace morvane
