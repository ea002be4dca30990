#include "place_dialogue.h"

#include <optional>
#include <string>

#include "numbers.h"
#include "report.h"

namespace vorella {

namespace {

// The latitude, or nothing for Jerusalem. An empty reply cannot be a
// number here: 0 is the equator.
std::optional<double> ask_latitude(Console& console) {
    for (;;) {
        const std::string reply = ask_text(console, kLatitudePrompt);
        if (reply.empty()) return std::nullopt;
        const std::optional<double> latitude = whole_number_value(reply);
        if (!latitude) {
            put_text(console, Target::screen, kNotANumberLine, true);
        } else if (*latitude < kLowestLatitude || *latitude > kHighestLatitude) {
            put_text(console, Target::screen, kLatitudeRangeLine, true);
        } else {
            return *latitude;
        }
    }
}

double ask_longitude(Console& console) {
    for (;;) {
        const double longitude = ask_number(console, kLongitudePrompt);
        if (longitude >= kWestmostLongitude && longitude <= kEastmostLongitude) return longitude;
        put_text(console, Target::screen, kLongitudeRangeLine, true);
    }
}

// The zone clock at 12:00 UT; 0 (an empty reply) is Greenwich.
double ask_zone_clock(Console& console) {
    show_lines(console, kZoneLines);
    for (;;) {
        double zone = ask_number(console, kZonePrompt);
        if (zone == 0) zone = kGreenwichZoneClock;
        if (zone >= kFirstZoneClock && zone <= kLastZoneClock) return zone;
        put_text(console, Target::screen, kZoneRangeLine, true);
    }
}

// The name as the headings show it: control characters (which would move
// the cursor and spoil the columns) left out, cut to kPlaceNameLength
// bytes without splitting a multi-byte character.
std::string heading_name(const std::string& reply) {
    std::string name;
    for (const char c : reply) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7f) name += c;
    }
    if (name.size() > kPlaceNameLength) {
        std::size_t length = kPlaceNameLength;
        while (length > 0 && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80) --length;
        name.resize(length);
    }
    return trim_blanks(name);
}

}  // namespace

Place ask_place(Console& console) {
    show_lines(console, kPlaceIntroductionLines);
    const std::optional<double> latitude = ask_latitude(console);
    if (!latitude) return jerusalem_place();
    const double longitude = ask_longitude(console);
    const double zone = ask_zone_clock(console);
    const std::string name = heading_name(ask_text(console, kPlaceNamePrompt));
    return make_place(*latitude, longitude, zone, name);
}

}  // namespace vorella
