// The fixed Hebrew calendar: the arithmetic calendar of the Jewish
// communities today, computed from its rules and not from the sky.
//
// The calendar counts time in days, hours and parts: 1080 parts to the
// hour, 24 hours to the day, and the day begins at 6 pm of the evening
// before its civil date. Its months follow the mean conjunction (the
// molad), one mean month of 29 days 12 hours 793 parts after the other from
// the molad of Tishri of year 1, Monday 5 hours 204 parts. Nineteen years
// make a cycle of 235 months: years 3, 6, 8, 11, 14, 17 and 19 of each
// cycle are leap years of thirteen months (Adar I is added before Adar).
// A year begins with 1 Tishri, which is the day of its molad of Tishri or
// is moved on by the four postponements (see rosh_hashanah_day). 1 Tishri
// of year 1 is day number 347998, a Monday, 7 October 3761 BCE in the
// Julian calendar.
//
// Every function takes and returns the suite's day numbers and whole
// numbers as doubles; inside they count in 64-bit integers, which hold
// every figure exactly for the years of kHebrewYearLimit. Years before
// year 1 are counted on with the same rules (year 0, -1, ...).
//
// Months are numbered from Nisan as the festivals count them: 1 Nisan,
// 2 Iyyar, 3 Sivan, 4 Tammuz, 5 Av, 6 Elul, 7 Tishri, 8 Heshvan, 9 Kislev,
// 10 Tevet, 11 Shevat, 12 Adar (Adar I in a leap year), 13 Adar II. A year
// runs from Tishri (7) through Elul (6): Tishri, Heshvan, Kislev, Tevet,
// Shevat, Adar [, Adar II], Nisan, ..., Elul.
#pragma once

#include <array>
#include <string_view>

