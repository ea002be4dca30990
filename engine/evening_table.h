// The evening table: the search for the first evening on which the new
// crescent is seen, one record per evening examined.
//
// run_evening_table
//   Given:   k      lunation number (whole)
//            site   the observing site
//   Returns: EveningTable: one EveningRow per evening examined, in order,
//            and the EveningTableResult of the evening that ended the search
//   Notes:   the search starts at the first evening of the conjunction and
//            stops at the first verdict other than "Not Visible". It gives
//            up after kMaxEvenings evenings, or at once when the day number
//            can no longer move on (instants so far away that adding a day
//            changes nothing), and then returns found = false. Nothing is
//            written: evening_report.h lays the table out.
#pragma once

#include <vector>

#include "evening_sky.h"

namespace vorella {

// More evenings than any lunation of the calendar's range needs by far.
inline constexpr int kMaxEvenings = 100;

// 4.1 x the moon's altitude plus the adjusted azimuth difference, degrees.
double visibility_number(double sun_azimuth, double moon_azimuth, double moon_altitude);
double visibility_number(const EveningSky& sky);

// Verdict limits of the visibility number: a number above one of them has
// at least the verdict it begins; a value on a limit takes the lower verdict.
inline constexpr double kNotVisibleLimit = 45;           // above: "Prob. Not Vis"
inline constexpr double kProbablyNotVisibleLimit = 48.3; // above: "Prob. Visible"
inline constexpr double kProbablyVisibleLimit = 52.4;    // above: "Visible"

// The verdict of a visibility number, from the limits 45, 48.3 and 52.4;
// a value on a limit takes the lower verdict.
enum class Verdict {
    not_visible,           // "Not Visible": the search goes on to the next evening
    probably_not_visible,  // "Prob. Not Vis"
    probably_visible,      // "Prob. Visible"
    visible,               // "Visible"
};
Verdict verdict_for(double visibility_number);

// How firm a month start is, from the verdict of the evening that ended
// the search.
enum class Ambiguity {
    possibly_earlier,  // "Prob. Not Vis": the month may begin one day earlier
    possibly_later,    // "Prob. Visible": the month may begin one day later
    certain,           // "Visible": no doubt
};
// The ambiguity of a verdict that ends a search (any but not_visible).
Ambiguity ambiguity_of(Verdict verdict);

// One evening examined.
struct EveningRow {
    double day = 0;  // day number of the evening's civil date (sky.day)
    EveningSky sky;
    double visibility_number = 0;
    Verdict verdict = Verdict::not_visible;
};

// The evening that ended a search and the month start it gives.
struct EveningTableResult {
    double day = 0;                            // day number of the evening that ended the search
    Ambiguity ambiguity = Ambiguity::certain;  // of its verdict; meaningful only when found
    double first_day_of_month = 0;             // day + 2 when possibly earlier, else day + 1; 0 when not found
    double sunset_local_mean_hours = 0;        // of that evening
    EveningSky sky;
    double visibility_number = 0;
    bool found = false;                        // false: the search gave up (see kMaxEvenings)
};

struct EveningTable {
    double lunation = 0;
    std::vector<EveningRow> rows;  // every evening examined, the last one ended the search
    EveningTableResult result;
};

EveningTable run_evening_table(double k, const ReferenceSite& site);

}  // namespace vorella
