// Typed handles of design parameters: each knows its value type and direction, holds the
// identifier resolved once at start-up and is the one way a handler reads or writes the design.
//
// A handle hands its identifier, the value, DMA index 0 and the value type of its C++ type to
// the SDK's typed set or get on the inner handle of its applet object:
//
//   design.Device1_Process0_Buffer_0_XLength.write(width, true);    // a written parameter
//   const uint32_t level = design.Device1_..._FillLevel.read();      // a read one, codes thrown
//   design.Device1_..._FpgaTemperature.read(checkedOutput(out), true);
//
// A write takes exactly the handle's value type (no silent conversion); a read-only handle has
// no write and a write-only handle no read: such a call finds no function and stops the build.
// A null output is ERR_BAD_ARGUMENT and the SDK is not called; an SDK code other than 0
// (ERR_UNAVAILABLE for an unbound entry) is thrown as it is. Codes leave only when throwErrors
// is true. Design parameters found by name at the time of use get a handle made on the spot:
// kor::design::WriteU32(this, id).write(value, true).
#pragma once

#include <cstdint>
#include <type_traits>

#include "framework/FgQvWrapper.h"

namespace kor::design {

enum class Access { Read, Write, ReadWrite };

// Value kinds that are not one number.
struct Text {};   // read into the caller's text buffer (VALTYPE_STRING)
struct Table {};  // u32 entries: a run (VALTYPE_FIELD_ACCESS) or one entry (VALTYPE_FIELD_INT)

// The SDK value type of a numeric handle.
template <class T>
constexpr FgParamTypes valueTypeOf() {
  static_assert(std::is_same_v<T, uint32_t> || std::is_same_v<T, int32_t> || std::is_same_v<T, uint64_t> ||
                    std::is_same_v<T, int64_t> || std::is_same_v<T, double>,
                "a design value of 32 or 64 bits, a double, Text or Table");
  if constexpr (std::is_same_v<T, uint32_t>) return VALTYPE_UINT32;
  if constexpr (std::is_same_v<T, int32_t>) return VALTYPE_INT32;
  if constexpr (std::is_same_v<T, uint64_t>) return VALTYPE_UINT64;
  if constexpr (std::is_same_v<T, int64_t>) return VALTYPE_INT64;
  return VALTYPE_DOUBLE;
}

// What every handle shares: the applet object it belongs to, the identifier, and the two SDK
// calls (defined in DesignParam.cpp).
class DesignParamBase {
 public:
  DesignParamBase() = default;
  DesignParamBase(FgQvWrapper* owner, int32_t id) : owner_(owner), id_(id) {}

  // Set once: the owner when the object is made, the identifier by retrieveIds.
  void bind(FgQvWrapper* owner) { owner_ = owner; }
  void resolve(int32_t id) { id_ = id; }
  int32_t id() const { return id_; }

 protected:
  void put(const void* value, FgParamTypes type, bool throwErrors) const;
  void fetch(void* value, FgParamTypes type, bool throwErrors) const;

 private:
  FgQvWrapper* owner_ = nullptr;
  int32_t id_ = 0;
};

// A direction's operations exist only where the direction allows them (Enable is true).
template <bool Enable>
using Only = std::enable_if_t<Enable, int>;

template <class T, Access A>
class DesignParam : public DesignParamBase {
  static constexpr bool kReadable = A != Access::Write;
  static constexpr bool kWritable = A != Access::Read;

 public:
  using Value = T;
  static constexpr Access kAccess = A;
  using DesignParamBase::DesignParamBase;

  // Exactly the handle's value type: another type finds no write.
  template <class U, Only<kWritable && std::is_same_v<U, T>> = 0>
  void write(U value, bool throwErrors) const {
    put(&value, valueTypeOf<T>(), throwErrors);
  }
  template <bool R = kReadable, Only<R> = 0>
  void read(T* value, bool throwErrors) const {
    fetch(value, valueTypeOf<T>(), throwErrors);
  }
  // The value, codes thrown.
  template <bool R = kReadable, Only<R> = 0>
  T read() const {
    T value{};
    fetch(&value, valueTypeOf<T>(), true);
    return value;
  }
};

template <Access A>
class DesignParam<Text, A> : public DesignParamBase {
 public:
  using DesignParamBase::DesignParamBase;
  template <bool W = A != Access::Read, Only<W> = 0>
  void write(const char* text, bool throwErrors) const {
    put(text, VALTYPE_STRING, throwErrors);
  }
  template <bool R = A != Access::Write, Only<R> = 0>
  void read(char* buffer, bool throwErrors) const {
    fetch(buffer, VALTYPE_STRING, throwErrors);
  }
};

template <Access A>
class DesignParam<Table, A> : public DesignParamBase {
  static constexpr bool kReadable = A != Access::Write;
  static constexpr bool kWritable = A != Access::Read;

 public:
  using DesignParamBase::DesignParamBase;
  template <bool W = kWritable, Only<W> = 0>
  void write(const FieldParameterAccess& run, bool throwErrors) const {
    put(&run, VALTYPE_FIELD_ACCESS, throwErrors);
  }
  template <bool W = kWritable, Only<W> = 0>
  void write(const FieldParameterInt_s& entry, bool throwErrors) const {
    put(&entry, VALTYPE_FIELD_INT, throwErrors);
  }
  template <bool R = kReadable, Only<R> = 0>
  void read(FieldParameterAccess* run, bool throwErrors) const {
    fetch(run, VALTYPE_FIELD_ACCESS, throwErrors);
  }
  template <bool R = kReadable, Only<R> = 0>
  void read(FieldParameterInt_s* entry, bool throwErrors) const {
    fetch(entry, VALTYPE_FIELD_INT, throwErrors);
  }
};

// The kinds and directions of a design_params.def row, by the row's own tokens.
namespace row {
using U32 = uint32_t;
using I32 = int32_t;
using U64 = uint64_t;
using I64 = int64_t;
using DBL = double;
using STR = Text;
using FIELD = Table;
inline constexpr Access R = Access::Read;
inline constexpr Access W = Access::Write;
inline constexpr Access RW = Access::ReadWrite;
}  // namespace row

// Names for the handle types that tables of handles share.
using WriteU32 = DesignParam<uint32_t, Access::Write>;
using ReadU32 = DesignParam<uint32_t, Access::Read>;
using ReadWriteU32 = DesignParam<uint32_t, Access::ReadWrite>;
using WriteU64 = DesignParam<uint64_t, Access::Write>;
using WriteText = DesignParam<Text, Access::Write>;
using WriteTable = DesignParam<Table, Access::Write>;

}  // namespace kor::design
