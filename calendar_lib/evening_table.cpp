/*
 * Steps through the evenings after a conjunction until the new crescent is judged visible to some
 * degree, and writes the search as a table. Each evening's computed sky gives a visibility number,
 * the number gives a verdict, and the verdict's flag decides whether the search moves on one day
 * or ends. The row is written before that decision, so the evening that ends the search is in the
 * table too. Screen and printer rows come from the same sky and number, so they agree.
 */
#include "evening_table.h"

#include <cmath>

#include "date_texts.h"
#include "day_numbers.h"
#include "new_moon.h"
#include "numbers.h"
#include "report.h"

namespace vorella {

namespace {

constexpr double ALTITUDE_WEIGHT = 4.1;

// Verdict limits of the visibility number; a value on a limit takes the
// lower verdict.
constexpr double NOT_VISIBLE_LIMIT = 45;
constexpr double PROBABLY_NOT_VISIBLE_LIMIT = 48.3;
constexpr double PROBABLY_VISIBLE_LIMIT = 52.4;

// Row columns.
constexpr int kSunsetColumn = 13;
constexpr int kSunAzimuthColumn = 21;
constexpr int kMoonAltitudeColumn = 30;
constexpr int kMoonAzimuthColumn = 40;
constexpr int kMoonsetColumn = 50;
constexpr int kVisibilityColumn = 60;
constexpr std::size_t kAngleLength = 6;
constexpr std::size_t kVisibilityLength = 5;

// The azimuth difference as the visibility number weighs it: unchanged
// from 10 to 13 degrees, flattened below, steepened above.
double adjusted_azimuth_difference(double difference) {
    // The added part shrinks to 0 as the difference nears 10, so the pieces join without a step: 4
    // gives 4 + 0.54 * 6 = 7.24, and 10 would give 10.
    if (difference < 10) return difference + 0.54 * std::fabs(difference - 10);
    // 5.33 is 0.41 * 13, which makes this piece meet the unchanged one at 13; a difference of 20
    // gives 20 + 8.2 - 5.33 = 22.87. Changing one constant without the other opens a jump at the
    // limit.
    if (difference > 13) return difference + 0.41 * difference - 5.33;
    return difference;
}

EveningTableResult result_for(double day, const EveningSky& sky, double vn, double ambiguity_flag) {
    EveningTableResult result;
    result.day = day;
    result.ambiguity_flag = ambiguity_flag;
    result.sunset_local_mean_hours = sky.sunset_local_mean_hours;
    result.sky = sky;
    result.visibility_number = vn;
    result.found = ambiguity_flag != 0;
    // A doubtful sighting, flag 1, puts the first day of the month one day later than the stronger
    // verdicts do. Without a sighting the field keeps its default of 0.
    if (result.found) result.first_day_of_month = ambiguity_flag == 1 ? day + 2 : day + 1;
    return result;
}

}  // namespace

// Only the size of the azimuth difference counts, not which body lies further north. Sun at 270,
// moon at 264 and altitude 10 give a difference of 6, adjusted to 8.16, and 41 + 8.16 = 49.16,
// which reads "Prob. Visible".
double visibility_number(double sun_azimuth, double moon_azimuth, double moon_altitude) {
    const double difference = std::fabs(sun_azimuth - moon_azimuth);
    return ALTITUDE_WEIGHT * moon_altitude + adjusted_azimuth_difference(difference);
}

double visibility_number(const EveningSky& sky) {
    return visibility_number(sky.sun_azimuth, sky.moon_azimuth, sky.moon_altitude);
}

Verdict verdict_for(double vn) {
    // Tested from the top so that a number that is not a number (an
    // evening beyond the calculation) reads "Not Visible".
    if (vn > PROBABLY_VISIBLE_LIMIT) return {"Visible", 71, 3};
    if (vn > PROBABLY_NOT_VISIBLE_LIMIT) return {"Prob. Visible", 67, 2};
    if (vn > NOT_VISIBLE_LIMIT) return {"Prob. Not Vis", 67, 1};
    return {"Not Visible", 69, 0};
}

std::string cut_number_text(double value, std::size_t length) { return number_text_prefix(value, length); }

std::string time_text(double hours) {
    const double h = std::floor(hours);
    const double m = std::floor((hours - std::floor(hours)) * 60);
    // The hours bring their own sign place, a blank or a minus, while the minutes are bare digits
    // and need the zero put in: 5.12 hours gives 7 minutes and the text " 5:07".
    return number_text(h) + (m < 10 ? ":0" : ":") + number_digits(m);
}

std::string evening_date_text(double day) { return date_text(day_number_to_gregorian(day)); }

void put_evening_table_heading(Console& console, Target target) {
    put_text(console, target, kEveningHeadingLine1, true);
    put_text(console, target, kEveningHeadingLine2, true);
}

void put_evening_row(Console& console, Target target, const EveningSky& sky, double vn) {
    put_text(console, target, evening_date_text(sky.day));
    move_to_column(console, target, kSunsetColumn);
    put_text(console, target, time_text(sky.sunset_hours));
    move_to_column(console, target, kSunAzimuthColumn);
    put_text(console, target, cut_number_text(sky.sun_azimuth, kAngleLength));
    move_to_column(console, target, kMoonAltitudeColumn);
    put_text(console, target, cut_number_text(sky.moon_altitude, kAngleLength));
    move_to_column(console, target, kMoonAzimuthColumn);
    put_text(console, target, cut_number_text(sky.moon_azimuth, kAngleLength));
    move_to_column(console, target, kMoonsetColumn);
    put_text(console, target, time_text(sky.moonset_hours));
    move_to_column(console, target, kVisibilityColumn);
    put_text(console, target, cut_number_text(vn, kVisibilityLength));
    const Verdict verdict = verdict_for(vn);
    // The verdict brings its own column, since the words differ in length.
    move_to_column(console, target, verdict.column);
    put_text(console, target, verdict.word, true);
}

EveningTableResult run_evening_table(Console& console, double k, const ReferenceSite& site, bool to_printer) {
    put_evening_table_heading(console, Target::screen);
    if (to_printer) {
        put_evening_table_heading(console, Target::printer);
        console.printer_line_count = console.printer_line_count + 2;
    }

    const Conjunction conjunction = compute_conjunction(k);
    double day = conjunction.first_evening;
    EveningTableResult last;
    for (int evening = 0; evening < kMaxEvenings; ++evening) {
        const EveningSky sky = compute_evening_sky(site, day, conjunction.delta_t);
        const double vn = visibility_number(sky);
        put_evening_row(console, Target::screen, sky, vn);
        if (to_printer) {
            put_evening_row(console, Target::printer, sky, vn);
            console.printer_line_count = console.printer_line_count + 1;
        }
        last = result_for(day, sky, vn, verdict_for(vn).ambiguity_flag);
        // Flag 0 is the only one that lets the loop go on.
        if (last.found) return last;
        // So far from the present that a day number no longer moves by one:
        // every further evening would be this one again.
        if (day + 1 == day) break;
        // A day number that is not a number does not pass the test above, as it equals nothing, so
        // the limit in the loop head is what ends such a search.
        day = day + 1;
    }

    put_text(console, Target::screen, kNoCrescentMessage, true);
    if (to_printer) {
        put_text(console, Target::printer, kNoCrescentMessage, true);
        console.printer_line_count = console.printer_line_count + 1;
    }
    // Here the result describes the last evening tried, with found false, so callers must test
    // found before using the first day of the month.
    return last;
}

}  // namespace vorella
