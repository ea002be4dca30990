#include "zone.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <date/tz.h>

#include "civil_days.h"

namespace vorella {

namespace {

// The Julian Date of 1970-01-01 00:00 UTC, the epoch of the zone database's clock.
constexpr double kUnixEpochJd = 2440587.5;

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
    const int offset = sign * (h * 60 + m);
    if (offset < kLowestOffsetMinutes || offset > kHighestOffsetMinutes) return std::nullopt;
    return offset;
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_without_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// A zone of the database by its name, or null: as written, then without
// regard to case ("europe/london"). A name is looked up, never opened as a path.
const date::time_zone* named_zone(std::string_view text) {
    if (text.empty() || text.find("..") != std::string_view::npos || text.front() == '/') return nullptr;
    try {
        return date::locate_zone(std::string(text));
    } catch (const std::exception&) {
    }
    try {
        for (const date::time_zone& zone : date::get_tzdb().zones)
            if (same_without_case(zone.name(), text)) return &zone;
    } catch (const std::exception&) {
    }
    return nullptr;
}

date::sys_seconds sys_seconds_of(double jd_ut) {
    return date::sys_seconds{std::chrono::seconds{static_cast<long long>(std::floor((jd_ut - kUnixEpochJd) * kSecondsPerDay))}};
}

double jd_of(date::sys_seconds moment) {
    return kUnixEpochJd + static_cast<double>(moment.time_since_epoch().count()) / kSecondsPerDay;
}

// A zone name's clock for the modern sky.
class NamedZoneRule final : public modern_sky::ZoneRule {
public:
    explicit NamedZoneRule(const date::time_zone* zone) : zone_(zone) {}

    double offset_hours_at(double jd_ut) const override {
        return static_cast<double>(zone_->get_info(sys_seconds_of(jd_ut)).offset.count()) / 3600.0;
    }

    double instant_of_clock(double clock_jd) const override {
        const double seconds = (clock_jd - kUnixEpochJd) * kSecondsPerDay;
        const double whole = std::floor(seconds);
        const date::local_seconds reading{std::chrono::seconds{static_cast<long long>(whole)}};
        const date::local_info info = zone_->get_info(reading);
        if (info.result == date::local_info::nonexistent) return jd_of(info.first.end);
        // Unique, or shown twice: the earlier instant is the one on the offset before the change.
        const date::sys_seconds moment{reading.time_since_epoch() - info.first.offset};
        return jd_of(moment) + (seconds - whole) / kSecondsPerDay;
    }

private:
    const date::time_zone* zone_;
};

}  // namespace

Zone fixed_zone(int offset_minutes) {
    Zone zone;
    zone.fixed_offset_minutes = offset_minutes;
    zone.text = utc_offset_text(offset_minutes * 60.0);
    return zone;
}

std::optional<Zone> parse_zone(std::string_view text) {
    if (const auto offset = parse_offset(text)) return fixed_zone(*offset);
    const date::time_zone* named = named_zone(text);
    if (!named) return std::nullopt;
    Zone zone;
    zone.named = named;
    zone.text = std::string(named->name());
    return zone;
}

double offset_seconds_at(const Zone& zone, double jd_ut) {
    if (zone.fixed_offset_minutes) return *zone.fixed_offset_minutes * 60.0;
    return static_cast<double>(zone.named->get_info(sys_seconds_of(jd_ut)).offset.count());
}

int offset_minutes_at(const Zone& zone, double utc_day_number, int utc_minute_of_day) {
    if (zone.fixed_offset_minutes) return *zone.fixed_offset_minutes;
    // Whole seconds from the epoch: the day number of 1 January 1970 is 2440588.
    const auto days = static_cast<long long>(utc_day_number - (kUnixEpochJd + 0.5));
    const date::sys_seconds moment{std::chrono::seconds{days * kSecondsPerDay + utc_minute_of_day * 60LL}};
    const date::sys_info info = zone.named->get_info(moment);
    return static_cast<int>(std::chrono::duration_cast<std::chrono::minutes>(info.offset).count());
}

std::shared_ptr<const modern_sky::ZoneRule> zone_rule(const Zone& zone) {
    if (!zone.named) return nullptr;
    return std::make_shared<NamedZoneRule>(zone.named);
}

std::vector<ZoneOffset> zone_offsets_between(const Zone& zone, double begin_jd_ut, double end_jd_ut) {
    std::vector<ZoneOffset> offsets = {{begin_jd_ut, offset_seconds_at(zone, begin_jd_ut)}};
    if (!zone.named) return offsets;
    date::sys_info info = zone.named->get_info(sys_seconds_of(begin_jd_ut));
    while (jd_of(info.end) < end_jd_ut) {
        const date::sys_seconds change = info.end;
        info = zone.named->get_info(change);
        const double seconds = static_cast<double>(info.offset.count());
        // A change of the zone's name or abbreviation alone keeps the clock.
        if (seconds != offsets.back().offset_seconds) offsets.push_back({jd_of(change), seconds});
    }
    return offsets;
}

std::string utc_offset_text(double offset_seconds) {
    const long total = std::lround(std::fabs(offset_seconds));
    char text[32];
    const char sign = offset_seconds < 0 ? '-' : '+';
    if (total % 60 != 0) {
        std::snprintf(text, sizeof text, "UTC%c%02ld:%02ld:%02ld", sign, total / 3600, total / 60 % 60, total % 60);
    } else {
        std::snprintf(text, sizeof text, "UTC%c%02ld:%02ld", sign, total / 3600, total / 60 % 60);
    }
    return text;
}

}  // namespace vorella
