#include "place_dialogue.h"

#include <cmath>
#include <optional>
#include <string>

#include "named_places.h"
#include "numbers.h"
#include "report.h"
#include "utf8.h"

namespace vorella {

namespace {

// Whether a reply begins as a number does: a sign, a point or a digit.
bool looks_like_a_number(const std::string& reply) {
    return !reply.empty() && (reply[0] == '+' || reply[0] == '-' || reply[0] == '.' || (reply[0] >= '0' && reply[0] <= '9'));
}

// Asks until the reply is a number as a whole (an empty reply is 0); any
// other reply writes the line that names the form wanted.
double ask_decimal(Console& console, std::string_view prompt, std::string_view form_line) {
    for (;;) {
        const std::optional<double> value = whole_number_value(ask_text(console, prompt));
        if (value) return *value;
        put_text(console, Target::screen, form_line, true);
    }
}

double ask_longitude(Console& console) {
    for (;;) {
        const double longitude = ask_decimal(console, kLongitudePrompt, kLongitudeFormLine);
        if (longitude >= kWestmostLongitude && longitude <= kEastmostLongitude) return longitude;
        put_text(console, Target::screen, kLongitudeRangeLine, true);
    }
}

// The height; an empty reply is the place's own height when it has one
// (a town of the gazetteer), else sea level.
double ask_height(Console& console, std::optional<double> own_height = std::nullopt) {
    const std::string prompt = own_height ? std::string(kOwnHeightPromptStart) + height_text(*own_height) + "): "
                                          : std::string(kHeightPrompt);
    for (;;) {
        const std::string reply = ask_text(console, prompt);
        if (reply.empty() && own_height) return *own_height;
        const std::optional<double> value = whole_number_value(reply);
        if (!value) {
            put_text(console, Target::screen, kNotANumberLine, true);
            continue;
        }
        const double height = *value;
        if (height >= 0 && height <= kHighestHeightMetres) return height + 0;  // "-0" is sea level
        put_text(console, Target::screen, kHeightRangeLine, true);
    }
}

// The name as the headings show it: control characters (which would move
// the cursor and spoil the columns) left out, cut to kPlaceNameLength
// characters, never inside one; the screen says when it was cut.
std::string heading_name(Console& console, const std::string& reply) {
    std::string name;
    for (const char c : reply) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7f) name += c;
    }
    if (utf8_length(name) > kPlaceNameLength) {
        name = trim_blanks(std::string(utf8_prefix(name, kPlaceNameLength)));
        put_text(console, Target::screen,
                 "The name is cut to " + std::to_string(kPlaceNameLength) + " characters: " + name,
                 true);
    }
    return trim_blanks(name);
}

// The closest names, one a line, as a reply that gives each.
void show_closest_names(Console& console, const PlaceLookup& lookup) {
    put_text(console, Target::screen, kClosestNamesLine, true);
    for (const NamedPlace& place : lookup.closest)
        put_text(console, Target::screen, "   " + named_place_label(place) + " (" + place.zone + ")", true);
}

// Which of its namesakes a town is, and how to ask for another.
void show_namesakes(Console& console, const NamedPlace& place) {
    put_text(console, Target::screen,
             named_place_label(place) + ": the most populous of " + std::to_string(place.namesakes + 1) + " places so named.", true);
    for (std::string_view line : kNamesakeLines) put_text(console, Target::screen, line, true);
}

// A place typed as latitude, longitude, zone, name and height.
Place ask_coordinates(Console& console, double latitude) {
    const double longitude = ask_longitude(console);
    const Zone zone = ask_zone(console);
    const std::string name = heading_name(console, ask_text(console, kPlaceNamePrompt));
    return make_place(latitude, longitude, zone, name, ask_height(console));
}

}  // namespace

Zone ask_zone(Console& console) {
    show_lines(console, kZoneLines);
    for (;;) {
        const std::string reply = ask_text(console, kZonePrompt);
        if (reply.empty()) return fixed_zone(0);
        // A sign makes an offset ("+14" is UTC+14:00); a number without one
        // is the clock's reading (14 is UTC+02:00).
        const bool signed_reply = reply[0] == '+' || reply[0] == '-';
        const std::optional<double> clock = signed_reply ? std::nullopt : whole_number_value(reply);
        if (clock && *clock >= kFirstZoneClock && *clock <= kLastZoneClock) return zone_of_clock_reading(*clock);
        if (!clock) {
            if (const std::optional<Zone> zone = parse_zone(reply)) return *zone;
        }
        put_text(console, Target::screen, kZoneRangeLine, true);
    }
}

std::optional<Place> ask_place(Console& console) {
    show_lines(console, kPlaceIntroductionLines);
    for (;;) {
        const std::string reply = ask_text(console, kLatitudePrompt);
        if (reply.empty()) return jerusalem_place();
        if (is_letter_reply(reply, 'X')) return std::nullopt;
        if (const std::optional<double> latitude = whole_number_value(reply)) {
            if (*latitude < kLowestLatitude || *latitude > kHighestLatitude) {
                put_text(console, Target::screen, kLatitudeRangeLine, true);
                continue;
            }
            return ask_coordinates(console, *latitude);
        }
        if (looks_like_a_number(reply)) {
            put_text(console, Target::screen, kLatitudeFormLine, true);
            continue;
        }
        const PlaceLookup lookup = find_named_place(reply);
        if (!lookup.place) {
            show_closest_names(console, lookup);
            continue;
        }
        if (!parse_zone(lookup.place->zone)) {
            put_text(console, Target::screen, "The zone " + lookup.place->zone + " is not in the zone database.", true);
            continue;
        }
        if (lookup.place->namesakes > 0) show_namesakes(console, *lookup.place);
        return make_named_place(*lookup.place, ask_height(console, lookup.place->height_metres));
    }
}

}  // namespace vorella
