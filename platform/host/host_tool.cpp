// The host tool's driver: options, commands from the command line and from scripts, and
// the usage text.
#include "host_tool.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <sstream>

#include "applet_session.h"
#include "commands.h"
#include "regular_file/regular_file.h"

namespace korhost {
namespace {

// The most characters a script's line holds, its line end not counted.
constexpr std::size_t kMaxScriptLine = 8192;

const std::string kUsage =
    "usage: kor-host [options] LIBRARY [COMMAND [ARGUMENTS]]...\n"
    "\n"
    "Loads an applet library through the stand-in SDK and runs the commands in order.\n"
    "\n"
    "options:\n"
    "  -f, --script FILE   run the commands in FILE, one per line ('-': standard input);\n"
    "                      blank lines and lines starting with '#' are skipped, \"...\" quotes;\n"
    "                      FILE is a regular file, and a line holds at most " +
    std::to_string(kMaxScriptLine) +
    " characters\n"
    "  --flags N           the flag word handed to Std_entry (default 0; 1 skips the defaults)\n"
    "  -k, --keep-going    run the remaining commands after one fails\n"
    "  -h, --help          show this text\n"
    "\n"
    "commands:\n"
    "  info                every identity answer of the library (no start needed)\n"
    "  enum NAME           the value of a symbolic name (\"FG_YES\")\n"
    "  list                every parameter: index, name, identifier and value\n"
    "  get NAME            a parameter's value (also a name listed by index only, DQVA_...)\n"
    "  set NAME VALUE      writes a value (numbers, entry names, texts)\n"
    "  describe NAME       a parameter's record: kind, access, range, unit, entries\n"
    "  tree                the record tree: each group and, under it, its parameters with\n"
    "                      access (r read, w write, c change), value, unit, range or entries\n"
    "  save-config PATH    saves the configuration (a .mcf file)\n"
    "  load-config PATH    loads a configuration\n"
    "  xml PATH            writes the GenApi XML description to PATH\n"
    "  lut-load PATH       loads a lookup-table file: FG_LUT_CUSTOM_FILE, and FG_LUT_TYPE\n"
    "                      switched to the custom file\n"
    "  lut-save PATH       saves the lookup tables (FG_LUT_SAVE_FILE)\n"
    "\n"
    "Exit code: 0 when every command succeeded, 1 when one failed, 2 for a usage error, a\n"
    "script that cannot be read (no regular file, a line too long) or a library that does not\n"
    "load.\n"
    "example: kor-host build/native/lib/libKorFrameMosaic.so info get FG_WIDTH set FG_WIDTH 512\n";

// Splits a script line into words; "..." keeps blanks inside a word.
bool splitLine(const std::string& line, std::vector<std::string>& words) {
  std::string word;
  bool inWord = false, quoted = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if ((c == ' ' || c == '\t' || c == '\r') && !quoted) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return !quoted;
}

enum class LineRead { kLine, kEnd, kTooLong };

// One line, without its line feed, from `next` (a character, or EOF at the end or on a read
// error); a line longer than kMaxScriptLine is not read beyond its first character too many. A
// CR right before the line feed belongs to the line end and is not counted; it stays in the line,
// where it reads as a blank like any other CR outside quotes.
template <typename Next>
LineRead readLine(Next next, std::string& line) {
  line.clear();
  for (int c = next(); c != EOF; c = next()) {
    if (c == '\n') return LineRead::kLine;
    if (line.size() == kMaxScriptLine) {
      if (c != '\r' || next() != '\n') return LineRead::kTooLong;
      line += '\r';
      return LineRead::kLine;
    }
    line += char(c);
  }
  return line.empty() ? LineRead::kEnd : LineRead::kLine;
}

// A script comes from a regular file, opened as the libraries open theirs (never a pipe, a
// device or a folder, and never an open that waits), or from standard input when the user
// says so; either way a line longer than the bound, or a read that fails, ends the read.
bool readScript(const std::string& path, std::vector<std::string>& words, std::ostream& err) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(nullptr, &std::fclose);
  if (path != "-") {
    file.reset(kor::openRegularFile(path.c_str(), true));
    if (file == nullptr) {
      err << "kor-host: cannot read script '" << path << "': " << whatPathIs(path) << "\n";
      return false;
    }
  }
  // Standard input goes through std::cin's buffer, which reads the C library's stdin: a read
  // that fails there marks stdin, as it marks a file.
  std::streambuf* in = std::cin.rdbuf();
  FILE* const source = file != nullptr ? file.get() : stdin;
  bool failed = false;
  int readError = 0;
  const auto next = [&] {
    const int c = file != nullptr ? std::fgetc(source) : in->sbumpc();
    if (c == EOF && !failed && std::ferror(source)) {
      failed = true;
      readError = errno;
    }
    return c;
  };
  std::string line;
  for (int number = 1;; ++number) {
    const LineRead read = readLine(next, line);
    if (failed) {
      err << "kor-host: " << path << ":" << number
          << ": the script cannot be read: " << (readError != 0 ? std::strerror(readError) : "read error")
          << "\n";
      return false;
    }
    if (read == LineRead::kEnd) break;
    if (read == LineRead::kTooLong) {
      err << "kor-host: " << path << ":" << number << ": the line is longer than " << kMaxScriptLine
          << " characters\n";
      return false;
    }
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    std::vector<std::string> lineWords;
    if (!splitLine(line, lineWords)) {
      err << "kor-host: " << path << ":" << number << ": unterminated quote\n";
      return false;
    }
    // Each line is one command: its words must be exactly what the command takes.
    const Command* c = findCommand(lineWords[0]);
    if (c == nullptr || int(lineWords.size()) - 1 != c->arguments) {
      err << "kor-host: " << path << ":" << number << ": "
          << (c == nullptr ? "unknown command '" + lineWords[0] + "'" : usageOf(*c)) << "\n";
      return false;
    }
    words.insert(words.end(), lineWords.begin(), lineWords.end());
  }
  return true;
}

struct Options {
  std::string library;
  std::vector<std::string> words;  // commands and their arguments, in order
  int flags = 0;
  bool keepGoing = false;
  bool help = false;
  bool scripted = false;  // commands were read from a script (which may hold none)
};

// 0, or 2 after a message.
int parseOptions(const std::vector<std::string>& args, Options& o, std::ostream& err) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (o.library.empty() && (a == "-h" || a == "--help")) {
      o.help = true;
      return 0;
    }
    if (o.library.empty() && (a == "-f" || a == "--script" || a == "--flags")) {
      if (i + 1 == args.size()) {
        err << "kor-host: " << a << " needs a value\n";
        return 2;
      }
      const std::string& value = args[++i];
      if (a == "--flags") {
        std::istringstream in(value);
        if (!(in >> o.flags) || !in.eof()) {
          err << "kor-host: --flags takes a number, not '" << value << "'\n";
          return 2;
        }
      } else if (!readScript(value, o.words, err)) {
        return 2;
      } else {
        o.scripted = true;
      }
    } else if (o.library.empty() && (a == "-k" || a == "--keep-going")) {
      o.keepGoing = true;
    } else if (o.library.empty() && !a.empty() && a[0] == '-') {
      err << "kor-host: unknown option '" << a << "'\n";
      return 2;
    } else if (o.library.empty()) {
      o.library = a;
    } else {
      o.words.push_back(a);
    }
  }
  if (o.library.empty()) {
    err << "kor-host: no library given (kor-host --help shows the usage)\n";
    return 2;
  }
  return 0;
}

}  // namespace

int runHostTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Options o;
  if (const int code = parseOptions(args, o, err); code != 0) return code;
  if (o.help) {
    out << kUsage;
    return 0;
  }
  // A library and nothing to do is a call that forgot its commands; a script without a
  // command is a job that has nothing to do.
  if (o.words.empty() && !o.scripted) {
    err << kUsage;
    return 2;
  }
  // Check every command before loading anything.
  std::vector<std::pair<const Command*, std::vector<std::string>>> plan;
  for (std::size_t i = 0; i < o.words.size();) {
    const Command* c = findCommand(o.words[i]);
    if (c == nullptr) {
      err << "kor-host: unknown command '" << o.words[i] << "' (kor-host --help lists them)\n";
      return 2;
    }
    if (i + 1 + std::size_t(c->arguments) > o.words.size()) {
      err << "kor-host: " << usageOf(*c) << "\n";
      return 2;
    }
    plan.emplace_back(c, std::vector<std::string>(o.words.begin() + long(i) + 1,
                                                  o.words.begin() + long(i) + 1 + c->arguments));
    i += 1 + std::size_t(c->arguments);
  }
  std::string error;
  std::unique_ptr<Session> session = Session::open(o.library, error);
  if (!session) {
    err << "kor-host: cannot load '" << o.library << "': " << error << "\n";
    return 2;
  }
  bool startTried = false;
  int exitCode = 0;
  for (const auto& [command, arguments] : plan) {
    if (command->needsStart && !startTried) {
      startTried = true;
      if (const int code = session->start(o.flags); code != 0) {
        out << "start: error " << code << describeCode(code) << "\n";
      }
    }
    if (command->needsStart && !session->started()) {
      out << command->name << ": not run, the applet did not start\n";
      exitCode = 1;
    } else if (!command->run(*session, arguments, out)) {
      exitCode = 1;
    }
    if (exitCode != 0 && !o.keepGoing) break;
  }
  return exitCode;
}

}  // namespace korhost
