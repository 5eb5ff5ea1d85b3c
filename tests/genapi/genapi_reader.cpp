// Reads a GenApi document back with libxml2 and Aravis and compares it with the record tree it describes.
#include "genapi_reader.h"

#include <fcntl.h>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace genapi_reader {
namespace {

// Kinds that get a GenApi feature: unsigned and signed 32-bit integers, doubles, text and
// enumerations. Any other non-group kind is passed to visit as not described.
bool isDescribedKind(int32_t kind) {
  return kind == RI_KIND_UINT || kind == RI_KIND_INT || kind == RI_KIND_DOUBLE || kind == RI_KIND_STRING ||
         kind == RI_KIND_ENUM;
}

// Calls visit(record, described) for every value record of the tree.
void walk(const RegisterInfo* head, const std::function<void(const RegisterInfo*, bool)>& visit) {
  // The recursive lambda is held in a std::function so it can call itself. Groups are never
  // visited themselves, only descended into, and each child is judged against the group that
  // directly contains it.
  std::function<void(const RegisterInfo*, const RegisterInfo*)> step = [&](const RegisterInfo* r,
                                                                           const RegisterInfo* parent) {
    if (r->kind == RI_KIND_GROUP) {
      for (int32_t i = 0; i < r->value.group.childCount; ++i) step(r->value.group.children[i], r);
      return;
    }
    // Only the immediate parent is checked. A record in a subgroup below "Direct Register Access"
    // has that subgroup as its parent, so it can still count as described.
    const bool rawRegister = parent != nullptr && parent->displayName != nullptr &&
                             std::strcmp(parent->displayName, "Direct Register Access") == 0;
    // A record is described only when all three hold: its exported flag is nonzero, its kind is
    // described, and it is not in the raw register group.
    visit(r, r->exported != 0 && isDescribedKind(r->kind) && !rawRegister);
  };
  // Top-level records are chained through next and get no parent, so a top-level value record is
  // never treated as raw.
  for (const RegisterInfo* top = head; top != nullptr; top = top->next) step(top, nullptr);
}

std::string name(const RegisterInfo& record) {
  // A null parameter name becomes the empty string, so messages and node lookups never see a null
  // pointer.
  return record.paramName != nullptr ? record.paramName : "";
}

// Collects one problem per GError and clears it.
bool failed(GError*& error, const std::string& what, std::vector<std::string>& problems) {
  // Returns false and adds nothing when no error was set. Otherwise it records the message under
  // the label and clears the error, so the same GError pointer is null again for the next Aravis
  // call, as GLib expects.
  if (error == nullptr) return false;
  problems.push_back(what + ": " + error->message);
  g_clear_error(&error);
  return true;
}

// T must support both == and operator<<. The message prints the actual value first, then the
// expected one.
template <typename T>
void expectEqual(const std::string& what, const T& actual, const T& expected,
                 std::vector<std::string>& problems) {
  if (actual == expected) return;
  std::ostringstream text;
  text << what << " is " << actual << ", expected " << expected;
  problems.push_back(text.str());
}

// Equal to the 12 significant digits the document carries.
void expectClose(const std::string& what, double actual, double expected,
                 std::vector<std::string>& problems) {
  // The tolerance is relative to the larger magnitude. With expected 1000, any actual within 1e-8
  // passes. With expected 0, the bound equals |actual|·1e-11, so only an exact 0 passes.
  if (std::fabs(actual - expected) <= 1e-11 * std::fmax(std::fabs(actual), std::fabs(expected))) return;
  std::ostringstream text;
  // Seventeen digits, so two values that differ beyond the default six digits still print
  // differently.
  text.precision(17);
  text << what << " is " << actual << ", expected " << expected;
  problems.push_back(text.str());
}

// The context is the problems vector that xmlProblems installs. Each libxml2 error becomes one
// line-numbered entry, with "?" when no message text is given.
void onXmlError(void* context, xmlErrorPtr error) {
  auto* problems = static_cast<std::vector<std::string>*>(context);
  problems->push_back("line " + std::to_string(error->line) + ": " + (error->message ? error->message : "?"));
}

void onGLibMessage(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer context) {
  // Levels below message (info and debug) are dropped. Error, critical, warning and message are
  // kept.
  if ((level & (G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING | G_LOG_LEVEL_MESSAGE)) == 0)
    return;
  // A message with no log domain is labelled "glib".
  static_cast<std::vector<std::string>*>(context)->push_back(std::string(domain ? domain : "glib") + ": " +
                                                             message);
}

}  // namespace

