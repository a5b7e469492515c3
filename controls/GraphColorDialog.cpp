/*
 * Lets the user pick a left and a right colour from a two-by-twelve swatch grid, from lighter or
 * darker shades of the other side's colour, or from a free colour chooser. TGraphColorPicker
 * copies its colours, availability and current pair into a new dialog, runs it, and copies the
 * pair back. FormShow loads the swatch table into the buttons and records the pair that Reset
 * restores. Every later change goes through SetLeftColor or SetRightColor, which recolour the
 * opposite shade buttons and re-check which shades may be pressed. FAskColor, FRefuse and FRunner
 * can replace the colour chooser, the warning box and the modal loop.
 */
#include "GraphColorDialog.h"

#include <QColorDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>

#include "LangText.h"
#include "PanelButton.h"
#include "StringIds.h"

TGraphColorDialog::TGraphColorDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Dialog"));
  setFixedSize(268, 345);
  // Every swatch starts available, so until FSwatches is filled every swatch button is enabled.
  for (auto& column : FSwatches.Available)
    column.fill(true);

  const auto button = [this](int x, int y, int w, int h, const QString& caption, int fontHeight,
                             const QString& hint) {
    auto* b = new TPanelButton(this);
    b->setGeometry(x, y, w, h);
    b->SetCaption(caption);
    TFont font;
    font.FHeight = fontHeight;
    b->SetFont(font);
    b->SetBevelOuter(bvNone);
    b->SetBevelWidth(2);
    b->OnMouseEnter = [this, hint](QObject*) { StatusBar1->showMessage(hint); };
    return b;
  };
  const QString manualHint = LangText(kStrColorManualHint);
  Left = button(168, 56, 97, 73, LangText(kStrColorLeft), -16, manualHint);
  Right = button(168, 152, 97, 73, LangText(kStrColorRight), -16, manualHint);
  DLeft = button(64, 56, 97, 33, LangText(kStrColorDarkerLeft), -11, {});
  LLeft = button(64, 96, 97, 33, LangText(kStrColorLighterLeft), -11, {});
  DRight = button(64, 152, 97, 33, LangText(kStrColorDarkerRight), -11, {});
  LRight = button(64, 192, 97, 33, LangText(kStrColorLighterRight), -11, {});
  Left->OnClick = [this](QObject*) { LeftClick(); };
  Right->OnClick = [this](QObject*) { RightClick(); };
  for (TPanelButton* shade : {DLeft, LLeft, DRight, LRight})
    shade->OnClick = [this, shade](QObject*) { ShadeClick(shade); };

  for (int column = 0; column < 2; ++column) {
    for (int row = 0; row < 12; ++row) {
      // The swatches stand in two columns at x 8 and x 32, one every 24 pixels from y 8, so row 11
      // is at y 272.
      auto* swatch = button(column == 0 ? 8 : 32, 8 + 24 * row, 17, 17, {}, -11,
                            LangText(kStrColorSwatchHint));
      swatch->OnClick = [this, column, row](QObject*) { SwatchClick(column, row); };
      swatch->OnRightClick = [this, column, row](QObject*) { SwatchRightClick(column, row); };
      FSwatch[static_cast<size_t>(column)][static_cast<size_t>(row)] = swatch;
    }
  }

  OKBtn = new QPushButton(LangText(kStrOK), this);
  OKBtn->setGeometry(95, 296, 75, 25);
  OKBtn->setDefault(true);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  CancelBtn = new QPushButton(LangText(kStrCancel), this);
  CancelBtn->setGeometry(183, 296, 75, 25);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  Reset = new QPushButton(LangText(kStrColorReset), this);
  Reset->setGeometry(8, 296, 75, 25);
  connect(Reset, &QPushButton::clicked, this, &TGraphColorDialog::ResetClick);
  StatusBar1 = new QStatusBar(this);
  StatusBar1->setGeometry(0, 326, 268, 19);
  StatusBar1->setSizeGripEnabled(false);

  FAskColor = [this](TColor initial) -> std::optional<TColor> {
    const QColor c = QColorDialog::getColor(ToQColor(initial), this);
    if (!c.isValid()) return std::nullopt;
    return FromQColor(c);
  };
  FRefuse = [this](const QString& caption, const QString& text) {
    QMessageBox::warning(this, caption, text);
  };
}

TGraphColorDialog::~TGraphColorDialog() = default;

void TGraphColorDialog::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
}

void TGraphColorDialog::FormShow() {
  for (size_t column = 0; column < 2; ++column) {
    for (size_t row = 0; row < 12; ++row) {
      TPanelButton* swatch = FSwatch[column][row];
      swatch->setEnabled(FSwatches.Available[column][row]);
      swatch->SetColor(FSwatches.Color[column][row]);
    }
  }
  // The pair at show time is the one that Reset returns to.
  FOrigLeft = FCurLeft;
  FOrigRight = FCurRight;
  SetLeftColor(FCurLeft);
  SetRightColor(FCurRight);
}

