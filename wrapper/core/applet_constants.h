// The deliverable's constants: its own (applet_config.h) and those that each of its areas
// derives from them (wrapper/AREA/AREA_constants.h). Shared code reads its constants from here.
#pragma once

#include "applet_config.h"
#include "areas.h"

namespace applet {

// The applet's name comes from the build (KOR_APPLET_NAME); the design file carries it too.
inline constexpr const char* kName = KOR_APPLET_NAME;
inline constexpr const char* kDesignFileName = KOR_APPLET_NAME ".bix";
inline constexpr const char* kLoggerName = "dorn.wrapper." KOR_APPLET_NAME;

}  // namespace applet

#if KOR_AREA_SIMULATOR
#include "simulator_constants.h"
#endif
#if KOR_AREA_AREA_TRIGGER
#include "area_trigger_constants.h"
#endif
#if KOR_AREA_LINE_TRIGGER
#include "line_trigger_constants.h"
#endif
#if KOR_AREA_IMAGE_GATE
#include "image_gate_constants.h"
#endif
