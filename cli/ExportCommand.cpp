// tracewell-cli export: the computed channels of run files as CSV or JSON.

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "ChannelChoice.h"
#include "Commands.h"
#include "CorrectionFactor.h"
#include "ExportTable.h"
#include "ExportWriters.h"
#include "JsonWriter.h"
#include "RunSettings.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefix = "tracewell-cli export: ";

// --help and --allow-missing are the entries marked false; the others are read below with
// args.Value.
constexpr TOptionSpec kSpecs[] = {
    {"--help", false},     {"--x", true},
    {"--y", true},         {"--cf", true},
    {"--smoothing", true}, {"--gear", true},
    {"--format", true},    {"--out-dir", true},
    {"--layout", true},    {"--allow-missing", false},
    kUnitsOption,          kClutchPowerOption,
    kRegistryOption,
};

// The position in this list becomes FCFIndex, so "none" is 0 and "jis" is 5; reordering it changes
// which correction a name selects.
constexpr std::string_view kCFNames[] = {"none", "sae", "din", "eec", "std", "jis"};

enum class TFormat { Csv, Json };

struct TExportRequest {
  TRunSettings FSettings;
  // Gear segment counted from 1, as given to --gear.
  int FGear = 0;  // 0 = every point
  TFormat FFormat = TFormat::Csv;
  bool FBlocks = false;        // CSV: one block per run instead of one table
  bool FAllowMissing = false;  // a channel no run has is only a warning
  std::string FOutDir;         // empty = standard output
};

void PrintHelp(std::ostream& out) {
  out << "Usage: tracewell-cli export [OPTIONS] FILE...\n"
         "\n"
         "Computes the channels of each run as the viewer does and writes them, one row per\n"
         "point of the run's time base, with a header naming each channel and its unit.\n"
         "\n"
         "Options:\n"
         "  --x time|speed|rpm\n"
         "                    X axis (default time); the first column is always the time,\n"
         "                    the X channel follows when it is not time\n"
         "  --y LIST          channels of the line slots, comma-separated, at most 12:\n"
         "                    power, torque, speed, rpm, af, gear, total-power,\n"
         "                    total-torque, clutch-power (default power,torque);\n"
         "                    NAME:N takes the channel of drum N (the N-th of its kind),\n"
         "                    e.g. power:2\n"
         "  --cf none|sae|din|eec|std|jis\n"
         "                    weather correction of power and torque (default sae)\n"
         "  --smoothing 0-5   smoothing level (default 5)\n"
         "  --gear N          with --x rpm: keep only gear segment N of the engine speed,\n"
         "                    counted from 1 in the order of the run; the rows span the\n"
         "                    segment\n"
         "  --format csv|json output format (default csv)\n"
         "  --out-dir DIR     one file per run in DIR, named after the run file plus .csv or\n"
         "                    .json, instead of standard output\n"
         "  --layout table|blocks\n"
         "                    CSV layout (default table): table is one table for all runs,\n"
         "                    each row starting with the run file as given in a column\n"
         "                    \"File\"; blocks is one block per run: a row with the run's\n"
         "                    file name (when there are several), the header, the rows, and\n"
         "                    an empty line between blocks\n"
         "  --allow-missing   a channel that none of the runs has is only a warning (its\n"
         "                    column stays empty); without it, that is an error\n"
      << kRunSettingsHelp
      << "  -h, --help        this help\n"
         "\n"
         "CSV: empty cells where a channel has no value; no two columns share a name (a\n"
         "title used twice gets \" (x)\" or \" (yN)\" for its axis and line slot). JSON:\n"
         "{\"runs\": [...]}, null where there is no value. Numbers are the shortest text\n"
         "that reads back as the same single-precision value (at most 9 significant digits).\n"
         "A channel some runs lack is a warning; one that no run has fails with exit status\n"
         "1 and a line naming the channel and the runs, unless --allow-missing is given.\n";
}

