#include "creation_path.h"

#include <cmath>

#include "astro_constants.h"
#include "civil_result.h"
#include "date_texts.h"
#include "dorant_texts.h"
#include "entry_prompts.h"
#include "evening_report.h"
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


constexpr NumberLimits kMonthLimits{1, 13, texts::kMonthRefused, texts::kMonthRefused, true};
constexpr NumberLimits kYearLimits{-1999, 14004, texts::kYearTooSmall, texts::kYearTooLarge};

void echo_entry(Console& console, const PrintRun& run, const CreationDate& date) {
    clear_screen(console);
    if (date.year <= 0) put_text(console, Target::screen, texts::kYearNoticeScreen, true);
    report_text(console, run, "Initial Date is" + slash_text(date.day, date.month, date.year) + " Creation Years",
                true);
    // Year 0 has the screen notice only: on paper it reads as a possible year.
    if (is_printing(run, console) && date.year < 0) put_text(console, Target::printer, texts::kYearNoticePrinter, true);
}

}  // namespace

CivilReading creation_date_to_day_number(const ReferenceSite& site, const CreationDate& date) {
    CivilReading reading;
    const double civil_year = date.year - kCreationToCivilYearBeforeMidApril;
    double k = mean_lunation_before(civil_year, true);
    reading.year_table = run_evening_table(k, site);
    if (!reading.year_table.result.found) return reading;
    const EveningTableResult& year_month = reading.year_table.result;

    // The crescent instant: 15 minutes after sunset on the evening before
    // day 1, in universal time.
    const double jde0 = vernal_equinox_jd(std::floor(civil_year + 1), false);
    double crescent =
        year_month.day + (year_month.sunset_local_mean_hours + CRESCENT_AFTER_SUNSET_HOURS) / HOURS_PER_DAY +
        site.zone_hours / HOURS_PER_DAY;
    if (year_month.ambiguity == Ambiguity::possibly_earlier) crescent = crescent + 1;
    reading.equinox_jd = equinox_for_crescent(jde0, crescent);
    reading.crescent_jd = crescent;

    // A crescent before the equinox belongs to the old year: the year then
    // begins one lunation later, which the month offset takes in.
    if (reading.equinox_jd > crescent) {
        reading.moved = true;
        k = k + date.month;
        reading.month_table = run_evening_table(k, site);
    } else if (date.month != 1) {
        k = k + date.month - 1;
        reading.month_table = run_evening_table(k, site);
    }
    const EveningTableResult& month = reading.month_table ? reading.month_table->result : year_month;
    if (!month.found) return reading;

    // Day 1 is the day after the stopping evening, or two days after it
    // when the crescent was only probably not visible that evening.
    reading.found = true;
    switch (month.ambiguity) {
        case Ambiguity::possibly_earlier:
            reading.day_number = month.day + date.day + 1;
            reading.label = "This date is (possibly a day earlier)";
            break;
        case Ambiguity::possibly_later:
            reading.day_number = month.day + date.day;
            reading.label = "This date is (possibly a day later)";
            break;
        case Ambiguity::certain:
            reading.day_number = month.day + date.day;
            reading.label = "This date is";
            break;
    }
    return reading;
}

void report_creation_searches(Console& console, PrintRun& run, const CivilReading& reading) {
    report_evening_table(console, run, reading.year_table);
    if (!reading.year_table.result.found) return;
    report_text(console, run, equinox_line_text(reading.equinox_jd, reading.crescent_jd), true);
    if (reading.moved) report_text(console, run, kMoveMessage, true);
    if (reading.month_table) report_evening_table(console, run, *reading.month_table);
}

DorantStep run_creation_path(Console& console, PrintRun& run, const ReferenceSite& site) {
    for (;;) {
        const DayReply day = ask_day_of_month(console, texts::kCreationDayPrompt, 'G', DorantStep::gregorian_day);
        if (day.leave) return *day.leave;
        CreationDate date;
        date.day = day.day;
        date.month = ask_number_within(console, texts::kCreationMonthPrompt, kMonthLimits);
        date.year = ask_number_within(console, texts::kCreationYearPrompt, kYearLimits);

        echo_entry(console, run, date);
        const CivilReading reading = creation_date_to_day_number(site, date);
        report_creation_searches(console, run, reading);
        if (!reading.found) {
            put_text(console, Target::screen, texts::kNotConverted, true);
            continue;
        }
        report_civil_result(console, run, reading.label, reading.day_number);
        report_end_line(console, run);
    }
}

}  // namespace vorella
