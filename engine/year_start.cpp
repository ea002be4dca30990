#include "year_start.h"

#include <cmath>

#include "astro_constants.h"
#include "calculation_bound.h"
#include "sun.h"

namespace vorella {

namespace {

constexpr double LUNATIONS_PER_YEAR = 12.368277;     // mean lunations in a tropical year
constexpr double YEAR_FRACTION_TO_MID_APRIL = 0.282;  // 103 days after the start of the year
// Lunations from year 0 to the epoch of lunation 0 (1900). Held as the
// product, which is one unit in the last place above the double nearest
// 23499.7263.
constexpr double LUNATIONS_TO_EPOCH = 1900.0 * LUNATIONS_PER_YEAR;
// The same for a year counted without a year 0: one year of lunations less.
// The literal is the very double that 1899.0 * 12.368277 gives.
constexpr double LUNATIONS_TO_EPOCH_WITHOUT_YEAR_0 = 23487.358023;

constexpr double EQUINOX_FIT_SHIFT_CENTURIES = -7.6e-07;   // the early-epoch shift in centuries
constexpr double EQUINOX_CORRECTION_DAYS = 58;             // days per radian of longitude error

// The month start of the last table run becomes the year's.
void take_month_start(YearStart& start, double k, const EveningTableResult& table) {
    start.lunation = k;
    start.table = table;
    start.evening_jd = table.day;
    start.ambiguity = table.ambiguity;
    start.abib1_jd = table.first_day_of_month;
    start.found = table.found;
}

// A year start is too far when its Abib 1 is no answer for the year, or,
// when it found no crescent, when its first evening is none either (at a
// place where the sun does not set a year within reach finds no crescent
// as well, and says so with its table).
void mark_too_far(YearStart& start, double year) {
    if (start.found) {
        start.too_far = !within_calculation(start.abib1_jd, year);
    } else {
        const std::vector<EveningRow>& rows = start.first_table.rows;
        start.too_far = rows.empty() || !within_calculation(rows.front().sky.day, year);
    }
    if (start.too_far) start.found = false;
}

}  // namespace

double mean_lunation_before(double years, bool without_year_0) {
    const double c = without_year_0 ? LUNATIONS_TO_EPOCH_WITHOUT_YEAR_0 : LUNATIONS_TO_EPOCH;
    return std::floor(years * LUNATIONS_PER_YEAR - c);
}

double lunation_for_year(double year, bool historical_bce) {
    const double a = year + YEAR_FRACTION_TO_MID_APRIL;
    return mean_lunation_before(a, historical_bce && a < 0);
}

double vernal_equinox_jd(double year, bool historical_bce) {
    double yi = std::floor(year);
    if (historical_bce && yi < 0) yi = yi + 1;
    const double y = yi / 1000;
    const double y2 = y * y;
    const double y3 = y * y * y;
    return 1721139.2855 + 365.2421376 * yi + 0.067919 * y2 - 0.0027879 * y3;
}

double refine_equinox_jd(double jde0) {
    double T = (jde0 - EPOCH_JDE) / DAYS_PER_CENTURY;
    if (jde0 < EARLY_EPOCH_JD) T = T + EQUINOX_FIT_SHIFT_CENTURIES;
    const double longitude = compute_solar_position(T).apparent_longitude;
    return jde0 + EQUINOX_CORRECTION_DAYS * std::sin(-longitude);
}

double equinox_for_crescent(double jde0, double crescent_jd) {
    const double distance = std::fabs(jde0 - crescent_jd);
    return distance < 1 ? refine_equinox_jd(jde0) : jde0;
}

const EveningTable& last_table(const YearStart& start) {
    return start.moved_table ? *start.moved_table : start.first_table;
}

YearStart find_year_start(double year, bool historical_bce, const ReferenceSite& site) {
    YearStart start;
    double k = lunation_for_year(year, historical_bce);
    start.first_table = run_evening_table(k, site);
    take_month_start(start, k, start.first_table.result);
    if (!start.found) {
        mark_too_far(start, astronomical_year_of(year, historical_bce));
        return start;
    }

    const double abib1 = start.first_table.result.first_day_of_month;
    const double sunset = start.first_table.result.sunset_local_mean_hours;
    const double jde0 = vernal_equinox_jd(year, historical_bce);
    const double crescent =
        (abib1 - 1) + (sunset + CRESCENT_AFTER_SUNSET_HOURS) / HOURS_PER_DAY + site.zone_hours / HOURS_PER_DAY;
    start.equinox_jd = equinox_for_crescent(jde0, crescent);
    start.crescent_jd = crescent;

    if (start.equinox_jd > crescent) {
        k = k + 1;
        start.moved = true;
        start.moved_table = run_evening_table(k, site);
        take_month_start(start, k, start.moved_table->result);
    }
    mark_too_far(start, astronomical_year_of(year, historical_bce));
    return start;
}

}  // namespace vorella
