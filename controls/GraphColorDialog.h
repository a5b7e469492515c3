#pragma once

// The colour pair of a run, chosen in a modal dialog: from 24 swatches (12 rows of two), from the
// platform's colour dialog, or as a lighter or darker shade of the other colour of the pair.
// Colours that other runs use cannot be chosen.

#include <QDialog>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "Color.h"
#include "ColorShades.h"

class QPushButton;
class QStatusBar;
class TPanelButton;

class TGraphColorDialog : public QDialog {
 public:
  explicit TGraphColorDialog(QWidget* parent = nullptr);
  ~TGraphColorDialog() override;

  // Copies of the picker's tables, and the pair being edited and the pair at opening.
  TSwatchTable FSwatches;
  TColor FCurLeft = 0, FCurRight = 0;
  TColor FOrigLeft = 0, FOrigRight = 0;

  // Enables the swatches that may be chosen, paints them and takes the pair as the one to go
  // back to on Reset.
  void FormShow();
  void SetLeftColor(TColor c);
  void SetRightColor(TColor c);
  bool ColorInUse(TColor c) const { return ::ColorInUse(FSwatches, c); }

  // Swatch `row` of column `column` clicked with the left or the right button.
  void SwatchClick(int column, int row);
  void SwatchRightClick(int column, int row);
  // A shade button pressed: the lighter or darker left or right colour it offers.
  void ShadeClick(TPanelButton* button);
  // The platform's colour dialog for the left or the right colour.
  void LeftClick();
  void RightClick();
  void ResetClick();

  // Asks for any colour, starting at `initial`; none when the user cancels. The platform's
  // colour dialog unless replaced (tests answer without a modal loop).
  std::function<std::optional<TColor>(TColor initial)> FAskColor;
  // Tells why a colour was refused (caption, text); a message box unless replaced.
  std::function<void(const QString& caption, const QString& text)> FRefuse;

  TPanelButton* Left = nullptr;
  TPanelButton* Right = nullptr;
  TPanelButton* DLeft = nullptr;
  TPanelButton* LLeft = nullptr;
  TPanelButton* DRight = nullptr;
  TPanelButton* LRight = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
  QPushButton* Reset = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  std::array<std::array<TPanelButton*, 12>, 2> FSwatch{};

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void CheckButton(TPanelButton* button);
  void CheckShades();
  void PickOther(bool left);
};

// Opens the dialog for a colour pair. The host fills FColors and FAvailable before Execute.
class TGraphColorPicker {
 public:
  TGraphColorPicker();

  TColor LeftColor = 0;
  TColor RightColor = 0;
  QString Caption;
  std::array<std::array<TColor, 12>, 2> FColors{};
  std::array<std::array<bool, 12>, 2> FAvailable{};

  // Shows the dialog modally (`exec` unless replaced; the runner returns the dialog's result).
  // Afterwards LeftColor and RightColor hold the last pair chosen in it, whatever closed it;
  // true when OK closed it.
  bool Execute(QWidget* parent = nullptr);
  using TRunner = std::function<int(TGraphColorDialog& dialog)>;
  void SetRunner(TRunner runner) { FRunner = std::move(runner); }

 private:
  TRunner FRunner;
};
