#include "moon_phases.h"

#include <cmath>

#include "astro_constants.h"
#include "calculation_bound.h"
#include "day_numbers.h"
#include "new_moon.h"
#include "year_start.h"
#include "numbers.h"

namespace vorella {

namespace {

constexpr double YEAR_FRACTION_TO_LUNATION = 0.078;  // about 28 days into the year

// Periodic correction of a first or last quarter, days, before the quarter
// adjustment; t is centuries, the angles are in radians.
double quarter_correction(double t, double M, double Mp, double F) {
    double s = 0;
    s = s + (0.1721 - 0.0004 * t) * std::sin(M);
    s = s + 0.0021 * std::sin(2 * M);
    s = s + -0.6280 * std::sin(Mp);
    s = s + 0.0089 * std::sin(2 * Mp);
    s = s + -0.0004 * std::sin(3 * Mp);
    s = s + 0.0079 * std::sin(2 * F);
    s = s + -0.0119 * std::sin(M + Mp);
    s = s + -0.0047 * std::sin(M - Mp);
    s = s + 0.0003 * std::sin(2 * F + M);
    s = s + -0.0004 * std::sin(2 * F - M);
    s = s + -0.0006 * std::sin(2 * F + Mp);
    s = s + 0.0021 * std::sin(2 * F - Mp);
    s = s + 0.0003 * std::sin(M + 2 * Mp);
    s = s + 0.0004 * std::sin(M - 2 * Mp);
    s = s + -0.0003 * std::sin(2 * M + Mp);
    return s;
}

// The first quarter comes a little later than the series gives, the last
// quarter a little earlier.
double quarter_adjustment(PhaseKind kind, double M, double Mp) {
    const double adjustment = 0.0028 - 0.0004 * std::cos(M) + 0.0003 * std::cos(Mp);
    return kind == PhaseKind::first_quarter ? adjustment : -adjustment;
}

// A whole value written right-aligned in `width` digit positions; a value
// that needs more positions is written whole.
void put_masked(std::string& cell, double value, std::size_t width) {
    const double whole = std::floor(value + 0.5);
    std::string digits = number_digits(whole);
    if (whole < 0) digits.insert(0, 1, '-');
    if (digits.size() < width) cell.append(width - digits.size(), ' ');
    cell += digits;
}

}  // namespace

PhaseKind phase_kind(double k) {
    const double quarter = k - std::floor(k);
    if (quarter == 0) return PhaseKind::new_moon;
    if (quarter == 0.25) return PhaseKind::first_quarter;
    if (quarter == 0.5) return PhaseKind::full_moon;
    return PhaseKind::last_quarter;
}

double phase_instant(double k, double zone) {
    const double t = k / LUNATIONS_PER_CENTURY;
    const double t2 = t * t;
    const double t3 = t * t * t;
    const double a = reduce_degrees(166.56 + 132.87 * t - 0.009173 * t2);
    const double jde = 2415020.75933 + 29.53058868 * k + 0.0001178 * t2 - 0.000000155 * t3 +
                       0.00033 * std::sin(a * RAD);

    const double M = reduce_degrees(359.2242 + 29.10535608 * k - 0.0000333 * t2 - 0.00000347 * t3) * RAD;
    // The moon's mean anomaly runs at 385.81691806 degrees per lunation here,
    // a little more finely than in the conjunction of the crescent programs.
    const double Mp = reduce_degrees(306.0253 + 385.81691806 * k + 0.0107306 * t2 + 0.00001236 * t3) * RAD;
    const double F = reduce_degrees(21.2964 + 390.6705065 * k - 0.0016528 * t2 - 0.00000239 * t3) * RAD;

    const PhaseKind kind = phase_kind(k);
    double correction = 0;
    if (kind == PhaseKind::new_moon || kind == PhaseKind::full_moon) {
        correction = new_moon_correction(t, M, Mp, F);
    } else {
        correction = quarter_correction(t, M, Mp, F) + quarter_adjustment(kind, M, Mp);
    }

    // Zone 12 adds half a day: the noon-based Julian Date becomes a
    // Greenwich civil date; other zones shift it by zone - 12 hours.
    double instant = jde + correction + zone / HOURS_PER_DAY;
    instant = early_epoch_adjusted(instant);  // tested on the zone's time
    return instant - delta_t_days(t);
}

PhaseTime phase_time(double k, double zone) { return phase_time_of_instant(phase_instant(k, zone)); }

PhaseTime phase_time_of_instant(double instant) {
    const double z = std::floor(instant);
    const double fraction = instant - z;
    // The Gregorian rule for every date; the fraction rides on the day.
    const CivilDate date = day_number_to_gregorian(z);
    const double day = date.day + fraction;

    const double hours = (day - std::floor(day)) * HOURS_PER_DAY;
    const double minutes = (hours - std::floor(hours)) * MINUTES_PER_HOUR;
    PhaseTime time;
    time.day = std::floor(day);
    time.month = date.month;
    time.hour = std::floor(hours);
    time.minute = std::floor(minutes + 0.5);
    if (time.minute == MINUTES_PER_HOUR) {  // the day is not advanced: 24:00 can be shown
        time.minute = 0;
        time.hour = time.hour + 1;
    }
    return time;
}

std::string phase_cell(const PhaseTime& time) {
    // "##:##  ##/##        " and its three sisters: a leading 0 for
    // minutes below 10, one month digit below October.
    constexpr std::size_t kCellWidth = 20;
    std::string cell;
    cell.reserve(kCellWidth);
    put_masked(cell, time.hour, 2);
    cell += ':';
    if (time.minute >= 10) {
        put_masked(cell, time.minute, 2);
    } else {
        cell += '0';
        put_masked(cell, time.minute, 1);
    }
    cell += "  ";
    put_masked(cell, time.day, 2);
    cell += '/';
    put_masked(cell, time.month, time.month >= 10 ? 2 : 1);
    if (cell.size() < kCellWidth) cell.append(kCellWidth - cell.size(), ' ');
    return cell;
}

double phase_run_lunation(double year) {
    return mean_lunation_before(year + YEAR_FRACTION_TO_LUNATION, false);
}

bool phase_run_countable(double k0) {
    // Quarter steps are exact below 2^51; the run reaches 14 lunations past k0 - 1.
    constexpr double kLargestCountableLunation = 0x1p51;
    return std::fabs(k0) + 14 < kLargestCountableLunation;
}

PhaseRun phase_run_of_year(double year, double zone) {
    PhaseRun run;
    run.year = year;
    run.zone = zone;
    const double k0 = phase_run_lunation(year);
    if (!phase_run_countable(k0)) return run;
    // The quarter of each k comes from an exact step count, so the run
    // cannot stall or lose its place among the four phases.
    const double first = k0 - 1;
    run.phases.reserve(kPhasesPerRun);
    for (int step = 0; step < kPhasesPerRun; ++step) {
        PhaseOfRun phase;
        phase.lunation = first + kQuarterStep * step;
        phase.kind = phase_kind(phase.lunation);
        phase.instant = phase_instant(phase.lunation, zone);
        phase.day_number = std::floor(phase.instant);
        phase.time = phase_time_of_instant(phase.instant);
        run.phases.push_back(phase);
    }
    run.found = within_calculation(run.phases[kPhasesPerRun / 2].day_number, year);
    if (!run.found) run.phases.clear();
    return run;
}

}  // namespace vorella
