#include "place_dialogue.h"

#include <cmath>
#include <optional>
#include <string>

#include "named_places.h"
#include "numbers.h"
#include "report.h"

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

double ask_height(Console& console) {
    for (;;) {
        const double height = ask_decimal(console, kHeightPrompt, kNotANumberLine);
        if (height >= 0 && height <= kHighestHeightMetres) return height + 0;  // "-0" is sea level
        put_text(console, Target::screen, kHeightRangeLine, true);
    }
}

// The name as the headings show it: control characters (which would move
// the cursor and spoil the columns) left out, cut to kPlaceNameLength
// bytes without splitting a multi-byte character; the screen says when it
// was cut.
std::string heading_name(Console& console, const std::string& reply) {
    std::string name;
    for (const char c : reply) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7f) name += c;
    }
    if (name.size() > kPlaceNameLength) {
        std::size_t length = kPlaceNameLength;
        while (length > 0 && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80) --length;
        name = trim_blanks(name.substr(0, length));
        put_text(console, Target::screen,
                 "The name is cut to " + std::to_string(kPlaceNameLength) + " characters: " + name,
                 true);
    }
    return trim_blanks(name);
}

// The closest names of the tables, one a line.
void show_closest_names(Console& console, const PlaceLookup& lookup) {
    put_text(console, Target::screen, kClosestNamesLine, true);
    for (const NamedPlace& place : lookup.closest)
        put_text(console, Target::screen, "   " + place.name + " (" + place.zone + ")", true);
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

Place ask_place(Console& console) {
    show_lines(console, kPlaceIntroductionLines);
    for (;;) {
        const std::string reply = ask_text(console, kLatitudePrompt);
        if (reply.empty()) return jerusalem_place();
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
        return *make_named_place(*lookup.place, ask_height(console));
    }
}

}  // namespace vorella
