// Names that come close to a name the library does not know, for the message that says so.
#pragma once

#include <string>
#include <vector>

namespace korhost {

// The number of edits that turn one name into the other, case aside: a character inserted,
// removed or replaced, or two neighbours swapped ("FG_WIDHT" is one from "FG_WIDTH").
std::size_t nameDistance(const std::string& a, const std::string& b);

// Up to three of `names` close to `name` (about one edit in four characters at most), the
// closest first, in the given order among equals.
std::vector<std::string> closestNames(const std::string& name, const std::vector<std::string>& names);

}  // namespace korhost
