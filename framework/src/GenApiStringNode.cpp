// GenApi node writer for text records: a StringReg, with no feature node of its own.
#include "framework/ParameterInfoGeneratorXML.h"

void ParameterInfoGeneratorXML::infoGenerate(const RegisterInfo& record) {
  registerOpen("StringReg", record, "");
  description(record);
  infoGenerate(record, 4096);
  out.text("</StringReg>");
}
