// The walk that builds a parameter-record tree from its rows, and the search by identifier.
#include "framework/RecordTree.h"

#include <cstdio>

#include "framework/parameterInfo.h"

// Builds slot 0 of the store from rows given in order. Every group must come before the rows that
// name it as their parent. Each made value record is also entered in port0 under its parameter
// identifier.
void buildRecordTree(Fg_ParameterInfo& store, std::map<int, RegisterInfo*>& port0, const RecordRow* rows,
                     std::size_t rowCount, int groupCount) {
  constexpr int kSlot = 0;
  // Maps each row's group number to the group record made for it. A negative count gives an empty
  // table, so every lookup yields null.
  std::vector<RegisterInfo*> groups(groupCount > 0 ? static_cast<std::size_t>(groupCount) : 0, nullptr);
  // An out-of-range number, or a group that was never made, yields null.
  const auto groupRecord = [&groups](int number) -> RegisterInfo* {
    return number >= 0 && static_cast<std::size_t>(number) < groups.size() ? groups[number] : nullptr;
  };

  for (std::size_t i = 0; i < rowCount; ++i) {
    const RecordRow& row = rows[i];
    // A row whose parent group failed or is unknown gets null here. addValue then refuses it, so
    // the row is skipped.
    RegisterInfo* parent = groupRecord(row.parent);
    if (row.kind == RI_KIND_GROUP) {
      // A top-level group needs no parent; any other needs the one it names.
      RegisterInfo* made = (row.parent < 0 || parent != nullptr)
                               ? store.addGroupInfo(kSlot, parent, row.displayName)
                               : nullptr;
      // A failed group is stored as null, so its descendants fail in turn instead of landing
      // elsewhere in the tree.
      if (row.group >= 0 && static_cast<std::size_t>(row.group) < groups.size()) {
        groups[row.group] = made;
      }
      continue;
    }

    RegisterInfo* record = nullptr;
    switch (row.kind) {
      case RI_KIND_UINT:
        // The row carries 64-bit limits; the 32-bit kinds keep only their low bits.
        record = store.addInfoUInt(parent, row.displayName, row.sdkName, static_cast<uint32_t>(row.u[0]),
                                   static_cast<uint32_t>(row.u[1]), static_cast<uint32_t>(row.u[2]),
                                   row.accessMode, row.level, row.exported, row.unit, row.paramId, kSlot);
        break;
      case RI_KIND_UINT64:
        record = store.addInfoUInt64(parent, row.displayName, row.sdkName, row.u[0], row.u[1], row.u[2],
                                     row.accessMode, row.level, row.exported, row.unit, row.paramId, kSlot);
        break;
      case RI_KIND_INT:
        record = store.addInfoInt(parent, row.displayName, row.sdkName, static_cast<int32_t>(row.s[0]),
                                  static_cast<int32_t>(row.s[1]), static_cast<int32_t>(row.s[2]),
                                  row.accessMode, row.level, row.exported, row.unit, row.paramId, kSlot);
        break;
      case RI_KIND_INT64:
        record = store.addInfoInt64(parent, row.displayName, row.sdkName, row.s[0], row.s[1], row.s[2],
                                    row.accessMode, row.level, row.exported, row.unit, row.paramId, kSlot);
        break;
      case RI_KIND_DOUBLE:
        record = store.addInfoDouble(parent, row.displayName, row.sdkName, row.d[0], row.d[1], row.d[2],
                                     row.accessMode, row.level, row.exported, row.unit, row.paramId, kSlot);
        break;
      case RI_KIND_STRING:
        record = store.addInfoString(parent, row.displayName, row.sdkName, row.text, row.accessMode,
                                     row.level, row.exported, row.unit, row.paramId, kSlot);
        break;
      case RI_KIND_UINT_FIELD:
        // For table kinds, entries is the element count, and the third limit is passed but ignored
        // by the store.
        record = store.addInfoUIntField(parent, row.displayName, row.sdkName, row.entries,
                                        static_cast<uint32_t>(row.u[0]), static_cast<uint32_t>(row.u[1]),
                                        static_cast<uint32_t>(row.u[2]), row.accessMode, row.level,
                                        row.exported, row.unit, row.paramId, kSlot);
        break;
      case RI_KIND_DOUBLE_FIELD:
        record = store.addInfoDoubleField(parent, row.displayName, row.sdkName, row.entries, row.d[0],
                                          row.d[1], row.d[2], row.accessMode, row.level, row.exported,
                                          row.unit, row.paramId, kSlot);
        break;
      case RI_KIND_ENUM:
        // For an enum, rowCount is the number of entries, and rows holds one EnumTableRow for
        // each.
        record = store.addInfoEnum(parent, row.displayName, row.sdkName, row.rowCount, row.accessMode,
                                   row.level, row.exported, row.unit, row.paramId, kSlot);
        break;
      default:
        break;  // no such kind in any tree
    }
    // Any null from the store, including for an unknown kind, leaves port0 and the enum entries
    // alone.
    if (record == nullptr) {
      continue;  // never enter a record the store did not make
    }
    // A later row with the same identifier replaces the earlier entry in port0.
    port0[row.paramId] = record;

    if (row.kind == RI_KIND_ENUM) {
      for (int32_t entry = 0; entry < row.rowCount; ++entry) {
        const EnumTableRow& source = row.rows[entry];
        char text[256];
        // The entry text is copied into a local buffer and cut to at most 255 characters before
        // the store copies it.
        std::snprintf(text, sizeof text, "%s", source.text);
        // Each entry takes its own position as its index, from 0 to rowCount - 1. The store's
        // result is not checked.
        store.addEnumNameValue(record, entry, text, source.value, source.symbol);
      }
    }
  }
}

// A depth-first search that returns the first value record with the given identifier, or null.
// Groups are never returned.
RegisterInfo* findRecordByParamId(RegisterInfo* first, int paramId) {
  for (RegisterInfo* record = first; record != nullptr; record = record->next) {
    // Only top-level groups are chained by next; children are reached through their parent's
    // array.
    if (record->kind != RI_KIND_GROUP) {
      if (record->paramId == paramId) {
        return record;
      }
    } else if (record->value.group.children != nullptr) {
      // The search walks the children in array order and stops at the first match in any subtree.
      for (int32_t i = 0; i < record->value.group.childCount; ++i) {
        if (RegisterInfo* found = findRecordByParamId(record->value.group.children[i], paramId)) {
          return found;
        }
      }
    }
  }
  return nullptr;
}
