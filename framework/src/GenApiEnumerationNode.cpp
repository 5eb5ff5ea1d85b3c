// GenApi node writer for enumeration records: the Enumeration with its entries, then its IntReg.
#include "framework/ParameterInfoGeneratorXML.h"

void ParameterInfoGeneratorXML::infoGenerate(const RegisterInfo& record,
                                             const std::map<int32_t, std::string_view>& entries) {
  out.text("<Enumeration Name='").escaped(record.paramName).text("'>\n");
  description(record);
  // Entries come out in ascending value order, as std::map keeps them.
  for (const auto& [value, symbol] : entries) {
    out.text("<EnumEntry Name=\"").escaped(symbol).text("\">\n");
    out.text("<Value>").integer(value).text("</Value>\n");
    out.text("</EnumEntry>\n");
  }
  pValue(record);
  out.text("</Enumeration>\n\n");
  // The register is named paramName plus "_Reg", the name pValue points the Enumeration at, and is
  // a 4-byte unsigned register.
  registerOpen("IntReg", record, "_Reg");
  infoGenerate(record, 4);
  out.text("<Sign>Unsigned</Sign>\n");
  endianess();
  out.text("</IntReg>");
}
