// The SDK entry points bound by name from the SDK library; an entry the library lacks stays null.
#pragma once

#include <cstddef>

#include "mox/mox_types.h"

struct SdkFunctionTable {
#define KOR_SDK_FUNCTION(name, result, params) result(*name) params = nullptr;
#include "framework/sdk_functions.def"
#undef KOR_SDK_FUNCTION
};

// Number of entries, and their names in binding order.
inline constexpr const char* kSdkFunctionNames[] = {
#define KOR_SDK_FUNCTION(name, result, params) #name,
#include "framework/sdk_functions.def"
#undef KOR_SDK_FUNCTION
};
inline constexpr std::size_t kSdkFunctionCount = sizeof(kSdkFunctionNames) / sizeof(kSdkFunctionNames[0]);
