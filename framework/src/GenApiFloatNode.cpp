// GenApi node writer for double records: a FloatReg and the Float feature that reads it.
#include "framework/ParameterInfoGeneratorXML.h"

void ParameterInfoGeneratorXML::infoGenerate(const RegisterInfo& record, double minimum, double maximum,
                                             double /*increment*/) {
  floatNodes(record, minimum, maximum);
}

void ParameterInfoGeneratorXML::floatNodes(const RegisterInfo& record, double minimum, double maximum) {
  registerOpen("FloatReg", record, "_Reg");
  infoGenerate(record, 8);
  endianess();
  out.text("</FloatReg>\n");
  out.text("<Float Name=\"").escaped(record.paramName).text("\">\n");
  description(record);
  pValue(record);
  out.text("<Min>").real(minimum).text("</Min>\n");
  out.text("<Max>").real(maximum).text("</Max>\n");
  out.text("</Float>");
}
