// One applet library loaded by the host tool: start, record index, typed reads and
// writes of parameters given and shown as text.
#include "applet_session.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <vector>

namespace korhost {
namespace {

// Wraps one applet library opened through MoxHost, which the Session owns until it is destroyed.
// After start() succeeds, the applet's tree of parameter records is walked once and indexed by id,
// by name and by group path. Reads and writes look up a parameter's record to pick the typed form
// used with the applet, and convert text to and from that form. With no record, as before start,
// reads fall back to plain uint32 and writes guess the type from the text. Name and index lookups
// ask the applet first and use the indexed records only when it answers with a negative id.
constexpr int kMaxShownEntries = 8;

// Accepts an optional '-' then decimal or '0x' hex, with every character consumed: '-0x10' gives
// -16. The magnitude is negated in unsigned arithmetic, so a magnitude of 2^63 lands on the lowest
// long long without overflow.
bool parseSigned(const std::string& s, long long& v) {
  const char* b = s.c_str();
  const char* e = b + s.size();
  const bool negative = !s.empty() && s[0] == '-';
  const char* digits = negative ? b + 1 : b;
  int base = 10;
  if (e - digits > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    base = 16;
    digits += 2;
  }
  unsigned long long magnitude = 0;
  const auto r = std::from_chars(digits, e, magnitude, base);
  if (digits == e || r.ec != std::errc() || r.ptr != e) return false;
  if (negative ? magnitude > 0x8000000000000000ULL : magnitude > 0x7fffffffffffffffULL) return false;
  v = negative ? static_cast<long long>(0 - magnitude) : static_cast<long long>(magnitude);
  return true;
}

// Decimal or '0x' hex with nothing left over; '0x' alone is parsed as decimal and fails on the
// 'x'.
bool parseUnsigned(const std::string& s, unsigned long long& v) {
  const char* b = s.c_str();
  const char* e = b + s.size();
  int base = 10;
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    b += 2;
  }
  const auto r = std::from_chars(b, e, v, base);
  return b != e && r.ec == std::errc() && r.ptr == e;
}

bool parseDouble(const std::string& s, double& v) {
  const auto r = std::from_chars(s.c_str(), s.c_str() + s.size(), v);
  return !s.empty() && r.ec == std::errc() && r.ptr == s.c_str() + s.size();
}

// Shows the symbol when there is one, else the text. A value with no entry gives an empty string,
// which read() then leaves out.
std::string entryText(const RegisterInfo* r, int32_t value) {
  const auto& e = r->value.enumeration;
  for (int32_t i = 0; i < e.entryCount; ++i) {
    if (e.entryValues[i] == value) {
      const char* symbol = e.entrySymbols != nullptr ? e.entrySymbols[i] : nullptr;
      return symbol != nullptr ? symbol : (e.entryTexts[i] != nullptr ? e.entryTexts[i] : "");
    }
  }
  return "";
}

// The value of a symbol or text of an enumeration record, or of a symbolic name the
// applet's Info knows.
bool enumValue(const MoxAppletExports& fn, const RegisterInfo* r, const std::string& text, int32_t& value) {
  const auto& e = r->value.enumeration;
  for (int32_t i = 0; i < e.entryCount; ++i) {
    const char* symbol = e.entrySymbols != nullptr ? e.entrySymbols[i] : nullptr;
    if ((symbol != nullptr && text == symbol) || (e.entryTexts[i] != nullptr && text == e.entryTexts[i])) {
      value = e.entryValues[i];
      return true;
    }
  }
  // With no matching entry, the applet's Info is asked with query 0x1100, the text passed through
  // the pointer argument. A negative answer means the name is unknown.
  if (fn.Info == nullptr) return false;
  const int answer =
      fn.Info(0x1100, 0, 0, reinterpret_cast<void**>(const_cast<char*>(text.c_str())), nullptr);
  if (answer < 0) return false;
  value = answer;
  return true;
}

// Lists at most 8 values after the count, so a count of 10 shows '10 entries:' with eight values
// and ', ...'. Each double element takes two 32-bit words and is copied out with memcpy; int32
// elements read the word as signed.
std::string tableText(const std::vector<uint32_t>& raw, int elementType, int32_t count) {
  std::string s = std::to_string(count) + " entries:";
  for (int32_t i = 0; i < count && i < kMaxShownEntries; ++i) {
    s += i == 0 ? " " : ", ";
    if (elementType == VALTYPE_DOUBLE) {
      double d = 0;
      std::memcpy(&d, &raw[std::size_t(i) * 2], sizeof d);
      s += doubleText(d);
    } else if (elementType == VALTYPE_INT32) {
      s += std::to_string(int32_t(raw[std::size_t(i)]));
    } else {
      s += std::to_string(raw[std::size_t(i)]);
    }
  }
  if (count > kMaxShownEntries) s += ", ...";
  return s;
}

}  // namespace

