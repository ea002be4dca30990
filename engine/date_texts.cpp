/*
 * Turns numeric days, months, years and weekdays into display text. A day number is first
 * converted to a calendar date, then its day, month and year are formatted and joined. The blanks
 * around a month name belong to its text and separate day from year. civil_date changes calendar
 * at kFirstGregorianDay, while day_texts and weekday_and_date_text stay Gregorian for earlier days
 * too, so the two routes can give one day different dates.
 */
#include "date_texts.h"

#include <cmath>

#include "numbers.h"

namespace vorella {

// month must be 1 to 12: it indexes the table directly, with no range check.
std::string month_and_year_text(int year, int month) {
    static constexpr std::string_view kMonthNames[] = {"January", "February", "March",     "April",
                                                       "May",     "June",     "July",      "August",
                                                       "September", "October", "November", "December"};
    return std::string(kMonthNames[month - 1]) + " " + std::to_string(year);
}

namespace {

// Neighbouring names share one blank, so entries start four characters apart and five-character
// slices overlap by that blank.
constexpr std::string_view kMonthList = " Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec ";

constexpr std::string_view kWeekdayWords[] = {
    " Sunday, ", " Monday, ", " Tuesday, ", " Wednesday, ", " Thursday, ", " Friday, ", " Sabbath (Sat.), ",
};
constexpr std::string_view kCivilWeekdayWords[] = {
    " Sunday,", " Monday,", " Tuesday,", " Wednesday,", " Thursday,", " Friday,", " Sabbath (Sat.),",
};
constexpr std::string_view kCreationWeekdayWords[] = {
    "the First day (Sun),", "the Second day (Mon),", "the Third day (Tues),", "the Fourth day (Wed),",
    "the Fifth day (Thurs),", "the Sixth day (Fri),", "the Sabbath (Sat.),",
};

// Rounds to the nearest index; a value that rounds outside 0 to 6, or is not a number, falls back
// to 0, Sunday. So 6.4 gives 6, but 6.5 rounds to 7 and gives 0.
std::size_t weekday_index(double weekday) {
    const double w = std::round(weekday);
    return w >= 0 && w <= 6 ? static_cast<std::size_t>(w) : 0;
}

}  // namespace

std::string month_text(double month) {
    // Five characters from position 4 x month - 3 (counted from 1) of the list.
    const double position = std::round(4 * month - 3);
    // Written so that a month that is not a number (a date beyond the calculation) gives no text.
    if (!(position >= 1 && position <= static_cast<double>(kMonthList.size()))) return "";
    // April: 4 x 4 - 3 = 13, so the slice starts at offset 12 and reads " Apr ".
    return std::string(kMonthList.substr(static_cast<std::size_t>(position) - 1, 5));
}

std::string_view weekday_word(double weekday) { return kWeekdayWords[weekday_index(weekday)]; }
std::string_view civil_weekday_word(double weekday) { return kCivilWeekdayWords[weekday_index(weekday)]; }
std::string_view creation_weekday_word(double weekday) { return kCreationWeekdayWords[weekday_index(weekday)]; }

// Year 0 counts as CE here, whereas era_year_text calls it 1 BCE.
std::string_view era_word(double year) { return year >= 0 ? "CE" : "BCE"; }
std::string_view parenthesized_era_word(double year) { return year >= 0 ? "CE" : "(BCE)"; }

std::string era_year_text(double astronomical_year) {
    return astronomical_year >= 1 ? bare_number_text(astronomical_year) + " CE"
                                  : bare_number_text(1 - astronomical_year) + " BCE";
}

std::string day_text(double day) { return bare_number_text(day); }

// The bare text drops the sign, so negative years go through number_text, which keeps the minus.
std::string signed_year_text(double year) { return year >= 0 ? bare_number_text(year) : number_text(year); }

std::string unsigned_year_text(double year) { return bare_number_text(year); }

std::string date_text(const CivilDate& date) {
    std::string text;
    append_date_text(text, date);
    return text;
}

// Must spell a date exactly as day_text, month_text and signed_year_text do, since date_text of a
// DayTexts joins those.
void append_date_text(std::string& text, const CivilDate& date) {
    append_number_digits(text, date.day);  // the day text: the bare number text, the digits alone
    text += month_text(date.month);
    if (date.year >= 0) {
        append_number_digits(text, date.year);  // the signed year text of a year of 0 or more
    } else {
        append_number_text(text, date.year);
    }
}

std::string slash_text(double day, double month, double year) {
    return number_text(day) + "/" + bare_number_text(month) + "/" + signed_year_text(year);
}

CivilDate civil_date(double z) {
    return z < kFirstGregorianDay ? day_number_to_julian(z) : day_number_to_gregorian(z);
}

std::string civil_date_text(double z) { return date_text(civil_date(z)); }

DayTexts day_texts(double z, double threshold) {
    const CivilDate date = day_number_to_gregorian(z);
    DayTexts texts;
    texts.weekday = weekday_number(z, threshold);
    // The view points into a static table, so it stays valid when the DayTexts is copied or
    // outlives this call.
    texts.weekday_word = weekday_word(texts.weekday);
    texts.day_text = day_text(date.day);
    texts.month_text = month_text(date.month);
    texts.year_text = signed_year_text(date.year);
    return texts;
}

std::string date_text(const DayTexts& texts) { return texts.day_text + texts.month_text + texts.year_text; }

std::string weekday_and_date_text(const DayTexts& texts) { return std::string(texts.weekday_word) + date_text(texts); }

std::string weekday_and_date_text(double day_number, double weekday) {
    // substr(1) relies on each set A word starting with a blank.
    return std::string(weekday_word(weekday).substr(1)) + date_text(day_number_to_gregorian(day_number));
}

std::string slashed_date_text(const DayTexts& texts) {
    return texts.day_text + "/" + texts.month_text + "/" + texts.year_text;
}

}  // namespace vorella
