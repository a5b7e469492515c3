// Selecting plotted lines by clicking them: a line is found by the colour under the click, and
// a selected line is drawn one pixel wider (the pan mode drags the selected lines).

#include <algorithm>
#include <optional>

#include "WPGraph.h"

namespace {

struct TLineRef {
  int Run = 0;
  int Axis = 0;  // Y axis 1..6
};

// The first line in run order, left axis before right, drawn on graph `graph` (1..3) with the
// pen colour `color`. Two runs drawn in one colour resolve to the first.
std::optional<TLineRef> FindLine(const TGphData& data, int numRuns, TColor color, int graph) {
  if (graph < 1 || graph > kMaxGraphs) return std::nullopt;
  for (int r = 0; r < numRuns; ++r) {
    const TRunData* run = data.Run(static_cast<uint32_t>(r));
    if (!run) continue;
    for (int axis = 2 * graph - 1; axis <= 2 * graph; ++axis) {
      const size_t k = static_cast<size_t>(axis - 1);
      if (run->FShown[k] && run->FPens[k].FColor == color) return TLineRef{r, axis};
    }
  }
  return std::nullopt;
}

}  // namespace

bool TWPGraph::SelectLine(TColor color, int graph) {
  const std::optional<TLineRef> line = FindLine(*FData, FNumRuns, color, graph);
  if (!line) return false;
  const bool wasOnlySelection =
      FNumSelected == 1 && FSelRun[0] == line->Run && FSelLine[0] == line->Axis;
  for (int k = 0; k < FNumSelected; ++k) {
    const size_t at = static_cast<size_t>(k);
    if (TPen* pen = FData->GetRunPen(static_cast<uint32_t>(FSelRun[at]),
                                     static_cast<uint32_t>(FSelLine[at] - 1)))
      pen->FWidth = std::max(1, pen->FWidth - 1);
  }
  if (wasOnlySelection) {
    FNumSelected = 0;
    return true;
  }
  FNumSelected = 1;
  FSelRun[0] = line->Run;
  FSelLine[0] = line->Axis;
  FSelOffX[0] = FSelOffY[0] = 0;
  if (TPen* pen =
          FData->GetRunPen(static_cast<uint32_t>(line->Run), static_cast<uint32_t>(line->Axis - 1)))
    pen->FWidth += 1;
  return true;
}

bool TWPGraph::CtrlSelectLine(TColor color, int graph) {
  const std::optional<TLineRef> line = FindLine(*FData, FNumRuns, color, graph);
  if (!line) return false;
  for (int k = 0; k < FNumSelected; ++k) {
    const size_t at = static_cast<size_t>(k);
    if (FSelRun[at] == line->Run && FSelLine[at] == line->Axis) {
      Unselect(k);
      return true;
    }
  }
  if (FNumSelected < kMaxSelected) {
    if (TPen* pen = FData->GetRunPen(static_cast<uint32_t>(line->Run),
                                     static_cast<uint32_t>(line->Axis - 1)))
      pen->FWidth = 2;
    const size_t at = static_cast<size_t>(FNumSelected++);
    FSelRun[at] = line->Run;
    FSelLine[at] = line->Axis;
    FSelOffX[at] = FSelOffY[at] = 0;
  }
  return true;
}
