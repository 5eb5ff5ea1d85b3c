// Debug inserter handlers: input and output modes, injection file, image insert, pixel and flag
// writes, the monitored values and the configuration save of the inner handle.
#include <algorithm>
#include <cstring>
#include <string>

#include "FgQvWrapperImpl.h"
#include "enum_tables.h"
#include "framework/Fg_ConfigFileParser.h"
#include "framework/ReplacingFile.h"
#include "framework/handler_support.h"

using namespace kor::handler;

namespace {

// "_OperationMode": bit 0 enables the input (injection), bit 1 the output (monitor).
constexpr uint32_t kInputBit = 1;
constexpr uint32_t kOutputBit = 2;
constexpr uint64_t kLargestPixel = applet::debug::kLargestPixel;

// A text handed in by the caller: present, and one that the configuration file gives back
// whole (no line break, no character that ends a value there).
const char* checkedText(const char* text) {
  if (!Fg_ConfigFileParser::readsBackWhole(text)) throw static_cast<int>(ERR_OUT_OF_RANGE);
  return text;
}

// Copies a text with its NUL into the caller's buffer, at most `limit` characters of it.
void copyOut(char* buffer, const std::string& text, std::size_t limit) {
  const std::size_t length = std::min(text.size(), limit);
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
}

}  // namespace

// ---- setters ----------------------------------------------------------------------------------

void FgQvWrapperImpl::set_sdk_param_FG_DEBUGINENABLE_P0(int32_t value, bool throwErrors) {
  run(throwErrors, [&] {
    checkInTable(enums::OnOff, value);
    RestoreOnFailure keep(value_FG_DEBUGINENABLE, value);
    const bool monitor = selectedDebugEntry().type == kDebugInjectMonitor;
    const uint32_t output = monitor ? readDebugWord("_OperationMode") & kOutputBit : 0u;
    const uint32_t mode = static_cast<uint32_t>(value) | output;
    writeDebugValue("_OperationMode", mode);
  });
}

void FgQvWrapperImpl::set_sdk_param_FG_DEBUGOUTENABLE_P0(int32_t value, bool throwErrors) {
  run(throwErrors, [&] {
    checkInTable(enums::OnOff, value);
    RestoreOnFailure keep(value_FG_DEBUGOUTENABLE, value);
    // An injection-only point has no output to switch.
    if (selectedDebugEntry().type != kDebugInjectMonitor) return;
    const uint32_t input = readDebugWord("_OperationMode") & kInputBit;
    const uint32_t mode = (static_cast<uint32_t>(value) * kOutputBit) | input;
    writeDebugValue("_OperationMode", mode);
  });
}

void FgQvWrapperImpl::set_sdk_param_FG_DEBUGFILE_P0(const char* path, bool throwErrors) {
  run(throwErrors, [&] {
    // Read back through a buffer of its own, and saved on one line of the configuration file.
    const std::size_t longest = std::min(kDebugFileNameMax, Fg_ConfigFileParser::longestText("FG_DEBUGFILE"));
    if (std::strlen(checkedText(path)) > longest) throw static_cast<int>(ERR_OUT_OF_RANGE);
    RestoreOnFailure keep(value_FG_DEBUGFILE, std::string(path));
    writeDebugValue("_DebugFile", path);
  });
}

void FgQvWrapperImpl::set_sdk_param_FG_DEBUGINSERT_P0(int32_t value, bool throwErrors) {
  run(throwErrors, [&] {
    checkInTable(enums::Apply, value);
    RestoreOnFailure keep(value_FG_DEBUGINSERT, value);
    // The point must answer before the image is inserted.
    readDebugWord("_OperationMode");
    writeDebugValue("_Insert", valueOne);
  });
}

void FgQvWrapperImpl::set_sdk_param_FG_DEBUGWRITEPIXEL_P0(uint64_t value, bool throwErrors) {
  run(throwErrors, [&] {
    checkAtMost(value, kLargestPixel);
    RestoreOnFailure keep(value_FG_DEBUGWRITEPIXEL, value);
    writeDebugValue("_Inject_WritePixel", value);
  });
}

