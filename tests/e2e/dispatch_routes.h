// The SDK parameters that libKorFrameMosaic's parameter table routes, for the tests that check the
// tables against the catalogue and the start values.
#pragma once

#include <string>
#include <vector>

namespace kor_test {

// Every parameter with a route in the set switch.
inline const std::vector<std::string> kSetRoutes = {
#define KOR_SET_ROUTE_handler(name) #name,
#define KOR_SET_ROUTE_field(name) #name,
#define KOR_SET_ROUTE_read_only(name) #name,
#define KOR_SET_ROUTE_none(name)
#define KOR_PARAM(name, id, kept, start, get, set, text) KOR_SET_ROUTE_##set(name)
#define KOR_UNLISTED_PARAM(name, id, get, set) KOR_SET_ROUTE_##set(name)
#include "../../applets/KorFrameMosaic/parameters.def"
#undef KOR_UNLISTED_PARAM
#undef KOR_PARAM
#undef KOR_SET_ROUTE_none
#undef KOR_SET_ROUTE_read_only
#undef KOR_SET_ROUTE_field
#undef KOR_SET_ROUTE_handler
};

// Every parameter with a route in the get switch, and whether it answers from a stored value.
struct GetRoute {
  std::string name;
  bool stored;
};
inline const std::vector<GetRoute> kGetRoutes = {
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
#include "../../applets/KorFrameMosaic/parameters.def"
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
};

}  // namespace kor_test
