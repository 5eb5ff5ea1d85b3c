// The stand-in hardware access library: a file of 64-bit registers per board.
#include "dorn_hw/dorn_hw.h"

#include <map>
#include <vector>
#include <mutex>
#include <utility>

#include "dorn_hw/dorn_hw_test.h"

namespace {

// Simulates register access in memory: one process-wide table maps each (board pointer, handle)
// pair to a 64-bit value, and a register that was never written reads as 0. Reads and writes first
// check a list of injected faults; a matching fault returns its code instead of touching the
// value, and only accesses that succeed are counted. The DornTest functions set and inspect the
// same state without faults or counting, and every function takes the one mutex.
struct Fault {
  QVdevice* board;
  int handle;
  int ops;
  int code;
  int times;  // below 0: until cleared
};

struct Hardware {
  std::mutex mutex;
  std::map<std::pair<QVdevice*, int>, uint64_t> registers;
  std::vector<Fault> faults;
  unsigned reads = 0;
  unsigned writes = 0;
};

Hardware& hardware() {
  // Allocated once and never deleted, so the state is never destroyed at exit.
  static Hardware* h = new Hardware;
  return *h;
}

// Consumes the first armed fault matching the access; the caller holds the mutex.
bool takeFault(Hardware& hw, QVdevice* board, int handle, int op, int& code) {
  for (auto it = hw.faults.begin(); it != hw.faults.end(); ++it) {
    // A null board or a handle of 0 in a fault matches any access; ops is a bit mask tested
    // against the access kind.
    if ((it->ops & op) == 0 || (it->board != nullptr && it->board != board) ||
        (it->handle != 0 && it->handle != handle)) {
      continue;
    }
    code = it->code;
    // A positive count runs down and removes the fault at zero; a negative count keeps it armed
    // until cleared.
    if (it->times > 0 && --it->times == 0) hw.faults.erase(it);
    return true;
  }
  return false;
}

}  // namespace

extern "C" {

int DornRegisterRead(QVdevice* board, int handle, uint64_t* value) {
  Hardware& hw = hardware();
  std::lock_guard<std::mutex> lock(hw.mutex);
  // Arguments are checked before faults, so a bad argument never uses up a fault.
  if (value == nullptr || handle <= 0) return ERR_BAD_ARGUMENT;
  int code = 0;
  if (takeFault(hw, board, handle, DORN_OP_READ, code)) return code;
  const auto it = hw.registers.find({board, handle});
  *value = it != hw.registers.end() ? it->second : 0;
  ++hw.reads;
  return ERR_NONE;
}

int DornRegisterWrite(QVdevice* board, int handle, uint64_t value) {
  Hardware& hw = hardware();
  std::lock_guard<std::mutex> lock(hw.mutex);
  if (handle <= 0) return ERR_BAD_ARGUMENT;
  int code = 0;
  if (takeFault(hw, board, handle, DORN_OP_WRITE, code)) return code;
  hw.registers[{board, handle}] = value;
  ++hw.writes;
  return ERR_NONE;
}

void DornTest_injectFault(QVdevice* board, int handle, int ops, int code, int times) {
  // A count of 0 could never fire, so nothing is stored.
  if (times == 0) return;
  Hardware& hw = hardware();
  std::lock_guard<std::mutex> lock(hw.mutex);
  hw.faults.push_back(Fault{board, handle, ops, code, times});
}

void DornTest_clearFaults(void) {
  Hardware& hw = hardware();
  std::lock_guard<std::mutex> lock(hw.mutex);
  hw.faults.clear();
}

int DornTest_value(QVdevice* board, int handle, uint64_t* value) {
  Hardware& hw = hardware();
  std::lock_guard<std::mutex> lock(hw.mutex);
  if (value == nullptr || handle <= 0) return ERR_BAD_ARGUMENT;
  const auto it = hw.registers.find({board, handle});
  *value = it != hw.registers.end() ? it->second : 0;
  return ERR_NONE;
}

void DornTest_setValue(QVdevice* board, int handle, uint64_t value) {
  Hardware& hw = hardware();
  std::lock_guard<std::mutex> lock(hw.mutex);
  hw.registers[{board, handle}] = value;
}

unsigned DornTest_writeCount(void) {
  std::lock_guard<std::mutex> lock(hardware().mutex);
  return hardware().writes;
}

unsigned DornTest_readCount(void) {
  std::lock_guard<std::mutex> lock(hardware().mutex);
  return hardware().reads;
}

void DornTest_reset(void) {
  Hardware& hw = hardware();
  std::lock_guard<std::mutex> lock(hw.mutex);
  hw.registers.clear();
  hw.faults.clear();
  hw.reads = 0;
  hw.writes = 0;
}

}  // extern "C"
