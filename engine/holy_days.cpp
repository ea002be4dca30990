/*
 * Gathers the Holy Days of one year into a record and words the parts of it that need a text. The
 * year's place in the fifty-year count is plain arithmetic, while the feasts depend on the year
 * start and then on the seventh month, which is reached from the year start's lunation. The doubt
 * found with each month start is turned into a note, and the note travels with each dated day. The
 * text functions hold no state and work from the finished values alone.
 */
#include "holy_days.h"

#include <cmath>

#include "day_numbers.h"
#include "numbers.h"

namespace vorella {

namespace {

constexpr double kJubileeCycle = 50;  // years from one Jubilee to the next
constexpr double kSabbathCycle = 7;   // years from one Sabbath year to the next

// The ordinal ending of a Jubilee count, chosen by its last digit alone.
std::string_view ordinal_suffix(double count) {
    // Taking away the whole tens leaves the last digit: 121 - 120 = 1 gives "st". It also gives 1
    // for 111, which is why english_ordinal looks at two digits first.
    const double last_digit = count - 10 * std::floor(count / 10);
    if (last_digit == 1) return "st";
    if (last_digit == 2) return "nd";
    if (last_digit == 3) return "rd";
    return "th";
}

// The ordinal of a positive whole count as English writes it: 1st, 22nd,
// 103rd, and th for 11, 12 and 13 of every hundred (11th, 112th).
std::string english_ordinal(double count) {
    // For 111 the last two digits are 11, so the ending is "th"; for 121 they are 21, and the last
    // digit decides on "st".
    const double last_two = count - 100 * std::floor(count / 100);
    const std::string_view suffix = last_two >= 11 && last_two <= 13 ? "th" : ordinal_suffix(count);
    return number_digits(count) + std::string(suffix);
}

// The weekday is worked out from the day number here, so the two cannot disagree in a list entry.
DatedHolyDay dated(HolyDay holy_day, double day_number, HolyDayNote note) {
    return {holy_day, day_number, weekday_number(day_number, kWeekdayThreshold), note};
}

}  // namespace

std::string year_after_creation_line(double year_after_creation) {
    // The number item's sign position is a blank only for a year of zero or
    // more: a year before Creation has a blank of its own before its minus.
    return std::string(kYearAfterCreationOpening) + (year_after_creation < 0 ? " " : "") +
           number_item(year_after_creation) + std::string(kYearAfterCreationClosing);
}

RestYear rest_year_of(double year_after_creation) {
    // Year 1 is the zero of the count, hence the 1 taken off: year 51 gives exactly 1, the first
    // Jubilee, and year 6030 gives 120.58.
    const double jubilee = (year_after_creation - 1) / kJubileeCycle;
    // Rounding down instead of cutting off the fraction keeps this part from going negative before
    // Creation: year 0 gives -0.02, whose part is 0.98, and year -49 gives -1, whose part is 0.
    const double within_jubilee = jubilee - std::floor(jubilee);  // [0, 1)
    // Years since the last Jubilee, in sevens. Year 8 has 0.14 * 50 / 7 = 1, and year 9 has about
    // 1.143. The small addition keeps a whole number that rounding left just under itself from
    // reading as a fraction near 1.
    const double within_sabbath = within_jubilee * kJubileeCycle / kSabbathCycle + 0.001;
    // This test must come before the Sabbath test: in a Jubilee year within_sabbath is 0.001,
    // which would pass as a Sabbath year too.
    if (within_jubilee <= 0) return {RestKind::jubilee, jubilee};
    if (within_sabbath - std::floor(within_sabbath) <= 0.1) return {RestKind::sabbath, 0};
    return {};
}

// A numbered Jubilee is worded here with its count made positive, the direction being told by the
// ending: -1 gives "the 1st Jubilee Year before Creation." The other kinds borrow the report's
// line.
std::string rest_year_sentence(const RestYear& rest) {
    // A Jubilee counted before Creation is the count's own, backward.
    if (rest.kind == RestKind::jubilee && rest.jubilee != 0)
        return "This is the " + english_ordinal(std::fabs(rest.jubilee)) + " Jubilee Year" +
               (rest.jubilee < 0 ? " before Creation." : ".");
    std::string line = rest_year_line(rest);
    // The empty test guards back(), which is undefined on an empty string; a year without rest
    // arrives here empty and stays so.
    if (!line.empty() && line.back() != '.') line += '.';
    return line;
}

std::string rest_year_line(const RestYear& rest) {
    switch (rest.kind) {
        case RestKind::jubilee:
            if (rest.jubilee == 0) return "This is a special 'Jubilee' Year.";
            // The text before the number ends without a blank because number_text puts one in the
            // sign position of a positive count.
            return "This is the" + number_text(rest.jubilee) + std::string(ordinal_suffix(rest.jubilee)) +
                   " Jubilee Year";
        case RestKind::sabbath: return "This is a Sabbath Year.";
        case RestKind::none: break;
    }
    return {};
}

std::string_view holy_day_note_line(HolyDayNote note) {
    switch (note) {
        case HolyDayNote::first_month_possibly_earlier:
            return "Abib 1, Passover and Feast of Unleavened Bread are possibly one day earlier.";
        case HolyDayNote::first_month_possibly_later:
            return "Abib 1, Passover and Feast of Unleavened Bread are possibly one day later.";
        case HolyDayNote::week_earlier_if_abib_1_earlier:
            return "If Abib 1 is earlier then Wave Offering and Pentecost are one week earlier.";
        case HolyDayNote::week_later_if_abib_1_later:
            return "If Abib 1 is later then Wave Offering and Pentecost are one week later.";
        // The two seventh-month lines end in a colon and need the days listed after them, unlike
        // the lines above.
        case HolyDayNote::seventh_month_possibly_earlier: return "The following Holy Days could be one day earlier:";
        case HolyDayNote::seventh_month_possibly_later: return "The following Holy Days could be one day later:";
        case HolyDayNote::none: break;
    }
    return {};
}

// The two week notes say "this Sunday", so their sentences fit only the Wave Offering and
// Pentecost, the days that holy_days_of_year gives them to.
std::string_view holy_day_note_sentence(HolyDayNote note) {
    switch (note) {
        case HolyDayNote::first_month_possibly_earlier:
            return "Could be one day earlier: the crescent of the first month may be seen a day earlier.";
        case HolyDayNote::first_month_possibly_later:
            return "Could be one day later: the crescent of the first month may be seen a day later.";
        case HolyDayNote::week_earlier_if_abib_1_earlier:
            return "Could be one week earlier: if Abib 1 is a day earlier, this Sunday is a week earlier.";
        case HolyDayNote::week_later_if_abib_1_later:
            return "Could be one week later: if Abib 1 is a day later, this Sunday is a week later.";
        case HolyDayNote::seventh_month_possibly_earlier:
            return "Could be one day earlier: the crescent of the seventh month may be seen a day earlier.";
        case HolyDayNote::seventh_month_possibly_later:
            return "Could be one day later: the crescent of the seventh month may be seen a day later.";
        case HolyDayNote::none: break;
    }
    return {};
}

// Only the seventh-month notes are reworded, naming their feasts, because their report lines lead
// into a list that a summary does not have.
std::string_view holy_day_note_summary(HolyDayNote note) {
    switch (note) {
        case HolyDayNote::seventh_month_possibly_earlier:
            return "The Feast of Trumpets, the Day of Atonement, the Feast of Tabernacles and the Great Last Day "
                   "could be one day earlier.";
        case HolyDayNote::seventh_month_possibly_later:
            return "The Feast of Trumpets, the Day of Atonement, the Feast of Tabernacles and the Great Last Day "
                   "could be one day later.";
        default: return holy_day_note_line(note);  // the report's own lines of these are whole
    }
}

HolyDayNote first_month_note(Ambiguity ambiguity) {
    switch (ambiguity) {
        case Ambiguity::possibly_earlier: return HolyDayNote::first_month_possibly_earlier;
        case Ambiguity::possibly_later: return HolyDayNote::first_month_possibly_later;
        case Ambiguity::certain: break;
    }
    return HolyDayNote::none;
}

// This follows the week shift and not the first month's ambiguity, so Abib 1 can be in doubt while
// the Sunday feasts carry no note.
HolyDayNote sunday_feasts_note(WeekShift shift) {
    switch (shift) {
        case WeekShift::week_earlier: return HolyDayNote::week_earlier_if_abib_1_earlier;
        case WeekShift::week_later: return HolyDayNote::week_later_if_abib_1_later;
        case WeekShift::none: break;
    }
    return HolyDayNote::none;
}

HolyDayNote seventh_month_note(Ambiguity ambiguity) {
    switch (ambiguity) {
        case Ambiguity::possibly_earlier: return HolyDayNote::seventh_month_possibly_earlier;
        case Ambiguity::possibly_later: return HolyDayNote::seventh_month_possibly_later;
        case Ambiguity::certain: break;
    }
    return HolyDayNote::none;
}

// Works in stages and returns at the first one that finds no crescent, keeping what was filled
// before it. Callers must therefore look at found before reading days, which is empty otherwise.
HolyDaysOfYear holy_days_of_year(double year, const ReferenceSite& site) {
    HolyDaysOfYear result;
    result.year = year;
    // The year of rest needs no crescent, so it is set before the first return and holds even for
    // a year whose start is not found.
    result.year_after_creation = year + kCreationYearOffset;
    result.rest = rest_year_of(result.year_after_creation);

    result.start = find_year_start(year, false, site);
    if (!result.start.found) return result;
    result.first_month = first_month_feasts(result.start);
    result.seventh_month = seventh_month_feasts(result.start.lunation, site);
    // At this point the first month's feasts are already in the record, and they stay there
    // although found remains false.
    if (!result.seventh_month.table.result.found) return result;

    const FirstMonthFeasts& first = result.first_month;
    const SeventhMonthFeasts& seventh = result.seventh_month;
    const HolyDayNote first_note = first_month_note(first.ambiguity);
    const HolyDayNote sunday_note = sunday_feasts_note(first.week_shift);
    const HolyDayNote seventh_note = seventh_month_note(seventh.table.result.ambiguity);
    // The entries must stand in HolyDay order, since readers may index the list by the enumerator;
    // a new day has to be placed alike in both.
    result.days = {
        dated(HolyDay::abib_1, first.abib1, first_note),
        dated(HolyDay::passover, first.passover, first_note),
        dated(HolyDay::unleavened_bread_first, first.unleavened_bread_first, first_note),
        dated(HolyDay::unleavened_bread_last, first.unleavened_bread_last, first_note),
        dated(HolyDay::wave_offering, first.wave_offering, sunday_note),
        dated(HolyDay::pentecost, first.pentecost, sunday_note),
        dated(HolyDay::trumpets, seventh.trumpets, seventh_note),
        dated(HolyDay::atonement, seventh.atonement, seventh_note),
        dated(HolyDay::tabernacles_first, seventh.tabernacles_first, seventh_note),
        dated(HolyDay::tabernacles_last, seventh.tabernacles_last, seventh_note),
        dated(HolyDay::great_last_day, seventh.great_last_day, seventh_note),
    };
    result.found = true;
    return result;
}

}  // namespace vorella
