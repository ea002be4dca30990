/*
 * Decides, one year at a time, whether a year is singled out by either search, and supplies the
 * words for the result. The path runs from search_site, whose site serves any number of years,
 * through searched_year, which finds the year start, derives the reported day and its weekday, and
 * hands these to year_verdict. That looks the weekday up in a constant table chosen by search and
 * by the doubt of the month start. The text functions work only from the search, ambiguity,
 * weekday and remark passed to them, so they can be called without computing a year again. No
 * state is kept between calls.
 */
#include "year_searches.h"

#include <cmath>

#include "day_numbers.h"

namespace vorella {

namespace {

// Both sites keep the zone clock of Jerusalem (14 at 12:00 UT) and its
// sunset and moonset offsets; longitudes are counted east negative.
constexpr double kZoneClockAtUtNoon = 14;
constexpr double kSunsetOffsetMinutes = 0.5;
constexpr double kMoonsetOffsetMinutes = 1.45;

constexpr double kPassoverAfterAbib1 = 13;  // days from Abib 1 to Abib 14

// A weekday that singles the year out, with the remark it brings.
struct SelectingWeekday {
    // The default also fills the unused second entry of the certain rows, where it matches none of
    // the weekdays 0 to 6.
    double weekday = -1;  // -1: no weekday
    SearchRemark remark = SearchRemark::none;
};

// The two selecting weekdays of a month start that may begin a day later
// ("Prob. Visible"), one certain ("Visible") and one that may begin a day
// earlier ("Prob. Not Vis").
struct VerdictTable {
    // In the two doubtful rows the first entry is the neighbouring weekday that the move would
    // turn into the wanted one, and the second is the wanted weekday itself, which the move would
    // lose.
    SelectingWeekday one_day_later[2];
    SelectingWeekday certain[2];
    SelectingWeekday one_day_earlier[2];
};

// Abib 1 on a Sunday makes the seventh day the Sabbath; a Sabbath (or
// Monday) Abib 1 that may be a day later (earlier) could be that Sunday.
constexpr VerdictTable kCreationTable = {
    {{6, SearchRemark::sabbath_if_abib_1_later}, {0, SearchRemark::not_sabbath_if_abib_1_later}},
    {{0, SearchRemark::seventh_day_is_sabbath}, {}},
    {{1, SearchRemark::sabbath_if_abib_1_earlier}, {0, SearchRemark::not_sabbath_if_abib_1_earlier}},
};

// A Sabbath Passover puts the Wave Offering on the next day; a Friday (or
// Sunday) Passover that may be a day later (earlier) could be that Sabbath.
constexpr VerdictTable kJordanTable = {
    {{5, SearchRemark::next_day_if_passover_later}, {6, SearchRemark::next_day_unless_passover_later}},
    {{6, SearchRemark::wave_offering_next_day}, {}},
    {{0, SearchRemark::next_day_if_passover_earlier}, {6, SearchRemark::next_day_unless_passover_earlier}},
};

// Returns a reference to the whole array of two, not a pointer, so that the caller's range-for
// knows its length. The possibly_earlier row is returned after the switch, which gives every path
// a value.
const SelectingWeekday (&row_for(const VerdictTable& table, Ambiguity ambiguity))[2] {
    switch (ambiguity) {
        case Ambiguity::possibly_later: return table.one_day_later;
        case Ambiguity::certain: return table.certain;
        case Ambiguity::possibly_earlier: break;
    }
    return table.one_day_earlier;
}

}  // namespace

YearVerdict year_verdict(YearSearch search, Ambiguity ambiguity, double weekday) {
    const VerdictTable& table = search == YearSearch::creation ? kCreationTable : kJordanTable;
    YearVerdict verdict;
    // The weekdays within a row differ, so at most one entry matches. For jordan, weekday 5 with
    // possibly_later gives next_day_if_passover_later; the same 5 with certain matches nothing and
    // leaves the verdict unselected.
    for (const SelectingWeekday& selecting : row_for(table, ambiguity)) {
        // The comparison is exact: a weekday must be a whole number to match, and NaN matches no
        // entry.
        if (selecting.weekday != weekday) continue;
        verdict.selected = true;
        verdict.remark = selecting.remark;
    }
    return verdict;
}

ReferenceSite search_site(YearSearch search) {
    // Creation: 42 E, 38.5 N; Jordan: 35.6 E, 31.83 N.
    const bool creation = search == YearSearch::creation;
    return make_reference_site(creation ? -42 : -35.6, creation ? 38.5 : 31.83, kZoneClockAtUtNoon,
                               kSunsetOffsetMinutes, kMoonsetOffsetMinutes);
}

// The site must be the one search_site gives for the same search; nothing here checks that the two
// agree.
SearchedYear searched_year(YearSearch search, double year, const ReferenceSite& site) {
    SearchedYear result;
    result.search = search;
    result.year = year;
    // With true, a negative year is read without a year 0: -4003 is taken as astronomical -4002.
    result.start = find_year_start(year, true, site);
    // A year start marked too_far also ends here, since that clears its found. The weekday then
    // stays 0, which is also Sunday's number, so found has to be tested before the later fields
    // are read.
    if (!result.start.found) return result;
    // Thirteen days on is one weekday back: a Sunday Abib 1 (0) puts the Passover on a Sabbath (13
    // mod 7 = 6).
    result.reported_day = result.start.abib1_jd + (search == YearSearch::jordan ? kPassoverAfterAbib1 : 0);
    result.weekday = weekday_number(result.reported_day, kMirethWeekdayThreshold);
    // The Passover lies a fixed number of days after Abib 1, so the doubt of the month start holds
    // for it unchanged.
    result.ambiguity = result.start.ambiguity;
    result.verdict = year_verdict(search, result.ambiguity, result.weekday);
    result.found = true;
    return result;
}

std::string_view verdict_first_text(YearSearch search, Ambiguity ambiguity) {
    const bool creation = search == YearSearch::creation;
    switch (ambiguity) {
        case Ambiguity::possibly_later:
            return creation ? "Abib 1 is (though possibly one day later)" : "Passover is (though possibly one day later)";
        case Ambiguity::certain: return creation ? "Abib 1 is" : "Passover is";
        case Ambiguity::possibly_earlier: break;
    }
    return creation ? "Abib 1 is (though possibly one day earlier)" : "Passover is (though possibly one day earlier)";
}

// The views point at string literals and stay valid after the call. A remark without a case here
// would come out empty, like none; remark_sentence words the same remarks separately, so a new one
// needs a case in both.
std::string_view remark_printed_line(SearchRemark remark) {
    switch (remark) {
        case SearchRemark::seventh_day_is_sabbath: return "The seventh day is the Sabbath.";
        case SearchRemark::sabbath_if_abib_1_later: return "If Abib 1 is day later then the seventh day is the Sabbath.";
        case SearchRemark::not_sabbath_if_abib_1_later:
            return "If Abib 1 is day later then the seventh day is not the Sabbath.";
        case SearchRemark::sabbath_if_abib_1_earlier:
            return "If Abib 1 is day earlier then the seventh day is the Sabbath.";
        case SearchRemark::not_sabbath_if_abib_1_earlier:
            return "If Abib 1 is day earlier then the seventh day is not the Sabbath.";
        case SearchRemark::wave_offering_next_day: return "The Wave Offering is the next day.";
        case SearchRemark::next_day_if_passover_later:
            return "If Passover is day later then the Wave Offering is the next day.";
        case SearchRemark::next_day_unless_passover_later:
            return "If Passover is not day later then the Wave Offering is the next day.";
        case SearchRemark::next_day_if_passover_earlier:
            return "If Passover is day earlier then the Wave Offering is the next day.";
        case SearchRemark::next_day_unless_passover_earlier:
            return "If Passover is not day earlier then the Wave Offering is the next day.";
        case SearchRemark::none: break;
    }
    return {};
}

std::string verdict_sentence(YearSearch search, Ambiguity ambiguity, double weekday) {
    // Indexed by weekday number, so the order must stay 0 Sunday to 6 Sabbath.
    static constexpr std::string_view kWeekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                     "Thursday", "Friday", "Sabbath"};
    // Rounds to the nearest whole number, so 5.9999 becomes 6, unlike year_verdict, which compares
    // without rounding.
    const double w = std::floor(weekday + 0.5);
    std::string sentence = search == YearSearch::creation ? "Abib 1 falls on a " : "The Passover falls on a ";
    // The range is tested before the cast because converting NaN or a double too large for an int
    // is undefined; such values take entry 0.
    sentence += kWeekdays[w >= 0 && w <= 6 ? static_cast<int>(w) : 0];
    switch (ambiguity) {
        case Ambiguity::possibly_later: sentence += ", though possibly one day later"; break;
        case Ambiguity::possibly_earlier: sentence += ", though possibly one day earlier"; break;
        case Ambiguity::certain: break;
    }
    return sentence + ".";
}

