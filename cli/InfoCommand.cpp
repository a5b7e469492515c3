// tracewell-cli info: what a run file holds.

#include <memory>

#include "Commands.h"
#include "JsonWriter.h"
#include "RunInfo.h"
#include "RunSettings.h"

namespace {

// Every message of this command starts with this prefix, both for usage errors and for the
// per-file reports on standard error.
constexpr std::string_view kPrefix = "tracewell-cli info: ";

// Apart from --help and --json, the accepted options are the shared run-setting ones, so
// ApplyRunSettings below can read units, clutch power and registry from the same parsed arguments.
constexpr TOptionSpec kSpecs[] = {
    {"--help", false}, {"--json", false}, kUnitsOption, kClutchPowerOption, kRegistryOption,
};

void PrintHelp(std::ostream& out) {
  out << "Usage: tracewell-cli info [OPTIONS] FILE...\n"
         "\n"
         "Shows what each run file holds: variant, header texts, file times, conditions as\n"
         "recorded and in the chosen units, drums, series sizes, time base, channels with their\n"
         "identifiers, checksum state, load code and the factor of each correction standard.\n"
         "\n"
         "Options:\n"
         "  --json            one JSON document {\"runs\": [...]} for machine use\n"
      << kRunSettingsHelp
      << "  -h, --help        this help\n"
         "\n"
         "Texts of the run files are shown as UTF-8. The text report rounds numbers to 6\n"
         "significant digits; --json gives the shortest text that reads back exactly. A file\n"
         "that cannot be loaded is reported on standard error, and its report (in JSON an\n"
         "entry with \"ok\": false) gives the load code with its reasons and the header\n"
         "fields read before the failure; it makes the exit status 1. A checksum mismatch is\n"
         "only a warning. Title and type are shown without the blanks that pad them (JSON\n"
         "keeps the raw texts as title_raw and type_raw).\n";
}

int RunInfoCommand(std::span<const std::string> argv, TCliIO& io) {
  TParsedArgs args;
  // A value from StartCommand means the command is already finished, and that value is the exit
  // status.
  if (const auto done = StartCommand("info", argv, kSpecs, PrintHelp, io, args)) return *done;
  std::string error;
  TRunSettings settings;
  // A bad setting is a usage error and is reported before any run file is touched.
  if (!ApplyRunSettings(args, settings, error)) {
    io.FErr << kPrefix << error << '\n';
    return kExitUsage;
  }
  if (args.FFiles.empty()) return NoRunFileGiven("info", io);

  const bool asJson = args.Has("--json");
  TJsonWriter json(io.FOut);
  // The wrapper opens once before the loop and closes after it, so every file, loaded or failed,
  // becomes one element of the same "runs" array.
  if (asJson) {
    json.BeginObject();
    json.Key("runs");
    json.BeginArray();
  }
  bool failed = false, first = true;
  for (const std::string& path : args.FFiles) {
    // One data set per file, as the window would hold the run alone.
    TGphData data;
    // A fresh data set per file keeps one file's runs and calculation out of the next file's
    // report; each one gets the same settings.
    ConfigureDataSet(data, settings);
    std::unique_ptr<TRunData> failedRun;
    // failedRun receives what the reader built before a failure and is passed on as a possibly
    // null pointer.
    const uint16_t code = LoadRun(data, path, &failedRun);
    if (IsLoadError(code)) {
      io.FErr << kPrefix << path << ": " << JoinWords(LoadErrorWords(code)) << " (load code "
              << code << ")\n";
      // What the header gave before the failure still helps to find out what the file is.
      if (asJson) {
        WriteFailedRunJson(json, path, code, failedRun.get());
      } else {
        // A blank line separates text reports; `first` covers failed reports too, so no report
        // starts with an empty line.
        if (!first) io.FOut << '\n';
        WriteFailedRunText(io.FOut, path, code, failedRun.get());
      }
      first = false;
      // A failed file does not stop the loop; it only turns the final exit status into
      // kExitFailed.
      failed = true;
      continue;
    }
    for (const std::string& warning : LoadWarningWords(code))
      io.FErr << kPrefix << "warning: " << path << ": " << warning << '\n';
    TRunInfo info;
    info.FPath = path;
    info.FLoadCode = code;
    info.FCalcCode = CalculateDataSet(data);
    info.FData = &data;
    info.FRun = data.Run(0);
    // FData must be set before GatherRunInfo, which reads the units and correction standards from
    // the data set; Run(0) is the run just loaded, the only one in this data set.
    GatherRunInfo(info, *data.Run(0));
    if (asJson) {
      WriteRunInfoJson(json, info);
    } else {
      if (!first) io.FOut << '\n';
      WriteRunInfoText(io.FOut, info);
    }
    first = false;
  }
  if (asJson) {
    json.EndArray();
    json.EndObject();
    json.Finish();
  }
  return failed ? kExitFailed : kExitOk;
}

}  // namespace

const TCliCommand kInfoCommand{"info", "show what run files hold", RunInfoCommand};
