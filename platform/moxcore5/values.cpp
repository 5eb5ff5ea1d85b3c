// Typed values of the stand-in SDK's parameters: conversion from and to the caller's
// value types, limits, and the text form used by the journal and the test hooks.
#include <charconv>
#include <cmath>
#include <cstring>

#include "standin_sdk.h"

namespace standin {
namespace {

// The longest text a string parameter accepts; writeValue refuses anything longer with
// ERR_OUT_OF_RANGE.
constexpr std::size_t kMaxTextLength = 65536;

bool isInteger(ParamType t) {
  return t == ParamType::U32 || t == ParamType::I32 || t == ParamType::U64 || t == ParamType::I64;
}
bool isSigned(ParamType t) {
  return t == ParamType::I32 || t == ParamType::I64;
}

// An integer of either signedness.
struct Wide {
  // Selects which of s and u holds the integer; the other member is always left 0.
  bool isSigned;
  int64_t s;
  uint64_t u;
};

Wide wideOf(const Value& v) {
  // Only I32 and I64 count as signed. Every other type, U32Table included, is read from number.u.
  return isSigned(v.type) ? Wide{true, v.number.i, 0} : Wide{false, 0, v.number.u};
}

// Whether the integer fits a type; on success `out` holds it in that type's terms.
bool fits(const Wide& w, ParamType t, DesignNumber& out) {
  const bool negative = w.isSigned && w.s < 0;
  const uint64_t magnitude = w.isSigned ? uint64_t(w.s) : w.u;  // only read when not negative
  switch (t) {
    case ParamType::U32:
    case ParamType::U32Table:
      // For example, a signed -1 is refused as negative, and an unsigned 4294967296 is refused as
      // above UINT32_MAX.
      if (negative || magnitude > UINT32_MAX) return false;
      out.u = magnitude;
      return true;
    case ParamType::U64:
      if (negative) return false;
      out.u = magnitude;
      return true;
    case ParamType::I32:
      // From an unsigned source only the upper limit can fail. For example, u = 3000000000 exceeds
      // INT32_MAX and is refused.
      if (w.isSigned ? (w.s < INT32_MIN || w.s > INT32_MAX) : w.u > uint64_t(INT32_MAX)) return false;
      out.i = w.isSigned ? w.s : int64_t(w.u);
      return true;
    case ParamType::I64:
      // A signed source always fits I64; an unsigned one fails above INT64_MAX, for example
      // UINT64_MAX.
      if (!w.isSigned && w.u > uint64_t(INT64_MAX)) return false;
      out.i = w.isSigned ? w.s : int64_t(w.u);
      return true;
    default:
      return false;
  }
}

// The caller's integer, or false for a type that is not an integer type.
bool callerInteger(const void* value, FgParamTypes type, Wide& w) {
  // The pointer is read at the width the caller's type declares, so it must point to that many
  // bytes.
  switch (type) {
    case VALTYPE_INT32:
      w = {true, *static_cast<const int32_t*>(value), 0};
      return true;
    case VALTYPE_UINT32:
      w = {false, 0, *static_cast<const uint32_t*>(value)};
      return true;
    case VALTYPE_INT64:
      w = {true, *static_cast<const int64_t*>(value), 0};
      return true;
    case VALTYPE_UINT64:
      w = {false, 0, *static_cast<const uint64_t*>(value)};
      return true;
    default:
      return false;
  }
}

bool isCallerInteger(FgParamTypes t) {
  return t == VALTYPE_INT32 || t == VALTYPE_UINT32 || t == VALTYPE_INT64 || t == VALTYPE_UINT64;
}

bool isKnownType(FgParamTypes t) {
  // The caller types accepted at all. writeValue and readValue answer any other type with
  // ERR_BAD_ARGUMENT, while a known but mismatched type gets ERR_NOT_APPLICABLE.
  return isCallerInteger(t) || t == VALTYPE_DOUBLE || t == VALTYPE_STRING || t == VALTYPE_STRING_COPY ||
         t == VALTYPE_FIELD_ACCESS || t == VALTYPE_FIELD_INT;
}

int compare(const DesignNumber& a, const DesignNumber& b, ParamType t) {
  // Compares in the union member that the type uses: d for Double, i for the signed types, u for
  // all others.
  if (t == ParamType::Double) return a.d < b.d ? -1 : (a.d > b.d ? 1 : 0);
  if (isSigned(t)) return a.i < b.i ? -1 : (a.i > b.i ? 1 : 0);
  return a.u < b.u ? -1 : (a.u > b.u ? 1 : 0);
}

// Limits and enumeration entries of a parameter.
bool allowed(const DesignParam& def, const DesignNumber& n) {
  // Table entries are checked as U32. The range is inclusive at both ends. When the definition
  // lists entries, the value must match one of them: for example, with entries {0, 1}, the value 2
  // is refused.
  const ParamType t = def.type == ParamType::U32Table ? ParamType::U32 : def.type;
  if (def.hasRange && (compare(n, def.minimum, t) < 0 || compare(n, def.maximum, t) > 0)) return false;
  if (def.entries.empty()) return true;
  for (const DesignEnumEntry& e : def.entries) {
    // An entry value is compared as signed for the signed types and converted to uint64_t for the
    // others.
    if ((isSigned(t) && e.value == n.i) || (!isSigned(t) && uint64_t(e.value) == n.u)) return true;
  }
  return false;
}

std::string numberText(const DesignNumber& n, ParamType t) {
  char buffer[64];
  std::to_chars_result r{};
  if (t == ParamType::Double) {
    // to_chars writes the shortest text that reads back to the same value, and 64 bytes is enough
    // for any int64, uint64 or double.
    r = std::to_chars(buffer, buffer + sizeof buffer, n.d);
  } else if (isSigned(t)) {
    r = std::to_chars(buffer, buffer + sizeof buffer, n.i);
  } else {
    r = std::to_chars(buffer, buffer + sizeof buffer, n.u);
  }
  return std::string(buffer, r.ptr);
}

std::string entriesText(const uint32_t* v, uint32_t count) {
  std::string s;
  // The reserve is only a size guess; the string grows further when needed. Entries are joined by
  // commas, so {3, 7, 12} becomes "3,7,12".
  s.reserve(std::size_t(count) * 6);
  for (uint32_t k = 0; k < count; ++k) {
    if (k != 0) s += ',';
    s += std::to_string(v[k]);
  }
  return s;
}

int writeTable(Param& p, const void* value, FgParamTypes type, JournalWrite* change) {
  std::vector<uint32_t>& table = p.value.table;
  if (type == VALTYPE_FIELD_INT) {
    const auto* e = static_cast<const FieldParameterInt_s*>(value);
    // An index past the end is refused as a bad argument before the value's range is checked.
    if (e->index >= table.size()) return ERR_BAD_ARGUMENT;
    DesignNumber n;
    n.u = e->value;
    if (!allowed(*p.def, n)) return ERR_OUT_OF_RANGE;
    table[e->index] = e->value;
    if (change != nullptr) {
      change->firstIndex = e->index;
      change->count = 1;
      change->value.table.assign(1, e->value);
    }
    return ERR_NONE;
  }
  if (type != VALTYPE_FIELD_ACCESS) return ERR_NOT_APPLICABLE;
  const auto* a = static_cast<const FieldParameterAccess*>(value);
  if (a->elementType != VALTYPE_UINT32 && a->elementType != VALTYPE_INT32) return ERR_NOT_APPLICABLE;
  // The count is compared with size minus firstIndex, so the check itself cannot overflow. For
  // example, with 16 entries, firstIndex 10 and count 7, 7 > 6 is refused. firstIndex equal to the
  // size with a count of 0 is accepted.
  if (a->firstIndex > table.size() || a->elementCount > table.size() - a->firstIndex) return ERR_BAD_ARGUMENT;
  if (a->elementCount > 0 && a->values == nullptr) return ERR_BAD_ARGUMENT;
  const auto* in = static_cast<const uint32_t*>(a->values);
  // Every entry is checked before any is stored, as allowed() checks one: the table's limits are
  // taken once, its list of entries (where it has one) asked per entry.
  const DesignParam& def = *p.def;
  const uint64_t lowest = def.hasRange ? def.minimum.u : 0;
  const uint64_t highest = def.hasRange ? def.maximum.u : UINT64_MAX;
  const bool listed = !def.entries.empty();
  for (uint32_t k = 0; k < a->elementCount; ++k) {
    // An INT32 element that is negative would pass the unsigned checks as a large number, so it is
    // refused here first.
    if (a->elementType == VALTYPE_INT32 && int32_t(in[k]) < 0) return ERR_OUT_OF_RANGE;
    if (in[k] < lowest || in[k] > highest) return ERR_OUT_OF_RANGE;
    if (listed) {
      DesignNumber n;
      n.u = in[k];
      if (!allowed(def, n)) return ERR_OUT_OF_RANGE;
    }
  }
  // Nothing is stored until every entry has passed, so a refused write leaves the table as it was.
  if (a->elementCount > 0) std::memcpy(table.data() + a->firstIndex, in, a->elementCount * sizeof(uint32_t));
  if (change != nullptr) {
    change->firstIndex = a->firstIndex;
    change->count = a->elementCount;
    change->value.table.assign(in, in + a->elementCount);
  }
  return ERR_NONE;
}

}  // namespace

int writeValue(Param& p, const void* value, FgParamTypes type, JournalWrite* change) {
  if (value == nullptr) return ERR_BAD_ARGUMENT;
  if (!isKnownType(type)) return ERR_BAD_ARGUMENT;
  const DesignParam& def = *p.def;
  if (def.type == ParamType::U32Table) return writeTable(p, value, type, change);
  // The new value is built apart from the parameter and copied in only once every check has
  // passed, so any error leaves the parameter unchanged.
  Value next;
  next.type = def.type;
  if (isInteger(def.type)) {
    Wide w{};
    // A caller type of the wrong kind gives ERR_NOT_APPLICABLE, while a value of the right kind
    // that breaks the limits gives ERR_OUT_OF_RANGE.
    if (!callerInteger(value, type, w)) return ERR_NOT_APPLICABLE;
    if (!fits(w, def.type, next.number) || !allowed(def, next.number)) return ERR_OUT_OF_RANGE;
  } else if (def.type == ParamType::Double) {
    if (type != VALTYPE_DOUBLE) return ERR_NOT_APPLICABLE;
    next.number.d = *static_cast<const double*>(value);
    // NaN and the infinities are refused before the range check.
    if (!std::isfinite(next.number.d) || !allowed(def, next.number)) return ERR_OUT_OF_RANGE;
  } else {
    if (type != VALTYPE_STRING && type != VALTYPE_STRING_COPY) return ERR_NOT_APPLICABLE;
    const char* text = static_cast<const char*>(value);
    // strnlen stops at kMaxTextLength + 1, so the scan is bounded; any longer text is refused.
    const std::size_t length = strnlen(text, kMaxTextLength + 1);
    if (length > kMaxTextLength) return ERR_OUT_OF_RANGE;
    next.text.assign(text, length);
  }
  // Only the number and the text are copied; the parameter's type and table stay as they were.
  p.value.number = next.number;
  p.value.text = next.text;
  // The journal write gets the whole new value, type included.
  if (change != nullptr) change->value = std::move(next);
  return ERR_NONE;
}

int readValue(const Value& v, void* value, FgParamTypes type, InnerHandle* h) {
  if (value == nullptr || !isKnownType(type)) return ERR_BAD_ARGUMENT;
  if (v.type == ParamType::U32Table || type == VALTYPE_FIELD_ACCESS || type == VALTYPE_FIELD_INT) {
    return ERR_NOT_APPLICABLE;
  }
  if (type == VALTYPE_STRING || type == VALTYPE_STRING_COPY) {
    // Number parameters can also be read as text, in numberText's form.
    const std::string text = v.type == ParamType::String ? v.text : numberText(v.number, v.type);
    if (type == VALTYPE_STRING) {
      std::memcpy(value, text.c_str(), text.size() + 1);  // the SDK's convention: no length
      return ERR_NONE;
    }
    // A copy needs a handle to record it in. The handedOut set is what MoxTest_handedOutStrings
    // counts.
    if (h == nullptr) return ERR_BAD_ARGUMENT;
    char* copy = new char[text.size() + 1];
    std::memcpy(copy, text.c_str(), text.size() + 1);
    h->handedOut.insert(copy);
    *static_cast<char**>(value) = copy;
    return ERR_NONE;
  }
  if (type == VALTYPE_DOUBLE) {
    if (v.type != ParamType::Double) return ERR_NOT_APPLICABLE;
    *static_cast<double*>(value) = v.number.d;
    return ERR_NONE;
  }
  // From here on, a string or double parameter asked for an integer type gives ERR_NOT_APPLICABLE.
  if (!isInteger(v.type)) return ERR_NOT_APPLICABLE;
  DesignNumber n;
  const Wide w = wideOf(v);
  // The default case is VALTYPE_UINT64, because every other known type has already returned. For
  // example, an I32 value of -5 read as VALTYPE_UINT32 fails fits and gives ERR_OUT_OF_RANGE.
  switch (type) {
    case VALTYPE_INT32:
      if (!fits(w, ParamType::I32, n)) return ERR_OUT_OF_RANGE;
      *static_cast<int32_t*>(value) = int32_t(n.i);
      return ERR_NONE;
    case VALTYPE_UINT32:
      if (!fits(w, ParamType::U32, n)) return ERR_OUT_OF_RANGE;
      *static_cast<uint32_t*>(value) = uint32_t(n.u);
      return ERR_NONE;
    case VALTYPE_INT64:
      if (!fits(w, ParamType::I64, n)) return ERR_OUT_OF_RANGE;
      *static_cast<int64_t*>(value) = n.i;
      return ERR_NONE;
    default:
      if (!fits(w, ParamType::U64, n)) return ERR_OUT_OF_RANGE;
      *static_cast<uint64_t*>(value) = n.u;
      return ERR_NONE;
  }
}

int readTable(const Param& p, void* value, FgParamTypes type) {
  if (value == nullptr) return ERR_BAD_ARGUMENT;
  const std::vector<uint32_t>& table = p.value.table;
  if (type == VALTYPE_FIELD_INT) {
    auto* e = static_cast<FieldParameterInt_s*>(value);
    if (e->index >= table.size()) return ERR_BAD_ARGUMENT;
    e->value = table[e->index];
    return ERR_NONE;
  }
  // A known type other than the field types gives ERR_NOT_APPLICABLE; an unknown type gives
  // ERR_BAD_ARGUMENT.
  if (type != VALTYPE_FIELD_ACCESS) return isKnownType(type) ? ERR_NOT_APPLICABLE : ERR_BAD_ARGUMENT;
  auto* a = static_cast<FieldParameterAccess*>(value);
  if (a->elementType != VALTYPE_UINT32 && a->elementType != VALTYPE_INT32) return ERR_NOT_APPLICABLE;
  // Uses the same overflow-free bounds check as writeTable.
  if (a->firstIndex > table.size() || a->elementCount > table.size() - a->firstIndex) return ERR_BAD_ARGUMENT;
  if (a->elementCount > 0 && a->values == nullptr) return ERR_BAD_ARGUMENT;
  if (a->elementCount > 0) {
    std::memcpy(a->values, table.data() + a->firstIndex, a->elementCount * sizeof(uint32_t));
  }
  return ERR_NONE;
}

std::string valueText(const Value& v) {
  if (v.type == ParamType::String) return v.text;
  if (v.type == ParamType::U32Table) return entriesText(v.table.data(), uint32_t(v.table.size()));
  return numberText(v.number, v.type);
}

std::string journalText(const JournalWrite& w) {
  if (w.value.type != ParamType::U32Table) return valueText(w.value);
  // For example, a single entry at index 4 with value 9 gives "[4]=9", and three entries {1,2,3}
  // from index 4 give "[4..6]=1,2,3". An empty write from index 4 gives "[4..4]=".
  if (w.count == 1) return "[" + std::to_string(w.firstIndex) + "]=" + std::to_string(w.value.table[0]);
  const uint32_t last = w.count == 0 ? w.firstIndex : w.firstIndex + w.count - 1;
  return "[" + std::to_string(w.firstIndex) + ".." + std::to_string(last) +
         "]=" + entriesText(w.value.table.data(), w.count);
}

bool makePreset(FgParamTypes type, const void* value, Value& out) {
  if (value == nullptr) return false;
  Wide w{};
  if (callerInteger(value, type, w)) {
    // The preset takes the caller's own type, so fits only moves the integer into the right union
    // member.
    out.type = type == VALTYPE_INT32    ? ParamType::I32
               : type == VALTYPE_UINT32 ? ParamType::U32
               : type == VALTYPE_INT64  ? ParamType::I64
                                        : ParamType::U64;
    return fits(w, out.type, out.number);
  }
  if (type == VALTYPE_DOUBLE) {
    out.type = ParamType::Double;
    out.number.d = *static_cast<const double*>(value);
    return true;
  }
  if (type == VALTYPE_STRING) {
    out.type = ParamType::String;
    out.text = static_cast<const char*>(value);
    return true;
  }
  // VALTYPE_STRING_COPY and the field types cannot be preset.
  return false;
}

}  // namespace standin
