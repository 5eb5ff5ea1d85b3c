// Walks the deliverable's parameters.def once: the includer defines KOR_PARAM (and, when it
// wants the parameters routed without a catalogue row, KOR_UNLISTED_PARAM); both are undefined
// afterwards. Included once per walk (no include guard). Also gives the value kinds of the rows:
// KOR_VALUE_TYPE_<value> is the member type of a kept value, and KOR_IF_KEPT_<value>(code) is
// `code` for a value the object keeps and nothing for none and constant.
#ifndef KOR_VALUE_TYPE_u32
#define KOR_VALUE_TYPE_u32 unsigned int
#define KOR_VALUE_TYPE_i32 int
#define KOR_VALUE_TYPE_u64 uint64_t
#define KOR_VALUE_TYPE_i64 int64_t
#define KOR_VALUE_TYPE_dbl double
#define KOR_VALUE_TYPE_text std::string
#define KOR_IF_KEPT_u32(...) __VA_ARGS__
#define KOR_IF_KEPT_i32(...) __VA_ARGS__
#define KOR_IF_KEPT_u64(...) __VA_ARGS__
#define KOR_IF_KEPT_i64(...) __VA_ARGS__
#define KOR_IF_KEPT_dbl(...) __VA_ARGS__
#define KOR_IF_KEPT_text(...) __VA_ARGS__
#define KOR_IF_KEPT_none(...)
#define KOR_IF_KEPT_constant(...)
#endif
#ifndef KOR_UNLISTED_PARAM
#define KOR_UNLISTED_PARAM(name, id, get, set)
#endif
#include "parameters.def"
#undef KOR_UNLISTED_PARAM
#undef KOR_PARAM
