#include "gregorian_path.h"

#include <cmath>
#include <string>
#include <vector>

#include "civil_result.h"
#include "date_texts.h"
#include "day_numbers.h"
#include "dorant_texts.h"
#include "entry_prompts.h"
#include "evening_report.h"
#include "evening_table.h"
#include "numbers.h"
#include "report.h"
#include "year_start.h"

namespace vorella {

namespace {

namespace texts = dorant_texts;

constexpr double kMeanMonthDays = 29.5;    // for the first estimate of the month
// Years before this one lie before Creation; they are converted after a notice.
constexpr double kEarliestPossibleYear = -4004;

constexpr NumberLimits kMonthLimits{1, 12, texts::kMonthRefused, texts::kMonthRefused};
constexpr NumberLimits kYearLimits{-6000, 10000, texts::kYearTooSmall, texts::kYearTooLarge};

void echo_entry(Console& console, const PrintRun& run, double day, double month, double year) {
    clear_screen(console);
    if (year < kEarliestPossibleYear) put_text(console, Target::screen, texts::kYearNoticeScreen, true);
    report_text(console, run,
                "Initial Date is" + slash_text(day, month, year) + (year >= 0 ? " CE" : " (BCE)") + " (Gregorian).",
                true);
    if (is_printing(run, console) && year < kEarliestPossibleYear)
        put_text(console, Target::printer, texts::kYearNoticePrinter, true);
}

std::string creation_date_text(std::string_view weekday_word, double day, double month, double year) {
    return std::string(weekday_word) + slash_text(day, month, year) + " Creation Years";
}

std::string_view reading_weekday_word(const CreationReading& reading) {
    return creation_weekday_word(weekday_number(reading.day_number, kWeekdayThreshold));
}

// The result lines: the Creation day with its weekday, the second reading
// when the month start is uncertain, and the Julian Day Number line.
std::vector<std::string> reading_lines(const CreationReading& reading) {
    std::vector<std::string> lines;
    lines.push_back("This day is " +
                    creation_date_text(reading_weekday_word(reading), reading.day, reading.month, reading.year));
    if (std::string second = second_reading_line(reading); !second.empty()) lines.push_back(std::move(second));
    lines.push_back(julian_day_number_line(reading.day_number));
    lines.push_back("");
    return lines;
}

// The lunation that begins a year, for a date in the last month of the
// year before the one searched. The year's mean lunation alone would be
// one too early when that year's first crescent came before the equinox,
// and the month number one too large (a 13th month in a year of 12). The
// tables of that year start are not part of this conversion's report.
double first_lunation_of_year(const ReferenceSite& site, double year) {
    return find_year_start(year, false, site).lunation;
}

void put_lines(Console& console, Target target, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) put_text(console, target, line, true);
}

}  // namespace

// The weekday stays: an uncertain month start changes only the calendar
// date of the day, not the day.
std::string second_reading_line(const CreationReading& reading) {
    const std::string_view word = reading_weekday_word(reading);
    if (reading.ambiguity == Ambiguity::possibly_earlier)
        return "Possibly " + creation_date_text(word, reading.day + 1, reading.month, reading.year);
    if (reading.ambiguity == Ambiguity::possibly_later) {
        if (reading.day - 1 == 0) return std::string(texts::kPreviousMonthReading);
        return "Possibly " + creation_date_text(word, reading.day - 1, reading.month, reading.year);
    }
    return {};
}

CreationReading gregorian_date_to_creation(const ReferenceSite& site, double day, double month, double year) {
    const DayNumberConversion conversion = gregorian_to_day_number(day, month, year);
    CreationReading reading;
    reading.day_number = conversion.day_number;
    const double z = reading.day_number;

    // The Creation year: January and February belong to the year before in
    // any case; a date on or before the first stopping evening of a year
    // belongs to the year before that. Each step back is a year start of
    // its own, about a year earlier, so a few steps reach the date.
    double working_year = conversion.adjusted_year;
    double days_after_first_evening = 0;
    for (;;) {
        reading.year_starts.push_back(find_year_start(working_year, false, site));
        const YearStart& start = reading.year_starts.back();
        if (!start.found) return reading;
        days_after_first_evening = z - start.evening_jd;
        if (!(days_after_first_evening < 1)) break;
        working_year = working_year - 1;
    }
    const YearStart& start = reading.year_starts.back();

    // The month: a first estimate at 29.5 days a month, then one lunation
    // on or back where the estimate missed.
    const double first_lunation = start.lunation;
    double k = first_lunation + std::floor(days_after_first_evening / kMeanMonthDays);
    EveningTableResult table = start.table;
    const auto search = [&](double lunation) {
        k = lunation;
        reading.month_tables.push_back(run_evening_table(k, site));
        table = reading.month_tables.back().result;
        return table.found;
    };
    if (k > first_lunation && !search(k)) return reading;
    double dd = z - table.day;
    if (dd > 31) {
        if (!search(k + 1)) return reading;
        dd = z - table.day;
    }
    // With "Prob. Not Vis" the month begins two days after the evening, so
    // the day after the evening still belongs to the month before.
    if (table.ambiguity == Ambiguity::possibly_earlier && dd < 2) {
        if (!search(k - 1)) return reading;
        dd = z - table.day;
    }
    if (dd < 1) {
        if (!search(k - 1)) return reading;
        dd = z - table.day;
    }
    if (table.ambiguity == Ambiguity::possibly_earlier) dd = dd - 1;

    double month_number = k - first_lunation + 1;
    if (month_number == 0) {
        working_year = working_year - 1;
        month_number = k - first_lunation_of_year(site, working_year) + 1;
    }

    reading.day = dd;
    reading.month = month_number;
    reading.year = working_year + kCreationYearOffset;
    reading.ambiguity = table.ambiguity;
    reading.found = true;
    return reading;
}

void report_gregorian_searches(Console& console, PrintRun& run, const CreationReading& reading) {
    for (const YearStart& start : reading.year_starts) report_year_start(console, run, start);
    for (const EveningTable& table : reading.month_tables) report_evening_table(console, run, table);
}

DorantStep run_gregorian_path(Console& console, PrintRun& run, const ReferenceSite& site) {
    for (;;) {
        const DayReply day = ask_day_of_month(console, texts::kGregorianDayPrompt, 'C', DorantStep::creation_day);
        if (day.leave) return *day.leave;
        const double month = ask_number_within(console, texts::kGregorianMonthPrompt, kMonthLimits);
        const double year = ask_number_within(console, texts::kGregorianYearPrompt, kYearLimits);

        echo_entry(console, run, day.day, month, year);
        const CreationReading reading = gregorian_date_to_creation(site, day.day, month, year);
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
