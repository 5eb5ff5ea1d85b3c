// ParameterInfoBuilderXML: header, walk of the record tree, categories and port of the GenApi document.
#include "framework/ParameterInfoBuilderXML.h"

#include <cstring>
#include <map>
#include <string_view>

#include "framework/GenApiCategory.h"
#include "framework/ParameterInfoGeneratorXML.h"
#include "framework/XmlText.h"
#include "framework/parameterInfo.h"

namespace {

// Parameters whose parent group has exactly this display name are left out of the document,
// together with their category entries.
constexpr const char* kDirectRegisterAccessGroup = "Direct Register Access";
// With 100 records, build() reserves 1024 + 100 * 512 = 52224 bytes before writing; the text can
// still grow past this.
constexpr std::size_t kBytesPerRecord = 512;  // a typical node group and its category line
constexpr std::size_t kFixedBytes = 1024;     // header, root category, port

// The document begins here, up to the opening quote of ModelName; build() writes the escaped
// camera type right after it.
constexpr std::string_view kHeadBeforeModel =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "\n"
    "<RegisterDescription\n"
    "ModelName=\"";
// This closes the ModelName quote and sets the fixed root attributes; the final '>' ends the start
// tag, so the parameters, categories and port that follow become its content.
constexpr std::string_view kHeadAfterModel =
    "\"\n"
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
// The port element and the closing root tag are written last, after every category.
constexpr std::string_view kTail =
    "<Port Name=\"DevicePort\"></Port>\n"
    "</RegisterDescription>\n";

// Maps a null C string to an empty one so that strcmp and the name filter always get a valid
// pointer.
const char* textOf(const char* text) {
  return text != nullptr ? text : "";
}

}  // namespace

// Holds the build state behind ParameterInfoBuilderXML. It reads one port's records from the
// store, writes each parameter's XML, and collects the categories that are written after all
// parameters.
class ParameterInfoBuilderXMLPrivate {
 public:
  ParameterInfoBuilderXMLPrivate(Fg_ParameterInfo& store, ParameterInfoXMLSource& wrapper, int port)
      : store(store), wrapper(wrapper), port(port), rootCategory(std::make_unique<Category>("Root")) {}

  std::string build();

 private:
  void processRegisterInfo(XmlText& out, const RegisterInfo* record, const RegisterInfo* parent, int depth);
  void buildParamDescr(XmlText& out, const RegisterInfo& record, const RegisterInfo* parent);
  void addFeatureToCategory(const RegisterInfo* parent, const char* featureName);
  static void writeCategory(XmlText& out, const Category& category);

  // The store and the wrapper are held by reference, so both must outlive the builder; port is the
  // slot whose records are read.
  Fg_ParameterInfo& store;
  ParameterInfoXMLSource& wrapper;
  int port;
  std::unique_ptr<Category> rootCategory;
  // The category of the last parent group filed, since a group's records come one after another.
  const RegisterInfo* lastParent = nullptr;
  // Points into the tree owned by rootCategory, so build() clears it each time it replaces that
  // tree.
  Category* lastCategory = nullptr;
};

std::string ParameterInfoBuilderXMLPrivate::build() {
  // Starting from a fresh root and an empty cache lets build() run more than once; otherwise
  // features from an earlier run would stay in the categories.
  rootCategory = std::make_unique<Category>("Root");
  lastParent = nullptr;
  lastCategory = nullptr;

  XmlText out;
  // A port outside the store's slots counts 0 records, so only the fixed part is reserved.
  out.reserve(kFixedBytes + kBytesPerRecord * static_cast<std::size_t>(store.getRecordCount(port)));
  out.text(kHeadBeforeModel).escaped(wrapper.getCameraType()).text(kHeadAfterModel);
  // Walks the slot's top-level groups through their next links, starting at the head. addGroupInfo
  // puts each new top-level group at the head, so the last one added comes first.
  for (const RegisterInfo* top = store.getRegisterInfo(port); top != nullptr; top = top->next)
    processRegisterInfo(out, top, nullptr, 0);
  // Categories can only be written once every parameter has been filed into them, so they follow
  // the parameter elements.
  writeCategory(out, *rootCategory);
  out.text(kTail);
  return out.take();
}

// A group's children come depth-first, in index order, before the group's next sibling.
void ParameterInfoBuilderXMLPrivate::processRegisterInfo(XmlText& out, const RegisterInfo* record,
                                                         const RegisterInfo* parent, int depth) {
  // A group at depth 64 or deeper is skipped along with everything below it. This also bounds the
  // recursion if a tree links back to itself.
  constexpr int kMaxDepth = 64;  // a tree deeper than this is not one the store builds
  if (record->kind != RI_KIND_GROUP) {
    buildParamDescr(out, *record, parent);
    return;
  }
  const auto& group = record->value.group;
  // Groups themselves produce no XML; only the value records under them do.
  if (depth >= kMaxDepth || group.children == nullptr) return;
  for (int32_t i = 0; i < group.childCount; ++i)
    if (group.children[i] != nullptr) processRegisterInfo(out, group.children[i], record, depth + 1);
}

