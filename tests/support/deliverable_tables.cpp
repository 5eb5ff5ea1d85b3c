// The routes and stored values of one deliverable's parameters.def (KOR_TABLES_OF), compiled from
// its own folder for the end-to-end tests; the build compiles this file once per deliverable.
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
#define KOR_SET_ROUTE_handler(name) #name,
#define KOR_SET_ROUTE_field(name) #name,
#define KOR_SET_ROUTE_read_only(name) #name,
#define KOR_SET_ROUTE_none(name)
#define KOR_PARAM(name, id, kept, start, get, set, text) KOR_SET_ROUTE_##set(name)
#define KOR_UNLISTED_PARAM(name, id, get, set) KOR_SET_ROUTE_##set(name)
#include "parameters.def"
#undef KOR_UNLISTED_PARAM
#undef KOR_PARAM
#undef KOR_SET_ROUTE_none
#undef KOR_SET_ROUTE_read_only
#undef KOR_SET_ROUTE_field
#undef KOR_SET_ROUTE_handler
    },
    {
#define KOR_GET_ROUTE_stored(name) {#name, true},
#define KOR_GET_ROUTE_process_count(name) {#name, false},
#define KOR_GET_ROUTE_reported(name) {#name, false},
#define KOR_GET_ROUTE_constant(name) {#name, false},
#define KOR_GET_ROUTE_handler(name) {#name, false},
#define KOR_GET_ROUTE_field(name) {#name, false},
#define KOR_GET_ROUTE_inner(name) {#name, false},
#define KOR_GET_ROUTE_inner_u32(name) {#name, false},
#define KOR_GET_ROUTE_description(name) {#name, false},
#define KOR_GET_ROUTE_none(name)
#define KOR_PARAM(name, id, kept, start, get, set, text) KOR_GET_ROUTE_##get(name)
#define KOR_UNLISTED_PARAM(name, id, get, set) KOR_GET_ROUTE_##get(name)
#include "parameters.def"
#undef KOR_UNLISTED_PARAM
#undef KOR_PARAM
#undef KOR_GET_ROUTE_none
#undef KOR_GET_ROUTE_description
#undef KOR_GET_ROUTE_inner_u32
#undef KOR_GET_ROUTE_inner
#undef KOR_GET_ROUTE_field
#undef KOR_GET_ROUTE_handler
#undef KOR_GET_ROUTE_constant
#undef KOR_GET_ROUTE_reported
#undef KOR_GET_ROUTE_process_count
#undef KOR_GET_ROUTE_stored
    },
    {
#define KOR_KEPT_u32(name, start) startValue<unsigned int>(#name, start),
#define KOR_KEPT_i32(name, start) startValue<int>(#name, start),
#define KOR_KEPT_u64(name, start) startValue<uint64_t>(#name, start),
#define KOR_KEPT_i64(name, start) startValue<int64_t>(#name, start),
#define KOR_KEPT_dbl(name, start) startValue<double>(#name, start),
#define KOR_KEPT_text(name, start) startValue<std::string>(#name, start),
#define KOR_KEPT_none(name, start)
#define KOR_KEPT_constant(name, start)
#define KOR_PARAM(name, id, kept, start, get, set, text) KOR_KEPT_##kept(name, start)
#define KOR_UNLISTED_PARAM(name, id, get, set)
#include "parameters.def"
#undef KOR_UNLISTED_PARAM
#undef KOR_PARAM
#undef KOR_KEPT_constant
#undef KOR_KEPT_none
#undef KOR_KEPT_text
#undef KOR_KEPT_dbl
#undef KOR_KEPT_i64
#undef KOR_KEPT_u64
#undef KOR_KEPT_i32
#undef KOR_KEPT_u32
    },
};

const bool registered = registerTables(&kTables);

}  // namespace
}  // namespace kor_test
