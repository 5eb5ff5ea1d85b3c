// The tree command: the records that the library hands out, as their groups with, under each,
// its parameters (access, value, unit, range or entries), indented by depth.
#pragma once

#include <iosfwd>

namespace korhost {

class Session;

// Prints the record tree of a started applet.
void printRecordTree(const Session& session, std::ostream& out);

}  // namespace korhost