// Records come out in walk order: along the top-level chain, depth first through groups.
std::vector<const RegisterInfo*> describedRecords(const RegisterInfo* head) {
  std::vector<const RegisterInfo*> out;
  walk(head, [&](const RegisterInfo* r, bool described) {
    if (described) out.push_back(r);
  });
  return out;
}

// The complement of describedRecords over the same walk. Together the two lists hold every
// non-group record exactly once.
std::vector<const RegisterInfo*> leftOutRecords(const RegisterInfo* head) {
  std::vector<const RegisterInfo*> out;
  walk(head, [&](const RegisterInfo* r, bool described) {
    if (!described) out.push_back(r);
  });
  return out;
}

std::vector<std::string> xmlProblems(const std::string& xml) {
  std::vector<std::string> problems;
  // The handler is set only around parsing and removed before the root checks, so later libxml2
  // errors do not land in this local vector.
  xmlSetStructuredErrorFunc(&problems, onXmlError);
  // XML_PARSE_NONET forbids network access while parsing. XML_PARSE_PEDANTIC adds warnings that
  // the handler also collects, so a document that parses can still yield problems. "genapi.xml" is
  // only the name libxml2 uses in its messages.
  xmlDocPtr doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "genapi.xml", nullptr,
                                XML_PARSE_NONET | XML_PARSE_PEDANTIC);
  xmlSetStructuredErrorFunc(nullptr, nullptr);
  if (doc == nullptr) {
    // A failed parse that reported nothing still yields one problem, so an empty result always
    // means success.
    if (problems.empty()) problems.push_back("not parsed");
    return problems;
  }
  xmlNodePtr root = xmlDocGetRootElement(doc);
  // The element name is compared without its prefix, and the namespace is checked separately by
  // URI, so any prefix bound to the GenApi 1.0 URI is accepted. The else-if reports a wrong root
  // name alone, without a namespace complaint.
  if (root == nullptr || std::strcmp(reinterpret_cast<const char*>(root->name), "RegisterDescription") != 0)
    problems.push_back("the root element is not RegisterDescription");
  else if (root->ns == nullptr || std::strcmp(reinterpret_cast<const char*>(root->ns->href),
                                              "http://www.genicam.org/GenApi/Version_1_0") != 0)
    problems.push_back("RegisterDescription is not in the GenApi 1.0 namespace");
  // Every parsed document is freed here, whatever the checks found.
  xmlFreeDoc(doc);
  return problems;
}

AravisLog::AravisLog() {
  // mkstemp replaces the trailing XXXXXX in place, so the buffer must be writable; afterwards it
  // holds the real file name.
  char path[] = "/tmp/aravis-log-XXXXXX";
  const int fd = mkstemp(path);
  // Without a capture file the object starts out finished. finish then returns only this complaint
  // and never touches the standard error or the log handlers.
  if (fd < 0) {
    complaints.push_back("cannot capture the standard error");
    finished = true;
    return;
  }
  capturePath = path;
  // Pending standard-error output is flushed first, so it goes to the real stream and not into the
  // capture file.
  std::fflush(stderr);
  // The duplicate of the original standard error is what finish restores. After dup2, descriptor 2
  // refers to the file, so the temporary descriptor can be closed.
  savedStderr = dup(STDERR_FILENO);
  dup2(fd, STDERR_FILENO);
  close(fd);
  arv_debug_enable("all:2");  // warnings and information, which names unknown tags
  // GLib messages that reach the default handler are added to complaints instead of being printed.
  g_log_set_default_handler(onGLibMessage, &complaints);
}

AravisLog::~AravisLog() {
  // Capture always ends with the scope, even when finish was never called, so the standard error
  // is restored.
  finish();
}

std::vector<std::string> AravisLog::finish() {
  // A second call returns the same list without touching descriptors or the file again.
  if (finished) return complaints;
  finished = true;
  // Steps run in reverse of the constructor. Logging is switched off and stderr flushed so
  // everything Aravis wrote is in the file before descriptor 2 is restored and the file is read.
  g_log_set_default_handler(g_log_default_handler, nullptr);
  arv_debug_enable("all:0");
  std::fflush(stderr);
  dup2(savedStderr, STDERR_FILENO);
  close(savedStderr);
  std::ifstream captured(capturePath);
  // Only lines with the warning mark or an "Unknown tag" text are kept. Anything else written to
  // the standard error during capture is discarded.
  for (std::string line; std::getline(captured, line);) {
    const bool warning = line.find("\xf0\x9f\x86\x86") != std::string::npos;  // Aravis's warning mark
    if (warning || line.find("Unknown tag") != std::string::npos) complaints.push_back("aravis: " + line);
  }
  // The capture file is deleted once it has been read.
  std::remove(capturePath.c_str());
  return complaints;
}

