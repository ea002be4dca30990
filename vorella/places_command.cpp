// vorella places QUERY: the towns of the gazetteer that a name gives, as a
// user needs them to pick one for --place, --mark or the place prompt.
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>

#include "command.h"
#include "markup/markup.h"
#include "named_places.h"
#include "place_options.h"
#include "utf8.h"

namespace vorella {

namespace {

using Json = nlohmann::ordered_json;

// The order of these keys is a contract for the rest of the code: place_fields fills its array in
// it, the text heading and CSV header print it, places_text aligns columns 3 to 5 and 7 by number,
// and places_json reads fields 3 and 4. A key that is added or moved needs all of these changed,
// along with the JSON key names, which are written out by hand.
constexpr const char* kKeys[] = {"name",      "division", "country",    "latitude",  "longitude",
                                 "elevation", "zone",     "population", "matched_by"};
constexpr std::size_t kKeyCount = std::size(kKeys);

// A row of the answer: a town of the gazetteer, or the city of the zone
// tables that --place takes before them (no division, country, elevation
// or population).
struct PlaceRow {
    GazetteerPlace place;
    // A view, not a copy: it points at string literals set in place_rows, so it stays valid
    // however the rows are moved. Text built at run time must not be put here.
    std::string_view matched_by;
};

// Joins two lookups: find_named_place gives the one place --place takes and the closest names,
// gazetteer_places gives the towns. It throws rather than return an empty list, so the formatters
// get at least one row.
std::vector<PlaceRow> place_rows(const std::string& query) {
    std::vector<PlaceRow> rows;
    const PlaceLookup lookup = find_named_place(query);
    // An empty country tells a city of the zone tables from a town. A town found here gets no row,
    // because the loop below lists the towns and it would appear twice.
    if (lookup.place && lookup.place->country.empty()) {
        GazetteerPlace city;
        city.name = lookup.place->name;
        city.latitude_degrees = lookup.place->latitude_degrees;
        city.longitude_degrees = lookup.place->longitude_degrees;
        city.zone = lookup.place->zone;
        // A negative population means none is known; place_fields and places_json both test for
        // below zero. A 0 here would be printed as a real count.
        city.population = -1;
        rows.push_back({city, "zone_table"});
    }
    // The towns keep the order gazetteer_places gives them, behind the city pushed above. Nothing
    // later sorts the rows, so this order is the one the answer shows.
    for (GazetteerPlace& town : gazetteer_places(query)) {
        const std::string_view matched_by = town.matched_by == NameMatch::name ? "name" : "alternate_name";
        rows.push_back({std::move(town), matched_by});
    }
    if (rows.empty()) {
        std::string message = "no place is named '" + query + "'";
        // With two close names A and B the message ends in "; the closest: A; B"; with none it
        // stops after the quoted query.
        for (std::size_t i = 0; i < lookup.closest.size(); ++i)
            message += (i == 0 ? "; the closest: " : "; ") + named_place_label(lookup.closest[i]);
        throw NoAnswer{message};
    }
    return rows;
}

// A place's values in the order of kKeys, as text; empty where there is none.
std::array<std::string, kKeyCount> place_fields(const PlaceRow& row) {
    const GazetteerPlace& place = row.place;
    // GeoNames gives degrees to five decimals (about a metre); so do we.
    const auto degrees = [](double value) {
        // Fixed decimals keep the column even: 2.35 becomes 2.35000. A latitude or longitude such
        // as -179.12345 takes ten characters, well within the buffer.
        char text[32];
        std::snprintf(text, sizeof text, "%.5f", value);
        return std::string(text);
    };
    // One value for each of kKeys, in the same order. A value left out would still compile,
    // leaving the last field empty and the later ones under the wrong key. An elevation of 0 is a
    // value and prints as 0; a missing one gives an empty field.
    return {place.name,
            place.division,
            place.country,
            degrees(place.latitude_degrees),
            degrees(place.longitude_degrees),
            place.elevation_metres ? std::to_string(*place.elevation_metres) : std::string(),
            place.zone,
            place.population < 0 ? std::string() : std::to_string(place.population),
            std::string(row.matched_by)};
}

// A table with a blank column between columns, numbers to the right.
std::string places_text(const std::string& query, const std::vector<PlaceRow>& places) {
    // The heading is row 0, so that the widths below allow for keys longer than their values. The
    // count in the title comes from places and leaves it out.
    std::vector<std::array<std::string, kKeyCount>> rows;
    rows.push_back({});
    for (std::size_t k = 0; k < kKeyCount; ++k) rows.back()[k] = kKeys[k];
    for (const PlaceRow& place : places) rows.push_back(place_fields(place));
    std::array<std::size_t, kKeyCount> widths{};
    // Widths count characters, not bytes: Tromsø has 6 characters in 7 bytes, and counting bytes
    // would push its row out of line.
    for (const auto& row : rows)
        for (std::size_t k = 0; k < kKeyCount; ++k) widths[k] = std::max(widths[k], utf8_length(row[k]));
    const auto right_aligned = [](std::size_t k) { return (k >= 3 && k <= 5) || k == 7; };
    std::string out = "Places named \"" + query + "\": " + std::to_string(places.size()) +
                      ", in the order --place takes them\n";
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t k = 0; k < kKeyCount; ++k) {
            // This cannot go below zero, since the column's width is the largest length found with
            // the same utf8_length.
            const std::string padding(widths[k] - utf8_length(row[k]), ' ');
            if (k > 0) line += "  ";
            line += right_aligned(k) ? padding + row[k] : row[k] + padding;
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out += line + "\n";
    }
    return out;
}

std::string places_csv(const std::vector<PlaceRow>& places) {
    std::string out;
    // Without the std::string this would add two plain character pointers, which does not compile.
    for (std::size_t k = 0; k < kKeyCount; ++k) out += (k > 0 ? "," : "") + std::string(kKeys[k]);
    out += "\r\n";
    for (const PlaceRow& place : places) {
        const auto fields = place_fields(place);
        for (std::size_t k = 0; k < kKeyCount; ++k) out += (k > 0 ? "," : "") + csv_field(fields[k]);
        out += "\r\n";
    }
    return out;
}

// The ordered Json type keeps keys as they are inserted, so the assignments below set the key
// order of the output.
std::string places_json(const std::vector<PlaceRow>& rows) {
    Json array = Json::array();
    for (const PlaceRow& row : rows) {
        const GazetteerPlace& place = row.place;
        const auto fields = place_fields(row);
        Json object = Json::object();
        object["name"] = place.name;
        // A default Json is null: the key stays in the object, so that all rows have the same
        // keys.
        object["division"] = place.division.empty() ? Json() : Json(place.division);
        object["country"] = place.country.empty() ? Json() : Json(place.country);
        // Parsing the formatted text rounds the number: 59.3293812 becomes "59.32938" and is
        // written as 59.32938, the same value as in the CSV.
        object["latitude"] = Json::parse(fields[3]);  // five decimals, as GeoNames gives them
        object["longitude"] = Json::parse(fields[4]);
        object["elevation"] = place.elevation_metres ? Json(*place.elevation_metres) : Json();
        object["zone"] = place.zone;
        object["population"] = place.population < 0 ? Json() : Json(place.population);
        object["matched_by"] = row.matched_by;
        array.push_back(std::move(object));
    }
    return array.dump(2) + "\n";
}

// This command has no options of its own; the function fills the add_options field of
// kPlacesCommand.
void add_options(CLI::App&, CommandLine&) {}

int run(const CommandLine& line) {
    if (line.positionals.empty()) throw UsageError{"give QUERY, a place's name"};
    // Words typed without quotes are one name: vorella places new york.
    std::string query;
    // The blank is added once query has text, so "new" and "york" give "new york" and an empty
    // first word adds no leading blank.
    for (const std::string& word : line.positionals) query += (query.empty() ? "" : " ") + word;
    // A quoted blank argument passes the check above, since it is a positional, and is caught here
    // before the lookup.
    if (query.find_first_not_of(" \t") == std::string::npos) throw UsageError{"QUERY is empty"};
    const std::vector<PlaceRow> places = place_rows(query);
    std::string out;
    switch (line.format) {
        case Format::text: out = places_text(query, places); break;
        case Format::csv: out = places_csv(places); break;
        case Format::json: out = places_json(places); break;
        // The whole text is escaped, as the query and the names may hold characters such as & or
        // <; the pre element keeps the blanks that align the columns.
        case Format::html: out = "<pre class=\"report\">" + markup::escaped(places_text(query, places)) + "</pre>\n"; break;
        // Format::none ends here without output, but the lookup has already run, so an unknown
        // name still throws NoAnswer.
        default: return 0;
    }
    write_answer(line, out);
    return 0;
}

}  // namespace