std::string doubleText(double v) {
  char buffer[64];
  // std::to_chars with no format writes the shortest text that reads back to the same double, and
  // 64 bytes hold any such result.
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, r.ptr);
}

const char* errorName(int code) {
  switch (code) {
// Each listed code returns its own constant name as text; any other code gives an empty string.
#define KOR_ERROR(name) \
  case name:            \
    return #name;
    KOR_ERROR(ERR_FAILED)
    KOR_ERROR(ERR_UNAVAILABLE)
    KOR_ERROR(ERR_TRIGGER_BUSY)
    KOR_ERROR(ERR_INIT_FAILED)
    KOR_ERROR(ERR_NO_SPACE)
    KOR_ERROR(ERR_BAD_HANDLE)
    KOR_ERROR(ERR_INTERNAL)
    KOR_ERROR(ERR_BAD_ARGUMENT)
    KOR_ERROR(ERR_NOT_APPLICABLE)
    KOR_ERROR(ERR_NO_SUCH_FILE)
    KOR_ERROR(ERR_BAD_COMBINATION)
    KOR_ERROR(ERR_TIMING_CONFLICT)
    KOR_ERROR(ERR_UNSUPPORTED)
    KOR_ERROR(ERR_NOT_SOFTWARE_TRIGGER)
    KOR_ERROR(ERR_TRIGGER_NOT_ACTIVE)
    KOR_ERROR(ERR_CONFIG_CONTENT)
    KOR_ERROR(ERR_FILE_ACCESS)
    KOR_ERROR(ERR_OUT_OF_RANGE)
    KOR_ERROR(ERR_BAD_ALIGNMENT)
    KOR_ERROR(ERR_KEY_NOT_FOUND)
#undef KOR_ERROR
    default:
      return "";
  }
}

std::unique_ptr<Session> Session::open(const std::string& path, std::string& error) {
  char message[512];
  // On failure MoxHost_open leaves its message in the buffer, which becomes the caller's error
  // text.
  MoxHostApplet* applet = MoxHost_open(path.c_str(), message, sizeof message);
  if (applet == nullptr) {
    error = message;
    return nullptr;
  }
  return std::unique_ptr<Session>(new Session(applet));
}

Session::~Session() {
  MoxHost_close(applet_);
}

int Session::start(int flags) {
  const int result = MoxHost_start(applet_, flags);
  // Records are indexed only after a successful start. Before that, recordById finds nothing and
  // read and write use their record-less forms.
  if (result == 0) indexRecords();
  return result;
}

