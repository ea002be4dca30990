#include "crescent_month.h"

#include <cmath>

#include "civil_days.h"
#include "new_moon.h"

namespace vorella {

namespace {

// The suite's lunation 0 is the mean new moon of 1 January 1900 at this
// Julian Date; its mean month in days.
constexpr double kSuiteLunationZeroJd = 2415020.75933;
constexpr double kMeanSynodicMonth = 29.530588853;

// The suite's table of the month's new moon at the place, and the evenings
// of both skies: the record's place, year, month and conjunction are set.
void judge_evenings(CrescentMonth& result) {
    const Place& place = result.place;
    result.lunation = suite_lunation_of(result.conjunction.jd_ut);
    result.suite_table = run_evening_table(result.lunation, place.suite_site);

    std::vector<EveningRow> rows = result.suite_table.rows;
    result.suite_judged = result.suite_table.result.found;
    for (const EveningRow& row : rows) result.suite_judged = result.suite_judged && suite_row_computable(row);
    const std::size_t most = result.suite_judged ? kMostEvenings : kEveningsWithoutCrescent;
    if (rows.size() > most) rows.resize(most);
    if (rows.size() < kLeastEvenings) {
        const double delta_t = compute_conjunction(result.lunation).delta_t;
        while (rows.size() < kLeastEvenings) {
            rows.push_back(suite_evening_row(place.suite_site, rows.back().day + 1, delta_t));
        }
    }
    for (const EveningRow& row : rows) {
        JudgedEvening evening;
        evening.suite = row;
        evening.suite_computable = suite_row_computable(row);
        evening.modern = modern_sky::compute_crescent_evening(place.sky_site, static_cast<long>(row.day),
                                                              result.conjunction.jd_ut);
        result.evenings.push_back(evening);
    }
}

}  // namespace

EveningRow suite_evening_row(const ReferenceSite& site, double day, double delta_t) {
    EveningRow row;
    row.day = day;
    row.sky = compute_evening_sky(site, day, delta_t);
    row.visibility_number = visibility_number(row.sky);
    row.verdict = verdict_for(row.visibility_number);
    return row;
}

double suite_lunation_of(double conjunction_jd_ut) {
    const double estimate = std::round((conjunction_jd_ut - kSuiteLunationZeroJd) / kMeanSynodicMonth);
    double best = estimate;
    double best_distance = HUGE_VAL;
    for (double k = estimate - 1; k <= estimate + 1; k = k + 1) {
        const double distance = std::fabs(compute_conjunction(k).jd - conjunction_jd_ut);
        if (distance < best_distance) {
            best = k;
            best_distance = distance;
        }
    }
    return best;
}

bool suite_row_computable(const EveningRow& row) {
    const EveningSky& sky = row.sky;
    return std::isfinite(sky.sunset_hours) && std::isfinite(sky.sun_azimuth) && std::isfinite(sky.moon_altitude) &&
           std::isfinite(sky.moon_azimuth) && std::isfinite(sky.moonset_hours) &&
           std::isfinite(row.visibility_number);
}

CrescentMonth compute_crescent_month(const Place& place, int year, int month) {
    CrescentMonth result;
    result.place = place;
    result.year = year;
    result.month = month;
    result.conjunction = modern_sky::first_conjunction_of_month(year, month, place.sky_site.zone_hours);
    judge_evenings(result);
    return result;
}

CrescentMonth compute_crescent_of_new_moon(const Place& place, const modern_sky::MonthConjunction& conjunction) {
    CrescentMonth result;
    result.place = place;
    const double zone_hours = place.sky_site.zone_hours;
    const CivilDay day =
        gregorian_day_of(static_cast<DayNumber>(std::floor(conjunction.jd_ut + 0.5 + zone_hours / 24.0)));
    result.year = day.year;
    result.month = day.month;
    result.conjunction = conjunction;
    result.conjunction.in_month = true;
    const std::vector<modern_sky::MonthConjunction> in_month =
        modern_sky::conjunctions_in_month(day.year, day.month, zone_hours);
    for (std::size_t i = 0; i < in_month.size(); ++i)
        if (in_month[i].lunation == conjunction.lunation) result.new_moon_of_month = static_cast<int>(i) + 1;
    judge_evenings(result);
    return result;
}

}  // namespace vorella
