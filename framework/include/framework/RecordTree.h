// A parameter-record tree as rows, the walk that builds it in the record store, and the search
// by identifier.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>

#include "framework/EnumTable.h"
#include "mox/mox_types.h"

class Fg_ParameterInfo;

// One group or parameter record of the tree, in creation order. The bounds live in the
// field of the record's kind: `u` for RI_KIND_UINT, RI_KIND_UINT64 and RI_KIND_UINT_FIELD,
// `s` for RI_KIND_INT and RI_KIND_INT64, `d` for RI_KIND_DOUBLE and RI_KIND_DOUBLE_FIELD
// (minimum, maximum, step).
struct RecordRow {
  int32_t kind;  // a RegisterInfoKind
  int group;     // a group row: the group's number; else -1
  int parent;    // number of the parent group; -1 at top level
  const char* displayName;
  const char* sdkName;  // null for a group
  int32_t paramId;
  uint64_t u[3];
  int64_t s[3];
  double d[3];
  int32_t entries;           // element count of a table kind
  const char* text;          // initial text of RI_KIND_STRING
  const EnumTableRow* rows;  // entries of RI_KIND_ENUM
  int32_t rowCount;
  int32_t accessMode;
  int32_t level;
  int32_t exported;
  const char* unit;
};

namespace record_rows {

constexpr RecordRow group(int self, int parent, const char* name) {
  return RecordRow{RI_KIND_GROUP, self,    parent, name, nullptr, 0, {},     {}, {}, 0,
                   nullptr,       nullptr, 0,      0,    0,       0, nullptr};
}

// The fields every parameter record has; the helpers below add the kind's values.
constexpr RecordRow leaf(int32_t kind, int parent, const char* name, const char* sdk, int32_t id,
                         int32_t access, int32_t level, int32_t exported, const char* unit) {
  return RecordRow{kind, -1,      parent,  name, sdk,    id,    {},       {},  {},
                   0,    nullptr, nullptr, 0,    access, level, exported, unit};
}

// Bounds of the 32-bit kinds, taken from wider literals: a value that does not fit makes the
// table fail to compile (a throw cannot be evaluated in a constant expression).
constexpr uint32_t asUInt32(long long value) {
  return value < 0 || value > 0xFFFFFFFFLL ? throw "bound outside 32-bit unsigned"
                                           : static_cast<uint32_t>(value);
}
constexpr int32_t asInt32(long long value) {
  return value < -0x80000000LL || value > 0x7FFFFFFFLL ? throw "bound outside 32-bit signed"
                                                       : static_cast<int32_t>(value);
}

constexpr RecordRow unsignedRow(RecordRow r, uint64_t minimum, uint64_t maximum, uint64_t step) {
  r.u[0] = minimum;
  r.u[1] = maximum;
  r.u[2] = step;
  return r;
}
constexpr RecordRow signedRow(RecordRow r, int64_t minimum, int64_t maximum, int64_t step) {
  r.s[0] = minimum;
  r.s[1] = maximum;
  r.s[2] = step;
  return r;
}
constexpr RecordRow doubleRow(RecordRow r, double minimum, double maximum, double step) {
  r.d[0] = minimum;
  r.d[1] = maximum;
  r.d[2] = step;
  return r;
}
constexpr RecordRow fieldRow(RecordRow r, int32_t entries) {
  r.entries = entries;
  return r;
}
constexpr RecordRow stringRow(RecordRow r, const char* text) {
  r.text = text;
  return r;
}
template <std::size_t N>
constexpr RecordRow enumRow(RecordRow r, const EnumTableRow (&table)[N]) {
  r.rows = table;
  r.rowCount = static_cast<int32_t>(N);
  return r;
}

}  // namespace record_rows

// Makes the groups and records of `rows` in slot 0 of `store`, in row order, and enters each
// parameter record into `port0` under its identifier right after making it. An enumeration
// then gets one entry per row of its table, each display text cut to 255 characters.
// `groupCount` bounds the group numbers that rows may use; a row naming a group outside
// it, or one that the store did not make, gets no parent (and so no record).
void buildRecordTree(Fg_ParameterInfo& store, std::map<int, RegisterInfo*>& port0, const RecordRow* rows,
                     std::size_t rowCount, int groupCount);

// Depth-first, pre-order search of the list that starts at `first` (children in index order,
// then the next top-level record) for the first parameter record with `paramId`; null if none.
RegisterInfo* findRecordByParamId(RegisterInfo* first, int paramId);
