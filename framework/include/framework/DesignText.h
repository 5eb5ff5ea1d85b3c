// Reading the design's own description texts: counts, bit widths, indexed names and fields.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

namespace kor::design_text {

inline bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// A count of the design: a text of exactly one digit, else 0.
inline int countOf(const std::string& text) {
  return text.size() == 1 && isDigit(text[0]) ? text[0] - '0' : 0;
}

// Bits per component: the first two characters count ("14", "08", "160" gives 16); a text of
// one digit ("8") is that digit; anything else that is not digits gives 0.
inline int bitsOf(const std::string& text) {
  const std::string head = text.substr(0, 2);
  if (head.empty() || !std::all_of(head.begin(), head.end(), isDigit)) return 0;
  return std::stoi(head);
}

// `name` followed by the digit of `index` (below 10: counts are one digit).
inline std::string indexed(const char* name, int index) {
  return name + std::string(1, static_cast<char>('0' + index));
}

// A design text into a field, cut to fit with its NUL.
template <std::size_t N>
void copyField(char (&field)[N], const std::string& text) {
  const std::size_t length = std::min(text.size(), N - 1);
  std::memcpy(field, text.data(), length);
  field[length] = '\0';
}

}  // namespace kor::design_text
