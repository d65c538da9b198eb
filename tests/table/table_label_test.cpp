// A table label draws its text pixel for pixel as QLabel does, for every
// font and alignment that the table uses, and after its text changes.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QWidget>

#include "shell/look.h"
#include "table/colors.h"
#include "table/fore_color.h"
#include "table/table_label.h"

namespace morvane {
namespace {

struct LabelCase {
  const char* name;
  const char* text;
  const char* family;
  int pixels;
  bool bold;
  Qt::Alignment horizontal;
  QSize size;
};

// The last row puts one digit in an even width: a glyph 9 pixels wide would leave 7 spare, which
// halves unevenly, so any difference in rounding shows.
const LabelCase kCases[] = {
    {"pay_name", "Jacks or Better", "Arial", 13, true, Qt::AlignLeft, {113, 17}},
    {"pay_value", "4000", "Arial", 13, true, Qt::AlignRight, {73, 17}},
    {"winnings", "2400", "Arial", 19, true, Qt::AlignHCenter, {153, 25}},
    {"credits", "12345", "Arial", 16, false, Qt::AlignHCenter, {169, 17}},
    {"high_score", "ANN: 1000", "Times New Roman", 16, false, Qt::AlignHCenter, {265, 25}},
    {"odd_centre", "7", "Arial", 16, true, Qt::AlignHCenter, {16, 17}},
};

// Grabs the parent rather than the label, so the picture includes the blue behind the text and a
// 2-pixel margin on each side. A 113 x 17 label sits in a 117 x 21 parent.
QImage Drawn(QLabel& label) {
  QWidget back;
  back.resize(label.size() + QSize(4, 4));
  QPalette palette = back.palette();
  palette.setColor(QPalette::Window, kWindowBlue);
  back.setPalette(palette);
  back.setAutoFillBackground(true);
  label.setParent(&back);
  label.move(2, 2);
  const QImage image = back.grab().toImage();
  // A widget deletes its children when it is destroyed, and the label belongs to the caller, so it
  // must leave `back` before that goes out of scope.
  label.setParent(nullptr);
  return image;
}

class TableLabelTest : public ::testing::TestWithParam<LabelCase> {
 protected:
  static void SetUpTestSuite() { InstallFontSubstitutes(); }
};

void Design(QLabel& label, const LabelCase& c, const QString& text) {
  label.setText(text);
  label.setTextFormat(Qt::PlainText);
  label.setFont(PixelFont(c.family, c.pixels, c.bold));
  label.setAlignment(c.horizontal | Qt::AlignTop);
  label.resize(c.size);
  SetForeColor(label, HighlightColor);
}

TEST_P(TableLabelTest, DrawsAsQLabelDoes) {
  const LabelCase& c = GetParam();
  TableLabel ours(QStringLiteral("x"), nullptr);
  QLabel theirs;
  // Both labels live through the two passes, so the second one changes the text of labels that
  // have already been drawn.
  for (const QString& text : {QString::fromLatin1(c.text), QStringLiteral("10")}) {
    Design(ours, c, text);
    Design(theirs, c, text);
    EXPECT_EQ(Drawn(ours), Drawn(theirs)) << c.name << " " << text.toStdString();
  }
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Table, TableLabelTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace morvane