// A const at namespace level is private to its source file unless declared extern, and the command
// must be reachable from outside.
extern const Command kPlacesCommand = {
    .name = "places",
    .summary = "the towns of the gazetteer a name gives, to pick one for --place",
    .positionals_help = "QUERY",
    .details =
        "The towns of GeoNames' gazetteer of places of more than 1,000 people\n"
        "(installed with the suite) that QUERY names: a name in any case, with or\n"
        "without its accents (tromso, Tromsø), its ASCII name or one of its Latin-\n"
        "script alternate names (Makkah), or the name with its country code (\"Mecca,\n"
        "US\") or with its first-level division's code and its country code (\"Paris,\n"
        "TX, US\"), or with the division's code alone where no country has it\n"
        "(\"Paris, TX\").\n"
        "\n"
        "They are listed in the order --place, --mark and the place prompt of WYSTER\n"
        "and NURVAL take them, the first being the one taken: a city of the zone\n"
        "tables of that name (London, Asia/Kolkata; matched_by zone_table), then the\n"
        "towns of that name, then those that have it only as an alternate name, each\n"
        "the most populous first; but a city that has the name only as an alternate\n"
        "one comes first when it has five times the people of every town of that name\n"
        "(Seville is Sevilla, not Seville, Ohio). The text heading of those answers\n"
        "names a town as \"Mecca, 14, SA\", the query that gives it, and says when\n"
        "others share its name. A name that gives no place exits with status 1,\n"
        "naming the closest five.\n"
        "\n"
        "Keys (csv, json): name, division (null when GeoNames gives none), country\n"
        "(ISO 3166 code; null for a city of the zone tables), latitude and longitude\n"
        "(degrees, north and east positive), elevation (metres; GeoNames' elevation,\n"
        "else its terrain height; null when it has neither), zone (IANA zone name),\n"
        "population (null for a city of the zone tables), matched_by (zone_table,\n"
        "name, alternate_name).\n"
        "\n"
        "Examples:\n"
        "  vorella places paris\n"
        "  vorella places \"Mecca, US\" --format json\n",
    .add_options = add_options,
    .run = run,
};

}  // namespace vorella
