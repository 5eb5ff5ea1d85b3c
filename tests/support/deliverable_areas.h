// The areas that a deliverable may leave out, as the tests and the benchmarks ask for them. A
// deliverable's areas.txt (applets/NAME/areas.txt: a folder of wrapper/ a line) is the one record
// of what it is assembled from, so each such area is asked of it alone, never of a parameter, a
// design register or a listing that the area happens to bring. The next area that a deliverable
// may leave out gets a constant of its own beside kLookupTables.
#pragma once

#include <fstream>
#include <string>

namespace kor_test {

struct OptionalArea {
  const char* line;  // its line in areas.txt (its folder under wrapper/)
  const char* what;  // what a skip says the deliverable has not: "NAME has no <what>"
};

// The lookup tables, with the processing curve that fills them and the lookup-table file.
inline constexpr OptionalArea kLookupTables{"lut", "lookup tables"};

// Whether the areas file at `path` lists the area (false when there is no such file).
inline bool areasFileLists(const std::string& path, const OptionalArea& area) {
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);)
    if (line == area.line) return true;
  return false;
}

}  // namespace kor_test