void TGraphColorDialog::SetLeftColor(TColor c) {
  Left->SetColor(c);
  FCurLeft = c;
  // The shades on the right side are those of the left colour, and the other way round.
  LRight->SetColor(Lighter(c));
  // For example, a grey left colour with bytes of 100 gives a lighter right shade of 177. Its
  // darker right shade is 50, because 2 * 100 - 255 is negative and the result falls back to
  // halving.
  DRight->SetColor(Darker(c));
  // This runs after the Left button holds the new colour, because ShadeAllowed is given the Left
  // and Right buttons' colours.
  CheckShades();
  update();
}

void TGraphColorDialog::SetRightColor(TColor c) {
  Right->SetColor(c);
  FCurRight = c;
  LLeft->SetColor(Lighter(c));
  DLeft->SetColor(Darker(c));
  CheckShades();
  update();
}

void TGraphColorDialog::CheckShades() {
  for (TPanelButton* shade : {LRight, DRight, LLeft, DLeft})
    CheckButton(shade);
}

void TGraphColorDialog::CheckButton(TPanelButton* button) {
  const bool allowed = ShadeAllowed(FSwatches, button->Color(), Left->Color(), Right->Color());
  // The button is touched only when its state changes, which avoids a needless repaint.
  if (button->isEnabled() != allowed) {
    button->setEnabled(allowed);
    button->update();
  }
}

void TGraphColorDialog::SwatchClick(int column, int row) {
  const TColor c = FSwatches.Color[static_cast<size_t>(column)][static_cast<size_t>(row)];
  // Disabled swatches belong to other runs and ignore clicks. A swatch that matches the right
  // colour does not become the left one.
  if (!FSwatch[static_cast<size_t>(column)][static_cast<size_t>(row)]->isEnabled()) return;
  if (c == Right->Color())
    StatusBar1->showMessage(LangText(kStrColorTakenByRight));
  else
    SetLeftColor(c);
}

void TGraphColorDialog::SwatchRightClick(int column, int row) {
  const TColor c = FSwatches.Color[static_cast<size_t>(column)][static_cast<size_t>(row)];
  if (!FSwatch[static_cast<size_t>(column)][static_cast<size_t>(row)]->isEnabled()) return;
  // This mirrors SwatchClick: a right click sets the right colour unless the swatch matches the
  // left one.
  if (c == Left->Color())
    StatusBar1->showMessage(LangText(kStrColorTakenByLeft));
  else
    SetRightColor(c);
}

void TGraphColorDialog::ShadeClick(TPanelButton* button) {
  if (!button->isEnabled()) return;
  // A left-side shade button shows a shade of the right colour but sets the left one, and the
  // right-side buttons do the reverse.
  if (button == LLeft || button == DLeft)
    SetLeftColor(button->Color());
  else if (button == LRight || button == DRight)
    SetRightColor(button->Color());
}

void TGraphColorDialog::PickOther(bool left) {
  // When there is no chooser, or the chooser is cancelled (it returns an invalid QColor), there is
  // no colour and nothing changes.
  const std::optional<TColor> chosen =
      FAskColor ? FAskColor(left ? FCurLeft : FCurRight) : std::nullopt;
  if (!chosen) return;
  const TColor c = *chosen;
  // A colour equal to the other side's, or one that ColorInUse reports, is refused with a message
  // and not applied.
  if (ColorInUse(c) || c == (left ? FCurRight : FCurLeft)) {
    if (FRefuse) FRefuse(LangText(kStrColorInvalid), LangText(kStrColorInUse));
    return;
  }
  if (left)
    SetLeftColor(c);
  else
    SetRightColor(c);
}

void TGraphColorDialog::LeftClick() {
  PickOther(true);
}
void TGraphColorDialog::RightClick() {
  PickOther(false);
}

void TGraphColorDialog::ResetClick() {
  // Each setter recomputes the shades and their checks, so after both calls the buttons match the
  // restored pair.
  SetLeftColor(FOrigLeft);
  SetRightColor(FOrigRight);
}

TGraphColorPicker::TGraphColorPicker() {
  // All swatches start available; an FAvailable entry set to false disables that swatch in the
  // dialog.
  for (auto& column : FAvailable)
    column.fill(true);
}

bool TGraphColorPicker::Execute(QWidget* parent) {
  TGraphColorDialog dialog(parent);
  dialog.FSwatches.Color = FColors;
  dialog.FSwatches.Available = FAvailable;
  dialog.FCurLeft = LeftColor;
  dialog.FCurRight = RightColor;
  if (!Caption.isEmpty()) dialog.setWindowTitle(Caption);
  int result = QDialog::Rejected;
  if (FRunner) {
    // A runner drives the dialog without its modal loop; it is shown first, as exec would.
    dialog.FormShow();
    result = FRunner(dialog);
  } else {
    result = dialog.exec();
  }
  // The pair is copied back whatever the result, so only the return value tells whether the user
  // confirmed it.
  LeftColor = dialog.FCurLeft;
  RightColor = dialog.FCurRight;
  return result == QDialog::Accepted;
}
