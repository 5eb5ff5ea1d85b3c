// Test hooks of the stand-in hardware access library: the register files of the boards
// and injected faults.
#pragma once

#include "mox/mox_types.h"

#ifdef __cplusplus
extern "C" {
#endif

enum { DORN_OP_READ = 1, DORN_OP_WRITE = 2 };

// The next `times` operations of the kinds in `ops` on the register (0: any register)
// of the board (null: any board) answer `code` and change nothing; `times` below 0:
// until cleared.
void DornTest_injectFault(QVdevice* board, int handle, int ops, int code, int times);
void DornTest_clearFaults(void);

// The register's current value (0 for one never written); 0, or ERR_BAD_ARGUMENT.
int DornTest_value(QVdevice* board, int handle, uint64_t* value);
// Sets what the register reports, as the hardware would.
void DornTest_setValue(QVdevice* board, int handle, uint64_t value);

unsigned DornTest_writeCount(void);  // writes that took effect
unsigned DornTest_readCount(void);   // reads that answered 0
// Empties every register file and clears faults and counts.
void DornTest_reset(void);

#ifdef __cplusplus
}
#endif
