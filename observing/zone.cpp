#include "zone.h"

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <absl/time/civil_time.h>
#include <absl/time/time.h>

#include "civil_days.h"

namespace vorella {

namespace {

// The Julian Date of 1970-01-01 00:00 UTC, the epoch of the zone database's clock.
constexpr double kUnixEpochJd = 2440587.5;

// Empty text is refused, and so is a second sign as in "+-5", so that std::stoi in parse_offset
// gets plain digits only.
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
    // "+5:30" splits at the colon and "+0530" after two digits; anything else is taken as hours
    // alone, so "+14" is 14:00 and "+530" fails the length test below.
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
    // The sign applies to the whole sum: "-0330" is -(3 * 60 + 30) = -210 minutes, not -180 + 30.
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

// The folder of the system's zone database, as the zone library reads it.
std::string zone_folder() {
    const char* folder = std::getenv("TZDIR");
    return folder && *folder ? folder : "/usr/share/zoneinfo";
}

// A name as the zone database spells its zones: parts of letters, digits,
// '_', '-' and '+' between single slashes ("America/Argentina/Buenos_Aires").
// It is looked up in the database's folder, never read as a path of its own
// ("/etc/passwd", "../x", "file:x"), and the folders and files that hold no
// zone of their own (the leap-second and POSIX copies, the factory zone, the
// machine's local time) are none.
bool zone_name_shaped(std::string_view text) {
    if (text.empty() || text.front() == '/' || text.back() == '/' || text.find("//") != std::string_view::npos)
        return false;
    for (const char c : text) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!letter && !(c >= '0' && c <= '9') && c != '_' && c != '-' && c != '+' && c != '/') return false;
    }
    if (text.front() == '-' || text.front() == '+') return false;
    const std::string_view first = text.substr(0, text.find('/'));
    for (const std::string_view none : {"right", "posix", "posixrules", "Factory", "localtime"})
        if (first == none) return false;
    return true;
}

std::optional<absl::TimeZone> load_named_zone(const std::string& name) {
    if (!zone_name_shaped(name)) return std::nullopt;
    absl::TimeZone zone;
    if (!absl::LoadTimeZone(name, &zone)) return std::nullopt;
    return zone;
}

// The database's spelling of a name typed without regard to case
// ("europe/london"): the folder's files are listed, and only one is read.
std::optional<std::string> name_of_any_case(std::string_view text) {
    std::error_code error;
    const std::filesystem::path folder = zone_folder();
    for (auto entry = std::filesystem::recursive_directory_iterator(folder, error);
         !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
        const std::string name = entry->path().lexically_relative(folder).generic_string();
        if (entry->is_directory(error)) {
            if (!zone_name_shaped(name)) entry.disable_recursion_pending();
            continue;
        }
        if (same_without_case(name, text)) return name;
    }
    return std::nullopt;
}

double unix_seconds_of(double jd_ut) { return (jd_ut - kUnixEpochJd) * kSecondsPerDay; }

absl::Time whole_second_of(double jd_ut) {
    return absl::FromUnixSeconds(static_cast<std::int64_t>(std::floor(unix_seconds_of(jd_ut))));
}

double jd_of(absl::Time moment) { return kUnixEpochJd + static_cast<double>(absl::ToUnixSeconds(moment)) / kSecondsPerDay; }

}  // namespace

// A zone of the database: its clock for the modern sky, and its offsets and
// changes for the headings. Through the zone's file, whose last line gives
// the rule of the years after its listed changes.
class NamedZone final : public modern_sky::ZoneRule {
public:
    explicit NamedZone(absl::TimeZone zone) : zone_(zone) {}

    int offset_seconds_at(absl::Time moment) const { return zone_.At(moment).offset; }

    double offset_hours_at(double jd_ut) const override { return offset_seconds_at(whole_second_of(jd_ut)) / 3600.0; }

    double instant_of_clock(double clock_jd) const override {
        const double seconds = unix_seconds_of(clock_jd);
        const double whole = std::floor(seconds);
        const absl::CivilSecond reading =
            absl::CivilSecond(1970, 1, 1, 0, 0, 0) + static_cast<std::int64_t>(whole);
        const absl::TimeZone::TimeInfo info = zone_.At(reading);
        if (info.kind == absl::TimeZone::TimeInfo::SKIPPED) return jd_of(info.trans);
        // Unique, or shown twice: the earlier instant is the one on the offset before the change.
        return jd_of(info.pre) + (seconds - whole) / kSecondsPerDay;
    }

