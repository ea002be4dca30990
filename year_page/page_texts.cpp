/*
 * Turns the values of a built YearPage into the short strings that its layouts place: captions,
 * cell texts, legend, Creation year lines and the table of feasts. The functions keep no state and
 * can be called in any order, but the page must already be filled, because some of them read its
 * first and last day. Numbers pass through the whole helpers, while dates, verdicts and feast
 * names come from the library's own text functions.
 */
#include "page_texts.h"

#include "date_texts.h"
#include "evening_texts.h"
#include "hebrew_calendar.h"
#include "hebrew_texts.h"
#include "month_starts.h"

namespace vorella::year_page {

namespace {

constexpr std::string_view kMonthNames[12] = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December",
};

// Indexed by DayCell::weekday, so both lists must start at Sunday (0) and end at the Sabbath (6).
constexpr std::string_view kWeekdayHeadings[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sabbath"};
constexpr std::string_view kWeekdayNames[7] = {"Sunday", "Monday", "Tuesday", "Wednesday",
                                               "Thursday", "Friday", "Sabbath"};

// In the order of the cells that comparison_cells returns; a heading moved here needs its cell
// moved there.
constexpr std::string_view kComparisonHeadings[kComparisonColumns] = {
    "Fixed calendar", "Hebrew date", "Its day", "Crescent calendar", "Its day", "Days",
};

// An int converts equally well to long long and to double, so a bare int argument is ambiguous;
// that is why callers cast the int fields of DayCell first.
std::string whole(long long value) { return std::to_string(value); }
// Drops any fraction, which also keeps std::to_string from printing a double's six decimals.
std::string whole(double value) { return whole(static_cast<long long>(value)); }

// "20 Mar", without the year.
std::string day_and_month(double z) {
    const CivilDate date = civil_date(z);
    return whole(date.day) + " " + std::string(kMonthNames[static_cast<int>(date.month) - 1].substr(0, 3));
}

}  // namespace

// month must be 1 to 12, as the index is not checked.
std::string_view month_name(int month) { return kMonthNames[month - 1]; }
std::string month_caption_text(const YearPage& page, int month) {
    constexpr long long kFirstYearOfFourDigits = 1000;
    return std::string(month_name(month)) + " " +
           (page.year < kFirstYearOfFourDigits ? year_text(page) : whole(page.year));
}

std::string_view weekday_heading(int weekday) { return kWeekdayHeadings[weekday]; }
std::string_view weekday_name(int weekday) { return kWeekdayNames[weekday]; }

std::string civil_day_text(const DayCell& cell) { return whole(static_cast<long long>(cell.day)); }

std::string crescent_date_text(const DayCell& cell) {
    return whole(static_cast<long long>(cell.crescent_month)) + "/" + whole(static_cast<long long>(cell.crescent_day));
}

std::string month_begins_text(const DayCell& cell) { return "Month " + whole(static_cast<long long>(cell.crescent_month)); }

// build_year_page copies the verdict and the doubt into every day of a crescent month, so ask
// month_begins() before showing either text.
std::string_view verdict_text(const DayCell& cell) { return verdict_word(cell.verdict); }

std::string_view doubt_text(const DayCell& cell) { return month_start_doubt_words(cell.ambiguity); }

std::string year_text(const YearPage& page) {
    const double year = static_cast<double>(page.year);
    return signed_year_text(year) + " " + std::string(era_word(year));
}

std::string title_text(const YearPage& page) { return "The Vorella calendar of " + year_text(page); }

// Only the page's first and last day are tested: in 1582, 1 January is Julian and 31 December
// Gregorian, which selects the mixed sentence.
std::string civil_calendar_text(const YearPage& page) {
    const bool julian = page.months.front().days.front().julian;
    const bool gregorian = !page.months.back().days.back().julian;
    if (julian && gregorian) return "Civil dates in the Julian calendar to 4 October, in the Gregorian from 15 October";
    return julian ? "Civil dates in the Julian calendar" : "Civil dates in the Gregorian calendar";
}

std::vector<std::string> creation_year_lines(const YearPage& page) {
    std::vector<std::string> lines;
    for (const CreationYearSpan& span : page.creation_years) {
        // The first date can go without its year because both ends of a span lie in the same civil
        // year.
        std::string line = day_and_month(span.first_day) + " to " + civil_date_text(span.last_day) +
                           ": This is Year " + whole(span.year_after_creation) + " After Creation.";
        // An ordinary year, with an empty sentence, gets no trailing blank.
        if (const std::string rest = rest_year_sentence(span.rest); !rest.empty()) line += " " + rest;
        lines.push_back(std::move(line));
    }
    return lines;
}

// The verdict and doubt wording is written out here, while the cells take theirs from verdict_word
// and month_start_doubt_words, so a change in one place must be repeated in the other.
std::vector<std::string> legend_lines() {
    return {
        "A day of this calendar begins at sunset on the evening before the civil day shown.",
        "Large: the civil day; small: the crescent calendar's month and day from Abib (1/14 is Abib 14).",
        "Month 7: a month's first day, with the verdict on its crescent: Visible; Prob. Visible, possibly one day "
        "later; Prob. Not Vis, possibly one day earlier.",
        std::string(kHolyDayMark) + " a Holy Day. The Sabbath is the last column.",
    };
}

std::string_view comparison_caption() {
    return "The fixed Hebrew calendar's feasts beside the crescent calendar's Holy Days";
}

std::string_view comparison_heading(int column) { return kComparisonHeadings[column]; }

// Gives no lines when no Holy Day is in doubt; build_year_page has already dropped repeated notes.
std::vector<std::string> holy_day_note_lines(const YearPage& page) {
    std::vector<std::string> lines;
    for (const HolyDayNote note : page.holy_day_notes) lines.emplace_back(holy_day_note_summary(note));
    return lines;
}

// The last cell is crescent minus fixed, so a crescent day two days after the fixed one counts as
// plus two.
std::vector<std::string> comparison_cells(const ComparedFeast& feast) {
    // The weekday and date texts of `vorella hebrew --compare`, without the
    // blank that parts them from a label.
    return {
        std::string(fixed_feast_name(feast.fixed.feast)),
        hebrew_date_text(feast.fixed.hebrew_date, true),
        weekday_and_civil_date_text(feast.fixed.first_day).substr(1),
        std::string(crescent_day_name(feast.crescent)),
        weekday_and_civil_date_text(feast.crescent_day).substr(1),
        signed_days_text(feast.difference),
    };
}

}  // namespace vorella::year_page
