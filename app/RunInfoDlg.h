#pragma once

// The run information dialog: one run's name, title, type, dates, notes, recorded conditions in
// the selected units, the variant of its file and the drums that recorded it. Title, type and
// notes can be changed; OK writes them into the run file's header.

#include <QDialog>
#include <QString>

#include <vector>

#include "RunData.h"
#include "Units.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The conditions as the dialog shows them, in the selected units (English "ft", "in-Hg", "°F"
// when no units are given): "%d %s", "%2.1f %s", "%2.1f %s", "%3.1f %s", "%.0f %%".
struct TRunInfoConditions {
  QString Altitude, AbsPressure, VapPressure, AirTemp, Humidity;
};
TRunInfoConditions RunInfoConditions(const TRunData& run, const TUnitTable* units);

// A day-count date-time as the locale's short date and long time; the time is left out when it
// is exactly midnight.
QString RunInfoDateText(double dayCount);

class TRunInfoForm : public QDialog {
 public:
  explicit TRunInfoForm(QWidget* parent = nullptr);

  // The run is changed only by OK; the units may be absent.
  void SetRun(TRunData* run) { FRun = run; }
  void SetUnits(const TUnitTable* units) { FUnits = units; }

  // Copies title, type and notes into the run and writes them into its file; reports a failure
  // and returns false.
  bool SaveRunInfo();
  void OKBtnClick();

  // The file had changed on disk and the user asked to load it again.
  bool ReloadRequested() const { return FReloadRequested; }
  // A header update succeeded at least once.
  bool Saved() const { return FSaved; }

  // The controls, for the window's tests.
  QLineEdit* RunTitleEdit = nullptr;
  QLineEdit* RunTypeEdit = nullptr;
  QPlainTextEdit* RunNotesMemo = nullptr;
  QGroupBox* DynoGroupBox = nullptr;
  QPushButton* OKBtn = nullptr;
  // The drum labels and fields, in drum order.
  std::vector<QLabel*> DrumLabels;
  std::vector<QLineEdit*> DrumEdits;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormShow();
  void BuildDrumSection();
  QLineEdit* Field(int x, int y, int width, bool editable = false);
  // A label at (x, y) inside the run group, cut to the room before its field at fieldLeft.
  QLabel* Label(int id, int x, int y, int fieldLeft);

  TRunData* FRun = nullptr;
  const TUnitTable* FUnits = nullptr;
  bool FFilled = false;
  bool FReloadRequested = false;
  bool FSaved = false;

  QGroupBox* RunGroupBox = nullptr;
  QLineEdit* RunNameEdit = nullptr;
  QLineEdit* ModDateEdit = nullptr;
  QLineEdit* DateCreatedEdit = nullptr;
  QLineEdit* AbsPressEdit = nullptr;
  QLineEdit* VapPressEdit = nullptr;
  QLineEdit* AirTempEdit = nullptr;
  QLineEdit* HumidityEdit = nullptr;
  QLineEdit* AltitudeEdit = nullptr;
  QLineEdit* RunCreatedInEdit = nullptr;
};
