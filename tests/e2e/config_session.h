// Helpers of the configuration-file tests: a started deliverable session with its default
// values, typed parameter access by name, and files saved and edited in a scratch folder.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "build_paths.h"
#include "deliverable_tables.h"
#include "deliverables.h"
#include "entry_session.h"
#include "scratch_dir.h"

namespace kor_test {

inline constexpr int kConfigContent = -5000;
inline constexpr int kFileAccess = -5001;
inline constexpr int kNoSuchFile = -2076;

// The lines of a text, each without its line feed.
inline std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::string::size_type start = 0;
  while (start < text.size()) {
    std::string::size_type end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// The text with every line that matches `key` left out ("FG_WIDTH" drops FG_WIDTH=...; only).
inline std::string withoutKey(const std::string& text, const std::string& key) {
  return std::regex_replace(text, std::regex("(^|\n)" + key + "=[^\n]*\n"), "$1");
}

// The text with the value of `key` replaced ("FG_WIDTH", "99999").
inline std::string withValue(const std::string& text, const std::string& key, const std::string& value) {
  return std::regex_replace(text, std::regex("(^|\n)" + key + "=[^;\n]*;"), "$1" + key + "=" + value + ";");
}

// The keys of a saved configuration in file order: the lines after the port's section line.
inline std::vector<std::string> keyLinesOf(const std::string& text) {
  std::vector<std::string> keys;
  bool inPort = false;
  for (const std::string& line : linesOf(text)) {
    if (inPort && !line.empty()) keys.push_back(line.substr(0, line.find('=')));
    if (line == "[Port A]") inPort = true;
  }
  return keys;
}

// A session of the library at `path` started with its default values, as the SDK starts an
// applet.
class ConfigSession : public ::testing::Test {
 protected:
  explicit ConfigSession(const std::string& path) : session(path) {}
  void SetUp() override {
    MoxTest_reset();
    ASSERT_EQ(session.start(0), 0);
  }
  void TearDown() override { MoxTest_reset(); }

  int save(const std::string& path) { return session.fn().Fg_saveConfig(session.fg(), path.c_str()); }
  int load(const std::string& path) { return session.fn().Fg_loadConfig(session.fg(), path.c_str()); }

  // The configuration as it is saved now.
  std::string saved() {
    const std::string path = dir.path("now.mcf");
    EXPECT_EQ(save(path), 0);
    return readFile(path);
  }
  // Writes `text` into the scratch folder as a configuration file and loads it.
  int loadText(const std::string& text, const std::string& name = "in.mcf") {
    return load(dir.write(name, text));
  }

  int id(const char* name) { return session.fn().Fg_getParameterIdByName(session.fg(), name); }
  int set(const char* name, int32_t value) {
    return session.fn().Fg_setParameterWithType(session.fg(), id(name), &value, 0, VALTYPE_INT32);
  }
  int set(const char* name, double value) {
    return session.fn().Fg_setParameterWithType(session.fg(), id(name), &value, 0, VALTYPE_DOUBLE);
  }
  int setU32(const char* name, uint32_t value) {
    return session.fn().Fg_setParameterWithType(session.fg(), id(name), &value, 0, VALTYPE_UINT32);
  }
  int setText(const char* name, const char* text) {
    return session.fn().Fg_setParameterWithType(session.fg(), id(name), text, 0, VALTYPE_STRING);
  }
  // A whole lookup table of 65536 entries as its SDK parameter reads it.
  std::vector<uint32_t> lutTable(const char* name = "FG_LUT_VALUE") {
    std::vector<uint32_t> entries(65536, 0xFFFFFFFFu);
    FieldParameterAccess run{VALTYPE_UINT32, 0, 65536, entries.data()};
    EXPECT_EQ(session.fn().Fg_getParameterWithType(session.fg(), id(name), &run, 0, VALTYPE_FIELD_ACCESS), 0)
        << name;
    return entries;
  }
  int32_t getInt(const char* name) {
    int32_t value = 0;
    EXPECT_EQ(session.fn().Fg_getParameterWithType(session.fg(), id(name), &value, 0, VALTYPE_INT32), 0)
        << name;
    return value;
  }
  double getDouble(const char* name) {
    double value = 0;
    EXPECT_EQ(session.fn().Fg_getParameterWithType(session.fg(), id(name), &value, 0, VALTYPE_DOUBLE), 0)
        << name;
    return value;
  }

  // A parameter's record, null without one.
  const RegisterInfo* recordOf(const char* name) {
    return findRecord(session.fn().Fg_getParameterInfo(session.fg(), 0), id(name));
  }
  // The access mode of a parameter's record, -1 without one.
  int32_t access(const char* name) {
    const RegisterInfo* record = recordOf(name);
    return record != nullptr ? record->accessMode : -1;
  }
  // Sets each value, given as text, in the type of its parameter's record.
  void setEach(const std::vector<ParameterValue>& values) {
    for (const ParameterValue& v : values) {
      SCOPED_TRACE(v.name);
      const RegisterInfo* record = recordOf(v.name);
      ASSERT_NE(record, nullptr);
      switch (record->kind) {
        case RI_KIND_DOUBLE:
          ASSERT_EQ(set(v.name, std::stod(v.value)), 0);
          break;
        case RI_KIND_STRING:
          ASSERT_EQ(setText(v.name, v.value), 0);
          break;
        case RI_KIND_UINT:
          ASSERT_EQ(setU32(v.name, static_cast<uint32_t>(std::stoul(v.value))), 0);
          break;
        default:
          ASSERT_EQ(set(v.name, static_cast<int32_t>(std::stol(v.value))), 0);
          break;
      }
    }
  }
  // Access of FG_LUT_CUSTOM_FILE, then of gain, gamma, offset and invert.
  std::vector<int32_t> lutAccess() {
    return {access("FG_LUT_CUSTOM_FILE"), access("FG_PROCESSING_GAIN"), access("FG_PROCESSING_GAMMA"),
            access("FG_PROCESSING_OFFSET"), access("FG_PROCESSING_INVERT")};
  }

  Session session;
  ScratchDir dir;
};

// A fresh copy of a deliverable's library, kept loaded to the end of the process as the SDK keeps
// an applet library; the logging facade it makes at its start writes to log.txt in `dir` at the
// warning level, so a test reads back what the library warned.
class LoggedCopy {
 public:
  LoggedCopy(const ScratchDir& dir, const std::string& deliverable)
      : logFile_(dir.path("log.txt")), path_(dir.path("lib" + deliverable + "Copy.so")) {
    std::filesystem::copy_file(libraryPath(deliverable), path_);
    loaded_ = dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL) != nullptr;
  }
  bool loaded() const { return loaded_; }
  const std::string& path() const { return path_; }
  std::string log() const { return readFile(logFile_); }

 private:
  std::string logFile_;
  std::string path_;
  bool loaded_ = false;
  ScopedEnv root_{"DORNDIR5", kor_test::buildDir().c_str()};
  ScopedEnv log_{"KOR_LOG_FILE", logFile_.c_str()};
  ScopedEnv level_{"KOR_LOG_THRESHOLD", "4"};
};

}  // namespace kor_test
