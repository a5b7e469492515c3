/*
 * Reads the viewer's command line in one pass. Options set the action, every other argument is
 * kept as a file name in order, and "--" turns every later argument into a file name.
 * ProgramHelpText builds the usage text shown for --help.
 */
#include "ProgramArguments.h"

TProgramArguments ParseProgramArguments(const std::vector<std::string>& args) {
  TProgramArguments parsed;
  bool optionsEnded = false;
  for (const std::string& arg : args) {
    // Only the first "--" is consumed; a later "--" is kept as a file name.
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && (arg == "--help" || arg == "-h")) {
      // Help wins in any order, so "--version --help" gives paHelp.
      parsed.Action = TProgramAction::paHelp;
    } else if (!optionsEnded && arg == "--version") {
      // Version replaces only paOpen, so "--help --version" stays help.
      if (parsed.Action == TProgramAction::paOpen) parsed.Action = TProgramAction::paVersion;
    } else {
      // Unknown options such as "-x" are kept as file names as well.
      parsed.Files.push_back(arg);
    }
  }
  return parsed;
}

std::string ProgramHelpText(const std::string& program) {
  return "Usage: " + program +
         " [OPTION]... [FILE]...\n"
         "Opens dynamometer run files (M301, MH100 and MH703 runs, usually named *.DRF or with a\n"
         "numbered extension such as *.003) in the viewer, up to twelve at a time. When a viewer\n"
         "is already running for this user and configuration, the files are handed to it and\n"
         "this start ends.\n"
         "\n"
         "Options:\n"
         "  -h, --help     show this help and exit\n"
         "  --version      show the version and exit\n"
         "  --             every argument after this one is a file, even if it begins with '-'\n"
         "\n"
         "Files:\n"
         "  The settings, the recent files and the selected units (SelectedUnits.cfg) are kept\n"
         "  in the folder \"Halvorn Research Inc.\" of the user's config folder\n"
         "  ($XDG_CONFIG_HOME, usually ~/.config).\n"
         "\n"
         "Environment:\n"
         "  TRACEWELL_CONFIG_DIR  use this folder instead of the user's config folder for the\n"
         "                        settings, the units and the single-instance lock: a separate\n"
         "                        configuration with a viewer of its own\n"
         "\n"
         "Without a display, tracewell-cli shows, exports and renders run files (tracewell-cli\n"
         "--help).\n";
}