// The whole text must be a number inside low..high, both inclusive: "07" gives 7, while "3x", " 3"
// and "" fail because from_chars must stop exactly at the end. On failure `value` may already have
// been overwritten.
bool ParseInteger(const std::string& text, int low, int high, int& value) {
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size() &&
         value >= low && value <= high;
}

// Only ASCII letters are changed and other bytes stay as they are, so the result does not depend
// on the locale.
std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return text;
}

// The shared run settings are applied first, then each option in turn; the first bad option sets
// `error` and ends the parse.
bool ParseRequest(const TParsedArgs& args, TExportRequest& request, std::string& error) {
  TRunSettings& settings = request.FSettings;
  if (!ApplyRunSettings(args, settings, error)) return false;

  if (const std::string* x = args.Value("--x")) {
    uint32_t id = 0;
    // A drum suffix such as "rpm:2" is refused for the X axis, and any message from
    // ParseChannelChoice is replaced by one listing the X choices.
    if (x->find(':') != std::string::npos || !ParseChannelChoice(*x, XChoices(), id, error)) {
      error = "bad --x '" + *x + "' (choose from " + ChoiceNames(XChoices(), ", ") + ")";
      return false;
    }
    settings.FXChannel = static_cast<int32_t>(id);
  }

  const std::string* y = args.Value("--y");
  // Without --y the two default slots are power and torque.
  const std::string list = y ? *y : "power,torque";
  std::vector<uint32_t> ids;
  std::istringstream items(list);
  // Items are split on commas and trimmed: "power,,torque" passes an empty item to
  // ParseChannelChoice, and an empty --y yields no item at all, which the next check catches.
  for (std::string item; std::getline(items, item, ',');) {
    uint32_t id = 0;
    if (!ParseChannelChoice(TrimmedText(item), YChoices(), id, error)) return false;
    ids.push_back(id);
  }
  if (ids.empty()) {
    error = "--y names no channel";
    return false;
  }
  if (ids.size() > static_cast<size_t>(kLineSlots)) {
    error = "--y names " + std::to_string(ids.size()) + " channels; there are " +
            std::to_string(kLineSlots) + " line slots";
    return false;
  }
  // Slots past the list are set to 0, which BuildExportTable skips, so an earlier setting cannot
  // leave a stray column.
  settings.FYChannel.fill(0);
  for (size_t s = 0; s < ids.size(); ++s)
    settings.FYChannel[s] = static_cast<int32_t>(ids[s]);

  if (const std::string* cf = args.Value("--cf")) {
    // Matching is case-insensitive: "SAE" selects index 1.
    const auto found = std::find(std::begin(kCFNames), std::end(kCFNames), Lower(*cf));
    if (found == std::end(kCFNames)) {
      error = "bad --cf '" + *cf + "' (choose from none, sae, din, eec, std, jis)";
      return false;
    }
    settings.FCFIndex = static_cast<int32_t>(found - std::begin(kCFNames));
  }
  if (const std::string* level = args.Value("--smoothing")) {
    int value = 0;
    if (!ParseInteger(*level, 0, 5, value)) {
      error = "bad --smoothing '" + *level + "' (a level from 0 to 5)";
      return false;
    }
    settings.FSmoothing = value;
  }
  if (const std::string* gear = args.Value("--gear")) {
    // FGear is written directly, and checked against the X channel already set by --x above or by
    // the run settings.
    if (!ParseInteger(*gear, 1, 65535, request.FGear)) {
      error = "bad --gear '" + *gear + "' (a gear segment from 1)";
      return false;
    }
    if (settings.FXChannel != ctRPM) {
      error = "--gear needs --x rpm: only the engine-speed axis is cut into gears";
      return false;
    }
  }
  if (const std::string* format = args.Value("--format")) {
    const std::string name = Lower(*format);
    if (name != "csv" && name != "json") {
      error = "bad --format '" + *format + "' (csv or json)";
      return false;
    }
    request.FFormat = name == "csv" ? TFormat::Csv : TFormat::Json;
  }
  if (const std::string* layout = args.Value("--layout")) {
    const std::string name = Lower(*layout);
    if (name != "table" && name != "blocks") {
      error = "bad --layout '" + *layout + "' (table or blocks)";
      return false;
    }
    request.FBlocks = name == "blocks";
  }
  request.FAllowMissing = args.Has("--allow-missing");
  // An empty folder is refused because an empty FOutDir means standard output.
  if (const std::string* dir = args.Value("--out-dir")) {
    if (dir->empty()) {
      error = "--out-dir needs a folder";
      return false;
    }
    request.FOutDir = *dir;
  }
  return true;
}

