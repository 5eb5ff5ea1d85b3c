// Stand-in for the base configuration-file operations until the configuration work defines
// them (it deletes this file): both answer ERR_UNSUPPORTED, stored.
#include "framework/FgQvWrapper.h"

int FgQvWrapper::Fg_saveConfig(Fg_Struct_s*, const char*) {
  return setError(ERR_UNSUPPORTED);
}

int FgQvWrapper::Fg_loadConfig(Fg_Struct_s*, const char*) {
  return setError(ERR_UNSUPPORTED);
}