// Walks the record tree with an explicit stack instead of recursion. A group's path is its
// displayName joined to its parent's path with '/', so top-level group 'Camera' holding group
// 'Exposure' gives its parameters the path 'Camera/Exposure'. Top-level non-group records get an
// empty path, and groups themselves are not indexed.
void Session::indexRecords() {
  if (fn().Fg_getParameterInfo == nullptr) return;
  // Top-level groups through `next`, the rest through the groups' children.
  std::vector<std::pair<const RegisterInfo*, std::string>> work;
  for (const RegisterInfo* g = fn().Fg_getParameterInfo(fg(), 0); g != nullptr; g = g->next) {
    work.emplace_back(g, "");
  }
  while (!work.empty()) {
    auto [r, parentPath] = work.back();
    work.pop_back();
    if (r->kind != RI_KIND_GROUP) {
      // emplace keeps the first record seen for a repeated id or name.
      byId_.emplace(r->paramId, r);
      if (r->paramName != nullptr) byName_.emplace(r->paramName, r);
      paths_[r] = parentPath;
      continue;
    }
    const std::string path = parentPath.empty() ? std::string(r->displayName ? r->displayName : "")
                                                : parentPath + "/" + r->displayName;
    for (int32_t i = 0; i < r->value.group.childCount; ++i) {
      if (r->value.group.children[i] != nullptr) work.emplace_back(r->value.group.children[i], path);
    }
  }
}

const RegisterInfo* Session::recordById(int id) const {
  const auto it = byId_.find(id);
  return it != byId_.end() ? it->second : nullptr;
}

const RegisterInfo* Session::recordByName(const std::string& name) const {
  const auto it = byName_.find(name);
  return it != byName_.end() ? it->second : nullptr;
}

std::string Session::groupPath(const RegisterInfo* record) const {
  const auto it = paths_.find(record);
  return it != paths_.end() ? it->second : "";
}

// If the applet gives no id for the name, the names it lists are searched and the id at the
// matching index is used. If that also fails, the applet's original negative answer is returned.
int Session::idOf(const std::string& name) const {
  if (fn().Fg_getParameterIdByName == nullptr) return ERR_UNAVAILABLE;
  const int id = fn().Fg_getParameterIdByName(fg(), name.c_str());
  if (id >= 0 || fn().Fg_getNrOfParameter == nullptr || fn().Fg_getParameterName == nullptr) return id;
  const int count = fn().Fg_getNrOfParameter(fg());
  for (int i = 0; i < count; ++i) {
    const char* listed = fn().Fg_getParameterName(fg(), i);
    if (listed != nullptr && name == listed) {
      const int byIndex = idAt(i);
      return byIndex >= 0 ? byIndex : id;
    }
  }
  return id;
}

std::vector<std::string> Session::parameterNames() const {
  std::vector<std::string> names;
  if (fn().Fg_getNrOfParameter == nullptr || fn().Fg_getParameterName == nullptr) return names;
  const int count = fn().Fg_getNrOfParameter(fg());
  for (int i = 0; i < count; ++i) {
    if (const char* name = fn().Fg_getParameterName(fg(), i); name != nullptr) names.emplace_back(name);
  }
  return names;
}

// A negative id from the applet is replaced by the paramId of the indexed record whose name is
// listed at that index, when that paramId is positive.
int Session::idAt(int index) const {
  if (fn().Fg_getParameterId == nullptr) return ERR_UNAVAILABLE;
  const int id = fn().Fg_getParameterId(fg(), index);
  if (id >= 0 || fn().Fg_getParameterName == nullptr) return id;
  const char* name = fn().Fg_getParameterName(fg(), index);
  const RegisterInfo* r = name != nullptr ? recordByName(name) : nullptr;
  return r != nullptr && r->paramId > 0 ? r->paramId : id;
}

