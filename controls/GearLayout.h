#pragma once

// The gear dialog's layout and texts, planned without a widget: one radio group per run and
// drum that has gear segments, in one column on a narrow form or two on a wide one.

#include <string>
#include <vector>

// Where the groups go, in the form's own pixels.
struct TGearGroupPlace {
  int Left = 0;
  int Top = 0;
  int Height = 0;
  bool operator==(const TGearGroupPlace&) const = default;
};

struct TGearDialogLayout {
  int Width = 0;
  int Height = 0;
  int GroupsPerColumn = 0;
  int OkLeft = 0;  // the OK button centred
  std::vector<TGearGroupPlace> Groups;
};

inline constexpr int kGearSegmentHeight = 32;  // pixels of a group per segment
inline constexpr int kGearOkWidth = 75;
inline constexpr int kGearOkHeight = 25;
inline constexpr int kGearOkBottomGap = 35;  // from the OK button's top to the bottom edge
inline constexpr int kGearGroupWidth = 185;

// `slotCount` is the number of drums over all runs, with or without a group; `segments` holds
// the segment count of each group in the order they are made (run by run, drum by drum).
// From seven drums on the form is 400 wide with the groups shared out over two columns, else
// 210 wide with up to six groups in its one column.
TGearDialogLayout LayoutGearDialog(int slotCount, const std::vector<int>& segments);

// The caption of a run's group: "file: title" for a run with one drum, else
// "file - <drum word> n: title" with drum n counted from 1.
std::string GearGroupCaption(const std::string& fileName, const std::string& title, int drumCount,
                             int drum, const std::string& drumWord);

// One radio item: "<gear word> k: <ratio word> = ratio" with k counted from 1 and the ratio with
// two decimals.
std::string GearItemText(const std::string& gearWord, int segment, const std::string& ratioWord,
                         float ratio);
