// The deliverable's constants: its own (applet_config.h) and those that each of its areas
// derives from them (wrapper/AREA/AREA_constants.h). Shared code reads its constants from here.
#pragma once

#include <cstdint>

#include "applet_config.h"
#include "areas.h"
#include "framework/DesignClock.h"

namespace applet {

// The applet's name comes from the build (KOR_APPLET_NAME); the design file carries it too.
inline constexpr const char* kName = KOR_APPLET_NAME;
inline constexpr const char* kDesignFileName = KOR_APPLET_NAME ".bix";
inline constexpr const char* kLoggerName = "dorn.wrapper." KOR_APPLET_NAME;

// The design clock in Hz, from the length of its tick; every area's rates derive from it.
inline constexpr double kDesignClockHz = kor::design_clock::hertz(kDesignTickNs);
static_assert(kDesignClockHz == static_cast<double>(static_cast<uint64_t>(kDesignClockHz)),
              "the design clock is a whole number of hertz");

}  // namespace applet

#if KOR_AREA_DEBUG
#include "debug/debug_constants.h"
#endif
#if KOR_AREA_SIMULATOR
#include "simulator/simulator_constants.h"
#endif
#if KOR_AREA_AREA_TRIGGER
#include "area_trigger/area_trigger_constants.h"
#endif
#if KOR_AREA_LINE_TRIGGER
#include "line_trigger/line_trigger_constants.h"
#endif
#if KOR_AREA_IMAGE_GATE
#include "image_gate/image_gate_constants.h"
#endif
