#pragma once

// The graph's zoom history: up to five snapshots of the displayed ranges of the seven axes, with
// a position that steps back (Unzoom) and forward (Rezoom). A new view recorded after stepping
// back discards the views that could have been redone.

#include <array>

#include "AxisScaling.h"

inline constexpr int kZoomEntries = 5;

// The displayed range of every axis 0..6.
struct TAxisRanges {
  std::array<float, kNumAxes> Min{0, 0, 0, 0, 0, 0, 0};
  std::array<float, kNumAxes> Max{100, 100, 100, 100, 100, 100, 100};
  bool operator==(const TAxisRanges&) const = default;
};

class TZoomHistory {
 public:
  // Records `shown` as a new entry unless the current entry (past the first) holds exactly the
  // same ranges on axes 0..lastAxis. A sixth entry drops the oldest. True when recorded.
  bool Update(const TAxisRanges& shown, int lastAxis);
  // One step back / forward; the entry stepped to, or null when there is none.
  const TAxisRanges* Back();
  const TAxisRanges* Forward();
  // The entry at the current position, or null while the history is empty.
  const TAxisRanges* Current() const;
  // Position of the current entry (-1 when empty) and of the last entry that can be redone.
  int Index() const { return FIndex; }
  int Top() const { return FTop; }

 private:
  std::array<TAxisRanges, kZoomEntries> FEntries{};
  int FIndex = -1;
  int FTop = -1;
};
