/*
 * Test helpers that run the command-line commands inside the test process with captured output
 * streams, split CSV text into rows of unquoted fields, find bundled samples under the source
 * tree, and read a file's bytes whole.
 */
#include "CliTestSupport.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "Commands.h"
#include "TestSupport.h"

namespace tw_test {

TCliResult RunCli(const std::vector<std::string>& args) {
  // The command table is built once; ::RunCli gets it with the arguments and writes into the two
  // string streams, which are copied into the result after it returns.
  static const TCliCommand* const kCommands[] = {&kInfoCommand, &kExportCommand, &kEditCommand};
  std::ostringstream out, err;
  TCliIO io{out, err};
  TCliResult result;
  result.FCode = ::RunCli(kCommands, args, io);
  result.FOut = out.str();
  result.FErr = err.str();
  return result;
}

std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string field;
  bool quoted = false, rowStarted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      // Inside quotes, a doubled quote adds one literal quote and skips both characters, while a
      // lone quote ends the quoting, so "a""b" gives a"b; commas and newlines inside quotes stay
      // in the field.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
      continue;
    }
    rowStarted = true;
    if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      row.push_back(std::move(field));
      field.clear();
    } else if (c == '\n') {
      row.push_back(std::move(field));
      field.clear();
      rows.push_back(std::move(row));
      row.clear();
      rowStarted = false;
    } else {
      field += c;
    }
  }
  // rowStarted is set by any unquoted character after the last newline, so text ending in a
  // newline adds no empty trailing row, yet a last line without one is still kept.
  if (rowStarted) {
    row.push_back(std::move(field));
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string SamplePath(const std::string& name) {
  return (SourceDir() / "samples" / name).string();
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace tw_test
