// The route tables and stored values of one deliverable (KOR_TABLES_OF), compiled from its own
// folder for the end-to-end tests; the build compiles this file once per deliverable.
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
#define KOR_SET(name, form) #name,
#define KOR_SET_READ_ONLY(name) #name,
#include "set_routes.def"
#undef KOR_SET_READ_ONLY
#undef KOR_SET
    },
    {
#define KOR_GET_PROCESS_COUNT(name) {#name, false},
#define KOR_GET_STORED(name) {#name, true},
#define KOR_GET_MEMBER(name, member) {#name, false},
#define KOR_GET_CONST(name, T, constant) {#name, false},
#define KOR_GET(name, form) {#name, false},
#define KOR_GET_INNER(name) {#name, false},
#define KOR_GET_INNER_U32(name) {#name, false},
#define KOR_GET_DESCRIPTION(name) {#name, false},
#include "get_routes.def"
#undef KOR_GET_DESCRIPTION
#undef KOR_GET_INNER_U32
#undef KOR_GET_INNER
#undef KOR_GET
#undef KOR_GET_CONST
#undef KOR_GET_MEMBER
#undef KOR_GET_STORED
#undef KOR_GET_PROCESS_COUNT
    },
    {
#define KOR_STORED(type, name, start) startValue<type>(#name, start),
#include "stored_values.def"
#undef KOR_STORED
    },
};

const bool registered = registerTables(&kTables);

}  // namespace
}  // namespace kor_test
