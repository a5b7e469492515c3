// The zoom history's stepping rules.

#include "ZoomHistory.h"

#include <algorithm>

bool TZoomHistory::Update(const TAxisRanges& shown, int lastAxis) {
  const int last = std::clamp(lastAxis, 0, kNumAxes - 1);
  // Position 0 always takes a new entry after it: the first view recorded is often the one the
  // data gave before any scale was chosen, and stepping back to it must stay possible.
  if (FIndex > 0) {
    const TAxisRanges& current = FEntries[static_cast<size_t>(FIndex)];
    bool same = true;
    for (int a = 0; a <= last && same; ++a) {
      const auto i = static_cast<size_t>(a);
      same = shown.Min[i] == current.Min[i] && shown.Max[i] == current.Max[i];
    }
    if (same) return false;
  }
  ++FIndex;
  if (FIndex >= kZoomEntries) {
    std::move(FEntries.begin() + 1, FEntries.end(), FEntries.begin());
    FIndex = kZoomEntries - 1;
  }
  FTop = FIndex;
  FEntries[static_cast<size_t>(FIndex)] = shown;
  return true;
}

const TAxisRanges* TZoomHistory::Back() {
  if (FIndex <= 0) return nullptr;
  --FIndex;
  return &FEntries[static_cast<size_t>(FIndex)];
}

const TAxisRanges* TZoomHistory::Forward() {
  if (FTop <= FIndex) return nullptr;
  ++FIndex;
  return &FEntries[static_cast<size_t>(FIndex)];
}

const TAxisRanges* TZoomHistory::Current() const {
  return FIndex >= 0 ? &FEntries[static_cast<size_t>(FIndex)] : nullptr;
}
