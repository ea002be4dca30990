// The zone clock against Python's own reading of the system's zone database
// (zoneinfo, tests/zone_reference.py): every zone of zone1970.tab, in the
// years after the zone files' listed changes, where only the rule of each
// file's last line gives the offsets, and in the years the lists cover.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "child_run.h"
#include "modern_sky/observer.h"
#include "modern_sky/zone_clock.h"
#include "zone.h"

using namespace vorella;

namespace {

constexpr double kUnixEpochJd = 2440587.5;

double jd_of_unix(long long seconds) { return kUnixEpochJd + static_cast<double>(seconds) / 86400; }

// The reference's lines, split into words.
std::vector<std::vector<std::string>> reference(const std::vector<std::string>& arguments) {
    vorella::testing::ChildRequest request;
    request.arguments = {"/usr/bin/python3", VORELLA_SOURCE_DIR "/tests/zone_reference.py"};
    request.arguments.insert(request.arguments.end(), arguments.begin(), arguments.end());
    request.timeout_seconds = 120;
    vorella::testing::ChildRun run;
    const auto lines = vorella::testing::words_of_output_lines(request, &run);
    EXPECT_EQ(run.status, 0) << run.err;
    return lines;
}

// Every offset and every year's changes of the reference, against the zone
// clock; says the first faults and counts them all.
void expect_the_references_offsets(const std::vector<std::string>& arguments) {
    const auto lines = reference(arguments);
    ASSERT_GT(lines.size(), 300u * 200);
    int offsets = 0, faults = 0;
    for (const auto& words : lines) {
        const std::optional<Zone> zone = parse_zone(words.at(1));
        ASSERT_TRUE(zone) << words.at(1);
        if (words.at(0) == "offset") {
            const double jd = jd_of_unix(std::atoll(words.at(2).c_str()));
            const double seconds = offset_seconds_at(*zone, jd);
            ++offsets;
            if (seconds != std::atof(words.at(3).c_str()) && ++faults <= 10)
                ADD_FAILURE() << words.at(1) << " at " << words.at(2) << ": " << seconds << " s, zoneinfo "
                              << words.at(3);
            continue;
        }
        // "changes ZONE END s:o ...": the offset at the year's start, then each change.
        std::string expected;
        for (std::size_t i = 3; i < words.size(); ++i) expected += words[i] + " ";
        const double begin = jd_of_unix(std::atoll(words.at(3).c_str()));
        const double end = jd_of_unix(std::atoll(words.at(2).c_str()));
        std::string found;
        for (const ZoneOffset& change : zone_offsets_between(*zone, begin, end)) {
            found += std::to_string(std::llround((change.from_jd_ut - kUnixEpochJd) * 86400)) + ":" +
                     std::to_string(std::lround(change.offset_seconds)) + " ";
        }
        if (found != expected && ++faults <= 10)
            ADD_FAILURE() << words.at(1) << " to " << words.at(2) << ": " << found << "zoneinfo " << expected;
    }
    EXPECT_EQ(faults, 0) << "of " << offsets << " offsets and the changes of " << lines.size() - offsets
                         << " zone years";
}

}  // namespace

TEST(zone_clock, every_zone_follows_its_files_rule_from_2038_to_3000) {
    expect_the_references_offsets({"2038", "3000", "2038", "2100", "2999"});
}

TEST(zone_clock, the_years_of_the_listed_changes_are_zoneinfos) {
    expect_the_references_offsets({"1900", "2037", "1916", "1996", "2024"});
}

TEST(zone_clock, a_clock_reading_skipped_or_shown_twice_in_a_late_year) {
    // London in 2050: the clocks go forward at 01:00 UT on 27 March and back
    // at 01:00 UT on 30 October. Day numbers are those of the civil days.
    modern_sky::SkySite site;
    site.zone_rule = zone_rule(*parse_zone("Europe/London"));
    const long march_27 = 2469893, october_30 = 2470110;
    struct Case {
        long day;
        double clock_hours, ut_hours;  // the clock's reading, and the UT of the instant it gives
    };
    const Case cases[] = {
        {march_27, 0.5, 0.5},    // before the change, on GMT
        {march_27, 1.5, 1.0},    // never shown: the instant the clock jumps over it
        {march_27, 2.5, 1.5},    // summer time
        {october_30, 1.5, 0.5},  // shown twice: the earlier, on summer time
        {october_30, 2.5, 2.5},  // GMT again
    };
    for (const Case& c : cases) {
        const double instant = modern_sky::zone_instant(site, c.day, c.clock_hours);
        EXPECT_NEAR((instant - (static_cast<double>(c.day) - 0.5)) * 24, c.ut_hours, 1e-6)
            << c.day << " " << c.clock_hours;
        EXPECT_EQ(modern_sky::zone_day_of(site, instant), c.day);
    }
}
