// tracewell-cli: run files on the command line.

#include <iostream>
#include <string>
#include <vector>

#include "CommandTable.h"
#include "Commands.h"
#include "MemoryReuse.h"

// Runs RunCli on the subcommand table, standard streams and the arguments after the program name,
// returning its exit code.
int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  KeepFreedMemoryForReuse();
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  TCliIO io{std::cout, std::cerr};
  return RunCli(CliCommands(), args, io);
}
