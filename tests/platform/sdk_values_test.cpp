// Typed values of the stand-in SDK's parameters: conversions between the caller's type
// and the parameter's, limits, entries, texts handed out and tables.
#include <cmath>
#include <cstring>

#include "platform_support.h"

using namespace platformtest;

namespace {

// One write of a typed value and the code it gets.
struct WriteCase {
  const char* name;
  FgParamTypes type;
  int64_t signedValue;  // written in the caller's type
  // Used only by the VALTYPE_DOUBLE cases.
  double doubleValue;
  // The code Fg_setParameterWithType must return.
  int expected;
};

// An integer write is accepted through any integer type whose value lies in the parameter's range;
// a double, a text or a table type is not applicable to an integer parameter. An unknown type (77)
// is refused as a bad argument. Gain refuses NaN and integer types. Temperature and DNA are
// read-only. Mirror refuses 2^32 arriving through a 64-bit type.
TEST_F(InnerHandleTest, ConvertsAndChecksWrittenValues) {
  const WriteCase cases[] = {
      {"XLength", VALTYPE_UINT32, 512, 0, 0},
      {"XLength", VALTYPE_INT32, 256, 0, 0},  // any integer type that holds the value
      {"XLength", VALTYPE_UINT64, 4096, 0, 0},
      {"XLength", VALTYPE_INT32, -16, 0, ERR_OUT_OF_RANGE},
      {"XLength", VALTYPE_UINT32, 8, 0, ERR_OUT_OF_RANGE},     // below the range
      {"XLength", VALTYPE_UINT32, 8208, 0, ERR_OUT_OF_RANGE},  // above the range
      {"XLength", VALTYPE_DOUBLE, 0, 512.0, ERR_NOT_APPLICABLE},
      {"XLength", VALTYPE_STRING, 0, 0, ERR_NOT_APPLICABLE},
      {"XLength", VALTYPE_FIELD_INT, 0, 0, ERR_NOT_APPLICABLE},
      {"XLength", FgParamTypes(77), 0, 0, ERR_BAD_ARGUMENT},
      {"BayerInit", VALTYPE_INT32, 1, 0, 0},
      {"BayerInit", VALTYPE_INT32, 2, 0, ERR_OUT_OF_RANGE},  // no entry
      {"Mirror", VALTYPE_UINT64, int64_t(1) << 32, 0, ERR_OUT_OF_RANGE},
      {"Offset", VALTYPE_INT64, INT64_MIN, 0, 0},
      {"Offset", VALTYPE_UINT32, 7, 0, 0},
      {"Gain", VALTYPE_DOUBLE, 0, 2.5, 0},
      {"Gain", VALTYPE_DOUBLE, 0, std::nan(""), ERR_OUT_OF_RANGE},
      {"Gain", VALTYPE_UINT32, 2, 0, ERR_NOT_APPLICABLE},
      {"Temperature", VALTYPE_DOUBLE, 0, 1.0, ERR_NOT_APPLICABLE},  // read-only
      {"DNA", VALTYPE_UINT64, 1, 0, ERR_NOT_APPLICABLE},
  };
  // Every typed copy of the case is made, and the pointer matching c.type is passed. Any other
  // type gets the text "12".
  for (const WriteCase& c : cases) {
    int32_t i32 = int32_t(c.signedValue);
    uint32_t u32 = uint32_t(c.signedValue);
    int64_t i64 = c.signedValue;
    uint64_t u64 = uint64_t(c.signedValue);
    double d = c.doubleValue;
    const char* text = "12";
    const void* value = c.type == VALTYPE_INT32    ? static_cast<const void*>(&i32)
                        : c.type == VALTYPE_UINT32 ? static_cast<const void*>(&u32)
                        : c.type == VALTYPE_INT64  ? static_cast<const void*>(&i64)
                        : c.type == VALTYPE_UINT64 ? static_cast<const void*>(&u64)
                        : c.type == VALTYPE_DOUBLE ? static_cast<const void*>(&d)
                                                   : static_cast<const void*>(text);
    EXPECT_EQ(Fg_setParameterWithType(fg, id(c.name), value, 0, c.type), c.expected)
        << c.name << " type " << c.type << " value " << c.signedValue << "/" << c.doubleValue;
  }
  // The last accepted write of each parameter wins: 4096 through UINT64, 7 after INT64_MIN, and
  // 2.5.
  EXPECT_EQ(moxtest::valueOf("XLength"), "4096");
  EXPECT_EQ(moxtest::valueOf("Offset"), "7");
  EXPECT_EQ(moxtest::valueOf("Gain"), "2.5");
}

TEST_F(InnerHandleTest, RefusesNullValuesAndOtherDmaIndexes) {
  uint32_t v = 16;
  EXPECT_EQ(Fg_setParameterWithType(fg, id("XLength"), nullptr, 0, VALTYPE_UINT32), ERR_BAD_ARGUMENT);
  EXPECT_EQ(Fg_getParameterWithType(fg, id("XLength"), nullptr, 0, VALTYPE_UINT32), ERR_BAD_ARGUMENT);
  // Only DMA index 0 is accepted, and identifiers must be positive, so 0 and -5 are refused.
  EXPECT_EQ(Fg_setParameterWithType(fg, id("XLength"), &v, 1, VALTYPE_UINT32), ERR_BAD_ARGUMENT);
  EXPECT_EQ(Fg_setParameterWithType(fg, 0, &v, 0, VALTYPE_UINT32), ERR_BAD_ARGUMENT);
  EXPECT_EQ(Fg_setParameterWithType(fg, -5, &v, 0, VALTYPE_UINT32), ERR_BAD_ARGUMENT);
  // None of the refused calls changed XLength from its start 1024.
  EXPECT_EQ(moxtest::valueOf("XLength"), "1024");
}

TEST_F(InnerHandleTest, ReadsInTheCallersTypeWhenTheValueFits) {
  uint32_t u32 = 0;
  int32_t i32 = 0;
  uint64_t u64 = 0;
  double d = 0;
  EXPECT_EQ(Fg_getParameterWithType(fg, id("DNA"), &u64, 0, VALTYPE_UINT64), 0);
  EXPECT_EQ(u64, 0x0123456789abcdefULL);
  // DNA's value does not fit 32 bits, so the read is refused rather than truncated.
  EXPECT_EQ(Fg_getParameterWithType(fg, id("DNA"), &u32, 0, VALTYPE_UINT32), ERR_OUT_OF_RANGE);
  EXPECT_EQ(Fg_getParameterWithType(fg, id("Offset"), &i32, 0, VALTYPE_INT32), 0);
  EXPECT_EQ(i32, -5);
  // A negative value cannot be read as unsigned.
  EXPECT_EQ(Fg_getParameterWithType(fg, id("Offset"), &u32, 0, VALTYPE_UINT32), ERR_OUT_OF_RANGE);
  EXPECT_EQ(Fg_getParameterWithType(fg, id("Temperature"), &d, 0, VALTYPE_DOUBLE), 0);
  EXPECT_EQ(d, 42.5);
  // Doubles are not converted to integers on read.
  EXPECT_EQ(Fg_getParameterWithType(fg, id("Temperature"), &u32, 0, VALTYPE_UINT32), ERR_NOT_APPLICABLE);
  // Write-only parameters answer the last value written.
  EXPECT_EQ(Fg_getParameterWithType(fg, id("XLength"), &u32, 0, VALTYPE_UINT32), 0);
  EXPECT_EQ(u32, 1024u);
  // A 32-bit read writes 4 bytes, no more.
  uint32_t pair[2] = {0xaaaaaaaa, 0xbbbbbbbb};
  EXPECT_EQ(Fg_getParameterWithType(fg, id("XLength"), pair, 0, VALTYPE_UINT32), 0);
  EXPECT_EQ(pair[1], 0xbbbbbbbbu);
}

TEST_F(InnerHandleTest, HandsOutTextCopiesUntilReleased) {
  char buffer[64] = {};
  EXPECT_EQ(Fg_getParameterWithType(fg, id("BuildTime"), buffer, 0, VALTYPE_STRING), 0);
  EXPECT_STREQ(buffer, "2024-01-01 12:00");
  char* copy = nullptr;
  EXPECT_EQ(Fg_getParameterWithType(fg, id("BuildTime"), &copy, 0, VALTYPE_STRING_COPY), 0);
  ASSERT_NE(copy, nullptr);
  EXPECT_STREQ(copy, "2024-01-01 12:00");
  char* number = nullptr;  // numbers are handed out as text too
  EXPECT_EQ(Fg_getParameterWithType(fg, 601, &number, 0, VALTYPE_STRING_COPY), 0);
  EXPECT_STREQ(number, "1000");
  // Both copies, the build time and the number, are still owed by the caller.
  EXPECT_EQ(MoxTest_handedOutStrings(fg), 2);
  // A copy must be freed with the copy type it was handed out under.
  EXPECT_EQ(Fg_freeParameterStringWithType(fg, 601, copy, 0, VALTYPE_STRING), ERR_BAD_COMBINATION);
  EXPECT_EQ(Fg_freeParameterStringWithType(fg, 601, copy, 0, VALTYPE_STRING_COPY), 0);
  // A copy is freed once; a second free, like freeing the caller's own buffer, is refused.
  EXPECT_EQ(Fg_freeParameterStringWithType(fg, 601, copy, 0, VALTYPE_STRING_COPY), ERR_BAD_ARGUMENT);
  EXPECT_EQ(Fg_freeParameterStringWithType(fg, 601, buffer, 0, VALTYPE_STRING_COPY), ERR_BAD_ARGUMENT);
  EXPECT_EQ(MoxTest_handedOutStrings(fg), 1);  // the handle frees the rest with itself
  // Texts are written from the caller's characters.
  EXPECT_EQ(Fg_setParameterWithType(fg, id("Path"), "/tmp/a b", 0, VALTYPE_STRING), 0);
  EXPECT_EQ(moxtest::valueOf("Path"), "/tmp/a b");
  // BuildTime is read-only.
  EXPECT_EQ(Fg_setParameterWithType(fg, id("BuildTime"), "x", 0, VALTYPE_STRING), ERR_NOT_APPLICABLE);
  const std::string tooLong(65537, 'a');
  // 65537 characters exceed the length a text may have.
  EXPECT_EQ(Fg_setParameterWithType(fg, id("Path"), tooLong.c_str(), 0, VALTYPE_STRING), ERR_OUT_OF_RANGE);
}

// LUT has 16 entries (indexes 0 to 15), each between 0 and 4095, and every entry starts at 7.
TEST_F(InnerHandleTest, WritesAndReadsTableEntries) {
  const int lut = id("LUT");
  FieldParameterInt_s one{4095, 15};
  EXPECT_EQ(Fg_setParameterWithType(fg, lut, &one, 0, VALTYPE_FIELD_INT), 0);
  one = {1, 16};
  // Index 16 is past the end.
  EXPECT_EQ(Fg_setParameterWithType(fg, lut, &one, 0, VALTYPE_FIELD_INT), ERR_BAD_ARGUMENT);  // past the end
  one = {4096, 0};
  EXPECT_EQ(Fg_setParameterWithType(fg, lut, &one, 0, VALTYPE_FIELD_INT), ERR_OUT_OF_RANGE);

  uint32_t run[4] = {1, 2, 3, 4};
  FieldParameterAccess access{VALTYPE_UINT32, 2, 4, run};
  EXPECT_EQ(Fg_setParameterWithType(fg, lut, &access, 0, VALTYPE_FIELD_ACCESS), 0);
  // Entry 5000 is out of range, so entries 8 to 11 keep their 7.
  run[3] = 5000;  // one bad entry: nothing of the run is stored
  access.firstIndex = 8;
  EXPECT_EQ(Fg_setParameterWithType(fg, lut, &access, 0, VALTYPE_FIELD_ACCESS), ERR_OUT_OF_RANGE);
  access = {VALTYPE_UINT32, 13, 4, run};
  // 13 + 4 = 17 entries would run past index 15.
  EXPECT_EQ(Fg_setParameterWithType(fg, lut, &access, 0, VALTYPE_FIELD_ACCESS), ERR_BAD_ARGUMENT);
  access = {VALTYPE_UINT32, 0, 1, nullptr};
  EXPECT_EQ(Fg_setParameterWithType(fg, lut, &access, 0, VALTYPE_FIELD_ACCESS), ERR_BAD_ARGUMENT);
  // Run elements must be of an integer type.
  access = {VALTYPE_DOUBLE, 0, 1, run};
  EXPECT_EQ(Fg_setParameterWithType(fg, lut, &access, 0, VALTYPE_FIELD_ACCESS), ERR_NOT_APPLICABLE);
  uint32_t scalar = 1;
  EXPECT_EQ(Fg_setParameterWithType(fg, lut, &scalar, 0, VALTYPE_UINT32), ERR_NOT_APPLICABLE);
  // This traces the calls above: 1 to 4 at indexes 2 to 5, 4095 at index 15, and 7 everywhere
  // else.
  EXPECT_EQ(moxtest::valueOf("LUT"), "7,7,1,2,3,4,7,7,7,7,7,7,7,7,7,4095");

  uint32_t back[3] = {};
  // Reading indexes 3 to 5 gives 2, 3 and 4.
  access = {VALTYPE_UINT32, 3, 3, back};
  EXPECT_EQ(Fg_getParameterWithType(fg, lut, &access, 0, VALTYPE_FIELD_ACCESS), 0);
  EXPECT_EQ(back[0], 2u);
  EXPECT_EQ(back[2], 4u);
  // A single-entry read takes its index from the second member and fills the first.
  one = {0, 15};
  EXPECT_EQ(Fg_getParameterWithType(fg, lut, &one, 0, VALTYPE_FIELD_INT), 0);
  EXPECT_EQ(one.value, 4095u);
}

}  // namespace