int Session::description(const std::string& name, std::string& text) const {
  if (fn().Fg_getParameterWithType == nullptr || fn().Fg_freeParameterStringWithType == nullptr) {
    return ERR_UNAVAILABLE;
  }
  // The name goes in the value buffer; the applet hands back a copy of the description
  // whose address it writes over the start of that buffer.
  constexpr int kParamDescr = 24114;
  std::string buffer = name;
  // The buffer must hold both the NUL-terminated name and the pointer the applet writes back: for
  // 'ab' on a 64-bit host it grows to 8 bytes.
  buffer.resize(std::max(buffer.size() + 1, sizeof(char*)), '\0');
  const int result = fn().Fg_getParameterWithType(fg(), kParamDescr, buffer.data(), 0, VALTYPE_STRING_COPY);
  if (result != 0) return result;
  char* copy = nullptr;
  std::memcpy(&copy, buffer.data(), sizeof copy);
  text = copy != nullptr ? copy : "";
  // The description text is taken first; the result of freeing the copy is then returned.
  return fn().Fg_freeParameterStringWithType(fg(), kParamDescr, copy, 0, VALTYPE_STRING_COPY);
}

int Session::readText(int id, std::string& text) const {
  if (fn().Fg_getParameterWithType == nullptr) return ERR_UNAVAILABLE;
  char* copy = nullptr;
  const int result = fn().Fg_getParameterWithType(fg(), id, &copy, 0, VALTYPE_STRING_COPY);
  text = result == 0 && copy != nullptr ? copy : "";
  // Only a copy the applet actually handed back is freed.
  if (result == 0 && copy != nullptr && fn().Fg_freeParameterStringWithType != nullptr) {
    fn().Fg_freeParameterStringWithType(fg(), id, copy, 0, VALTYPE_STRING_COPY);
  }
  return result;
}

int Session::read(int id, std::string& text) const {
  if (fn().Fg_getParameterWithType == nullptr) return ERR_UNAVAILABLE;
  const RegisterInfo* r = recordById(id);
  // Without an indexed record, the value is read as an unsigned 32-bit number.
  const int kind = r != nullptr ? r->kind : RI_KIND_UINT;
  union {
    uint32_t u32;
    int32_t i32;
    uint64_t u64;
    int64_t i64;
    double d;
    char* s;
    unsigned char bytes[16];
  } v;
  // Zeroing means any part the applet does not fill reads as 0.
  std::memset(&v, 0, sizeof v);
  int result = 0;
  switch (kind) {
    case RI_KIND_INT:
    case RI_KIND_ENUM:
      result = fn().Fg_getParameterWithType(fg(), id, &v, 0, VALTYPE_INT32);
      text = std::to_string(v.i32);
      if (kind == RI_KIND_ENUM && result == 0 && !entryText(r, v.i32).empty())
        text += " (" + entryText(r, v.i32) + ")";
      break;
    case RI_KIND_UINT64:
      result = fn().Fg_getParameterWithType(fg(), id, &v, 0, VALTYPE_UINT64);
      text = std::to_string(v.u64);
      break;
    case RI_KIND_INT64:
      result = fn().Fg_getParameterWithType(fg(), id, &v, 0, VALTYPE_INT64);
      text = std::to_string(v.i64);
      break;
    case RI_KIND_DOUBLE:
      result = fn().Fg_getParameterWithType(fg(), id, &v, 0, VALTYPE_DOUBLE);
      text = doubleText(v.d);
      break;
    case RI_KIND_STRING:
      result = readText(id, text);
      text = "\"" + text + "\"";
      break;
    case RI_KIND_UINT_FIELD:
    case RI_KIND_INT_FIELD:
    case RI_KIND_DOUBLE_FIELD: {
      const bool doubles = kind == RI_KIND_DOUBLE_FIELD;
      const int32_t declared = doubles ? r->value.dblField.elementCount : r->value.u32Field.elementCount;
      // The declared element count is clamped to 0..1048576: -1 gives 0, and 2,000,000 gives
      // 1,048,576.
      const int32_t count = declared < 0 ? 0 : declared > (1 << 20) ? (1 << 20) : declared;
      const int elementType = doubles                     ? VALTYPE_DOUBLE
                              : kind == RI_KIND_INT_FIELD ? VALTYPE_INT32
                                                          : VALTYPE_UINT32;
      // Two 32-bit words per double element, plus two spare words at the end.
      std::vector<uint32_t> raw(std::size_t(count) * (doubles ? 2 : 1) + 2);
      FieldParameterAccess access{elementType, 0, uint32_t(count), raw.data()};
      result = fn().Fg_getParameterWithType(fg(), id, &access, 0, VALTYPE_FIELD_ACCESS);
      text = tableText(raw, elementType, count);
      break;
    }
    default:
      result = fn().Fg_getParameterWithType(fg(), id, &v, 0, VALTYPE_UINT32);
      text = std::to_string(v.u32);
      break;
  }
  // On any failure the caller gets an empty text, even where a text was built above.
  if (result != 0) text.clear();
  return result;
}

