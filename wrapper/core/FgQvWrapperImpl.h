// The applet class shared by every deliverable: FgQvWrapperImpl on the base FgQvWrapper.
// It is compiled once per deliverable, against that deliverable's own tables and
// constants (applet_config.h and the table files in applets/NAME/). Each area of the
// wrapper (wrapper/AREA/) declares its members in a fragment under its members/, included
// in the class body by its path from wrapper/ when the deliverable has the area, and defines
// them in its sources. Each fragment opens with its own access level and leaves the class
// body public.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "applet_constants.h"
#include "areas.h"
#include "catalogue_ids.h"
#include "design_params.h"
#include "framework/CriticalSection.h"
#include "framework/FgQvWrapper.h"
#include "framework/PropertiesFile.h"
#include "framework/handler_support.h"

class FgQvWrapperImpl final : public FgQvWrapper {
 public:
  FgQvWrapperImpl();
  // Frees the strings never released, then the members; the base closes the SDK library
  // and unloads the design.
  ~FgQvWrapperImpl() override;

#include "core/members/core.inc"

  // Stored values: one member value_<SDK name> per parameter that keeps a value (parameters.def).
#define KOR_PARAM(name, id, kept, start, get, set, text) \
  KOR_IF_KEPT_##kept(KOR_VALUE_TYPE_##kept value_##name = start;)
#include "parameters_walk.h"

#include "core/members/catalogue.inc"
#include "core/members/records.inc"
#include "core/members/startup.inc"
#include "core/members/dispatch.inc"
  // The areas this deliverable has (applets/NAME/areas.txt), each with its members.
#if KOR_AREA_IMAGE
#include "image/members/geometry.inc"
#include "image/members/format.inc"
#include "image/members/image_select.inc"
#endif
#if KOR_AREA_LUT
#include "lut/members/lut.inc"
#endif
#if KOR_AREA_SIMULATOR
#include "simulator/members/simulator.inc"
#endif
#if KOR_AREA_STATUS
#include "status/members/status.inc"
#endif
#if KOR_AREA_DEBUG
#include "debug/members/debug.inc"
#endif
#if KOR_AREA_AREA_TRIGGER
#include "area_trigger/members/area_trigger.inc"
#endif
#if KOR_AREA_LINE_TRIGGER
#include "line_trigger/members/line_trigger.inc"
#endif
#if KOR_AREA_IMAGE_GATE
#include "image_gate/members/image_gate.inc"
#endif
#include "core/members/config.inc"
#include "core/members/dra.inc"
};
