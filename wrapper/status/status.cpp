// Board status: the acquisition timeout, the design's identity texts, the frame buffer's fill
// level and overflow, and the camera status words built from them.
#include <algorithm>
#include <cstring>

#include "FgQvWrapperImpl.h"
#include "framework/handler_support.h"

using namespace kor::handler;

namespace {

constexpr uint32_t kTimeoutMinimum = applet::status::kTimeoutMinimum;
constexpr uint32_t kTimeoutMaximum = applet::status::kTimeoutMaximum;

// FG_CAMSTATUS_EXTENDED: bit 0 always set, the overflow flag from bit 5, the fill band in
// bits 6 and 7 (a quarter of the buffer each).
constexpr uint32_t kStatusAlways = 1;
constexpr unsigned kOverflowShift = 5;
constexpr unsigned kBandShift = 6;
constexpr uint32_t kFull = 100;
constexpr uint32_t kBandWidth = 25;
constexpr uint32_t kLastBand = 3;

}  // namespace

void FgQvWrapperImpl::set_sdk_param_FG_TIMEOUT_P0(uint32_t seconds, bool throwErrors) {
  run(throwErrors, [&] {
    checkAtLeast(seconds, kTimeoutMinimum);
    checkAtMost(seconds, kTimeoutMaximum);
    RestoreOnFailure keep(value_FG_TIMEOUT, seconds);
    throwIfFailed(setUnwrappedParameterWithType(FG_TIMEOUT, &value_FG_TIMEOUT, 0, VALTYPE_UINT32));
  });
}

void FgQvWrapperImpl::get_sdk_param_FG_APPLET_ID_P0(char* buffer) {
  design.Device1_Process0_AppletProperties_AppletUid.read(checkedOutput(buffer), true);
}

void FgQvWrapperImpl::get_sdk_param_FG_APPLET_BUILD_TIME_P0(char* buffer) {
  design.Device1_Process0_AppletProperties_BuildTime.read(checkedOutput(buffer), true);
}

void FgQvWrapperImpl::get_sdk_param_FG_BIX_FILE_P0(char* buffer) {
  std::strcpy(checkedOutput(buffer), applet::kDesignFileName);
}

// ---- frame buffer ------------------------------------------------------------------------------

uint32_t FgQvWrapperImpl::bufferFillLevel() {
  uint32_t overflow = 0;
  design.Device1_Process0_Overflow_OverflowOccurred.read(&overflow, true);
  if (overflow == 1) return kFull;
  uint32_t levels[4] = {};
  design.Device1_Process0_Buffer_0_DRAM_DRAM_A_0_FillLevel.read(&levels[0], true);
  design.Device1_Process0_Buffer_0_DRAM_DRAM_A_1_FillLevel.read(&levels[1], true);
  design.Device1_Process0_Buffer_0_DRAM_DRAM_A_2_FillLevel.read(&levels[2], true);
  design.Device1_Process0_Buffer_0_DRAM_DRAM_A_3_FillLevel.read(&levels[3], true);
  return *std::max_element(std::begin(levels), std::end(levels));
}

void FgQvWrapperImpl::get_sdk_param_FG_FILLLEVEL_P0(uint32_t* percent) {
  checkedOutput(percent);
  *percent = bufferFillLevel();
}

void FgQvWrapperImpl::get_sdk_param_FG_OVERFLOW_P0(uint32_t* overflow) {
  design.Device1_Process0_Overflow_OverflowOccurred.read(checkedOutput(overflow), true);
}

// The same reads as the extended word; only a failed read shows.
void FgQvWrapperImpl::get_sdk_param_FG_CAMSTATUS_P0(uint32_t* status) {
  checkedOutput(status);
  uint32_t overflow = 0;
  bufferFillLevel();
  design.Device1_Process0_Overflow_OverflowOccurred.read(&overflow, true);
  *status = kStatusAlways;
}

void FgQvWrapperImpl::get_sdk_param_FG_CAMSTATUS_EXTENDED_P0(uint32_t* status) {
  checkedOutput(status);
  const uint32_t fill = bufferFillLevel();
  uint32_t overflow = 0;
  design.Device1_Process0_Overflow_OverflowOccurred.read(&overflow, true);
  const uint32_t band = std::min(fill / kBandWidth, kLastBand);
  *status = kStatusAlways | (overflow << kOverflowShift) | (band << kBandShift);
}
