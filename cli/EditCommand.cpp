// tracewell-cli edit: changes the title, type and notes in a run file's header, through the same
// header update the run information dialog uses.

#include "Commands.h"
#include "Cp1252.h"
#include "Language.h"
#include "RunFile.h"
#include "RunHeaderWriter.h"

namespace {

// Opening text of every message this command writes to the error stream.
constexpr std::string_view kPrefix = "tracewell-cli edit: ";

constexpr TOptionSpec kSpecs[] = {
    {"--help", false}, {"--title", true}, {"--type", true}, {"--notes", true}};

void PrintHelp(std::ostream& out) {
  out << "Usage: tracewell-cli edit FILE [--title TEXT] [--type TEXT] [--notes TEXT]\n"
         "\n"
         "Changes the title, run type and notes in the header of one run file. Options left out\n"
         "keep their text. Notes may hold line breaks. The measurement data and the file's\n"
         "modification time stay as they were. The new file is written beside the old one and\n"
         "only then put in its place, so a failure leaves the file unchanged.\n"
         "\n"
         "Limits: M301 files hold a title of 38 and a type of 2 characters and five note lines\n"
         "of 73 characters; MH100 files a title of 40, a type of 4 and notes of 376 characters;\n"
         "MH703 files a type of 3 characters. A longer title or type is refused.\n"
         "\n"
         "Exit status 0 only when the file was written.\n";
}

// Texts on the command line are UTF-8; run files hold Windows-1252, with CR LF between lines.
std::string RunText(const std::string& utf8) {
  std::string text = Utf8ToCp1252(utf8);
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Puts a CR before each LF that lacks one, so "a\nb" becomes "a\r\nb" while "a\r\nb" passes
    // through unchanged; a lone CR is left as it is.
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out.push_back('\r');
    out.push_back(text[i]);
  }
  return out;
}

int RunEditCommand(std::span<const std::string> argv, TCliIO& io) {
  TParsedArgs args;
  // When StartCommand yields a value, the command has already finished (help shown or arguments
  // refused) and that value is the exit status.
  if (const auto done = StartCommand("edit", argv, kSpecs, PrintHelp, io, args)) return *done;
  if (args.FFiles.empty()) return NoRunFileGiven("edit", io);
  // Several files are refused rather than edited one after another, so a later failure cannot
  // leave some files changed and others not.
  if (args.FFiles.size() > 1) {
    io.FErr << kPrefix << "one run file at a time\n";
    return kExitUsage;
  }
  // A call with no option would only rewrite the file unchanged, so it is refused as a usage
  // error.
  if (!args.Has("--title") && !args.Has("--type") && !args.Has("--notes")) {
    io.FErr << kPrefix << "nothing to change: give --title, --type or --notes\n";
    return kExitUsage;
  }
  const std::string& path = args.FFiles.front();
  TRunData run;
  const uint16_t code = ReadRunHeader(path, run);
  // Only the low byte of the load code stops the edit; a code with bits only in the high byte
  // still lets the header be changed.
  if (code & 0xFF) {
    io.FErr << kPrefix << path << ": cannot read the run file (load code " << code << ")\n";
    return kExitFailed;
  }
  // Each option replaces only its own field; a field whose option is absent keeps the text just
  // read from the file.
  if (const std::string* title = args.Value("--title")) run.FTitle = RunText(*title);
  if (const std::string* type = args.Value("--type")) run.FType = RunText(*type);
  if (const std::string* notes = args.Value("--notes")) run.FNotes = RunText(*notes);

  std::string reason;
  // A nonzero result is reported through its language text, then the optional reason, then the raw
  // code in brackets.
  const int result = UpdateRunFileHeader(run, &reason);
  if (result != 0) {
    io.FErr << kPrefix << path << ": " << LangStr(HeaderUpdateTextId(result));
    if (!reason.empty()) io.FErr << " (" << reason << ")";
    io.FErr << " [code " << result << "]\n";
    return kExitFailed;
  }
  return kExitOk;
}

}  // namespace

const TCliCommand kEditCommand{"edit", "change the title, type and notes of a run file",
                               RunEditCommand};
