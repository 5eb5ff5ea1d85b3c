// GenApi document builder: header, node order, categories and their order, records left out.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "framework/ParameterInfoBuilderXML.h"
#include "framework/parameterInfo.h"

namespace {

// Supplies only the camera type, which the builder uses as the ModelName.
class FakeApplet final : public ParameterInfoXMLSource {
 public:
  explicit FakeApplet(const char* name) : name(name) {}
  const char* getCameraType() override { return name; }
  const char* name;
};

const std::string kHeader =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "\n"
    "<RegisterDescription\n"
    "ModelName=\"KorFrameMosaic\"\n"
    "VendorName=\"Quolex\"\n"
    "StandardNameSpace=\"None\"\n"
    "SchemaMajorVersion=\"1\"\n"
    "SchemaMinorVersion=\"0\"\n"
    "SchemaSubMinorVersion=\"1\"\n"
    "MajorVersion=\"1\"\n"
    "MinorVersion=\"0\"\n"
    "SubMinorVersion=\"0\"\n"
    "ProductGuid=\"0\"\n"
    "VersionGuid=\"0\"\n"
    "xmlns=\"http://www.genicam.org/GenApi/Version_1_0\"\n"
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
    "xsi:schemaLocation=\"http://www.genicam.org/GenApi/Version_1_0 GenApiSchema_Version_1_0.xsd\">\n";
const std::string kTail = "<Port Name=\"DevicePort\"></Port>\n</RegisterDescription>\n";
const std::string kRootOpen = "<Category Name='Root' NameSpace='Standard' >\n";

class BuilderTest : public ::testing::Test {
 protected:
  FakeApplet applet{"KorFrameMosaic"};
  Fg_ParameterInfo store{1};

