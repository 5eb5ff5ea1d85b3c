// Design-parameter handles: a direction offers only its own operations, a write only the
// handle's value type, and a handle without an SDK answers ERR_UNAVAILABLE.
#include <gtest/gtest.h>

#include <type_traits>

#include "framework/DesignParam.h"

namespace {

using namespace kor::design;

// true only when write(value, true) can be called on a const handle with exactly this argument
// type. Any other case falls to this false default through void_t.
template <class Handle, class Value, class = void>
struct CanWrite : std::false_type {};
template <class Handle, class Value>
struct CanWrite<Handle, Value,
                std::void_t<decltype(std::declval<const Handle&>().write(std::declval<Value>(), true))>>
    : std::true_type {};

// The same test for read, which takes an output pointer.
template <class Handle, class Out, class = void>
struct CanRead : std::false_type {};
template <class Handle, class Out>
struct CanRead<Handle, Out,
               std::void_t<decltype(std::declval<const Handle&>().read(std::declval<Out>(), true))>>
    : std::true_type {};

// Direction.
static_assert(CanWrite<WriteU32, uint32_t>::value && !CanRead<WriteU32, uint32_t*>::value);
static_assert(!CanWrite<ReadU32, uint32_t>::value && CanRead<ReadU32, uint32_t*>::value);
static_assert(CanWrite<ReadWriteU32, uint32_t>::value && CanRead<ReadWriteU32, uint32_t*>::value);
static_assert(!CanRead<WriteText, char*>::value && CanWrite<WriteText, const char*>::value);
static_assert(CanRead<DesignParam<Text, Access::Read>, char*>::value &&
              !CanWrite<DesignParam<Text, Access::Read>, const char*>::value);
// Table handles write a FieldParameterAccess. A read handle of Table takes no FieldParameterInt_s
// write.
static_assert(CanWrite<WriteTable, FieldParameterAccess>::value &&
              !CanRead<WriteTable, FieldParameterAccess*>::value);
static_assert(!CanWrite<DesignParam<Table, Access::Read>, FieldParameterInt_s>::value);
// Value type: no silent conversion into a write.
static_assert(!CanWrite<WriteU32, int32_t>::value && !CanWrite<WriteU32, double>::value);
static_assert(!CanWrite<DesignParam<double, Access::Write>, uint32_t>::value);
static_assert(CanWrite<DesignParam<int32_t, Access::Write>, int32_t>::value);
static_assert(!CanRead<ReadU32, int32_t*>::value);

// A default-built handle has no object behind it. Failures reach the caller as thrown int codes.
TEST(DesignParamHandle, WithoutAnObjectItAnswersUnavailableAndANullOutputIsRefusedFirst) {
  const ReadWriteU32 handle;
  uint32_t value = 7;
  int code = 0;
  try {
    handle.read(&value, true);
  } catch (int thrown) {
    code = thrown;
  }
  // The unavailable read throws before it touches the output, so value keeps 7.
  EXPECT_EQ(code, ERR_UNAVAILABLE);
  EXPECT_EQ(value, 7u);
  // If this read did not throw, code would keep ERR_UNAVAILABLE and the next check would fail. So
  // the null output is refused before the missing object is noticed.
  try {
    handle.read(nullptr, true);
  } catch (int thrown) {
    code = thrown;
  }
  EXPECT_EQ(code, ERR_BAD_ARGUMENT);
  // With false as its second argument, the same unbound write does not throw.
  EXPECT_NO_THROW(handle.write(uint32_t{1}, false));
}

}  // namespace
