// The SDK parameters that libKorFrameMosaic's route tables list, for the tests that check the
// tables against the catalogue and the start values.
#pragma once

#include <string>
#include <vector>

namespace kor_test {

// Every row of the set switch's table.
inline const std::vector<std::string> kSetRoutes = {
#define KOR_SET(name, form) #name,
#define KOR_SET_READ_ONLY(name) #name,
#include "../../applets/KorFrameMosaic/set_routes.def"
#undef KOR_SET_READ_ONLY
#undef KOR_SET
};

// Every row of the get switch's table, and whether it answers from a stored value.
struct GetRoute {
  std::string name;
  bool stored;
};
inline const std::vector<GetRoute> kGetRoutes = {
#define KOR_GET_PROCESS_COUNT(name) {#name, false},
#define KOR_GET_STORED(name) {#name, true},
#define KOR_GET_MEMBER(name, member) {#name, false},
#define KOR_GET_CONST(name, T, constant) {#name, false},
#define KOR_GET(name, form) {#name, false},
#define KOR_GET_INNER(name) {#name, false},
#define KOR_GET_INNER_U32(name) {#name, false},
#define KOR_GET_DESCRIPTION(name) {#name, false},
#include "../../applets/KorFrameMosaic/get_routes.def"
#undef KOR_GET_DESCRIPTION
#undef KOR_GET_INNER_U32
#undef KOR_GET_INNER
#undef KOR_GET
#undef KOR_GET_CONST
#undef KOR_GET_MEMBER
#undef KOR_GET_STORED
#undef KOR_GET_PROCESS_COUNT
};

}  // namespace kor_test
