// The chi-squared distribution: the point above which a given share of
// its probability lies.
//
// chi_square_upper_point
//   Given:   degrees      degrees of freedom k, 1 or more
//            probability  the share of the distribution above the point,
//                         0 < probability < 1 (0.05 for the 5 % point)
//   Returns: x with Q(k/2, x/2) = probability, where Q is the regularised
//            upper incomplete gamma function; to about 1e-10 relative.
//   Notes:   Q comes from its power series below a + 1 and from its
//            continued fraction above (evaluated by the modified Lentz
//            method), and x is found by bisection, which cannot fail where
//            Q falls steeply (one degree of freedom near 0).
//   Reference: M. Abramowitz and I. A. Stegun, Handbook of Mathematical
//            Functions (1964), 6.5.29 and 6.5.31; 26.4.19 for the
//            chi-squared distribution.
#pragma once

namespace vorella::radiocarbon {

// Q(a, x) = Gamma(a, x) / Gamma(a), a > 0, x >= 0.
double regularized_upper_gamma(double a, double x);

double chi_square_upper_point(int degrees, double probability);

}  // namespace vorella::radiocarbon
