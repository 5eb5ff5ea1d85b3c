// The C functions every applet library exports, as the SDK calls them. Std_entry and Info are
// defined per deliverable, the others by the framework.
#pragma once

#include <stdint.h>

#include "mox/mox_types.h"

class FgQvWrapper;

extern "C" {
FgQvWrapper* Std_entry(QVdevice* board, int* error, int flags);
int Info(int code, int first, int second, void* out1, void* out2);
// The exported "mkstemps" (named by its symbol, so that no header's renaming of the C
// library's function can touch it).
int korExportedMkstemps(char* pattern, int suffixLength) __asm__("mkstemps");

// The typed parameter calls take the value-type code as the int that a C caller passes: any
// value can arrive, and a code that is no FgParamTypes value is refused with ERR_BAD_ARGUMENT.
int Fg_setParameterWithType(Fg_Struct_s* fg, int id, const void* value, unsigned int dma, int type);
int Fg_getParameterWithType(Fg_Struct_s* fg, int id, void* value, unsigned int dma, int type);
int Fg_freeParameterStringWithType(Fg_Struct_s* fg, int id, void* value, unsigned int dma, int type);
int Fg_getNrOfParameter(Fg_Struct_s* fg);
const char* Fg_getParameterName(Fg_Struct_s* fg, int index);
int Fg_getParameterId(Fg_Struct_s* fg, int index);
int Fg_getParameterInfoXML(Fg_Struct_s* fg, int port, char* buffer, unsigned int* length);
uint64_t Fg_getEventMask(Fg_Struct_s* fg, const char* name);
const char* Fg_getEventName(Fg_Struct_s* fg, uint64_t mask);
}
