#include "PrintLayout.h"

#include <algorithm>
#include <cstdint>

TPrintLayout LayoutPrintPages(int pageWidth, int pageHeight,
                              const std::vector<TRunBlockHeights>& runs, int graphWidth,
                              int graphHeight) {
  TPrintLayout layout;
  int page = 0, y = kPrintMargin;
  const int bottom = pageHeight - kPrintMargin;
  const auto place = [&](int run, bool notes, int height) {
    // A block that does not fit below the text already on this page moves to the next page,
    // so no run text is lost beyond the bottom margin.
    if (y + height > bottom && y > kPrintMargin) {
      ++page;
      y = kPrintMargin;
    }
    layout.Blocks.push_back({run, notes, page, y});
    y += height;
  };
  for (std::size_t r = 0; r < runs.size(); ++r) {
    place(static_cast<int>(r), false, runs[r].First);
    if (runs[r].Notes > 0) place(static_cast<int>(r), true, runs[r].Notes);
    y += runs[r].Gap;
  }
  if (y > (pageHeight - 100) / 2) {
    ++page;
    y = kPrintMargin;
  }
  layout.GraphPage = page;
  const int64_t w = std::max(1, graphWidth), h = std::max(1, graphHeight);
  const int64_t available = std::max(0, pageHeight - y - kPrintMargin);
  const int64_t width = std::min<int64_t>(pageWidth, w * available / h);
  const int64_t height = h * width / w;
  layout.Graph = {static_cast<int>((pageWidth - width) / 2), y, static_cast<int>(width),
                  static_cast<int>(height)};
  return layout;
}
