/*
 * Turns a zone given as text into a Zone and later answers its offset from UTC at a given moment.
 * parse_zone tries the text as an offset first and asks the zone database only when that fails. A
 * Zone it returns therefore has either fixed_offset_minutes or named set, and offset_minutes_at
 * relies on this: without a fixed offset it follows named unchecked.
 */
#include "zones.h"

#include <chrono>
#include <stdexcept>

#include <date/tz.h>

namespace vorella {

namespace {

// The day number of 1 January 1970, the epoch of the zone database's clock.
constexpr double kUnixEpochDayNumber = 2440588;
constexpr int kLowestOffsetMinutes = -12 * 60;
constexpr int kHighestOffsetMinutes = 14 * 60;

// Empty text is refused, so "+:30" fails here and std::stoi never gets an empty string.
bool all_digits(std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// "+HH:MM", "+HHMM", "+HH", and "Z" or "UTC" for no offset.
std::optional<int> parse_offset(std::string_view text) {
    if (text == "Z" || text == "UTC") return 0;
    if (text.size() < 2 || (text[0] != '+' && text[0] != '-')) return std::nullopt;
    const int sign = text[0] == '-' ? -1 : 1;
    std::string_view rest = text.substr(1);
    std::string_view hours = rest;
    std::string_view minutes = "00";
    // Without a colon only four characters are split: "+0530" gives "05" and "30", while "+530"
    // stays whole as hours and fails the length test below.
    if (const std::size_t colon = rest.find(':'); colon != std::string_view::npos) {
        hours = rest.substr(0, colon);
        minutes = rest.substr(colon + 1);
    } else if (rest.size() == 4) {
        hours = rest.substr(0, 2);
        minutes = rest.substr(2);
    }
    if (!all_digits(hours) || hours.size() > 2 || !all_digits(minutes) || minutes.size() != 2) return std::nullopt;
    const int h = std::stoi(std::string(hours));
    const int m = std::stoi(std::string(minutes));
    if (m >= 60) return std::nullopt;
    // The sign covers hours and minutes together: "-0530" is -(5 * 60 + 30) = -330.
    const int offset = sign * (h * 60 + m);
    if (offset < kLowestOffsetMinutes || offset > kHighestOffsetMinutes) return std::nullopt;
    return offset;
}

}  // namespace

std::optional<Zone> parse_zone(std::string_view text) {
    Zone zone;
    zone.text = std::string(text);
    if (const auto offset = parse_offset(text)) {
        zone.fixed_offset_minutes = offset;
        return zone;
    }
    // A zone name is looked up in the database, never opened as a path.
    if (text.empty() || text.find("..") != std::string_view::npos || text.front() == '/') return std::nullopt;
    try {
        // locate_zone throws on an unknown name. The database owns the zone it returns, so a Zone
        // must not free it.
        zone.named = date::locate_zone(std::string(text));
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return zone;
}

int offset_minutes_at(const Zone& zone, double utc_day_number, int utc_minute_of_day) {
    if (zone.fixed_offset_minutes) return *zone.fixed_offset_minutes;
    // Day 2440589 at minute 90 is 1 day after the epoch, thus 86400 + 5400 = 91800 seconds.
    const auto days = static_cast<long long>(utc_day_number - kUnixEpochDayNumber);
    const date::sys_seconds moment{std::chrono::seconds{days * 86400 + utc_minute_of_day * 60LL}};
    const date::sys_info info = zone.named->get_info(moment);
    return static_cast<int>(std::chrono::duration_cast<std::chrono::minutes>(info.offset).count());
}

}  // namespace vorella
