// PropertiesFile: a small in-memory key-value store with "section::name" keys.
#pragma once

#include <map>
#include <set>
#include <string>

#include "framework/RecursiveMutex.h"

namespace dorn::templates::platform {

class PropertiesFile {
 public:
  PropertiesFile() = default;
  PropertiesFile(const PropertiesFile&) = delete;
  PropertiesFile& operator=(const PropertiesFile&) = delete;

  // Stores `value` under `key`, replacing an older value. False, storing nothing, for an
  // empty key or, with strict keys, for a key that is not section "::" name.
  bool setProperty(const std::string& key, const std::string& value);
  // The value stored under `key`, else a copy of the empty value.
  std::string getProperty(const std::string& key);
  // The names stored under `section`, in byte-wise order; empty without strict keys.
  std::set<std::string> getSectionPropertyNames(const std::string& section) const;

  bool strictKeys() const { return strict; }
  void setStrictKeys(bool on) { strict = on; }
  bool caseSensitive() const { return sensitive; }
  void setCaseSensitive(bool on) { sensitive = on; }
  const std::string& emptyValue() const { return empty; }
  void setEmptyValue(const std::string& value) { empty = value; }

 private:
  // The key as it is stored: upper case unless the store is case-sensitive.
  std::string storedKey(const std::string& key) const;

  std::map<std::string, std::string> properties;
  bool strict = true;
  bool sensitive = false;
  RecursiveMutex mutex;
  std::string empty;
};

}  // namespace dorn::templates::platform
