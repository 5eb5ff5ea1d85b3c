// Design-parameter identifiers: resolved once by name on the inner SDK handle into the typed
// handles of design_params.h, which then hand them to the SDK's typed set and get.
#include "FgQvWrapperImpl.h"
#include "framework/Logger.h"

void FgQvWrapperImpl::retrieveIds() {
  // In lookup order; a name the inner handle does not resolve keeps its answer and is logged.
  const auto resolve = [this](kor::design::DesignParamBase& param, const char* name) {
    const int32_t id = getParameterIdByName(name);
    param.resolve(id);
    if (id <= 0)
      DORN_LOG(getDefaultLogger(), LOG_LEVEL_WARNING,
               "cannot retrieve QV id for QV parameter: '" << name << "'");
  };
#define KOR_DESIGN_PARAM(name, kind, direction) resolve(design.name, #name);
#include "design_params.def"
#undef KOR_DESIGN_PARAM
}
