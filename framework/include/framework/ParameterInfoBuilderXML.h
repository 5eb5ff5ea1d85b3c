// ParameterInfoBuilderXML: builds the GenApi XML document of one slot of a parameter-record store.
#pragma once

#include <memory>
#include <string>

class Fg_ParameterInfo;
class ParameterInfoBuilderXMLPrivate;

// What the builder needs of the applet object: its name, the document's ModelName.
// FgQvWrapper provides it through its getCameraType.
class ParameterInfoXMLSource {
 public:
  virtual const char* getCameraType() = 0;

 protected:
  ~ParameterInfoXMLSource() = default;
};

// Describes the slot's records as they are at the moment of build: one node group per
// exported value record (texts, integers, doubles, enumerations), one flat level of
// categories named after each record's group, the port node. Records of the group
// "Direct Register Access", table records and 64-bit records are left out. The builder
// takes no lock: its caller keeps the records from changing while it runs.
class ParameterInfoBuilderXML {
 public:
  ParameterInfoBuilderXML(Fg_ParameterInfo& store, ParameterInfoXMLSource& wrapper, int port);
  virtual ~ParameterInfoBuilderXML();
  ParameterInfoBuilderXML(const ParameterInfoBuilderXML&) = delete;
  ParameterInfoBuilderXML& operator=(const ParameterInfoBuilderXML&) = delete;

  // The complete document. Each call describes the records afresh.
  std::string build();

 private:
  std::unique_ptr<ParameterInfoBuilderXMLPrivate> d;
};
