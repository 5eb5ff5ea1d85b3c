// The routes and stored values of one deliverable's parameters.def (KOR_TABLES_OF), compiled
// from its own folder for the end-to-end tests; the build compiles this file once per
// deliverable.
#include <cstdint>
#include <map>
#include <string>
#include <type_traits>

#include "deliverable_tables.h"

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
};

const bool registered = registerTables(&kTables);

}  // namespace
}  // namespace kor_test
