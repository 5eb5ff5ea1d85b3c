// PropertiesFile: storing, looking up and listing "section::name" keys.
#include "framework/PropertiesFile.h"

#include <boost/algorithm/string/case_conv.hpp>

namespace dorn::templates::platform {

namespace {

// Splits the section from the name inside a key.
constexpr char kSeparator[] = "::";

// A key with a section before its first "::" and at least one character after it.
bool isWellFormed(const std::string& key) {
  // "Cam::Gain" has the separator at 3 and 3 + 2 < 9, so it passes. "::Gain" fails because the
  // separator is at 0, and "Cam::" fails because 5 is not below 5.
  const std::size_t at = key.find(kSeparator);
  return at != std::string::npos && at != 0 && at + 2 < key.size();
}

}  // namespace

std::string PropertiesFile::storedKey(const std::string& key) const {
  // When not case-sensitive, keys are stored upper-cased, so "cam::gain" and "CAM::Gain" name the
  // same entry.
  return sensitive ? key : boost::algorithm::to_upper_copy(key);
}

bool PropertiesFile::setProperty(const std::string& key, const std::string& value) {
  // An empty key is always refused. In strict mode, any key without a well-formed section is
  // refused too.
  if (key.empty() || (strict && !isWellFormed(key))) {
    return false;
  }
  const std::string stored = storedKey(key);
  RecursiveMutexGuard guard(&mutex);
  properties[stored] = value;
  return true;
}

std::string PropertiesFile::getProperty(const std::string& key) {
  const std::string stored = storedKey(key);
  RecursiveMutexGuard guard(&mutex);
  const auto found = properties.find(stored);
  // A missing key returns the member empty, not an inserted default.
  return found != properties.end() ? found->second : empty;
}

std::set<std::string> PropertiesFile::getSectionPropertyNames(const std::string& section) const {
  std::set<std::string> names;
  // Sections are listed only in strict mode; otherwise the result is always empty.
  if (!strict) {
    return names;
  }
  const std::string wanted = storedKey(section);
  for (const auto& [key, value] : properties) {
    const std::size_t at = key.find(kSeparator);
    // Requiring the separator right after the section keeps "CAM" from matching a key such as
    // "CAMERA::X".
    if (at != std::string::npos && key.compare(0, at, wanted) == 0 && at == wanted.size()) {
      names.insert(key.substr(at + 2));
    }
  }
  return names;
}

}  // namespace dorn::templates::platform
