// The tree command: a walk of the records through Fg_getParameterInfo, each group followed by
// its members one level deeper, each parameter on one line:
//     rw-  FG_WIDTH   = 1024 pixel  [32 .. 8192, step 32]
#include "record_tree.h"

#include <algorithm>
#include <cstring>
#include <iomanip>
#include <ostream>
#include <string>
#include <vector>

#include "applet_session.h"
#include "commands.h"
#include "record_text.h"

namespace korhost {
namespace {

constexpr int kIndent = 2;
// Entries shown of an enumeration; describe lists them all.
constexpr int32_t kMostEntries = 8;

std::string accessLetters(int mode) {
  return std::string((mode & ACCESS_R) != 0 ? "r" : "-") + ((mode & ACCESS_W) != 0 ? "w" : "-") +
         ((mode & ACCESS_C) != 0 ? "c" : "-");
}

const char* nameOf(const RegisterInfo* r) {
  return r->paramName != nullptr ? r->paramName : r->displayName != nullptr ? r->displayName : "?";
}

// "[16 .. 4096, step 16]", "[each 0 .. 4095]" or "{FG_GRAY, FG_GRAY16}" (a long list cut:
// "{A, B, ..., 60 in all}"); empty for a text.
std::string acceptedText(const RegisterInfo* r) {
  if (r->kind == RI_KIND_ENUM) {
    const int32_t count = r->value.enumeration.entryCount;
    std::string entries;
    for (int32_t i = 0; i < count && i < kMostEntries; ++i) entries += (i == 0 ? "" : ", ") + entryName(r, i);
    if (count > kMostEntries) entries += ", ..., " + std::to_string(count) + " in all";
    return "{" + entries + "}";
  }
  const std::string bounds = boundsText(r);
  if (bounds.empty()) return "";
  const bool table =
      r->kind == RI_KIND_UINT_FIELD || r->kind == RI_KIND_INT_FIELD || r->kind == RI_KIND_DOUBLE_FIELD;
  return (table ? "[each " : "[") + bounds + "]";
}

void printParameter(const Session& s, const RegisterInfo* r, int depth, std::size_t nameWidth,
                    std::ostream& out) {
  const bool readable = (r->accessMode & ACCESS_R) != 0;
  std::string value;
  if (!readable) {
    value = "(not readable)";
  } else if (const int code = s.read(r->paramId, value); code != 0) {
    value = "error " + std::to_string(code) + describeCode(code);
  } else {
    value = withUnit(value, r);
  }
  std::string accepted = acceptedText(r);
  // Where no value shows the unit, the values taken do.
  if (!readable && !accepted.empty()) accepted = withUnit(accepted, r);
  out << std::string(std::size_t(depth * kIndent), ' ') << accessLetters(r->accessMode) << "  " << std::left
      << std::setw(int(nameWidth)) << nameOf(r) << " = " << value << (accepted.empty() ? "" : "  " + accepted)
      << "\n";
}

void printRecords(const Session& s, const std::vector<const RegisterInfo*>& records, int depth,
                  std::ostream& out) {
  // The names of one group's parameters line up.
  std::size_t nameWidth = 0;
  for (const RegisterInfo* r : records) {
    if (r->kind != RI_KIND_GROUP) nameWidth = std::max(nameWidth, std::strlen(nameOf(r)));
  }
  for (const RegisterInfo* r : records) {
    if (r->kind != RI_KIND_GROUP) {
      printParameter(s, r, depth, nameWidth, out);
      continue;
    }
    out << std::string(std::size_t(depth * kIndent), ' ')
        << latin1ToUtf8(r->displayName != nullptr ? r->displayName : "") << "\n";
    std::vector<const RegisterInfo*> children;
    for (int32_t i = 0; i < r->value.group.childCount; ++i) {
      if (r->value.group.children[i] != nullptr) children.push_back(r->value.group.children[i]);
    }
    printRecords(s, children, depth + 1, out);
  }
}

}  // namespace

void printRecordTree(const Session& s, std::ostream& out) {
  std::vector<const RegisterInfo*> top;
  for (const RegisterInfo* r = s.fn().Fg_getParameterInfo(s.fg(), 0); r != nullptr; r = r->next)
    top.push_back(r);
  printRecords(s, top, 0, out);
}

}  // namespace korhost
