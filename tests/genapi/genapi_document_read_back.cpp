// The GenApi document of a store with every record kind, read back by libxml2 and by Aravis.
#include <gtest/gtest.h>

#include <string>

#include "framework/ParameterInfoBuilderXML.h"
#include "framework/parameterInfo.h"
#include "genapi_reader.h"

namespace {

using namespace genapi_reader;

// Supplies the camera type name that the XML builder asks its source for.
class NamedApplet final : public ParameterInfoXMLSource {
 public:
  const char* getCameraType() override { return "KorFrameMosaic"; }
};

// A tree like an applet's: nested groups, every record kind, records left out.
void fill(Fg_ParameterInfo& s) {
  // A null parent places a group at the top level. Passing a group as parent nests it, as with the
  // two Statistics groups.
  RegisterInfo* geometry = s.addGroupInfo(0, nullptr, "Sensor Geometry");
  s.addInfoUInt(geometry, "Width", "FG_WIDTH", 16, 16384, 8, ACCESS_RWC, 1, 1, "pixel", 100, 0);
  s.addInfoUInt(geometry, "X Offset", "FG_XOFFSET", 0, 16368, 0, ACCESS_RW, 1, 1, "pixel", 102, 0);
  s.addInfoUInt(geometry, "Sensor Width", "FG_SENSORWIDTH", 0, 4294967295u, 1, ACCESS_R, 1, 1, nullptr, 110,
                0);
  s.addInfoUInt(geometry, "Write Only", "FG_WRITEONLY", 0, 1, 1, ACCESS_W, 1, 1, nullptr, 111, 0);

  RegisterInfo* trigger = s.addGroupInfo(0, nullptr, "Trigger");
  RegisterInfo* mode =
      s.addInfoEnum(trigger, "Trigger Mode", "FG_AREATRIGGERMODE", 4, ACCESS_RWC, 1, 1, nullptr, 300, 0);
  s.addEnumNameValue(mode, 0, "External", 2, "ATM_EXTERNAL");
  s.addEnumNameValue(mode, 1, "Generator", 1, "ATM_GENERATOR");
  s.addEnumNameValue(mode, 2, "Software", 4, "ATM_SOFTWARE");
  // An entry without a symbolic name.
  s.addEnumNameValue(mode, 3, "Hidden", 9, nullptr);
  s.addInfoDouble(trigger, "Frames per second", "FG_TRIGGER_FRAMESPERSECOND", 0.0291038304567337, 1.25e7, 0,
                  ACCESS_RWC, 1, 1, "Hz", 200368, 0);
  RegisterInfo* pulse = s.addGroupInfo(0, trigger, "Pulse Form Generator 0");
  s.addInfoInt(pulse, "Delay", "FG_TRIGGERDELAY", -1000, 1000, 2, ACCESS_RW, 1, 1, "ticks", 310, 0);
  s.addInfoDouble(pulse, "Width", "FG_PULSEWIDTH", 1e-05, 1e20, 0, ACCESS_RW, 1, 1, "seconds", 311, 0);
  RegisterInfo* triggerStats = s.addGroupInfo(0, trigger, "Statistics");
  s.addInfoUInt(triggerStats, "Pulse count", "FG_PULSECOUNT", 0, 65535, 0, ACCESS_R, 1, 1, nullptr, 320, 0);

  // The group name holds "&", "<" and ">", and the string record's name also holds quotes, so the
  // builder must escape them.
  RegisterInfo* camera = s.addGroupInfo(0, nullptr, "Camera & <Link>");
  s.addInfoString(camera, "Camera's \"type\" & <kind>", "FG_CAMERA_TYPE", "cam", ACCESS_R, 1, 1, nullptr, 400,
                  0);
  // A record whose display name is empty.
  s.addInfoUInt(camera, "", "FG_NODESCRIPTION", 0, 3, 0, ACCESS_RW, 1, 1, nullptr, 401, 0);
  RegisterInfo* cameraStats = s.addGroupInfo(0, camera, "Statistics");
  s.addInfoUInt(cameraStats, "Frame count", "FG_FRAMECOUNT", 0, 100, 0, ACCESS_R, 1, 1, nullptr, 402, 0);
  // An enumeration with no entries at all.
  RegisterInfo* empty =
      s.addInfoEnum(camera, "No entries", "FG_EMPTYENUM", 0, ACCESS_RW, 1, 1, nullptr, 403, 0);
  (void)empty;

  RegisterInfo* lut = s.addGroupInfo(0, nullptr, "Lookup Table");
  s.addInfoUIntField(lut, "Red", "FG_LUT_VALUE_RED", 16384, 0, 16383, 1, ACCESS_RW, 1, 1, nullptr, 500, 0);
  s.addInfoIntField(lut, "Signed table", "FG_LUT_SIGNED", 16, -8, 7, 1, ACCESS_RW, 1, 1, nullptr, 501, 0);
  s.addInfoDoubleField(lut, "Gains", "FG_LUT_GAINS", 3, 0, 4, 0, ACCESS_RW, 1, 1, nullptr, 502, 0);
  s.addInfoUInt64(lut, "Big", "FG_BIG", 0, UINT64_MAX, 1, ACCESS_RW, 1, 1, nullptr, 503, 0);
  s.addInfoInt64(lut, "Signed big", "FG_SIGNEDBIG", INT64_MIN, INT64_MAX, 1, ACCESS_RW, 1, 1, nullptr, 504,
                 0);
  // Differs from "Lut enable" below only in the 0 before the unit argument.
  s.addInfoUInt(lut, "Hidden", "FG_HIDDEN", 0, 1, 1, ACCESS_RW, 1, 0, nullptr, 505, 0);
  s.addInfoUInt(lut, "Lut enable", "FG_LUT_ENABLE", 0, 1, 1, ACCESS_RW, 1, 1, nullptr, 506, 0);

  RegisterInfo* dra = s.addGroupInfo(0, nullptr, "Direct Register Access");
  // A record named like a raw register, as the "DRA_" check in the applet document test counts
  // them.
  s.addInfoUInt(dra, "Register", "DRA_Device1_Process0_Reg", 0, 255, 1, ACCESS_RW, 1, 1, nullptr, 1000001, 0);
}

class ReadBackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fill(store);
    NamedApplet applet;
    // The whole document is built once per test from the filled store.
    xml = ParameterInfoBuilderXML(store, applet, 0).build();
  }
  Fg_ParameterInfo store{1};
  std::string xml;
};

