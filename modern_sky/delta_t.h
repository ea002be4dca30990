// Delta T, the excess of Terrestrial Time over Universal Time.
//
// delta_t_seconds
//   Given:   jd_ut   Julian Date, Universal Time
//   Returns: TT - UT in seconds
//   Notes:   the polynomials of Espenak and Meeus (2006) published with the
//            NASA Five Millennium Canon of Solar Eclipses, -1999 to +3000,
//            with their parabola -20 + 32 u^2 outside that range. The year
//            argument is the decimal year of the instant. No correction for
//            the lunar secular acceleration is applied: the polynomials
//            assume -26"/cy^2, close enough to the Moon98 theory for our use.
//   Reference: F. Espenak, J. Meeus, Five Millennium Canon of Solar Eclipses:
//            -1999 to +3000, NASA/TP-2006-214141, section 2.6.
#pragma once

namespace vorella::modern_sky {

double delta_t_seconds(double jd_ut);

// Terrestrial Time of a Universal Time instant, both Julian Dates.
double terrestrial_time(double jd_ut);

}  // namespace vorella::modern_sky
