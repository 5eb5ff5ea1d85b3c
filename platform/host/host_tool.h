// The host tool: loads an applet library through the stand-in SDK's host side and runs
// commands against it.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace korhost {

// Runs the tool with its arguments (without the program name); returns the exit code:
// 0 when every command succeeded, 1 when one failed, 2 for a usage error, a script that
// cannot be read or a library that does not load.
int runHostTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace korhost
