#include "creation_path.h"

#include <cmath>

#include "civil_result.h"
#include "date_texts.h"
#include "dorant_texts.h"
#include "entry_prompts.h"
#include "evening_table.h"
#include "report.h"
#include "year_start.h"

namespace vorella {

namespace {

namespace texts = dorant_texts;

// Creation year CY begins in the spring of civil year CY - 4004. Its year
// start reads that year one lower, with the 0.282 of a year to about
// 13 April added (CY - 4004.718), counted without a year 0; the two
// shifts cancel, so the lunation is the last mean new moon before
// mid-April of CY - 4004.
constexpr double kCreationToCivilYearBeforeMidApril = 4004.718;

constexpr double kCrescentAfterSunsetHours = 0.25;  // the crescent is judged 15 minutes after sunset
constexpr double kHoursPerDay = 24;

constexpr NumberLimits kMonthLimits{1, 13, texts::kMonthRefused, texts::kMonthRefused, true};
constexpr NumberLimits kYearLimits{-1999, 14004, texts::kYearTooSmall, texts::kYearTooLarge};

void echo_entry(Console& console, const CreationDate& date) {
    clear_screen(console);
    if (date.year <= 0) put_text(console, Target::screen, texts::kYearNoticeScreen, true);
    report_text(console, "Initial Date is" + slash_text(date.day, date.month, date.year) + " Creation Years", true);
    // Year 0 has the screen notice only: on paper it reads as a possible year.
    if (console.printing && date.year < 0) put_text(console, Target::printer, texts::kYearNoticePrinter, true);
}

}  // namespace

CivilReading creation_date_to_day_number(Console& console, const ReferenceSite& site, const CreationDate& date) {
    const bool printing = console.printing;
    const double civil_year = date.year - kCreationToCivilYearBeforeMidApril;
    double k = mean_lunation_before(civil_year, true);
    EveningTableResult table = run_evening_table(console, k, site, printing);
    if (!table.found) return {};

    // The crescent instant: 15 minutes after sunset on the evening before
    // day 1, in universal time.
    const double jde0 = vernal_equinox_jd(std::floor(civil_year + 1), false);
    double crescent =
        table.day + (table.sunset_local_mean_hours + kCrescentAfterSunsetHours) / kHoursPerDay +
        site.zone_hours / kHoursPerDay;
    if (table.ambiguity_flag == 1) crescent = crescent + 1;
    const double equinox = equinox_for_crescent(jde0, crescent);
    put_equinox_line(console, printing, equinox, crescent);

    // A crescent before the equinox belongs to the old year: the year then
    // begins one lunation later, which the month offset takes in.
    if (equinox > crescent) {
        put_move_message(console, printing);
        k = k + date.month;
        table = run_evening_table(console, k, site, printing);
    } else if (date.month != 1) {
        k = k + date.month - 1;
        table = run_evening_table(console, k, site, printing);
    }
    if (!table.found) return {};

    // Day 1 is the day after the stopping evening, or two days after it
    // when the crescent was only probably not visible that evening.
    if (table.ambiguity_flag == 1) return {table.day + date.day + 1, "This date is (possibly a day earlier)", true};
    if (table.ambiguity_flag == 2) return {table.day + date.day, "This date is (possibly a day later)", true};
    return {table.day + date.day, "This date is", true};
}

DorantStep run_creation_path(Console& console, const ReferenceSite& site) {
    for (;;) {
        const DayReply day = ask_day_of_month(console, texts::kCreationDayPrompt, 'G', DorantStep::gregorian_day);
        if (day.leave) return *day.leave;
        CreationDate date;
        date.day = day.day;
        date.month = ask_number_within(console, texts::kCreationMonthPrompt, kMonthLimits);
        date.year = ask_number_within(console, texts::kCreationYearPrompt, kYearLimits);

        echo_entry(console, date);
        const CivilReading reading = creation_date_to_day_number(console, site, date);
        if (!reading.found) {
            put_text(console, Target::screen, texts::kNotConverted, true);
            continue;
        }
        print_civil_result(console, reading.label, reading.day_number);
        report_end_line(console);
    }
}

}  // namespace vorella
