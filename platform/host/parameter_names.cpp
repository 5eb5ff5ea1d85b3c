// Names that come close to a name the library does not know.
#include "parameter_names.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace korhost {
namespace {

// At most three suggestions are shown.
constexpr std::size_t kMostShown = 3;

std::string upper(const std::string& text) {
  std::string result = text;
  // Both names are uppercased so case never counts; the unsigned char cast keeps toupper defined
  // for bytes above 127.
  for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return result;
}

}  // namespace

// Insertions, deletions, replacements and swaps of neighbouring characters each cost 1, so
// "FG_WIDHT" is 1 from "fg_width".
std::size_t nameDistance(const std::string& first, const std::string& second) {
  const std::string a = upper(first);
  const std::string b = upper(second);
  // Three rows of the table of distances between prefixes suffice for a swap of neighbours.
  std::vector<std::size_t> before(b.size() + 1), previous(b.size() + 1), current(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    current[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t replace = previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, replace});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        current[j] = std::min(current[j], before[j - 2] + 1);
    }
    // After the two swaps, previous holds row i and before holds row i-1, and the old before row
    // is reused as current.
    std::swap(before, previous);
    std::swap(previous, current);
  }
  return previous[b.size()];
}

std::vector<std::string> closestNames(const std::string& name, const std::vector<std::string>& names) {
  // The allowed distance grows with the name: an 8-character name allows (8+2)/4 = 2, and every
  // name allows at least 1.
  const std::size_t most = std::max<std::size_t>(1, (name.size() + 2) / 4);
  std::vector<std::pair<std::size_t, std::string>> close;
  for (const std::string& candidate : names) {
    const std::size_t distance = nameDistance(name, candidate);
    if (distance <= most) close.emplace_back(distance, candidate);
  }
  // stable_sort keeps the library's order among names at the same distance.
  std::stable_sort(close.begin(), close.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  std::vector<std::string> result;
  for (std::size_t i = 0; i < close.size() && i < kMostShown; ++i) result.push_back(close[i].second);
  return result;
}

}  // namespace korhost
