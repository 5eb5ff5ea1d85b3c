// A parameter record as the host tool shows it: kind, access, unit, and the values it takes
// (range or entries), shared by describe, tree and the message of a refused set.
#pragma once

#include <iosfwd>
#include <string>

#include "mox/moxcore5_host.h"

namespace korhost {

// Record texts are ISO 8859-1 (the unit "\xB5s", say); a terminal wants UTF-8.
std::string latin1ToUtf8(const char* text);
// The value followed by the record's unit, where it has one.
std::string withUnit(const std::string& value, const RegisterInfo* r);
const char* kindName(int kind);
// "read, write, change", or "none".
std::string accessText(int mode);
// The bounds of a number ("16 .. 4096, step 16") or of each entry of a table ("0 .. 4095");
// empty for the other kinds.
std::string boundsText(const RegisterInfo* r);
// The name of an enumeration record's entry `i`: its symbol, else its text.
std::string entryName(const RegisterInfo* r, int i);
// Whether the record says which values it takes (a range or entries; a text does not).
bool hasAcceptedValues(const RegisterInfo* r);
// The lines of describe for the values a record takes and its unit.
void describeAccepted(const RegisterInfo* r, std::ostream& out);

}  // namespace korhost
