// The parsed contents of a design image, shared by the stand-in runtime and the stand-in
// SDK (which builds its inner handle's parameters from them).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bixrt/bixrt.h"

namespace standin {

enum class ParamType { U32, I32, U64, I64, Double, String, U32Table };
enum class ParamAccess { Read, Write, ReadWrite };

// A number of a parameter's own type: unsigned types use `u`, signed types `i`, double `d`.
struct DesignNumber {
  uint64_t u = 0;
  int64_t i = 0;
  double d = 0.0;
};

struct DesignEnumEntry {
  int64_t value = 0;
  std::string symbol;
  std::string text;
};

struct DesignParam {
  std::string name;
  ParamType type = ParamType::U32;
  ParamAccess access = ParamAccess::ReadWrite;
  uint32_t tableSize = 0;  // entries of a U32Table
  DesignNumber start;      // numeric start value (every entry of a table)
  std::string startText;   // start value of a String
  bool hasRange = false;
  DesignNumber minimum, maximum, step;
  std::string unit;
  std::vector<DesignEnumEntry> entries;
  std::vector<std::string> groupPath;  // the record groups, outermost first
};

struct DesignEvent {
  std::string name;
  int32_t kind = 0;
};

struct DesignRegister {
  std::string name;
  bool writable = false;
  int bits = 0;
};

struct DesignDescription {
  std::string name;
  std::vector<DesignParam> params;
  std::vector<DesignEvent> events;
  std::vector<DesignRegister> registers;  // index i - 1 for register number i
};

// Register handles are this plus the register's number.
constexpr int kRegisterHandleBase = 4096;

// Parses a design image; null when it breaks any rule of the format. `error`, when
// given, receives a one-line reason ("line 7: unknown keyword 'parm'").
std::shared_ptr<const DesignDescription> parseDesign(const char* data, std::size_t size,
                                                     std::string* error = nullptr);

// The description of a loaded design; null for a pointer that is not a live design.
std::shared_ptr<const DesignDescription> describeDesign(fpga_design* design);

}  // namespace standin
