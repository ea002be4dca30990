// The Creation path: a date of the Creation calendar (day of the month,
// month number counted from Abib, year after Creation) to its civil day.
#pragma once

#include <optional>
#include <string_view>

#include "console.h"
#include "dorant_steps.h"
#include "evening_sky.h"
#include "evening_table.h"
#include "report.h"

namespace vorella {

struct CreationDate {
    double day = 0;    // 1 to 31, a fraction allowed
    double month = 0;  // 1 to 13, whole
    double year = 0;   // years after Creation, C.Y.
};

// The civil day of a Creation date and how firm it is, with the searches
// that found it.
struct CivilReading {
    double day_number = 0;
    std::string_view label;  // "This date is", with "(possibly a day earlier)" or "(... later)"
    bool found = false;      // false: a month-start search gave up

    EveningTable year_table;        // of the lunation that may begin the year
    // When year_table found a crescent:
    double equinox_jd = 0;
    double crescent_jd = 0;
    bool moved = false;             // the crescent came before the equinox
    std::optional<EveningTable> month_table;  // of the month's lunation, unless it is year_table's
};

// Finds Abib 1 of the Creation year, steps to the month and adds the day.
// Writes nothing.
CivilReading creation_date_to_day_number(const ReferenceSite& site, const CreationDate& date);

// The searches of a reading as the conversion ran them: every evening
// table, the equinox line and, when the crescent came before the
// equinox, the move message (screen, and printer when printing).
void report_creation_searches(Console& console, PrintRun& run, const CivilReading& reading);

// The Creation day prompt and its conversions, until the user leaves.
DorantStep run_creation_path(Console& console, PrintRun& run, const ReferenceSite& site);

}  // namespace vorella
