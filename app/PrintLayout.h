#pragma once

// Where the printed page puts things, in printer pixels: a text block per run (and one for its
// notes) from the top margin down, then the graph below the text, scaled with its aspect ratio.
// Texts that would run past the bottom margin continue at the top of the next page; the graph
// starts a new page when the text has used more than half of the page.

#include <vector>

inline constexpr int kPrintMargin = 50;

struct TPrintRect {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  bool operator==(const TPrintRect&) const = default;
};

// The measured heights of one run's texts and the gap after them.
struct TRunBlockHeights {
  int First = 0;
  int Notes = 0;  // 0: the run has no notes block
  int Gap = 0;
};

struct TPlacedBlock {
  int Run = 0;
  bool Notes = false;
  int Page = 0;
  int Top = 0;
  bool operator==(const TPlacedBlock&) const = default;
};

struct TPrintLayout {
  std::vector<TPlacedBlock> Blocks;
  int GraphPage = 0;
  TPrintRect Graph;
  int PageCount() const { return GraphPage + 1; }
};

// The width of the text rectangle: from x = 50 to the page width - 100.
inline int PrintTextWidth(int pageWidth) {
  return pageWidth - 100 - kPrintMargin;
}

TPrintLayout LayoutPrintPages(int pageWidth, int pageHeight,
                              const std::vector<TRunBlockHeights>& runs, int graphWidth,
                              int graphHeight);
