// A program that computes with the calendar library and nothing else: the
// year start of 1995 at Jerusalem, its Abib 1 and first-month feasts, the
// moon phases and Easter of the year. It is linked with the engine alone.
//
// The name below would clash with the console's record: if any of the
// computation headers brought the console in, this file would not compile.
namespace vorella {
int Console = 0;
}

#include <cstdio>

#include "astro_constants.h"
#include "date_texts.h"
#include "day_numbers.h"
#include "easter.h"
#include "evening_sky.h"
#include "evening_table.h"
#include "first_month_feasts.h"
#include "moon.h"
#include "moon_phases.h"
#include "new_moon.h"
#include "numbers.h"
#include "sun.h"
#include "year_start.h"

using namespace vorella;

namespace {

int failures = 0;

void check(bool ok, const char* what) {
    if (ok) return;
    std::printf("FAILED: %s\n", what);
    ++failures;
}

}  // namespace

int main() {
    const YearStart start = find_year_start(1995, false, jerusalem_site());
    check(start.found, "a crescent is found for 1995");
    check(start.lunation == 1178, "the year begins with lunation 1178");
    check(!start.moved && !start.moved_table, "no move to the next lunation");
    check(start.first_table.rows.size() == 3, "three evenings are examined");
    check(start.ambiguity == Ambiguity::certain, "the crescent of 1 April 1995 is plainly visible");
    check(date_text(day_texts(start.abib1_jd)) == "2 Apr 1995", "Abib 1 is 2 April 1995");
    check(short_number_text(start.equinox_jd) == " 2449797.598", "the equinox of 1995");

    const FirstMonthFeasts feasts = first_month_feasts(start);
    check(weekday_and_date_text(day_texts(feasts.wave_offering)) == " Sunday, 16 Apr 1995", "the Wave Offering");

    const EasterDate easter = easter_date(1995);
    check(easter.day == 16 && easter.month == kApril, "Easter Sunday is 16 April 1995");
    check(phase_kind(phase_run_lunation(1995)) == PhaseKind::new_moon, "a run of phases starts at a new moon");

    std::printf("%s\n", failures == 0 ? "year start of 1995 computed by the library alone" : "failed");
    return failures == 0 ? 0 : 1;
}
