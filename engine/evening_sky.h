// The observing site, and the sky at sunset of one evening there.
//
// compute_evening_sky
//   Given:   site      the observing site (ReferenceSite)
//            day       day number (noon UT) of the civil date of the evening
//            delta_t   Delta T of the lunation being examined (days)
//   Returns: EveningSky
//              day                      the day number given
//              sunset_local_mean_hours  sunset, hours after local mean noon
//              sunset_hours             sunset on the zone clock, hours after
//                                       12:00, with the site's sunset offset
//              sun_azimuth              sun's azimuth at sunset, from the
//                                       south toward the west, 0..180 (degrees)
//              sunset_t                 instant of sunset, Julian centuries
//                                       since JDE 2415020.0, dynamical time
//              moon_altitude            moon's geocentric altitude at sunset,
//                                       no refraction or parallax (degrees)
//              moon_azimuth             moon's azimuth at sunset, from the
//                                       south toward the west (degrees)
//              moonset_hours            approximate moonset on the zone clock,
//                                       hours after 12:00, with the site's
//                                       moonset offset
//   Notes:   the sun is evaluated once, at 18:00 local mean time; the moon at
//            the computed sunset, with the sun's obliquity. Evenings before
//            the early-epoch boundary are taken 40 minutes earlier. The
//            sidereal time is taken from the day number less 2415019.5,
//            which with the day number at noon is 0h UT of the next civil
//            date (about 3.9 minutes of sidereal time ahead of the date's
//            own midnight), and the instant of sunset
//            leaves out the site's sunset offset; both belong to the
//            calendar's definition of an evening row and are kept on purpose.
#pragma once

namespace vorella {

struct ReferenceSite {
    double longitude_degrees = 0;       // east negative
    double latitude_degrees = 0;        // north positive
    double zone_clock_at_ut_noon = 0;   // zone clock reading at 12:00 UT, hours
    double sunset_offset_minutes = 0;   // added to every computed sunset
    double moonset_offset_minutes = 0;  // added to every computed moonset

    double zone_hours = 0;              // UT = zone time + zone_hours
    double lon_corr_hours = 0;          // zone time minus local mean time, hours
    double lon_day = 0;                 // local mean noon minus 12:00 UT, days
    double latitude_rad = 0;
    double sin_latitude = 0;  // sine and cosine of latitude_rad, used by every evening
    double cos_latitude = 0;
    double sunset_offset_hours = 0;
    double moonset_offset_hours = 0;
};

ReferenceSite make_reference_site(double longitude_degrees, double latitude_degrees,
                                  double zone_clock_at_ut_noon, double sunset_offset_minutes,
                                  double moonset_offset_minutes);

// Jerusalem, 35.244 E, 31.78 N, zone clock 14 at 12:00 UT.
ReferenceSite jerusalem_site();

struct EveningSky {
    double day = 0;
    double sunset_local_mean_hours = 0;
    double sunset_hours = 0;
    double sun_azimuth = 0;
    double sunset_t = 0;
    double moon_altitude = 0;
    double moon_azimuth = 0;
    double moonset_hours = 0;
};

// The instant at which the sun is taken for the evening: 18:00 local mean
// time in dynamical time, Julian centuries since JDE 2415020.0.
double evening_instant(const ReferenceSite& site, double day, double delta_t);

EveningSky compute_evening_sky(const ReferenceSite& site, double day, double delta_t);

}  // namespace vorella
