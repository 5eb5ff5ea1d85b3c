// The frame-grabber SDK's functions that an applet binds by name from "libmoxcore5.so".
// The applet exports functions with several of the same names; it reaches these only
// through dlsym on its own handle of the SDK library.
#pragma once

#include "mox/mox_types.h"

#ifdef __cplusplus
extern "C" {
#endif

Fg_Struct_s* Fg_InitHandleSlaveAware(const char* designFileName, QVdevice* board, fpga_design* design,
                                     int flags);
Fg_Struct_s* Fg_InitHandle(const char* designFileName, QVdevice* board, fpga_design* design);
int Fg_FreeGrabber(Fg_Struct_s* fg);
// Takes a null handle after a failed init; `MoxTest_failNextInit` sets what it then answers.
int Fg_getLastErrorNumber(Fg_Struct_s* fg);

// Returns the identifier, or a negative code. Names prefixed "DRA_" or "DQVA_" map into the ranges
// from `DRA_ID_OFFSET` and `DQVA_ID_OFFSET`.
int Fg_getParameterIdByName(Fg_Struct_s* fg, const char* name);
int Fg_setParameter(Fg_Struct_s* fg, int id, const void* value, unsigned int dma);
int Fg_getParameter(Fg_Struct_s* fg, int id, void* value, unsigned int dma);
int Fg_setParameterWithType(Fg_Struct_s* fg, int id, const void* value, unsigned int dma, FgParamTypes type);
int Fg_getParameterWithType(Fg_Struct_s* fg, int id, void* value, unsigned int dma, FgParamTypes type);
// Releases a text copy fetched with `VALTYPE_STRING_COPY`; the test hooks count copies not yet
// released.
int Fg_freeParameterStringWithType(Fg_Struct_s* fg, int id, void* value, unsigned int dma, FgParamTypes type);
// The first record of a list linked through `next`; the tree command walks it from port 0.
RegisterInfo* Fg_getParameterInfo(Fg_Struct_s* fg, int port);

int Fg_saveConfig(Fg_Struct_s* fg, const char* fileName);
int Fg_loadConfig(Fg_Struct_s* fg, const char* fileName);

int Fg_getAppletId(Fg_Struct_s* fg, const char* ignored);
int Fg_getStatusEx(Fg_Struct_s* fg, int param, int data, unsigned int dma, void* memory);
int Fg_Acquire(Fg_Struct_s* fg, unsigned int dma, int count);
int Fg_stopAcquire(Fg_Struct_s* fg, unsigned int dma);
int Fg_AcquireEx(Fg_Struct_s* fg, unsigned int dma, int count, int flags, void* memory);
int Fg_stopAcquireEx(Fg_Struct_s* fg, unsigned int dma, void* memory, int flags);
int Fg_getLastPicNumberEx(Fg_Struct_s* fg, unsigned int dma, void* memory);
int Fg_getLastPicNumberBlockingEx(Fg_Struct_s* fg, int picture, unsigned int dma, int timeout, void* memory);

// The `ShadingMaster` it returns is passed to the `Shad_` calls with the same handle, and freed
// with `Fg_FreeShading`.
ShadingMaster* Fg_AllocShading(Fg_Struct_s* fg, int set, unsigned int dma);
int Fg_FreeShading(Fg_Struct_s* fg, ShadingMaster* sh);
int Shad_SetSubValueLine(Fg_Struct_s* fg, ShadingMaster* sh, int x, int channel, float sub);
int Shad_SetMultValueLine(Fg_Struct_s* fg, ShadingMaster* sh, int x, int channel, float mult);
int Shad_SetFixedPatternNoiseLine(Fg_Struct_s* fg, ShadingMaster* sh, int x, int channel, int on);
int Shad_GetMaxLine(Fg_Struct_s* fg, ShadingMaster* sh);
int Shad_GetAccess(Fg_Struct_s* fg, ShadingMaster* sh);
int Shad_FreeAccess(Fg_Struct_s* fg, ShadingMaster* sh);
int Shad_WriteActLine(Fg_Struct_s* fg, ShadingMaster* sh, int line);

#ifdef __cplusplus
}
#endif
