// ParameterInfoGeneratorXML: the GenApi node writers, one infoGenerate overload per record kind.
#pragma once

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "framework/XmlText.h"
#include "mox/mox_types.h"

// Each writer appends one node group for a record at the end of the text: a register node
// saying where the value lives and, except for texts, the feature node pointing at it. The
// group's last line is left open; the document builder ends it. Names and descriptions are
// the record's paramName and displayName, escaped.
class ParameterInfoGeneratorXML {
 public:
  explicit ParameterInfoGeneratorXML(XmlText& out) : out(out) {}

  // The register lines every register node shares: address, length, access mode, port.
  void infoGenerate(const RegisterInfo& record, int length);
  // RI_KIND_UINT and RI_KIND_INT: IntReg and Integer.
  void infoGenerate(const RegisterInfo& record, int64_t minimum, int64_t maximum, int64_t increment);
  // RI_KIND_DOUBLE: FloatReg and Float (no increment is written).
  void infoGenerate(const RegisterInfo& record, double minimum, double maximum, double increment);
  // RI_KIND_STRING: a StringReg only.
  void infoGenerate(const RegisterInfo& record);
  // RI_KIND_ENUM: Enumeration with its entries (value to symbol) in ascending value, then IntReg.
  void infoGenerate(const RegisterInfo& record, const std::map<int32_t, std::string_view>& entries);
  // Tables: a selector over the elements, then the scalar nodes; the element values are not written.
  void infoGenerate(const RegisterInfo& record, const std::vector<int64_t>& table, int64_t minimum,
                    int64_t maximum, int64_t increment);
  void infoGenerate(const RegisterInfo& record, const std::vector<double>& table, double minimum,
                    double maximum, double increment);

 private:
  // Shared lines of the writers.
  void registerOpen(const char* tag, const RegisterInfo& record, std::string_view suffix);
  void description(const RegisterInfo& record);
  void pValue(const RegisterInfo& record);
  void endianess();
  void integerNodes(const RegisterInfo& record, int64_t minimum, int64_t maximum, int64_t increment,
                    bool alwaysIncrement);
  void floatNodes(const RegisterInfo& record, double minimum, double maximum);
  void selector(const RegisterInfo& record, std::size_t elements);

  XmlText& out;
};
