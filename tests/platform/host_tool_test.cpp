// The host tool, run in-process against the minimal plug-in: commands, scripts, the
// codes it prints for what the applet refuses, and its exit codes.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "build_paths.h"
#include "host_tool.h"
#include "platform_support.h"
#include "scratch_dir.h"

namespace {

const std::string kPlugin = kor_test::buildDir() + "/testlib/libminimal-plugin.so";

struct ToolRun {
  int exitCode;
  std::string out;
  std::string err;
};

ToolRun runTool(std::vector<std::string> args) {
  std::ostringstream out, err;
  const int code = korhost::runHostTool(args, out, err);
  return {code, out.str(), err.str()};
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(HostTool, RunsCommandsFromTheCommandLine) {
  const ToolRun r = runTool({kPlugin, "info", "get", "PLUGIN_WIDTH", "set", "PLUGIN_WIDTH", "512", "get",
                             "PLUGIN_WIDTH", "enum", "FG_YES", "list"});
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_TRUE(contains(r.out, "APPINFO_NAME             0x1050  \"MinimalPlugin\"\n")) << r.out;
  EXPECT_TRUE(contains(r.out, "APPINFO_DESIGN_TYPE      0x0880  1877\n"));
  EXPECT_TRUE(contains(r.out, "APPINFO_VERSION          0x1060  error -2130 (ERR_UNSUPPORTED)\n"));
  EXPECT_TRUE(contains(r.out, "PLUGIN_WIDTH = 1024\nset PLUGIN_WIDTH = 512: ok\nPLUGIN_WIDTH = 512\n"));
  EXPECT_TRUE(contains(r.out, "FG_YES = 1\n"));
  EXPECT_TRUE(contains(r.out, "    0  PLUGIN_WIDTH"));
  EXPECT_TRUE(contains(r.out, "    1  PLUGIN_GAIN"));
}

TEST(HostTool, PrintsTheCodeAnAppletAnswersAndFails) {
  const ToolRun r = runTool({kPlugin, "set", "PLUGIN_WIDTH", "8"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "set PLUGIN_WIDTH: error -6000 (ERR_OUT_OF_RANGE)\n");
  // Without --keep-going the first failure ends the run.
  const ToolRun stop = runTool({kPlugin, "get", "NOPE", "get", "PLUGIN_WIDTH"});
  EXPECT_EQ(stop.out, "get NOPE: no parameter is named NOPE (list shows every name)\n");
  const ToolRun go = runTool({"-k", kPlugin, "get", "NOPE", "xml", "/tmp/x.xml", "get", "PLUGIN_WIDTH"});
  EXPECT_EQ(go.exitCode, 1);
  EXPECT_TRUE(contains(go.out, "xml /tmp/x.xml: the library exports no Fg_getParameterInfoXML\n"));
  EXPECT_TRUE(contains(go.out, "PLUGIN_WIDTH = 1024\n"));
}

TEST(HostTool, ReportsAnAppletThatDoesNotStart) {
  const ToolRun r = runTool({"--flags", "2", kPlugin, "info", "get", "PLUGIN_WIDTH"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(contains(r.out, "APPINFO_NAME"));  // info needs no start
  EXPECT_TRUE(
      contains(r.out, "start: error -100 (ERR_INIT_FAILED)\nget: not run, the applet did not start\n"));
}

TEST(HostTool, RunsAScript) {
  const std::string path = "/tmp/kor-host-script-" + std::to_string(getpid());
  std::ofstream(path) << "# a script\n\nset PLUGIN_WIDTH 256\n  get \"PLUGIN_WIDTH\"\n";
  const ToolRun r = runTool({"-f", path, kPlugin});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "set PLUGIN_WIDTH = 256: ok\nPLUGIN_WIDTH = 256\n");
  std::ofstream(path) << "get\n";
  const ToolRun bad = runTool({"-f", path, kPlugin});
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_TRUE(contains(bad.err, ":1: usage: get NAME")) << bad.err;
  std::remove(path.c_str());
}

// A script is read only from a regular file whose lines hold at most 8192 characters, the line
// end (a line feed, or a CR and a line feed) not counted; any other path, and a file whose read
// fails, ends the run before the library loads, with the usage code and what the path names or
// the system's reason. /proc/self/mem is a regular file whose first bytes never read (nothing is
// mapped at address 0).
TEST(HostTool, ReadsAScriptOnlyFromARegularFileOfBoundedLines) {
  kor_test::ScratchDir dir;
  const std::string pipe = dir.path("pipe");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);  // no writer: an open for reading would wait for one
  const std::string folder = dir.path("folder");
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  const std::string longest = "#" + std::string(8191, 'x');  // 8192 characters
  const std::string good = dir.write("good", longest + "\nget PLUGIN_WIDTH\n");
  const std::string tooLong = dir.write("too-long", "get PLUGIN_WIDTH\n" + longest + "x\nlist\n");
  // A command of 8192 characters (blanks after its words) and its CR, which reads as a blank.
  const std::string longestCommand = "get PLUGIN_WIDTH" + std::string(8192 - 16, ' ');
  const std::string crlf = dir.write("crlf", longest + "\r\n" + longestCommand + "\r\n");
  // A CR that no line feed follows is the line's own character.
  const std::string strayCr = dir.write("stray-cr", "get PLUGIN_WIDTH\r\n" + longest + "\r \nlist\n");
  const struct {
    std::string path;
    int exitCode;
    std::string err;
  } cases[] = {
      {"/dev/zero", 2, "cannot read script '/dev/zero': a character device, not a regular file"},
      {pipe, 2, "cannot read script '" + pipe + "': a named pipe, not a regular file"},
      {folder, 2, "cannot read script '" + folder + "': a folder, not a regular file"},
      {dir.path("missing"), 2, "cannot read script '" + dir.path("missing") + "': no such file"},
      {"/proc/self/mem", 2, "/proc/self/mem:1: the script cannot be read: Input/output error"},
      {tooLong, 2, tooLong + ":2: the line is longer than 8192 characters"},
      {strayCr, 2, strayCr + ":2: the line is longer than 8192 characters"},
      {good, 0, ""},
      {crlf, 0, ""},
  };
  for (const auto& c : cases) {
    const ToolRun r = runTool({"-f", c.path, kPlugin});
    EXPECT_EQ(r.exitCode, c.exitCode) << c.path;
    EXPECT_EQ(r.err, c.err.empty() ? "" : "kor-host: " + c.err + "\n");
    EXPECT_EQ(r.out, c.exitCode == 0 ? "PLUGIN_WIDTH = 1024\n" : "") << c.path;
  }
  EXPECT_TRUE(contains(runTool({"--help"}).out, "a line holds at most 8192 characters"));
}

// Standard input, when the user names it, serves as a script with the same bound on a line: an
// endless line (/dev/zero piped in) is not read beyond its first character too many. A read that
// fails (standard input from a folder) ends the run as a script file's does.
TEST(HostTool, ReadsAScriptFromStandardInputWithTheSameBound) {
  struct Case {
    std::string input;
    int exitCode;
    std::string err;
  };
  const Case cases[] = {
      {"get PLUGIN_WIDTH\n", 0, ""},
      {std::string(1 << 20, '\0'), 2, "kor-host: -:1: the line is longer than 8192 characters\n"},
  };
  for (const Case& c : cases) {
    std::istringstream input(c.input);
    std::streambuf* saved = std::cin.rdbuf(input.rdbuf());
    const ToolRun r = runTool({"-f", "-", kPlugin});
    std::cin.rdbuf(saved);
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, c.exitCode == 0 ? "PLUGIN_WIDTH = 1024\n" : "");
    EXPECT_LE(c.input.size() - std::size_t(input.rdbuf()->in_avail()), 8193u);
  }

  kor_test::ScratchDir dir;
  const int folder = open(dir.path("").c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(folder, 0);
  const int savedInput = dup(0);
  ASSERT_GE(savedInput, 0);
  ASSERT_EQ(dup2(folder, 0), 0);
  const ToolRun r = runTool({"-f", "-", kPlugin, "get", "PLUGIN_WIDTH"});
  dup2(savedInput, 0);
  close(savedInput);
  close(folder);
  std::clearerr(stdin);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.err, "kor-host: -:1: the script cannot be read: Is a directory\n");
  EXPECT_EQ(r.out, "");
}

TEST(HostTool, RefusesBadUsage) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{}, "no library given"},
      {{"--bogus", kPlugin}, "unknown option '--bogus'"},
      {{"--flags", "x", kPlugin}, "--flags takes a number"},
      {{"-f"}, "-f needs a value"},
      {{"-f", "/nonexistent/script", kPlugin}, "cannot read script"},
      {{kPlugin, "fly"}, "unknown command 'fly'"},
      {{kPlugin, "set", "PLUGIN_WIDTH"}, "usage: set NAME VALUE"},
      {{"/nonexistent/lib.so", "info"}, "cannot load '/nonexistent/lib.so'"},
  };
  for (const Case& c : cases) {
    const ToolRun r = runTool(c.args);
    EXPECT_EQ(r.exitCode, 2) << c.message;
    EXPECT_TRUE(contains(r.err, c.message)) << r.err;
  }
  const ToolRun help = runTool({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(contains(help.out, "usage: kor-host"));
}

}  // namespace
