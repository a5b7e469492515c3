// The graph's side of the gear segment choice: asks for the segments when a shown channel was
// cut into several, then recomputes the runs' ranges within the chosen ones.

#include <algorithm>

#include "GearCheck.h"
#include "WPGraph.h"

namespace {

constexpr int kGearStringsFirst = 23;  // title, gear, ratio, drum, OK
constexpr int kGearStringCount = 5;

bool HasSeveralSegments(const TGphData& data, int numRuns) {
  for (int r = 0; r < numRuns; ++r) {
    const TRunData* run = data.Run(static_cast<uint32_t>(r));
    if (!run) continue;
    for (int s = 0; s < kRunPens; ++s) {
      const TChannel* shown = run->FShown[static_cast<size_t>(s)];
      if (shown && shown->FGears && shown->FGears->Count() >= 2) return true;
    }
  }
  return false;
}

}  // namespace

void TWPGraph::GetRpmGears() {
  if (HasSeveralSegments(*FData, FNumRuns)) {
    TGearCheck check(this);
    FGearCheck = &check;
    check.FRunList = &FData->FRuns;
    check.FRunCount = static_cast<int>(FData->NumRuns());
    check.FTexts.clear();
    for (int i = 0; i < kGearStringCount; ++i)
      check.FTexts.append(GetGraphString(kGearStringsFirst + i));
    check.FRunModal = FGearDialogRunner;
    // The picture behind the dialog shows the new channels already.
    ReInit();
    if (check.Execute(this)) {
      const size_t runs = std::min(check.FChoice.size(), static_cast<size_t>(FData->NumRuns()));
      for (size_t i = 0; i < runs; ++i) {
        TRunData& run = *FData->FRuns[i];
        const std::vector<int>& choice = check.FChoice[i];
        for (size_t j = 0; j < run.FXChannels.size() && j < choice.size(); ++j) {
          TChannel* x = run.FXChannels[j];
          // A group without a checked item keeps the segment it had.
          if (x && x->FGears && choice[j] >= 0 &&
              static_cast<uint32_t>(choice[j]) < x->FGears->Count())
            x->FGears->FSelected = choice[j];
        }
      }
    }
    FGearCheck = nullptr;
  }
  for (uint32_t r = 0; r < FData->NumRuns(); ++r)
    FData->CalcRunRanges(r, FShowNegative);
}
