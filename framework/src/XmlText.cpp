// XmlText: escaping and number formatting for the GenApi writers; the name filter.
#include "framework/XmlText.h"

#include <charconv>

namespace {

const char* entityOf(char c) {
  switch (c) {
    case '"':
      return "&quot;";
    case '&':
      return "&amp;";
    case '\'':
      return "&apos;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    default:
      return nullptr;
  }
}

}  // namespace

// Record texts are ISO 8859-1 and the document is UTF-8: a byte above 127 is the code point
// of the same number, written as its two UTF-8 bytes.
XmlText& XmlText::escaped(std::string_view piece) {
  std::size_t runStart = 0;
  for (std::size_t i = 0; i < piece.size(); ++i) {
    const auto byte = static_cast<unsigned char>(piece[i]);
    const char* entity = entityOf(piece[i]);
    if (entity == nullptr && byte < 0x80) continue;
    buffer.append(piece.substr(runStart, i - runStart));
    if (entity != nullptr) {
      buffer.append(entity);
    } else {
      buffer.push_back(static_cast<char>(0xc0 | (byte >> 6)));
      buffer.push_back(static_cast<char>(0x80 | (byte & 0x3f)));
    }
    runStart = i + 1;
  }
  buffer.append(piece.substr(runStart));
  return *this;
}

XmlText& XmlText::integer(int64_t value) {
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  buffer.append(digits, result.ptr);
  return *this;
}

XmlText& XmlText::real(double value) {
  char digits[40];  // "-d.ddddddddddde-308" at most
  const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 12);
  buffer.append(digits, result.ptr);
  return *this;
}

std::string xmlStringFilter(std::string text) {
  XmlText out;
  out.escaped(text);
  return out.take();
}

std::string xmlNameFilter(std::string text) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    const bool digitOrUnderscore = (c >= '0' && c <= '9') || c == '_';
    if (letter || (digitOrUnderscore && i > 0)) result.push_back(c);
  }
  return result;
}
