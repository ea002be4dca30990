// The Creation path: a date of the Creation calendar (day of the month,
// month number counted from Abib, year after Creation) to its civil day.
#pragma once

#include <string_view>

#include "console.h"
#include "dorant_steps.h"
#include "evening_sky.h"

namespace vorella {

struct CreationDate {
    double day = 0;    // 1 to 31, a fraction allowed
    double month = 0;  // 1 to 13, whole
    double year = 0;   // years after Creation, C.Y.
};

// The civil day of a Creation date and how firm it is.
struct CivilReading {
    double day_number = 0;
    std::string_view label;  // "This date is", with "(possibly a day earlier)" or "(... later)"
    bool found = false;      // false: a month-start search gave up; nothing else was written
};

// Finds Abib 1 of the Creation year, steps to the month and adds the day.
// Writes every evening table, the equinox line and, when the crescent came
// before the equinox, the move message (screen, and printer when printing).
CivilReading creation_date_to_day_number(Console& console, const ReferenceSite& site, const CreationDate& date);

// The Creation day prompt and its conversions, until the user leaves.
DorantStep run_creation_path(Console& console, const ReferenceSite& site);

}  // namespace vorella
