// The settings of the window and the graph: read once at the first showing, written at the
// end (or on demand), then the selected units.

#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalBlocker>
#include <QSplitter>

#include <array>
#include <cmath>
#include <system_error>

#include "Language.h"
#include "MainForm.h"
#include "MessageBoxes.h"
#include "Registry.h"
#include "RegistryTable.h"
#include "RunListView.h"
#include "SettingsKeys.h"
#include "StartupLanguage.h"
#include "StringIds.h"
#include "WPGraph.h"
#include "WindowPlacement.h"

namespace {

// The seven graph fonts by the names of their settings.
struct TGraphFontSetting {
  // Name fills the '#' of the font keys through TRegPart; Get and Set are member pointers called
  // on the graph, so one loop handles every font both when reading and when applying.
  const char* Name;
  const TFont& (TWPGraph::*Get)() const;
  void (TWPGraph::*Set)(const TFont&);
};
constexpr TGraphFontSetting kGraphFonts[] = {
    {"MainTitleFont", &TWPGraph::MainTitleFont, &TWPGraph::SetMainTitleFont},
    {"SubTitleFont", &TWPGraph::SubTitleFont, &TWPGraph::SetSubTitleFont},
    {"BottomTitleFont", &TWPGraph::BottomTitleFont, &TWPGraph::SetBottomTitleFont},
    {"AxisLabelFont", &TWPGraph::AxisLabelFont, &TWPGraph::SetAxisLabelFont},
    {"CursorFont", &TWPGraph::CursorFont, &TWPGraph::SetCursorFont},
    {"AxisButtonFont", &TWPGraph::AxisBtnFont, &TWPGraph::SetAxisBtnFont},
    {"MultiLabelFont", &TWPGraph::MultiLabelFont, &TWPGraph::SetMultiLabelFont},
};

// Speed against power on a first start.
constexpr std::array<std::int32_t, kAxisCount> kDefaultAxisChannels = {2, 13, 0, 0, 0, 0, 0};

// Graph heights are relative; a ratio outside this range is a damaged value.
constexpr double kMaxGraphRatio = 1e6;

// A colour the canvas can draw: an RGB value or one of the 25 system colours.
bool UsableColor(std::int32_t stored) {
  // A value with the system flag passes only when the part below the flag is 0..24; any other
  // value must fit in 24 bits, so 0xFF0000 passes and 0x1000000 does not.
  const auto color = static_cast<TColor>(stored);
  if ((color & kSystemColorFlag) == kSystemColorFlag) return (color & ~kSystemColorFlag) <= 24;
  return color <= 0xFFFFFF;
}

// The stored attributes of one graph font, as read.
struct TFontReads {
  // Each member keeps its read status, so a missing or unreadable value leaves the font's
  // attribute as it was.
  TRegRead<std::string> Name;
  TRegRead<std::int32_t> Height;
  std::array<TRegRead<bool>, 4> Styles;  // bold, italic, underline, strike-out
  TRegRead<std::int32_t> Pitch;
  TRegRead<std::int32_t> Color;
};

// Same order as TFontReads::Styles, so index k pairs a stored value with its style.
constexpr std::array<std::pair<const TRegSetting<bool>*, TFontStyle>, 4> kFontStyles = {{
    {&GraphKey::FontBold, fsBold},
    {&GraphKey::FontItalic, fsItalic},
    {&GraphKey::FontUnderline, fsUnderline},
    {&GraphKey::FontStrikeOut, fsStrikeOut},
}};

TFontReads ReadGraphFont(const TRegistry& reg, const TGraphFontSetting& setting) {
  const TRegPart part(setting.Name);
  TFontReads reads;
  reads.Name = ReadSetting(reg, GraphKey::FontName, part);
  reads.Height = ReadSetting(reg, GraphKey::FontHeight, part);
  for (size_t k = 0; k < kFontStyles.size(); ++k)
    reads.Styles[k] = ReadSetting(reg, *kFontStyles[k].first, part);
  reads.Pitch = ReadSetting(reg, GraphKey::FontPitch, part);
  reads.Color = ReadSetting(reg, GraphKey::FontColor, part);
  return reads;
}

// Each attribute changes only when it read and passes its check: an empty name, a height beyond
// ±144, a pitch outside 0..2 or an unusable colour keeps the current value, while any style that
// read sets or clears that style.
void ApplyGraphFont(const TFontReads& reads, TFont& font) {
  if (const auto& name = reads.Name; name && !name.Value.empty())
    font.FName = QString::fromStdString(*name);
  if (const auto& height = reads.Height; height && SettingsRules::FontHeight(*height))
    font.FHeight = *height;
  for (size_t k = 0; k < kFontStyles.size(); ++k) {
    if (const auto& on = reads.Styles[k]) font.SetStyle(kFontStyles[k].second, *on);
  }
  if (const auto& pitch = reads.Pitch; pitch && *pitch >= 0 && *pitch <= 2)
    font.FPitch = static_cast<TFontPitch>(*pitch);
  if (const auto& color = reads.Color; color && UsableColor(*color))
    font.FColor = static_cast<TColor>(*color);
}

// The main settings key as read; reading touches no part of the window.
struct TMainSettings {
  QStringList RecentDirs, RecentFiles;
  TRegRead<TRegBytes> WindowPlacement;
  bool SaveOnExit = true;
  std::int32_t Language = -1;
  TRegRead<std::int32_t> ToolBarSize, TotalHeaderHeight, NotesHeight, ListViewHeight;
};

TMainSettings ReadMainSettings(TRegistry& reg) {
  TMainSettings read;
  // Kept for the whole function, so every read below goes to the main key.
  TRegKeyScope key(reg, SettingsKey::Path);
  // Recent lists, oldest first; missing entries are skipped.
  for (int n = 0; n < SettingsRules::kRecentDirs; ++n) {
    // n fills the '#' of the key name; a missing OldDir1 lets OldDir2 take list position 1, and
    // SaveSettings writes by list position, so the numbering closes up on the next save.
    if (const auto dir = ReadSetting(reg, SettingsKey::OldDir, n))
      read.RecentDirs.append(QString::fromStdString(*dir));
  }
  for (int n = 0; n < SettingsRules::kRecentFiles; ++n) {
    if (const auto file = ReadSetting(reg, SettingsKey::OldFile, n))
      read.RecentFiles.append(QString::fromStdString(*file));
  }
  read.WindowPlacement = ReadSetting(reg, SettingsKey::WindowPlacement);
  read.SaveOnExit = ReadSettingOr(reg, SettingsKey::SaveOnExit);
  read.Language = ReadSettingOr(reg, SettingsKey::Language);
  read.ToolBarSize = ReadSetting(reg, SettingsKey::ToolBarSize);
  read.TotalHeaderHeight = ReadSetting(reg, SettingsKey::TotalHeaderHeight);
  read.NotesHeight = ReadSetting(reg, SettingsKey::NotesHeight);
  read.ListViewHeight = ReadSetting(reg, SettingsKey::ListViewHeight);
  return read;
}

// The graph settings key as read.
struct TGraphSettings {
  // Kept as reads rather than values, so LoadSettings can tell a stored 0 from no setting at all.
  std::array<TRegRead<std::int32_t>, kAxisCount> AxisChannels;
  std::int32_t Correction = 1, Smoothing = 5, LabelType = 2;
  TRegRead<bool> ForceScaling;
  bool Negative = false;
  TRegRead<bool> Cursor, Quickmove, Magnifyer;
  TRegRead<std::int32_t> ZoomMode;
  bool DisplayCoordinates = false;
  std::int32_t NumGraphs = 1;
  TRegRead<std::int32_t> DataMargin;
  std::string TopTitle, BottomTitle;
  std::array<TFontReads, std::size(kGraphFonts)> Fonts;
  TRegRead<bool> CrsrTitles, CrsrTypes;
  std::array<TRegRead<double>, 3> GraphRatios;
  // The colour pairs chosen for the run slots; a pair counts only when both colours read.
  std::array<std::optional<std::array<TColor, 2>>, 12> LineColors;
};

TGraphSettings ReadGraphSettings(TRegistry& reg) {
  TGraphSettings read;
  TRegKeyScope key(reg, GraphKey::Path);
  for (int axis = 0; axis < kAxisCount; ++axis)
    read.AxisChannels[static_cast<size_t>(axis)] = ReadSetting(reg, GraphKey::AxisChannelID, axis);
  read.Correction = ReadSettingOr(reg, GraphKey::Correction);
  read.Smoothing = ReadSettingOr(reg, GraphKey::Smoothing);
  read.LabelType = ReadSettingOr(reg, GraphKey::LabelType);
  read.ForceScaling = ReadSetting(reg, GraphKey::ForceScaling);
  read.Negative = ReadSettingOr(reg, GraphKey::Negative);
  read.Cursor = ReadSetting(reg, GraphKey::Cursor);
  read.Quickmove = ReadSetting(reg, GraphKey::Quickmove);
  read.Magnifyer = ReadSetting(reg, GraphKey::Magnifyer);
  read.ZoomMode = ReadSetting(reg, GraphKey::ZoomMode);
  read.DisplayCoordinates = ReadSettingOr(reg, GraphKey::DisplayCoordinates);
  read.NumGraphs = ReadSettingOr(reg, GraphKey::NumGraphs);
  read.DataMargin = ReadSetting(reg, GraphKey::DataMargin);
  read.TopTitle = ReadSettingOr(reg, GraphKey::TopTitle);
  read.BottomTitle = ReadSettingOr(reg, GraphKey::BottomTitle);
  for (size_t f = 0; f < std::size(kGraphFonts); ++f)
    read.Fonts[f] = ReadGraphFont(reg, kGraphFonts[f]);
  read.CrsrTitles = ReadSetting(reg, GraphKey::CrsrTitles);
  read.CrsrTypes = ReadSetting(reg, GraphKey::CrsrTypes);
  for (int g = 0; g < 3; ++g)
    read.GraphRatios[static_cast<size_t>(g)] = ReadSetting(reg, GraphKey::GraphRatio, g);
  for (int s = 0; s < 12; ++s) {
    // A missing text, or one that StringToColor cannot parse, gives no colour for that side.
    const auto color = [&](const TRegSetting<std::string>& setting) -> std::optional<TColor> {
      const auto text = ReadSetting(reg, setting, s);
      return text ? StringToColor(QString::fromStdString(*text)) : std::nullopt;
    };
    const auto left = color(GraphKey::LineColor1), right = color(GraphKey::LineColor2);
    // A slot with only one readable colour stays empty, so the graph keeps its own pair for it.
    if (left && right)
      read.LineColors[static_cast<size_t>(s)] = std::array<TColor, 2>{*left, *right};
  }
  return read;
}

QList<QRect> AvailableScreens() {
  QList<QRect> screens;
  // Work areas rather than full screen rectangles, so a restored window is checked against the
  // space left beside task bars.
  for (const QScreen* screen : QGuiApplication::screens())
    screens.append(screen->availableGeometry());
  return screens;
}

}  // namespace

