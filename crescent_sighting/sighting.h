// The chance of seeing the young crescent on one evening at one place:
// the evening scanned minute by minute from sunset to moonset, the
// crescent's light through the air against the eye's threshold in the
// twilight sky at its place.
//
// SightingConditions
//   humidity_percent, temperature_celsius   of the air (atmosphere.h)
//   extinction_override                     K in magnitudes per air mass,
//                                           when above zero
//   The observer's height is the site's (SkySite::height_metres), the
//   season the evening's month, the latitude the site's.
//
// crescent_sighting_chance
//   Given:   site, a track of the sun and moon that covers the evening
//            (the one its CrescentEvening was judged on: crescent.h),
//            the evening, the conditions
//   Returns: SightingChance
//              judged          there was a crescent to look for: a sunset,
//                              the moon past its conjunction at sunset and
//                              above the horizon after it for at least one
//                              minute of the scan; otherwise every value
//                              below is zero
//              extinction      the V-band coefficients of the evening's air
//              eye, binoculars the best minute for the naked eye and for 7x50
//                              binoculars (SightingMoment)
//   SightingMoment:
//              minute          whole minutes after sunset
//              jd_ut           that instant
//              moon_altitude   apparent (refracted) altitude of the moon's
//                              centre, degrees
//              moon_azimuth    degrees from north toward east
//              sun_altitude    airless, of the sun's centre, degrees
//              sky_nanolamberts  the sky's brightness at the moon's place
//              crescent_magnitude the crescent's V magnitude seen through
//                              the air (its light between the cusps,
//                              crescent_light.h, dimmed by the extinction;
//                              below the Danjon limit 10 magnitudes fainter
//                              than the whole crescent)
//              width_arcsec, length_degrees  the crescent's shape
//              margin          the limiting magnitude there less the
//                              crescent's, magnitudes: above zero the
//                              crescent is brighter than the threshold
//              probability     sighting_probability(margin), 0..1
//   Notes:   the scan runs from sunset (minute 0) to the moonset, or for
//            kMostScanMinutes when the moon does not set sooner. The sun and
//            moon are placed every kNodeMinutes and between their places
//            their altitudes, azimuth, distance and elongation are
//            interpolated on straight lines (under 0.05 degree off). The
//            probability is the best minute's: an observer looking
//            throughout the evening is taken to see it when it is best seen.
//            The model knows nothing of clouds, of the observer's practice
//            or of a sky lit by a town: it is the chance for a normal
//            eye in a clear sky of the stated air.
#pragma once

#include "crescent_sighting/atmosphere.h"
#include "modern_sky/crescent.h"
#include "modern_sky/ephemeris.h"
#include "modern_sky/observer.h"

namespace vorella::crescent_sighting {

inline constexpr int kMostScanMinutes = 240;
inline constexpr int kNodeMinutes = 10;

struct SightingConditions {
    double humidity_percent = kDefaultHumidityPercent;
    double temperature_celsius = kDefaultTemperatureCelsius;
    double extinction_override = 0;
};

struct SightingMoment {
    int minute = 0;
    double jd_ut = 0;
    double moon_altitude = 0;
    double moon_azimuth = 0;
    double sun_altitude = 0;
    double sky_nanolamberts = 0;
    double crescent_magnitude = 0;
    double width_arcsec = 0;
    double length_degrees = 0;
    double margin = 0;
    double probability = 0;
};

struct SightingChance {
    bool judged = false;
    ExtinctionCoefficients extinction;
    SightingMoment eye;
    SightingMoment binoculars;
};

// The air of an evening at a site: its height, latitude and the month.
AirConditions evening_air(const modern_sky::SkySite& site, const modern_sky::CrescentEvening& evening,
                          const SightingConditions& conditions);

SightingChance crescent_sighting_chance(const modern_sky::SkySite& site, const modern_sky::SkyTrack& track,
                                        const modern_sky::CrescentEvening& evening,
                                        const SightingConditions& conditions);

}  // namespace vorella::crescent_sighting
