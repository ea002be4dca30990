// The year of the Flood in the crescent calendar: the five days the
// narrative dates by month and day (Genesis 7:11; 8:4; 8:5; 8:13; 8:14),
// with the months counted from Abib in spring and from the seventh month
// in autumn.
//
// flood_year
//   Given:   year_after_creation  the Flood's year counted from Creation
//                                 (Year 1 began in the spring of civil year
//                                 1 - kCreationYearOffset); whole
//            site                 the observing site
//   Returns: FloodYear: the civil year, and for each reckoning the first
//            day of its month 1 in the Flood's year and in the next, the
//            five events with their day numbers, weekdays, days since the
//            Flood began and the verdict of their month's first evening,
//            the days from the 17th of the second month to the 17th of the
//            seventh with the lengths of the five months between, and the
//            days from the Flood's beginning to the dry earth
//   Notes:   every date is a month start of the new-moon listing
//            (month_starts_of_year) of the Flood's civil year or the next,
//            plus the day of the month less one. Which month is month 1
//            comes from the year start (find_year_start): in spring Abib
//            of the civil year, in autumn the seventh month from it, so
//            that autumn year N begins half a year after spring year N,
//            as Year 1 of that reading begins in the first autumn after
//            the Creation's spring. "The next year" of 8:13 and 8:14 begins
//            with the next civil year's Abib, or its seventh month: a year
//            holds twelve months or thirteen, as the equinox decides. When
//            a month-start search gives up (a year beyond the calculation)
//            found is false and the reckonings are left empty.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "evening_sky.h"
#include "evening_table.h"

namespace vorella {

// The texts whose ages (Genesis 5; 7:6) count the years to Noah's 600th.
enum class Chronology { hebrew, septuagint, samaritan };
inline constexpr std::array<Chronology, 3> kChronologies = {Chronology::hebrew, Chronology::septuagint,
                                                           Chronology::samaritan};

// The Year After Creation of the Flood by the ages of a text: 1656, 2242, 1307.
double flood_year_after_creation(Chronology chronology);
// "Hebrew text", "Greek Septuagint", "Samaritan text".
std::string_view chronology_name(Chronology chronology);

// The civil year (astronomical) in whose spring a Year After Creation
// begins, and back: 2026 is Year 6030.
double civil_year_of(double year_after_creation);
double year_after_creation_of(double civil_year);

// Which month is month 1.
enum class Reckoning {
    spring,  // Abib, the first month whose crescent comes on or after the vernal equinox
    autumn,  // the seventh month counted from Abib
};
inline constexpr std::array<Reckoning, 2> kReckonings = {Reckoning::spring, Reckoning::autumn};

enum class FloodEvent {
    flood_begins,  // 17th of the second month (Genesis 7:11)
    ark_rests,     // 17th of the seventh (8:4)
    tops_seen,     // 1st of the tenth (8:5)
    waters_dried,  // 1st of the first month of the next year (8:13)
    earth_dry,     // 27th of the second month of the next year (8:14)
};
inline constexpr std::size_t kFloodEventCount = 5;

// A day as the narrative dates it.
struct NarrativeDate {
    FloodEvent event = FloodEvent::flood_begins;
    int year = 0;  // 0: the Flood's year (Noah's 600th), 1: the next
    int month = 0;
    int day = 0;
    std::string_view verse;  // of Genesis: "7:11"
    std::string_view name;   // "The Flood begins"
};
inline constexpr std::string_view kNarrativeBook = "Genesis";
// In FloodEvent order.
extern const std::array<NarrativeDate, kFloodEventCount> kNarrativeDates;

// The narrative's span from the 17th of the second month to the 17th of
// the seventh: five months of 30 days (Genesis 7:24; 8:3).
inline constexpr double kNarrativeMonthDays = 30;
inline constexpr double kNarrativeSpanMonths = 5;
inline constexpr double kNarrativeSpanDays = kNarrativeMonthDays * kNarrativeSpanMonths;
inline constexpr std::string_view kNarrativeSpanVerses = "7:24; 8:3";

struct FloodDay {
    NarrativeDate date;
    double lunation = 0;          // of the month
    double month_first_day = 0;   // day number of its day 1
    double day_number = 0;        // month_first_day + date.day - 1
    double weekday = 0;           // 0 Sunday .. 6 Sabbath (kWeekdayThreshold)
    double days_from_start = 0;   // day_number less the Flood's first day
    Verdict verdict = Verdict::visible;        // of the evening that began the month
    Ambiguity ambiguity = Ambiguity::certain;  // the one-day doubt of the month's days
};

struct FloodReckoning {
    Reckoning reckoning = Reckoning::spring;
    double first_day = 0;       // day 1 of month 1 of the Flood's year
    double first_weekday = 0;   // its weekday
    double next_first_day = 0;  // day 1 of month 1 of the next year
    double next_first_weekday = 0;
    std::array<FloodDay, kFloodEventCount> days{};  // in FloodEvent order
    std::array<double, 5> span_month_lengths{};     // months 2 to 6, in days
    double span_days = 0;     // 17th of the second month to the 17th of the seventh
    double days_in_ark = 0;   // the Flood's beginning to the dry earth (8:14)
};

struct FloodYear {
    double year_after_creation = 0;
    double civil_year = 0;  // astronomical, the spring of year_after_creation
    std::array<FloodReckoning, 2> reckonings{};  // in kReckonings order, when found
    bool found = false;
};

FloodYear flood_year(double year_after_creation, const ReferenceSite& site);

// A day of the Flood as a whole sentence: the days since the Flood began,
// with the narrative's 150 on the ark's resting and the time in the ark on
// the dry earth ("This is day 150 since the Flood began; the narrative
// counts 150.").
std::string flood_day_sentence(const FloodDay& day);

}  // namespace vorella
