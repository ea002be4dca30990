// Time zones for timed events: a fixed offset from UTC ("+02:00", "-0530",
// "Z") or a name of the system's zone database ("Europe/Paris"), whose
// offset changes with daylight saving time.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace date {
class time_zone;
}

namespace vorella {

struct Zone {
    std::string text;                        // as given
    std::optional<int> fixed_offset_minutes;  // an offset zone
    const date::time_zone* named = nullptr;  // a zone of the database
};

// Nothing when the text is neither an offset from -12:00 to +14:00 nor a
// zone name the database knows.
std::optional<Zone> parse_zone(std::string_view text);

// The zone's offset from UTC, in minutes, at a moment given in UTC as a
// day number and minutes after midnight.
int offset_minutes_at(const Zone& zone, double utc_day_number, int utc_minute_of_day);

}  // namespace vorella
