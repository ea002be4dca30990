/*
 * Tests a found day by converting it back to its Gregorian year, and turns entered BCE years into
 * astronomical ones, -1 becoming 0.
 */
#include "calculation_bound.h"

#include <cmath>

#include "day_numbers.h"

namespace vorella {

bool within_calculation(double day_number, double year) {
    if (!std::isfinite(day_number)) return false;
    return std::fabs(day_number_to_gregorian(day_number).year - std::floor(year)) <= 1;
}

double astronomical_year_of(double year, bool historical_bce) {
    const double whole = std::floor(year);
    return historical_bce && whole < 0 ? whole + 1 : whole;
}

}  // namespace vorella
