#pragma once

// The gear dialog: for every run and drum whose X channel has gear segments, a group of radio
// buttons, one per segment with its gear ratio, on which the user picks the segment to show.

#include <QDialog>
#include <QString>

#include <memory>
#include <vector>

#include "RunData.h"

class QGroupBox;
class QPushButton;
class QRadioButton;

class TGearSelector : public QDialog {
 public:
  explicit TGearSelector(QWidget* parent = nullptr);

  // The runs to offer (borrowed; the first `count` of them).
  void SetRuns(const std::vector<std::unique_ptr<TRunData>>* runs, int count);
  // Caption and the words of the groups and items; "Select Gear Ratios", "Gear", "Gear Ratio",
  // "Drum" after construction.
  QString FTitle;
  QString FGearWord;
  QString FRatioWord;
  QString FDrumWord;
  QPushButton* OKBtn = nullptr;

  // Builds the groups for the runs and sizes the form; the modal loop calls it when the
  // dialog shows, and callers that run the dialog otherwise call it themselves.
  void FormShow();
  // The radio group of run `run` and drum (X slot) `slot`, or null where there is none.
  QGroupBox* Group(int run, int slot) const;
  // The index of the checked item of that group, -1 when there is no group or none is checked.
  int ItemIndex(int run, int slot) const;
  // Checks item `index` of that group; false when there is no such item.
  bool SetItemIndex(int run, int slot, int index);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  struct TGroup {
    QGroupBox* Box = nullptr;
    std::vector<QRadioButton*> Items;
  };
  const TGroup* Find(int run, int slot) const;

  const std::vector<std::unique_ptr<TRunData>>* FRuns = nullptr;
  int FRunCount = 0;
  std::vector<std::vector<TGroup>> FGroups;  // [run][X slot]
  bool FBuilt = false;
};
