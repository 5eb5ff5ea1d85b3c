// Stand-in configuration content until it is defined (delete this file with
// members/stub_config.inc): nothing is saved, and a load is refused.
#include "FgQvWrapperImpl.h"

bool FgQvWrapperImpl::loadConfig(Fg_ConfigFileParser&) {
  return false;
}

void FgQvWrapperImpl::saveConfig(Fg_ConfigFileParser&) {}
