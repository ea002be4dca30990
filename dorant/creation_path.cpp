/*
 * Turns Creation dates typed by the user into civil days, one date per pass of an endless loop. A
 * pass asks for day, month and year, echoes them on a cleared screen, converts them, writes the
 * searches and then either the civil result or a message that the date was not converted. The loop
 * is left at the day prompt, whose reply names the place of the dialogue that the caller goes to
 * next.
 */
#include "creation_path.h"

#include <string>

#include "civil_result.h"
#include "date_texts.h"
#include "dorant_texts.h"
#include "entry_prompts.h"
#include "evening_report.h"
#include "evening_table.h"
#include "report.h"

namespace vorella {

namespace {

namespace texts = dorant_texts;

constexpr NumberLimits kMonthLimits{1, 13, texts::kMonthRefused, texts::kMonthRefused, true};
// Both ends are accepted: -1999 and 14004 pass, -2000 gets the too-small message and 14005 the
// too-large one.
constexpr NumberLimits kYearLimits{-1999, 14004, texts::kYearTooSmall, texts::kYearTooLarge};

void echo_entry(Console& console, const PrintRun& run, const CreationDate& date) {
    clear_screen(console);
    // Must come after the screen is cleared, or the notice would be wiped at once. Year 0 gets it
    // here but not on paper; year -5 gets it on both.
    if (date.year <= 0) put_text(console, Target::screen, texts::kYearNoticeScreen, true);
    report_text(console, run, "Initial Date is" + slash_text(date.day, date.month, date.year) + " Creation Years",
                true);
    // Year 0 has the screen notice only: on paper it reads as a possible year.
    if (is_printing(run, console) && date.year < 0) put_text(console, Target::printer, texts::kYearNoticePrinter, true);
}

// "This date is", with the doubt of the month start in parentheses.
std::string result_label(Ambiguity ambiguity) {
    std::string label = "This date is";
    // The words are tested first so that a day without doubt gets no empty parentheses.
    if (const std::string_view doubt = civil_day_doubt_words(ambiguity); !doubt.empty())
        label += " (" + std::string(doubt) + ")";
    return label;
}

}  // namespace

void report_creation_searches(Console& console, PrintRun& run, const CivilReading& reading) {
    report_evening_table(console, run, reading.year_table);
    // When the year search found nothing, its table is the whole report; the equinox line and what
    // follows belong to a successful search.
    if (!reading.year_table.result.found) return;
    report_text(console, run, equinox_line_text(reading.equinox_jd, reading.crescent_jd), true);
    if (reading.moved) report_text(console, run, kMoveMessage, true);
    // The month table is optional, so it is tested before it is dereferenced.
    if (reading.month_table) report_evening_table(console, run, *reading.month_table);
}

DorantStep run_creation_path(Console& console, PrintRun& run, const ReferenceSite& site) {
    for (;;) {
        const DayReply day = ask_day_of_month(console, texts::kCreationDayPrompt, 'G', DorantStep::gregorian_day);
        // Tested before the day is used, because a reply that leaves carries 0 as its day.
        if (day.leave) return *day.leave;
        CreationDate date;
        date.day = day.day;
        date.month = ask_number_within(console, texts::kCreationMonthPrompt, kMonthLimits);
        date.year = ask_number_within(console, texts::kCreationYearPrompt, kYearLimits);

        echo_entry(console, run, date);
        const CivilReading reading = creation_date_to_day_number(site, date);
        // Written before the test of found, so that a failed conversion still shows the tables
        // that led to it.
        report_creation_searches(console, run, reading);
        if (!reading.found) {
            put_text(console, Target::screen, texts::kNotConverted, true);
            continue;
        }
        report_civil_result(console, run, result_label(reading.ambiguity), reading.day_number);
        report_end_line(console, run);
    }
}

}  // namespace vorella
