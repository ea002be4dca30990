// Every call into the suite's computation is made here.
//
// The dialogues' routines write their results on a console; where a result
// or its words exist only as written text, the routine is run on a silent
// in-memory console of its own and its lines are read back. Each call has
// its own console, so nothing is shared between threads.
#include "suite_results.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "civil_dates.h"
#include "console.h"
#include "date_texts.h"
#include "day_numbers.h"
#include "easter.h"
#include "evening_sky.h"
#include "evening_table.h"
#include "first_month_feasts.h"
#include "gregorian_path.h"
#include "creation_path.h"
#include "moon_phases.h"
#include "numbers.h"
#include "search.h"
#include "year_start.h"

namespace vorella {

// VESPRA's report routines. Its header and MIRETH's both declare a
// leave_for_menu of their own, so the two cannot share a file; these are
// the declarations of vespra/sections.h.
std::string sabbath_jubilee_line(double year_after_creation);
void print_seventh_month_feasts(Console& console, double lunation, const ReferenceSite& site);
void print_month_listing(Console& console, double year, const ReferenceSite& site);

}  // namespace vorella

namespace vorella::suite {

namespace {

// Year Y of the common era is year Y + 4004 after Creation.
constexpr double kCreationYearOffset = 4004;
constexpr int kMinutesPerDay = 24 * 60;

// --- reading back what a dialogue routine wrote -----------------------------------

std::vector<std::string> screen_lines(const Console& console) {
    std::vector<std::string> lines;
    std::string line;
    for (const char c : screen_text(console)) {
        if (c == '\f') continue;  // a cleared screen
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// The month number of a three-letter month name, as month_text writes it.
std::optional<double> month_of_name(std::string_view name) {
    for (double month = 1; month <= 12; month = month + 1)
        if (month_text(month) == " " + std::string(name) + " ") return month;
    return std::nullopt;
}

std::optional<double> whole_number_of(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::size_t i = text[0] == '-' ? 1 : 0;
    if (i == text.size()) return std::nullopt;
    double value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return text[0] == '-' ? -value : value;
}

// A result line of a dialogue report: its words, and the day its date
// text ends with ("... Sabbath (Sat.), 15 Apr 1995").
struct ReportLine {
    std::string words;                // the line before the weekday word and date
    std::optional<double> day_number;  // nothing: a line of words alone (a note)
};

ReportLine read_report_line(const std::string& line) {
    ReportLine read{line, std::nullopt};
    const std::size_t year_start = line.rfind(' ');
    if (year_start == std::string::npos || year_start < 5) return read;
    const std::size_t month_start = year_start - 3;
    const std::size_t day_end = month_start - 1;
    if (line[day_end] != ' ') return read;
    const std::size_t day_start = line.rfind(' ', day_end - 1);
    const std::size_t day_begin = day_start == std::string::npos ? 0 : day_start + 1;
    const auto year = whole_number_of(std::string_view(line).substr(year_start + 1));
    const auto month = month_of_name(std::string_view(line).substr(month_start, 3));
    const auto day = whole_number_of(std::string_view(line).substr(day_begin, day_end - day_begin));
    if (!year || !month || !day) return read;
    read.day_number = gregorian_to_day_number(*day, *month, *year).day_number;

    // The words end where the weekday word begins (a Sunday feast carries
    // its weekday in its label).
    std::string words = line.substr(0, day_begin);
    for (double weekday = 0; weekday <= 6; weekday = weekday + 1) {
        const std::string_view word = weekday_word(weekday);
        if (words.size() >= word.size() && words.compare(words.size() - word.size(), word.size(), word) == 0) {
            words.resize(words.size() - word.size());
            break;
        }
        const std::string_view bare = word.substr(1);  // a label that ends with "Sunday, "
        if (words.size() >= bare.size() && words.compare(words.size() - bare.size(), bare.size(), bare) == 0) {
            words.resize(words.size() - bare.size());
            break;
        }
    }
    while (!words.empty() && words.back() == ' ') words.pop_back();
    read.words = words;
    return read;
}

// The result lines of a report: lines that begin with a letter (evening
// table headings begin with blanks, their rows with the date's digits).
std::vector<ReportLine> report_lines(const Console& console) {
    std::vector<ReportLine> lines;
    for (const std::string& line : screen_lines(console)) {
        if (line.empty() || !((line[0] >= 'A' && line[0] <= 'Z') || (line[0] >= 'a' && line[0] <= 'z')))
            continue;
        lines.push_back(read_report_line(line));
    }
    return lines;
}

// A block of feast lines with the notes written before and after them:
// the note before applies to the feasts, the one after to `later_count`
// of the last feasts.
struct FeastBlock {
    std::vector<double> days;
    std::string note_before;
    std::string note_after;
};

FeastBlock feast_block(const std::vector<ReportLine>& lines) {
    FeastBlock block;
    for (const ReportLine& line : lines) {
        if (line.day_number) {
            block.days.push_back(*line.day_number);
        } else if (block.days.empty()) {
            block.note_before = line.words;
        } else {
            block.note_after = line.words;
        }
    }
    return block;
}

// The words between the parentheses of a label: "First Day of Month is
// (possibly one day later)" gives "possibly one day later".
std::string parenthesized_words(std::string_view label) {
    const std::size_t open = label.find('(');
    const std::size_t close = label.rfind(')');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open) return {};
    return std::string(label.substr(open + 1, close - open - 1));
}

DatedDay dated_day(double day_number, double threshold, std::string note = {}) {
    return {day_number, weekday_number(day_number, threshold), std::move(note)};
}

}  // namespace

// --- Holy Days ---------------------------------------------------------------------------

HolyDaysOfYear holy_days(double year) {
    HolyDaysOfYear result;
    result.year = year;
    result.year_after_creation = year + kCreationYearOffset;
    result.sabbath_jubilee_line = sabbath_jubilee_line(result.year_after_creation);

    const ReferenceSite site = jerusalem_site();
    Console unseen = make_memory_console("");
    const YearStart start = find_year_start(unseen, year, false, site, false);
    if (!start.found) return result;

    Console first_month = make_memory_console("");
    print_first_month_feasts(first_month, start, SundayForm::plain);
    const FeastBlock first = feast_block(report_lines(first_month));

    Console seventh_month = make_memory_console("");
    print_seventh_month_feasts(seventh_month, start.lunation, site);
    const FeastBlock seventh = feast_block(report_lines(seventh_month));
    if (first.days.size() != 6 || seventh.days.size() != 5) return result;

    // The doubt of Abib 1 carries to the Passover and the Feast of
    // Unleavened Bread; the Sunday feasts move only when the week note says so.
    for (std::size_t i = 0; i < 4; ++i)
        result.days.push_back(dated_day(first.days[i], kWeekdayThreshold, first.note_before));
    for (std::size_t i = 4; i < 6; ++i)
        result.days.push_back(dated_day(first.days[i], kWeekdayThreshold, first.note_after));
    for (const double day : seventh.days) result.days.push_back(dated_day(day, kWeekdayThreshold, seventh.note_before));
    result.found = true;
    return result;
}

// --- Month starts ----------------------------------------------------------------------------

MonthStartsOfYear month_starts(double year) {
    MonthStartsOfYear result;
    result.year = year;
    Console unseen = make_memory_console("");
    print_month_listing(unseen, year, jerusalem_site());
    for (const ReportLine& line : report_lines(unseen)) {
        if (!line.day_number) continue;
        result.months.push_back(dated_day(*line.day_number, kWeekdayThreshold, parenthesized_words(line.words)));
    }
    result.found = result.months.size() == kMonthsListed;
    return result;
}

// --- Conversions --------------------------------------------------------------------------------

namespace {

// DORANT's Gregorian path takes years from -6000 to 10000.
constexpr double kDorantFirstYear = -6000;
constexpr double kDorantLastYear = 10000;

// DORANT's second reading of a converted day, as its Gregorian path writes
// it under the Creation date: the line between "This day is ..." and the
// Julian Day Number line.
std::string dorant_second_reading(double day, double month, double year) {
    const std::string keys = std::to_string(static_cast<long long>(day)) + "\n" +
                             std::to_string(static_cast<long long>(month)) + "\n" +
                             std::to_string(static_cast<long long>(year)) + "\nX\n";
    Console dialogue = make_memory_console(keys);
    try {
        run_gregorian_path(dialogue, jerusalem_site());
    } catch (const EndOfInput&) {
        return {};
    }
    // From the end: the echoed X, the day prompt it answered, the empty
    // line of the result, the Julian Day Number line, the second reading.
    const std::vector<std::string> lines = screen_lines(dialogue);
    if (lines.size() < 4) return {};
    return lines[lines.size() - 4];
}

}  // namespace

ConvertedDate convert_gregorian(double day, double month, double year) {
    ConvertedDate result;
    Console unseen = make_memory_console("");
    const CreationReading reading = gregorian_date_to_creation(unseen, jerusalem_site(), day, month, year);
    result.day_number = gregorian_to_day_number(day, month, year).day_number;
    result.weekday = weekday_number(result.day_number, kWeekdayThreshold);
    if (!reading.found) return result;
    result.creation = {reading.day, reading.month, reading.year};
    const bool doubtful = reading.ambiguity == 1 || reading.ambiguity == 2;
    if (doubtful && year >= kDorantFirstYear && year <= kDorantLastYear)
        result.creation_note = dorant_second_reading(day, month, year);
    result.found = true;
    return result;
}

ConvertedDate convert_creation(const CreationDate& date) {
    ConvertedDate result;
    Console unseen = make_memory_console("");
    vorella::CreationDate entered;
    entered.day = date.day;
    entered.month = date.month;
    entered.year = date.year;
    const CivilReading reading = creation_date_to_day_number(unseen, jerusalem_site(), entered);
    if (!reading.found) return result;
    result.day_number = reading.day_number;
    result.weekday = weekday_number(reading.day_number, kWeekdayThreshold);
    result.creation = date;
    result.creation_note = parenthesized_words(reading.label);
    result.found = true;
    return result;
}

// --- Moon phases ------------------------------------------------------------------------------

std::vector<PhaseInstant> phase_run(double year, double zone) {
    std::vector<PhaseInstant> phases;
    const double k0 = phase_run_lunation(year);
    if (!phase_run_countable(k0)) return phases;
    const double first = k0 - 1;
    for (int step = 0; step < kPhasesPerRun; ++step) {
        const double k = first + kQuarterStep * step;
        const PhaseTime time = phase_time(k, zone);
        PhaseInstant phase;
        switch (phase_kind(k)) {
            case PhaseKind::new_moon: phase.phase = Phase::new_moon; break;
            case PhaseKind::first_quarter: phase.phase = Phase::first_quarter; break;
            case PhaseKind::full_moon: phase.phase = Phase::full_moon; break;
            case PhaseKind::last_quarter: phase.phase = Phase::last_quarter; break;
        }
        phase.day_number = std::floor(phase_instant(k, zone));
        phase.minute_of_day = static_cast<int>(time.hour * 60 + time.minute);
        // LUMBRA shows a minute rounded up to the next day as 24:00 of its
        // own day; as a moment it is 00:00 of the next.
        if (phase.minute_of_day >= kMinutesPerDay) {
            phase.minute_of_day -= kMinutesPerDay;
            phase.day_number = phase.day_number + 1;
        }
        phases.push_back(phase);
    }
    return phases;
}

// --- Easter ---------------------------------------------------------------------------------------

EasterOfYear easter(double year) {
    EasterOfYear result;
    result.year = year;
    result.julian_computus = uses_julian_computus(year);
    const EasterDate sunday = easter_date(year);
    const EasterDate friday = good_friday(sunday);
    const auto day_number = [&](const EasterDate& date) {
        return result.julian_computus ? julian_to_day_number(date.day, date.month, year)
                                      : gregorian_to_day_number(date.day, date.month, year).day_number;
    };
    result.easter_day_number = day_number(sunday);
    result.good_friday_day_number = day_number(friday);
    return result;
}

// --- Searches --------------------------------------------------------------------------------------

SearchedYear searched_year(Search search, double year) {
    const MirethSection& section = search == Search::creation ? kCreationSection : kJordanSection;
    // Both of MIRETH's sites keep Jerusalem's zone clock and its sunset and moonset offsets.
    const ReferenceSite jerusalem = jerusalem_site();
    const ReferenceSite site =
        make_reference_site(section.longitude_degrees, section.latitude_degrees, jerusalem.zone_clock_at_ut_noon,
                            jerusalem.sunset_offset_minutes, jerusalem.moonset_offset_minutes);
    SearchedYear result;
    result.year = year;
    Console unseen = make_memory_console("");
    const YearStart start = find_year_start(unseen, year, true, site, false);
    if (!start.found) return result;
    const double reported_day = start.abib1_jd + section.days_after_abib1;
    result.reported_day = dated_day(reported_day, kMirethWeekdayThreshold);
    const YearVerdict verdict = section.verdict(start.ambiguity, result.reported_day.weekday);
    result.selected = verdict.selected;
    result.verdict = std::string(verdict.first_text);
    result.remark = std::string(verdict.printer_remark);
    result.found = true;
    return result;
}

// --- Calendar arithmetic and date texts --------------------------------------------------

namespace {

DayMonthYear day_month_year(const CivilDate& date) { return {date.day, date.month, date.year}; }

// Below every day number: no day gets the shifted weekday.
constexpr double kNoWeekdayShift = -std::numeric_limits<double>::infinity();

}  // namespace

double first_gregorian_day() { return kFirstGregorianDay; }
DayMonthYear gregorian_of(double day_number) { return day_month_year(day_number_to_gregorian(day_number)); }
DayMonthYear julian_of(double day_number) { return day_month_year(day_number_to_julian(day_number)); }
double gregorian_day_number(double day, double month, double year) {
    return gregorian_to_day_number(day, month, year).day_number;
}

double plain_weekday(double day_number) { return weekday_number(day_number, kNoWeekdayShift); }

std::string date_text(const DayMonthYear& date) {
    return vorella::date_text(CivilDate{date.day, date.month, date.year});
}

std::string weekday_word_text(double weekday) {
    // Without the blank that parts it from a label in the dialogues.
    return std::string(weekday_word(weekday).substr(1));
}

std::string weekday_and_date_text(double day_number, double weekday) {
    return weekday_word_text(weekday) + date_text(gregorian_of(day_number));
}

std::string year_heading(double year, EraStyle style) {
    std::string heading = number_item(year);
    if (!heading.empty() && heading.front() == ' ') heading.erase(heading.begin());
    return heading + std::string(style == EraStyle::plain ? era_word(year) : parenthesized_era_word(year));
}

std::string after_creation_text(double year_after_creation) {
    return "This is Year" + number_item(year_after_creation) + "After Creation";
}

}  // namespace vorella::suite
