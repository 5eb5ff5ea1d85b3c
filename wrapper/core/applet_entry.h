// The deliverable's own pieces of the applet entry and of the identity query.
#pragma once

#include "framework/AppletEntry.h"
#include "framework/AppletInfo.h"

// Design file, applet object and start-up of this deliverable, for Std_entry.
const kor::AppletDescriptor& appletDescriptor();

// This deliverable's answer to the identity query (the exported Info calls it; the get
// switch asks it for the process count).
int appletInfo(int code, int first, int second, void* out1, void* out2);

// Codes of the identity query that this deliverable answers.
enum AppInfoCode : int32_t {
#define KOR_INFO_CODE(code, name, answer, result) name = code,
#define KOR_INFO_TEXT(code, name, text) name = code,
#include "info_codes.def"
#undef KOR_INFO_TEXT
#undef KOR_INFO_CODE
};
