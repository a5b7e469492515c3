// Every caption and hint of the window in the current language. The correction-factor items
// keep the texts they were built with.

#include <QAction>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QSlider>
#include <QToolBar>

#include "AboutBox.h"
#include "LangText.h"
#include "Language.h"
#include "MainForm.h"
#include "RunListView.h"
#include "StringIds.h"
#include "WPGraph.h"

namespace {

// A hint shows in the status bar and as the tool tip.
void SetHint(QAction* action, const QString& hint) {
  action->setStatusTip(hint);
  action->setToolTip(hint);
}

void SetHint(QWidget* widget, const QString& hint) {
  widget->setStatusTip(hint);
  widget->setToolTip(hint);
}

// A hint id of 0 skips the hint, so the action keeps whatever status and tool tip it already had.
void Set(QAction* action, int captionId, int hintId = 0) {
  action->setText(LangText(captionId));
  if (hintId != 0) SetHint(action, LangText(hintId));
}

}  // namespace

// Re-reads every visible text through LangText, so a language change applies to the existing
// window. The window font is applied first, so the notes label width at the end is measured with
// the font now in force.
void TFormMain::ApplyLanguage() {
  ApplyWindowFont();
  const TMainActions& a = FActions;
  const TMainControls& c = FControls;

  Graph->SetMainTitle(LangText(kStrMainTitle));
  // Six headings in the order the run rows fill them: the caption, then sub-items 0 to 4.
  ListView1->setHeaderLabels({LangText(kStrColumnRun), LangText(kStrColumnTitle),
                              LangText(kStrColumnDate), LangText(kStrColumnType),
                              LangText(kStrColumnLocation), LangText(kStrColumnGearRatio)});
  c.GraphToolBar->setWindowTitle(LangText(kStrGraphToolbar));
  SetHint(c.CFCombo, LangText(kStrSelectCorrectionFactor));
  // The spaces pad the label away from the controls beside it.
  c.CFLabel->setText(QStringLiteral("  ") + LangText(kStrCorrectionFactor) +
                     QStringLiteral(":   "));
  c.SmoothingLabel->setText(QStringLiteral("  ") + LangText(kStrSmoothingColon) +
                            QStringLiteral(" "));
  SetHint(c.SmoothingTrackBar, LangText(kStrSmoothingHint));

  Set(a.Exit, kStrExit);
  Set(a.MouseModeAction, kStrMouseMode, kStrMouseModeHint);
  Set(a.PointModeAction, kStrPointMode, kStrPointModeHint);
  Set(a.ZoomMode, kStrZoomModeCaption, kStrZoomModeHint);
  Set(a.PanMode, kStrPanModeCaption, kStrPanModeHint);
  Set(a.Rescale, kStrRescale, kStrRescaleHint);
  Set(a.Cursor, kStrCursor, kStrCursorHint);
  Set(a.CopyCursorValues, kStrCopyCursorValues, kStrCopyCursorValuesHint);
  Set(a.MeasureArea, kStrMeasureArea, kStrMeasureAreaHint);
  Set(a.Magnifier, kStrMagnifier, kStrMagnifierHint);
  Set(a.QuickMoveBox, kStrQuickMoveBox, kStrQuickMoveBoxHint);
  Set(a.DisplayAreas, kStrDisplayAreas);
  Set(a.LineColors, kStrLineColors, kStrLineColorsHint);
  Set(a.ForceScaling, kStrForceScalingCaption, kStrForceScaling);
  // The smoothing actions are captioned with their index, 0 upward, and the text is the same in
  // every language.
  for (size_t i = 0; i < a.Smoothing_.size(); ++i)
    a.Smoothing_[i]->setText(QString::number(i));
  Set(a.Negative, kStrNegative);
  // Here and for a few actions below, the caption text also serves as the hint.
  Set(a.Unzoom, kStrUnzoom, kStrUnzoom);
  Set(a.Rezoom, kStrRezoom, kStrRezoom);
  Set(a.DisplayMaxValues, kStrDisplayMaxValues);
  Set(a.DisplayConditions, kStrDisplayConditions);
  Set(a.DisplayCrsrTitles, kStrDisplayRunName);
  // Both run-name actions share one caption.
  Set(a.DisplayTitles, kStrDisplayRunName);
  Set(a.DisplayNothing, kStrDisplayNothing);
  Set(a.DisplayCrsrTypes, kStrDisplayUnitName);
  Set(a.OpenFile, kStrOpen, kStrOpenHint);
  Set(a.Print, kStrPrint, kStrPrintHint);
  Set(a.PrinterSetup, kStrPrinterSetup, kStrPrinterSetup);
  Set(a.PrintPreview, kStrPrintPreview, kStrPrintPreview);
  Set(a.ExportPdf, kStrExportPdf, kStrExportPdfHint);
  Set(a.CrsrSmall, kStrCursorSmall);
  Set(a.CrsrMedium, kStrCursorMedium);
  Set(a.CrsrLarge, kStrCursorLarge);
  // The graph-count actions only get a hint; their captions stay as they were.
  SetHint(a.NumGraphs1, LangText(kStrShowOneGraph));
  SetHint(a.NumGraphs2, LangText(kStrShowTwoGraphs));
  SetHint(a.NumGraphs3, LangText(kStrShowThreeGraphs));
  Set(a.CrsrOptions, kStrCursorOptions);
  Set(a.RemoveAllRuns, kStrRemoveAllRuns, kStrRemoveAllRuns);
  Set(a.RemoveSelectedRuns, kStrRemoveSelectedRuns);
  Set(a.FontSize, kStrFontSize);
  Set(a.CorrectionFactor, kStrCorrectionFactor);
  Set(a.SmoothingAction, kStrSmoothing);
  Set(a.GraphOptionsMenu, kStrGraphOptionsMenu);
  Set(a.EnvironmentOptions, kStrEnvironmentOptions, kStrEnvironmentOptionsHint);
  Set(a.HelpMenuAction, kStrHelpMenu);
  Set(a.ToolsMenuAction, kStrToolsMenu);
  Set(a.FileAction, kStrFileMenu);

  c.PanelNotesLabel->setText(LangText(kStrNotes) + QStringLiteral(":"));
  // The width is the text's advance in the current window font plus 10 pixels. For example, a text
  // 60 pixels wide gives a fixed 70-pixel label.
  c.PanelNotesLabel->setFixedWidth(
      QFontMetrics(font()).horizontalAdvance(c.PanelNotesLabel->text()) + 10);
  // The window title is the product name and version, with no translated part.
  const QString title = ApplicationTitle();
  setWindowTitle(title);
  // The product name is spelled out here because kProductName is private to AboutBox.cpp.
  a.About->setText(LangText(kStrAbout) + QStringLiteral(" Halvorn Tracewell"));
}
