// Fuzz target: the fuzzer's bytes as a configuration file, read with every reader of a load.
#include <cmath>
#include <cstring>

#include "framework/Fg_ConfigFileParser.h"
#include "fuzz_scratch_file.h"
#include "mox/mox_types.h"
#include "parser_text.h"

using kor_fuzz::require;

namespace {

const char* const kKeys[] = {
    "FG_TIMEOUT",         "FG_DEBUGFILE",           "FG_WIDTH", "FG_CAMERASIMULATOR_PIXEL_FREQUENCY",
    "FG_LUT_CUSTOM_FILE", "FG_TRIGGERIN_DOWNSCALE", "K",        ""};

// A text value as the readers hand it out: bounded, terminated, without line ends.
void checkText(int result, const char* text) {
  size_t length = strnlen(text, Fg_ConfigFileParser::kValueBufferSize);
  require(length < Fg_ConfigFileParser::kValueBufferSize);
  if (result != ERR_NONE) require(strcmp(text, "Error") == 0);
}

// A text read from a section, written again and read back, is the same text.
void checkTextRoundTrip(const kor_fuzz::ScratchFile& copy, const char* text) {
  Fg_ConfigFileParser writer(nullptr, false);
  require(writer.setSaveFile(copy.c_str()));
  writer.writeConfigFileByPort(0);
  int written = writer.writeConfigFile("K", text);
  require(writer.close() == written);
  if (written != ERR_NONE) return;
  Fg_ConfigFileParser reader(copy.c_str(), true);
  char again[Fg_ConfigFileParser::kValueBufferSize];
  require(reader.parseKeySection(0, "K", again) == ERR_NONE);
  require(strcmp(again, text) == 0);
}

// A double's text, read and written again, gives the same text.
void checkDoubleText(double value) {
  std::string text = dorn::tools::parsing::formatGeneral(value, 12);
  double again = 0;
  Fg_ConfigFileParser::getDoubleValue(text.c_str(), again);
  require(dorn::tools::parsing::formatGeneral(again, 12) == text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const kor_fuzz::ScratchFile file(".mcf");
  static const kor_fuzz::ScratchFile copy(".mcf");
  file.write(data, size);

  Fg_ConfigFileParser parser(file.c_str(), true);
  char text[Fg_ConfigFileParser::kValueBufferSize];
  for (const char* key : {"Hersteller", "Typ", "Version"})
    checkText(parser.parseKeyFromLine(key, text), text);
  int32_t port = 0;
  parser.parseIntKeyFromHeader("AktivePort", port);

  for (int section : {0, 1}) {
    for (const char* key : kKeys) {
      int result = parser.parseKeySection(section, key, text);
      checkText(result, text);
      if (result == ERR_NONE) {
        require(strpbrk(text, "\r\n") == nullptr);
        checkTextRoundTrip(copy, text);
      }
      int32_t i32 = 0;
      double d = 0;
      uint64_t u64 = 0;
      int64_t i64 = 0;
      parser.parseIntKeySection(section, key, i32);
      if (parser.parseDoubleKeySection(section, key, d) == ERR_NONE) checkDoubleText(d);
      parser.parseUInt64KeySection(section, key, u64);
      parser.parseInt64KeySection(section, key, i64);
    }
  }
  char small[4];
  int result = parser.parseKeySection(0, "FG_DEBUGFILE", small, sizeof small);
  require(strnlen(small, sizeof small) < sizeof small);
  if (result != ERR_NONE) require(strcmp(small, "Err") == 0);
  return 0;
}