std::string_view remark_sentence(SearchRemark remark) {
    switch (remark) {
        case SearchRemark::seventh_day_is_sabbath: return "The seventh day is the Sabbath.";
        case SearchRemark::sabbath_if_abib_1_later: return "If Abib 1 is a day later, the seventh day is the Sabbath.";
        case SearchRemark::not_sabbath_if_abib_1_later:
            return "If Abib 1 is a day later, the seventh day is not the Sabbath.";
        case SearchRemark::sabbath_if_abib_1_earlier:
            return "If Abib 1 is a day earlier, the seventh day is the Sabbath.";
        case SearchRemark::not_sabbath_if_abib_1_earlier:
            return "If Abib 1 is a day earlier, the seventh day is not the Sabbath.";
        case SearchRemark::wave_offering_next_day: return "The Wave Offering is the next day.";
        case SearchRemark::next_day_if_passover_later:
            return "If the Passover is a day later, the Wave Offering is the next day.";
        case SearchRemark::next_day_unless_passover_later:
            return "Unless the Passover is a day later, the Wave Offering is the next day.";
        case SearchRemark::next_day_if_passover_earlier:
            return "If the Passover is a day earlier, the Wave Offering is the next day.";
        case SearchRemark::next_day_unless_passover_earlier:
            return "Unless the Passover is a day earlier, the Wave Offering is the next day.";
        case SearchRemark::none: break;
    }
    return {};
}

std::string_view remark_screen_line(SearchRemark remark) {
    // A certain Sunday Abib 1 speaks for itself on the screen.
    if (remark == SearchRemark::seventh_day_is_sabbath) return {};
    // An empty line therefore does not mean that the year was passed over; the verdict's selected
    // tells that.
    return remark_printed_line(remark);
}

}  // namespace vorella
