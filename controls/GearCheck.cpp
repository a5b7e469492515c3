// Showing the gear dialog and collecting the choice.

#include "GearCheck.h"

#include <QPushButton>

#include <algorithm>
#include <exception>

#include "GearSelector.h"

namespace {

constexpr int kTextCount = 5;

}  // namespace

TGearCheck::TGearCheck(QObject* owner)
    : QObject(owner),
      FTexts{QStringLiteral("Select Gear Ratios"), QStringLiteral("Gear"),
             QStringLiteral("Gear Ratio"), QStringLiteral("Drum"), QStringLiteral("OK")} {}

TGearCheck::~TGearCheck() = default;

bool TGearCheck::Execute(QWidget* parent) {
  // The run count is clamped to the list's size, and a missing list means zero runs, so the loops
  // below never index past the list.
  const int count = FRunList ? std::clamp(FRunCount, 0, static_cast<int>(FRunList->size())) : 0;
  try {
    TGearSelector selector(parent);
    selector.SetRuns(FRunList, count);
    if (FTexts.size() == kTextCount) {
      selector.FTitle = FTexts[0];
      selector.FGearWord = FTexts[1];
      selector.FRatioWord = FTexts[2];
      selector.FDrumWord = FTexts[3];
      selector.OKBtn->setText(FTexts[4]);
    }
    int result = QDialog::Rejected;
    // A runner bypasses exec and therefore showEvent, so FormShow must be called here to build the
    // groups.
    if (FRunModal) {
      selector.FormShow();
      result = FRunModal(selector);
    } else {
      result = selector.exec();
    }
    // A dialog that is not accepted leaves FChoice as it was.
    if (result != QDialog::Accepted) return false;
    FChoice.assign(static_cast<size_t>(count), {});
    for (int i = 0; i < count; ++i) {
      const TRunData& run = *(*FRunList)[static_cast<size_t>(i)];
      std::vector<int>& row = FChoice[static_cast<size_t>(i)];
      row.assign(run.FXChannels.size(), 0);
      for (size_t j = 0; j < row.size(); ++j) {
        // A slot without a group keeps 0. A group with nothing checked stores the -1 that
        // ItemIndex returns.
        if (selector.Group(i, static_cast<int>(j)))
          row[j] = selector.ItemIndex(i, static_cast<int>(j));
      }
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}
