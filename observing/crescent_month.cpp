#include "crescent_month.h"

#include <cmath>

#include "civil_days.h"
#include "modern_sky/zone_clock.h"
#include "new_moon.h"

namespace vorella {

namespace {

// The suite's lunation 0 is the mean new moon of 1 January 1900 at this
// Julian Date; its mean month in days.
constexpr double kSuiteLunationZeroJd = 2415020.75933;
constexpr double kMeanSynodicMonth = 29.530588853;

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

bool seen_by_yallop(const modern_sky::CrescentEvening& evening) {
    return evening.has_sunset && (evening.q_class == 'A' || evening.q_class == 'B');
}

namespace {

// The row as the place's clock shows it. Its sunset and moonset move from
// the table's clock (offset hours) to the zone's clock in force at its
// sunset; and the row moves to the civil evening of that sunset, the zone
// clock's noon of a date to the next noon, as the modern sky takes an
// evening. The suite dates an evening by the place's mean time; where the
// zone's clock runs a day ahead of it or behind it (+13:45 at 176.55 W,
// -12:00 at 179 E), its sunset falls on the clock's next or previous date,
// and the row becomes that date's: its sunset from 0 up to 24 hours after
// that date's noon, its moonset (which the suite's formula brings within
// a day of noon, not next to the sunset) above 0 and up to 24, as near the
// zone's meridian.
EveningRow on_clock_of_its_evening(const Place& place, const ReferenceSite& table_site, EveningRow row,
                                   double table_offset_hours) {
    // Day number D is noon UT of the evening's date; a time h hours after
    // the clock's noon is D + h / 24 on the clock. A row without a sunset
    // is taken at six in the evening of the place's mean time.
    constexpr double kEveningHours = 6;
    const double hours = std::isfinite(row.sky.sunset_hours) ? row.sky.sunset_hours
                                                             : kEveningHours + table_site.lon_corr_hours;
    const double sunset_jd_ut = row.day + (hours - table_offset_hours) / 24;
    const double shift = offset_seconds_at(place.zone, sunset_jd_ut) / 3600 - table_offset_hours;
    row.sky.sunset_hours += shift;
    row.sky.moonset_hours += shift;
    const double days_on = std::floor((hours + shift) / 24);
    if (days_on == 0 || !std::isfinite(days_on)) return row;
    row.day += days_on;
    row.sky.day = row.day;
    row.sky.sunset_hours -= 24 * days_on;
    if (std::isfinite(row.sky.moonset_hours))
        row.sky.moonset_hours -= 24 * std::ceil(row.sky.moonset_hours / 24 - 1);
    return row;
}

// The suite's table of the month's new moon at the place, and the evenings
// of both skies: the record's place, year, month and conjunction are set.
void judge_evenings(CrescentMonth& result, std::size_t evenings_asked) {
    const Place& place = result.place;
    result.lunation = suite_lunation_of(result.conjunction.jd_ut);
    const double table_offset_hours = offset_seconds_at(place.zone, result.conjunction.jd_ut) / 3600;
    const ReferenceSite site = suite_site_on_clock(place, table_offset_hours);
    result.suite_table = run_evening_table(result.lunation, site);

    const std::vector<EveningRow>& rows = result.suite_table.rows;
    result.suite_judged = result.suite_table.result.found;
    for (const EveningRow& row : rows) result.suite_judged = result.suite_judged && suite_row_computable(row);
    const std::size_t most = evenings_asked != 0 ? evenings_asked : kMostEvenings;
    if (result.suite_judged && rows.size() <= most) result.suite_seen = rows.size();
    const double delta_t = compute_conjunction(result.lunation).delta_t;

    // The first evening listed whose verdict says the crescent is probably
    // or surely seen: the search may end a night before it, on Prob. Not Vis.
    std::size_t suite_sure = 0;
    for (std::size_t i = 0; i < most && !rows.empty(); ++i) {
        const std::size_t listed = i + 1;
        if (evenings_asked == 0) {
            if (!result.suite_judged && listed > kEveningsWithoutCrescent) break;
            // Both have seen it among the i evenings listed so far.
            const bool both_seen = result.suite_seen != 0 && result.suite_seen <= i && suite_sure != 0 &&
                                   result.yallop_seen != 0;
            if (result.suite_judged && both_seen && i >= kLeastEvenings) break;
        }
        // After the table's last evening, rows computed as the table computes them.
        const EveningRow row =
            i < rows.size() ? rows[i]
                            : suite_evening_row(site, rows.back().day + static_cast<double>(i + 1 - rows.size()), delta_t);
        JudgedEvening evening;
        evening.suite = on_clock_of_its_evening(place, site, row, table_offset_hours);
        evening.suite_found = suite_row_computable(row);
        const DayNumber day = static_cast<DayNumber>(evening.suite.day);
        const modern_sky::SkyTrack track = modern_sky::crescent_evening_track(place.sky_site, day);
        evening.modern = modern_sky::judge_crescent_evening(place.sky_site, track, day, result.conjunction.jd_ut);
        evening.sighting =
            crescent_sighting::crescent_sighting_chance(place.sky_site, track, evening.modern, result.conditions);
        if (result.yallop_seen == 0 && seen_by_yallop(evening.modern)) result.yallop_seen = listed;
        const bool sure = evening.suite_found && (evening.suite.verdict == Verdict::probably_visible ||
                                                       evening.suite.verdict == Verdict::visible);
        if (suite_sure == 0 && sure) suite_sure = listed;
        result.evenings.push_back(evening);
    }
    if (!result.suite_judged) {
        result.end = ListingEnd::suite_cannot_judge;
    } else if (evenings_asked != 0) {
        result.end = ListingEnd::evenings_asked;
    } else if (result.suite_seen == 0 || suite_sure == 0) {
        result.end = ListingEnd::suite_not_yet;
    } else if (result.yallop_seen == 0) {
        result.end = ListingEnd::yallop_not_yet;
    }
}

}  // namespace

CrescentMonth compute_crescent_month(const Place& place, int year, int month,
                                     const crescent_sighting::SightingConditions& conditions,
                                     std::size_t evenings_asked) {
    CrescentMonth result;
    result.conditions = conditions;
    result.place = place;
    result.year = year;
    result.month = month;
    result.conjunction = modern_sky::first_conjunction_of_month(year, month, place.sky_site);
    judge_evenings(result, evenings_asked);
    return result;
}

CrescentMonth compute_crescent_of_new_moon(const Place& place, const modern_sky::MonthConjunction& conjunction,
                                           const crescent_sighting::SightingConditions& conditions,
                                           std::size_t evenings_asked) {
    CrescentMonth result;
    result.conditions = conditions;
    result.place = place;
    const CivilDay day = gregorian_day_of(modern_sky::zone_day_of(place.sky_site, conjunction.jd_ut));
    result.year = day.year;
    result.month = day.month;
    result.conjunction = conjunction;
    result.conjunction.in_month = true;
    const std::vector<modern_sky::MonthConjunction> in_month =
        modern_sky::conjunctions_in_month(day.year, day.month, place.sky_site);
    for (std::size_t i = 0; i < in_month.size(); ++i)
        if (in_month[i].lunation == conjunction.lunation) result.new_moon_of_month = static_cast<int>(i) + 1;
    judge_evenings(result, evenings_asked);
    return result;
}

}  // namespace vorella