// Applies in a fixed order: recent lists, placement, language and window font, pane sizes, the
// language message, then graph state, fonts and ratios. ReInitGraph comes last, so the graph is
// rebuilt once with everything set.
void TFormMain::LoadSettings() {
  // Both keys are read first, then applied: the window's state changes only from the reads.
  const TMainSettings mainKey = ReadMainSettings(*FRegistry);
  const TGraphSettings graphKey = ReadGraphSettings(*FRegistry);
  TGphData& data = Graph->GetData();

  RecentDirs = mainKey.RecentDirs;
  RecentFiles = mainKey.RecentFiles;

  // Placement: the stored one when it still fits the screens, else 90 % of the work
  // area, centred.
  const QList<QRect> screens = AvailableScreens();
  std::optional<TWindowPlacement> placement;
  if (mainKey.WindowPlacement) placement = DecodePlacement(*mainKey.WindowPlacement);
  // A stored placement that does not decode or no longer fits the available screens falls through
  // to the default rectangle on the primary screen; with no primary screen the geometry is left
  // alone.
  if (placement && PlacementUsable(*placement, screens)) {
    setGeometry(NormalRect(*placement));
    // The normal rectangle is set first and the maximized state is added on top, so restoring
    // returns to the stored normal size.
    if (placement->ShowCmd == kShowMaximized) setWindowState(windowState() | Qt::WindowMaximized);
  } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    setGeometry(DefaultWindowRect(screen->availableGeometry()));
  }

  // Exit behaviour and language.
  SaveOnExit = mainKey.SaveOnExit;
  Language = mainKey.Language;
  const TStartupLanguage language =
      SetStartupLanguage(Language, JapaneseFont.has_value(), ChineseFont.has_value());
  // The language actually set may differ from the stored one, and it is this value that
  // SaveSettings writes back.
  Language = language.Language;
  ApplyWindowFont();

  // Tool bar and pane heights.
  if (const auto& size = mainKey.ToolBarSize) SetToolbarSize(*size);
  QSplitter* outer = FControls.Splitter1;
  if (const auto& total = mainKey.TotalHeaderHeight; total && SettingsRules::PaneHeight(*total)) {
    const QList<int> sizes = outer->sizes();
    // The whole is at least total + 1 so the lower pane keeps a pixel: sizes 300 and 500 with
    // total 200 give {200, 600}, and a splitter not yet laid out, with sizes 0 and 0, gives {200,
    // 1}.
    const int whole = std::max(sizes.value(0) + sizes.value(1), *total + 1);
    outer->setSizes({*total, whole - *total});
  }
  QSplitter* inner = FControls.Splitter2;
  const auto& notes = mainKey.NotesHeight;
  const auto& list = mainKey.ListViewHeight;
  // The inner splitter is touched only when one of the two heights is usable, and each height is
  // applied on its own, so a bad notes height still lets the list height through.
  if ((notes && SettingsRules::PaneHeight(*notes)) || (list && SettingsRules::PaneHeight(*list))) {
    QList<int> sizes = inner->sizes();
    if (list && SettingsRules::PaneHeight(*list)) sizes[0] = *list;
    if (notes && SettingsRules::PaneHeight(*notes)) sizes[1] = *notes;
    inner->setSizes(sizes);
  }

  // A script without an installed face has fallen back to English; say so.
  if (language.MessageId != 0) {
    ShowMessageBox(this, QString::fromStdString(LangStr(language.MessageId)),
                   QString::fromStdString(LangStr(kStrErrorCaption)), TMessageIcon::miNone);
  }

  // Axis channels; with none stored, speed against power.
  std::array<std::int32_t, kAxisCount> ids{};
  bool anyChannel = false;
  for (int axis = 0; axis < kAxisCount; ++axis) {
    const auto& id = graphKey.AxisChannels[static_cast<size_t>(axis)];
    // One readable axis is enough to use the stored set, and the unread axes then become 0: only
    // Axis0 stored as 5 gives {5, 0, 0, 0, 0, 0, 0}.
    anyChannel = anyChannel || id.Status == TRegStatus::rsOk;
    ids[static_cast<size_t>(axis)] = id.ValueOr(0);
  }
  Graph->SetAxisChannels(anyChannel ? ids : kDefaultAxisChannels);

  // Correction factor and smoothing.
  data.FCFIndex =
      SettingsRules::Correction(graphKey.Correction, static_cast<std::int32_t>(data.FCFs.size()));
  // The combo may hold fewer entries than the factor table; the blocker keeps setCurrentIndex from
  // emitting change signals while the stored index is shown.
  if (data.FCFIndex < FControls.CFCombo->count()) {
    const QSignalBlocker block(FControls.CFCombo);
    FControls.CFCombo->setCurrentIndex(data.FCFIndex);
  }
  data.FSmoothing = SettingsRules::Smoothing(graphKey.Smoothing);
  SmoothingActionExecute(this);

  // Graph properties.
  Graph->SetLabelType(SettingsRules::LabelType(graphKey.LabelType));
  for (int s = 0; s < 12; ++s) {
    if (const auto& pair = graphKey.LineColors[static_cast<size_t>(s)])
      Graph->SetRunColors(s, (*pair)[0], (*pair)[1]);
  }
  if (const auto& force = graphKey.ForceScaling) Graph->SetForceScl(*force);
  // Auto scale is not stored and is switched on at every load.
  Graph->SetAutoScale(true);
  Graph->SetNegative(graphKey.Negative);
  if (const auto& cursor = graphKey.Cursor) Graph->SetDisplayCursor(*cursor);
  if (const auto& quick = graphKey.Quickmove) Graph->SetQuickMove(*quick);
  if (const auto& magnify = graphKey.Magnifyer) Graph->SetMagnifyer(*magnify);
  // ZoomMode is taken only when it read; a number outside 0..2 becomes the point mode 2.
  if (const auto& mode = graphKey.ZoomMode)
    Graph->SetZoomMode(static_cast<TZoomModeType>(SettingsRules::ZoomMode(*mode)));
  Graph->SetDisplayCoordinates(graphKey.DisplayCoordinates);
  // A stored 0 is kept as it is; only values outside 0..3 become 1.
  Graph->SetNumGraphs(SettingsRules::NumGraphs(graphKey.NumGraphs));
  if (const auto& margin = graphKey.DataMargin)
    Graph->SetBuffer(SettingsRules::DataMargin(*margin));
  Graph->SetSubTitle(QString::fromStdString(graphKey.TopTitle));
  Graph->SetBottomTitle(QString::fromStdString(graphKey.BottomTitle));

  // Fonts: the Japanese face for all seven, else the stored attributes.
  for (size_t f = 0; f < std::size(kGraphFonts); ++f) {
    const TGraphFontSetting& setting = kGraphFonts[f];
    // Starts from the graph's current font, so attributes that did not read keep their designed
    // values.
    TFont font = (Graph->*setting.Get)();
    // With the Japanese offset and a Japanese face available, the whole font is replaced and the
    // stored attributes are ignored.
    if (GetLanguageOffset() == kOffsetJapanese && JapaneseFont) {
      font = *JapaneseFont;
    } else {
      ApplyGraphFont(graphKey.Fonts[f], font);
    }
    (Graph->*setting.Set)(font);
  }

  // Cursor texts and graph heights.
  if (const auto& titles = graphKey.CrsrTitles) Graph->SetCrsrTitles(*titles);
  if (const auto& types = graphKey.CrsrTypes) Graph->SetCrsrTypes(*types);
  // The menu checks follow the graph's state whether or not the settings read.
  FActions.DisplayCrsrTitles->setChecked(Graph->crsrTitles());
  FActions.DisplayCrsrTypes->setChecked(Graph->crsrTypes());
  for (int g = 0; g < 3; ++g) {
    const auto& ratio = graphKey.GraphRatios[static_cast<size_t>(g)];
    // Only finite ratios in (0, 1e6] are taken; 0, a negative value or NaN leaves that graph's
    // ratio unchanged.
    if (ratio && std::isfinite(*ratio) && *ratio > 0 && *ratio <= kMaxGraphRatio)
      Graph->SetRatio(g, static_cast<float>(*ratio));
  }
  FSettingsRead = true;
  ReInitGraph();
}

