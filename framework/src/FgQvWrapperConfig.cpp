// FgQvWrapper: the configuration-file operations behind the exports Fg_saveConfig and
// Fg_loadConfig: the file, its header keys, and the applet's own section through saveConfig
// and loadConfig. Both run under the applet object's parameter lock and store their result.
#include <cstring>
#include <optional>

#include "framework/CriticalSection.h"
#include "framework/FgQvWrapper.h"
#include "framework/Fg_ConfigFileParser.h"
#include "regular_file/regular_file.h"

namespace {

using dorn::templates::platform::CriticalSectionGuard;

// Runs `operation` holding the object's parameter lock, when the object has one.
template <class Operation>
int underParameterLock(FgQvWrapper& object, Operation operation) {
  std::optional<CriticalSectionGuard> guard;
  if (auto* lock = object.getParameterLock()) guard.emplace(lock);
  return operation();
}

}  // namespace

int FgQvWrapper::Fg_saveConfig(Fg_Struct_s*, const char* path) {
  return underParameterLock(*this, [&] {
    Fg_ConfigFileParser parser(nullptr, false);
    if (!parser.setSaveFile(path)) return setError(ERR_FILE_ACCESS);
    parser.writeConfigFileHeader();
    parser.writeConfigFile("Hersteller", getManufacturer());
    parser.writeConfigFile("Typ", getCameraType());
    parser.writeConfigFile("Version", getCameraVersion());
    parser.writeConfigFileIntKey("LoadAppletId", getAppletID());
    parser.writeConfigFileIntKey("AktivePort", 0);
    saveConfig(parser);
    // The first failed write, flush or close, or 0.
    return setError(parser.close());
  });
}

int FgQvWrapper::Fg_loadConfig(Fg_Struct_s*, const char* path) {
  return underParameterLock(*this, [&] {
    Fg_ConfigFileParser parser(path, true);
    if (!parser.checkFileExist(path) || !parser.checkFileType(path)) {
      // A named pipe, a device or a directory is never read.
      if (parser.checkFileType(path) && kor::fileKind(path) == kor::FileKind::kNotRegular)
        return setError(ERR_FILE_ACCESS);
      setError(ERR_CONFIG_CONTENT);
      return static_cast<int>(ERR_NO_SUCH_FILE);
    }
    char text[Fg_ConfigFileParser::kValueBufferSize] = {};
    int32_t port = 0;
    const bool headerFits = parser.parseKeyFromLine("Hersteller", text, sizeof text) == 0 &&
                            parser.parseKeyFromLine("Typ", text, sizeof text) == 0 &&
                            std::strcmp(text, getCameraType()) == 0 &&
                            parser.parseIntKeyFromHeader("AktivePort", port) == 0;
    if (!headerFits || !loadConfig(parser)) return setError(ERR_CONFIG_CONTENT);
    return setError(ERR_NONE);
  });
}
