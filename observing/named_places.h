// Places by name: the principal place of every zone of the system's zone
// database, with its coordinates, from tzdata's zone1970.tab and zone.tab
// (/usr/share/zoneinfo, the folder the zone library reads).
//
// find_named_place
//   Given:   name   the zone's city ("London", "new york", "Sao_Paulo") or
//                   the whole zone name ("America/New_York"), in any case,
//                   spaces for underscores, blanks around ignored
//   Returns: PlaceLookup: the place when the name is one of them exactly;
//            otherwise, best first, the closest names (a name that begins
//            with or holds what was typed before the others, then by the
//            fewest letters to change), at most kClosestPlaces
//   Notes:   the tables are read once, on the first call; when they cannot
//            be read every name is unknown and there are no closest names.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorella {

struct NamedPlace {
    std::string name;              // the city of the zone: "New York"
    std::string zone;              // its zone name: "America/New_York"
    double latitude_degrees = 0;   // north positive
    double longitude_degrees = 0;  // east positive
};

inline constexpr std::size_t kClosestPlaces = 5;

struct PlaceLookup {
    std::optional<NamedPlace> place;
    std::vector<NamedPlace> closest;
};

PlaceLookup find_named_place(std::string_view name);

// Every place of the tables, in the order of zone1970.tab, then those of
// zone.tab it does not list.
const std::vector<NamedPlace>& named_places();

// One line of a table: "+4230+00131", degrees and minutes (and seconds)
// with their signs; nothing when the text is not of that form.
struct TableCoordinates {
    double latitude_degrees = 0;
    double longitude_degrees = 0;
};
std::optional<TableCoordinates> table_coordinates(std::string_view text);

}  // namespace vorella