// Writes the graph key, then the main key, then the units file; each key scope is closed
// explicitly, and a failed close only logs a warning while the next part is still written.
void TFormMain::SaveSettings() {
  TRegistry& reg = *FRegistry;
  const TGphData& data = Graph->GetData();
  {
    TRegKeyScope key(reg, GraphKey::Path);
    WriteSetting(reg, GraphKey::Correction, data.FCFIndex);
    WriteSetting(reg, GraphKey::Smoothing, data.FSmoothing);
    WriteSetting(reg, GraphKey::LabelType, Graph->LabelType());
    WriteSetting(reg, GraphKey::ZoomMode, static_cast<std::int32_t>(Graph->ZoomMode()));
    WriteSetting(reg, GraphKey::NumGraphs, Graph->NumGraphs());
    WriteSetting(reg, GraphKey::DataMargin, Graph->Buffer());
    WriteSetting(reg, GraphKey::ForceScaling, Graph->ForceScale());
    WriteSetting(reg, GraphKey::Negative, Graph->ShowNegative());
    WriteSetting(reg, GraphKey::Cursor, Graph->DisplayCursor());
    WriteSetting(reg, GraphKey::Quickmove, Graph->QuickMove());
    WriteSetting(reg, GraphKey::Magnifyer, Graph->Magnifyer());
    WriteSetting(reg, GraphKey::DisplayCoordinates, Graph->DisplayCoordinates());
    WriteSetting(reg, GraphKey::CrsrTitles, Graph->crsrTitles());
    WriteSetting(reg, GraphKey::CrsrTypes, Graph->crsrTypes());
    for (int g = 0; g < 3; ++g)
      WriteSetting(reg, GraphKey::GraphRatio, static_cast<double>(Graph->GetRatio(g)), g);
    for (int s = 0; s < 12; ++s) {
      // Only slots with a chosen pair are written; for the others, any pair stored earlier stays
      // in the key.
      if (const auto pair = Graph->ChosenColors(s)) {
        WriteSetting(reg, GraphKey::LineColor1, ColorToString((*pair)[0]).toStdString(), s);
        WriteSetting(reg, GraphKey::LineColor2, ColorToString((*pair)[1]).toStdString(), s);
      }
    }
    // Axis 0 is the X channel and axis n is Y channel n − 1, so Axis3ChannelID takes FYChannel[2].
    WriteSetting(reg, GraphKey::AxisChannelID, data.FXChannel, 0);
    for (int axis = 1; axis < kAxisCount; ++axis)
      WriteSetting(reg, GraphKey::AxisChannelID, data.FYChannel[static_cast<size_t>(axis - 1)],
                   axis);
    if (!key.Close()) qWarning("Tracewell: the graph settings could not be stored");
  }
  {
    TRegKeyScope key(reg, SettingsKey::Path);
    WriteSetting(reg, SettingsKey::SaveOnExit, SaveOnExit);
    WriteSetting(reg, SettingsKey::Language, Language);
    WriteSetting(reg, SettingsKey::ToolBarSize, GetToolbarSize());
    // These are the widgets' current heights; LoadSettings feeds TotalHeaderHeight to the outer
    // splitter's first pane and the other two to the inner splitter.
    WriteSetting(reg, SettingsKey::ListViewHeight, ListView1->height());
    WriteSetting(reg, SettingsKey::NotesHeight, FControls.PanelNotes->height());
    WriteSetting(reg, SettingsKey::TotalHeaderHeight, FControls.PanelListView->height());
    for (int n = 0; n < RecentDirs.size(); ++n)
      WriteSetting(reg, SettingsKey::OldDir, RecentDirs[n].toStdString(), n);
    for (int n = 0; n < RecentFiles.size(); ++n)
      WriteSetting(reg, SettingsKey::OldFile, RecentFiles[n].toStdString(), n);
    WriteSetting(reg, SettingsKey::WindowPlacement,
                 EncodePlacement(PlacementOf(normalGeometry(), isMaximized())));
    if (!key.Close()) qWarning("Tracewell: the window settings could not be stored");
  }
  std::error_code error;
  // The error_code overload does not throw; a folder that cannot be made shows up only as a failed
  // WriteSelectedUnits.
  std::filesystem::create_directories(FUnitsFile.parent_path(), error);
  if (!WriteSelectedUnits(FUnitsFile.string(), data.FUnits))
    qWarning("Tracewell: the selected units could not be stored");
}
