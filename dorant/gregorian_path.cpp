/*
 * Turns proleptic Gregorian dates into Creation dates, one per pass of a loop that is left at the
 * day prompt. A pass collects the entry, echoes it, converts it and writes the searches, then the
 * result lines or a message that the date was not converted. The result is composed as a list of
 * lines first, and the same list goes to the screen and, when printing, to the printer.
 */
#include "gregorian_path.h"

#include <string>
#include <vector>

#include "civil_result.h"
#include "date_texts.h"
#include "dorant_texts.h"
#include "entry_prompts.h"
#include "evening_report.h"
#include "report.h"
#include "year_start.h"

namespace vorella {

namespace {

namespace texts = dorant_texts;

// Years before this one lie before Creation; they are converted after a notice.
constexpr double kEarliestPossibleYear = -kCreationYearOffset;

constexpr NumberLimits kMonthLimits{1, 12, texts::kMonthRefused, texts::kMonthRefused};
// Both ends are accepted: -6000 and 10000 pass, -6001 and 10001 are refused with their own
// messages.
constexpr NumberLimits kYearLimits{-6000, 10000, texts::kYearTooSmall, texts::kYearTooLarge};

void echo_entry(Console& console, const PrintRun& run, double day, double month, double year) {
    clear_screen(console);
    // The comparison is strict, so kEarliestPossibleYear itself gets no notice. The line has to
    // follow the clearing of the screen to stay visible.
    if (year < kEarliestPossibleYear) put_text(console, Target::screen, texts::kYearNoticeScreen, true);
    report_text(console, run,
                "Initial Date is" + slash_text(day, month, year) + (year >= 0 ? " CE" : " (BCE)") + " (Gregorian).",
                true);
    // On paper the notice comes after the echoed date, on the screen before it; the condition on
    // the year is the same for both.
    if (is_printing(run, console) && year < kEarliestPossibleYear)
        put_text(console, Target::printer, texts::kYearNoticePrinter, true);
}

// The result lines: the Creation day with its weekday, the second reading
// when the month start is uncertain, and the Julian Day Number line.
std::vector<std::string> reading_lines(const CreationReading& reading) {
    // The list holds three entries, or four when there is a second reading.
    std::vector<std::string> lines;
    lines.push_back("This day is " + creation_date_text(reading.weekday, {reading.day, reading.month, reading.year}));
    // An empty text means that there is no second reading; skipping it keeps an unwanted empty
    // line out of the result.
    if (std::string second = second_reading_line(reading); !second.empty()) lines.push_back(std::move(second));
    // Of the civil readings only the day number line is used here; the Gregorian date already
    // stands in the echoed entry.
    lines.push_back(julian_day_number_line(civil_readings(reading.day_number)));
    // Written as a line of its own, the empty text becomes the empty line that closes the result.
    lines.push_back("");
    return lines;
}

void put_lines(Console& console, Target target, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) put_text(console, target, line, true);
}

}  // namespace

void report_gregorian_searches(Console& console, PrintRun& run, const CreationReading& reading) {
    // The groups are written one after the other: the year starts first, then the month tables,
    // each in the order the reading holds them.
    for (const YearStart& start : reading.year_starts) report_year_start(console, run, start);
    for (const EveningTable& table : reading.month_tables) report_evening_table(console, run, table);
}

DorantStep run_gregorian_path(Console& console, PrintRun& run, const ReferenceSite& site) {
    for (;;) {
        const DayReply day = ask_day_of_month(console, texts::kGregorianDayPrompt, 'C', DorantStep::creation_day);
        // Must come before the other prompts: a reply that leaves has 0 as its day, and no month
        // or year should be asked for it.
        if (day.leave) return *day.leave;
        const double month = ask_number_within(console, texts::kGregorianMonthPrompt, kMonthLimits);
        const double year = ask_number_within(console, texts::kGregorianYearPrompt, kYearLimits);

        echo_entry(console, run, day.day, month, year);
        const CreationReading reading = gregorian_date_to_creation(site, day.day, month, year);
        // Comes before the test of found, so the user sees how far the search got even when no
        // date results.
        report_gregorian_searches(console, run, reading);
        if (!reading.found) {
            put_text(console, Target::screen, texts::kNotConverted, true);
            continue;
        }
        const std::vector<std::string> lines = reading_lines(reading);
        put_lines(console, Target::screen, lines);
        if (is_printing(run, console)) put_lines(console, Target::printer, lines);
    }
}

}  // namespace vorella
