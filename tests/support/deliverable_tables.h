// A deliverable's route tables and stored values as the end-to-end tests read them: each built
// deliverable's tables are compiled from its own folder (deliverable_tables.cpp) and found here
// by name.
#pragma once

#include <string>
#include <vector>

namespace kor_test {

// A row of the get switch's table, and whether it answers from a stored value.
struct GetRoute {
  std::string name;
  bool stored;
};

// A stored value's start: numbers as a double, with the kind of the member that keeps it.
struct StartValue {
  std::string name;
  bool isNumber;
  bool isDouble;
  bool is64;
  double start;
};

struct DeliverableTables {
  std::string name;
  std::vector<std::string> setRoutes;   // every row of the set switch's table
  std::vector<GetRoute> getRoutes;      // every row of the get switch's table
  std::vector<StartValue> startValues;  // every stored value, in declaration order
};

// The tables of deliverable `name`, or null when this program has none for it.
const DeliverableTables* tablesOf(const std::string& name);

// Enters `tables` (one call per deliverable, at start).
bool registerTables(const DeliverableTables* tables);

}  // namespace kor_test
