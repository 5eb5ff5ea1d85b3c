// A parameter record as the host tool shows it: kind, access, unit and the values it takes.
#include "record_text.h"

#include <cstring>
#include <iomanip>
#include <ostream>
#include <utility>

#include "applet_session.h"

namespace korhost {
namespace {

// Works for any range record with `minimum`, `maximum` and `increment`. `std::to_string` picks its
// overload from the field type, so all four integer kinds print as whole numbers: u32 {16, 4096,
// 16} gives "16 .. 4096, step 16".
template <typename Range>
std::string rangeOf(const Range& r) {
  return std::to_string(r.minimum) + " .. " + std::to_string(r.maximum) + ", step " +
         std::to_string(r.increment);
}

// Table records carry no step, so only the bounds that each entry must keep are shown.
template <typename Field>
std::string eachOf(const Field& f) {
  return std::to_string(f.minimum) + " .. " + std::to_string(f.maximum);
}

}  // namespace

// `text` must be non-null and NUL-terminated; every byte is one code point.
std::string latin1ToUtf8(const char* text) {
  std::string utf8;
  for (const char* p = text; *p != '\0'; ++p) {
    // Going through unsigned char keeps bytes 0x80..0xFF positive, so the shift and mask below
    // work on 0..255.
    const auto c = static_cast<unsigned char>(*p);
    if (c < 0x80) {
      utf8 += static_cast<char>(c);
    } else {
      // A byte from 0x80 up becomes two bytes. 0xB5 gives 0xC0 | (0xB5 >> 6) = 0xC2, then 0x80 |
      // (0xB5 & 0x3F) = 0xB5.
      utf8 += static_cast<char>(0xC0 | (c >> 6));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return utf8;
}

std::string withUnit(const std::string& value, const RegisterInfo* r) {
  // A null record, a null unit and an empty unit all return `value` unchanged, so no trailing
  // space is added.
  return r != nullptr && r->unit != nullptr && *r->unit != '\0' ? value + " " + latin1ToUtf8(r->unit) : value;
}

const char* kindName(int kind) {
  switch (kind) {
    case RI_KIND_UINT:
      return "unsigned 32-bit";
    case RI_KIND_ENUM:
      return "enumeration";
    case RI_KIND_STRING:
      return "text";
    case RI_KIND_DOUBLE:
      return "double";
    case RI_KIND_UINT_FIELD:
      return "table of unsigned 32-bit";
    case RI_KIND_DOUBLE_FIELD:
      return "table of double";
    case RI_KIND_UINT64:
      return "unsigned 64-bit";
    case RI_KIND_INT:
      return "signed 32-bit";
    case RI_KIND_INT64:
      return "signed 64-bit";
    case RI_KIND_INT_FIELD:
      return "table of signed 32-bit";
    default:
      return "unknown";
  }
}

std::string accessText(int mode) {
  std::string s;
  for (const auto& [bit, word] :
       {std::pair<int, const char*>{ACCESS_R, "read"}, {ACCESS_W, "write"}, {ACCESS_C, "change"}}) {
    // Bits are tested in the fixed order R, W, C and other bits are ignored, so mode 5 gives
    // "read, change".
    if ((mode & bit) != 0) s += s.empty() ? word : std::string(", ") + word;
  }
  return s.empty() ? "none" : s;
}

// `r` must be non-null. Groups, enumerations, texts and unknown kinds give "", which
// `hasAcceptedValues` reads as "no bounds".
std::string boundsText(const RegisterInfo* r) {
  const auto& v = r->value;
  switch (r->kind) {
    case RI_KIND_UINT:
      return rangeOf(v.u32);
    case RI_KIND_INT:
      return rangeOf(v.i32);
    case RI_KIND_UINT64:
      return rangeOf(v.u64);
    case RI_KIND_INT64:
      return rangeOf(v.i64);
    case RI_KIND_DOUBLE:
      // Doubles go through `doubleText` rather than `std::to_string`, both here and for double
      // tables.
      return doubleText(v.dbl.minimum) + " .. " + doubleText(v.dbl.maximum) + ", step " +
             doubleText(v.dbl.increment);
    case RI_KIND_UINT_FIELD:
      return eachOf(v.u32Field);
    case RI_KIND_INT_FIELD:
      return eachOf(v.i32Field);
    case RI_KIND_DOUBLE_FIELD:
      return doubleText(v.dblField.minimum) + " .. " + doubleText(v.dblField.maximum);
    default:
      return "";
  }
}

// `i` must lie in 0 .. entryCount - 1; no bound is checked here. When there are no symbols,
// `entryTexts` is read.
std::string entryName(const RegisterInfo* r, int i) {
  const auto& e = r->value.enumeration;
  const char* symbol = e.entrySymbols != nullptr ? e.entrySymbols[i] : nullptr;
  const char* text = symbol != nullptr ? symbol : e.entryTexts[i];
  return text != nullptr ? text : "";
}

bool hasAcceptedValues(const RegisterInfo* r) {
  // An enumeration counts even with zero entries. A text kind has empty bounds, so it gives false.
  return r != nullptr && (r->kind == RI_KIND_ENUM || !boundsText(r).empty());
}

void describeAccepted(const RegisterInfo* r, std::ostream& out) {
  const auto& v = r->value;
  switch (r->kind) {
    case RI_KIND_UINT:
    case RI_KIND_INT:
    case RI_KIND_UINT64:
    case RI_KIND_INT64:
    case RI_KIND_DOUBLE:
      out << "  range: " << boundsText(r) << "\n";
      break;
    case RI_KIND_STRING:
      out << "  text: " << (v.string.stringValue != nullptr ? v.string.stringValue : "(none)") << "\n";
      break;
    case RI_KIND_UINT_FIELD:
      out << "  entries: " << v.u32Field.elementCount << ", each " << boundsText(r) << "\n";
      break;
    case RI_KIND_INT_FIELD:
      out << "  entries: " << v.i32Field.elementCount << ", each " << boundsText(r) << "\n";
      break;
    case RI_KIND_DOUBLE_FIELD:
      out << "  entries: " << v.dblField.elementCount << ", each " << boundsText(r) << "\n";
      break;
    case RI_KIND_ENUM:
      out << "  entries:\n";
      for (int32_t i = 0; i < v.enumeration.entryCount; ++i) {
        const char* symbol = v.enumeration.entrySymbols != nullptr ? v.enumeration.entrySymbols[i] : nullptr;
        const char* text = v.enumeration.entryTexts[i];
        // The value is right-aligned in six columns. The text is quoted only when it differs from
        // the symbol: symbol "FG_GRAY" with text "Gray" prints both, while equal strings print the
        // symbol once.
        out << "    " << std::right << std::setw(6) << v.enumeration.entryValues[i] << "  "
            << (symbol != nullptr ? symbol : "")
            << (text != nullptr && (symbol == nullptr || std::strcmp(text, symbol) != 0)
                    ? std::string("  \"") + text + "\""
                    : "")
            << "\n";
      }
      break;
    default:
      break;
  }
  // The unit line comes after the values for every kind, and is skipped when the unit is null or
  // empty.
  if (r->unit != nullptr && *r->unit != '\0') out << "  unit: " << latin1ToUtf8(r->unit) << "\n";
}

}  // namespace korhost
