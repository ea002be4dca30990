// The light of the young crescent outside the air, and its shape.
//
// moon_magnitude
//   Given:   phase angle alpha (degrees, sun-moon-observer), the moon's
//            distance (km)
//   Returns: the whole moon's V magnitude, -12.73 + 0.026 |alpha|
//            + 4e-9 alpha^4 at the mean distance of 384400 km, fainter by
//            5 log10(d / 384400) farther out.
//
// crescent_shape
//   Given:   the moon's semi-diameter (degrees, topocentric) and the
//            elongation of the moon from the sun (degrees)
//   Returns: CrescentShape
//              width_arcsec   at the crescent's middle, SD (1 - cos E)
//              length_degrees the arc between its cusps, position angle:
//                             the crescent's width falls as cos theta from
//                             its middle (theta the position angle from the
//                             middle); where it is thinner than
//                             kCuspWidthArcsec the cusp is lost, so the
//                             crescent spans 2 acos(w0 / W), 180 for a wide
//                             crescent, 0 at the Danjon limit
//              light_share    the share of the whole crescent's light that
//                             the part between the cusps keeps:
//                             sin c - c cos c (c half the length in
//                             radians): each strip keeps the light of its
//                             width less the cusp width; 1 for a wide
//                             crescent
//   Notes:   the moon's magnitude by phase was measured on the moon away
//            from the sun; near the conjunction the rough surface shadows
//            the thin lit limb, which Schaefer's analysis of the crescent's
//            length ascribes to a cusp width below which nothing is seen.
//            kCuspWidthArcsec is the width of the middle of the crescent at
//            Danjon's limit of 7 degrees' elongation (15.5' semi-diameter),
//            so the crescent's light vanishes there, as Danjon found it
//            does; it is taken from that limit, not fitted to any record
//            of sightings.
//
//   Reference: K. Krisciunas and B. E. Schaefer, A model of the brightness
//            of moonlight, PASP 103 (1991) 1033-1039, eq. 9; B. E.
//            Schaefer, Length of the lunar crescent, QJRAS 32 (1991)
//            265-277; A. Danjon, Jeunes et vieilles lunes, L'Astronomie 46
//            (1932) 57-66.
#pragma once

namespace vorella::crescent_sighting {

inline constexpr double kMeanMoonDistanceKm = 384400;
// The crescent's middle width at Danjon's 7 degrees for a 15.5' moon:
// 930" (1 - cos 7 degrees).
inline constexpr double kCuspWidthArcsec = 6.93;

double moon_magnitude(double phase_angle_degrees, double distance_km);

struct CrescentShape {
    double width_arcsec = 0;
    double length_degrees = 0;
    double light_share = 0;
};

CrescentShape crescent_shape(double semidiameter_degrees, double elongation_degrees);

}  // namespace vorella::crescent_sighting
