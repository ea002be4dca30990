#include "modern_sky/rise_set.h"

#include <algorithm>
#include <cmath>

namespace vorella::modern_sky {

namespace {

// Sines of small angles and their inverse: the rising altitudes and the
// moon's parallax stay under a hundredth of a radian, where the terms
// after these are below 1e-16.
double small_angle_sine(double x) {
    const double x2 = x * x;
    return x * (1.0 + x2 * (-1.0 / 6.0 + x2 * (1.0 / 120.0)));
}
double small_angle_arcsine(double s) {
    const double s2 = s * s;
    return s * (1.0 + s2 * (1.0 / 6.0 + s2 * (3.0 / 40.0)));
}

constexpr double kDegree = M_PI / 180.0;

// How far the altitudes stand above their rising and setting values, as
// the sine of the altitude less the sine of that value: the same sign and
// the same instants of crossing as the altitudes themselves, without an
// arcsine at every sample.
double sun_above_horizon(const SiteOfDate& site, const Vector3& sun) {
    static const double threshold = std::sin(kSunRiseSetAltitude * kDegree);
    return sun_altitude_sine(site, sun) - threshold;
}

double moon_above_horizon(const SiteOfDate& site, const Vector3& moon) {
    const double parallax = small_angle_arcsine(moon_horizontal_parallax_sine(moon)) / kDegree;
    const double threshold = small_angle_sine(moon_rise_set_altitude(parallax) * kDegree);
    return moon_geocentric_altitude_sine(site, moon) - threshold;
}

struct SunAboveHorizon {
    const SkyTrack& track;
    const SiteAxes& axes;
    double operator()(double jd_ut) const {
        return sun_above_horizon(site_of_date(axes, track_sidereal_time(track, jd_ut)), track_sun(track, jd_ut));
    }
};

struct MoonAboveHorizon {
    const SkyTrack& track;
    const SiteAxes& axes;
    double operator()(double jd_ut) const {
        return moon_above_horizon(site_of_date(axes, track_sidereal_time(track, jd_ut)), track_moon(track, jd_ut));
    }
};

// The crossings in [begin, end), from a list in time order.
struct CrossingsOfDay {
    std::vector<Crossing>::const_iterator first, last;
};

CrossingsOfDay crossings_of_day(const std::vector<Crossing>& crossings, double begin, double end) {
    const auto before = [](const Crossing& c, double jd) { return c.jd < jd; };
    const auto first = std::lower_bound(crossings.begin(), crossings.end(), begin, before);
    return {first, std::lower_bound(first, crossings.end(), end, before)};
}

// The first rising (or setting) of a day, and whether another follows.
RiseSetEvent first_event(const CrossingsOfDay& day, bool rising) {
    RiseSetEvent event;
    for (auto c = day.first; c != day.last; ++c) {
        if (c->rising != rising) continue;
        if (event.happens) {
            event.another_same_day = true;
            break;
        }
        event.happens = true;
        event.jd_ut = c->jd;
    }
    return event;
}

}  // namespace

void sun_crossings(const SkyTrack& track, const SiteAxes& axes, double begin, double end,
                   std::vector<Crossing>& out) {
    find_crossings(SunAboveHorizon{track, axes}, begin, end, kOneHourDays, out);
}

void moon_crossings(const SkyTrack& track, const SiteAxes& axes, double begin, double end,
                    std::vector<Crossing>& out) {
    find_crossings(MoonAboveHorizon{track, axes}, begin, end, kOneHourDays, out);
}

double zone_midnight(long day_number, double zone_hours) {
    return static_cast<double>(day_number) - 0.5 - zone_hours / 24.0;
}

RiseSetMonth rise_set_month(const SkySite& site, int year, int month) {
    RiseSetMonth table;
    table.site = site;
    table.year = year;
    table.month = month;
    DayNumber day_numbers[31];
    const int count = days_of_month(year, month, day_numbers);
    if (count == 0) return table;

    // One track and one search for the whole month, an hour beyond each end
    // so that an event at midnight is bracketed.
    const double first_midnight = zone_midnight(day_numbers[0], site.zone_hours);
    const double last_midnight = zone_midnight(day_numbers[count - 1] + 1, site.zone_hours);
    const double begin = first_midnight - kOneHourDays;
    const double end = last_midnight + kOneHourDays;
    const SkyTrack track = make_sky_track(begin, end);
    const SiteAxes axes = site_axes(site);
    // The sun and moon sampled together, hourly: one sum of the track and
    // one turn of the site into the frame of date serve both. The sidereal
    // time grows by the same angle every step, so the turn's cosine and
    // sine are carried from sample to sample by one rotation, and taken
    // afresh once a day so that rounding cannot gather.
    SunAboveHorizon sun_above{track, axes};
    MoonAboveHorizon moon_above{track, axes};
    const std::vector<double> times = sample_times(begin, end, kOneHourDays);
    std::vector<CrossingSample> sun_samples, moon_samples;
    sun_samples.reserve(times.size() + 8);
    moon_samples.reserve(times.size() + 8);
    constexpr size_t kFreshTurnEvery = 24;
    const double turn_per_step =
        times.size() > 1 ? track_sidereal_time(track, times[1]) - track_sidereal_time(track, times[0]) : 0.0;
    const double cos_step = std::cos(turn_per_step), sin_step = std::sin(turn_per_step);
    double cos_turn = 1.0, sin_turn = 0.0;
    for (size_t i = 0; i < times.size(); ++i) {
        const double t = times[i];
        if (i % kFreshTurnEvery == 0 || i + 1 == times.size()) {
            const double turn = track_sidereal_time(track, t);
            cos_turn = std::cos(turn);
            sin_turn = std::sin(turn);
        } else {
            const double c = cos_turn * cos_step - sin_turn * sin_step;
            sin_turn = sin_turn * cos_step + cos_turn * sin_step;
            cos_turn = c;
        }
        const SiteOfDate site_now = site_of_date(axes, cos_turn, sin_turn);
        Vector3 sun_now{}, moon_now{};
        track_sun_and_moon(track, t, sun_now, moon_now);
        sun_samples.push_back({t, sun_above_horizon(site_now, sun_now)});
        moon_samples.push_back({t, moon_above_horizon(site_now, moon_now)});
    }
    std::vector<Crossing> sun, moon;
    crossings_in_samples(sun_above, std::move(sun_samples), sun);
    crossings_in_samples(moon_above, std::move(moon_samples), moon);

    table.days.reserve(count);
    for (int i = 0; i < count; ++i) {
        RiseSetDay day;
        day.day_number = day_numbers[i];
        day.date = civil_day_of(day.day_number);
        day.weekday = weekday_of(day.day_number);
        day.midnight_jd_ut = zone_midnight(day.day_number, site.zone_hours);
        const double next_midnight = zone_midnight(day.day_number + 1, site.zone_hours);
        const CrossingsOfDay sun_today = crossings_of_day(sun, day.midnight_jd_ut, next_midnight);
        const CrossingsOfDay moon_today = crossings_of_day(moon, day.midnight_jd_ut, next_midnight);
        day.sunrise = first_event(sun_today, true);
        day.sunset = first_event(sun_today, false);
        day.moonrise = first_event(moon_today, true);
        day.moonset = first_event(moon_today, false);

        // Daylight: the sun's state at midnight, switched at each crossing.
        bool up = sun_above(day.midnight_jd_ut) >= 0;
        const bool up_at_start = up;
        const bool crossed = sun_today.first != sun_today.last;
        double since = day.midnight_jd_ut;
        double daylight = 0;
        for (auto c = sun_today.first; c != sun_today.last; ++c) {
            if (up) daylight += c->jd - since;
            up = c->rising;
            since = c->jd;
        }
        if (up) daylight += next_midnight - since;
        day.daylight_minutes = daylight * 1440.0;
        if (!crossed) day.sun = up_at_start ? SunDay::up_all_day : SunDay::down_all_day;

        day.moon_illuminated_fraction = moon_illuminated_fraction(geocentric_sky(track, day.midnight_jd_ut));
        table.days.push_back(day);
    }
    return table;
}

}  // namespace vorella::modern_sky
