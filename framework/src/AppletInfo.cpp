// Answers of the identity query Info from a deliverable's identity and table of codes.
#include "framework/AppletInfo.h"

#include <cstdint>

#include "framework/AppletData.h"
#include "framework/FgQvWrapper.h"
#include "mox/mox_types.h"

namespace kor {
namespace {

// Stores a pointer into a caller's output slot; a null slot is skipped, so a caller may pass null
// for any output it does not want.
void writeSlot(void* slot, const void* value) {
  if (slot != nullptr) {
    *static_cast<const void**>(slot) = value;
  }
}

// Writes the size at the width of uintptr_t, so the slot must be pointer-sized, not int-sized.
void writeSize(void* slot, std::size_t size) {
  if (slot != nullptr) {
    *static_cast<uintptr_t*>(slot) = static_cast<uintptr_t>(size);
  }
}

// Linear scan of the identity's codes; with duplicate codes the first row wins, and an unknown
// code gives null.
const InfoCode* findCode(const AppletIdentity& identity, int code) {
  for (std::size_t i = 0; i < identity.codeCount; ++i) {
    if (identity.codes[i].code == code) {
      return &identity.codes[i];
    }
  }
  return nullptr;
}

// Starts from an empty table and lets the identity fill it; an identity without collectSymbols
// yields an empty table, in which every EnumValue query fails.
SymbolTable buildSymbolTable(const AppletIdentity& identity) {
  SymbolTable table;
  if (identity.collectSymbols != nullptr) {
    identity.collectSymbols(table);
  }
  return table;
}

}  // namespace

// The static is built from the identity of the first call only; later calls get that same table
// whatever identity they pass.
const SymbolTable& infoSymbolTable(const AppletIdentity& identity) {
  // A function-local static is initialised exactly once, and a thread that arrives while
  // another fills it waits for the filled table.
  static const SymbolTable table = buildSymbolTable(identity);
  return table;
}

int answerInfo(const AppletIdentity& identity, int code, int first, int second, void* out1, void* out2) {
  const InfoCode* row = findCode(identity, code);
  // A code without a row writes no output.
  if (row == nullptr) {
    return ERR_UNSUPPORTED;
  }
  switch (row->answer) {
    case InfoAnswer::Fixed:
      break;
    case InfoAnswer::Text:
      writeSlot(out2, row->text);
      break;
    case InfoAnswer::Icon:
      writeSize(out1, appletIconSize());
      writeSlot(out2, appletIcon());
      break;
    case InfoAnswer::DesignImage:
      writeSize(out1, rawBixSize());
      writeSlot(out2, rawBix());
      break;
    case InfoAnswer::NullOut1:
      writeSlot(out1, nullptr);
      break;
    case InfoAnswer::BoardHandle:
      // Passing null asks for the handle that runFgInit last cached, without replacing it.
      writeSlot(out1, FgQvWrapper::accessDeviceHandle(nullptr));
      break;
    case InfoAnswer::DesignHandle:
      writeSlot(out1, FgQvWrapper::accessDesignHandle(nullptr));
      break;
    case InfoAnswer::EnumValue: {
      if (out1 == nullptr) {
        return ERR_BAD_ARGUMENT;
      }
      const SymbolTable& table = infoSymbolTable(identity);
      // Here out1 is an input: the symbol name as a C string, whose table value becomes the answer
      // in place of row->result.
      auto found = table.find(static_cast<const char*>(out1));
      return found == table.end() ? ERR_BAD_ARGUMENT : found->second;
    }
    case InfoAnswer::FirstZero:
      if (first != 0) {
        return ERR_BAD_ARGUMENT;
      }
      break;
    case InfoAnswer::BothZero:
      if (first != 0 || second != 0) {
        return ERR_BAD_ARGUMENT;
      }
      break;
  }
  // Every answer kind except EnumValue and a refused argument ends with the row's own result.
  return row->result;
}

}  // namespace kor
