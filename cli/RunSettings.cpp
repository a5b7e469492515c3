/*
 * Turns the command-line options into TRunSettings, copies them into a data set, loads and
 * computes runs, and puts load and calculation codes into words. A command calls ApplyRunSettings
 * first, then ConfigureDataSet on its data set, then LoadRun for each file and CalculateDataSet
 * once the runs are in. ConfigureDataSet relies on ApplyRunSettings having named the units with
 * BuildUnitTexts. The word helpers only test bits and never change a code.
 */
#include "RunSettings.h"

#include <algorithm>

#include "Registry.h"
#include "RunFile.h"

namespace {

// Only ASCII letters are folded. Strings of different lengths never match, because the
// four-iterator std::equal compares lengths, so "SAE" equals "sae" but "saex" does not.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

}  // namespace

const char kRunSettingsHelp[] =
    "  --units SET|FILE  display units: sae (default), metric, japanese, or a units file\n"
    "                    as the viewer stores it (SelectedUnits.cfg); write ./sae for a\n"
    "                    file named like a set\n"
    "  --clutch-power    compute the \"Clutch Power\" channel (off unless --registry turns\n"
    "                    it on)\n"
    "  --registry        use the computation options stored in the user's settings, as the\n"
    "                    viewer does (it writes the acquisition program's defaults where\n"
    "                    they are missing); without it the settings are neither read nor\n"
    "                    written and those defaults are used: drift 0.75 %, minimum gear\n"
    "                    time 0.75 s, gap fill time 0.125 s\n";

// The options are reset to the acquisition defaults on each call, so anything already in
// settings.FOptions is replaced. Without --units, FUnits keeps the value it had.
bool ApplyRunSettings(const TParsedArgs& args, TRunSettings& settings, std::string& error) {
  settings.FOptions = AcquisitionDefaultComputationOptions();
  if (const std::string* units = args.Value(kUnitsOption.FName)) {
    if (EqualsIgnoringCase(*units, "sae")) {
      settings.FUnits = BuildUnitSet(TUnitSet::SAE);
    } else if (EqualsIgnoringCase(*units, "metric")) {
      settings.FUnits = BuildUnitSet(TUnitSet::Metric);
    } else if (EqualsIgnoringCase(*units, "japanese")) {
      settings.FUnits = BuildUnitSet(TUnitSet::Japanese);
    } else if (units->empty() || !ReadSelectedUnits(*units, settings.FUnits)) {
      // An empty name would make the reader look for the file in the current folder.
      error = "cannot use the units file '" + *units +
              "': it is missing, unreadable or not a unit selection";
      return false;
    }
  }
  if (args.Has(kRegistryOption.FName)) {
    TRegistry registry;
    LoadComputationOptions(registry, settings.FOptions);
  }
  // This is applied after the registry, so the flag can only turn the channel on, overriding a
  // stored off. Without the flag, the registry's value or the default stands.
  if (args.Has(kClutchPowerOption.FName)) settings.FOptions.FClutchPower = true;
  // Named here, once per command, rather than in every run's data set: the names depend only on
  // the units and the language, and neither changes while a command runs.
  BuildUnitTexts(settings.FUnits);
  return true;
}

// Every field is copied before the channel table and its names are built, so both are built from
// these settings. The correction factors are read anew on each call.
void ConfigureDataSet(TGphData& data, const TRunSettings& settings) {
  data.FUnits = settings.FUnits;
  data.FCFs = LoadCorrectionFactors();
  data.FCFIndex = settings.FCFIndex;
  data.FSmoothing = settings.FSmoothing;
  data.FOptions = settings.FOptions;
  data.FXChannel = settings.FXChannel;
  data.FYChannel = settings.FYChannel;
  data.BuildChannelTable();
  data.BuildChannelNames();
}

// The run is created before the load so that a failed load can still hand over its partly filled
// header. A code with bits only above the low byte counts as loaded, and the data set takes
// ownership of the run. Without failedRun, a failed run is destroyed on return.
uint16_t LoadRun(TGphData& data, const std::string& path, std::unique_ptr<TRunData>* failedRun) {
  auto run = std::make_unique<TRunData>();
  const uint16_t code = LoadFileData(path, *run, data.FUnits, data.FOptions);
  if (IsLoadError(code)) {
    if (failedRun) *failedRun = std::move(run);
    return code;
  }
  data.AddRun(std::move(run));
  return code;
}

uint16_t CalculateDataSet(TGphData& data) {
  // The channel table and its names are rebuilt after CalculateData. Then each run index from 0 to
  // NumRuns() - 1 gets its ranges.
  const uint16_t code = data.CalculateData();
  data.BuildChannelTable();
  data.BuildChannelNames();
  for (uint32_t run = 0; run < data.NumRuns(); ++run)
    data.CalcRunRanges(run, false);
  return code;
}

std::vector<std::string> LoadErrorWords(uint16_t code) {
  std::vector<std::string> words;
  if (code & kLoadCannotOpen) words.emplace_back("cannot open");
  if (code & kLoadNotRunFile) words.emplace_back("not a run file");
  if (code & kLoadBadData) words.emplace_back("bad or truncated data");
  if (code & kLoadBadCrankAngle) words.emplace_back("engine-speed record with crank angle 0");
  const uint16_t known = kLoadCannotOpen | kLoadNotRunFile | kLoadBadData | kLoadBadCrankAngle;
  // Any low-byte bit outside the four known ones adds a single "unknown load error", however many
  // such bits are set. Bits above the low byte are ignored here.
  if (code & 0xFF & ~known) words.emplace_back("unknown load error");
  return words;
}

std::vector<std::string> LoadWarningWords(uint16_t code) {
  std::vector<std::string> words;
  if (code & kLoadChecksumMismatch) words.emplace_back("checksum mismatch");
  return words;
}

std::vector<std::string> CalcWords(uint16_t code) {
  std::vector<std::string> words;
  if (code & kCalcMissingSource) words.emplace_back("a channel's source series is missing");
  if (code & kCalcUnitOutsideTable)
    words.emplace_back("a channel's unit kind has no selected unit, its values stay in base units");
  if (code & kCalcTooLongToSmooth) words.emplace_back("a stretch was too long to smooth");
  return words;
}

// For example, {"cannot open", "bad or truncated data"} gives "cannot open; bad or truncated
// data", and no words give an empty string.
std::string JoinWords(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) {
    if (!text.empty()) text += "; ";
    text += word;
  }
  return text;
}

// Only spaces and tabs are removed. For example, "  12.5 \t" becomes "12.5", and text made only of
// blanks becomes empty.
std::string TrimmedText(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

std::string VariantName(const TRunData& run) {
  for (const char* signature : {kSignatureM301, kSignatureMH100, kSignatureMH703}) {
    const std::string_view line(signature);
    // The signature must equal a constant exactly. The name returned is that constant without its
    // last two characters.
    if (run.FSignature == line) return std::string(line.substr(0, line.size() - 2));
  }
  return {};
}