namespace vorella {

// The years (Hebrew or civil) whose day numbers all stay whole doubles
// well inside 2^53 and whose part counts fit 64-bit integers.
inline constexpr double kHebrewYearLimit = 1e13;

// Civil year Y (astronomical, with a year 0) holds Nisan of Hebrew year
// Y + 3760 and Tishri of Hebrew year Y + 3761.
inline constexpr double kHebrewYearOfCivilSpring = 3760;

inline constexpr double kNisan = 1, kIyyar = 2, kSivan = 3, kTammuz = 4, kAv = 5, kElul = 6, kTishri = 7,
                        kHeshvan = 8, kKislev = 9, kTevet = 10, kShevat = 11, kAdar = 12, kAdarII = 13;

// Whether a value is a whole year within kHebrewYearLimit.
bool hebrew_year_in_range(double year);

// Years 3, 6, 8, 11, 14, 17 and 19 of the 19-year cycle.
bool is_hebrew_leap_year(double year);

// 13 in a leap year, otherwise 12.
double months_in_hebrew_year(double year);

// Months from the molad of Tishri of year 1 to the molad of Tishri of year.
double months_before_hebrew_year(double year);

// A molad: the instant of a mean conjunction in the calendar's own count.
//   day_number  the day (from 6 pm of the evening before) the molad falls in
//   weekday     of that day, 0 Sunday .. 6 Sabbath
//   hours       [0, 23] whole hours since 6 pm of the evening before
//   parts       [0, 1079] parts of the hour (18 parts make a minute)
struct Molad {
    double day_number = 0;
    double weekday = 0;
    double hours = 0;
    double parts = 0;
};

// The molad of Tishri that begins the year, and the molad of Nisan of the
// same year (six or, in a leap year, seven months later).
Molad molad_of_tishri(double year);
Molad molad_of_nisan(double year);

// molad_of_month
//   Given:   months   months since the molad of Tishri of year 1 (may be negative)
//   Returns: the molad that many mean months after that first one
Molad molad_of_month(double months);

// rosh_hashanah_day
//   Given:   year   Hebrew year, whole, within kHebrewYearLimit
//   Returns: day number of 1 Tishri of that year
//   Notes:   the day of the molad of Tishri, moved on when
//            - the molad is at or after 18 hours (noon): to the next day;
//            - in a common year the molad is on a Tuesday at or after
//              9 hours 204 parts: to Thursday (one day, then the next rule);
//            - in the year after a leap year the molad is on a Monday at
//              or after 15 hours 589 parts: to Tuesday;
//            and the day so found is moved on by one more when it is a
//            Sunday, Wednesday or Friday.
double rosh_hashanah_day(double year);

// Days from 1 Tishri of the year to 1 Tishri of the next: 353, 354, 355,
// 383, 384 or 385.
double hebrew_year_length(double year);

// Deficient (353 or 383 days: Heshvan and Kislev of 29), regular (354 or
// 384: Heshvan 29, Kislev 30) or complete (355 or 385: both of 30).
enum class HebrewYearKind { deficient, regular, complete };
HebrewYearKind hebrew_year_kind(double year);
std::string_view hebrew_year_kind_word(HebrewYearKind kind);  // "deficient", "regular", "complete"

// Days of a month of the year: 29 or 30; 0 for Adar II of a common year
// and for a month number outside 1..13.
double hebrew_month_length(double year, double month);

// "Nisan" .. "Elul", "Tishri" .. "Shevat"; month 12 is "Adar" in a common
// year and "Adar I" in a leap year; 13 is "Adar II". Empty outside 1..13.
std::string_view hebrew_month_name(double year, double month);

struct HebrewDate {
    double day = 0;    // [1, 30]
    double month = 0;  // [1, 13], numbered from Nisan
    double year = 0;
};

// day_number_from_hebrew
//   Given:   a date whose day and month exist in its year
//   Returns: its day number (the civil day whose daytime the Hebrew day holds)
double day_number_from_hebrew(const HebrewDate& date);

// hebrew_from_day_number
//   Given:   z   a whole day number whose Hebrew year is within kHebrewYearLimit
//   Returns: the Hebrew date whose daytime is civil day z (it began at
//            dusk of z - 1)
HebrewDate hebrew_from_day_number(double z);

// The weekday of a day number, 0 Sunday .. 6 Sabbath, by the plain count
// of days that the calendar's postponements rest on.
double hebrew_weekday(double z);

// A Hebrew year with the figures that describe it.
struct HebrewYear {
    double year = 0;
    bool leap = false;
    double length = 0;  // days
    HebrewYearKind kind = HebrewYearKind::regular;
    double first_day = 0;  // day number of 1 Tishri
    Molad molad_tishri;
    Molad molad_nisan;
};
HebrewYear describe_hebrew_year(double year);

// The feast days of the fixed calendar in a civil year.
enum class FixedFeast {
    passover,         // 14 Nisan, the day of the Passover sacrifice
    pesach,           // 15 Nisan
    pesach_vii,       // 21 Nisan
    shavuot,          // 6 Sivan
    rosh_hashanah,    // 1 Tishri
    yom_kippur,       // 10 Tishri
    sukkot,           // 15 to 21 Tishri
    shemini_atzeret,  // 22 Tishri
};
inline constexpr std::size_t kFixedFeastCount = 8;

// "Passover (14 Nisan)", "Pesach", "Pesach VII", "Shavuot", "Rosh Hashanah",
// "Yom Kippur", "Sukkot", "Shemini Atzeret".
std::string_view fixed_feast_name(FixedFeast feast);

struct FixedFeastDay {
    FixedFeast feast = FixedFeast::passover;
    HebrewDate hebrew_date;    // of the first day
    double first_day = 0;      // day number
    double last_day = 0;       // day number; Sukkot lasts seven days, the others one
    double weekday = 0;        // of the first day
};

// fixed_calendar_year
//   Given:   civil_year   astronomical (year 0 is 1 BCE), whole
//   Returns: FixedCalendarYear
//              found         false when the civil year is not a whole
//                            number within kHebrewYearLimit (then nothing
//                            else is filled in)
//              spring_year   Hebrew year civil_year + 3760, which began in
//                            the autumn before; its Nisan and Sivan feasts
//              autumn_year   Hebrew year civil_year + 3761, begun at its
//                            Tishri; its Tishri feasts
//              feasts        in the order of FixedFeast
//   Notes:   from year 1 to 9999 of the common era and back to the epoch
//            every feast falls inside its civil year; the fixed calendar's
//            mean year is longer than the Gregorian, so tens of thousands
//            of years on its Tishri feasts move into the next civil year
//            (they are still those of Hebrew year civil_year + 3761).
struct FixedCalendarYear {
    bool found = false;
    double civil_year = 0;
    HebrewYear spring_year;
    HebrewYear autumn_year;
    std::array<FixedFeastDay, kFixedFeastCount> feasts{};
};
FixedCalendarYear fixed_calendar_year(double civil_year);

}  // namespace vorella
