/*
 * Scans an evening minute by minute and keeps the best moment for the naked eye and for
 * binoculars. The costly sun and moon places are computed first at sparse nodes, then interpolated
 * for each minute. Each usable minute gives the moon's apparent height, the sky behind it and the
 * crescent's dimmed magnitude, and the eye's limit less that magnitude is the margin the minutes
 * compete on. The air's coefficients are computed once and held for the whole evening.
 */
#include "crescent_sighting/sighting.h"

#include <array>
#include <cmath>
#include <vector>

#include "crescent_sighting/crescent_light.h"
#include "crescent_sighting/eye.h"

namespace vorella::crescent_sighting {

namespace {

constexpr double kMinuteDays = 1.0 / 1440.0;
// At the longest scan, minute 240 falls on node 24 and still reads node 25 as its right-hand
// neighbour, hence 26 places.
constexpr int kMostNodes = kMostScanMinutes / kNodeMinutes + 2;
// Below the Danjon limit the crescent keeps no light; it is taken as a
// ten-thousandth of it (10 magnitudes fainter), hopeless by any eye.
constexpr double kLeastLightShare = 1e-4;

// What the scan needs of the sky at an instant; interpolated between nodes.
struct SkyNode {
    double sun_altitude = 0;
    double moon_altitude = 0;
    double moon_azimuth = 0;
    double moon_distance_km = 0;
    double semidiameter = 0;
    double elongation = 0;
    double phase_angle = 0;
};

SkyNode node_at(const modern_sky::SkySite& site, const modern_sky::SkyTrack& track, double jd_ut) {
    const modern_sky::SunMoonSky s = modern_sky::observe(site, modern_sky::geocentric_sky(track, jd_ut));
    SkyNode n;
    n.sun_altitude = s.sun.altitude;
    n.moon_altitude = s.moon.altitude;
    n.moon_azimuth = s.moon.azimuth;
    n.moon_distance_km = s.moon.distance_km;
    n.semidiameter = s.moon_semidiameter_topocentric;
    n.elongation = s.elongation_topocentric;
    // Inverts fraction = (1 + cos phase) / 2; a fraction of 0.01 gives about 168.5 degrees. The
    // clamp keeps rounding from pushing acos out of its domain.
    n.phase_angle = std::acos(std::fmax(-1.0, std::fmin(1.0, 2.0 * s.illuminated_fraction - 1.0))) * 180.0 / M_PI;
    return n;
}

SkyNode between(const SkyNode& a, const SkyNode& b, double f) {
    auto mix = [f](double x, double y) { return x + (y - x) * f; };
    SkyNode n;
    n.sun_altitude = mix(a.sun_altitude, b.sun_altitude);
    n.moon_altitude = mix(a.moon_altitude, b.moon_altitude);
    // Goes the short way round north: from 359 to 1 the step is +2, not -358, and the next line
    // folds the result back into 0 to 360.
    n.moon_azimuth = a.moon_azimuth + std::remainder(b.moon_azimuth - a.moon_azimuth, 360.0) * f;
    n.moon_azimuth -= 360.0 * std::floor(n.moon_azimuth / 360.0);
    n.moon_distance_km = mix(a.moon_distance_km, b.moon_distance_km);
    n.semidiameter = mix(a.semidiameter, b.semidiameter);
    n.elongation = mix(a.elongation, b.elongation);
    n.phase_angle = mix(a.phase_angle, b.phase_angle);
    return n;
}

}  // namespace

AirConditions evening_air(const modern_sky::SkySite& site, const modern_sky::CrescentEvening& evening,
                          const SightingConditions& conditions) {
    AirConditions air;
    air.elevation_metres = site.height_metres;
    air.latitude_degrees = site.latitude_degrees;
    air.month = evening.date.month;
    air.humidity_percent = conditions.humidity_percent;
    air.temperature_celsius = conditions.temperature_celsius;
    air.extinction_override = conditions.extinction_override;
    return air;
}

SightingChance crescent_sighting_chance(const modern_sky::SkySite& site, const modern_sky::SkyTrack& track,
                                        const modern_sky::CrescentEvening& evening,
                                        const SightingConditions& conditions) {
    SightingChance chance;
    if (!evening.has_sunset || evening.sunset_jd_ut <= 0) return chance;
    int minutes = kMostScanMinutes;
    if (evening.has_moonset) {
        if (evening.lag_minutes <= 0) return chance;
        // Rounded down so that the scan does not run past the moonset; a lag of 47.8 minutes scans
        // 0 to 47.
        minutes = std::min(minutes, static_cast<int>(std::floor(evening.lag_minutes)));
    }
    // The moon's age at sunset: before the conjunction there is no new
    // crescent, only the old moon.
    if (evening.moon_age_hours - (evening.best_time_jd_ut - evening.sunset_jd_ut) * 24.0 < 0) return chance;

    const ExtinctionCoefficients k = v_extinction(evening_air(site, evening, conditions));
    const double year = static_cast<double>(evening.date.year);
    const double dip = modern_sky::horizon_dip_degrees(site.height_metres);

    // One node beyond the last minute's interval start: 47 minutes need 6 nodes, 0 to 50, and
    // minute 47 lies 0.7 of the way from node 4 to node 5.
    const int node_count = minutes / kNodeMinutes + 2;
    std::array<SkyNode, kMostNodes> nodes;
    for (int i = 0; i < node_count && i < kMostNodes; ++i)
        nodes[i] = node_at(site, track, evening.sunset_jd_ut + i * kNodeMinutes * kMinuteDays);

    bool any = false;
    for (int minute = 0; minute <= minutes; ++minute) {
        const int i = minute / kNodeMinutes;
        const SkyNode n = between(nodes[i], nodes[i + 1], (minute - i * kNodeMinutes) / double(kNodeMinutes));
        const double apparent = n.moon_altitude + modern_sky::refraction_degrees(n.moon_altitude);
        // From a height the moon stays in view down to the dipped horizon. A failing minute is
        // skipped rather than ending the scan, since the sun may still be too high early on and
        // low enough later.
        if (apparent < -dip || n.sun_altitude > 0) continue;
        // A moon between the true and the dipped horizon is treated as lying at 90 degrees.
        const double zenith = 90.0 - std::fmax(apparent, 0.0);
        const CrescentShape shape = crescent_shape(n.semidiameter, n.elongation);
        // The point looked at is the moon itself, so its elongation serves as the distance from
        // the sun.
        const double sky = twilight_sky_nanolamberts(k.total, zenith, n.sun_altitude, n.elongation, year);
        // A light share of 0.342 costs about 1.17 magnitudes; the floor on the share also keeps
        // the logarithm finite when it is zero.
        const double seen = moon_magnitude(n.phase_angle, n.moon_distance_km) - 2.5 * std::log10(std::fmax(shape.light_share, kLeastLightShare)) +
                            extinction_magnitudes(k, zenith);
        SightingMoment moment{.minute = minute,
                              .jd_ut = evening.sunset_jd_ut + minute * kMinuteDays,
                              .moon_altitude = apparent,
                              .moon_azimuth = n.moon_azimuth,
                              .sun_altitude = n.sun_altitude,
                              .sky_nanolamberts = sky,
                              .crescent_magnitude = seen,
                              .width_arcsec = shape.width_arcsec,
                              .length_degrees = shape.length_degrees};
        SightingMoment by_eye = moment;
        // The air's dimming is already in the crescent's magnitude, so the limit must stay free of
        // it or extinction would count twice.
        by_eye.margin = limiting_magnitude(sky, kNakedEye) - seen;
        SightingMoment by_binoculars = moment;
        by_binoculars.margin = limiting_magnitude(sky, kBinoculars7x50) - seen;
        // The first usable minute is taken whatever its margin, because the default margin of 0
        // would otherwise beat an evening of negative ones. Ties keep the earlier minute, and the
        // eye and the binoculars may settle on different minutes.
        if (!any || by_eye.margin > chance.eye.margin) chance.eye = by_eye;
        if (!any || by_binoculars.margin > chance.binoculars.margin) chance.binoculars = by_binoculars;
        any = true;
    }
    if (!any) return SightingChance{};
    chance.judged = true;
    chance.extinction = k;
    // Probability rises with margin, so the minute of best margin is also that of best probability
    // and one evaluation after the scan is enough.
    chance.eye.probability = sighting_probability(chance.eye.margin);
    chance.binoculars.probability = sighting_probability(chance.binoculars.margin);
    return chance;
}

}  // namespace vorella::crescent_sighting
