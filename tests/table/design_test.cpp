// The table window as designed: every control where the layout puts it, in
// its colours and fonts, and the window, menus, timers and tab order.
#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <optional>

#include "table/card_place.h"
#include "table/colors.h"
#include "table/frame_shape.h"
#include "table/graphical_button.h"
#include "table/table_surface.h"
#include "table_fixture.h"

namespace morvane {
namespace {

using testing::TableTest;

// One row of the expected layout. A field left at its default switches its check off: no caption
// skips the text, an invalid colour skips the colour, a null family skips the whole font. The tool
// tip and shown state are compared for every row, so leaving toolTip out demands an empty one.
struct ControlCase {
  QString name;
  QRect rect;                  // pixels, in the client area
  std::optional<QString> caption;
  QColor color;                // fore colour, frame colour or button face; invalid: none
  const char* family = nullptr;
  int pixels = 0;
  bool bold = false;
  bool italic = false;
  // Compared only for labels that have a caption; on a button it is ignored.
  Qt::Alignment alignment = {};
  QString toolTip;
  bool shown = true;
};

// Gives object names such as "Label8(3)", by which the layout test looks up the members of a
// control array; a different spelling would find nothing.
QString Indexed(const char* name, int index) { return QStringLiteral("%1(%2)").arg(name).arg(index); }

// Text controls: a caption in a font; frames and pictures have neither.
ControlCase Text(QString name, QRect rect, const char* caption, QColor color, const char* family,
                 int pixels, bool bold, Qt::Alignment alignment, QString toolTip = {}) {
  // An empty caption still counts as a caption: lblHighScore passes "", so its text must be empty
  // and its font is checked. Italic is fixed at false here, and the one italic control sets it
  // afterwards.
  return {.name = std::move(name), .rect = rect, .caption = QString::fromLatin1(caption), .color = color,
          .family = family, .pixels = pixels, .bold = bold, .italic = false, .alignment = alignment,
          .toolTip = std::move(toolTip), .shown = true};
}
// The colour stays invalid, so the face of an ordinary button is not compared.
ControlCase Button(QString name, QRect rect, const char* caption, int pixels, QString toolTip = {}) {
  return {.name = std::move(name), .rect = rect, .caption = QString::fromLatin1(caption), .color = {},
          .family = "MS Sans Serif", .pixels = pixels, .bold = false, .italic = false, .alignment = {},
          .toolTip = std::move(toolTip), .shown = true};
}
// With neither caption nor family, a row checks only parent, place, tool tip, shown and enabled
// state, and the colour if one is given.
ControlCase Plain(QString name, QRect rect, QColor color = {}, QString toolTip = {}) {
  return {.name = std::move(name), .rect = rect, .caption = std::nullopt, .color = color,
          .family = nullptr, .pixels = 0, .bold = false, .italic = false, .alignment = {},
          .toolTip = std::move(toolTip), .shown = true};
}
// Works on its own copy, so it can wrap any of the builders above inside a push_back.
ControlCase Hidden(ControlCase c) {
  c.shown = false;
  return c;
}

// Builds the rows in pixels relative to the table surface, not the window, so the height of the
// menu bar plays no part in them.
std::vector<ControlCase> DesignCases() {
  const Qt::Alignment left = Qt::AlignLeft, right = Qt::AlignRight, centre = Qt::AlignHCenter;
  std::vector<ControlCase> cases;
  const int nameWidth[9] = {81, 105, 89, 89, 89, 97, 97, 97, 113};
  const char* names[9] = {"Royal Flush", "Straight Flush", "4 of a Kind", "Full House", "Flush",
                          "Straight",    "3 of a Kind",    "2 Pair",      "Jacks or Better"};
  const char* designValues[9] = {"600", "30", "25", "10", "8", "6", "4", "4", "2"};
  for (int k = 0; k < 9; ++k) {
    // Rows are 16 pixels apart but the labels are 17 high, so neighbours share one line: row 0
    // starts at 24 and covers 40, where row 1 begins. Row 8 starts at 152.
    const int top = 24 + 16 * k;
    cases.push_back(Text(Indexed("Label8", k), {32, top, nameWidth[k], 17}, names[k], PayTableColor,
                         "Arial", 13, true, left));
    // Every value ends at 201.
    const QRect value = k == 8 ? QRect(136, top, 65, 17) : QRect(128, top, 73, 17);
    cases.push_back(Text(Indexed("Label7", k), value, designValues[k], PayTableColor, "Arial", 13,
                         true, right));
  }
  cases.push_back(Plain("Shape1", {24, 16, 185, 169}, kGrey));
  cases.push_back(Plain("Shape2", {224, 16, 297, 89}, kGrey));
  cases.push_back(Plain("Shape4", {224, 112, 297, 73}, kGrey));
  cases.push_back(Text("Label5", {232, 24, 105, 25}, "This Hand:", kRed, "Arial", 19, true, left));
  cases.push_back(Text("Label2", {352, 24, 153, 25}, "0", kRed, "Arial", 19, true, centre,
                       "Current hands winnings"));
  cases.push_back(Text("lblCredits", {232, 56, 57, 17}, "Credits:", kGreen, "Arial", 16, false, left));
  cases.push_back(Text("lblTotalCredits", {344, 56, 169, 17}, "90", kGreen, "Arial", 16, false, centre,
                       "Your total credits"));
  cases.push_back(Text("Label6", {232, 80, 81, 25}, "Last Paid:", kGreen, "Arial", 16, false, left));
  cases.push_back(Text("lblPaid", {336, 80, 177, 17}, "$0", kGreen, "Arial", 16, false, centre,
                       "How much the last cash out was"));
  cases.push_back(Text("Label9", {288, 120, 161, 25}, "High Score:", kYellow, "MS Sans Serif", 18,
                       false, centre));
  cases.push_back(Text("lblHighScore", {240, 152, 265, 25}, "", kGreen, "Times New Roman", 16, false,
                       centre));
  cases.push_back(Button("Command3", {536, 152, 161, 17}, "Clear High Score", 13));
  cases.push_back(Plain("Image1", {536, 56, 167, 73}));
  // Places are 136 pixels apart. Each frame surrounds its card by 8 pixels: place 0 has its card
  // at 24, 240 and its frame at 16, 232, and 113 x 177 grows by 16 each way to 129 x 193. Moving a
  // card means moving its frame with it.
  const int cardLeft[5] = {24, 160, 296, 432, 568};
  const int frameLeft[5] = {16, 152, 288, 424, 560};
  const int holdLeft[5] = {48, 176, 312, 448, 584};
  const int holdWidth[5] = {73, 81, 81, 81, 81};  // place 0's label is narrower
  const int buttonLeft[5] = {56, 192, 328, 464, 600};
  for (int i = 0; i < 5; ++i) {
    // The doubled backslash is an escape; the tool tip shows a single one.
    cases.push_back(Plain(Indexed("imgCards", i), {cardLeft[i], 240, 113, 177}, {},
                          "Click to hold\\unhold"));
    // Hold frames and labels start hidden, but findChild also finds hidden widgets, so their
    // place, colour and font are still checked.
    cases.push_back(Hidden(Plain(Indexed("Shape3", i), {frameLeft[i], 232, 129, 193}, kRed)));
    cases.push_back(Hidden(Text(Indexed("Label1", i), {holdLeft[i], 208, holdWidth[i], 17}, "Hold", kRed,
                                "Arial", 16, true, centre)));
    cases.push_back(Button(Indexed("cmdHold", i), {buttonLeft[i], 432, 49, 25}, "Hold", 13));
  }
  // Deal is built with Text because, unlike the other buttons, it has a colour to compare: that of
  // its face.
  ControlCase deal = Text("cmdDeal", {176, 472, 113, 41}, "Deal", kDealBlue, "Arial", 16, true, {},
                          "Deal your next set of cards");
  deal.italic = true;
  cases.push_back(deal);
  cases.push_back(Text("Label3", {320, 488, 97, 17}, "Current Bet:", kGreen, "Arial", 16, true, left));
  cases.push_back(Text("lblBetAmount", {424, 488, 17, 17}, "2", kGreen, "Arial", 16, true, right,
                       "How much your betting"));
  cases.push_back(Button("Command1", {464, 488, 57, 17}, "Bet Up", 11, "Increase bet amount"));
  cases.push_back(Button("Command2", {536, 488, 57, 17}, "Bet Down", 11, "Decrease bet amount"));
  // Gets its caption by hand because Text would also demand a font; only the "0" in the edit box
  // matters here.
  ControlCase text1 = Hidden(Plain("Text1", {544, 40, 153, 24}));
  text1.caption = QStringLiteral("0");
  cases.push_back(text1);
  return cases;
}

// A widget of another kind yields nullopt, which never equals an expected caption, so a row
// pointing at the wrong kind of control fails instead of passing unnoticed.
std::optional<QString> CaptionOf(const QWidget& w) {
  if (auto* label = qobject_cast<const QLabel*>(&w)) return label->text();
  if (auto* button = qobject_cast<const QPushButton*>(&w)) return button->text();
  if (auto* edit = qobject_cast<const QLineEdit*>(&w)) return edit->text();
  return std::nullopt;
}

// The colour means something different for each kind: border, button face or text. Anything else
// gives an invalid colour, which fails against a row that expects one.
QColor ColorOf(const QWidget& w) {
  if (auto* frame = qobject_cast<const FrameShape*>(&w)) return frame->BorderColor();
  if (auto* face = qobject_cast<const GraphicalButton*>(&w)) return face->FaceColor();
  if (qobject_cast<const QLabel*>(&w)) return ForeColor(w);
  return {};
}

// Compares each row with the live widget of the same name. The trace adds the control's name to a
// failure, since all rows share the same lines.
TEST_F(TableTest, EveryControlIsWhereTheLayoutPutsIt) {
  for (const ControlCase& c : DesignCases()) {
    SCOPED_TRACE(c.name.toStdString());
    auto* w = table.Surface->findChild<QWidget*>(c.name);
    // Must be an ASSERT: the lines below dereference w, so a missing control ends the test here.
    ASSERT_NE(w, nullptr);
    // findChild searches at every depth, so this is what shows that the control lies directly on
    // the surface and that its geometry is in surface coordinates.
    EXPECT_EQ(w->parentWidget(), table.Surface);
    EXPECT_EQ(w->geometry(), c.rect);
    if (c.caption) {
      EXPECT_EQ(CaptionOf(*w), c.caption);
    }
    if (c.color.isValid()) {
      EXPECT_EQ(ColorOf(*w), c.color);
    }
    if (c.family) {
      EXPECT_EQ(w->font().family(), QString::fromLatin1(c.family));
      EXPECT_EQ(w->font().pixelSize(), c.pixels);
      EXPECT_EQ(w->font().bold(), c.bold);
      EXPECT_EQ(w->font().italic(), c.italic);
    }
    // The mask drops the vertical flags, so only left, right or centre is compared.
    if (auto* label = qobject_cast<QLabel*>(w); label && c.caption) {
      EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, c.alignment);
      // Transparent, except the high-score heading on window blue.
      EXPECT_EQ(label->autoFillBackground(), c.name == "Label9");
    }
    EXPECT_EQ(w->toolTip(), c.toolTip);
    // isHidden() tells whether the control itself was hidden. isVisible() would also depend on the
    // window being on screen.
    EXPECT_EQ(!w->isHidden(), c.shown);
    EXPECT_TRUE(w->isEnabled());
  }
}

TEST_F(TableTest, FramesAndLogoAreDrawnAsDesigned) {
  for (FrameShape* frame : {table.Shape1, table.Shape2, table.Shape4}) {
    EXPECT_EQ(frame->BorderWidth(), 5);
    // Mouse events pass through the frame to whatever lies beneath it.
    EXPECT_TRUE(frame->testAttribute(Qt::WA_TransparentForMouseEvents));
  }
  for (FrameShape* frame : table.Shape3) EXPECT_EQ(frame->BorderWidth(), 3);
  // A label paints this palette colour only while autoFillBackground is on, which the layout test
  // demands of Label9 alone.
  EXPECT_EQ(table.Label9->palette().color(QPalette::Window), kWindowBlue);
  // The logo is stretched from its 183 x 81 picture to its place.
  EXPECT_TRUE(table.Image1->hasScaledContents());
  // Scaled contents stretch only the painting; the stored pixmap keeps its own size, while the
  // label is 167 x 73.
  EXPECT_EQ(table.Image1->pixmap().size(), QSize(183, 81));
}

TEST_F(TableTest, WindowHasAFixedClientAreaAndNoMaximiseButton) {
  EXPECT_EQ(table.windowTitle(), "Morvane Poker");
  EXPECT_EQ(table.centralWidget(), table.Surface);
  EXPECT_FALSE(table.windowIcon().isNull());
  const Qt::WindowFlags flags = table.windowFlags();
  EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(table.Surface->font().family(), "MS Sans Serif");
  EXPECT_EQ(table.Surface->font().pixelSize(), 13);

  // The window is shown first so that its layout has given the menu bar and surface their final
  // sizes before they are read.
  table.show();
  const QSize shown = table.size();
  // Equal minimum and maximum fix the size, so the larger size asked for next is cut back to the
  // one shown.
  EXPECT_EQ(table.minimumSize(), table.maximumSize());
  table.resize(shown + QSize(200, 150));
  QApplication::processEvents();
  EXPECT_EQ(table.size(), shown);
  // Room for every row of the design: the logo reaches furthest right, at 536 + 167 = 703, and
  // Deal lowest, at 472 + 41 = 513.
  EXPECT_EQ(table.Surface->size(), QSize(709, 524));
  // The surface begins right under the menu bar, so the bar takes nothing from the client area.
  EXPECT_EQ(table.Surface->y(), table.menuBar()->height());
}

TEST_F(TableTest, BackgroundPictureIsThereUntilStartUpClearsIt) {
  EXPECT_TRUE(table.HasBackgroundPicture());
  table.ClearBackgroundPicture();
  EXPECT_FALSE(table.HasBackgroundPicture());
}

TEST_F(TableTest, MenusHaveTheirCaptionsAndNoShortcuts) {
  QStringList bar;
  for (QAction* a : table.menuBar()->actions()) bar << a->text();
  EXPECT_EQ(bar, QStringList({"File", "Help"}));
  // Comparing the lists of pointers checks the order of the entries as well as their presence.
  EXPECT_EQ(table.mnuFile->actions(),
            QList<QAction*>({table.mnuNewgame, table.mnuCashOut, table.mnuFileBar, table.mnuFileExit}));
  EXPECT_EQ(table.mnuNewgame->text(), "New Game");
  EXPECT_EQ(table.mnuCashOut->text(), "Cash Out");
  EXPECT_TRUE(table.mnuFileBar->isSeparator());
  // The ampersand marks a mnemonic, which is part of the text and not a shortcut(), so the loop
  // below still finds none.
  EXPECT_EQ(table.mnuFileExit->text(), "&Exit");
  EXPECT_EQ(table.mnuHelp->actions(), QList<QAction*>({table.mnuHelpAbout}));
  EXPECT_EQ(table.mnuHelpAbout->text(), "About");
  for (QMenu* menu : {table.mnuFile, table.mnuHelp})
    for (QAction* a : menu->actions()) {
      EXPECT_TRUE(a->shortcut().isEmpty()) << a->text().toStdString();
      EXPECT_TRUE(a->isEnabled());
    }
}

// At these intervals the count-up and the blinking tick ten times a second and the reveal four
// times. A count-up of 22 ticks thus lasts about 2.2 seconds.
TEST_F(TableTest, TimersAreStoppedWithTheirIntervals) {
  EXPECT_EQ(table.Timer1.interval(), 100);
  EXPECT_EQ(table.Timer2.interval(), 100);
  EXPECT_EQ(table.Timer3.interval(), 250);
  for (QTimer* t : {&table.Timer1, &table.Timer2, &table.Timer3}) {
    EXPECT_FALSE(t->isActive());
    EXPECT_EQ(t->timerType(), Qt::PreciseTimer);  // the even pace of the reveal
  }
}

TEST_F(TableTest, StartStateOfTheRound) {
  EXPECT_EQ(table.GameState, 0);
  EXPECT_EQ(table.DealPosition, 0);
  EXPECT_FALSE(table.FinalHand);
  EXPECT_EQ(table.Hand.HandWinnings, 0);
  // Agrees with the "2" that the layout test expects in lblBetAmount.
  EXPECT_EQ(table.VScroll1.Value(), 2);
  EXPECT_EQ(table.Text1->text(), "0");
}

TEST_F(TableTest, TabOrderStartsAtDealWhichHasTheFocus) {
  table.show();
  EXPECT_EQ(table.focusWidget(), table.cmdDeal);
  EXPECT_TRUE(table.cmdDeal->isDefault());
  std::vector<QWidget*> order;
  QWidget* w = table.cmdDeal;
  // The focus chain is a ring. The body runs once before the test because the walk starts at the
  // very widget that ends it.
  do {
    // The chain also holds widgets that Tab passes over, such as labels, and the hidden Text1;
    // without this filter they would appear in the order.
    if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(&table) && w->isEnabled()) order.push_back(w);
    w = w->nextInFocusChain();
  } while (w != table.cmdDeal);
  const std::vector<QWidget*> expected{table.cmdDeal,    table.Command1,   table.Command2,
                                       table.cmdHold[0], table.cmdHold[1], table.cmdHold[2],
                                       table.cmdHold[3], table.cmdHold[4], table.Command3};
  EXPECT_EQ(order, expected);
}

}  // namespace
}  // namespace morvane