void FgQvWrapperImpl::set_sdk_param_FG_DEBUGWRITEFLAG_P0(int32_t value, bool throwErrors) {
  run(throwErrors, [&] {
    checkInTable(enums::EnumWriteFlag, value);
    RestoreOnFailure keep(value_FG_DEBUGWRITEFLAG, value);
    const uint32_t flag = static_cast<uint32_t>(value);
    writeDebugValue("_Inject_WriteFlag", flag);
  });
}

void FgQvWrapperImpl::set_sdk_param_FG_DEBUGSAVECONFIG_P0(const char* file, bool throwErrors) {
  run(throwErrors, [&] {
    // The name is read back through the object's text buffer: it must fit there.
    if (!file || std::strlen(file) >= kStringBufferSize) throw static_cast<int>(ERR_OUT_OF_RANGE);
    RestoreOnFailure keep(value_FG_DEBUGSAVECONFIG, std::string(file));
    const SdkFunctionTable* sdk = wrapperFg();
    if (!sdk || !sdk->Fg_saveConfig) throw static_cast<int>(ERR_UNAVAILABLE);
    // The SDK writes a file of its own beside the named one, which takes its place only when
    // the SDK reported success.
    ReplacingFile saved;
    if (!saved.open(file)) throw static_cast<int>(ERR_FILE_ACCESS);
    throwIfFailed(sdk->Fg_saveConfig(moxcoreFg(), saved.nameForWriter()));
    if (!saved.commit()) throw static_cast<int>(ERR_FILE_ACCESS);
  });
}

// ---- getters ----------------------------------------------------------------------------------

void FgQvWrapperImpl::get_sdk_param_FG_DEBUGSOURCENAME_P0(char* buffer) {
  checkedOutput(buffer);
  const DebugEntry& entry = selectedDebugEntry();
  copyOut(buffer, std::string(entry.sourceName, strnlen(entry.sourceName, sizeof entry.sourceName)),
          sizeof entry.sourceName - 1);
}

void FgQvWrapperImpl::get_sdk_param_FG_DEBUGINENABLE_P0(int32_t* value) {
  checkedOutput(value);
  *value = static_cast<int32_t>(readDebugWord("_OperationMode") & kInputBit);
}

void FgQvWrapperImpl::get_sdk_param_FG_DEBUGFILE_P0(char* buffer) {
  checkedOutput(buffer);
  copyOut(buffer, readDesignText(debugParameterId("_DebugFile"), ERR_INTERNAL), kDebugFileNameMax);
}

void FgQvWrapperImpl::get_sdk_param_FG_DEBUGOUTENABLE_P0(int32_t* value) {
  checkedOutput(value);
  const bool monitor = selectedDebugEntry().type == kDebugInjectMonitor;
  *value = monitor ? static_cast<int32_t>((readDebugWord("_OperationMode") & kOutputBit) != 0) : 0;
}

void FgQvWrapperImpl::get_sdk_param_FG_DEBUGOUTXPOS_P0(uint32_t* value) {
  checkedOutput(value);
  *value = selectedDebugEntry().type == kDebugInjectMonitor ? readDebugWord("_XPosition") : 0u;
}

void FgQvWrapperImpl::get_sdk_param_FG_DEBUGOUTYPOS_P0(uint32_t* value) {
  checkedOutput(value);
  *value = selectedDebugEntry().type == kDebugInjectMonitor ? readDebugWord("_YPosition") : 0u;
}

void FgQvWrapperImpl::get_sdk_param_FG_DEBUGOUTPIXEL_P0(uint32_t* value) {
  checkedOutput(value);
  *value = selectedDebugEntry().type == kDebugInjectMonitor ? readDebugWord("_PixelValue") : 0u;
}

void FgQvWrapperImpl::get_sdk_param_FG_DEBUGREADY_P0(int32_t* value) {
  checkedOutput(value);
  *value = static_cast<int32_t>(readDebugWord("_Inject_ReadyForInjection"));
}

void FgQvWrapperImpl::get_sdk_param_FG_DEBUGSAVECONFIG_P0(char* buffer) {
  std::strcpy(checkedOutput(buffer), value_FG_DEBUGSAVECONFIG.c_str());
}