// Returns the applet's result, or 1 with problem set when the text cannot be turned into the
// parameter's type.
int Session::write(int id, const std::string& text, std::string& problem) const {
  if (fn().Fg_setParameterWithType == nullptr) return ERR_UNAVAILABLE;
  const RegisterInfo* r = recordById(id);
  const int kind = r != nullptr ? r->kind : -1;
  auto set = [&](const void* value, FgParamTypes type) {
    return fn().Fg_setParameterWithType(fg(), id, value, 0, type);
  };
  long long s = 0;
  unsigned long long u = 0;
  double d = 0;
  uint32_t u32 = 0;
  int32_t i32 = 0;
  uint64_t u64 = 0;
  int64_t i64 = 0;
  switch (kind) {
    case RI_KIND_UINT:
      if (!parseUnsigned(text, u) || u > UINT32_MAX) break;
      u32 = uint32_t(u);
      return set(&u32, VALTYPE_UINT32);
    case RI_KIND_INT:
      if (!parseSigned(text, s) || s < INT32_MIN || s > INT32_MAX) break;
      i32 = int32_t(s);
      return set(&i32, VALTYPE_INT32);
    case RI_KIND_ENUM: {
      int32_t value = 0;
      // A number is passed on as is, without checking it against the entries. Only other text is
      // looked up as a symbol, a text or a name known to the applet.
      if (parseSigned(text, s) && s >= INT32_MIN && s <= INT32_MAX) {
        value = int32_t(s);
      } else if (!enumValue(fn(), r, text, value)) {
        problem = "'" + text + "' is no entry of " + r->paramName;
        return 1;
      }
      return set(&value, VALTYPE_INT32);
    }
    case RI_KIND_UINT64:
      if (!parseUnsigned(text, u)) break;
      u64 = u;
      return set(&u64, VALTYPE_UINT64);
    case RI_KIND_INT64:
      if (!parseSigned(text, s)) break;
      i64 = s;
      return set(&i64, VALTYPE_INT64);
    case RI_KIND_DOUBLE:
      if (!parseDouble(text, d)) break;
      return set(&d, VALTYPE_DOUBLE);
    case RI_KIND_STRING:
      return set(text.c_str(), VALTYPE_STRING);
    case RI_KIND_UINT_FIELD:
    case RI_KIND_INT_FIELD:
    case RI_KIND_DOUBLE_FIELD:
      problem = "a table is not set from a single value";
      return 1;
    default:  // no record: the value's own form decides
      // Integers from INT32_MIN to UINT32_MAX are sent as int32 when negative and as uint32
      // otherwise: '-5' is int32 -5, '4000000000' is uint32. Larger integers such as '5000000000'
      // fall through to the double case, and text that is no number is sent as a string.
      if (parseSigned(text, s) && s >= INT32_MIN && s <= UINT32_MAX) {
        i32 = int32_t(s);
        u32 = uint32_t(s);
        return s < 0 ? set(&i32, VALTYPE_INT32) : set(&u32, VALTYPE_UINT32);
      }
      if (parseDouble(text, d)) return set(&d, VALTYPE_DOUBLE);
      return set(text.c_str(), VALTYPE_STRING);
  }
  problem = "'" + text + "' does not fit the parameter's type";
  return 1;
}

}  // namespace korhost
