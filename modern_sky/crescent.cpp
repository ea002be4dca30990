#include "modern_sky/crescent.h"

#include <cmath>

#include "modern_sky/crossings.h"
#include "modern_sky/ephemeris.h"
#include "modern_sky/rise_set.h"

namespace vorella::modern_sky {

namespace {

// Tb lies four ninths of the lag after sunset (Yallop's best time).
constexpr double kBestTimeFraction = 4.0 / 9.0;
constexpr double kMoonsetReachDays = 0.5;

// The zone's noon of a civil day, Julian Date UT.
double zone_noon(const SkySite& site, DayNumber day_number) { return zone_instant(site, day_number, 12); }

double wrap_degrees(double d) { return std::remainder(d, 360.0); }

// The polynomial of both criteria without its constant, arc-of-vision degrees.
double width_curve(double w) {
    return -6.3226 * w + 0.7319 * w * w - 0.1018 * w * w * w;
}

char class_of(const VisibilityClass* table, int size, double value, bool limit_included) {
    for (int i = 0; i < size; ++i) {
        const bool inside = limit_included ? value >= table[i].lower_limit : value > table[i].lower_limit;
        if (inside) return table[i].letter;
    }
    return table[size - 1].letter;
}

const char* meaning_of(const VisibilityClass* table, int size, char letter) {
    for (int i = 0; i < size; ++i)
        if (table[i].letter == letter) return table[i].meaning;
    return "";
}

CrescentEvening judge_evening(const SkySite& site, const SkyTrack& track, const SiteAxes& axes,
                              DayNumber day_number, double conjunction_jd_ut) {
    CrescentEvening e;
    e.day_number = day_number;
    e.date = civil_day_of(day_number);

    const double noon = zone_noon(site, day_number);
    std::vector<Crossing> sun;
    sun_crossings(track, axes, noon, noon + 1.0, sun);
    for (const Crossing& c : sun) {
        if (c.rising) continue;
        e.has_sunset = true;
        e.sunset_jd_ut = c.jd;
        break;
    }
    if (!e.has_sunset) return e;

    std::vector<Crossing> moon;
    moon_crossings(track, axes, e.sunset_jd_ut - kMoonsetReachDays, e.sunset_jd_ut + kMoonsetReachDays, moon);
    double nearest = 1e9;
    for (const Crossing& c : moon) {
        if (c.rising) continue;
        const double distance = std::fabs(c.jd - e.sunset_jd_ut);
        if (distance < nearest) {
            nearest = distance;
            e.has_moonset = true;
            e.moonset_jd_ut = c.jd;
        }
    }
    if (e.has_moonset) e.lag_minutes = (e.moonset_jd_ut - e.sunset_jd_ut) * kMinutesPerDay;
    e.best_time_jd_ut = e.sunset_jd_ut;
    if (e.has_moonset && e.lag_minutes > 0) e.best_time_jd_ut += kBestTimeFraction * e.lag_minutes / kMinutesPerDay;
    e.moon_age_hours = (e.best_time_jd_ut - conjunction_jd_ut) * 24.0;

    e.sky = observe(site, geocentric_sky(track, e.best_time_jd_ut));
    const SunMoonSky& s = e.sky;
    const double sd_topocentric_arcmin = s.moon_semidiameter_topocentric * 60.0;

    e.arcv = s.moon_geocentric.altitude - s.sun_geocentric.altitude;
    e.arcl = s.elongation;
    e.daz = wrap_degrees(s.sun_geocentric.azimuth - s.moon_geocentric.azimuth);
    e.w_arcmin = sd_topocentric_arcmin * (1.0 - std::cos(e.arcl * kDegree));
    e.q = yallop_q(e.arcv, e.w_arcmin);
    e.q_class = yallop_class(e.q);

    e.arcv_topocentric = s.moon.altitude - s.sun.altitude;
    e.arcl_topocentric = s.elongation_topocentric;
    e.w_topocentric_arcmin = sd_topocentric_arcmin * (1.0 - std::cos(e.arcl_topocentric * kDegree));
    e.v = odeh_v(e.arcv_topocentric, e.w_topocentric_arcmin);
    e.v_zone = odeh_zone(e.v);

    // Both criteria were fitted to crescents standing above the horizon
    // after sunset. A moon that has set before the sun (or does not rise
    // that evening) is not there to be seen, however wide its crescent: far
    // from the equator, days after the conjunction, the width curve would
    // otherwise call such a moon easily seen. The sunset and moonset the
    // evening shows decide it first, so that the lag and the class never
    // disagree: a lag not above zero is a moon gone at Tb (the sunset
    // itself). Otherwise the moon's altitude at Tb does: it may stay down
    // all evening, or rise after the sun has set.
    e.moon_below_horizon =
        (e.has_moonset && e.lag_minutes <= 0) ||
        s.moon.altitude_refracted + s.moon_semidiameter_topocentric < -horizon_dip_degrees(site.height_metres);
    // Nor were they fitted to the old moon: an evening before the
    // conjunction (one the suite's own conjunction may list first) has no
    // new crescent to see.
    e.before_conjunction = e.moon_age_hours < 0;
    if (e.moon_below_horizon || e.before_conjunction) {
        e.q_class = kYallopClasses[std::size(kYallopClasses) - 1].letter;
        e.v_zone = kOdehZones[std::size(kOdehZones) - 1].letter;
    }
    return e;
}

// The first evening whose sunset follows the conjunction.
DayNumber first_evening_after(const SkySite& site, const SkyTrack& track, const SiteAxes& axes,
                         double conjunction_jd_ut) {
    // The civil day on the zone clock in which the conjunction falls.
    DayNumber day = zone_day_of(site, conjunction_jd_ut);
    for (;; ++day) {
        const double noon = zone_noon(site, day);
        std::vector<Crossing> sun;
        sun_crossings(track, axes, noon, noon + 1.0, sun);
        for (const Crossing& c : sun)
            if (!c.rising && c.jd > conjunction_jd_ut) return day;
        if (noon > conjunction_jd_ut) return day;  // no sunset at all: the next day counts
    }
}

SkyTrack track_for_evenings(const SkySite& site, DayNumber first_day, int count) {
    const double begin = zone_noon(site, first_day) - kMoonsetReachDays - kOneHourDays;
    const double end = zone_noon(site, first_day + count) + kMoonsetReachDays + kOneHourDays;
    return make_sky_track(begin, end);
}

}  // namespace

double yallop_q(double arcv, double w_arcmin) { return (arcv - (11.8371 + width_curve(w_arcmin))) / 10.0; }

double odeh_v(double arcv_topocentric, double w_topocentric_arcmin) {
    return arcv_topocentric - (7.1651 + width_curve(w_topocentric_arcmin));
}

char yallop_class(double q) {
    return class_of(kYallopClasses, std::size(kYallopClasses), q, false);
}

char odeh_zone(double v) { return class_of(kOdehZones, std::size(kOdehZones), v, true); }

const char* yallop_meaning(char letter) { return meaning_of(kYallopClasses, std::size(kYallopClasses), letter); }

const char* odeh_meaning(char letter) { return meaning_of(kOdehZones, std::size(kOdehZones), letter); }

CrescentEvening compute_crescent_evening(const SkySite& site, DayNumber day_number, double conjunction_jd_ut) {
    return judge_crescent_evening(site, crescent_evening_track(site, day_number), day_number, conjunction_jd_ut);
}

SkyTrack crescent_evening_track(const SkySite& site, DayNumber day_number) { return track_for_evenings(site, day_number, 1); }

CrescentEvening judge_crescent_evening(const SkySite& site, const SkyTrack& track, DayNumber day_number,
                                       double conjunction_jd_ut) {
    return judge_evening(site, track, site_axes(site), day_number, conjunction_jd_ut);
}

std::vector<CrescentEvening> crescent_evenings(const SkySite& site, double conjunction_jd_ut, int count) {
    std::vector<CrescentEvening> evenings;
    if (count <= 0) return evenings;
    const SiteAxes axes = site_axes(site);
    // The track begins at the conjunction's day; the first evening is that
    // day or the next.
    const DayNumber conjunction_day = zone_day_of(site, conjunction_jd_ut);
    const SkyTrack track = track_for_evenings(site, conjunction_day, count + 1);
    const DayNumber first = first_evening_after(site, track, axes, conjunction_jd_ut);
    evenings.reserve(count);
    for (int i = 0; i < count; ++i) evenings.push_back(judge_evening(site, track, axes, first + i, conjunction_jd_ut));
    return evenings;
}

}  // namespace vorella::modern_sky