TEST_F(ReadBackTest, DocumentIsWellFormedGenApiXml) {
  EXPECT_EQ(xmlProblems(xml), std::vector<std::string>{});
}

TEST_F(ReadBackTest, EveryDescribedRecordIsAFeatureOfRootWithItsTypeAndLimits) {
  AravisLog log;
  AravisDocument doc(xml);
  ASSERT_TRUE(doc.parsed());
  const auto described = describedRecords(store.getRegisterInfo(0));
  // Of the 21 records added, 14 are described in the document. The rest must appear nowhere in it.
  ASSERT_EQ(described.size(), 14u);
  const std::set<std::string> reached = doc.featuresReachableFromRoot();
  for (const RegisterInfo* r : described) {
    EXPECT_EQ(reached.count(r->paramName), 1u) << r->paramName << " is not reached from Root";
    EXPECT_EQ(doc.compare(*r), std::vector<std::string>{});
  }
  for (const RegisterInfo* r : leftOutRecords(store.getRegisterInfo(0))) {
    EXPECT_FALSE(doc.hasNode(r->paramName)) << r->paramName;
    EXPECT_EQ(reached.count(r->paramName), 0u) << r->paramName;
  }
  // Besides the records, Root reaches only the categories named after their groups.
  std::set<std::string> expected{"SensorGeometry", "Trigger",    "PulseFormGenerator0",
                                 "Statistics",     "CameraLink", "LookupTable"};
  // Category names keep only letters and digits: "Camera & <Link>" becomes "CameraLink" and "Pulse
  // Form Generator 0" becomes "PulseFormGenerator0". The two Statistics groups give a single name
  // in the set.
  for (const RegisterInfo* r : described) expected.insert(r->paramName);
  EXPECT_EQ(reached, expected);
  // finish() returns the messages Aravis logged while parsing and walking the document; there must
  // be none.
  EXPECT_EQ(log.finish(), std::vector<std::string>{});
}

// The reader itself notices broken documents, so a clean result above means something.
TEST(ReaderSelfCheck, BrokenDocumentsAreReported) {
  // An unclosed element, and a root element other than RegisterDescription, must each be reported.
  EXPECT_FALSE(xmlProblems("<RegisterDescription><Integer></RegisterDescription>").empty());
  EXPECT_FALSE(xmlProblems("<Other xmlns=\"http://www.genicam.org/GenApi/Version_1_0\"/>").empty());

  AravisLog log;
  // An unknown element and a Root that points at a missing feature must leave nothing reachable
  // and put at least one message in the Aravis log.
  AravisDocument doc(
      "<RegisterDescription xmlns=\"http://www.genicam.org/GenApi/Version_1_0\">"
      "<Bogus/><Category Name='Root'><pFeature>Missing</pFeature></Category></RegisterDescription>");
  EXPECT_TRUE(doc.featuresReachableFromRoot().empty());
  EXPECT_FALSE(log.finish().empty());
}

}  // namespace
