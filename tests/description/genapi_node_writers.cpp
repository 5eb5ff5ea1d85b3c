// GenApi node writers: the exact node text of each record kind, number formats and the two filters.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "framework/ParameterInfoGeneratorXML.h"
#include "framework/XmlText.h"
#include "framework/parameterInfo.h"

namespace {

class NodeWriterTest : public ::testing::Test {
 protected:
  Fg_ParameterInfo store{1};
  RegisterInfo* group = store.addGroupInfo(0, nullptr, "Group");

  RegisterInfo* record(const char* display = "Width", const char* name = "FG_WIDTH", int access = ACCESS_RWC,
                       int id = 100) {
    return store.addInfoUInt(group, display, name, 0, 0, 0, access, 1, 1, nullptr, id, 0);
  }
  template <typename... Args>
  std::string write(const RegisterInfo* r, Args... args) {
    XmlText out;
    ParameterInfoGeneratorXML(out).infoGenerate(*r, args...);
    return out.take();
  }
  // The bounds given here are the ones printed; the record's own stored bounds (all 0 from
  // `record()`) play no part in the node text.
  std::string integer(const RegisterInfo* r, int64_t min, int64_t max, int64_t inc) {
    return write(r, min, max, inc);
  }
  // The trailing 0.0 makes all three arguments double, so the float writer is chosen. The Float
  // node it produces has no Inc line, so the third value never shows up in the output.
  std::string real(const RegisterInfo* r, double min, double max) { return write(r, min, max, 0.0); }
};

TEST_F(NodeWriterTest, IntegerNodes) {
  // The register node is named after the parameter plus `_Reg` in double quotes. The Integer node
  // uses single quotes and points back through pValue. The record's id 100 becomes the Address
  // line.
  EXPECT_EQ(integer(record(), 16, 16384, 8),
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
            "</Integer>");
}

TEST_F(NodeWriterTest, IntegerOptionalLinesAndBounds) {
  // Identifier 0: no Address line; no displayName: no Description; increment 0: no Inc.
  EXPECT_EQ(integer(record("", "FG_X", ACCESS_R, 0), -1, 4294967295LL, 0),
            "<IntReg Name=\"FG_X_Reg\">\n"
            "<Length>4</Length>\n"
            "<AccessMode>RO</AccessMode>\n"
            "<pPort>DevicePort</pPort>\n"
            "<Sign>Signed</Sign>\n"
            "<Endianess>LittleEndian</Endianess>\n"
            "</IntReg>\n"
            "<Integer Name='FG_X'>\n"
            "<pValue>FG_X_Reg</pValue>\n"
            "<Min>-1</Min>\n"
            "<Max>4294967295</Max>\n"
            "</Integer>");
  // A large nonzero identifier is printed as a plain decimal address, not in hex or scientific
  // form.
  EXPECT_NE(integer(record("A", "FG_A", ACCESS_RW, 200368), 0, 1, 1).find("<Address>200368</Address>\n"),
            std::string::npos);
}

// Only the low two bits choose the text: 3 gives RW, 1 gives RO, 2 gives WO, 0 gives an empty
// AccessMode. Adding 4 to any of them changes nothing, as the pairs 7/3, 5/1, 6/2 and 4/0 show.
TEST_F(NodeWriterTest, AccessModeIgnoresTheChangeBit) {
  const std::map<int, std::string> cases{{7, "RW"}, {3, "RW"}, {1, "RO"}, {5, "RO"},
                                         {2, "WO"}, {6, "WO"}, {0, ""},   {4, ""}};
  for (const auto& [mode, text] : cases) {
    XmlText out;
    // A lone length argument selects the writer that emits just the Length, AccessMode and pPort
    // lines. This lets each mode be checked without a surrounding node. It reads the text with
    // `str()` instead of `take()`.
    ParameterInfoGeneratorXML(out).infoGenerate(*record("W", "FG_W", mode, 0), 4);
    EXPECT_EQ(out.str(),
              "<Length>4</Length>\n<AccessMode>" + text + "</AccessMode>\n<pPort>DevicePort</pPort>\n")
        << "accessMode " << mode;
  }
}

TEST_F(NodeWriterTest, FloatNodes) {
  // Against the Integer case: Length is 8, there is no Sign line, and the Float name is
  // double-quoted. Min 0.0291038304567337 is cut to 0.0291038304567, which is twelve significant
  // digits, and 1.25e7 prints as 12500000.
  EXPECT_EQ(real(record("Rate", "FG_RATE", ACCESS_RW, 7), 0.0291038304567337, 1.25e7),
            "<FloatReg Name=\"FG_RATE_Reg\">\n"
            "<Address>7</Address>\n"
            "<Length>8</Length>\n"
            "<AccessMode>RW</AccessMode>\n"
            "<pPort>DevicePort</pPort>\n"
            "<Endianess>LittleEndian</Endianess>\n"
            "</FloatReg>\n"
            "<Float Name=\"FG_RATE\">\n"
            "<Description>Rate</Description>\n"
            "<pValue>FG_RATE_Reg</pValue>\n"
            "<Min>0.0291038304567</Min>\n"
            "<Max>12500000</Max>\n"
            "</Float>");
}

TEST_F(NodeWriterTest, FloatBoundsUseTwelveSignificantDigits) {
  // Trailing zeros and a trailing point are dropped (5.0 becomes 5). Exponent form appears for
  // 1e20 and 1e-05. 123456789012345 is rounded to twelve digits, giving 1.23456789012e+14.
  const std::vector<std::pair<double, std::string>> cases{
      {0.0, "0"},       {5.0, "5"},     {1e20, "1e+20"},
      {1e-05, "1e-05"}, {-2.5, "-2.5"}, {123456789012345.0, "1.23456789012e+14"}};
  for (const auto& [value, text] : cases) {
    // Min and max get the same value, so a single search checks both lines and their order.
    const std::string node = real(record(), value, value);
    EXPECT_NE(node.find("<Min>" + text + "</Min>\n<Max>" + text + "</Max>\n"), std::string::npos) << text;
  }
}

TEST_F(NodeWriterTest, StringNode) {
  // A string record yields one StringReg node without the `_Reg` suffix, with Description before
  // Address. Length is 4096, whatever the initial value "v".
  RegisterInfo* s = store.addInfoString(group, "Name", "FG_NAME", "v", ACCESS_R, 1, 1, nullptr, 12, 0);
  EXPECT_EQ(write(s),
            "<StringReg Name=\"FG_NAME\">\n"
            "<Description>Name</Description>\n"
            "<Address>12</Address>\n"
            "<Length>4096</Length>\n"
            "<AccessMode>RO</AccessMode>\n"
            "<pPort>DevicePort</pPort>\n"
            "</StringReg>");
}

TEST_F(NodeWriterTest, EnumerationNodesListEntriesByValue) {
  RegisterInfo* e = store.addInfoEnum(group, "Mode", "FG_MODE", 3, ACCESS_RWC, 1, 1, nullptr, 30, 0);
  // The initializer is out of order, but `std::map` iterates by key, so entries come out as 0, 1,
  // 2. The name `A&B` shows that entry names are escaped.
  const std::map<int32_t, std::string_view> entries{{2, "TWO"}, {0, "ZERO"}, {1, "A&B"}};
  // The Enumeration node comes first, then a blank line, then its IntReg. The register's Sign is
  // Unsigned here, where the Integer writer prints Signed.
  EXPECT_EQ(write(e, entries),
            "<Enumeration Name='FG_MODE'>\n"
            "<Description>Mode</Description>\n"
            "<EnumEntry Name=\"ZERO\">\n<Value>0</Value>\n</EnumEntry>\n"
            "<EnumEntry Name=\"A&amp;B\">\n<Value>1</Value>\n</EnumEntry>\n"
            "<EnumEntry Name=\"TWO\">\n<Value>2</Value>\n</EnumEntry>\n"
            "<pValue>FG_MODE_Reg</pValue>\n"
            "</Enumeration>\n"
            "\n"
            "<IntReg Name=\"FG_MODE_Reg\">\n"
            "<Address>30</Address>\n"
            "<Length>4</Length>\n"
            "<AccessMode>RW</AccessMode>\n"
            "<pPort>DevicePort</pPort>\n"
            "<Sign>Unsigned</Sign>\n"
            "<Endianess>LittleEndian</Endianess>\n"
            "</IntReg>");
  // An empty map writes no entries at all, so Description is followed directly by pValue.
  const std::string noEntries = write(e, std::map<int32_t, std::string_view>{});
  EXPECT_EQ(noEntries.find("EnumEntry"), std::string::npos);
  EXPECT_NE(noEntries.find("<Description>Mode</Description>\n<pValue>FG_MODE_Reg</pValue>\n"),
            std::string::npos);
}

TEST_F(NodeWriterTest, TableWritersPutASelectorBeforeTheScalarNodes) {
  RegisterInfo* t = record("Lut", "FG_LUT", ACCESS_RW, 0);
  // The selector node has Value 0, Inc 1, and a pSelect naming the table's register. Its Max of 2
  // matches the three-element vectors written below.
  const std::string selector =
      "<Integer Name='FG_LUT_Selector'>\n<Value>0</Value>\n<Min>0</Min>\n<Max>2</Max>\n<Inc>1</Inc>\n"
      "<pSelect>FG_LUT_Reg</pSelect>\n</Integer>";
  // Integer table arguments are the element values followed by min, max and increment. The values
  // 5, 6 and 7 themselves appear nowhere in the text.
  const std::string ints = write(t, std::vector<int64_t>{5, 6, 7}, int64_t{0}, int64_t{255}, int64_t{0});
  std::string scalar = integer(t, 0, 255, 0);  // the table's Inc line stands even for increment 0
  // The scalar writer drops Inc for a zero increment, but the table writer keeps it. So the
  // expected text gets the line put back just before the closing tag.
  scalar.insert(scalar.rfind("</Integer>"), "<Inc>0</Inc>\n");
  EXPECT_EQ(ints, selector + scalar);
  const std::string reals = write(t, std::vector<double>{1, 2, 3}, 0.0, 1.5, 0.5);
  // The float table output is exactly selector plus the scalar Float node, so the 0.5 step leaves
  // no trace.
  EXPECT_EQ(reals, selector + real(t, 0.0, 1.5));
}

TEST_F(NodeWriterTest, NamesAndDescriptionsAreEscaped) {
  // All five special characters are escaped in the description. The apostrophes in the name are
  // escaped both inside the single-quoted Integer name and inside the double-quoted IntReg name.
  const std::string node = integer(record("It's <big> & \"bold\"", "FG_'Q'", ACCESS_RW, 0), 0, 1, 0);
  EXPECT_NE(node.find("<Description>It&apos;s &lt;big&gt; &amp; &quot;bold&quot;</Description>\n"),
            std::string::npos);
  EXPECT_NE(node.find("<Integer Name='FG_&apos;Q&apos;'>\n"), std::string::npos);
  EXPECT_NE(node.find("<IntReg Name=\"FG_&apos;Q&apos;_Reg\">\n"), std::string::npos);
}

TEST(XmlFilters, StringFilterEscapesTheFiveSpecialCharacters) {
  EXPECT_EQ(xmlStringFilter("a<b & c'd>"), "a&lt;b &amp; c&apos;d&gt;");
  EXPECT_EQ(xmlStringFilter("\""), "&quot;");
  EXPECT_EQ(xmlStringFilter(""), "");
  // Texts are ISO 8859-1; the document is UTF-8.
  EXPECT_EQ(xmlStringFilter("\xb5s \x7f plain"), "\xc2\xb5s \x7f plain");
  // Input that is already UTF-8 is not recognised. Each of its three bytes is widened on its own,
  // giving six bytes.
  EXPECT_EQ(xmlStringFilter("\xc3\xa9\xff"), "\xc3\x83\xc2\xa9\xc3\xbf");
}

TEST(XmlFilters, NameFilterKeepsLettersAndLaterDigitsAndUnderscores) {
  // Spaces and punctuation are removed. Only the first character has to be a letter: one leading
  // digit or underscore is dropped ("0abc" gives "abc", "_1a" gives "1a"), while later digits stay
  // ("123abc" gives "23abc"). Non-ASCII bytes such as the UTF-8 for ö and ß are removed.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"Sensor Geometry", "SensorGeometry"},
      {"Pulse Form Generator 0", "PulseFormGenerator0"},
      {"Digital Output", "DigitalOutput"},
      {"0abc", "abc"},
      {"123abc", "23abc"},
      {"a_1", "a_1"},
      {"_1a", "1a"},
      {"(-.,;)", ""},
      {"", ""},
      {"Gr\xc3\xb6\xc3\x9f"
       "e",
       "Gre"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(xmlNameFilter(in), out) << in;
}

}  // namespace
