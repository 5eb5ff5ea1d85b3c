// Parser of the design description format (FORMAT.md): strict, every fault refuses the image.
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "bixrt/bixrt_design.h"

namespace standin {
namespace {

// Reads a text image line by line into a DesignDescription: an exact magic line, one 'name' line,
// then item lines (group, param, range, unit, enum, event, register) up to 'end', with blank and
// '#' lines skipped after the magic. Parser keeps a stage that decides which lines may come next,
// the current group path, and name indexes that reject duplicates and let range, unit and enum
// lines refer back to an earlier param. After the last line, finish() checks each start value
// against its range and entries. Any fault throws ParseError, which parseDesign turns into a null
// result plus message text.
constexpr std::size_t kMaxImageSize = 16u << 20;
// Counted after a trailing carriage return is dropped and without the newline.
constexpr std::size_t kMaxLineLength = 4096;
constexpr std::size_t kMaxNameLength = 255;
// Largest N accepted in a 'u32table:N' type; N must also be at least 1.
constexpr uint32_t kMaxTableSize = 1u << 20;

struct ParseError {
  std::string text;
};

// Every parsing fault ends here; the throw unwinds out of Parser::run to parseDesign, so a partly
// parsed description is never returned.
[[noreturn]] void fail(std::size_t line, const std::string& text) {
  throw ParseError{"line " + std::to_string(line) + ": " + text};
}

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Splits a line into leading fields; the rest of the line stays available as text.
class Fields {
 public:
  Fields(std::string_view line, std::size_t number) : rest_(trim(line)), number_(number) {}

  // Takes the run of non-blank characters at the front. With nothing left it fails naming what was
  // expected, e.g. 'missing type'.
  std::string_view next(const char* what) {
    if (rest_.empty()) fail(number_, std::string("missing ") + what);
    std::size_t end = 0;
    while (end < rest_.size() && !isBlank(rest_[end])) ++end;
    std::string_view field = rest_.substr(0, end);
    rest_ = trim(rest_.substr(end));
    return field;
  }
  std::string_view rest() const { return rest_; }
  void expectEnd() const {
    if (!rest_.empty()) fail(number_, "unexpected '" + std::string(rest_) + "'");
  }
  std::size_t line() const { return number_; }

 private:
  std::string_view rest_;
  std::size_t number_;
};

// Allows 1 to 255 characters, using only letters, digits, '_', '.' and '-', so a name never holds
// blanks or '/'.
std::string checkedName(std::string_view s, std::size_t line) {
  if (s.empty() || s.size() > kMaxNameLength) fail(line, "bad name length");
  for (char c : s) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '.' || c == '-';
    if (!ok) fail(line, "bad character in name '" + std::string(s) + "'");
  }
  return std::string(s);
}

// Accepts decimal or a '0x'/'0X' hex prefix, and only if every character is consumed: '0x1F' gives
// 31, '0x' alone stays base 10 and fails on the 'x', and '12a' fails. Sign characters are
// rejected.
bool parseUnsigned(std::string_view s, uint64_t& out) {
  int base = 10;
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s.remove_prefix(2);
  }
  if (s.empty() || s[0] == '-' || s[0] == '+') return false;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), out, base);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// The magnitude is parsed unsigned, so hex also works with a sign: '-0x10' gives -16. The negative
// limit is one above the positive one, so a magnitude of 2^63 maps straight to INT64_MIN without
// negating a value that does not fit.
bool parseSigned(std::string_view s, int64_t& out) {
  const bool negative = !s.empty() && s[0] == '-';
  if (negative) s.remove_prefix(1);
  uint64_t magnitude = 0;
  if (!parseUnsigned(s, magnitude)) return false;
  if (negative) {
    if (magnitude > uint64_t(INT64_MAX) + 1) return false;
    out = magnitude == uint64_t(INT64_MAX) + 1 ? INT64_MIN : -int64_t(magnitude);
  } else {
    if (magnitude > uint64_t(INT64_MAX)) return false;
    out = int64_t(magnitude);
  }
  return true;
}

