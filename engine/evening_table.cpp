#include "evening_table.h"

#include <cmath>

#include "new_moon.h"

namespace vorella {

namespace {

constexpr double ALTITUDE_WEIGHT = 4.1;

// 2^53: from here on a double no longer holds every whole day number, so
// a day and the next may be the same number. The first day of a month,
// two days on at most, must still be a day of its own.
constexpr double DAYS_COUNTED_ONE_BY_ONE = 9007199254740992.0 - 2;

// The azimuth difference as the visibility number weighs it: unchanged
// from 10 to 13 degrees, flattened below, steepened above.
double adjusted_azimuth_difference(double difference) {
    if (difference < 10) return difference + 0.54 * std::fabs(difference - 10);
    if (difference > 13) return difference + 0.41 * difference - 5.33;
    return difference;
}

// The search's result after `row`; a row on a day that is not counted
// one by one begins no month, whatever its verdict.
EveningTableResult result_for(const EveningRow& row, bool counted) {
    EveningTableResult result;
    result.day = row.day;
    result.sunset_local_mean_hours = row.sky.sunset_local_mean_hours;
    result.sky = row.sky;
    result.visibility_number = row.visibility_number;
    result.found = counted && row.verdict != Verdict::not_visible;
    if (result.found) {
        result.ambiguity = ambiguity_of(row.verdict);
        // "Prob. Not Vis" is read as the crescent of the next evening.
        result.first_day_of_month = result.ambiguity == Ambiguity::possibly_earlier ? row.day + 2 : row.day + 1;
    }
    return result;
}

}  // namespace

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
    if (vn > kProbablyVisibleLimit) return Verdict::visible;
    if (vn > kProbablyNotVisibleLimit) return Verdict::probably_visible;
    if (vn > kNotVisibleLimit) return Verdict::probably_not_visible;
    return Verdict::not_visible;
}

Ambiguity ambiguity_of(Verdict verdict) {
    switch (verdict) {
        case Verdict::probably_not_visible: return Ambiguity::possibly_earlier;
        case Verdict::probably_visible: return Ambiguity::possibly_later;
        case Verdict::visible:
        case Verdict::not_visible: break;
    }
    return Ambiguity::certain;
}

EveningTable run_evening_table(double k, const ReferenceSite& site) {
    EveningTable table;
    table.lunation = k;
    const Conjunction conjunction = compute_conjunction(k);
    double day = conjunction.first_evening;
    for (int evening = 0; evening < kMaxEvenings; ++evening) {
        EveningRow row;
        row.day = day;
        row.sky = compute_evening_sky(site, day, conjunction.delta_t);
        row.visibility_number = visibility_number(row.sky);
        row.verdict = verdict_for(row.visibility_number);
        table.rows.push_back(row);
        // So far from the present that day numbers are no longer counted
        // one by one (or not a number at all): no month can begin there,
        // and every further evening would be this one again.
        const bool counted = std::fabs(day) < DAYS_COUNTED_ONE_BY_ONE;
        table.result = result_for(row, counted);
        if (table.result.found || !counted) return table;
        day = day + 1;
    }
    return table;
}

}  // namespace vorella