// One loaded and computed run, ready to write.
struct TComputedRun {
  TGphData FData;
  TExportTable FTable;
};

// Loads and computes one file; false (after the message) when it cannot be exported.
bool ComputeRun(const std::string& path, const TExportRequest& request, TComputedRun& computed,
                std::ostream& err) {
  ConfigureDataSet(computed.FData, request.FSettings);
  const uint16_t code = LoadRun(computed.FData, path);
  if (IsLoadError(code)) {
    err << kPrefix << path << ": " << JoinWords(LoadErrorWords(code)) << " (load code " << code
        << ")\n";
    return false;
  }
  for (const std::string& warning : LoadWarningWords(code))
    err << kPrefix << "warning: " << path << ": " << warning << '\n';
  const uint16_t calc = CalculateDataSet(computed.FData);
  if (calc != 0)
    err << kPrefix << "warning: " << path << ": " << JoinWords(CalcWords(calc))
        << " (calculation code " << calc << ")\n";
  std::string error;
  // The data set holds only this file, so its run is index 0.
  if (!BuildExportTable(computed.FData, 0, request.FGear, computed.FTable, error)) {
    err << kPrefix << path << ": " << error << '\n';
    return false;
  }
  return true;
}

// A run that was computed, with the name it was given by.
struct TExportedRun {
  std::string FPath;
  std::unique_ptr<TComputedRun> FRun;
};

// The channels the runs lack. A channel some runs have is a warning for each run without it; a
// channel that no run has makes its one line an error (false), unless the user allowed it.
bool ReportMissingChannels(const std::vector<TExportedRun>& runs, bool allowMissing,
                           std::ostream& err) {
  // `order` keeps the headers in first-seen column order so messages come out in that order, while
  // `lacking` collects the runs without each header. With runs A, B and C lacking "AF" in A and C,
  // A and C each get a warning; if all three lack it, one line names A, B and C.
  std::vector<std::string> order;
  std::map<std::string, std::vector<std::string>> lacking;
  for (const TExportedRun& run : runs) {
    for (const TExportColumn& column : run.FRun->FTable.FColumns) {
      // The time column never counts as missing; an empty value list marks a channel the run
      // lacks.
      if (column.FRole == TColumnRole::Time || !column.FValues.empty()) continue;
      auto& paths = lacking[column.FHeader];
      if (paths.empty()) order.push_back(column.FHeader);
      paths.push_back(run.FPath);
    }
  }
  bool ok = true;
  for (const std::string& channel : order) {
    const std::vector<std::string>& paths = lacking[channel];
    // Fewer lacking runs than runs means some run has the channel, so only warnings follow.
    if (paths.size() < runs.size()) {
      for (const std::string& path : paths)
        err << kPrefix << "warning: " << path << ": no " << channel << " channel\n";
      continue;
    }
    std::string names;
    for (const std::string& path : paths)
      names += (names.empty() ? "" : ", ") + path;
    err << kPrefix << (allowMissing ? "warning: " : "") << "no run has the channel " << channel
        << ": " << names << (allowMissing ? "" : " (--allow-missing writes it empty)") << '\n';
    // One channel that no run has makes the result false for good unless missing channels are
    // allowed.
    ok = ok && allowMissing;
  }
  return ok;
}

