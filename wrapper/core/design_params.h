// The deliverable's design parameters as typed handles: one member per row of design_params.def,
// named after the parameter, its value type and direction from the row.
#pragma once

#include "framework/DesignParam.h"

struct DesignParameters {
  // Every handle belongs to `owner`; the identifiers come later, from retrieveIds.
  explicit DesignParameters(FgQvWrapper* owner) {
#define KOR_DESIGN_PARAM(name, kind, direction) name.bind(owner);
#include "design_params.def"
#undef KOR_DESIGN_PARAM
  }
  DesignParameters(const DesignParameters&) = delete;
  DesignParameters& operator=(const DesignParameters&) = delete;

#define KOR_DESIGN_PARAM(name, kind, direction) \
  kor::design::DesignParam<kor::design::row::kind, kor::design::row::direction> name;
#include "design_params.def"
#undef KOR_DESIGN_PARAM
};