    // The first change of offset after `moment` and before `end`, or nothing.
    std::optional<absl::Time> next_change(absl::Time moment, absl::Time end) const {
        absl::TimeZone::CivilTransition change;
        if (zone_.NextTransition(moment, &change)) {
            const absl::Time at = zone_.At(change.to).trans;
            return at < end ? std::optional<absl::Time>(at) : std::nullopt;
        }
        // Past the changes the library lists (those of the file and 400 years
        // of its rule after them) the rule still gives every offset: a change
        // is found by steps shorter than any time between two changes, then
        // to the second by halving.
        const int offset = offset_seconds_at(moment);
        for (absl::Time step = moment; step < end; step += kSearchStep) {
            absl::Time after = std::min(step + kSearchStep, end);
            if (offset_seconds_at(after) == offset) continue;
            absl::Time before = step;  // the old offset at before, a new one at after
            while (after - before > absl::Seconds(1)) {
                const absl::Time middle = before + (after - before) / 2;
                (offset_seconds_at(middle) == offset ? before : after) = middle;
            }
            return after < end ? std::optional<absl::Time>(after) : std::nullopt;
        }
        return std::nullopt;
    }

private:
    static constexpr absl::Duration kSearchStep = absl::Hours(6);
    absl::TimeZone zone_;
};

// The range is not checked here but in parse_offset. The null pointer left in named is what
// zone_rule and zone_offsets_between take as a fixed zone.
Zone fixed_zone(int offset_minutes) {
    Zone zone;
    zone.fixed_offset_minutes = offset_minutes;
    zone.text = utc_offset_text(offset_minutes * 60.0);
    return zone;
}

std::optional<Zone> parse_zone(std::string_view text) {
    if (const auto offset = parse_offset(text)) return fixed_zone(*offset);
    std::string name(text);
    std::optional<absl::TimeZone> named = load_named_zone(name);
    if (!named && zone_name_shaped(text)) {
        if (const std::optional<std::string> spelled = name_of_any_case(text)) {
            name = *spelled;
            named = load_named_zone(name);
        }
    }
    if (!named) return std::nullopt;
    Zone zone;
    zone.named = std::make_shared<const NamedZone>(*named);
    zone.text = name;
    return zone;
}

double offset_seconds_at(const Zone& zone, double jd_ut) {
    if (zone.fixed_offset_minutes) return *zone.fixed_offset_minutes * 60.0;
    return zone.named->offset_seconds_at(whole_second_of(jd_ut));
}

int offset_minutes_at(const Zone& zone, double utc_day_number, int utc_minute_of_day) {
    if (zone.fixed_offset_minutes) return *zone.fixed_offset_minutes;
    // Whole seconds from the epoch: the day number of 1 January 1970 is 2440588.
    const auto days = static_cast<long long>(utc_day_number - (kUnixEpochJd + 0.5));
    const absl::Time moment = absl::FromUnixSeconds(days * kSecondsPerDay + utc_minute_of_day * 60LL);
    // Whole minutes toward zero, as the clock's minutes are counted.
    return zone.named->offset_seconds_at(moment) / 60;
}

std::shared_ptr<const modern_sky::ZoneRule> zone_rule(const Zone& zone) {
    if (!zone.named) return nullptr;
    return zone.named;
}

std::vector<ZoneOffset> zone_offsets_between(const Zone& zone, double begin_jd_ut, double end_jd_ut) {
    std::vector<ZoneOffset> offsets = {{begin_jd_ut, offset_seconds_at(zone, begin_jd_ut)}};
    if (!zone.named) return offsets;
    absl::Time moment = whole_second_of(begin_jd_ut);
    const absl::Time end = whole_second_of(end_jd_ut) + absl::Seconds(1);
    while (const std::optional<absl::Time> change = zone.named->next_change(moment, end)) {
        moment = *change;
        if (jd_of(moment) >= end_jd_ut) break;
        const double seconds = zone.named->offset_seconds_at(moment);
        // A change of the zone's abbreviation or daylight flag alone keeps the clock.
        if (seconds != offsets.back().offset_seconds) offsets.push_back({jd_of(moment), seconds});
    }
    return offsets;
}

std::string utc_offset_text(double offset_seconds) {
    // The sign is taken apart from the size, so the divisions work on a positive number: 17762
    // gives 04, 56 and 02.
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
