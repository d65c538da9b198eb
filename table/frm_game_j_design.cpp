// The table window's controls as designed: positions in twips, fonts in
// pixels, and the state every control has when the window is created.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>

#include "engine/hand.h"
#include "shell/look.h"
#include "shell/png_picture.h"
#include "shell/twips.h"
#include "table/card_place.h"
#include "table/colors.h"
#include "table/fore_color.h"
#include "table/frame_shape.h"
#include "table/frm_game_j.h"
#include "table/graphical_button.h"
#include "table/table_label.h"
#include "table/table_surface.h"

namespace morvane {
namespace {

// Text sits at the top of a label, as the design's labels draw it.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& caption, QRect geometry,
                  const QColor& color, const QFont& font, Qt::Alignment horizontal = Qt::AlignLeft,
                  const QString& toolTip = QString()) {
  // The parent owns the label and deletes it with itself, so the pointers that the frmGameJ
  // members keep must never be deleted by hand.
  auto* label = new TableLabel(caption, parent);
  label->setObjectName(name);
  label->setGeometry(geometry);
  label->setFont(font);
  label->setAlignment(horizontal | Qt::AlignTop);
  // QLabel's default format guesses whether a text is markup. Some captions are read from record
  // files at start-up, so plain text makes a line with angle brackets show as written.
  label->setTextFormat(Qt::PlainText);
  label->setToolTip(toolTip);
  SetForeColor(*label, color);
  return label;
}

// Builds the plain buttons: Hold, Bet Up, Bet Down and Clear High Score. Clicks are not connected
// here, and cmdDeal is built separately because it paints its own face.
QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, QRect geometry,
                        const QFont& font, const QString& toolTip = QString()) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setGeometry(geometry);
  button->setFont(font);
  button->setToolTip(toolTip);
  // A focused button answers Enter itself; otherwise Enter deals (see
  // keyPressEvent). A click with the mouse leaves the focus where it is, so
  // that Enter still deals after the player has clicked Hold or Bet Up.
  button->setAutoDefault(true);
  button->setFocusPolicy(Qt::TabFocus);
  return button;
}

// Gives a control of an array its object name: Indexed("Label8", 3) yields "Label8(3)".
QString Indexed(const char* name, int index) { return QStringLiteral("%1(%2)").arg(name).arg(index); }

// Pay-table rows: the name's width, the value's left edge and width (twips);
// the values end at 3015 for every row.
struct PayRowDesign {
  // Counted from the common left edge 480. Some names reach into the value's box, as in the last
  // row, where 480 + 1695 = 2175 passes 2040; the values stay clear because they are
  // right-aligned.
  int nameWidth;
  int valueLeft;
  int valueWidth;
  const char* designValue;  // never shown: start-up writes the values
};
// The order must match HandNames, since one row index picks the name, the geometry and the labels.
// A row added here also needs Label7 and Label8 enlarged, as both hold nine.
constexpr std::array<PayRowDesign, kHandRows> kPayRows{{
    {1215, 1920, 1095, "600"},
    {1575, 1920, 1095, "30"},
    {1335, 1920, 1095, "25"},
    {1335, 1920, 1095, "10"},
    {1335, 1920, 1095, "8"},
    {1455, 1920, 1095, "6"},
    {1455, 1920, 1095, "4"},
    {1455, 1920, 1095, "4"},
    {1695, 2040, 975, "2"},
}};

// Card places from left to right (twips).
constexpr std::array<int, 5> kCardLeft{360, 2400, 4440, 6480, 8520};
// Each frame starts 120 twips left of its card and is 240 wider (1935 against 1695), which leaves
// an even margin of 120 on both sides. Move a card and its frame together.
constexpr std::array<int, 5> kFrameLeft{240, 2280, 4320, 6360, 8400};
constexpr std::array<int, 5> kHoldLabelLeft{720, 2640, 4680, 6720, 8760};
constexpr std::array<int, 5> kHoldLabelWidth{1095, 1215, 1215, 1215, 1215};
// Centres each button under its card: for place 1, 2880 + 735 / 2 and 2400 + 1695 / 2 both give
// 3247.5.
constexpr std::array<int, 5> kHoldButtonLeft{840, 2880, 4920, 6960, 9000};

}  // namespace