// CSV writes the run's table with an optional name row; JSON wraps the single run in {"runs":
// [...]}, the same shape standard output uses for several runs.
void WriteRun(std::ostream& out, TFormat format, const TComputedRun& computed, int gear,
              const std::string& blockName) {
  const TRunData& run = *computed.FData.Run(0);
  if (format == TFormat::Csv) {
    WriteCsvTable(out, computed.FTable, blockName);
    return;
  }
  TJsonWriter json(out);
  json.BeginObject();
  json.Key("runs");
  json.BeginArray();
  WriteJsonTable(json, computed.FData, run, computed.FTable, gear);
  json.EndArray();
  json.EndObject();
  json.Finish();
}

// A name in `dir` for the output of `path` that no earlier output of this call took and that is
// none of the input files.
fs::path OutputPath(const fs::path& dir, const std::string& path, TFormat format,
                    const std::vector<fs::path>& inputs, std::set<fs::path>& taken) {
  const std::string base = fs::path(path).filename().string();
  const std::string extension = format == TFormat::Csv ? ".csv" : ".json";
  for (int n = 1;; ++n) {
    const fs::path candidate =
        dir / (base + (n == 1 ? std::string() : "-" + std::to_string(n)) + extension);
    std::error_code ec;
    const fs::path canonical = fs::weakly_canonical(candidate, ec);
    // Names are compared in canonical form where possible, so "out/./x" and "out/x" collide; when
    // canonicalisation fails, the name as built is used.
    const fs::path key = ec ? candidate : canonical;
    if (taken.count(key)) continue;
    // A name that is one of the input files is skipped, so an export into the input folder never
    // overwrites a run file.
    if (std::find(inputs.begin(), inputs.end(), key) != inputs.end()) continue;
    taken.insert(key);
    return candidate;
  }
}

// Writes through a temporary file that replaces the target only when complete. The temporary
// file is a name nothing has yet, so no file of the user's is truncated on the way.
bool WriteFileAtomically(const fs::path& target, const std::string& content, std::string& error) {
  fs::path temporary;
  // Tries target.part, then target.part1, target.part2 and so on up to target.part1000.
  // symlink_status does not follow links, so even a dangling link makes a name taken, and an error
  // other than not-found also skips the name.
  for (int n = 0;; ++n) {
    temporary = target;
    temporary += ".part" + (n == 0 ? std::string() : std::to_string(n));
    std::error_code ec;
    if (fs::symlink_status(temporary, ec).type() == fs::file_type::not_found) break;
    if (n == 1000) {
      error = "cannot find a free temporary name beside " + target.string();
      return false;
    }
  }
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file << content;
    // Closing before the check flushes the buffer, so a failure in the last write is seen too.
    file.close();
    if (!file) {
      std::error_code ignored;
      fs::remove(temporary, ignored);
      error = "cannot write " + temporary.string();
      return false;
    }
  }
  std::error_code ec;
  // The rename replaces any existing target in one step; if it fails, the temporary file is
  // removed and the target stays as it was.
  fs::rename(temporary, target, ec);
  if (ec) {
    fs::remove(temporary, ec);
    error = "cannot write " + target.string();
    return false;
  }
  return true;
}

