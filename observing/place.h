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
//            zone                the clock of its times (zone.h): a fixed
//                                offset, or a zone name with its daylight
//                                saving time
//            name                shown in the headings; may be empty
//            height_metres       above the sea, 0..kHighestHeightMetres; it
//                                dips the horizon of the modern rising and
//                                setting
//   Returns: Place with both sites. A place other than Jerusalem gets no
//            sunset or moonset offsets (see place.cpp).
//
// suite_site_on_clock
//   The suite's site of the place with its times on a clock of the given
//   offset (hours, clock minus UT): the suite's evening table keeps one
//   clock a table, and a zone with daylight saving time has two. At
//   Jerusalem the site keeps its own sunset and moonset offsets.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "evening_sky.h"
#include "modern_sky/observer.h"
#include "named_places.h"
#include "zone.h"

namespace vorella {

struct Place {
    std::string name;                // "" when none was given
    bool is_jerusalem = false;       // the suite's own site, with its own offsets
    double latitude_degrees = 0;     // north positive
    double longitude_degrees = 0;    // east positive
    double height_metres = 0;
    std::size_t namesakes = 0;       // other towns of the gazetteer its name gives
    Zone zone;
    ReferenceSite suite_site;        // for the suite's evening table; a zone name's clock at noon UT of 1 January 2000
    modern_sky::SkySite sky_site;    // for the modern ephemeris, on the zone's clock in force
};

inline constexpr double kLowestLatitude = -90;
inline constexpr double kHighestLatitude = 90;
inline constexpr double kWestmostLongitude = -180;
inline constexpr double kEastmostLongitude = 180;
inline constexpr double kHighestHeightMetres = 9000;
inline constexpr double kFirstZoneClock = 1;
inline constexpr double kLastZoneClock = 24;
inline constexpr double kGreenwichZoneClock = 12;
// Longest place name kept for the headings, characters.
inline constexpr std::size_t kPlaceNameLength = 30;

Place jerusalem_place();
Place make_place(double latitude_degrees, double longitude_degrees, const Zone& zone, std::string name,
                 double height_metres = 0);
// A place by name (named_places.h) on its zone's clock, its coordinates to
// the ten-thousandth of a degree (11 m) the headings show, named by its
// label, at the height given, else its own (the gazetteer's), else at sea
// level; nothing when the zone database lacks its zone.
std::optional<Place> make_named_place(const NamedPlace& named, std::optional<double> height_metres = std::nullopt);
// The same place on another clock.
Place place_on_zone(const Place& place, const Zone& zone);

ReferenceSite suite_site_on_clock(const Place& place, double offset_hours);

// The zone of the old reply: the zone clock's reading at 12:00 UT, 1..24
// (14 is UTC+02:00), to the minute.
Zone zone_of_clock_reading(double zone_clock_at_ut_noon);

// "31.78 N  35.244 E": latitude and longitude with their hemispheres.
std::string coordinates_text(const Place& place);
// "Place: Jerusalem  31.78 N  35.244 E  zone UTC+02:00": the name (when
// there is one, and that it is the most populous of its namesakes when it
// has some), the coordinates, the height (when above the sea) and the
// zone with the offsets its clock shows from begin to end (Julian Dates UT)
// and when they change, on as many lines of at most 79 characters as they
// need, later lines under the first.
std::vector<std::string> place_heading_lines(const Place& place, double begin_jd_ut, double end_jd_ut);
// "333 m": a height as the headings write it.
std::string height_text(double height_metres);
// "most populous of 13 so named": what is said of a town with namesakes.
std::string namesakes_text(const Place& place);

}  // namespace vorella
