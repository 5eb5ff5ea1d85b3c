// The deliverable's own pieces of the applet entry and of the identity query.
#pragma once

#include "framework/AppletEntry.h"
#include "framework/AppletInfo.h"

// appletDescriptor() and appletInfo() (declared in framework/AppletEntry.h) are this
// deliverable's: its design file, applet object and start-up for Std_entry, and its answer to
// the identity query (the exported Info calls it; the get switch asks it for the process count).

// Codes of the identity query that this deliverable answers.
enum AppInfoCode : int32_t {
#define KOR_INFO_CODE(code, name, answer, result) name = code,
#define KOR_INFO_TEXT(code, name, text) name = code,
#include "info_codes_common.def"
#include "info_codes.def"
#undef KOR_INFO_TEXT
#undef KOR_INFO_CODE
};
