// The pieces every parameter handler is built from: the throwErrors frame, restore on failure,
// value checks, record updates and checked number conversions. Design parameters are written
// and read through their typed handles (framework/DesignParam.h: design.<name>.write(value, true)).
//
// A set handler runs four steps in this order (using namespace kor::handler):
//
//   void FgQvWrapperImpl::set_sdk_param_FG_X_P0(uint32_t value, bool throwErrors) {
//     run(throwErrors, [&] {
//       checkAtLeast(value, 16u);                      // 1. checks that change nothing:
//       checkAtMost(value, maximumOfX());              //    minimum, maximum, step
//       checkStep(value, 8u);
//       RestoreOnFailure keep(value_FG_X, value);      // 2. save and store
//       design.Design_X.write(value_FG_X, true);       // 3. checks on the stored value, writes
//       update_dynamic_range_FG_Y_P0();                // 4. dependent records, never throwing:
//       setAccess(*this, FG_Z, ACCESS_RWC);            //    quietly([&] { setMaximum(...); })
//     });
//   }
//
// Codes travel as a thrown int. `run` lets one leave only when throwErrors is true; the guard
// has put the member back by then, whichever way the handler left. Step 4 runs only when
// every write succeeded, since a thrown code skips it.
#pragma once

#include <cmath>
#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

#include "mox/mox_types.h"

namespace kor::handler {

// The throwErrors frame: a code thrown by the body leaves only when throwErrors is true.
// Anything that is not an int code passes unchanged.
template <class Body>
void run(bool throwErrors, Body&& body) {
  try {
    body();
  } catch (int) {
    if (throwErrors) throw;
  }
}

// Runs a dependent update that must never fail its caller: every exception is swallowed and
// whatever the update had not yet changed stays as it was.
template <class Body>
void quietly(Body&& body) noexcept {
  try {
    body();
  } catch (...) {
  }
}

// Step 2 of a handler: saves a member, stores the new value, and puts the saved value back
// when the scope is left by an exception. Success needs no call: leaving normally keeps it.
template <class T>
class RestoreOnFailure {
 public:
  RestoreOnFailure(T& member, const T& value)
      : member_(member), saved_(member), exceptionsAtStart_(std::uncaught_exceptions()) {
    member_ = value;
  }
  ~RestoreOnFailure() {
    if (std::uncaught_exceptions() > exceptionsAtStart_) member_ = saved_;
  }
  RestoreOnFailure(const RestoreOnFailure&) = delete;
  RestoreOnFailure& operator=(const RestoreOnFailure&) = delete;

  const T& saved() const { return saved_; }

 private:
  T& member_;
  T saved_;
  int exceptionsAtStart_;
};
template <class T, class U>
RestoreOnFailure(T&, const U&) -> RestoreOnFailure<T>;

// What a handler changed beyond its own member (design parameters written before a later step
// failed, access modes of other records), put back when the scope is left by an exception: each
// change is recorded once it was made and undone in reverse order, each undo quietly. Leaving
// normally keeps every change. Declared before the handler's RestoreOnFailure, it undoes after
// the member was put back, so an undo that re-applies state sees the old values.
class UndoOnFailure {
 public:
  UndoOnFailure() : exceptionsAtStart_(std::uncaught_exceptions()) {}
  ~UndoOnFailure() {
    if (std::uncaught_exceptions() <= exceptionsAtStart_) return;
    for (auto step = steps_.rbegin(); step != steps_.rend(); ++step) {
      try {
        (*step)();
      } catch (...) {
      }
    }
  }
  UndoOnFailure(const UndoOnFailure&) = delete;
  UndoOnFailure& operator=(const UndoOnFailure&) = delete;

  // Writes `value` to a design parameter (a failure throws its code); once it is written, a later
  // failure writes `previous` back.
  template <class Handle, class T>
  void write(const Handle& design, T value, T previous) {
    design.write(value, true);
    steps_.emplace_back([&design, previous] { design.write(previous, true); });
  }
  // Runs `undo` when a later step fails.
  void onFailure(std::function<void()> undo) { steps_.push_back(std::move(undo)); }

