#include "place.h"
#include "line_width.h"

#include <cmath>
#include <cstdio>

#include "clock_texts.h"

namespace vorella {

namespace {

// Jerusalem keeps the suite's own site: its sunset and moonset offsets
// (half a minute and 1.45 minutes) were fitted to what was seen from there
// and belong to that site and its horizon. Elsewhere nothing is known of
// the horizon, so the suite's formulae are taken as they stand: a sea
// horizon and no offsets.
constexpr double kOtherPlaceSunsetOffsetMinutes = 0;
constexpr double kOtherPlaceMoonsetOffsetMinutes = 0;

// The instant a zone name's suite site takes its clock from: noon UT of
// 1 January 2000 (the tables move each row to the clock in force).
constexpr double kSuiteClockInstant = 2451545.0;

// A value as it was typed: ten significant digits are more than any
// reply means, and hide the binary remainder ("69.65", not
// "69.65000000000001").
std::string typed_digits(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

// Digits of an angle without its sign, and the hemisphere letter.
std::string hemisphere_text(double degrees, char positive, char negative) {
    return typed_digits(std::fabs(degrees)) + " " + (degrees < 0 ? negative : positive);
}

// "zone Europe/London UTC+00:00, from 31 Mar 02:00 UTC+01:00": the zone and
// each offset it shows in the span, a change at the time its new clock reads.
std::vector<std::string> zone_pieces(const Zone& zone, double begin_jd_ut, double end_jd_ut) {
    const std::vector<ZoneOffset> offsets = zone_offsets_between(zone, begin_jd_ut, end_jd_ut);
    std::vector<std::string> pieces;
    std::string first = "zone " + zone.text;
    if (zone.named) {
        first += ' ';
        first += utc_offset_text(offsets.front().offset_seconds);
    }
    pieces.push_back(first);
    for (std::size_t i = 1; i < offsets.size(); ++i) {
        pieces.back() += ",";
        pieces.push_back("from " + zone_date_and_time_text(offsets[i].from_jd_ut, offsets[i].offset_seconds / 3600) +
                         " " + utc_offset_text(offsets[i].offset_seconds));
    }
    return pieces;
}

}  // namespace

Zone zone_of_clock_reading(double zone_clock_at_ut_noon) {
    return fixed_zone(static_cast<int>(std::lround((zone_clock_at_ut_noon - kGreenwichZoneClock) * 60)));
}

Place jerusalem_place() {
    Place place;
    place.name = "Jerusalem";
    place.is_jerusalem = true;
    place.suite_site = jerusalem_site();
    place.sky_site = modern_sky::jerusalem_sky_site();
    place.latitude_degrees = place.sky_site.latitude_degrees;
    place.longitude_degrees = place.sky_site.longitude_degrees;
    place.zone = zone_of_clock_reading(place.suite_site.zone_clock_at_ut_noon);
    return place;
}

Place make_place(double latitude_degrees, double longitude_degrees, const Zone& zone, std::string name,
                 double height_metres) {
    Place place;
    place.name = std::move(name);
    place.latitude_degrees = latitude_degrees;
    place.longitude_degrees = longitude_degrees;
    place.height_metres = height_metres;
    place.suite_site = make_reference_site(-longitude_degrees, latitude_degrees, kGreenwichZoneClock,
                                           kOtherPlaceSunsetOffsetMinutes, kOtherPlaceMoonsetOffsetMinutes);
    place.sky_site = modern_sky::sky_site(latitude_degrees, longitude_degrees, 0);
    place.sky_site.height_metres = height_metres;
    return place_on_zone(place, zone);
}

std::optional<Place> make_named_place(const NamedPlace& named, std::optional<double> height_metres) {
    const std::optional<Zone> zone = parse_zone(named.zone);
    if (!zone) return std::nullopt;
    const auto shown = [](double degrees) { return std::round(degrees * 1e4) / 1e4; };
    Place place = make_place(shown(named.latitude_degrees), shown(named.longitude_degrees), *zone, named_place_label(named),
                             height_metres.value_or(named.height_metres.value_or(0)));
    place.namesakes = named.namesakes;
    return place;
}

Place place_on_zone(const Place& place, const Zone& zone) {
    Place moved = place;
    moved.zone = zone;
    const double offset_hours = offset_seconds_at(zone, kSuiteClockInstant) / 3600;
    moved.suite_site = suite_site_on_clock(place, offset_hours);
    moved.sky_site.zone_hours = offset_hours;
    moved.sky_site.zone_rule = zone_rule(zone);
    return moved;
}

ReferenceSite suite_site_on_clock(const Place& place, double offset_hours) {
    const ReferenceSite& site = place.suite_site;
    return make_reference_site(site.longitude_degrees, site.latitude_degrees, kGreenwichZoneClock + offset_hours,
                               site.sunset_offset_minutes, site.moonset_offset_minutes);
}

std::string coordinates_text(const Place& place) {
    return hemisphere_text(place.latitude_degrees, 'N', 'S') + "  " +
           hemisphere_text(place.longitude_degrees, 'E', 'W');
}

std::string height_text(double height_metres) { return typed_digits(height_metres) + " m"; }

std::string namesakes_text(const Place& place) {
    return "most populous of " + std::to_string(place.namesakes + 1) + " so named";
}

std::vector<std::string> place_heading_lines(const Place& place, double begin_jd_ut, double end_jd_ut) {
    constexpr std::string_view kLabel = "Place: ";
    constexpr std::size_t kLongestLine = kColumnsPerLine - 1;  // a full line would wrap
    std::vector<std::string> pieces;
    if (!place.name.empty()) pieces.push_back(place.name);
    if (place.namesakes > 0) pieces.push_back(std::string(1, '(').append(namesakes_text(place)).append(")"));
    pieces.push_back(coordinates_text(place));
    if (place.height_metres > 0) pieces.push_back(height_text(place.height_metres));
    for (std::string& piece : zone_pieces(place.zone, begin_jd_ut, end_jd_ut)) pieces.push_back(std::move(piece));
    std::vector<std::string> lines = {std::string(kLabel) + pieces.front()};
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        if (lines.back().size() + 2 + pieces[i].size() <= kLongestLine) {
            // A change of offset follows its zone as one phrase.
            lines.back() += pieces[i].rfind("from ", 0) == 0 ? " " : "  ";
            lines.back() += pieces[i];
        } else {
            lines.push_back(std::string(kLabel.size(), ' ') + pieces[i]);
        }
    }
    return lines;
}

}  // namespace vorella
