// The registry of the deliverables' tables that a test program was built with.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "deliverable_tables.h"

namespace kor_test {
namespace {

// A function-local static is built on first use, so a call made while other files' statics are
// being initialized still finds the map ready.
std::map<std::string, const DeliverableTables*>& registry() {
  static std::map<std::string, const DeliverableTables*> tables;
  return tables;
}

}  // namespace

bool registerTables(const DeliverableTables* tables) {
  // A later registration under the same name replaces the earlier pointer.
  registry()[tables->name] = tables;
  return true;
}

const DeliverableTables* tablesOf(const std::string& name) {
  const auto found = registry().find(name);
  return found != registry().end() ? found->second : nullptr;
}

// An unknown name records a non-fatal failure and returns one shared, value-initialized set of
// tables, so the caller can go on without checking for null.
const DeliverableTables& tablesFor(const std::string& name) {
  if (const DeliverableTables* tables = tablesOf(name)) return *tables;
  ADD_FAILURE() << name << " has no tables in this test program";
  static const DeliverableTables none{};
  return none;
}

}  // namespace kor_test
