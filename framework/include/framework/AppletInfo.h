// The identity query Info: the answer rules shared by every deliverable, applied to the
// deliverable's own identity texts and table of codes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace kor {

// How Info answers one code (the rows of a deliverable's info_codes.def).
enum class InfoAnswer {
  Fixed,
  Text,
  Icon,
  DesignImage,
  NullOut1,
  BoardHandle,
  DesignHandle,
  EnumValue,
  FirstZero,
  BothZero,
};

struct InfoCode {
  int32_t code;
  InfoAnswer answer;
  int32_t result;
  const char* text;  // what a Text answer hands out
};

// Symbolic enumeration names and their values.
using SymbolTable = std::map<std::string, int32_t>;

// What a deliverable supplies to Info.
struct AppletIdentity {
  const InfoCode* codes;
  std::size_t codeCount;
  // Fills the table of symbolic names; called once per process, on the first query that
  // needs the table.
  void (*collectSymbols)(SymbolTable& table);
};

// Answers one Info query (code, first, second, out1, out2) for `identity`. `out1` and `out2`
// point to pointer-sized slots; a null one is skipped. For the enumeration-value query `out1`
// is the symbolic name instead.
int answerInfo(const AppletIdentity& identity, int code, int first, int second, void* out1, void* out2);

// The symbolic-name table of `identity`, built on first use (thread-safe, once per process).
const SymbolTable& infoSymbolTable(const AppletIdentity& identity);

}  // namespace kor
