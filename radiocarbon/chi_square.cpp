#include "chi_square.h"

#include <cmath>

namespace vorella::radiocarbon {

namespace {

constexpr int kMostTerms = 1000;
constexpr double kRelativePrecision = 1e-15;
constexpr double kTiny = 1e-300;  // keeps the continued fraction's divisions away from zero

// P(a, x) by its series: e^-x x^a / Gamma(a + 1) * sum x^n / ((a + 1) ... (a + n)).
double lower_by_series(double a, double x) {
    double term = 1 / a;
    double sum = term;
    for (int n = 1; n < kMostTerms; ++n) {
        term *= x / (a + n);
        sum += term;
        if (std::fabs(term) < std::fabs(sum) * kRelativePrecision) break;
    }
    return sum * std::exp(-x + a * std::log(x) - std::lgamma(a));
}

// Q(a, x) by its continued fraction: e^-x x^a / Gamma(a) * 1/(x + 1 - a - 1(1 - a)/(x + 3 - a - ...)).
double upper_by_continued_fraction(double a, double x) {
    double b = x + 1 - a;
    double c = 1 / kTiny;
    double d = 1 / b;
    double fraction = d;
    for (int n = 1; n < kMostTerms; ++n) {
        const double an = -n * (n - a);
        b += 2;
        d = an * d + b;
        if (std::fabs(d) < kTiny) d = kTiny;
        c = b + an / c;
        if (std::fabs(c) < kTiny) c = kTiny;
        d = 1 / d;
        const double step = d * c;
        fraction *= step;
        if (std::fabs(step - 1) < kRelativePrecision) break;
    }
    return fraction * std::exp(-x + a * std::log(x) - std::lgamma(a));
}

}  // namespace

double regularized_upper_gamma(double a, double x) {
    if (x <= 0) return 1;
    if (x < a + 1) return 1 - lower_by_series(a, x);
    return upper_by_continued_fraction(a, x);
}

double chi_square_upper_point(int degrees, double probability) {
    const double a = degrees / 2.0;
    const auto above = [a](double x) { return regularized_upper_gamma(a, x / 2); };
    // Q falls from 1 at 0 towards 0: widen the bracket until it holds the point.
    double low = 0;
    double high = degrees + 10.0;
    while (above(high) > probability) {
        low = high;
        high *= 2;
    }
    for (int i = 0; i < 200 && high - low > high * 1e-12; ++i) {
        const double middle = (low + high) / 2;
        (above(middle) > probability ? low : high) = middle;
    }
    return (low + high) / 2;
}

}  // namespace vorella::radiocarbon
