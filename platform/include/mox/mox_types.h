// Types and codes of the frame-grabber SDK that applets and the SDK share in binary form.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Opaque handles. The SDK's handle Fg_Struct_s holds the applet object in its first word.
typedef struct Fg_Struct_s Fg_Struct_s;
typedef struct QVdevice QVdevice;
typedef struct fpga_design fpga_design;
typedef struct ShadingMaster ShadingMaster;

// Value type of every typed parameter call.
typedef enum FgParamTypes {
  VALTYPE_INT32 = 1,
  VALTYPE_UINT32 = 2,
  VALTYPE_INT64 = 3,
  VALTYPE_UINT64 = 4,
  VALTYPE_DOUBLE = 5,
  VALTYPE_STRING = 6,
  VALTYPE_STRING_COPY = 22,
  VALTYPE_FIELD_ACCESS = 4096,
  VALTYPE_FIELD_INT = 4098
} FgParamTypes;

// A run of entries of an indexed parameter (a lookup table, say).
typedef struct FieldParameterAccess {
  int32_t elementType;  // a FgParamTypes value of the elements
  uint32_t firstIndex;
  uint32_t elementCount;
  void* values;  // the caller's array
} FieldParameterAccess;

// One entry of an indexed parameter.
typedef struct FieldParameterInt_s {
  uint32_t value;
  uint32_t index;
} FieldParameterInt_s;

typedef struct FieldParameterDouble_s {
  double value;
  uint32_t index;
} FieldParameterDouble_s;

// Kind word of a RegisterInfo.
typedef enum RegisterInfoKind {
  RI_KIND_GROUP = 0,
  RI_KIND_UINT = 1,
  RI_KIND_ENUM = 3,
  RI_KIND_STRING = 5,
  RI_KIND_DOUBLE = 6,
  RI_KIND_UINT_FIELD = 7,
  RI_KIND_DOUBLE_FIELD = 8,
  RI_KIND_UINT64 = 9,
  RI_KIND_INT = 11,
  RI_KIND_INT64 = 12,
  RI_KIND_INT_FIELD = 13
} RegisterInfoKind;

enum { ACCESS_R = 1, ACCESS_W = 2, ACCESS_C = 4, ACCESS_RW = 3, ACCESS_RWC = 7 };

// The parameter record shared with the SDK: 88 bytes on 32-bit x86, the same field
// order with natural pointer sizes elsewhere. The value area starts at offset 0x20.
typedef struct RegisterInfo RegisterInfo;
struct RegisterInfo {
  int32_t kind;
  int32_t index;
  char* displayName;
  char* paramName;
  int32_t accessMode;
  int32_t level;
  int32_t exported;
  int32_t paramId;
  union {
    struct {
      int32_t childCount;
      RegisterInfo** children;
      int32_t nextChildIndex;
      void* reserved0;
      void* reserved1;
      void* clearedWord;
    } group;
    struct {
      uint32_t minimum;
      uint32_t maximum;
      uint32_t increment;
    } u32;
    struct {
      int32_t minimum;
      int32_t maximum;
      int32_t increment;
    } i32;
    struct {
      uint64_t minimum;
      uint64_t maximum;
      uint64_t increment;
    } u64;
    struct {
      int64_t minimum;
      int64_t maximum;
      int64_t increment;
    } i64;
    struct {
      double minimum;
      double maximum;
      double increment;
    } dbl;
    struct {
      int32_t entryCount;
      char** entryTexts;
      int32_t* entryValues;
      void* reserved0;
      void* reserved1;
      char** entrySymbols;
    } enumeration;
    struct {
      void* reserved0;
      char* stringValue;
    } string;
    struct {
      uint32_t minimum;
      uint32_t maximum;
      int32_t elementCount;
      int32_t zero;
      uint32_t minimumCopy;
    } u32Field;
    struct {
      int32_t minimum;
      int32_t maximum;
      int32_t elementCount;
      int32_t zero;
      int32_t minimumCopy;
    } i32Field;
    struct {
      double minimum;
      double maximum;
      int32_t elementCount;
      int32_t zero;
      double minimumCopy;
    } dblField;
    unsigned char bytes[32];
  } value;
  RegisterInfo* next;
  RegisterInfo* prev;
  int32_t depth;
  char* parentName;
  char* unit;
  int32_t slot;
};

#if defined(__i386__)
#ifdef __cplusplus
static_assert(sizeof(RegisterInfo) == 88, "RegisterInfo is 88 bytes on 32-bit x86");
#else
_Static_assert(sizeof(RegisterInfo) == 88, "RegisterInfo is 88 bytes on 32-bit x86");
#endif
#endif

// Identifier ranges of the direct-access modes.
enum {
  DRA_ID_OFFSET = 1000000,  // "DRA_" + raw design register name
  DQVA_ID_OFFSET = 2000000  // "DQVA_" + the inner SDK handle's own parameter name
};

// Error codes: negative, returned by the exports and thrown inside the applet class.
enum {
  ERR_NONE = 0,
  ERR_FAILED = -1,
  ERR_UNAVAILABLE = -12,
  ERR_TRIGGER_BUSY = -60,
  ERR_INIT_FAILED = -100,
  ERR_NO_SPACE = -500,
  ERR_BAD_HANDLE = -2001,
  ERR_INTERNAL = -2031,
  ERR_BAD_ARGUMENT = -2070,
  ERR_NOT_APPLICABLE = -2075,
  ERR_NO_SUCH_FILE = -2076,
  ERR_BAD_COMBINATION = -2078,
  ERR_TIMING_CONFLICT = -2079,
  ERR_UNSUPPORTED = -2130,
  ERR_NOT_SOFTWARE_TRIGGER = -2140,
  ERR_TRIGGER_NOT_ACTIVE = -2141,
  ERR_CONFIG_CONTENT = -5000,
  ERR_FILE_ACCESS = -5001,
  ERR_OUT_OF_RANGE = -6000,
  ERR_BAD_ALIGNMENT = -7080,
  ERR_KEY_NOT_FOUND = -8000
};

#ifdef __cplusplus
}
#endif