// Every member checks genicam for null before using it, and parsed() exposes that state.
AravisDocument::AravisDocument(const std::string& xml)
    : genicam(arv_gc_new(nullptr, xml.data(), xml.size())) {}

AravisDocument::~AravisDocument() {
  g_clear_object(&genicam);
}

bool AravisDocument::hasNode(const std::string& nodeName) const {
  return genicam != nullptr && arv_gc_get_node(genicam, nodeName.c_str()) != nullptr;
}

std::set<std::string> AravisDocument::featuresReachableFromRoot() const {
  std::set<std::string> reached;
  if (genicam == nullptr) return reached;
  // Depth-first search from "Root" on an explicit stack. Every feature a reached category lists is
  // recorded, but only names that resolve to categories are expanded. "Root" itself is in the
  // result only if some category lists it.
  std::vector<std::string> pending{"Root"};
  std::set<std::string> visitedCategories;
  while (!pending.empty()) {
    const std::string category = pending.back();
    pending.pop_back();
    ArvGcNode* node = arv_gc_get_node(genicam, category.c_str());
    // A name that is not a category, or not a node at all, is a leaf. visitedCategories makes a
    // category that is listed twice or in a cycle expand only once, so the loop ends.
    if (!ARV_IS_GC_CATEGORY(node) || !visitedCategories.insert(category).second) continue;
    for (const GSList* f = arv_gc_category_get_features(ARV_GC_CATEGORY(node)); f != nullptr; f = f->next) {
      const std::string feature = static_cast<const char*>(f->data);
      reached.insert(feature);
      pending.push_back(feature);
    }
  }
  return reached;
}

