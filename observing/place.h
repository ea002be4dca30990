// A place of observation, as both skies take it.
//
// The suite's sky (evening_sky.h) counts longitude east-negative and the
// zone as the clock reading at 12:00 UT; the modern sky (modern_sky/
// observer.h) counts longitude east-positive and the zone as clock minus
// UT. A Place holds the user's values once and both sites made from them.
//
// make_place
//   Given:   latitude_degrees    north positive, -90..90
//            longitude_degrees   east positive, -180..180
//            zone_clock_at_ut_noon  1..24, the zone clock when it is 12:00 UT
//            name                shown in the headings; may be empty
//   Returns: Place with both sites. A place other than Jerusalem gets no
//            sunset or moonset offsets (see place.cpp).
#pragma once

#include <string>
#include <vector>

#include "evening_sky.h"
#include "modern_sky/observer.h"

namespace vorella {

struct Place {
    std::string name;                // "" when none was given
    bool is_jerusalem = false;       // the suite's own site, with its own offsets
    double latitude_degrees = 0;     // north positive
    double longitude_degrees = 0;    // east positive
    double zone_clock_at_ut_noon = 12;
    ReferenceSite suite_site;        // for the suite's evening table
    modern_sky::SkySite sky_site;    // for the modern ephemeris
};

inline constexpr double kLowestLatitude = -90;
inline constexpr double kHighestLatitude = 90;
inline constexpr double kWestmostLongitude = -180;
inline constexpr double kEastmostLongitude = 180;
inline constexpr double kFirstZoneClock = 1;
inline constexpr double kLastZoneClock = 24;
inline constexpr double kGreenwichZoneClock = 12;
// Longest place name kept for the headings, characters.
inline constexpr std::size_t kPlaceNameLength = 30;

Place jerusalem_place();
Place make_place(double latitude_degrees, double longitude_degrees, double zone_clock_at_ut_noon,
                 std::string name);

// The zone clock minus UT, hours (+2 for a clock reading 14 at 12:00 UT).
double zone_offset_hours(double zone_clock_at_ut_noon);

// "31.78 N  35.244 E": latitude and longitude with their hemispheres.
std::string coordinates_text(const Place& place);
// "Place: Jerusalem  31.78 N  35.244 E  zone clock 14 at 12:00 UT": the
// name (when there is one), the coordinates and the zone, on as many lines
// of at most 79 characters as they need, later lines under the first.
std::vector<std::string> place_heading_lines(const Place& place);

}  // namespace vorella
