#include "place.h"
#include "line_width.h"

#include <cmath>
#include <cstdio>


namespace vorella {

namespace {

// Jerusalem keeps the suite's own site: its sunset and moonset offsets
// (half a minute and 1.45 minutes) were fitted to what was seen from there
// and belong to that site and its horizon. Elsewhere nothing is known of
// the horizon, so the suite's formulae are taken as they stand: a sea
// horizon and no offsets.
constexpr double kOtherPlaceSunsetOffsetMinutes = 0;
constexpr double kOtherPlaceMoonsetOffsetMinutes = 0;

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

}  // namespace

double zone_offset_hours(double zone_clock_at_ut_noon) { return zone_clock_at_ut_noon - kGreenwichZoneClock; }

Place jerusalem_place() {
    Place place;
    place.name = "Jerusalem";
    place.is_jerusalem = true;
    place.suite_site = jerusalem_site();
    place.sky_site = modern_sky::jerusalem_sky_site();
    place.latitude_degrees = place.sky_site.latitude_degrees;
    place.longitude_degrees = place.sky_site.longitude_degrees;
    place.zone_clock_at_ut_noon = place.suite_site.zone_clock_at_ut_noon;
    return place;
}

Place make_place(double latitude_degrees, double longitude_degrees, double zone_clock_at_ut_noon,
                 std::string name) {
    Place place;
    place.name = std::move(name);
    place.latitude_degrees = latitude_degrees;
    place.longitude_degrees = longitude_degrees;
    place.zone_clock_at_ut_noon = zone_clock_at_ut_noon;
    place.suite_site = make_reference_site(-longitude_degrees, latitude_degrees, zone_clock_at_ut_noon,
                                           kOtherPlaceSunsetOffsetMinutes, kOtherPlaceMoonsetOffsetMinutes);
    place.sky_site = {latitude_degrees, longitude_degrees, zone_offset_hours(zone_clock_at_ut_noon)};
    return place;
}

std::string coordinates_text(const Place& place) {
    return hemisphere_text(place.latitude_degrees, 'N', 'S') + "  " +
           hemisphere_text(place.longitude_degrees, 'E', 'W');
}

std::vector<std::string> place_heading_lines(const Place& place) {
    constexpr std::string_view kLabel = "Place: ";
    constexpr std::size_t kLongestLine = kColumnsPerLine - 1;  // a full line would wrap
    std::vector<std::string> pieces;
    if (!place.name.empty()) pieces.push_back(place.name);
    pieces.push_back(coordinates_text(place));
    pieces.push_back("zone clock " + typed_digits(place.zone_clock_at_ut_noon) + " at 12:00 UT");
    std::vector<std::string> lines = {std::string(kLabel) + pieces.front()};
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        if (lines.back().size() + 2 + pieces[i].size() <= kLongestLine) {
            lines.back() += "  " + pieces[i];
        } else {
            lines.push_back(std::string(kLabel.size(), ' ') + pieces[i]);
        }
    }
    return lines;
}

}  // namespace vorella
