// Reads a GenApi document back with libxml2 and Aravis and compares it with the record tree it describes.
#pragma once

#include <set>
#include <string>
#include <vector>

#include <arv.h>

#include "mox/mox_types.h"

namespace genapi_reader {

// The value records the document must describe: exported, of a described kind (unsigned,
// signed, double, text, enumeration), not in the group "Direct Register Access".
std::vector<const RegisterInfo*> describedRecords(const RegisterInfo* head);
// Every other value record of the tree.
std::vector<const RegisterInfo*> leftOutRecords(const RegisterInfo* head);

// libxml2's complaints about the document; empty when it is well-formed XML whose root
// element is RegisterDescription in the GenApi 1.0 namespace.
std::vector<std::string> xmlProblems(const std::string& xml);

// What Aravis logs while it works: its own warnings and unknown tags (it writes them to
// the standard error, which is captured meanwhile) and GLib log messages of level warning
// or worse. Lives for one scope; captures nest not.
class AravisLog {
 public:
  AravisLog();
  ~AravisLog();
  AravisLog(const AravisLog&) = delete;
  AravisLog& operator=(const AravisLog&) = delete;
  // Stops capturing and returns the complaints seen.
  std::vector<std::string> finish();

 private:
  int savedStderr = -1;
  std::string capturePath;
  bool finished = false;
  std::vector<std::string> complaints;
};

// A document parsed by Aravis without a device.
class AravisDocument {
 public:
  explicit AravisDocument(const std::string& xml);
  ~AravisDocument();
  AravisDocument(const AravisDocument&) = delete;
  AravisDocument& operator=(const AravisDocument&) = delete;

  bool parsed() const { return genicam != nullptr; }
  bool hasNode(const std::string& name) const;
  // Names of every feature reached from the category "Root", categories included.
  std::set<std::string> featuresReachableFromRoot() const;
  // How the record's feature and register differ from the record: type, description,
  // limits, entries, address, length and access mode. Empty when they agree.
  std::vector<std::string> compare(const RegisterInfo& record) const;

 private:
  ArvGc* genicam = nullptr;
};

}  // namespace genapi_reader
