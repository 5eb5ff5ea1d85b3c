// Walks the deliverable's parameters.def once: the includer defines KOR_PARAM (and, when it
// wants the parameters routed without a catalogue row, KOR_UNLISTED_PARAM); both are undefined
// afterwards. Included once per walk (no include guard). Also gives the value kinds of the rows:
// KOR_VALUE_TYPE_<value> is the member type of a kept value, and KOR_IF_KEPT_<value>(code) is
// `code` for a value the object keeps and nothing for none and the constants.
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
#define KOR_IF_KEPT_constant_i32(...)
#define KOR_IF_KEPT_constant_u32(...)
// For walks that only ask who answers a get: KOR_GET_SELECT_<get>(stored, processCount, inner,
// other, none) is the argument for the row's get form, usually a macro name then applied to
// the row, as in KOR_GET_SELECT_##get(A, B, C, D, E)(name). A new get form adds a line here
// and its case in dispatch_get.cpp.
#define KOR_GET_SELECT_stored(stored, processCount, inner, other, none) stored
#define KOR_GET_SELECT_process_count(stored, processCount, inner, other, none) processCount
#define KOR_GET_SELECT_inner(stored, processCount, inner, other, none) inner
#define KOR_GET_SELECT_inner_u32(stored, processCount, inner, other, none) other
#define KOR_GET_SELECT_reported(stored, processCount, inner, other, none) other
#define KOR_GET_SELECT_constant(stored, processCount, inner, other, none) other
#define KOR_GET_SELECT_handler(stored, processCount, inner, other, none) other
#define KOR_GET_SELECT_field(stored, processCount, inner, other, none) other
#define KOR_GET_SELECT_description(stored, processCount, inner, other, none) other
#define KOR_GET_SELECT_none(stored, processCount, inner, other, none) none
// The same for a set: KOR_SET_SELECT_<set>(routed, none).
#define KOR_SET_SELECT_handler(routed, none) routed
#define KOR_SET_SELECT_field(routed, none) routed
#define KOR_SET_SELECT_read_only(routed, none) routed
#define KOR_SET_SELECT_none(routed, none) none
// Expands to nothing whatever the row.
#define KOR_ROW_NOTHING(...)
#endif
#ifndef KOR_UNLISTED_PARAM
#define KOR_UNLISTED_PARAM(name, id, get, set)
#endif
#include "parameters.def"
#undef KOR_UNLISTED_PARAM
#undef KOR_PARAM
