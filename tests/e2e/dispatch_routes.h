// The SDK parameters that each built deliverable's route tables list, and those whose handler
// its build does not have yet, for the tests that check the tables against the catalogue, the
// start values and what a host reaches through the exports.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace kor_test {

// One row of a get switch's table, and whether it answers from a stored value.
struct GetRoute {
  std::string name;
  bool stored;
};

struct DeliverableRoutes {
  std::string name;                      // the deliverable, as applets/deliverables.txt names it
  std::vector<std::string> setRoutes;    // every row of the set switch's table
  std::vector<GetRoute> getRoutes;       // every row of the get switch's table
  std::vector<std::string> missingSets;  // parameters whose set handler is not built yet
  std::vector<std::string> missingGets;  // parameters whose get handler is not built yet
};

// Every built deliverable, in the order of applets/deliverables.txt (made by the build from
// each deliverable's set_routes.def, get_routes.def and missing_handlers.def).
#include "deliverable_routes_list.h"

inline const DeliverableRoutes& routesOf(const std::string& name) {
  for (const DeliverableRoutes& routes : kDeliverableRoutes) {
    if (routes.name == name) return routes;
  }
  throw std::out_of_range("no deliverable " + name);
}

// The names of the built deliverables.
inline std::vector<std::string> deliverableNames() {
  std::vector<std::string> names;
  for (const DeliverableRoutes& routes : kDeliverableRoutes) names.push_back(routes.name);
  return names;
}

// KorFrameMosaic's, which the tests of its own numbers read.
inline const std::vector<std::string>& kSetRoutes = routesOf("KorFrameMosaic").setRoutes;
inline const std::vector<GetRoute>& kGetRoutes = routesOf("KorFrameMosaic").getRoutes;

}  // namespace kor_test