int RunExport(std::span<const std::string> argv, TCliIO& io) {
  TParsedArgs args;
  if (const auto done = StartCommand("export", argv, kSpecs, PrintHelp, io, args)) return *done;
  std::string error;
  TExportRequest request;
  // Option errors are reported before a missing file list is.
  if (!ParseRequest(args, request, error)) {
    io.FErr << kPrefix << error << '\n';
    return kExitUsage;
  }
  if (args.FFiles.empty()) return NoRunFileGiven("export", io);

  fs::path dir;
  if (!request.FOutDir.empty()) {
    dir = request.FOutDir;
    std::error_code ec;
    // Errors from creating the folder are ignored; the directory check alone decides whether the
    // folder can be used.
    fs::create_directories(dir, ec);
    if (!fs::is_directory(dir, ec)) {
      io.FErr << kPrefix << "cannot use the folder " << request.FOutDir << '\n';
      return kExitFailed;
    }
  }

  // Every run first: the one table takes the columns of all runs, and a channel that no run
  // has stops the export before anything is written.
  bool failed = false;
  std::vector<TExportedRun> runs;
  for (const std::string& path : args.FFiles) {
    auto computed = std::make_unique<TComputedRun>();
    // A run that cannot be exported is left out while the others go on; the exit status still
    // reports the failure at the end.
    if (!ComputeRun(path, request, *computed, io.FErr)) {
      failed = true;
      continue;
    }
    runs.push_back({path, std::move(computed)});
  }
  // Runs here before any output, so a channel no run has stops the export with nothing written.
  if (!ReportMissingChannels(runs, request.FAllowMissing, io.FErr)) return kExitFailed;

  // Table layout writes one table over the given runs, skipped when there is none; blocks layout
  // writes each run's table with an empty line between them and a name row only when `named` is
  // set.
  const auto writeCsv = [&request](std::ostream& out, const std::vector<const TExportedRun*>& some,
                                   bool named) {
    if (!request.FBlocks) {
      std::vector<TNamedTable> tables;
      for (const TExportedRun* run : some)
        tables.push_back({run->FPath, &run->FRun->FTable});
      if (!tables.empty()) WriteCsvRunsTable(out, tables);
      return;
    }
    bool firstBlock = true;
    for (const TExportedRun* run : some) {
      if (!firstBlock) out << '\n';
      firstBlock = false;
      WriteCsvTable(out, run->FRun->FTable, named ? run->FPath : "");
    }
  };

  if (!dir.empty()) {
    std::error_code ec;
    std::vector<fs::path> inputs;
    for (const std::string& path : args.FFiles)
      inputs.push_back(fs::weakly_canonical(path, ec));
    std::set<fs::path> taken;
    for (const TExportedRun& run : runs) {
      std::ostringstream content;
      // Each file gets its own content. In CSV table layout it still has the "File" column, while
      // blocks layout gets no name row.
      if (request.FFormat == TFormat::Csv)
        writeCsv(content, {&run}, false);
      else
        WriteRun(content, request.FFormat, *run.FRun, request.FGear, {});
      const fs::path target = OutputPath(dir, run.FPath, request.FFormat, inputs, taken);
      // A failed file marks the export as failed, but the remaining runs are still written.
      if (!WriteFileAtomically(target, content.str(), error)) {
        io.FErr << kPrefix << error << '\n';
        failed = true;
      }
    }
    return failed ? kExitFailed : kExitOk;
  }

  if (request.FFormat == TFormat::Json) {
    // All runs go into one JSON document rather than one document per run.
    TJsonWriter json(io.FOut);
    json.BeginObject();
    json.Key("runs");
    json.BeginArray();
    for (const TExportedRun& run : runs)
      WriteJsonTable(json, run.FRun->FData, *run.FRun->FData.Run(0), run.FRun->FTable,
                     request.FGear);
    json.EndArray();
    json.EndObject();
    json.Finish();
  } else {
    std::vector<const TExportedRun*> all;
    for (const TExportedRun& run : runs)
      all.push_back(&run);
    // Name rows depend on the number of files given, not of runs exported: with two files where
    // one fails to load, the remaining block is still named.
    writeCsv(io.FOut, all, args.FFiles.size() > 1);
  }
  return failed ? kExitFailed : kExitOk;
}

}  // namespace

const TCliCommand kExportCommand{"export", "write the computed channels as CSV or JSON", RunExport};