  // Port 0 is the store's only port.
  std::string build(int port = 0) { return ParameterInfoBuilderXML(store, applet, port).build(); }
  // The category nodes: from the root category to the port node.
  std::string categories() {
    const std::string doc = build();
    const auto from = doc.find(kRootOpen);
    // The category section runs from the first root category up to the port node. When there is no
    // root category, the result is an empty string.
    return from == std::string::npos ? "" : doc.substr(from, doc.rfind(kTail) - from);
  }
  // The node groups between the header and the categories.
  std::string nodes() {
    const std::string doc = build();
    // Everything after the fixed header up to the first root category.
    return doc.substr(kHeader.size(), doc.find(kRootOpen) - kHeader.size());
  }
  RegisterInfo* uint(RegisterInfo* parent, const char* name, int exported = 1) {
    // A readable and writable unsigned record with an empty description, range 0 to 10 and address
    // 0; exported defaults to 1.
    return store.addInfoUInt(parent, "", name, 0, 10, 0, ACCESS_RW, 1, exported, nullptr, 0, 0);
  }
};

TEST_F(BuilderTest, WholeDocumentOfTwoGroups) {
  RegisterInfo* roi = store.addGroupInfo(0, nullptr, "ROI");
  store.addInfoUInt(roi, "Width", "FG_WIDTH", 16, 16384, 8, ACCESS_RWC, 1, 1, "pixel", 100, 0);
  RegisterInfo* trigger = store.addGroupInfo(0, nullptr, "Trigger");
  RegisterInfo* mode =
      store.addInfoEnum(trigger, "Trigger Mode", "FG_TRIGGERMODE", 2, ACCESS_RW, 1, 1, nullptr, 300, 0);
  store.addEnumNameValue(mode, 0, "Generator", 1, "GENERATOR");
  store.addEnumNameValue(mode, 1, "Free Run", 0, "FREE_RUN");

  // The root lists the newest group first, enumeration entries come out sorted by value, and each
  // feature's register node is written next to it.
  EXPECT_EQ(build(), kHeader +
                         "<Enumeration Name='FG_TRIGGERMODE'>\n"
                         "<Description>Trigger Mode</Description>\n"
                         "<EnumEntry Name=\"FREE_RUN\">\n<Value>0</Value>\n</EnumEntry>\n"
                         "<EnumEntry Name=\"GENERATOR\">\n<Value>1</Value>\n</EnumEntry>\n"
                         "<pValue>FG_TRIGGERMODE_Reg</pValue>\n"
                         "</Enumeration>\n"
                         "\n"
                         "<IntReg Name=\"FG_TRIGGERMODE_Reg\">\n"
                         "<Address>300</Address>\n"
                         "<Length>4</Length>\n"
                         "<AccessMode>RW</AccessMode>\n"
                         "<pPort>DevicePort</pPort>\n"
                         "<Sign>Unsigned</Sign>\n"
                         "<Endianess>LittleEndian</Endianess>\n"
                         "</IntReg>\n\r"
                         "<IntReg Name=\"FG_WIDTH_Reg\">\n"
                         "<Address>100</Address>\n"
                         "<Length>4</Length>\n"
                         "<AccessMode>RW</AccessMode>\n"
                         "<pPort>DevicePort</pPort>\n"
                         "<Sign>Signed</Sign>\n"
                         "<Endianess>LittleEndian</Endianess>\n"
                         "</IntReg>\n"
                         "<Integer Name='FG_WIDTH'>\n"
                         "<Description>Width</Description>\n"
                         "<pValue>FG_WIDTH_Reg</pValue>\n"
                         "<Min>16</Min>\n"
                         "<Max>16384</Max>\n"
                         "<Inc>8</Inc>\n"
                         "</Integer>\n\r" +
                         kRootOpen +
                         "<pFeature>Trigger</pFeature>\n"
                         "<pFeature>ROI</pFeature>\n"
                         "</Category>\n"
                         "<Category Name='Trigger'  >\n"
                         "<pFeature>FG_TRIGGERMODE</pFeature>\n"
                         "</Category>\n"
                         "<Category Name='ROI'  >\n"
                         "<pFeature>FG_WIDTH</pFeature>\n"
                         "</Category>\n" +
                         kTail);
}

TEST_F(BuilderTest, SlotWithoutDescribedRecordsGivesAnEmptyRoot) {
  // None of these records is exported, so no node and no category is produced.
  RegisterInfo* g = store.addGroupInfo(0, nullptr, "Hidden");
  store.addGroupInfo(0, g, "Inner");
  uint(g, "FG_HIDDEN", 0);
  const std::string empty = kHeader + kRootOpen + "</Category>\n" + kTail;
  EXPECT_EQ(build(), empty);
  EXPECT_EQ(build(1), empty);  // a port the store does not have
  // A negative port gives the same empty root.
  EXPECT_EQ(build(-1), empty);
}

TEST_F(BuilderTest, ModelNameIsTheEscapedAppletName) {
  FakeApplet odd("A&B");
  // The applet name is escaped for XML, so & becomes &amp;; a null name gives an empty ModelName.
  EXPECT_NE(ParameterInfoBuilderXML(store, odd, 0).build().find("ModelName=\"A&amp;B\"\n"),
            std::string::npos);
  FakeApplet nameless(nullptr);
  EXPECT_NE(ParameterInfoBuilderXML(store, nameless, 0).build().find("ModelName=\"\"\n"), std::string::npos);
}

TEST_F(BuilderTest, RecordsLeftOutLeaveNoTrace) {
  RegisterInfo* g = store.addGroupInfo(0, nullptr, "Values");
  uint(g, "FG_SHOWN");
  // The baseline with one shown record; every record added below must leave both parts unchanged.
  const std::string expected = categories();
  const std::string expectedNodes = nodes();

  // This adds a record that is not exported, the field kinds, the 64-bit kinds, a Direct Register
  // Access group, and a group whose only record is hidden.
  uint(g, "FG_NOT_EXPORTED", 0);
  store.addInfoUIntField(g, "Lut", "FG_LUT", 16, 0, 15, 1, ACCESS_RW, 1, 1, nullptr, 1, 0);
  store.addInfoIntField(g, "T", "FG_ITABLE", 4, -1, 1, 1, ACCESS_RW, 1, 1, nullptr, 2, 0);
  store.addInfoDoubleField(g, "D", "FG_DTABLE", 4, 0, 1, 0, ACCESS_RW, 1, 1, nullptr, 3, 0);
  store.addInfoUInt64(g, "U", "FG_U64", 0, 1, 1, ACCESS_RW, 1, 1, nullptr, 4, 0);
  store.addInfoInt64(g, "I", "FG_I64", 0, 1, 1, ACCESS_RW, 1, 1, nullptr, 5, 0);
  RegisterInfo* dra = store.addGroupInfo(0, nullptr, "Direct Register Access");
  uint(dra, "DRA_Register");
  RegisterInfo* hidden = store.addGroupInfo(0, nullptr, "AllHidden");
  uint(hidden, "FG_HIDDEN", 0);

  EXPECT_EQ(categories(), expected);
  EXPECT_EQ(nodes(), expectedNodes);
}

TEST_F(BuilderTest, OnlyTheDirectRegisterAccessGroupItselfIsLeftOut) {
  RegisterInfo* dra = store.addGroupInfo(0, nullptr, "Direct Register Access");
  uint(dra, "DRA_Raw");
  RegisterInfo* below = store.addGroupInfo(0, dra, "Registers");
  uint(below, "DRA_Below");
  // The group's own record is dropped, while its subgroup still becomes a category listed in the
  // root.
  EXPECT_EQ(categories(), kRootOpen + "<pFeature>Registers</pFeature>\n</Category>\n" +
                              "<Category Name='Registers'  >\n<pFeature>DRA_Below</pFeature>\n</Category>\n");
  EXPECT_EQ(nodes().find("DRA_Raw"), std::string::npos);
}

TEST_F(BuilderTest, GroupsOfEqualFilteredNameShareOneCategory) {
  RegisterInfo* a = store.addGroupInfo(0, nullptr, "Trigger Input");
  RegisterInfo* b = store.addGroupInfo(0, nullptr, "Trigger Output");
  uint(store.addGroupInfo(0, a, "Statistics"), "FG_IN_COUNT");
  uint(store.addGroupInfo(0, b, "Statistics"), "FG_OUT_COUNT");
  uint(store.addGroupInfo(0, nullptr, "Pulse Form Generator 0"), "FG_PULSE");
  // Walk: "Pulse Form Generator 0" (newest), then "Trigger Output", then "Trigger Input".
  EXPECT_EQ(categories(),
            kRootOpen +
                "<pFeature>PulseFormGenerator0</pFeature>\n"
                "<pFeature>Statistics</pFeature>\n"
                "</Category>\n"
                "<Category Name='PulseFormGenerator0'  >\n<pFeature>FG_PULSE</pFeature>\n</Category>\n"
                "<Category Name='Statistics'  >\n"
                "<pFeature>FG_OUT_COUNT</pFeature>\n"
                "<pFeature>FG_IN_COUNT</pFeature>\n"
                "</Category>\n");
}

TEST_F(BuilderTest, GroupNamesThatFilterToNothingOrToRoot) {
  uint(store.addGroupInfo(0, nullptr, ""), "FG_TOP");
  uint(store.addGroupInfo(0, nullptr, "(-)"), "FG_PUNCT");
  uint(store.addGroupInfo(0, nullptr, "Root"), "FG_ROOTED");
  uint(store.addGroupInfo(0, nullptr, "Sub"), "_1a");  // features are filtered twice
  // Group names are reduced to ASCII letters and digits, so "(-)" gives an empty name. A group
  // named Root opens a second root category, and the feature name _1a comes out as a.
  EXPECT_EQ(categories(), kRootOpen +
                              "<pFeature>Sub</pFeature>\n"
                              "<pFeature>Root</pFeature>\n"
                              "<pFeature></pFeature>\n"
                              "<pFeature>FG_TOP</pFeature>\n"  // an empty group name files into the root
                              "</Category>\n"
                              "<Category Name='Sub'  >\n<pFeature>a</pFeature>\n</Category>\n" +
                              kRootOpen + "<pFeature>FG_ROOTED</pFeature>\n</Category>\n" +
                              "<Category Name=''  >\n<pFeature>FG_PUNCT</pFeature>\n</Category>\n");
}

TEST_F(BuilderTest, ChildrenComeDepthFirstBeforeTheNextSibling) {
  RegisterInfo* top = store.addGroupInfo(0, nullptr, "Top");
  uint(top, "FG_FIRST");
  RegisterInfo* inner = store.addGroupInfo(0, top, "Inner");
  uint(inner, "FG_INNER");
  uint(top, "FG_LAST");
  const std::string n = nodes();
  // The records of a group and its subgroups come out depth first, in the order they were added.
  EXPECT_LT(n.find("'FG_FIRST'"), n.find("'FG_INNER'"));
  EXPECT_LT(n.find("'FG_INNER'"), n.find("'FG_LAST'"));
  EXPECT_EQ(categories(),
            kRootOpen + "<pFeature>Top</pFeature>\n<pFeature>Inner</pFeature>\n</Category>\n" +
                "<Category Name='Top'  >\n<pFeature>FG_FIRST</pFeature>\n<pFeature>FG_LAST</pFeature>\n"
                "</Category>\n<Category Name='Inner'  >\n<pFeature>FG_INNER</pFeature>\n</Category>\n");
}

TEST_F(BuilderTest, EnumerationEntriesByValueWithoutSymbollessOnes) {
  RegisterInfo* e =
      store.addInfoEnum(store.addGroupInfo(0, nullptr, "G"), "", "FG_E", 5, ACCESS_RW, 1, 1, nullptr, 0, 0);
  store.addEnumNameValue(e, 0, "Four", 4, "FOUR");
  store.addEnumNameValue(e, 1, "One", 1, "ONE");
  store.addEnumNameValue(e, 2, "Two", 2, "TWO");
  store.addEnumNameValue(e, 3, "Three", 3, nullptr);  // no symbol: left out
  store.addEnumNameValue(e, 4, "Again", 1, "UNO");    // same value: the later symbol wins
  const std::string n = nodes();
  EXPECT_NE(n.find("<Enumeration Name='FG_E'>\n"
                   "<EnumEntry Name=\"UNO\">\n<Value>1</Value>\n</EnumEntry>\n"
                   "<EnumEntry Name=\"TWO\">\n<Value>2</Value>\n</EnumEntry>\n"
                   "<EnumEntry Name=\"FOUR\">\n<Value>4</Value>\n</EnumEntry>\n"
                   "<pValue>FG_E_Reg</pValue>\n"),
            std::string::npos);
}

TEST_F(BuilderTest, EveryBuildDescribesTheRecordsAsTheyAreNow) {
  RegisterInfo* g = store.addGroupInfo(0, nullptr, "G");
  RegisterInfo* r = uint(g, "FG_R");
  ParameterInfoBuilderXML builder(store, applet, 0);
  const std::string first = builder.build();
  // The builder can be reused: a second build gives the same text, with no feature listed twice.
  EXPECT_EQ(builder.build(), first);  // a second build lists each feature once
  r->value.u32.maximum = 77;
  r->accessMode = ACCESS_R;
  const std::string changed = builder.build();
  // The new maximum and access mode show up, so each build reads the records as they are at that
  // time.
  EXPECT_NE(changed.find("<Max>77</Max>"), std::string::npos);
  EXPECT_NE(changed.find("<AccessMode>RO</AccessMode>"), std::string::npos);
  EXPECT_EQ(changed.find("<pFeature>FG_R</pFeature>"), changed.rfind("<pFeature>FG_R</pFeature>"));
}

// Whether the text is made of whole UTF-8 sequences: lead bytes with their continuation bytes.
bool isUtf8(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    // The top bits of the lead byte give the sequence length; any other lead byte gives 0 and
    // fails.
    const std::size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xe ? 3 : (b >> 3) == 0x1e ? 4 : 0;
    // A two-byte lead of 0xC0 or 0xC1 is refused as well. For example, 0xC2 0xB5 passes, because
    // 0xB5 & 0xC0 is 0x80.
    if (n == 0 || i + n > text.size() || (n == 2 && b < 0xc2)) return false;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xc0) != 0x80) return false;
    i += n;
  }
  return true;
}

