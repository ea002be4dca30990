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


// How far the altitudes stand above their rising and setting values, as
// the sine of the altitude less the sine of that value: the same sign and
// the same instants of crossing as the altitudes themselves, without an
// arcsine at every sample.
double sun_above(const SiteOfDate& site, const Vector3& sun, double threshold_sine) {
    return sun_altitude_sine(site, sun) - threshold_sine;
}

// The sine of the sun's centre at rising and setting, below the dipped
// horizon of the site.
double sun_rise_set_sine(const SiteAxes& axes) {
    return std::sin((kSunRiseSetAltitude - axes.horizon_dip_degrees) * kDegree);
}

double moon_above_horizon(const SiteOfDate& site, const Vector3& moon, double dip_degrees) {
    const double parallax = small_angle_arcsine(moon_horizontal_parallax_sine(moon)) / kDegree;
    const double threshold = small_angle_sine((moon_rise_set_altitude(parallax) - dip_degrees) * kDegree);
    return moon_geocentric_altitude_sine(site, moon) - threshold;
}

// The sun's altitude against a threshold (the sine of an altitude).
struct SunAbove {
    const SkyTrack& track;
    const SiteAxes& axes;
    double threshold_sine;
    double operator()(double jd_ut) const {
        return sun_above(site_of_date(axes, track_sidereal_time(track, jd_ut)), track_sun(track, jd_ut),
                         threshold_sine);
    }
};

struct MoonAboveHorizon {
    const SkyTrack& track;
    const SiteAxes& axes;
    double operator()(double jd_ut) const {
        return moon_above_horizon(site_of_date(axes, track_sidereal_time(track, jd_ut)), track_moon(track, jd_ut),
                                  axes.horizon_dip_degrees);
    }
};

