/*
 * Builds the Open dialog's preview: a graph with its own data set, configured once with fixed
 * fonts and options, a fixed correction-factor index and smoothing, the selected units, and two
 * axis channels. ShowPreview empties that data set, checks and loads the named file as its only
 * run, and then recalculates through WPGraph1RequestData. The graph also calls WPGraph1RequestData
 * itself through OnRequestData.
 */
#include "FileOpenPreview.h"

#include <QFileInfo>
#include <QVBoxLayout>

#include <array>

#include "CorrectionFactor.h"
#include "GphData.h"
#include "GraphHost.h"
#include "Language.h"
#include "RunFile.h"
#include "RunListView.h"
#include "StringIds.h"
#include "WPGraph.h"

namespace {

constexpr int kPreviewWidth = 354, kPreviewHeight = 360;
constexpr int kSAEIndex = 1, kPreviewSmoothing = 4;

}  // namespace

TFOpenPreviewForm::TFOpenPreviewForm(const std::filesystem::path& unitsFile, QWidget* parent)
    : QWidget(parent) {
  setMinimumSize(kPreviewWidth, kPreviewHeight);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // Never shown; it exists only to be handed to the graph by SetListView.
  FList = new TRunListView(this);
  FList->hide();
  WPGraph1 = new TWPGraph(this);
  layout->addWidget(WPGraph1);
  TWPGraph& graph = *WPGraph1;
  graph.SetForceScl(true);
  graph.SetNegative(true);
  graph.SetShowBanner(false);
  graph.SetShowGraphBmp(false);
  TFont font;
  font.FName = QStringLiteral("Courier New");
  font.FColor = clBlack;
  font.FHeight = 11;
  graph.SetAxisLabelFont(font);
  font.FHeight = 14;
  graph.SetMainTitleFont(font);
  graph.SetSubTitleFont(font);
  graph.SetMultiLabelFont(font);
  graph.SetBottomTitleFont(font);
  graph.SetAxisBtnFont(font);
  font.FHeight = -8;
  graph.SetCursorFont(font);
  graph.SetMainTitle(QString::fromStdString(LangStr(kStrMainTitle)));
  graph.SetVerticalDrag(false);
  graph.SetMinZoomMult(2);
  graph.SetAxisButton(1);
  graph.SetRadius(10);
  graph.SetZoomMode(zmNone);
  graph.SetListView(FList);

  TGphData& data = graph.GetData();
  data.FCFs = LoadCorrectionFactors();
  // A missing or unreadable units file falls back to the default units, and nothing is written
  // back.
  if (!ReadSelectedUnits(unitsFile.string(), data.FUnits)) data.FUnits = BuildDefaultUnits();
  // The names and channel tables are built only after FUnits has its final value.
  data.BuildUnitNames();
  data.BuildChannelTable();
  data.BuildChannelNames();
  data.FCFIndex = kSAEIndex;
  data.FSmoothing = kPreviewSmoothing;
  graph.SetOnLoadStrings(
      [&data](QStringList& strings, int count) { FillGraphStrings(data, strings, count); });
  graph.OnRequestData = [this](QObject*) { WPGraph1RequestData(); };
  graph.Loaded();
  graph.setDefaultColors();
  graph.ResetColors();
  // Of the kAxisCount slots, only the first two get a channel.
  constexpr std::array<int32_t, kAxisCount> kChannels{ctSpeed, ctPower, 0, 0, 0, 0, 0};
  graph.SetAxisChannels(kChannels);
}

TFOpenPreviewForm::~TFOpenPreviewForm() = default;

void TFOpenPreviewForm::WPGraph1RequestData() {
  WPGraph1->GetData().CalculateData();
  RefreshGraphData(*WPGraph1);
}

const TRunData* TFOpenPreviewForm::PreviewRun() const {
  return WPGraph1->GetData().Run(0);
}

int TFOpenPreviewForm::ShowPreview(const QString& fileName) {
  TGphData& data = WPGraph1->GetData();
  // Every earlier run is deleted first, so the preview holds at most one run.
  while (data.NumRuns() > 0)
    WPGraph1->DeleteRun(0);
  // Stays as cannot-open for a folder or a missing file.
  int status = kLoadCannotOpen;
  const QFileInfo info(fileName);
  const std::string path = QFile::encodeName(fileName).toStdString();
  // CheckRunFile runs only for a regular file, and a nonzero status from it is returned without
  // loading.
  if (info.isFile() && (status = CheckRunFile(path)) == 0) {
    auto run = std::make_unique<TRunData>();
    status = LoadFileData(path, *run, data.FUnits, data.FOptions);
    // The checksum warning does not keep a run from the window, so it does not keep it from
    // the preview either.
    if ((status & 0xFF) == 0) {
      run->FCleanRPM = 0;
      data.AddRun(std::move(run));
      if (data.OnAddRun) data.OnAddRun(data);
      WPGraph1RequestData();
      // A run that loads but yields no channels after calculation is reported as bad data, though
      // it stays in the graph.
      if (data.NumRuns() > 0 && data.Run(0)->ChannelCount() == 0) status = kLoadBadData;
    }
  }
  // The scale is reset and the graph reinitialised for every outcome, so a failed load also
  // redraws the now-empty graph.
  WPGraph1->ResetScale();
  WPGraph1->SetSnapToScale(true);
  WPGraph1->ReInit();
  return status & 0xFF;
}