void frmGameJ::BuildPayTable() {
  // Surface must already exist, because it is the parent of the controls built here. The frame is
  // made before the labels, and Qt stacks later siblings above earlier ones, so the texts lie over
  // it.
  Shape1 = new FrameShape(kGrey, 5, Surface);
  Shape1->setObjectName(QStringLiteral("Shape1"));
  Shape1->setGeometry(TwipsRect(360, 240, 2775, 2535));
  const QFont font = PixelFont("Arial", 13, true);
  for (int row = 0; row < kHandRows; ++row) {
    const PayRowDesign& d = kPayRows[row];
    // Row 0 starts at 360 and row 8 at 2280. The last label ends at 2280 + 255 = 2535, inside the
    // frame's lower edge at 2775. Labels are 255 high on a step of 240, so neighbouring boxes
    // overlap by 15.
    const int top = 360 + 240 * row;
    // PayTableColor is the resting colour: each new deal sets all the names back to it.
    Label8[row] = MakeLabel(Surface, Indexed("Label8", row), QString::fromLatin1(HandNames[row]),
                            TwipsRect(480, top, d.nameWidth, 255), PayTableColor, font);
    Label7[row] = MakeLabel(Surface, Indexed("Label7", row), QString::fromLatin1(d.designValue),
                            TwipsRect(d.valueLeft, top, d.valueWidth, 255), PayTableColor, font,
                            Qt::AlignRight);
  }
}

void frmGameJ::BuildStatusGroups() {
  Shape2 = new FrameShape(kGrey, 5, Surface);
  Shape2->setObjectName(QStringLiteral("Shape2"));
  Shape2->setGeometry(TwipsRect(3360, 240, 4455, 1335));
  const QFont big = PixelFont("Arial", 19, true);
  const QFont arial12 = PixelFont("Arial", 16);
  Label5 = MakeLabel(Surface, QStringLiteral("Label5"), QStringLiteral("This Hand:"),
                     TwipsRect(3480, 360, 1575, 375), kRed, big);
  Label2 = MakeLabel(Surface, QStringLiteral("Label2"), QStringLiteral("0"),
                     TwipsRect(5280, 360, 2295, 375), kRed, big, Qt::AlignHCenter,
                     QStringLiteral("Current hands winnings"));
  lblCredits = MakeLabel(Surface, QStringLiteral("lblCredits"), QStringLiteral("Credits:"),
                         TwipsRect(3480, 840, 855, 255), kGreen, arial12);
  // This caption is the credit balance itself, not a copy of it: the round parses the text,
  // subtracts the bet and writes it back, so 90 with a bet of 2 becomes 88 at the draw. Loading
  // does not replace it, so 90 is also the opening balance, the same figure New Game writes.
  lblTotalCredits = MakeLabel(Surface, QStringLiteral("lblTotalCredits"), QStringLiteral("90"),
                              TwipsRect(5160, 840, 2535, 255), kGreen, arial12, Qt::AlignHCenter,
                              QStringLiteral("Your total credits"));
  Label6 = MakeLabel(Surface, QStringLiteral("Label6"), QStringLiteral("Last Paid:"),
                     TwipsRect(3480, 1200, 1215, 375), kGreen, arial12);
  // Stands until Form_Load writes the last paid amount from the settings, and remains if that step
  // fails.
  lblPaid = MakeLabel(Surface, QStringLiteral("lblPaid"), QStringLiteral("$0"),
                      TwipsRect(5040, 1200, 2655, 255), kGreen, arial12, Qt::AlignHCenter,
                      QStringLiteral("How much the last cash out was"));

  Shape4 = new FrameShape(kGrey, 5, Surface);
  Shape4->setObjectName(QStringLiteral("Shape4"));
  // Same left edge and width as Shape2. The lower edge, 1680 + 1095 = 2775, lines up with that of
  // the pay-table frame.
  Shape4->setGeometry(TwipsRect(3360, 1680, 4455, 1095));
  Label9 = MakeLabel(Surface, QStringLiteral("Label9"), QStringLiteral("High Score:"),
                     TwipsRect(4320, 1800, 2415, 375), kYellow, PixelFont("MS Sans Serif", 18),
                     Qt::AlignHCenter);
  // The one opaque label: window blue behind its text.
  QPalette palette = Label9->palette();
  palette.setColor(QPalette::Window, kWindowBlue);
  Label9->setPalette(palette);
  // A child widget does not fill its background by default, so the palette colour alone would not
  // show.
  Label9->setAutoFillBackground(true);
  // Blank until Form_Load puts in the high score file's text; a failed read leaves it blank.
  lblHighScore = MakeLabel(Surface, QStringLiteral("lblHighScore"), QString(),
                           TwipsRect(3600, 2280, 3975, 375), kGreen, PixelFont("Times New Roman", 16),
                           Qt::AlignHCenter);

  Command3 = MakeButton(Surface, QStringLiteral("Command3"), QStringLiteral("Clear High Score"),
                        TwipsRect(8040, 2280, 2415, 255), PixelFont("MS Sans Serif", 13));
  Image1 = new QLabel(Surface);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(TwipsRect(8040, 840, 2505, 1095));
  // Stretches the picture to the label's box, whatever the picture's own size or proportions.
  Image1->setScaledContents(true);
  Image1->setPixmap(PngPixmap(QStringLiteral(":/pictures/logo.png")));
}

