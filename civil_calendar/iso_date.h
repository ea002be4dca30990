// The one ISO 8601 text of a civil day, for every writer of the suite
// (vorella's formats, the map's file names, the instants of the modern sky).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "civil_days.h"

namespace vorella {

// ISO 8601: "1995-04-15"; a year outside 0..9999 carries its sign and at
// least four digits ("-0650-04-04", "+10000-01-01").
std::string iso_date(const CivilDay& date);

// The same text in a buffer of its own, for writers that format many dates
// and want no string built per date.
struct IsoDateText {
    // Sign, up to 20 digits of year, "-MM-DD"; room for 20 digits of month
    // and day as well, so that no date, however far beyond the calculation,
    // writes past the end.
    char characters[64];
    std::size_t size = 0;
    std::string_view view() const { return {characters, size}; }
};
IsoDateText iso_date_text(const CivilDay& date);

}  // namespace vorella
