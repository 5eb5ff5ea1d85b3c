// Walks the deliverable's get_routes.def once: the includer defines the row macros it needs,
// every other row macro expands to nothing, and all of them are undefined afterwards. Included
// once per walk (no include guard).
#ifndef KOR_GET_PROCESS_COUNT
#define KOR_GET_PROCESS_COUNT(name)
#endif
#ifndef KOR_GET_STORED
#define KOR_GET_STORED(name)
#endif
#ifndef KOR_GET_MEMBER
#define KOR_GET_MEMBER(name, member)
#endif
#ifndef KOR_GET_CONST
#define KOR_GET_CONST(name, T, constant)
#endif
#ifndef KOR_GET
#define KOR_GET(name, form)
#endif
#ifndef KOR_GET_INNER
#define KOR_GET_INNER(name)
#endif
#ifndef KOR_GET_INNER_U32
#define KOR_GET_INNER_U32(name)
#endif
#ifndef KOR_GET_DESCRIPTION
#define KOR_GET_DESCRIPTION(name)
#endif
#include "get_routes.def"
#undef KOR_GET_DESCRIPTION
#undef KOR_GET_INNER_U32
#undef KOR_GET_INNER
#undef KOR_GET
#undef KOR_GET_CONST
#undef KOR_GET_MEMBER
#undef KOR_GET_STORED
#undef KOR_GET_PROCESS_COUNT
