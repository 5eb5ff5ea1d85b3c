// The hardware-applet runtime: loads a design image and answers questions about its
// events and raw registers.
#pragma once

#include "mox/mox_types.h"

#ifdef __cplusplus
extern "C" {
#endif

// The runtime's event record. An applet reads only `name` (second word) and `eventKind`
// (fourth word); 1 marks an event for the catalogue.
typedef struct BixEvent {
  int32_t index;
  const char* name;
  int32_t reserved;
  int32_t eventKind;
} BixEvent;

fpga_design* BixLoadDesignFromBuffer(const void* image, unsigned int size, int flags);
fpga_design* BixLoadBixFileWithType(const char* fileName, int type, int flags);
void BixUnloadBixFile(fpga_design* design);
const BixEvent* BixGetEvent(fpga_design* design, int index);
int BixGetNrOfRegister(fpga_design* design);
const char* BixGetRegisterName(fpga_design* design, int index);
int BixGetRegisterByName(fpga_design* design, const char* name);
int BixGetRegisterDirection(fpga_design* design, int handle);
int BixGetRegisterBitRange(fpga_design* design, int handle);

#ifdef __cplusplus
}
#endif