void ParameterInfoBuilderXMLPrivate::buildParamDescr(XmlText& out, const RegisterInfo& record,
                                                     const RegisterInfo* parent) {
  // A record whose exported flag is 0 produces neither a description nor a category entry.
  if (record.exported == 0) return;
  if (parent != nullptr && std::strcmp(textOf(parent->displayName), kDirectRegisterAccessGroup) == 0) return;

  // Each description is written straight into the shared output buffer.
  ParameterInfoGeneratorXML writer(out);
  switch (record.kind) {
    case RI_KIND_UINT:
      // 32-bit limits are widened to int64_t, so the unsigned and signed kinds share one integer
      // overload.
      writer.infoGenerate(record, int64_t{record.value.u32.minimum}, int64_t{record.value.u32.maximum},
                          int64_t{record.value.u32.increment});
      break;
    case RI_KIND_INT:
      writer.infoGenerate(record, int64_t{record.value.i32.minimum}, int64_t{record.value.i32.maximum},
                          int64_t{record.value.i32.increment});
      break;
    case RI_KIND_DOUBLE:
      writer.infoGenerate(record, record.value.dbl.minimum, record.value.dbl.maximum,
                          record.value.dbl.increment);
      break;
    case RI_KIND_STRING:
      writer.infoGenerate(record);
      break;
    case RI_KIND_ENUM: {
      const auto& e = record.value.enumeration;
      // The entries are keyed by value, so they come out sorted by value, and a repeated value
      // keeps the last symbol. For example, values {2, 1, 2} with symbols {A, B, C} give {1: B, 2:
      // C}.
      std::map<int32_t, std::string_view> entries;
      // An enum with 0 entries has null arrays and yields an empty map. Entries whose symbol is
      // null are skipped.
      for (int32_t i = 0; i < e.entryCount && e.entrySymbols != nullptr && e.entryValues != nullptr; ++i)
        if (e.entrySymbols[i] != nullptr) entries.insert_or_assign(e.entryValues[i], e.entrySymbols[i]);
      writer.infoGenerate(record, entries);
      break;
    }
    // These kinds return before the category is filed, so they appear nowhere in the document.
    default:  // tables and 64-bit records are not described
      return;
  }
  // Only records that got a description are filed under a category.
  addFeatureToCategory(parent, record.paramName);
  out.text("\n\r");
}

// One flat level of categories below the root, each named after a parameter's own group.
void ParameterInfoBuilderXMLPrivate::addFeatureToCategory(const RegisterInfo* parent,
                                                          const char* featureName) {
  // Category lookup runs only when the parent changes. Siblings come one after another, so each
  // run of them reuses the cached category.
  if (parent != lastParent || lastCategory == nullptr) {
    const char* categoryName = parent != nullptr ? textOf(parent->displayName) : "";
    Category* target = rootCategory.get();
    // A record with no parent, or whose parent has an empty display name, is filed directly under
    // the root.
    if (categoryName[0] != '\0') {
      const std::string name = xmlNameFilter(categoryName);
      // Names are compared after filtering, so two groups whose names filter to the same text
      // share one category.
      target = rootCategory->getChild(name);
      if (target == nullptr) target = rootCategory->addChild(name);
    }
    lastParent = parent;
    lastCategory = target;
  }
  // A feature is filed under its filtered parameter name, with no check for duplicates.
  lastCategory->addFeature(xmlNameFilter(xmlNameFilter(textOf(featureName))));
}

// Each category element lists its child categories first, then its features. The child elements
// are written after their parent's element, in preorder.
void ParameterInfoBuilderXMLPrivate::writeCategory(XmlText& out, const Category& category) {
  const std::string& name = category.nameRef();
  out.text("<Category Name='").text(name).text("' ");
  // Only the root category gets the Standard namespace attribute.
  if (name == "Root") out.text("NameSpace='Standard'");
  out.text(" >\n");
  for (const auto& child : category.children())
    out.text("<pFeature>").text(child->nameRef()).text("</pFeature>\n");
  for (const auto& feature : category.featureList())
    out.text("<pFeature>").text(feature).text("</pFeature>\n");
  out.text("</Category>\n");
  for (const auto& child : category.children()) writeCategory(out, *child);
}

// The private part is created once here. Every later build() rebuilds its category state.
ParameterInfoBuilderXML::ParameterInfoBuilderXML(Fg_ParameterInfo& store, ParameterInfoXMLSource& wrapper,
                                                 int port)
    : d(std::make_unique<ParameterInfoBuilderXMLPrivate>(store, wrapper, port)) {}

ParameterInfoBuilderXML::~ParameterInfoBuilderXML() = default;

std::string ParameterInfoBuilderXML::build() {
  return d->build();
}
