// Places by name: the principal place of every zone of the system's zone
// database, with its coordinates, from tzdata's zone1970.tab and zone.tab
// (/usr/share/zoneinfo, the folder the zone library reads), and the
// world's towns of the gazetteer installed with the suite (gazetteer.h,
// share/vorella/places-1000.txt).
//
// find_named_place
//   Given:   name   the zone's city ("London", "new york", "Sao_Paulo") or
//                   the whole zone name ("America/New_York"), in any case,
//                   spaces for underscores, blanks around ignored; else a
//                   town of the gazetteer as it takes one ("Mecca",
//                   "tromso", "Mecca, US", "Paris, TX, US")
//   Returns: PlaceLookup: the place of the zone tables when the name is one
//            of them exactly, as it always was; otherwise the gazetteer's
//            best place with its count of namesakes; otherwise the
//            gazetteer's closest names (gazetteer.h), at most
//            kClosestPlaces
//   Notes:   the tables and the gazetteer are read once, on the first call;
//            what cannot be read knows no name.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gazetteer.h"

namespace vorella {

struct NamedPlace {
    std::string name;              // the city of the zone: "New York"; the town: "Mecca"
    std::string zone;              // its zone name: "America/New_York"
    double latitude_degrees = 0;   // north positive
    double longitude_degrees = 0;  // east positive
    // A town of the gazetteer's codes; empty for a city of the zone tables.
    std::string division;                 // first-level division: "CA", "14"; may be empty
    std::string country;                  // ISO 3166: "US"
    std::optional<double> height_metres;  // the gazetteer's, 0..kHighestHeightMetres
    std::size_t namesakes = 0;            // others of the gazetteer the name gives
};

// What the headings show: the name, with a town's division and country
// ("Mecca, 14, SA", place_label in gazetteer.h).
std::string named_place_label(const NamedPlace& place);

inline constexpr std::size_t kClosestPlaces = 5;

struct PlaceLookup {
    std::optional<NamedPlace> place;
    std::vector<NamedPlace> closest;
};

PlaceLookup find_named_place(std::string_view name);

// Every town of the installed gazetteer that the query names, best first
// (Gazetteer::matching_places); empty when it is missing or names none.
std::vector<GazetteerPlace> gazetteer_places(std::string_view query);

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
