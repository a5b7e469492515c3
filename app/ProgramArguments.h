#pragma once

// The viewer's own command line, read before any window exists so that --help and --version
// work without a display. Everything that is not one of these options is a run file to open.

#include <string>
#include <vector>

enum class TProgramAction { paOpen, paHelp, paVersion };

struct TProgramArguments {
  TProgramAction Action = TProgramAction::paOpen;
  // The arguments that name files, in order ("--" itself dropped).
  std::vector<std::string> Files;
};

// `args` without the program name. "--help"/"-h" and "--version" win wherever they stand before
// a "--"; after "--" every argument is a file name, even one that begins with '-'.
TProgramArguments ParseProgramArguments(const std::vector<std::string>& args);

// The text of --help, naming the program as `program`.
std::string ProgramHelpText(const std::string& program);
