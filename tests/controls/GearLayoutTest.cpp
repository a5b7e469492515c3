// The gear dialog's layout and texts.

#include <gtest/gtest.h>

#include <vector>

#include "GearLayout.h"

namespace {

// Each row gives the slot count and the segment count of each group, then the expected width,
// groups per column, group places (left, top, height) and form height. Groups are 32 high per
// segment and stacked 8 apart: 10, then 10+64+8=82, then 154. Where there are groups, the height
// is the last group's bottom plus 68 (154+96+68=318); with none it is 70.
TEST(GearLayout, FormWidthColumnsAndGroupPlaces) {
  struct Case {
    const char* Name;
    int Slots;
    std::vector<int> Segments;
    int Width;
    int PerColumn;
    std::vector<TGearGroupPlace> Groups;
    int Height;
  };
  const Case cases[] = {
      {"three runs with one drum each: one column on the narrow form",
       3,
       {2, 2, 3},
       210,
       6,
       {{10, 10, 64}, {10, 82, 64}, {10, 154, 96}},
       318},
      {"six groups still fit the narrow form's column",
       6,
       {1, 1, 1, 1, 1, 1},
       210,
       6,
       {{10, 10, 32}, {10, 50, 32}, {10, 90, 32}, {10, 130, 32}, {10, 170, 32}, {10, 210, 32}},
       310},
      {"seven groups: the wide form, four in column 1 and three in column 2",
       7,
       {2, 2, 2, 2, 2, 2, 2},
       400,
       4,
       {{10, 10, 64},
        {10, 82, 64},
        {10, 154, 64},
        {10, 226, 64},
        {200, 10, 64},
        {200, 82, 64},
        {200, 154, 64}},
       358},
      {"a group of four segments is 128 high", 1, {4}, 210, 6, {{10, 10, 128}}, 206},
      // Drums without a channel count towards the form's width but get no group.
      {"eight drums, two groups", 8, {2, 3}, 400, 4, {{10, 10, 64}, {10, 82, 96}}, 246},
      {"no group at all", 0, {}, 210, 6, {}, 70},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const TGearDialogLayout layout = LayoutGearDialog(c.Slots, c.Segments);
    EXPECT_EQ(layout.Width, c.Width);
    EXPECT_EQ(layout.GroupsPerColumn, c.PerColumn);
    EXPECT_EQ(layout.Groups, c.Groups);
    EXPECT_EQ(layout.Height, c.Height);
    // The OK button is centred: a 210-wide form puts it at 105−37=68.
    EXPECT_EQ(layout.OkLeft, c.Width / 2 - 37);
  }
}

TEST(GearLayout, ADamagedSegmentCountKeepsTheFormOnScreen) {
  // A huge segment count must still give a group, and a form no taller than 4000; a negative count
  // gives a zero-height group.
  const TGearDialogLayout layout = LayoutGearDialog(1, {1'000'000'000});
  ASSERT_EQ(layout.Groups.size(), 1u);
  EXPECT_LE(layout.Height, 4000);
  EXPECT_EQ(LayoutGearDialog(1, {-5}).Groups[0].Height, 0);
}

TEST(GearLayout, CaptionsAndItemTexts) {
  // With one drum the caption leaves out the drum word; with more, it adds the drum word and
  // index+1.
  EXPECT_EQ(GearGroupCaption("RUN.DRF", "Baseline", 1, 0, "Drum"), "RUN.DRF: Baseline");
  EXPECT_EQ(GearGroupCaption("RUN.DRF", "Baseline", 2, 0, "Drum"), "RUN.DRF - Drum 1: Baseline");
  EXPECT_EQ(GearGroupCaption("RUN.DRF", "Baseline", 2, 1, "Rullo"), "RUN.DRF - Rullo 2: Baseline");

  struct Case {
    int Segment;
    float Ratio;
    const char* Text;
  };
  // Ratios print rounded to two decimals (52.3456 becomes 52.35, 0.004 becomes 0.00), and segment
  // index 0 shows as "Gear 1".
  const Case cases[] = {{0, 52.3456f, "Gear 1: Gear Ratio = 52.35"},
                        {1, 40.0f, "Gear 2: Gear Ratio = 40.00"},
                        {2, 0.004f, "Gear 3: Gear Ratio = 0.00"},
                        {3, 3.4e38f, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Segment);
    const std::string text = GearItemText("Gear", c.Segment, "Gear Ratio", c.Ratio);
    if (c.Text)
      EXPECT_EQ(text, c.Text);
    else  // the largest float still prints whole, with its two decimals
      EXPECT_TRUE(text.ends_with(".00")) << text;
  }
}

}  // namespace