 private:
  std::vector<std::function<void()>> steps_;
  int exceptionsAtStart_;
};

// The bound takes the value's type (the second argument is not used for deduction).
template <class T>
struct Same {
  using type = T;
};

// Step 1 checks, in the order minimum, maximum, step.

template <class T>
void checkAtLeast(T value, typename Same<T>::type minimum) {
  if (value < minimum) throw static_cast<int>(ERR_OUT_OF_RANGE);
}
template <class T>
void checkAtMost(T value, typename Same<T>::type maximum) {
  if (value > maximum) throw static_cast<int>(ERR_OUT_OF_RANGE);
}
template <class T>
void checkStep(T value, typename Same<T>::type step) {
  if (step != 0 && value % step != 0) throw static_cast<int>(ERR_BAD_ALIGNMENT);
}
// A double that must lie in [minimum, maximum]; NaN lies nowhere and is refused too.
inline void checkBetween(double value, double minimum, double maximum) {
  if (!(value >= minimum && value <= maximum)) throw static_cast<int>(ERR_OUT_OF_RANGE);
}

// The value must equal the value of some row of an enumeration table (rows with a `value`).
// Compared in 64 bits, so an unsigned value above INT32_MAX never matches a negative row.
template <class Rows>
bool tableHas(const Rows& rows, int64_t value) {
  for (const auto& row : rows)
    if (static_cast<int64_t>(row.value) == value) return true;
  return false;
}
template <class Rows>
void checkInTable(const Rows& rows, int64_t value) {
  if (!tableHas(rows, value)) throw static_cast<int>(ERR_OUT_OF_RANGE);
}

// The whole handler of a parameter whose value goes to one design parameter: `check` refuses a
// value (step 1), the value is stored (step 2) and `toRegister(value)` written (step 3).
template <class T, class Check, class Handle, class ToRegister>
void storeAndWrite(bool throwErrors, T& member, T value, Check&& check, const Handle& design,
                   ToRegister&& toRegister) {
  run(throwErrors, [&] {
    check(value);
    RestoreOnFailure keep(member, value);
    design.write(toRegister(value), true);
  });
}

// Getters: a null output pointer is ERR_BAD_ARGUMENT; else the pointer is handed back.
template <class T>
T* checkedOutput(T* out) {
  if (!out) throw static_cast<int>(ERR_BAD_ARGUMENT);
  return out;
}

// A difference that forms a maximum: saturates at 0 instead of wrapping.
inline uint32_t differenceOrZero(uint32_t limit, uint32_t used) {
  return limit > used ? limit - used : 0;
}

// Step 3: an SDK result other than 0 is thrown as the code.
inline void throwIfFailed(int result) {
  if (result != 0) throw result;
}

// Step 4: a record's 32-bit maximum, minimum or access mode. A record that is missing or of
// another kind is left alone.
inline bool hasIntegerRange(const RegisterInfo* record) {
  return record && (record->kind == RI_KIND_UINT || record->kind == RI_KIND_INT ||
                    record->kind == RI_KIND_UINT_FIELD || record->kind == RI_KIND_INT_FIELD);
}
inline bool hasDoubleRange(const RegisterInfo* record) {
  return record && (record->kind == RI_KIND_DOUBLE || record->kind == RI_KIND_DOUBLE_FIELD);
}
inline void setRecordMaximum(RegisterInfo* record, uint32_t maximum) {
  if (hasIntegerRange(record)) record->value.u32.maximum = maximum;
}
inline void setRecordMinimum(RegisterInfo* record, uint32_t minimum) {
  if (hasIntegerRange(record)) record->value.u32.minimum = minimum;
}
inline void setRecordMaximum(RegisterInfo* record, double maximum) {
  if (hasDoubleRange(record)) record->value.dbl.maximum = maximum;
}
inline void setRecordAccess(RegisterInfo* record, int32_t accessMode) {
  if (record) record->accessMode = accessMode;
}
// The same, with the old access mode put back when a later step fails.
inline void setRecordAccess(RegisterInfo* record, int32_t accessMode, UndoOnFailure& undo) {
  if (!record) return;
  const int32_t previous = record->accessMode;
  record->accessMode = accessMode;
  undo.onFailure([record, previous] { record->accessMode = previous; });
}

// The record of an SDK parameter of process 0 in an applet object's registerInfoMap, or null.
// Looks only: a missing entry is never created.
template <class Wrapper>
RegisterInfo* recordOf(Wrapper& object, int32_t id) {
  const auto process = object.registerInfoMap.find(0);
  if (process == object.registerInfoMap.end()) return nullptr;
  const auto entry = process->second.find(id);
  return entry == process->second.end() ? nullptr : entry->second;
}
template <class Wrapper, class T>
void setMaximum(Wrapper& object, int32_t id, T maximum) {
  setRecordMaximum(recordOf(object, id), maximum);
}
template <class Wrapper>
void setMinimum(Wrapper& object, int32_t id, uint32_t minimum) {
  setRecordMinimum(recordOf(object, id), minimum);
}
template <class Wrapper>
void setAccess(Wrapper& object, int32_t id, int32_t accessMode) {
  setRecordAccess(recordOf(object, id), accessMode);
}
template <class Wrapper>
void setAccess(Wrapper& object, int32_t id, int32_t accessMode, UndoOnFailure& undo) {
  setRecordAccess(recordOf(object, id), accessMode, undo);
}

// The one way a double becomes an integer. NaN is refused with nanCode; infinities and values
// beyond the target type count as out of range (rangeCode); the rest is truncated toward zero.
template <class Int>
Int toIntegerChecked(long double value, int nanCode = ERR_OUT_OF_RANGE, int rangeCode = ERR_OUT_OF_RANGE) {
  static_assert(std::is_integral_v<Int>, "an integer target");
  if (std::isnan(value)) throw nanCode;
  // Both bounds are exact in the 64-bit mantissa of long double.
  const long double above = static_cast<long double>(std::numeric_limits<Int>::max()) + 1.0L;
  const long double below = static_cast<long double>(std::numeric_limits<Int>::min()) - 1.0L;
  if (!(value < above) || !(value > below)) throw rangeCode;
  return static_cast<Int>(value);
}

// All ones in the low `width` bits: width 0 gives 0, width 64 (or more) every bit.
inline uint64_t bitMask(unsigned width) {
  return width >= 64 ? ~uint64_t{0} : (uint64_t{1} << width) - 1;
}

// A tick count must fit the design register's width, else ERR_OUT_OF_RANGE.
inline uint64_t checkFitsWidth(uint64_t ticks, unsigned width) {
  if (ticks > bitMask(width)) throw static_cast<int>(ERR_OUT_OF_RANGE);
  return ticks;
}

}  // namespace kor::handler