void frmGameJ::BuildCardPlaces() {
  const QFont holdFont = PixelFont("Arial", 16, true);
  const QFont windowFont = PixelFont("MS Sans Serif", 13);
  // The index i is the place number used throughout: the hold marks, the click handlers and the
  // engine's checks all count places from 0 to 4.
  for (int i = 0; i < 5; ++i) {
    Shape3[i] = new FrameShape(kRed, 3, Surface);
    Shape3[i]->setObjectName(Indexed("Shape3", i));
    Shape3[i]->setGeometry(TwipsRect(kFrameLeft[i], 3480, 1935, 2895));
    Shape3[i]->hide();

    // Made after its red frame and so stacked above it; only the frame's margin shows around the
    // card.
    imgCards[i] = new CardPlace(i, Surface);
    imgCards[i]->setObjectName(Indexed("imgCards", i));
    imgCards[i]->setGeometry(TwipsRect(kCardLeft[i], 3600, 1695, 2655));
    imgCards[i]->setToolTip(QStringLiteral("Click to hold\\unhold"));

    Label1[i] = MakeLabel(Surface, Indexed("Label1", i), QStringLiteral("Hold"),
                          TwipsRect(kHoldLabelLeft[i], 3120, kHoldLabelWidth[i], 255), kRed, holdFont,
                          Qt::AlignHCenter);
    // The label's hidden flag is the hold state that IsHeld reads. Without this call the label
    // would appear along with the window, and the place would count as held from the start.
    Label1[i]->hide();

    cmdHold[i] = MakeButton(Surface, Indexed("cmdHold", i), QStringLiteral("Hold"),
                            TwipsRect(kHoldButtonLeft[i], 6480, 735, 375), windowFont);
  }
}

void frmGameJ::BuildBottomControls() {
  // Made without MakeButton, so it keeps the default focus policy instead of TabFocus. The caption
  // switches between "Deal" and "Draw" as the round goes on.
  cmdDeal = new GraphicalButton(QStringLiteral("Deal"), kDealBlue, Surface);
  cmdDeal->setObjectName(QStringLiteral("cmdDeal"));
  cmdDeal->setGeometry(TwipsRect(2640, 7080, 1695, 615));
  cmdDeal->setFont(PixelFont("Arial", 16, true, true));
  cmdDeal->setToolTip(QStringLiteral("Deal your next set of cards"));
  cmdDeal->setAutoDefault(true);
  // GraphicalButton's paintEvent reads this flag and draws the black outline even when the button
  // has no focus.
  cmdDeal->setDefault(true);

  const QFont bold12 = PixelFont("Arial", 16, true);
  Label3 = MakeLabel(Surface, QStringLiteral("Label3"), QStringLiteral("Current Bet:"),
                     TwipsRect(4800, 7320, 1455, 255), kGreen, bold12);
  // Starts at 2, the figure VScroll1 is also constructed with. The draw parses this text as the
  // amount to subtract, so it must stay a plain number.
  lblBetAmount = MakeLabel(Surface, QStringLiteral("lblBetAmount"), QStringLiteral("2"),
                           TwipsRect(6360, 7320, 255, 255), kGreen, bold12, Qt::AlignRight,
                           QStringLiteral("How much your betting"));
  const QFont small = PixelFont("MS Sans Serif", 11);
  Command1 = MakeButton(Surface, QStringLiteral("Command1"), QStringLiteral("Bet Up"),
                        TwipsRect(6960, 7320, 855, 255), small, QStringLiteral("Increase bet amount"));
  Command2 = MakeButton(Surface, QStringLiteral("Command2"), QStringLiteral("Bet Down"),
                        TwipsRect(8040, 7320, 855, 255), small, QStringLiteral("Decrease bet amount"));
}

void frmGameJ::BuildHiddenHolders() {
  // Serves as storage: the records read and write the best score through this text. The "0" stays
  // in place when the best score file cannot be read.
  Text1 = new QLineEdit(QStringLiteral("0"), Surface);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setGeometry(TwipsRect(8160, 600, 2295, 360));
  // Its box overlaps the logo's, covering 600 to 960 where the logo starts at 840, so showing it
  // would cover part of the picture.
  Text1->hide();
  // VScroll1 (0, 472, 33 x 41) has no picture of its own: the Bet is a
  // plain value, and nothing ever shows the bar.
}

}  // namespace morvane