// Record texts are single-byte ISO 8859-1 (the micro sign is 0xB5); the document says it
// is UTF-8, so each byte above 127 must reach it as that character's UTF-8 form.
TEST_F(BuilderTest, Latin1TextsBecomeUtf8AsTheDocumentDeclares) {
  // The group name filters to Timings, because the byte above 127 is dropped along with the space.
  RegisterInfo* g = store.addGroupInfo(0, nullptr, "Timing \xB5s");
  store.addInfoDouble(g, "Delay [\xB5s]", "FG_DELAY", 0, 1, 0, ACCESS_RW, 1, 1, "\xB5s", 1, 0);
  RegisterInfo* e = store.addInfoEnum(g,
                                      "Gr\xF6\xDF"
                                      "e",
                                      "FG_SIZE", 1, ACCESS_RW, 1, 1, nullptr, 2, 0);
  store.addEnumNameValue(e, 0, "Gro\xDF", 1, "SIZE_\xC4");
  FakeApplet applet("Kor\xE9");
  const std::string doc = ParameterInfoBuilderXML(store, applet, 0).build();
  EXPECT_TRUE(isUtf8(doc));
  // The applet name is converted as well, so its one high byte becomes two bytes.
  EXPECT_NE(doc.find("ModelName=\"Kor\xC3\xA9\"\n"), std::string::npos);
  EXPECT_NE(doc.find("<Description>Delay [\xC2\xB5s]</Description>\n"), std::string::npos);
  EXPECT_NE(doc.find("<Description>Gr\xC3\xB6\xC3\x9F"
                     "e</Description>\n"),
            std::string::npos);
  EXPECT_NE(doc.find("<EnumEntry Name=\"SIZE_\xC3\x84\">\n"), std::string::npos);
  EXPECT_NE(doc.find("<Category Name='Timings'  >\n"), std::string::npos);  // names keep ASCII only
}

}  // namespace
