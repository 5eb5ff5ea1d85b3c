// The host tool's commands: identity, parameter listing and access, records,
// configuration, GenApi XML and lookup-table files.
#include "commands.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <ostream>
#include <vector>

#include "applet_session.h"
#include "parameter_names.h"
#include "record_text.h"
#include "record_tree.h"
#include "regular_file/regular_file.h"

namespace korhost {
namespace {

using Args = std::vector<std::string>;

// "<what>: error -2070 (ERR_BAD_ARGUMENT)"; always false.
bool failed(std::ostream& out, const std::string& what, int code) {
  // describeCode adds " (NAME)" only for a code that errorName knows, so an unknown code prints
  // plainly, as in "get FG_X: error -5".
  out << what << ": error " << code << describeCode(code) << "\n";
  return false;
}

// The library lacks the export a command needs; always false.
bool missing(std::ostream& out, const std::string& what, const char* exportName) {
  out << what << ": the library exports no " << exportName << "\n";
  return false;
}

// A null pointer prints as "null" rather than in whatever form "%p" gives it; 32 characters hold
// the text of any pointer.
std::string pointerText(const void* p) {
  if (p == nullptr) return "null";
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%p", p);
  return buffer;
}

// How info reads one Info answer: the return value itself, a NUL-terminated text in the second out
// slot, a byte count in the first slot with the bytes' address in the second, or a pointer in the
// first slot.
enum class Answer { Number, Text, Data, Handle };

struct InfoCode {
  int code;
  const char* name;
  Answer answer;
};

// Filled from info_codes.def: each KOR_INFO_CODE entry becomes one row, its name stringized, and
// its third argument must name an Answer enumerator.
const InfoCode kInfoCodes[] = {
#define KOR_INFO_CODE(code, name, answer) {code, #name, Answer::answer},
#include "info_codes.def"
#undef KOR_INFO_CODE
};

bool info(Session& s, const Args&, std::ostream& out) {
  if (s.fn().Info == nullptr) return missing(out, "info", "Info");
  for (const InfoCode& c : kInfoCodes) {
    void* out1 = nullptr;
    void* out2 = nullptr;
    // Both out slots start as null, so an answer that fills neither prints as "null"; a negative
    // result is an error and skips the switch below.
    const int result = s.fn().Info(c.code, 0, 0, &out1, &out2);
    char code[16];
    // The code prints as at least four hex digits: code 26 shows as "0x001a".
    std::snprintf(code, sizeof code, "0x%04x", unsigned(c.code));
    out << std::left << std::setw(24) << c.name << " " << code << "  ";
    if (result < 0) {
      out << "error " << result << describeCode(result) << "\n";
      continue;
    }
    switch (c.answer) {
      case Answer::Number:
        out << result;
        break;
      case Answer::Text:
        out << (out2 != nullptr ? "\"" + std::string(static_cast<const char*>(out2)) + "\"" : "null");
        break;
      case Answer::Data:
        // The byte count comes back in the pointer slot itself, so it is printed as that pointer's
        // integer value.
        out << reinterpret_cast<uintptr_t>(out1) << " bytes at " << pointerText(out2);
        break;
      case Answer::Handle:
        out << pointerText(out1);
        break;
    }
    out << "\n";
  }
  return true;
}

bool enumValue(Session& s, const Args& a, std::ostream& out) {
  if (s.fn().Info == nullptr) return missing(out, "enum " + a[0], "Info");
  const int value =
      s.fn().Info(0x1100, 0, 0, reinterpret_cast<void**>(const_cast<char*>(a[0].c_str())), nullptr);
  if (value < 0) return failed(out, "enum " + a[0], value);
  out << a[0] << " = " << value << "\n";
  return true;
}

bool list(Session& s, const Args&, std::ostream& out) {
  const MoxAppletExports& fn = s.fn();
  if (fn.Fg_getNrOfParameter == nullptr || fn.Fg_getParameterName == nullptr ||
      fn.Fg_getParameterId == nullptr) {
    return missing(out, "list", "Fg_getNrOfParameter, Fg_getParameterName or Fg_getParameterId");
  }
  // A negative count is the applet's error code, and nothing is listed.
  const int count = fn.Fg_getNrOfParameter(s.fg());
  if (count < 0) return failed(out, "list", count);
  out << std::right << std::setw(5) << "index"
      << "  " << std::left << std::setw(48) << "name" << std::right << std::setw(10) << "id"
      << "  value\n";
  for (int i = 0; i < count; ++i) {
    const char* name = fn.Fg_getParameterName(s.fg(), i);
    // idAt can give an identifier even for a name that idOf does not resolve.
    const int id = s.idAt(i);
    out << std::right << std::setw(5) << i << "  " << std::left << std::setw(48)
        << (name != nullptr ? name : "?") << std::right << std::setw(10) << id << "  ";
    const RegisterInfo* r = s.recordById(id);
    std::string value;
    if (id < 0) {
      out << "(no identifier)";
    } else if (r != nullptr && (r->accessMode & ACCESS_R) == 0) {
      out << "(not readable)";
    } else if (const int code = s.read(id, value); code != 0) {
      out << "error " << code << describeCode(code);
    } else {
      out << withUnit(value, r);
    }
    out << "\n";
    std::string description;
    // The description goes on its own line, 7 spaces in, under the name column (5 for the index
    // plus 2 blanks); an empty text or "-" prints nothing.
    if (name != nullptr && s.description(name, description) == 0 && !description.empty() &&
        description != "-") {
      out << std::setw(7) << "" << latin1ToUtf8(description.c_str()) << "\n";
    }
  }
  return true;
}

// The identifier of a name, or false after saying that no parameter has that name (and which
// names come closest) or, for a name the library lists, after printing the applet's code.
bool resolve(Session& s, const std::string& what, const std::string& name, int& id, std::ostream& out) {
  // When idOf fails, the rest decides which message to give: the applet's code for a name the
  // library knows, or suggestions for a name it does not.
  id = s.idOf(name);
  if (id >= 0) return true;
  const std::vector<std::string> names = s.parameterNames();
  // With no name list there is nothing to suggest from, so the applet's code is printed instead.
  if (names.empty() || s.recordByName(name) != nullptr ||
      std::find(names.begin(), names.end(), name) != names.end()) {
    return failed(out, what + " " + name, id);
  }
  out << what << " " << name << ": no parameter is named " << name;
  const std::vector<std::string> closest = closestNames(name, names);
  for (std::size_t i = 0; i < closest.size(); ++i) out << (i == 0 ? "; the closest: " : ", ") << closest[i];
  out << (closest.empty() ? " (list shows every name)\n" : "\n");
  return false;
}

bool get(Session& s, const Args& a, std::ostream& out) {
  int id = 0;
  if (!resolve(s, "get", a[0], id, out)) return false;
  std::string value;
  if (const int code = s.read(id, value); code != 0) return failed(out, "get " + a[0], code);
  out << a[0] << " = " << withUnit(value, s.recordById(id)) << "\n";
  return true;
}

bool setValue(Session& s, const std::string& what, const std::string& name, const std::string& value,
              std::ostream& out) {
  int id = 0;
  if (!resolve(s, what, name, id, out)) return false;
  std::string problem;
  const int code = s.write(id, value, problem);
  // A non-empty problem means the tool could not convert the text, and that text is printed
  // instead of write's result of 1; otherwise the applet's code is printed.
  if (problem.empty() && code == 0) {
    out << what << " " << name << " = " << value << ": ok\n";
    return true;
  }
  if (!problem.empty()) {
    out << what << " " << name << ": " << problem << "\n";
  } else {
    failed(out, what + " " + name, code);
  }
  // What the parameter would take, as describe shows it.
  if (const RegisterInfo* r = s.recordById(id); hasAcceptedValues(r)) describeAccepted(r, out);
  return false;
}

bool set(Session& s, const Args& a, std::ostream& out) {
  return setValue(s, "set", a[0], a[1], out);
}

bool describe(Session& s, const Args& a, std::ostream& out) {
  // A name without a record is passed to resolve only to pick the message: unknown name, or a
  // known identifier that has no record; both fail.
  const RegisterInfo* r = s.recordByName(a[0]);
  if (r == nullptr) {
    int id = 0;
    if (!resolve(s, "describe", a[0], id, out)) return false;
    out << "describe " << a[0] << ": identifier " << id << " has no parameter record\n";
    return false;
  }
  out << a[0] << "\n"
      << "  display name: " << (r->displayName != nullptr ? r->displayName : "") << "\n"
      << "  identifier: " << r->paramId << "\n"
      << "  group: " << s.groupPath(r) << "\n"
      << "  kind: " << kindName(r->kind) << " (" << r->kind << ")\n"
      << "  access: " << accessText(r->accessMode) << "\n";
  // Unlike list, describe prints the description even when it is empty or "-".
  if (std::string description; s.description(a[0], description) == 0) {
    out << "  description: " << latin1ToUtf8(description.c_str()) << "\n";
  }
  describeAccepted(r, out);
  out << "  level: " << r->level << ", marked for export: " << (r->exported != 0 ? "yes" : "no") << "\n";
  return true;
}

// A configuration file through the applet's export of that name.
bool configFile(Session& s, const std::string& path, const char* command, const char* exportName,
                int (*function)(Fg_Struct_s*, const char*), std::ostream& out) {
  const std::string what = std::string(command) + " " + path;
  // The export pointer is null when the library lacks it, so it is checked before the call.
  if (function == nullptr) return missing(out, what, exportName);
  if (const int code = function(s.fg(), path.c_str()); code != 0) return failed(out, what, code);
  out << what << ": ok\n";
  return true;
}

bool tree(Session& s, const Args&, std::ostream& out) {
  if (s.fn().Fg_getParameterInfo == nullptr) return missing(out, "tree", "Fg_getParameterInfo");
  printRecordTree(s, out);
  return true;
}

bool saveConfig(Session& s, const Args& a, std::ostream& out) {
  return configFile(s, a[0], "save-config", "Fg_saveConfig", s.fn().Fg_saveConfig, out);
}

bool loadConfig(Session& s, const Args& a, std::ostream& out) {
  return configFile(s, a[0], "load-config", "Fg_loadConfig", s.fn().Fg_loadConfig, out);
}

bool xml(Session& s, const Args& a, std::ostream& out) {
  const std::string what = "xml " + a[0];
  if (s.fn().Fg_getParameterInfoXML == nullptr) return missing(out, what, "Fg_getParameterInfoXML");
  unsigned int length = 0;
  // The first call, with no buffer, only asks for the length; the second fills the buffer.
  if (const int code = s.fn().Fg_getParameterInfoXML(s.fg(), 0, nullptr, &length); code != 0) {
    return failed(out, what, code);
  }
  // The buffer is one byte longer than the length and zero-filled, so the text stays terminated
  // even if the applet writes all length bytes.
  std::vector<char> text(std::size_t(length) + 1, '\0');
  unsigned int size = length;
  if (const int code = s.fn().Fg_getParameterInfoXML(s.fg(), 0, text.data(), &size); code != 0) {
    return failed(out, what, code);
  }
  // The length counts the NUL, so 1200 writes 1199 bytes; the test keeps a length of 0 from
  // wrapping around. The count comes from the first call, not from what the second call leaves in
  // size.
  const std::size_t bytes = length > 0 ? length - 1 : 0;  // without the NUL
  std::ofstream file(a[0], std::ios::binary);
  // An ofstream that failed to open also fails this write, so a bad path ends up here too.
  if (!file.write(text.data(), std::streamsize(bytes)) || !file.flush()) {
    out << what << ": cannot write the file\n";
    return false;
  }
  out << what << ": " << bytes << " bytes\n";
  return true;
}

// The value of the entry of an enumeration record whose symbol is `symbol`.
bool entryBySymbol(const RegisterInfo* r, const char* symbol, int32_t& value) {
  // Only an enumeration record with a symbol table can match; null symbols are skipped, and the
  // first match gives the value at the same index in entryValues.
  if (r == nullptr || r->kind != RI_KIND_ENUM || r->value.enumeration.entrySymbols == nullptr) return false;
  for (int32_t i = 0; i < r->value.enumeration.entryCount; ++i) {
    const char* entry = r->value.enumeration.entrySymbols[i];
    if (entry != nullptr && std::strcmp(entry, symbol) == 0) {
      value = r->value.enumeration.entryValues[i];
      return true;
    }
  }
  return false;
}

// Loads a lookup-table file as a user means it: the path goes to FG_LUT_CUSTOM_FILE and, when
// the tables do not come from a file yet, FG_LUT_TYPE is switched to the custom file, which
// loads it. A path that names no regular file fails before anything changes, saying what it
// names; a file the applet cannot use fails and FG_LUT_CUSTOM_FILE gets its previous path back.
bool lutLoad(Session& s, const Args& a, std::ostream& out) {
  const std::string what = "lut-load " + a[0];
  // The path is checked before any parameter is touched, so a bad path leaves FG_LUT_CUSTOM_FILE
  // as it was.
  if (kor::fileKind(a[0].c_str()) != kor::FileKind::kRegular) {
    out << what << ": " << whatPathIs(a[0]) << "\n";
    return false;
  }
  int pathId = 0;
  // FG_LUT_CUSTOM_FILE must exist; FG_LUT_TYPE may be missing.
  if (!resolve(s, "lut-load", "FG_LUT_CUSTOM_FILE", pathId, out)) return false;
  const int typeId = s.idOf("FG_LUT_TYPE");
  int32_t custom = 0;
  // Without FG_LUT_TYPE or a LUT_TYPE_CUSTOM entry, the path is only stored, and that still counts
  // as success.
  if (typeId < 0 || !entryBySymbol(s.recordById(typeId), "LUT_TYPE_CUSTOM", custom)) {
    if (!setValue(s, "lut-load", "FG_LUT_CUSTOM_FILE", a[0], out)) return false;
    out << what << ": stored in FG_LUT_CUSTOM_FILE, not applied (the applet has no custom-file LUT type)\n";
    return true;
  }
  std::string previous;
  // readText keeps the old path as written, without read's quotes, so it can be written back
  // unchanged.
  if (const int code = s.readText(pathId, previous); code != 0) return failed(out, what, code);
  std::string type;
  if (const int code = s.read(typeId, type); code != 0) return failed(out, what, code);
  // strtol reads the current type as a decimal number, so a text with no leading digits counts as
  // 0; when it already equals the custom value, writing the path is all that is done.
  const bool switchType = std::strtol(type.c_str(), nullptr, 10) != custom;

  std::string problem;
  int code = s.write(pathId, a[0], problem);
  if (code == 0 && switchType) {
    code = s.write(typeId, std::to_string(custom), problem);
    // If switching the type fails, the previous path is written back, the result of that write is
    // ignored, and the type write's code is reported.
    if (code != 0) s.write(pathId, previous, problem);
  }
  if (code != 0) return failed(out, what, code);
  out << what << ": loaded" << (switchType ? ", FG_LUT_TYPE is now LUT_TYPE_CUSTOM" : "") << "\n";
  return true;
}

bool lutSave(Session& s, const Args& a, std::ostream& out) {
  return setValue(s, "lut-save", "FG_LUT_SAVE_FILE", a[0], out);
}

// needsStart is false only for info and enum, which run before Std_entry; arguments is the exact
// word count the driver and the script reader demand.
const Command kCommands[] = {
    {"info", 0, "", false, &info},
    {"enum", 1, "NAME", false, &enumValue},
    {"list", 0, "", true, &list},
    {"get", 1, "NAME", true, &get},
    {"set", 2, "NAME VALUE", true, &set},
    {"describe", 1, "NAME", true, &describe},
    {"tree", 0, "", true, &tree},
    {"save-config", 1, "PATH", true, &saveConfig},
    {"load-config", 1, "PATH", true, &loadConfig},
    {"xml", 1, "PATH", true, &xml},
    {"lut-load", 1, "PATH", true, &lutLoad},
    {"lut-save", 1, "PATH", true, &lutSave},
};

}  // namespace

const Command* findCommand(const std::string& name) {
  for (const Command& c : kCommands) {
    // The match is exact and case-sensitive, the first row wins, and an unknown name gives null.
    if (name == c.name) return &c;
  }
  return nullptr;
}

std::string usageOf(const Command& c) {
  // "usage: get NAME" for get, but just "usage: info" for a command that takes no arguments.
  return std::string("usage: ") + c.name + (c.arguments > 0 ? std::string(" ") + c.argumentNames : "");
}

std::string describeCode(int code) {
  const char* name = errorName(code);
  return *name != '\0' ? std::string(" (") + name + ")" : "";
}

std::string whatPathIs(const std::string& path) {
  struct stat info;
  // ENOTDIR also counts as "no such file", as for "a/b" when a is a regular file; any other
  // failure prints the system's text for errno.
  if (stat(path.c_str(), &info) != 0) {
    return errno == ENOENT || errno == ENOTDIR ? "no such file" : std::strerror(errno);
  }
  switch (info.st_mode & S_IFMT) {
    case S_IFREG:
      // stat found a regular file, so what failed was opening it.
      return "a regular file that cannot be opened for reading";
    case S_IFDIR:
      return "a folder, not a regular file";
    case S_IFIFO:
      return "a named pipe, not a regular file";
    case S_IFCHR:
      return "a character device, not a regular file";
    case S_IFBLK:
      return "a block device, not a regular file";
    case S_IFSOCK:
      return "a socket, not a regular file";
    default:
      return "not a regular file";
  }
}

}  // namespace korhost
