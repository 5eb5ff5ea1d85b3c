// Hardware access: raw design registers of a board.
#pragma once

#include "mox/mox_types.h"

#ifdef __cplusplus
extern "C" {
#endif

int DornRegisterRead(QVdevice* board, int handle, uint64_t* value);
int DornRegisterWrite(QVdevice* board, int handle, uint64_t value);

#ifdef __cplusplus
}
#endif