// The sun east of the meridian: its crossings from east to west are the
// transits (noon), from west to east the lower transits (midnight).
struct SunEastOfMeridian {
    const SkyTrack& track;
    const SiteAxes& axes;
    double operator()(double jd_ut) const {
        return sun_east_of_meridian_sine(site_of_date(axes, track_sidereal_time(track, jd_ut)),
                                         track_sun(track, jd_ut));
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

// The civil day of an instant's time rounded to the minute on the zone
// clock: the day whose line shows that time.
DayNumber day_of_shown_minute(const SkySite& site, double jd_ut) {
    const double clock_jd = jd_ut + zone_offset_hours_at(site, jd_ut) / 24.0;
    return static_cast<DayNumber>(std::floor(std::round(clock_jd * kMinutesPerDay) / kMinutesPerDay + 0.5));
}

// Adds an instant to the event of a day: the first, then the second.
void add_instant(RiseSetEvent& event, double jd_ut) {
    if (!event.found) {
        event.found = true;
        event.jd_ut = jd_ut;
    } else if (!event.another_same_day) {
        event.another_same_day = true;
        event.second_jd_ut = jd_ut;
    }
}

// Each crossing of one direction (rising or setting) added to the event of
// the day that shows it.
template <typename EventOf>
void sort_into_days(const SkySite& site, const std::vector<Crossing>& crossings, bool rising,
                    std::vector<RiseSetDay>& days, EventOf event_of) {
    if (days.empty()) return;
    const DayNumber first = days.front().day_number;
    for (const Crossing& c : crossings) {
        if (c.rising != rising) continue;
        const DayNumber day = day_of_shown_minute(site, c.jd) - first;
        if (day < 0 || day >= static_cast<DayNumber>(days.size())) continue;
        add_instant(event_of(days[static_cast<std::size_t>(day)]), c.jd);
    }
}

}  // namespace

void sun_crossings(const SkyTrack& track, const SiteAxes& axes, double begin, double end,
                   std::vector<Crossing>& out) {
    find_crossings(SunAbove{track, axes, sun_rise_set_sine(axes)}, begin, end, kOneHourDays, out);
}

void moon_crossings(const SkyTrack& track, const SiteAxes& axes, double begin, double end,
                    std::vector<Crossing>& out) {
    find_crossings(MoonAboveHorizon{track, axes}, begin, end, kOneHourDays, out);
}

double zone_midnight(DayNumber day_number, double zone_hours) {
    return static_cast<double>(day_number) - 0.5 - zone_hours / 24.0;
}

double zone_midnight(const SkySite& site, DayNumber day_number) { return zone_instant(site, day_number, 0); }

RiseSetMonth rise_set_month(const SkySite& site, int year, int month) {
    return rise_set_days(site, year, month, 1, 31);
}

namespace {

// The day numbers of the asked days of a month: from first_day, day_count
// of them, as far as the month goes.
std::vector<DayNumber> days_asked(int year, int month, int first_day, int day_count) {
    DayNumber month_days[31];
    const int in_month = days_of_month(year, month, month_days);
    std::vector<DayNumber> day_numbers;
    for (int i = 0; i < in_month; ++i) {
        const int day = civil_day_of(month_days[i]).day;
        if (day >= first_day && day < first_day + day_count) day_numbers.push_back(month_days[i]);
    }
    return day_numbers;
}

// Every crossing of a span at the site: the sun's rising and setting, the
// moon's, the sun's transits of the meridian and its twilight depths.
struct SpanCrossings {
    std::vector<Crossing> sun, moon, transits;
    std::array<std::vector<Crossing>, kTwilightCount> twilight;
};

// The sun and moon sampled together, hourly: one sum of the track and one
// turn of the site into the frame of date serve both. The sidereal time
// grows by the same angle every step, so the turn's cosine and sine are
// carried from sample to sample by one rotation, and taken afresh once a
// day so that rounding cannot gather.
SpanCrossings span_crossings(const SkyTrack& track, const SiteAxes& axes, const SunAbove& sun_above_horizon,
                             double begin, double end) {
    const MoonAboveHorizon moon_above{track, axes};
    const SunEastOfMeridian sun_east{track, axes};
    const std::vector<double> times = sample_times(begin, end, kOneHourDays);
    std::vector<CrossingSample> sun_samples, moon_samples, east_samples;
    std::vector<double> sun_sines;
    sun_samples.reserve(times.size() + 8);
    moon_samples.reserve(times.size() + 8);
    east_samples.reserve(times.size() + 8);
    sun_sines.reserve(times.size());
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
        const double sun_sine = sun_altitude_sine(site_now, sun_now);
        sun_sines.push_back(sun_sine);
        sun_samples.push_back({t, sun_sine - sun_above_horizon.threshold_sine});
        moon_samples.push_back({t, moon_above_horizon(site_now, moon_now, axes.horizon_dip_degrees)});
        east_samples.push_back({t, sun_east_of_meridian_sine(site_now, sun_now)});
    }
    SpanCrossings crossings;
    for (std::size_t depth = 0; depth < kTwilightCount; ++depth) {
        const SunAbove below_depth{track, axes, std::sin(-kTwilightDepths[depth] * kDegree)};
        std::vector<CrossingSample> samples;
        samples.reserve(times.size() + 8);
        for (size_t i = 0; i < times.size(); ++i) samples.push_back({times[i], sun_sines[i] - below_depth.threshold_sine});
        crossings_in_samples(below_depth, std::move(samples), crossings.twilight[depth]);
    }
    crossings_in_samples(sun_above_horizon, std::move(sun_samples), crossings.sun);
    crossings_in_samples(moon_above, std::move(moon_samples), crossings.moon);
    crossings_in_samples(sun_east, std::move(east_samples), crossings.transits);
    return crossings;
}

// Each crossing added to the event of the day that shows it.
void sort_crossings_into_days(const SkySite& site, const SpanCrossings& crossings, std::vector<RiseSetDay>& days) {
    sort_into_days(site, crossings.sun, true, days, [](RiseSetDay& d) -> RiseSetEvent& { return d.sunrise; });
    sort_into_days(site, crossings.sun, false, days, [](RiseSetDay& d) -> RiseSetEvent& { return d.sunset; });
    sort_into_days(site, crossings.moon, true, days, [](RiseSetDay& d) -> RiseSetEvent& { return d.moonrise; });
    sort_into_days(site, crossings.moon, false, days, [](RiseSetDay& d) -> RiseSetEvent& { return d.moonset; });
    // From the east of the meridian to its west: the upper transit.
    sort_into_days(site, crossings.transits, false, days, [](RiseSetDay& d) -> RiseSetEvent& { return d.noon; });
    for (std::size_t depth = 0; depth < kTwilightCount; ++depth) {
        sort_into_days(site, crossings.twilight[depth], true, days,
                       [depth](RiseSetDay& d) -> RiseSetEvent& { return d.twilight[depth].dawn; });
        sort_into_days(site, crossings.twilight[depth], false, days,
                       [depth](RiseSetDay& d) -> RiseSetEvent& { return d.twilight[depth].dusk; });
    }
}

// A day's daylight from its midnight to the next, the sun's state when it
// neither rises nor sets, the azimuths of sunrise and sunset, and the
// moon's lit fraction at midnight.
void complete_day(RiseSetDay& day, double next_midnight, const SkySite& site, const SkyTrack& track,
                  const SunAbove& sun_above_horizon, const std::vector<Crossing>& sun) {
    const CrossingsOfDay sun_today = crossings_of_day(sun, day.midnight_jd_ut, next_midnight);
    // Daylight: the sun's state at midnight, switched at each crossing.
    bool up = sun_above_horizon(day.midnight_jd_ut) >= 0;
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
    day.daylight_minutes = daylight * kMinutesPerDay;
    if (!crossed && !day.sunrise.found && !day.sunset.found)
        day.sun = up_at_start ? SunDay::up_all_day : SunDay::down_all_day;
    if (day.sunrise.found) day.sunrise_azimuth = observe(site, geocentric_sky(track, day.sunrise.jd_ut)).sun.azimuth;
    if (day.sunset.found) day.sunset_azimuth = observe(site, geocentric_sky(track, day.sunset.jd_ut)).sun.azimuth;
    day.moon_illuminated_fraction = moon_illuminated_fraction(geocentric_sky(track, day.midnight_jd_ut));
}

}  // namespace

