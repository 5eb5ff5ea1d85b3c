// This deliverable's parameter-record rows, from its record_tree.def.
#include <iterator>

#include "applet_constants.h"
#include "catalogue_ids.h"
#include "enum_tables.h"
#include "record_tree.h"

namespace record_tree {
namespace {

using namespace record_rows;

// clang-format off
constexpr RecordRow kRows[] = {
#define KOR_GROUP(group_, parent, name) group(group_, parent, name),
#define KOR_UINT(parent, name, sdk, minimum, maximum, step, access, level, exported, unit) \
  unsignedRow(leaf(RI_KIND_UINT, parent, name, #sdk, sdk, access, level, exported, unit), \
              asUInt32(minimum), asUInt32(maximum), asUInt32(step)),
#define KOR_UINT64(parent, name, sdk, minimum, maximum, step, access, level, exported, unit) \
  unsignedRow(leaf(RI_KIND_UINT64, parent, name, #sdk, sdk, access, level, exported, unit), minimum, maximum, step),
#define KOR_INT(parent, name, sdk, minimum, maximum, step, access, level, exported, unit) \
  signedRow(leaf(RI_KIND_INT, parent, name, #sdk, sdk, access, level, exported, unit), \
            asInt32(minimum), asInt32(maximum), asInt32(step)),
#define KOR_INT64(parent, name, sdk, minimum, maximum, step, access, level, exported, unit) \
  signedRow(leaf(RI_KIND_INT64, parent, name, #sdk, sdk, access, level, exported, unit), minimum, maximum, step),
#define KOR_DOUBLE(parent, name, sdk, minimum, maximum, step, access, level, exported, unit) \
  doubleRow(leaf(RI_KIND_DOUBLE, parent, name, #sdk, sdk, access, level, exported, unit), minimum, maximum, step),
#define KOR_STRING(parent, name, sdk, text, access, level, exported, unit) \
  stringRow(leaf(RI_KIND_STRING, parent, name, #sdk, sdk, access, level, exported, unit), text),
#define KOR_UINT_FIELD(parent, name, sdk, entries, minimum, maximum, step, access, level, exported, unit) \
  fieldRow(unsignedRow(leaf(RI_KIND_UINT_FIELD, parent, name, #sdk, sdk, access, level, exported, unit), \
                       asUInt32(minimum), asUInt32(maximum), asUInt32(step)), \
           entries),
#define KOR_DOUBLE_FIELD(parent, name, sdk, entries, minimum, maximum, step, access, level, exported, unit) \
  fieldRow(doubleRow(leaf(RI_KIND_DOUBLE_FIELD, parent, name, #sdk, sdk, access, level, exported, unit), \
                     minimum, maximum, step), entries),
#define KOR_ENUM(parent, name, sdk, table, access, level, exported, unit) \
  enumRow(leaf(RI_KIND_ENUM, parent, name, #sdk, sdk, access, level, exported, unit), enums::table),
#include "record_tree_rows.def"
};
// clang-format on

}  // namespace

// Returns the whole kRows array, one row per KOR_GROUP or leaf line of record_tree_rows.def in
// file order. The same .def builds the Group enum, so the group rows and the enum values come in
// one order. The array is constexpr with static storage, so the pointer stays valid for the
// program's life. records.cpp passes the pointer and count to buildRecordTree together with
// kGroupCount.
const RecordRow* rows(std::size_t* count) {
  // count may be null for a caller that only wants the pointer; otherwise it gets the compile-time
  // row count.
  if (count != nullptr) {
    *count = std::size(kRows);
  }
  // The rows are const, so callers read them and never change them.
  return kRows;
}

}  // namespace record_tree
