// Direct register access: typed reads and writes of the design's raw registers. A register of
// up to 32 bits travels as one 32-bit word at the value, whatever its type; a wider one as two
// (low, high), and only with a 64-bit integer type. A null value, a handle that is no register
// of the design, or another type on a wide register: ERR_BAD_ARGUMENT. A write to a register
// that can only be read is ERR_UNAVAILABLE, and a value above its width's maximum (its record's)
// ERR_OUT_OF_RANGE. In each of these cases the hardware is not called. Otherwise the hardware
// library's answer; a failed read leaves the value as it was.
#include <cstring>

#include "FgQvWrapperImpl.h"
#include "bixrt/bixrt.h"
#include "dorn_hw/dorn_hw.h"
#include "framework/handler_support.h"

namespace {

// Registers up to this width travel as one 32-bit word.
constexpr int kNarrowWidth = 32;

// The value types that carry the two words of a wide register: the 64-bit integers.
bool holdsEightBytes(FgParamTypes type) {
  return type == VALTYPE_INT64 || type == VALTYPE_UINT64;
}

}  // namespace

int FgQvWrapperImpl::readDirectRegister(int handle, void* value, FgParamTypes type) {
  const int width = BixGetRegisterBitRange(designHandle(), handle);
  if (value == nullptr || width < 1 || (width > kNarrowWidth && !holdsEightBytes(type))) {
    return ERR_BAD_ARGUMENT;
  }
  uint64_t word = 0;
  if (const int code = DornRegisterRead(boardHandle(), handle, &word); code != ERR_NONE) return code;
  const uint32_t words[2] = {static_cast<uint32_t>(word), static_cast<uint32_t>(word >> 32)};
  std::memcpy(value, words, width > kNarrowWidth ? sizeof words : sizeof words[0]);
  return ERR_NONE;
}

int FgQvWrapperImpl::writeDirectRegister(int handle, const void* value, FgParamTypes type) {
  const int width = BixGetRegisterBitRange(designHandle(), handle);
  if (value == nullptr || width < 1 || (width > kNarrowWidth && !holdsEightBytes(type))) {
    return ERR_BAD_ARGUMENT;
  }
  // Read-only, as its record says: refused like any read-only parameter.
  if (BixGetRegisterDirection(designHandle(), handle) == 0) return ERR_UNAVAILABLE;
  uint32_t words[2] = {0, 0};
  std::memcpy(words, value, width > kNarrowWidth ? sizeof words : sizeof words[0]);
  const uint64_t word = words[0] | (uint64_t{words[1]} << 32);
  if (word > kor::handler::bitMask(static_cast<unsigned>(width))) return ERR_OUT_OF_RANGE;
  return DornRegisterWrite(boardHandle(), handle, word);
}
