#pragma once

// The gear segment choice without a window of its own: it carries the dialog's texts and the
// runs, shows the gear dialog and keeps the segment chosen for every run and drum.

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

#include "RunData.h"

class TGearSelector;

class TGearCheck : public QObject {
 public:
  // Runs the built dialog instead of its modal loop and returns its result code.
  using TModalRunner = std::function<int(TGearSelector& dialog)>;

  explicit TGearCheck(QObject* owner = nullptr);
  ~TGearCheck() override;

  // Shows the dialog over `parent`; true when the user confirmed with OK, and then FChoice
  // holds the chosen segment of every run and X slot (0 where there was no group).
  bool Execute(QWidget* parent = nullptr);

  // Title, gear word, ratio word, drum word and OK caption; a list of another length leaves
  // the dialog its own texts.
  QStringList FTexts;
  const std::vector<std::unique_ptr<TRunData>>* FRunList = nullptr;  // borrowed
  int FRunCount = 0;
  std::vector<std::vector<int>> FChoice;  // [run][X slot]
  TModalRunner FRunModal;
};
