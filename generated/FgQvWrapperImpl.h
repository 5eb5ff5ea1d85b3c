// The applet class shared by every deliverable: FgQvWrapperImpl on the base FgQvWrapper.
// It is compiled once per deliverable, against that deliverable's own tables and
// constants (applet_config.h and the table files in applets/NAME/). Each area of the
// wrapper declares its members in a fragment under members/, included in the class body,
// and defines them in generated/<area>.cpp.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "applet_config.h"
#include "framework/FgQvWrapper.h"

class FgQvWrapperImpl final : public FgQvWrapper {
 public:
  FgQvWrapperImpl();
  ~FgQvWrapperImpl() override;

  // Stored values: one member value_<SDK name> per parameter that keeps a value.
#define KOR_STORED(type, name, start) type value_##name = start;
#include "stored_values.def"
#undef KOR_STORED

#include "members/catalogue.inc"
#include "members/records.inc"
#include "members/startup.inc"
#include "members/dispatch.inc"
#include "members/geometry.inc"
#include "members/format.inc"
#include "members/image_select.inc"
#include "members/lut.inc"
#include "members/simulator.inc"
#include "members/status.inc"
#include "members/debug.inc"
#include "members/area_trigger.inc"
#include "members/config.inc"
#include "members/dra.inc"
};
