/*
 * Finds a place by name from two sources: the zone tables of tzdata, with one city for each zone,
 * and the suite's gazetteer of towns. find_named_place tries the tables first, then the
 * gazetteer's best match, and last collects close names as suggestions. Each source is read on
 * first use and kept for the rest of the run. A missing file raises no error; its places are
 * simply not found.
 */
#include "named_places.h"

#include <algorithm>
#include <fstream>
#include <set>

#include "gazetteer.h"
#include "installed_files.h"
#include "place.h"

namespace vorella {

namespace {

// The gazetteer's file among the suite's data files.
constexpr const char* kGazetteerFile = "places-1000.txt";

// The tables of tzdata, in the order they are read.
constexpr const char* kZoneTables[] = {"/usr/share/zoneinfo/zone1970.tab", "/usr/share/zoneinfo/zone.tab"};

// The key a name is matched by: lower case, underscores as spaces, one
// blank between words, none around.
std::string match_key(std::string_view text) {
    std::string key;
    for (char c : text) {
        if (c == '_' || c == '\t') c = ' ';
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        // Dropping a blank at the start or after another blank leaves at most one at the end,
        // removed below. "New_York" and " new  york " both become "new york". Only the letters A
        // to Z are lowered, so accented capitals keep their bytes.
        if (c == ' ' && (key.empty() || key.back() == ' ')) continue;
        key += c;
    }
    while (!key.empty() && key.back() == ' ') key.pop_back();
    return key;
}

// "+DDMM" or "+DDMMSS" (latitude, `degree_digits` 2) or "+DDDMM[SS]"
// (longitude, 3) at the start of text; the length read in `used`.
std::optional<double> table_angle(std::string_view text, std::size_t degree_digits, std::size_t& used) {
    if (text.empty() || (text[0] != '+' && text[0] != '-')) return std::nullopt;
    std::size_t digits = 1;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
    // The count began at 1 to step over the sign; from here it is the number of digits alone.
    --digits;
    // Only minutes, or minutes and seconds, may follow the degrees: a latitude has 4 or 6 digits,
    // a longitude 5 or 7. This also keeps the pieces given to stoi complete and short.
    if (digits != degree_digits + 2 && digits != degree_digits + 4) return std::nullopt;
    const auto number = [&](std::size_t from, std::size_t count) {
        return std::stoi(std::string(text.substr(1 + from, count)));
    };
    double degrees = number(0, degree_digits) + number(degree_digits, 2) / 60.0;
    if (digits == degree_digits + 4) degrees += number(degree_digits + 2, 2) / 3600.0;
    used = digits + 1;
    // The sign is applied to the finished sum. "-0030" gives -0.5, whereas a sign read with the
    // degrees would be lost in the zero.
    return text[0] == '-' ? -degrees : degrees;
}

std::vector<NamedPlace> read_tables() {
    std::vector<NamedPlace> places;
    std::set<std::string> zones;
    // The first table to name a zone wins; the second adds only zones not yet taken. A table that
    // cannot be opened yields no lines.
    for (const char* path : kZoneTables) {
        std::ifstream table(path);
        std::string line;
        while (std::getline(table, line)) {
            if (line.empty() || line[0] == '#') continue;
            // codes TAB coordinates TAB zone [TAB comments]
            const std::size_t first_tab = line.find('\t');
            const std::size_t second_tab = line.find('\t', first_tab + 1);
            if (first_tab == std::string::npos || second_tab == std::string::npos) continue;
            const std::size_t third_tab = line.find('\t', second_tab + 1);
            // Without a comment column third_tab is npos, and the huge count that results makes
            // substr take the rest of the line.
            const std::string zone = line.substr(second_tab + 1, third_tab - second_tab - 1);
            const auto coordinates = table_coordinates(std::string_view(line).substr(first_tab + 1, second_tab - first_tab - 1));
            // The insert stands last so that a line with unreadable coordinates does not claim its
            // zone, and a later line can still supply it.
            if (!coordinates || zone.empty() || !zones.insert(zone).second) continue;
            // Without a slash, npos + 1 is 0 and the whole name is taken.
            // "America/Argentina/Buenos_Aires" gives "Buenos Aires"; the zone itself keeps its
            // underscores.
            std::string city = zone.substr(zone.rfind('/') + 1);
            std::replace(city.begin(), city.end(), '_', ' ');
            places.push_back({city, zone, coordinates->latitude_degrees, coordinates->longitude_degrees, {}, {}, {}, 0});
        }
    }
    return places;
}

// The gazetteer installed with the suite, read on the first call; nothing
// when it is missing.
const Gazetteer* installed_gazetteer() {
    // A failed read is remembered too, so a file installed later is not seen until the next start.
    // The returned pointer stays good for the whole run.
    static const std::optional<Gazetteer> gazetteer = [] {
        const std::optional<std::string> path = find_data_file(kGazetteerFile);
        return path ? Gazetteer::read(*path) : std::nullopt;
    }();
    return gazetteer ? &*gazetteer : nullptr;
}

NamedPlace named_town(const GazetteerPlace& town, std::size_t namesakes) {
    // The braces fill the fields by position, so this and the list in read_tables depend on their
    // order in NamedPlace. The height stays unset when the town has no elevation; -400 metres
    // becomes 0.
    NamedPlace place{town.name,    town.zone, town.latitude_degrees, town.longitude_degrees,
                     town.division, town.country, {},             namesakes};
    // Below the sea the horizon dips no further than at sea level.
    if (town.elevation_metres)
        place.height_metres = std::clamp<double>(*town.elevation_metres, 0, kHighestHeightMetres);
    return place;
}

}  // namespace

std::optional<TableCoordinates> table_coordinates(std::string_view text) {
    std::size_t used = 0;
    const std::optional<double> latitude = table_angle(text, 2, used);
    if (!latitude) return std::nullopt;
    std::size_t rest = 0;
    const std::optional<double> longitude = table_angle(text.substr(used), 3, rest);
    // Both angles together must use up the text. In "+404251-0740023" the latitude takes 7
    // characters and the longitude 8, all 15; anything left over rejects the whole.
    if (!longitude || used + rest != text.size()) return std::nullopt;
    return TableCoordinates{*latitude, *longitude};
}

std::string named_place_label(const NamedPlace& place) { return place_label(place.name, place.division, place.country); }

const std::vector<NamedPlace>& named_places() {
    static const std::vector<NamedPlace> places = read_tables();
    return places;
}

PlaceLookup find_named_place(std::string_view name) {
    const std::string key = match_key(name);
    PlaceLookup lookup;
    if (key.empty()) return lookup;
    for (const NamedPlace& place : named_places()) {
        // Either the city or the full zone name matches, "paris" as well as "europe/paris". A
        // match here ends the search, so a gazetteer town of the same name is not reached.
        if (match_key(place.name) == key || match_key(place.zone) == key) {
            lookup.place = place;
            return lookup;
        }
    }
    const Gazetteer* gazetteer = installed_gazetteer();
    if (!gazetteer) return lookup;
    const BestPlace best = gazetteer->best_place(name);
    if (best.place) {
        lookup.place = named_town(*best.place, best.namesakes);
        return lookup;
    }
    // Reached only when no place was found, so a lookup holds a place, suggestions, or neither.
    // Suggestions carry 0 namesakes, as these are not counted for them.
    for (const GazetteerPlace& town : gazetteer->closest_places(name, kClosestPlaces))
        lookup.closest.push_back(named_town(town, 0));
    return lookup;
}

std::vector<GazetteerPlace> gazetteer_places(std::string_view query) {
    const Gazetteer* gazetteer = installed_gazetteer();
    // A missing gazetteer gives the same empty list as a query without matches; the caller cannot
    // tell them apart.
    return gazetteer ? gazetteer->matching_places(query) : std::vector<GazetteerPlace>();
}

}  // namespace vorella