std::vector<std::string> AravisDocument::compare(const RegisterInfo& record) const {
  std::vector<std::string> problems;
  const std::string n = name(record);
  ArvGcNode* node = genicam != nullptr ? arv_gc_get_node(genicam, n.c_str()) : nullptr;
  // A missing node ends the comparison with this single problem.
  if (node == nullptr) return {n + ": no such node"};
  GError* error = nullptr;
  // Expected register length in bytes: 4 for integers and enumerations, set to 8 for floats and
  // 4096 for text below.
  int64_t length = 4;
  // Value features are expected to read through a separate node named after the feature plus
  // "_Reg". Text records are the exception: there the feature itself is the register.
  ArvGcNode* reg = arv_gc_get_node(genicam, (n + "_Reg").c_str());

  switch (record.kind) {
    case RI_KIND_UINT:
    case RI_KIND_INT: {
      if (!ARV_IS_GC_INTEGER_NODE(node)) return {n + ": not an Integer"};
      const bool isSigned = record.kind == RI_KIND_INT;
      // Unsigned limits are widened to int64_t to compare with Aravis's 64-bit getters. An
      // unsigned maximum of 4294967295 stays 4294967295 instead of becoming -1.
      const int64_t min = isSigned ? record.value.i32.minimum : int64_t{record.value.u32.minimum};
      const int64_t max = isSigned ? record.value.i32.maximum : int64_t{record.value.u32.maximum};
      int64_t inc = isSigned ? record.value.i32.increment : int64_t{record.value.u32.increment};
      if (inc == 0) inc = 1;  // GenApi's default increment
      auto* integer = ARV_GC_INTEGER(node);
      const int64_t gotMin = arv_gc_integer_get_min(integer, &error);
      // A getter that fails is reported instead of its value. A failed Min does not stop the Max
      // and Inc checks.
      if (!failed(error, n + " Min", problems)) expectEqual(n + " Min", gotMin, min, problems);
      const int64_t gotMax = arv_gc_integer_get_max(integer, &error);
      if (!failed(error, n + " Max", problems)) expectEqual(n + " Max", gotMax, max, problems);
      const int64_t gotInc = arv_gc_integer_get_inc(integer, &error);
      if (!failed(error, n + " Inc", problems)) expectEqual(n + " Inc", gotInc, inc, problems);
      // A missing IntReg is reported, but comparison goes on. The register checks further down are
      // then skipped, because reg is not a register.
      if (!ARV_IS_GC_INT_REG_NODE(reg)) problems.push_back(n + ": no IntReg " + n + "_Reg");
      break;
    }
    case RI_KIND_DOUBLE: {
      if (!ARV_IS_GC_FLOAT_NODE(node)) return {n + ": not a Float"};
      auto* real = ARV_GC_FLOAT(node);
      // Float limits use the relative tolerance. Floats have no increment check.
      const double gotMin = arv_gc_float_get_min(real, &error);
      if (!failed(error, n + " Min", problems))
        expectClose(n + " Min", gotMin, record.value.dbl.minimum, problems);
      const double gotMax = arv_gc_float_get_max(real, &error);
      if (!failed(error, n + " Max", problems))
        expectClose(n + " Max", gotMax, record.value.dbl.maximum, problems);
      if (!ARV_IS_GC_FLOAT_REG_NODE(reg)) problems.push_back(n + ": no FloatReg " + n + "_Reg");
      length = 8;
      break;
    }
    case RI_KIND_ENUM: {
      if (!ARV_IS_GC_ENUMERATION(node)) return {n + ": not an Enumeration"};
      const auto& e = record.value.enumeration;
      std::map<int64_t, std::string> expected, got;
      // Expected entries are keyed by value and null symbols are skipped. A later entry with the
      // same value replaces an earlier one.
      for (int32_t i = 0; i < e.entryCount; ++i)
        if (e.entrySymbols[i] != nullptr) expected[e.entryValues[i]] = e.entrySymbols[i];
      for (const GSList* l = arv_gc_enumeration_get_entries(ARV_GC_ENUMERATION(node)); l != nullptr;
           l = l->next) {
        auto* entry = ARV_GC_ENUM_ENTRY(l->data);
        const int64_t value = arv_gc_enum_entry_get_value(entry, &error);
        // An entry whose value cannot be read is reported and left out of got, which also makes
        // the two maps differ.
        if (!failed(error, n + " entry", problems))
          got[value] = arv_gc_feature_node_get_name(ARV_GC_FEATURE_NODE(entry));
      }
      // Map equality compares values and names, so entry order does not matter. A renamed, missing
      // or extra entry gives this one summary problem.
      if (got != expected) problems.push_back(n + ": entries differ");
      if (!ARV_IS_GC_INT_REG_NODE(reg)) problems.push_back(n + ": no IntReg " + n + "_Reg");
      break;
    }
    case RI_KIND_STRING:
      if (!ARV_IS_GC_STRING_REG_NODE(node)) return {n + ": not a StringReg"};
      // The text's own StringReg is checked as the register, with a length of 4096 bytes.
      reg = node;
      length = 4096;
      break;
    default:
      // Groups and any other kinds are not compared.
      return {n + ": a kind the document does not describe"};
  }

  const std::string display = record.displayName != nullptr ? record.displayName : "";
  const char* description = arv_gc_feature_node_get_description(ARV_GC_FEATURE_NODE(node));
  // The description is checked only when the record has a display name. A node without a
  // description compares as empty text.
  if (!display.empty())
    expectEqual(n + " Description", std::string(description ? description : ""), display, problems);

  // Without a register node, the problems found so far are returned, and address, length and
  // access mode go unchecked.
  if (!ARV_IS_GC_REGISTER(reg)) return problems;
  const uint64_t address = arv_gc_register_get_address(ARV_GC_REGISTER(reg), &error);
  if (!failed(error, n + " Address", problems))
    expectEqual(n + " Address", address, static_cast<uint64_t>(record.paramId), problems);
  const uint64_t gotLength = arv_gc_register_get_length(ARV_GC_REGISTER(reg), &error);
  if (!failed(error, n + " Length", problems))
    expectEqual(n + " Length", gotLength, static_cast<uint64_t>(length), problems);
  static const std::map<int, ArvGcAccessMode> modes{{ACCESS_RW, ARV_GC_ACCESS_MODE_RW},
                                                    {ACCESS_R, ARV_GC_ACCESS_MODE_RO},
                                                    {ACCESS_W, ARV_GC_ACCESS_MODE_WO}};
  // accessMode is masked with ACCESS_RW. A masked value matching none of the three keys skips the
  // access-mode check.
  const auto mode = modes.find(record.accessMode & ACCESS_RW);
  if (mode != modes.end())
    expectEqual(n + " AccessMode",
                static_cast<int>(arv_gc_feature_node_get_actual_access_mode(ARV_GC_FEATURE_NODE(reg))),
                static_cast<int>(mode->second), problems);
  return problems;
}

}  // namespace genapi_reader
