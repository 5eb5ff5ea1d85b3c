// One applet library loaded by the host tool: its exports, its handle once started, and
// the index of its parameter records by identifier and name.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "mox/moxcore5_host.h"

namespace korhost {

class Session {
 public:
  // Opens the library; null with the loader's message in `error` on failure.
  static std::unique_ptr<Session> open(const std::string& path, std::string& error);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Std_entry with the flag word; 0 or its code.
  int start(int flags);
  bool started() const { return applet_->fg != nullptr; }
  const MoxAppletExports& fn() const { return applet_->fn; }
  Fg_Struct_s* fg() const { return applet_->fg; }

  // The record of a parameter and the path of the groups above it ("A/B"), or null.
  const RegisterInfo* recordById(int id) const;
  const RegisterInfo* recordByName(const std::string& name) const;
  std::string groupPath(const RegisterInfo* record) const;

  // The identifier of a name (the applet's answer, negative: its error code). A name that the
  // applet lists by index but does not resolve by name (the "DQVA_" names may not be) is
  // addressed by its index: idAt of that index.
  int idOf(const std::string& name) const;
  // The identifier of the parameter at an index: the applet's answer, else the identifier that
  // the record of the name at that index carries (negative: the applet's code).
  int idAt(int index) const;
  // The names the library lists by index, in its order (none when it cannot list them).
  std::vector<std::string> parameterNames() const;
  // A parameter's value as text, read in the type its record gives; 0 or the code.
  int read(int id, std::string& text) const;
  // A text parameter's value as it is (read shows it in quotes); 0 or the code.
  int readText(int id, std::string& text) const;
  // The applet's description of a parameter (its answer to FG_PARAM_DESCR); 0 or the code.
  int description(const std::string& name, std::string& text) const;
  // Writes a value given as text in the type its record gives; 0 or the code.
  // `problem` explains a value the tool itself cannot convert (the result is then 1).
  int write(int id, const std::string& text, std::string& problem) const;

 private:
  explicit Session(MoxHostApplet* applet) : applet_(applet) {}
  void indexRecords();

  MoxHostApplet* applet_;
  std::map<int, const RegisterInfo*> byId_;
  std::map<std::string, const RegisterInfo*> byName_;
  std::map<const RegisterInfo*, std::string> paths_;
};

// A double as the shortest text that reads back the same.
std::string doubleText(double v);
// "ERR_BAD_ARGUMENT" and the like for the codes of the SDK, else "".
const char* errorName(int code);

}  // namespace korhost
