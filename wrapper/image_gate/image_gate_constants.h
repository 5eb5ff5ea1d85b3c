// The image-gate area's constants: image trigger mode, image trigger input, flash and software
// trigger.
#pragma once

#include <cstdint>

#include "applet_config.h"

namespace applet::image_gate {

// Gate length of the gated multi-buffer mode: the longest line stream (2^23 - 1 lines).
inline constexpr uint32_t kMultiBufferGatedLines = 8388607;
// Lines per image trigger in the multi-buffer trigger mode (FG_IMGTRIGGER_ASYNC_HEIGHT).
inline constexpr uint32_t kMinimumAsyncHeight = 1;
inline constexpr uint32_t kMaximumAsyncHeight = 16777216;
// Gate delay and flash delay, in lines.
inline constexpr uint32_t kMaximumGateDelay = 65535;
inline constexpr uint32_t kMaximumFlashDelay = 65535;
// "Device1_Process0_Trigger_Trigger_ImgTrgInSource": the software trigger or an input.
inline constexpr uint32_t kSourceSoftware = 4;
inline constexpr uint32_t kSourceInput = 2;
// Register values of "Device1_Process0_Trigger_Trigger_ImgTriggerMode" and
// "Device1_Process0_Trigger_Trigger_MaxGatedHeight" per image trigger mode.
struct ImageTriggerModeRegisters {
  int32_t mode;
  uint32_t triggerMode;
  uint32_t maxGatedHeight;
};
inline constexpr ImageTriggerModeRegisters kModeRegisters[] = {
    {0, 0, 0},  // FREE_RUN
    {2, 1, 0},  // ASYNC_TRIGGER
    {8, 1, 0},  // ASYNC_TRIGGER_MULTIFRAME
    {5, 2, 0},  // ASYNC_GATED
    {6, 2, 1},  // ASYNC_GATED_MULTIFRAME
};

}  // namespace applet::image_gate
