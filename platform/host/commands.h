// The host tool's commands.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace korhost {

class Session;

struct Command {
  const char* name;
  int arguments;
  const char* argumentNames;  // for the usage line
  bool needsStart;            // runs on a started applet
  // Prints the outcome; false when the command failed.
  bool (*run)(Session& session, const std::vector<std::string>& arguments, std::ostream& out);
};

const Command* findCommand(const std::string& name);
// "usage: get NAME"
std::string usageOf(const Command& c);
// " (ERR_BAD_ARGUMENT)" for a known code, else "".
std::string describeCode(int code);
// What a path that a command or script cannot read names: "no such file", "a named pipe, not a
// regular file", "a folder, not a regular file", ...
std::string whatPathIs(const std::string& path);

}  // namespace korhost
