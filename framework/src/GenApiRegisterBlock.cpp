// GenApi node writers: the register block and the lines that several writers share.
#include "framework/ParameterInfoGeneratorXML.h"

void ParameterInfoGeneratorXML::infoGenerate(const RegisterInfo& record, int length) {
  // An id of 0 writes no Address line.
  if (record.paramId != 0) out.text("<Address>").integer(record.paramId).text("</Address>\n");
  out.text("<Length>").integer(length).text("</Length>\n");
  out.text("<AccessMode>");
  // Any other bit in accessMode is masked off; with neither read nor write bit set, AccessMode is
  // left empty.
  switch (record.accessMode & ACCESS_RW) {  // the change bit takes no part
    case ACCESS_RW:
      out.text("RW");
      break;
    case ACCESS_R:
      out.text("RO");
      break;
    case ACCESS_W:
      out.text("WO");
      break;
    default:
      break;
  }
  out.text("</AccessMode>\n");
  out.text("<pPort>DevicePort</pPort>\n");
}

void ParameterInfoGeneratorXML::registerOpen(const char* tag, const RegisterInfo& record,
                                             std::string_view suffix) {
  // The suffix is appended without escaping, after the escaped name.
  out.text("<").text(tag).text(" Name=\"").escaped(record.paramName).text(suffix).text("\">\n");
}

void ParameterInfoGeneratorXML::description(const RegisterInfo& record) {
  // A null or empty display name writes no Description line.
  if (record.displayName == nullptr || record.displayName[0] == '\0') return;
  out.text("<Description>").escaped(record.displayName).text("</Description>\n");
}

void ParameterInfoGeneratorXML::pValue(const RegisterInfo& record) {
  // The "_Reg" suffix must match the one registerOpen gives the register node.
  out.text("<pValue>").escaped(record.paramName).text("_Reg</pValue>\n");
}

void ParameterInfoGeneratorXML::endianess() {
  out.text("<Endianess>LittleEndian</Endianess>\n");
}
