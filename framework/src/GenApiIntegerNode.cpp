// GenApi node writer for integer records: an IntReg and the Integer feature that reads it.
#include "framework/ParameterInfoGeneratorXML.h"

void ParameterInfoGeneratorXML::infoGenerate(const RegisterInfo& record, int64_t minimum, int64_t maximum,
                                             int64_t increment) {
  // Scalar integers get an Inc line only when the increment is not zero.
  integerNodes(record, minimum, maximum, increment, false);
}

void ParameterInfoGeneratorXML::integerNodes(const RegisterInfo& record, int64_t minimum, int64_t maximum,
                                             int64_t increment, bool alwaysIncrement) {
  registerOpen("IntReg", record, "_Reg");
  // The register is 4 bytes long, and its name ends in "_Reg", which pValue names.
  infoGenerate(record, 4);
  out.text("<Sign>Signed</Sign>\n");
  endianess();
  out.text("</IntReg>\n");
  out.text("<Integer Name='").escaped(record.paramName).text("'>\n");
  description(record);
  pValue(record);
  out.text("<Min>").integer(minimum).text("</Min>\n");
  out.text("<Max>").integer(maximum).text("</Max>\n");
  // Table records pass alwaysIncrement, so they get an Inc line even with an increment of 0.
  if (increment != 0 || alwaysIncrement) out.text("<Inc>").integer(increment).text("</Inc>\n");
  out.text("</Integer>");
}
