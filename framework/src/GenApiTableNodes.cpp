// GenApi node writers for table records: an element selector, then the scalar nodes.
#include "framework/ParameterInfoGeneratorXML.h"

void ParameterInfoGeneratorXML::selector(const RegisterInfo& record, std::size_t elements) {
  out.text("<Integer Name='").escaped(record.paramName).text("_Selector'>\n");
  out.text("<Value>0</Value>\n");
  out.text("<Min>0</Min>\n");
  // The count is made signed before subtracting, so 256 elements give a Max of 255 and an empty
  // table gives -1, not a wrapped unsigned value.
  out.text("<Max>").integer(static_cast<int64_t>(elements) - 1).text("</Max>\n");
  out.text("<Inc>1</Inc>\n");
  // The selector selects the same "_Reg" register that the feature node written after it reads.
  out.text("<pSelect>").escaped(record.paramName).text("_Reg</pSelect>\n");
  out.text("</Integer>");
}

void ParameterInfoGeneratorXML::infoGenerate(const RegisterInfo& record, const std::vector<int64_t>& table,
                                             int64_t minimum, int64_t maximum, int64_t increment) {
  selector(record, table.size());
  // alwaysIncrement is true, so the table's Integer always gets an Inc line, even for an increment
  // of 0.
  integerNodes(record, minimum, maximum, increment, true);
}

void ParameterInfoGeneratorXML::infoGenerate(const RegisterInfo& record, const std::vector<double>& table,
                                             double minimum, double maximum, double /*increment*/) {
  selector(record, table.size());
  // Float table nodes get no Inc line, since the increment is not passed on.
  floatNodes(record, minimum, maximum);
}
