// The routes, stored values, catalogue and configuration keys of one deliverable's tables
// (KOR_TABLES_OF), compiled from its own folder for the end-to-end tests with its numbers for
// these suites (applets/NAME/tests/e2e_cases.h, its image geometry and parameter count from
// handler_cases.h); the build compiles this file once per deliverable, with the numbers' namespace
// renamed (KOR_CASES_NAMESPACE) so that the deliverables' numbers stand side by side in one
// program.
#include <cstdint>
#include <map>
#include <string>
#include <type_traits>

#include "deliverable_tables.h"

#define kor_cases KOR_CASES_NAMESPACE
#include "e2e_cases.h"
#undef kor_cases

namespace kor_test {
namespace {

template <class T, class S>
StartValue startValue(const char* name, S start) {
  if constexpr (std::is_arithmetic_v<T>) {
    return {name, true, std::is_floating_point_v<T>, sizeof(T) == 8, static_cast<double>(start)};
  } else {
    return {name, false, false, false, 0};
  }
}

// A row of config_keys.def: a Store row is read in the first pass of a load only, an ApplyLate
// row in the second only, an Apply row in both, a Skip row never.
ConfigKey configKey(const char* name, const char* kind, const std::string& load) {
  return {name, load != "Skip", kind, load == "Store" || load == "Apply",
          load == "Apply" || load == "ApplyLate"};
}

const DeliverableTables kTables{
    KOR_TABLES_OF,
    {
#define KOR_SET_ROUTE(name) #name,
#define KOR_PARAM(name, id, kept, start, get, set, text) \
  KOR_SET_SELECT_##set(KOR_SET_ROUTE, KOR_ROW_NOTHING)(name)
#define KOR_UNLISTED_PARAM(name, id, get, set) KOR_SET_SELECT_##set(KOR_SET_ROUTE, KOR_ROW_NOTHING)(name)
#include "parameters_walk.h"
#undef KOR_SET_ROUTE
    },
    {
#define KOR_GET_STORED(name) {#name, true},
#define KOR_GET_OTHER(name) {#name, false},
#define KOR_PARAM(name, id, kept, start, get, set, text) \
  KOR_GET_SELECT_##get(KOR_GET_STORED, KOR_GET_OTHER, KOR_GET_OTHER, KOR_GET_OTHER, KOR_ROW_NOTHING)(name)
#define KOR_UNLISTED_PARAM(name, id, get, set) \
  KOR_GET_SELECT_##get(KOR_GET_STORED, KOR_GET_OTHER, KOR_GET_OTHER, KOR_GET_OTHER, KOR_ROW_NOTHING)(name)
#include "parameters_walk.h"
#undef KOR_GET_OTHER
#undef KOR_GET_STORED
    },
    {
#define KOR_PARAM(name, id, kept, start, get, set, text) \
  KOR_IF_KEPT_##kept(startValue<KOR_VALUE_TYPE_##kept>(#name, start), )
#include "parameters_walk.h"
    },
    {
#define KOR_PARAM(name, id, kept, start, get, set, text) {#name, id, text},
#include "parameters_walk.h"
    },
    KOR_CASES_NAMESPACE::kSdkParameterCount,
    {
#define KOR_CONFIG_KEY(name, kind, source, load) configKey(#name, #kind, #load),
#include "config_keys.def"
#undef KOR_CONFIG_KEY
    },
    KOR_CASES_NAMESPACE::configKeyCounts(),
    KOR_CASES_NAMESPACE::e2eNumbers(),
    {KOR_CASES_NAMESPACE::kStartSize, KOR_CASES_NAMESPACE::kWidthMinimum,
     KOR_CASES_NAMESPACE::kHorizontalBound, KOR_CASES_NAMESPACE::kVerticalBound},
};

const bool registered = registerTables(&kTables);

}  // namespace
}  // namespace kor_test
