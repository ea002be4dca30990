// The suite's answers as vorella writes them: every date vorella gives
// comes from here, taken from the library's records (holy_days.h,
// month_starts.h, creation_dates.h, moon_phases.h, year_searches.h,
// calendar_comparison.h, easter.h) that the dialogues write too, so that it
// is the date the dialogue shows for the same input. The notes are the
// library's words for the records' enums.
//
// Nothing here writes to a terminal; each function returns its record and
// keeps no state, so years can be computed on several threads at once.
//
// Weekdays are numbered 0 Sunday .. 6 Sabbath as the dialogue that owns the
// answer counts them (VESPRA, PELLAN and DORANT shift the weekday of day
// numbers up to 1170722, MIRETH up to 1300000); day numbers are Julian Day
// Numbers of civil days (noon UT).
#pragma once

#include <string>
#include <vector>

namespace vorella::suite {

// One dated answer: a feast, a month start, a phase, an Easter day.
struct DatedDay {
    double day_number = 0;
    double weekday = 0;  // as the owning dialogue counts it
    std::string note;    // the dialogue's own words; empty when it gives none
};

// --- Holy Days (VESPRA) ---------------------------------------------------------

enum class HolyDay {
    abib_1,
    passover,
    unleavened_bread_first,
    unleavened_bread_last,
    wave_offering,
    pentecost,
    trumpets,
    atonement,
    tabernacles_first,
    tabernacles_last,
    great_last_day,
};
inline constexpr int kHolyDayCount = 11;

struct HolyDaysOfYear {
    double year = 0;                    // astronomical, as the Holy Days report reads it
    double year_after_creation = 0;
    std::string sabbath_jubilee_line;   // "This is a Sabbath Year." ...; empty for neither
    std::vector<DatedDay> days;         // kHolyDayCount entries, in HolyDay order
    bool found = false;                 // false: no crescent found (a year beyond the calculation)
};

HolyDaysOfYear holy_days(double year);

// --- Month starts (VESPRA's new-moon listing) -------------------------------------

struct MonthStartsOfYear {
    double year = 0;                 // as entered: a negative year is counted before the common era
    std::vector<DatedDay> months;    // the first day of each month, from March or April
    bool found = false;              // false: a month found no crescent (months holds those before it)
};

MonthStartsOfYear month_starts(double year);

// --- One date in every form (DORANT) -----------------------------------------------

struct CreationDate {
    double day = 0;
    double month = 0;  // 1 from Abib
    double year = 0;   // years after Creation
};

struct ConvertedDate {
    double day_number = 0;
    double weekday = 0;         // as DORANT counts it
    CreationDate creation;      // the Creation calendar's reading of the day
    std::string creation_note;  // DORANT's second reading or doubt; empty when certain
    bool found = false;         // false: a month-start search gave up
};

// A proleptic Gregorian date (astronomical year) in every form.
ConvertedDate convert_gregorian(double day, double month, double year);
// A Creation date: its civil day, found as DORANT's Creation path finds it.
ConvertedDate convert_creation(const CreationDate& date);

// --- Moon phases (LUMBRA) ------------------------------------------------------------

enum class Phase { new_moon, first_quarter, full_moon, last_quarter };

struct PhaseInstant {
    Phase phase = Phase::new_moon;
    double day_number = 0;  // the zone's civil date
    int minute_of_day = 0;  // minutes after the zone's midnight, rounded as LUMBRA rounds
};

// The phases of LUMBRA's run for the year (fourteen lunations from the last
// before the year), in a zone given as LUMBRA's clock reading at noon
// Greenwich (12 is Greenwich). A minute that rounds to 24:00 is the next
// day's 00:00. Empty when the year is too far away to count its lunations.
std::vector<PhaseInstant> phase_run(double year, double zone_clock_at_greenwich_noon);

// --- Easter (QUINTEL) --------------------------------------------------------------------

struct EasterOfYear {
    double year = 0;
    bool julian_computus = false;  // before 1583: the dates are Julian calendar dates
    double good_friday_day_number = 0;
    double easter_day_number = 0;
};

EasterOfYear easter(double year);

// --- Searches (MIRETH) ----------------------------------------------------------------------

enum class Search { creation, jordan };

struct SearchedYear {
    double year = 0;            // as entered: a negative year is counted before the common era
    bool selected = false;      // MIRETH singles the year out
    DatedDay reported_day;      // Abib 1 (creation) or the Passover (jordan)
    std::string verdict;        // "Abib 1 is (though possibly one day later)" ...
    std::string remark;         // the remark of a selected year's printed record
    bool found = false;
};

SearchedYear searched_year(Search search, double year);

// --- The fixed Hebrew calendar (ZETHRO) ---------------------------------------------------

// A feast day of the fixed calendar, and the crescent calendar's matching
// day when it is compared.
struct FixedDay {
    std::string name;           // "Passover (14 Nisan)", "Pesach", ... "Shemini Atzeret"
    std::string hebrew_date;    // of its first day, with the Hebrew year: "15 Nisan 5786"
    double hebrew_year = 0;
    double day_number = 0;      // the civil day whose daytime holds the feast's first day
    double last_day_number = 0; // of its last day: Sukkot lasts seven days, the others one
    double weekday = 0;         // by the plain count of the week, as ZETHRO counts it

    // When compared:
    std::string crescent_name;        // "Unleavened Bread", as ZETHRO names the matching day
    double crescent_day_number = 0;
    double difference_days = 0;       // crescent day minus fixed day
};

struct FixedFeastsOfYear {
    double year = 0;                   // civil, astronomical
    std::vector<FixedDay> days;        // the eight feasts, in the calendar's order
    bool in_range = false;             // false: not a year the fixed calendar counts
    bool crescent_found = false;       // when compared: the crescent calendar has every matching day
};

// The feasts of the fixed calendar in a civil year (astronomical, as
// VESPRA numbers it), and with `compare` the crescent calendar's matching
// days beside them, as ZETHRO sets them side by side.
FixedFeastsOfYear fixed_feasts(double year, bool compare);

// A fixed-calendar day as ZETHRO writes it: the weekday word and the civil
// date (Julian before 15 October 1582): "Thursday, 2 Apr 2026".
std::string fixed_calendar_date_text(double day_number);
// A difference in days with its sign, as ZETHRO writes it: "+2", "0", "-29".
std::string signed_days_text(double days);

// --- Calendar arithmetic and date texts, as the dialogues write them ---------------------

double gregorian_day_number(double day, double month, double year);

// The weekday by the plain count of the week, without the shift of early
// day numbers (phases and Easter dates carry no weekday in the dialogues).
double plain_weekday(double day_number);

// The weekday word and the proleptic Gregorian date text as the result
// lines of the dialogues write them: "Sabbath (Sat.), 15 Apr 1995".
std::string weekday_and_date_text(double day_number, double weekday);
// The weekday word alone: "Sabbath (Sat.), ".
std::string weekday_word_text(double weekday);

// "This is Year 5999 After Creation", as the Holy Days report writes it.
std::string after_creation_text(double year_after_creation);

}  // namespace vorella::suite
