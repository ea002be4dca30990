// Text from outside the program (a path, a command-line value) shown in a
// message: its control characters are written as escapes, so that they
// cannot move the cursor, change colours or clear the screen of the
// terminal that shows the message.
#pragma once

#include <string>
#include <string_view>

namespace vorella {

// The text with each control character written as an escape: \t, \n, \r
// and \xHH for the others (C0, DEL, C1 written in UTF-8, and a byte that
// is not UTF-8, which a terminal may read as a C1 control). Printable
// UTF-8 characters are kept as they are.
std::string with_controls_escaped(std::string_view text);

}  // namespace vorella