// Rejects a leading '+', leftover text, values out of double range, and infinities or NaN, so
// later comparisons never see a NaN.
bool parseDouble(std::string_view s, double& out) {
  if (s.empty() || s[0] == '+') return false;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

// A number of the given parameter type (tables: one 32-bit entry).
DesignNumber parseNumber(std::string_view s, ParamType type, std::size_t line) {
  DesignNumber n;
  bool ok = false;
  switch (type) {
    case ParamType::U32:
    case ParamType::U32Table:
      // Table entries are checked as u32, so '4294967296' fails for both U32 and U32Table.
      ok = parseUnsigned(s, n.u) && n.u <= UINT32_MAX;
      break;
    case ParamType::U64:
      ok = parseUnsigned(s, n.u);
      break;
    case ParamType::I32:
      ok = parseSigned(s, n.i) && n.i >= INT32_MIN && n.i <= INT32_MAX;
      break;
    case ParamType::I64:
      ok = parseSigned(s, n.i);
      break;
    case ParamType::Double:
      ok = parseDouble(s, n.d);
      break;
    case ParamType::String:
      break;
  }
  if (!ok) fail(line, "bad number '" + std::string(s) + "'");
  return n;
}

bool isSignedType(ParamType t) {
  return t == ParamType::I32 || t == ParamType::I64;
}

// -1, 0, 1 as a is below, equal to or above b.
int compare(const DesignNumber& a, const DesignNumber& b, ParamType type) {
  if (type == ParamType::Double) return a.d < b.d ? -1 : (a.d > b.d ? 1 : 0);
  if (isSignedType(type)) return a.i < b.i ? -1 : (a.i > b.i ? 1 : 0);
  return a.u < b.u ? -1 : (a.u > b.u ? 1 : 0);
}

bool sameNumber(const DesignNumber& a, const DesignNumber& b, ParamType type) {
  return compare(a, b, type) == 0;
}

// Resets tableSize to 0 first, so only a table type leaves it non-zero. 'u32table:16' gives
// U32Table with size 16, while 'u32table:0' and 'u32table:0x100001' fail.
ParamType parseType(std::string_view s, uint32_t& tableSize, std::size_t line) {
  tableSize = 0;
  if (s == "u32") return ParamType::U32;
  if (s == "i32") return ParamType::I32;
  if (s == "u64") return ParamType::U64;
  if (s == "i64") return ParamType::I64;
  if (s == "double") return ParamType::Double;
  if (s == "string") return ParamType::String;
  constexpr std::string_view table = "u32table:";
  if (s.substr(0, table.size()) == table) {
    uint64_t n = 0;
    if (!parseUnsigned(s.substr(table.size()), n) || n < 1 || n > kMaxTableSize) fail(line, "bad table size");
    tableSize = uint32_t(n);
    return ParamType::U32Table;
  }
  fail(line, "unknown type '" + std::string(s) + "'");
}

// Drops one pair of surrounding double quotes only when both ends have one: '"a b"' gives a b,
// while '"a' is kept as written.
std::string unquoted(std::string_view s) {
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
  return std::string(s);
}

class Parser {
 public:
  // Splits on '\n', strips one trailing '\r' per line, and allows only tab and printable ASCII. A
  // last line without a newline is still parsed, and a final newline adds no empty line, so
  // 'KORDESIGN 1\nname x\nend\n' is three lines.
  std::shared_ptr<DesignDescription> run(const char* data, std::size_t size) {
    if (data == nullptr || size == 0) fail(0, "empty image");
    if (size > kMaxImageSize) fail(0, "image too large");
    std::size_t pos = 0;
    std::size_t number = 0;
    while (pos < size) {
      const char* begin = data + pos;
      const void* nl = std::memchr(begin, '\n', size - pos);
      std::size_t length = nl != nullptr ? std::size_t(static_cast<const char*>(nl) - begin) : size - pos;
      pos += length + (nl != nullptr ? 1 : 0);
      ++number;
      if (length > 0 && begin[length - 1] == '\r') --length;
      if (length > kMaxLineLength) fail(number, "line too long");
      for (std::size_t k = 0; k < length; ++k) {
        const unsigned char c = static_cast<unsigned char>(begin[k]);
        if (!(c == '\t' || (c >= 0x20 && c < 0x7f))) fail(number, "bad byte");
      }
      line(std::string_view(begin, length), number);
    }
    if (stage_ != Stage::AfterEnd) fail(number, "missing 'end' (image cut short?)");
    finish();
    return design_;
  }

 private:
  enum class Stage { Magic, Name, Items, AfterEnd };

  // The magic line is compared untrimmed and must be the very first line, so no blank or comment
  // may come before it. After 'end', blank and '#' lines are still skipped, but any other text
  // fails.
  void line(std::string_view text, std::size_t number) {
    if (stage_ == Stage::Magic) {
      if (text != "KORDESIGN 1") fail(number, "not a design description");
      stage_ = Stage::Name;
      return;
    }
    const std::string_view t = trim(text);
    if (t.empty() || t[0] == '#') return;
    if (stage_ == Stage::AfterEnd) fail(number, "text after 'end'");
    Fields f(t, number);
    const std::string_view keyword = f.next("keyword");
    if (stage_ == Stage::Name) {
      if (keyword != "name") fail(number, "expected 'name'");
      design_->name = checkedName(f.next("design name"), number);
      f.expectEnd();
      stage_ = Stage::Items;
      // Items before the first 'group' line get a path that holds only the design name.
      groupPath_ = {design_->name};
      return;
    }
    if (keyword == "end") {
      f.expectEnd();
      stage_ = Stage::AfterEnd;
    } else if (keyword == "group") {
      group(f);
    } else if (keyword == "param") {
      param(f);
    } else if (keyword == "range") {
      range(f);
    } else if (keyword == "unit") {
      unit(f);
    } else if (keyword == "enum") {
      enumEntry(f);
    } else if (keyword == "event") {
      event(f);
    } else if (keyword == "register") {
      reg(f);
    } else {
      fail(number, "unknown keyword '" + std::string(keyword) + "'");
    }
  }

  // The new path replaces the current one and is not joined to it or to the design name: 'group a
  // / b' sets [a, b]. Parts are trimmed but not name-checked, and an empty part, as in 'a//b' or
  // after a trailing '/', fails.
  void group(Fields& f) {
    std::vector<std::string> path;
    std::string_view rest = f.rest();
    if (rest.empty()) fail(f.line(), "missing group path");
    while (true) {
      const std::size_t slash = rest.find('/');
      const std::string_view part = trim(rest.substr(0, slash));
      if (part.empty()) fail(f.line(), "empty group name");
      path.emplace_back(part);
      if (slash == std::string_view::npos) break;
      rest = rest.substr(slash + 1);
    }
    groupPath_ = std::move(path);
  }

  // Syntax is 'param NAME TYPE ACCESS START'. A string start takes the whole rest of the line,
  // blanks included; a numeric start must be a single field in the parameter's type.
  void param(Fields& f) {
    DesignParam p;
    p.name = checkedName(f.next("parameter name"), f.line());
    p.type = parseType(f.next("type"), p.tableSize, f.line());
    const std::string_view access = f.next("access");
    if (access == "r") {
      p.access = ParamAccess::Read;
    } else if (access == "w") {
      p.access = ParamAccess::Write;
    } else if (access == "rw") {
      p.access = ParamAccess::ReadWrite;
    } else {
      fail(f.line(), "bad access '" + std::string(access) + "'");
    }
    if (f.rest().empty()) fail(f.line(), "missing start value");
    if (p.type == ParamType::String) {
      p.startText = unquoted(f.rest());
    } else {
      p.start = parseNumber(f.next("start value"), p.type, f.line());
      f.expectEnd();
    }
    p.groupPath = groupPath_;
    // The stored index is the position the parameter is about to take in params, which is what
    // earlierParam looks up.
    if (!paramIndex_.emplace(p.name, design_->params.size()).second)
      fail(f.line(), "duplicate parameter " + p.name);
    design_->params.push_back(std::move(p));
  }

  // Returns a reference into params. It stays valid because range, unit and enum lines only change
  // an existing entry and never append to params.
  DesignParam& earlierParam(Fields& f) {
    const std::string name(f.next("parameter name"));
    const auto it = paramIndex_.find(name);
    if (it == paramIndex_.end()) fail(f.line(), "no parameter '" + name + "' defined before");
    return design_->params[it->second];
  }

  // Syntax is 'range NAME MIN MAX STEP', with all three in the parameter's type. A step of 0
  // passes, and unsigned types cannot be negative at all. The start value is checked against the
  // range only in finish().
  void range(Fields& f) {
    DesignParam& p = earlierParam(f);
    if (p.type == ParamType::String) fail(f.line(), "a text has no range");
    if (p.hasRange) fail(f.line(), "second range of " + p.name);
    p.minimum = parseNumber(f.next("minimum"), p.type, f.line());
    p.maximum = parseNumber(f.next("maximum"), p.type, f.line());
    p.step = parseNumber(f.next("step"), p.type, f.line());
    f.expectEnd();
    if (compare(p.minimum, p.maximum, p.type) > 0) fail(f.line(), "minimum above maximum");
    if ((p.type == ParamType::Double && p.step.d < 0) || (isSignedType(p.type) && p.step.i < 0)) {
      fail(f.line(), "negative step");
    }
    p.hasRange = true;
  }

  // Takes the rest of the line as written, so a unit may contain blanks.
  void unit(Fields& f) {
    DesignParam& p = earlierParam(f);
    if (!p.unit.empty()) fail(f.line(), "second unit of " + p.name);
    if (f.rest().empty()) fail(f.line(), "missing unit");
    p.unit = std::string(f.rest());
  }

  // 'enum mode 2 FAST quick mode' gives value 2, symbol FAST and text 'quick mode'; with no text,
  // the symbol is used as the text. Value and symbol must each be unique within the parameter.
  void enumEntry(Fields& f) {
    DesignParam& p = earlierParam(f);
    if (p.type != ParamType::U32 && p.type != ParamType::I32) fail(f.line(), "only u32 and i32 take entries");
    DesignEnumEntry e;
    const DesignNumber n = parseNumber(f.next("value"), p.type, f.line());
    e.value = p.type == ParamType::U32 ? int64_t(n.u) : n.i;
    e.symbol = checkedName(f.next("symbol"), f.line());
    e.text = f.rest().empty() ? e.symbol : std::string(f.rest());
    for (const DesignEnumEntry& other : p.entries) {
      if (other.value == e.value || other.symbol == e.symbol) fail(f.line(), "duplicate entry of " + p.name);
    }
    p.entries.push_back(std::move(e));
  }

  // The kind is any signed 32-bit number, decimal or hex. Event names only need to be unique among
  // events.
  void event(Fields& f) {
    DesignEvent e;
    e.name = checkedName(f.next("event name"), f.line());
    int64_t kind = 0;
    const std::string_view k = f.next("event kind");
    if (!parseSigned(k, kind) || kind < INT32_MIN || kind > INT32_MAX) fail(f.line(), "bad event kind");
    f.expectEnd();
    e.kind = int32_t(kind);
    if (!eventNames_.insert(e.name).second) fail(f.line(), "duplicate event " + e.name);
    design_->events.push_back(std::move(e));
  }

  // Only 'r' and 'rw' are accepted as directions, unlike param access, and the width must be 1 to
  // 64 bits.
  void reg(Fields& f) {
    DesignRegister r;
    r.name = checkedName(f.next("register name"), f.line());
    const std::string_view direction = f.next("direction");
    if (direction == "r") {
      r.writable = false;
    } else if (direction == "rw") {
      r.writable = true;
    } else {
      fail(f.line(), "bad direction '" + std::string(direction) + "'");
    }
    uint64_t bits = 0;
    if (!parseUnsigned(f.next("bit width"), bits) || bits < 1 || bits > 64) fail(f.line(), "bad bit width");
    f.expectEnd();
    r.bits = int(bits);
    if (!registerNames_.insert(r.name).second) fail(f.line(), "duplicate register " + r.name);
    design_->registers.push_back(std::move(r));
  }

  // Start values against their own limits and entries.
  void finish() {
    for (const DesignParam& p : design_->params) {
      if (p.hasRange &&
          (compare(p.start, p.minimum, p.type) < 0 || compare(p.start, p.maximum, p.type) > 0)) {
        fail(0, "start value of " + p.name + " outside its range");
      }
      if (!p.entries.empty()) {
        bool found = false;
        for (const DesignEnumEntry& e : p.entries) {
          // Both fields get the entry value, so the comparison works whether the type compares the
          // unsigned or the signed field.
          DesignNumber n;
          n.u = uint64_t(e.value);
          n.i = e.value;
          found = found || sameNumber(n, p.start, p.type);
        }
        if (!found) fail(0, "start value of " + p.name + " is no entry");
      }
    }
  }

  Stage stage_ = Stage::Magic;
  std::shared_ptr<DesignDescription> design_ = std::make_shared<DesignDescription>();
  std::vector<std::string> groupPath_;
  std::unordered_map<std::string, std::size_t> paramIndex_;
  std::unordered_set<std::string> eventNames_, registerNames_;
};

}  // namespace

std::shared_ptr<const DesignDescription> parseDesign(const char* data, std::size_t size, std::string* error) {
  try {
    return Parser().run(data, size);
  } catch (const ParseError& e) {
    if (error != nullptr) *error = e.text;
    return nullptr;
  }
}

}  // namespace standin