RiseSetMonth rise_set_days(const SkySite& site, int year, int month, int first_day, int day_count) {
    RiseSetMonth table;
    table.site = site;
    table.year = year;
    table.month = month;
    table.whole_month = first_day <= 1 && first_day + day_count > 31;
    const std::vector<DayNumber> day_numbers = days_asked(year, month, first_day, day_count);
    if (day_numbers.empty()) return table;
    const std::size_t count = day_numbers.size();

    // One track and one search for the whole span, an hour beyond each end
    // so that an event at midnight is bracketed (and one rounded across it).
    const double first_midnight = zone_midnight(site, day_numbers.front());
    const double last_midnight = zone_midnight(site, day_numbers.back() + 1);
    const double begin = first_midnight - kOneHourDays;
    const double end = last_midnight + kOneHourDays;
    const SkyTrack track = make_sky_track(begin, end);
    const SiteAxes axes = site_axes(site);
    const SunAbove sun_above_horizon{track, axes, sun_rise_set_sine(axes)};
    const SpanCrossings crossings = span_crossings(track, axes, sun_above_horizon, begin, end);

    table.days.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        RiseSetDay& day = table.days[i];
        day.day_number = day_numbers[i];
        day.date = civil_day_of(day.day_number);
        day.weekday = weekday_of(day.day_number);
        day.midnight_jd_ut = zone_midnight(site, day.day_number);
    }
    sort_crossings_into_days(site, crossings, table.days);
    for (std::size_t i = 0; i < count; ++i) {
        const double next_midnight = i + 1 < count ? table.days[i + 1].midnight_jd_ut : last_midnight;
        complete_day(table.days[i], next_midnight, site, track, sun_above_horizon, crossings.sun);
    }
    return table;
}

}  // namespace vorella::modern_sky
