#include "year_steps.h"

#include <algorithm>
#include <cmath>

namespace vorella {

namespace {

// Whole numbers up to 2^53 in magnitude are all doubles.
constexpr std::int64_t kWholeLimit = std::int64_t{1} << 53;
constexpr double kWholeLimitValue = 9007199254740992.0;  // 2^53

// A fractional year below 2^-10 in magnitude would need a scale beyond
// 64 bits; its first addition is taken as it comes (it lands near 1).
constexpr int kSmallestScaledExponent = -10;

// How many additions of one from `year` are exact, at most `wanted`, and
// the year they reach; 0 when the next addition must be rounded.
//
// A double in the binade of exponent e is a whole multiple m of its
// spacing 2^(e-52), and every multiple of that spacing below 2^53 of them
// in magnitude is a double too. Adding one adds 2^(52-e) to m, so the
// additions stay exact while m stays below 2^53: the count is
// (2^53 - 1 - m) / 2^(52-e), in whole numbers. Whole years take spacing 1.
std::uint64_t exact_stretch(double year, std::uint64_t wanted, double& reached) {
    if (year == std::floor(year)) {
        if (!(std::fabs(year) < kWholeLimitValue)) return 0;
        const auto whole = static_cast<std::int64_t>(year);
        const auto count = std::min(wanted, static_cast<std::uint64_t>(kWholeLimit - whole));
        reached = static_cast<double>(whole + static_cast<std::int64_t>(count));
        return count;
    }
    // Fractional: |year| < 2^52, so its exponent is at most 51.
    const int exponent = std::ilogb(year);
    if (exponent < kSmallestScaledExponent) return 0;
    const int scale = 52 - exponent;                                // 1 .. 62
    const auto multiple = static_cast<std::int64_t>(std::ldexp(year, scale));  // exact: |multiple| < 2^53
    const std::int64_t one = std::int64_t{1} << scale;
    const auto count = std::min(wanted, static_cast<std::uint64_t>((kWholeLimit - 1 - multiple) / one));
    reached = std::ldexp(static_cast<double>(multiple + static_cast<std::int64_t>(count) * one), -scale);
    return count;
}

}  // namespace

double year_after_steps(double first_year, std::uint64_t steps) {
    if (!std::isfinite(first_year)) return first_year;  // adding one changes neither
    double year = first_year;
    while (steps > 0) {
        double reached = year;
        if (const std::uint64_t count = exact_stretch(year, steps, reached)) {
            year = reached;
            steps -= count;
            continue;
        }
        // One rounded addition. Once adding one gives the year itself, it
        // does so for ever after.
        const double next = year + 1;
        if (next == year) return year;
        year = next;
        --steps;
    }
    return year;
}

std::uint64_t years_through(double first_year, double final_year, std::uint64_t most) {
    constexpr double kRoundingLimit = 4503599627370496.0;  // 2^52: from here on adding one may round
    if (most <= 1) return most;
    if (!(final_year >= first_year)) return 1;  // the first year alone (and NaN)
    if (!(std::fabs(first_year) < kRoundingLimit && std::fabs(final_year) < kRoundingLimit)) return most;
    const double span = std::floor(final_year - first_year);  // below 2^53: exact as a count
    if (span >= static_cast<double>(most - 1)) return most;
    // The estimate may be one off where a fractional year rounds; the
    // loop's own years decide.
    std::uint64_t count = static_cast<std::uint64_t>(span) + 1;
    while (count > 1 && !(year_after_steps(first_year, count - 1) <= final_year)) --count;
    while (count < most) {
        const double next = year_after_steps(first_year, count);
        if (!(next <= final_year) || next == year_after_steps(first_year, count - 1)) break;
        ++count;
    }
    return count;
}

}  // namespace vorella
