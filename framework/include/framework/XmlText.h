// XmlText: the text buffer the GenApi writers append to, and the two XML text filters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Appends pieces, escaped texts and numbers to one growing string, with no stream and
// no locale: integers in decimal, doubles as the %g conversion with 12 significant digits.
class XmlText {
 public:
  void reserve(std::size_t bytes) { buffer.reserve(bytes); }
  XmlText& text(std::string_view piece) {
    buffer.append(piece);
    return *this;
  }
  XmlText& text(const char* piece) { return text(std::string_view(piece != nullptr ? piece : "")); }
  // The piece with XML's five special characters replaced by their entities and each byte
  // above 127 (ISO 8859-1) written in UTF-8.
  XmlText& escaped(std::string_view piece);
  XmlText& escaped(const char* piece) { return escaped(std::string_view(piece != nullptr ? piece : "")); }
  XmlText& integer(int64_t value);
  XmlText& real(double value);

  const std::string& str() const { return buffer; }
  std::string take() { return std::move(buffer); }

 private:
  std::string buffer;
};

// Escapes the double quote, "&", the apostrophe, "<" and ">", and writes each byte above 127
// (an ISO 8859-1 character) as its UTF-8 form; every other byte is copied.
std::string xmlStringFilter(std::string text);
// Keeps ASCII letters anywhere, ASCII digits and "_" anywhere but at the text's first position.
std::string xmlNameFilter(std::string text);
