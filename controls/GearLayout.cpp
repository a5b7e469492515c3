// Layout and texts of the gear dialog.

#include "GearLayout.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace {

constexpr int kNarrowWidth = 210;
constexpr int kWideWidth = 400;
constexpr int kWideFromSlots = 7;
constexpr int kNarrowGroupsPerColumn = 6;
constexpr std::array<int, 2> kColumnLeft = {10, 200};
constexpr int kColumnTop = 10;
constexpr int kGroupGap = 8;
constexpr int kBottomMargin = 60;

}  // namespace

// On a narrow form with segments {3, 2}, the first group sits at top 10 with height 96 and the
// second at top 114 with height 64. The next top becomes 186, the form height 246, and OK's left
// edge 105 - 37 = 68. With seven or more slots each column holds half the slots rounded up, so 7
// slots give 4 per column and groups 5 onwards sit at left 200.
TGearDialogLayout LayoutGearDialog(int slotCount, const std::vector<int>& segments) {
  TGearDialogLayout layout;
  if (slotCount >= kWideFromSlots) {
    layout.Width = kWideWidth;
    layout.GroupsPerColumn = (slotCount + 1) / 2;
  } else {
    layout.Width = kNarrowWidth;
    layout.GroupsPerColumn = kNarrowGroupsPerColumn;
  }
  std::array<int, 2> nextTop = {kColumnTop, kColumnTop};
  int n = 0;
  for (const int count : segments) {
    ++n;
    // Groups are counted from 1, so group GroupsPerColumn + 1 and every later group go to the
    // second column.
    const size_t column = n > layout.GroupsPerColumn ? 1 : 0;
    TGearGroupPlace place;
    place.Left = kColumnLeft[column];
    place.Top = nextTop[column];
    // A damaged count must not make a form taller than any screen.
    place.Height = kGearSegmentHeight * std::clamp(count, 0, 64);
    nextTop[column] += place.Height + kGroupGap;
    layout.Groups.push_back(place);
  }
  layout.OkLeft = layout.Width / 2 - kGearOkWidth / 2;
  layout.Height = std::max(nextTop[0], nextTop[1]) + kBottomMargin;
  return layout;
}

std::string GearGroupCaption(const std::string& fileName, const std::string& title, int drumCount,
                             int drum, const std::string& drumWord) {
  // For example, with the drum word "Drum", drum 1 of 2 gives "file - Drum 2: title".
  if (drumCount <= 1) return fileName + ": " + title;
  return fileName + " - " + drumWord + " " + std::to_string(drum + 1) + ": " + title;
}

std::string GearItemText(const std::string& gearWord, int segment, const std::string& ratioWord,
                         float ratio) {
  // Not printf: the decimal point must not follow the process locale.
  std::array<char, 400> number{};  // room for the largest float in fixed notation
  // For example, segment 0 with ratio 3.5 gives "Gear 1: Gear Ratio = 3.50".
  const auto end = std::to_chars(number.data(), number.data() + number.size(),
                                 static_cast<double>(ratio), std::chars_format::fixed, 2);
  return gearWord + " " + std::to_string(segment + 1) + ": " + ratioWord + " = " +
         std::string(number.data(), end.ptr);
}
