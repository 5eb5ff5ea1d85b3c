// A deliverable's tables and numbers as the end-to-end tests read them: each built deliverable's
// tables are compiled from its own folder (deliverable_tables.cpp: its parameters.def and
// config_keys.def, and its numbers for these suites, applets/NAME/tests/e2e_cases.h) and found
// here by name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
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

// A parameter of the catalogue, in the order the SDK lists them by index.
struct ListedParameter {
  std::string name;
  int id;
  std::string description;
};

// A key of the saved configuration, in file order, and whether a load reads it: its kind of line
// ("Int", "Int64", "Double" or "Text"), and whether the load stores it (first pass) and applies it
// through its handler (second pass).
struct ConfigKey {
  std::string name;
  bool read;
  std::string kind;
  bool stored;
  bool applied;
};

// The saved configuration as the deliverable's design counts it (applets/NAME/tests/e2e_cases.h):
// the keys a save writes, by kind of line; how many a load reads (0: the design gives no figure
// apart from the keys it never reads), how many its first pass stores and its second applies; and
// the keys it never reads, by name.
struct ConfigKeyCounts {
  std::size_t written = 0;
  std::size_t integers = 0;  // signed 32-bit
  std::size_t integers64 = 0;
  std::size_t doubles = 0;
  std::size_t texts = 0;
  std::size_t read = 0;
  std::size_t stored = 0;
  std::size_t applied = 0;
  std::vector<const char*> neverRead;

  bool isNeverRead(const std::string& key) const {
    for (const char* name : neverRead)
      if (key == name) return true;
    return false;
  }
};

struct SymbolicValue {
  const char* name;
  int32_t value;
};

// A parameter and a value for it, as a configuration file writes the value.
struct ParameterValue {
  const char* name;
  const char* value;
};

// What the suites expect of a deliverable beyond what its tables say (e2e_cases.h of its folder).
// An SDK event: its name, the design's event behind it (empty: not checked) and its mask.
struct EventNumber {
  const char* name;
  const char* designName;
  uint64_t mask;
};

struct E2eNumbers {
  // Identity: the answers of Info that differ between deliverables, texts by code, the
  // symbolic values it knows and names of other deliverables' values that it does not.
  int rgbFlag = 0;     // 0x350
  int areaScan = 0;    // 0xb00
  int answer1260 = 0;  // 0x1260
  std::vector<std::pair<int, const char*>> texts;
  std::vector<SymbolicValue> symbols;
  std::vector<const char*> foreignSymbols;
  // Catalogue: parameters by name and identifier, names it does not know, SDK events with
  // their masks, the design events paired with one, and the record tree (parameter records; all
  // records with the groups; its top groups).
  std::vector<std::pair<const char*, int>> knownIds;
  std::vector<const char*> absentNames;
  std::vector<EventNumber> events;
  int parameterRecords = 0;
  int allRecords = 0;
  int topGroups = 0;
  std::size_t eventPairs = 0;
  // Of the warnings a design without its events gives: the design event named at a position.
  std::vector<std::pair<std::size_t, const char*>> eventWarnings;
  // Every-parameter sweeps: at least how many parameters take back what they read, the
  // writable ones that refuse the value they answer (names separated by spaces), and more than
  // how many failed design writes, over more than how many parameters, the failed-write sweep
  // makes.
  int writableAtLeast = 0;
  const char* refusesItsOwnValue = "";
  int failedWritesAbove = 0;
  std::size_t sweptParametersAbove = 0;
  // Configuration: values away from the defaults that a saved file brings back.
  std::vector<ParameterValue> configChanges;
  // Lines of a configuration saved right after the start (without their line feeds).
  std::vector<const char*> savedLines;
  // Keys the load reads, each of which a file must hold to be loaded.
  std::vector<const char*> requiredKeys;
  // Of the file saved after configChanges: lines whose value the design's resolution rounded, and
  // design values that loading it leaves, by design parameter (empty: not checked).
  std::vector<const char*> changedLines;
  std::vector<std::pair<const char*, const char*>> changedDesign;
  // A trigger input debounce of 0.5 as a saved file writes it (empty: no debounce, not checked).
  const char* halfDebounceSaved = "";
  // The simulator keys whose value a saved configuration does not bring back into a fresh
  // handle: a load stores them without taking them into effect (the keys it never reads are the
  // configuration counts' own).
  std::vector<const char*> simulatorKeysNotApplied;
  // A width the deliverable refuses as too small, below its record's minimum minus one (0: not
  // checked).
  uint32_t widthTooSmall = 0;
  // The start of the blue table's write after a lookup-table file gave entry 0 the value 9 and
  // the processing values filled the rest (empty: not checked).
  const char* blueTableLoaded = "";
  // The sensor height maximum at the Bottom-Left vantage point with the start sensor width and
  // pixel format, where the design memory bounds it below the vertical bound (0: the vertical
  // bound).
  uint32_t bottomLeftSensorHeightMaximum = 0;
  // Design parameters that only the default values write, never the start-up routines.
  std::vector<const char*> writtenByDefaultsOnly;
  // Dispatch: constants and members by name, with the value a signed 32-bit get reads; how many
  // stored numbers a start without default values leaves at their start.
  std::vector<std::pair<const char*, int32_t>> constants;
  int storedNumbers = 0;
};

// The image geometry of the area handler tests (applets/NAME/tests/handler_cases.h): the start
// size of sensor and region, the smallest width, and the largest right and bottom edges.
struct Geometry {
  uint32_t startSize;
  uint32_t widthMinimum;
  uint32_t horizontalBound;
  uint32_t verticalBound;
};

struct DeliverableTables {
  std::string name;
  std::vector<std::string> setRoutes;   // every row of the set switch's table
  std::vector<GetRoute> getRoutes;      // every row of the get switch's table
  std::vector<StartValue> startValues;  // every stored value, in declaration order
  std::vector<ListedParameter> listed;  // the catalogue, in index order
  int sdkParameters = 0;                // how many parameters the catalogue lists, as its design counts them
  std::vector<ConfigKey> configKeys;    // the keys of a saved configuration, in file order
  ConfigKeyCounts configCounts;         // the same keys as its design counts them
  E2eNumbers numbers;
  Geometry geometry;
};

// The tables of deliverable `name`, or null when this program has none for it.
const DeliverableTables* tablesOf(const std::string& name);

// The tables of deliverable `name`; a deliverable without tables fails the test that asks.
const DeliverableTables& tablesFor(const std::string& name);

// Enters `tables` (one call per deliverable, at start).
bool registerTables(const DeliverableTables* tables);

}  // namespace kor_test
