// Hold marks, the Hold buttons and the hint on the card pictures.
#include <QTest>

#include "table/card_place.h"
#include "table/frame_shape.h"
#include "table_fixture.h"

namespace morvane {
namespace {

using testing::StartedTableTest;

// Each pass ends with no place held, so a toggle that touched a neighbour shows up in HeldPlaces
// at once.
TEST_F(StartedTableTest, HoldButtonTogglesOnlyItsOwnPlace) {
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    table.cmdHold[i]->click();
    EXPECT_EQ(HeldPlaces(), std::vector<int>{i});
    EXPECT_FALSE(table.Label1[i]->isHidden());
    EXPECT_FALSE(table.Shape3[i]->isHidden());  // the frame goes with the label
    table.cmdHold[i]->click();
    EXPECT_EQ(HeldPlaces(), std::vector<int>{});
    EXPECT_TRUE(table.Shape3[i]->isHidden());
  }
}

TEST_F(StartedTableTest, HoldIndexOutsideThePlacesDoesNothing) {
  // One place is held first, so that a bad index that set or cleared a mark would change the list.
  table.cmdHold_Click(1);
  for (int index : {-1, 5, 32767}) table.cmdHold_Click(index);
  EXPECT_EQ(HeldPlaces(), std::vector<int>{1});
  table.ShowHoldMark(5);
  table.HideHoldMark(-1);
  EXPECT_FALSE(table.IsHeld(5));
  EXPECT_EQ(HeldPlaces(), std::vector<int>{1});
}

TEST_F(StartedTableTest, HeldStateIsKeptWhileTheWindowIsHidden) {
  table.show();
  table.cmdHold[2]->click();
  table.hide();  // as while the About window is open
  // Children of a hidden window are not visible, so the held state cannot rest on isVisible(). If
  // it did, the next click would set the mark again instead of clearing it.
  EXPECT_TRUE(table.IsHeld(2));
  table.cmdHold_Click(2);
  EXPECT_FALSE(table.IsHeld(2));
  table.cmdHold_Click(4);
  table.show();
  EXPECT_EQ(HeldPlaces(), std::vector<int>{4});
  EXPECT_TRUE(table.Shape3[4]->isVisible());
}

TEST_F(StartedTableTest, AllMarksShowAndHideTogether) {
  // Starting with one place held tells setting from toggling: a toggle would drop place 3.
  table.cmdHold_Click(3);
  table.ShowAllHoldMarks();
  EXPECT_EQ(HeldPlaces(), std::vector<int>({0, 1, 2, 3, 4}));
  table.HideAllHoldMarks();
  EXPECT_EQ(HeldPlaces(), std::vector<int>{});
  for (FrameShape* frame : table.Shape3) EXPECT_TRUE(frame->isHidden());
}

TEST_F(StartedTableTest, CardPictureClickShowsTheHintAndChangesNothing) {
  table.cmdHold_Click(0);
  // Place 0 is held and clicked too, so a click that worked as a hold button would clear it.
  for (int i = 0; i < 5; ++i) QTest::mouseClick(table.imgCards[i], Qt::LeftButton);
  ASSERT_EQ(ws.messages.size(), 5u);
  for (const auto& m : ws.messages) {
    EXPECT_EQ(m.text, "Click hold buttons below to hold.");
    EXPECT_EQ(m.icon, MsgIcon::Information);
  }
  EXPECT_EQ(HeldPlaces(), std::vector<int>{0});
  EXPECT_EQ(table.imgCards[1]->ShownPicture(), kCardBackPicture);

  // Qt delivers no mouse click to a disabled widget, so the message count stays at five.
  table.imgCards[1]->setEnabled(false);
  QTest::mouseClick(table.imgCards[1], Qt::LeftButton);
  EXPECT_EQ(ws.messages.size(), 5u);
}

}  // namespace
}  // namespace morvane
