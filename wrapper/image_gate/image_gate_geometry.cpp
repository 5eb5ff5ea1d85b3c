// The image gate's geometry: how many lines of the stream form an image and how many are
// skipped at its start, written after the frame buffer's geometry by the height and Y-offset
// handlers.
#include "FgQvWrapperImpl.h"

void FgQvWrapperImpl::writeImageGateGeometry() {
  // The gate's length follows the image trigger mode; an unknown mode writes nothing.
  uint32_t length = 0;
  switch (value_FG_IMGTRIGGERMODE) {
    case 0:  // free run
    case 2:  // one image per external trigger
    case 5:  // gated
      length = value_FG_HEIGHT;
      break;
    case 6:  // gated, several buffers: the longest line stream
      length = applet::image_gate::kMultiBufferGatedLines;
      break;
    case 8:  // several buffers per external trigger
      length = value_FG_IMGTRIGGER_ASYNC_HEIGHT;
      break;
    default:
      throw static_cast<int>(ERR_OUT_OF_RANGE);
  }
  design.Device1_Process0_Trigger_Trigger_YOffset.write(0u, true);
  design.Device1_Process0_Trigger_Trigger_YLength.write(length, true);
  design.Device1_Process0_Trigger_Trigger_YOffset.write(value_FG_YOFFSET, true);
  design.Device1_Process0_ImageHeight_ImageHeight.write(value_FG_HEIGHT, true);
}
