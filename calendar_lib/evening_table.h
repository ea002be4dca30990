// The evening table: the search for the first evening on which the new
// crescent is seen, printed one row per evening.
//
// run_evening_table
//   Given:   k            lunation number (whole)
//            site         the observing site
//            to_printer   whether heading and rows also go to the printer
//   Returns: EveningTableResult of the evening that ended the search
//   Effect:  the two heading lines and one row per evening on the screen
//            (and the printer); with to_printer the printer line count
//            grows by 2 for the heading and 1 per row.
//   Notes:   the search starts at the first evening of the conjunction and
//            stops at the first verdict other than "Not Visible". It gives
//            up after kMaxEvenings evenings (only for instants so far away
//            that the day number no longer moves), writes a line saying so
//            and returns found = false.
#pragma once

#include <string>
#include <string_view>

#include "console.h"
#include "evening_sky.h"

namespace vorella {

// More evenings than any lunation of the calendar's range needs by far.
inline constexpr int kMaxEvenings = 100;

inline constexpr std::string_view kEveningHeadingLine1 =
    "  Date            Sun         Moon (at Sunset)  Approx  Visibility #  Visible?";
inline constexpr std::string_view kEveningHeadingLine2 =
    "            Sunset  Azimuth  Altitude  Azimuth  Moonset";
inline constexpr std::string_view kNoCrescentMessage =
    "No crescent found; this year is beyond the calculation.";

// 4.1 x the moon's altitude plus the adjusted azimuth difference, degrees.
double visibility_number(double sun_azimuth, double moon_azimuth, double moon_altitude);
double visibility_number(const EveningSky& sky);

// The verdict of a visibility number: its word, the column it is printed
// at, and the ambiguity flag it gives (0 for "Not Visible", which goes on
// to the next evening; 1 "Prob. Not Vis"; 2 "Prob. Visible"; 3 "Visible").
struct Verdict {
    std::string_view word;
    int column = 0;
    double ambiguity_flag = 0;
};
Verdict verdict_for(double visibility_number);

struct EveningTableResult {
    double day = 0;                      // day number of the evening that ended the search
    double ambiguity_flag = 0;           // 1, 2 or 3; 0 when nothing was found
    double first_day_of_month = 0;       // day + 2 for flag 1, else day + 1; 0 when nothing was found
    double sunset_local_mean_hours = 0;  // of that evening
    EveningSky sky;
    double visibility_number = 0;
    bool found = false;                  // false: the search gave up (see kMaxEvenings)
};

// Row texts. The number texts are cut, never rounded: 64.07871 -> " 64.07".
std::string cut_number_text(double value, std::size_t length);
// Hours after 12:00 as hours and whole minutes: 4.9036 -> " 4:54".
std::string time_text(double hours);
// Proleptic Gregorian date of a day number: "12 Jan 2024", "4 Apr -650".
std::string evening_date_text(double day);

void put_evening_table_heading(Console& console, Target target);
// One evening row, from the current column (column 1 in a table) to its
// line end, verdict included.
void put_evening_row(Console& console, Target target, const EveningSky& sky, double visibility_number);

EveningTableResult run_evening_table(Console& console, double k, const ReferenceSite& site, bool to_printer);

}  // namespace vorella
