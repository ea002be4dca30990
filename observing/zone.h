// Time zones of the place programs and the command line: a fixed offset
// from UTC ("+02:00", "-0530", "Z") or a name of the system's zone database
// ("Europe/Paris"), whose offset changes with daylight saving time: in
// every year, the years after the zone's listed changes by the rule its file
// gives for them. Loading a zone reads that zone's file only.
//
// parse_zone
//   Given:   text   an offset from -12:00 to +14:00 ("+HH:MM", "+HHMM",
//                   "+HH", "Z", "UTC") or a zone name, matched as written and
//                   then without regard to case
//   Returns: the Zone, or nothing for any other text
//
// offset_seconds_at, offset_minutes_at
//   The zone's clock minus UTC at an instant (Julian Date UT; or a day
//   number and minutes after its UTC midnight), in seconds or whole minutes.
//   Before a zone's first rule the database gives the place's local mean
//   time, an offset with seconds.
//
// zone_rule
//   The zone as the modern sky counts civil days by it (modern_sky/
//   zone_clock.h); a fixed zone needs none and gives null.
//
// zone_offsets_between
//   Given:   zone, begin and end (Julian Dates UT)
//   Returns: the offset in force at begin, then each change before end, in
//            time order: the instant of the change and the offset from then.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modern_sky/zone_clock.h"

namespace vorella {

class NamedZone;  // a zone of the database, read from its own file (zone.cpp)

struct Zone {
    std::string text;                         // as the headings name it: the zone name, or "UTC+02:00"
    std::optional<int> fixed_offset_minutes;  // an offset zone
    std::shared_ptr<const NamedZone> named;   // a zone of the database
};

inline constexpr int kLowestOffsetMinutes = -12 * 60;
inline constexpr int kHighestOffsetMinutes = 14 * 60;

std::optional<Zone> parse_zone(std::string_view text);
Zone fixed_zone(int offset_minutes);

double offset_seconds_at(const Zone& zone, double jd_ut);
int offset_minutes_at(const Zone& zone, double utc_day_number, int utc_minute_of_day);

std::shared_ptr<const modern_sky::ZoneRule> zone_rule(const Zone& zone);

struct ZoneOffset {
    double from_jd_ut = 0;
    double offset_seconds = 0;
};
std::vector<ZoneOffset> zone_offsets_between(const Zone& zone, double begin_jd_ut, double end_jd_ut);

// "UTC+05:30", "UTC-04:56:02" (seconds only where there are any).
std::string utc_offset_text(double offset_seconds);

}  // namespace vorella
