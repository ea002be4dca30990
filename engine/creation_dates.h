// Conversions between civil days and the Creation calendar: a Creation date
// (day of the month, month counted from Abib, year after Creation) to its
// civil day, and a civil day to its Creation date, with the month-start
// searches that found them and every reading of the day.
//
// creation_date_to_day_number
//   Given:   site   the observing site
//            date   day 1 to 31 (a fraction allowed), month 1 to 13 (whole),
//                   year after Creation
//   Returns: CivilReading: the civil day and how firm it is (the doubt of
//            its month start), with the year's evening table, the equinox
//            and crescent instants compared and, unless the month is the
//            year table's own, the month's evening table
//   Notes:   Abib 1 of the Creation year is found as the year start finds
//            it (a crescent before the equinox moves the year on a
//            lunation), then the month is stepped to and the day added.
//            found is false when a month-start search gave up.
//
// gregorian_date_to_creation
//   Given:   site               the observing site
//            day, month, year   a proleptic Gregorian date, astronomical year
//   Returns: CreationReading: its day number and weekday, its Creation date,
//            the doubt of its month start and the second reading that
//            doubt gives, with the year starts and month-start searches run
//   Notes:   the year is found by year starts, stepping back a year while
//            the date lies on or before the first stopping evening; the
//            month by month-start searches around an estimate of 29.5
//            days a month. found is false when a search gave up.
//
// civil_readings
//   Given:   z   a day number
//   Returns: CivilReadings: the weekday as the calendar programs count it,
//            the proleptic Gregorian date and, before 15 October 1582, the
//            Julian calendar date
//
// Nothing here is written: DORANT's paths and vorella's convert command
// lay the records out.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "day_numbers.h"
#include "evening_sky.h"
#include "evening_table.h"
#include "year_start.h"

namespace vorella {

struct CreationDate {
    double day = 0;    // 1 to 31, a fraction allowed
    double month = 0;  // 1 to 13, whole
    double year = 0;   // years after Creation, C.Y.
};

// The readings of one civil day.
struct CivilReadings {
    double day_number = 0;
    double weekday = 0;              // 0 Sunday .. 6 Sabbath (kWeekdayThreshold)
    CivilDate gregorian;             // proleptic
    std::optional<CivilDate> julian; // before kFirstGregorianDay
};

CivilReadings civil_readings(double z);

// The civil day of a Creation date, with the searches that found it.
struct CivilReading {
    double day_number = 0;
    Ambiguity ambiguity = Ambiguity::certain;  // of the month start: the day may be a day earlier or later
    bool found = false;                        // false: a month-start search gave up, or the
                                               // year lies beyond the calculation

    EveningTable year_table;                   // of the lunation that may begin the year
    // When year_table found a crescent:
    double equinox_jd = 0;
    double crescent_jd = 0;
    bool moved = false;                        // the crescent came before the equinox
    std::optional<EveningTable> month_table;   // of the month's lunation, unless it is year_table's
};

CivilReading creation_date_to_day_number(const ReferenceSite& site, const CreationDate& date);

// The words of a Creation date's doubt on its civil day: "possibly a day
// earlier", "possibly a day later"; empty when certain.
std::string_view civil_day_doubt_words(Ambiguity ambiguity);

// The other Creation date a civil day may bear when its month start is
// uncertain. The weekday stays: the doubt moves the date, not the day.
enum class SecondReadingKind {
    none,            // the month start is certain
    next_day,        // the month may have begun a day earlier: one day more
    previous_day,    // the month may have begun a day later: one day less
    previous_month,  // ... and the day is the 1st: the last day of the month before
};
struct SecondReading {
    SecondReadingKind kind = SecondReadingKind::none;
    CreationDate date;  // for next_day and previous_day
};

// The Creation date of a civil day, with the searches that found it.
struct CreationReading {
    double day_number = 0;  // of the civil date entered
    double weekday = 0;     // 0 Sunday .. 6 Sabbath (kWeekdayThreshold)
    double day = 0;         // day of the month
    double month = 0;       // month number, 1 from Abib
    double year = 0;        // years after Creation
    Ambiguity ambiguity = Ambiguity::certain;  // of the last month-start search
    SecondReading second;   // when found
    bool found = false;     // false: a month-start search gave up, or a year start was too far

    std::vector<YearStart> year_starts;       // the year starts tried, the last one the date's year
    std::vector<EveningTable> month_tables;   // the month-start searches after them
};

CreationReading gregorian_date_to_creation(const ReferenceSite& site, double day, double month, double year);

// A Creation date with its weekday, as the conversion writes it:
// "the First day (Sun), 1/1/6001 Creation Years".
std::string creation_date_text(double weekday, const CreationDate& date);

// The second reading written under the Creation date ("Possibly the First
// day (Sun), 2/1/6001 Creation Years", "Possibly the last day of the
// previous month."); empty when the month start is certain.
std::string second_reading_line(const CreationReading& reading);
// The same as a whole sentence, for the records ("The date may also be the
// Third day (Tues), 19/8/-709 Creation Years."); empty when certain.
std::string second_reading_sentence(const CreationReading& reading);

}  // namespace vorella
