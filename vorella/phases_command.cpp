// vorella phases FIRST [LAST] [--zone Z]: the moon phases of each year as
// LUMBRA computes them, on the clock of a zone.
#include <CLI/CLI.hpp>

#include "civil_dates.h"
#include "civil_days.h"
#include "day_numbers.h"
#include "command.h"
#include "date_texts.h"
#include "moon_phases.h"
#include "zone.h"

namespace vorella {

namespace {

constexpr double kGreenwichZoneClock = 12;  // LUMBRA's clock reading at noon Greenwich for UTC

const Layout kLayout = {
    .command = "phases",
    .timed = true,
    .extra_keys = {},
    .name_width = 13,
    .ics = true,
};

std::string_view phase_name(PhaseKind phase) {
    switch (phase) {
        case PhaseKind::new_moon: return "New Moon";
        case PhaseKind::first_quarter: return "First Quarter";
        case PhaseKind::full_moon: return "Full Moon";
        case PhaseKind::last_quarter: return "Last Quarter";
    }
    return "";
}

// A phase of LUMBRA's run as a moment on its clock: the day and the minutes
// after midnight, rounded as LUMBRA rounds. LUMBRA shows a minute rounded
// up to the next day as 24:00 of its own day; as a moment it is 00:00 of
// the next.
struct PhaseMoment {
    double day_number = 0;
    int minute_of_day = 0;
};
PhaseMoment moment_of(const PhaseOfRun& phase) {
    PhaseMoment moment{phase.day_number, static_cast<int>(phase.time.hour * 60 + phase.time.minute)};
    if (moment.minute_of_day >= kMinutesPerDay) {
        moment.minute_of_day -= kMinutesPerDay;
        moment.day_number = moment.day_number + 1;
    }
    return moment;
}

Zone zone_of(const CommandLine& line) {
    const auto found = line.options.find("zone");
    const std::string text = found == line.options.end() || found->second.empty() ? "Z" : found->second;
    const std::optional<Zone> zone = parse_zone(text);
    if (!zone)
        throw UsageError{"zone '" + text +
                         "' is neither an offset from -12:00 to +14:00 (+02:00, -0530, Z) nor a known zone name"};
    return *zone;
}

// A phase on the zone's clock. An offset zone is LUMBRA's own zone clock
// (12 plus the offset in hours), so its times are LUMBRA's; a named zone
// takes LUMBRA's Greenwich times and the zone's offset at that moment.
YearEvents phase_events(long long year, const CommandLine& line) {
    const Zone zone = zone_of(line);
    const double zone_clock =
        kGreenwichZoneClock + (zone.fixed_offset_minutes ? *zone.fixed_offset_minutes / 60.0 : 0.0);
    YearEvents result;
    const PhaseRun run = phase_run_of_year(static_cast<double>(year), zone_clock);
    if (!run.found) {
        result.failure = too_far_message(year);
        return result;
    }
    for (const PhaseOfRun& phase_of_run : run.phases) {
        const PhaseMoment phase = moment_of(phase_of_run);
        Event event;
        event.day_number = phase.day_number;
        event.minute_of_day = phase.minute_of_day;
        if (zone.fixed_offset_minutes) {
            event.utc_offset_minutes = *zone.fixed_offset_minutes;
        } else {
            const int offset = offset_minutes_at(zone, phase.day_number, phase.minute_of_day);
            event.utc_offset_minutes = offset;
            int minute = phase.minute_of_day + offset;
            double day = phase.day_number;
            if (minute < 0) {
                minute += kMinutesPerDay;
                day = day - 1;
            } else if (minute >= kMinutesPerDay) {
                minute -= kMinutesPerDay;
                day = day + 1;
            }
            event.day_number = day;
            event.minute_of_day = minute;
        }
        // The run reaches into the years before and after; each phase
        // belongs to the year of its date on the zone's clock.
        if (gregorian_date_of(event.day_number).year != year) continue;
        event.year = year;
        event.year_label = era_year_text(static_cast<double>(year));
        event.name = std::string(phase_name(phase_of_run.kind));
        event.weekday = plain_weekday_number(event.day_number);
        event.text_date = weekday_and_date_text(event.day_number, event.weekday);
        const UtcMoment utc = utc_moment(event);
        event.uid = "phases-" + compact_date(gregorian_date_of(utc.day_number)) + "-" +
                    (phase_of_run.kind == PhaseKind::new_moon        ? "new-moon"
                     : phase_of_run.kind == PhaseKind::first_quarter ? "first-quarter"
                     : phase_of_run.kind == PhaseKind::full_moon     ? "full-moon"
                                                                     : "last-quarter") +
                    "@vorella.calendar";
        result.events.push_back(std::move(event));
    }
    // A run whose phases all fall in other years has no answer for this one.
    if (result.events.empty()) result.failure = too_far_message(year);
    return result;
}

// CLI11 keeps a reference to the string and writes to it while parsing, so line has to stay alive
// and in place until parsing is over.
void add_options(CLI::App& command, CommandLine& line) {
    command.add_option("--zone", line.options["zone"],
                       "the clock of the times: an offset from UTC (+02:00, -0530, Z) or a zone\n"
                       "name of the system's zone database (Europe/Paris), daylight saving\n"
                       "applied; default UTC");
}

int run(const CommandLine& line) {
    const YearRange range = year_range(line.positionals, 0, false);
    zone_of(line);  // a bad zone is a bad command line, before any work
    if (line.format == Format::ics) require_ics_years(range.first, range.last);
    warn_outside_accurate_range(line, range.first, range.last);
    return run_years(line, kLayout, range, phase_events);
}

}  // namespace

// A const object at namespace scope has internal linkage by default, so extern is what lets other
// source files refer to this table. The functions it points to can stay in the unnamed namespace.
extern const Command kPhasesCommand = {
    .name = "phases",
    .summary = "the moon phases of each year, in any time zone",
    .positionals_help = "FIRST [LAST] [--zone Z]",
    .details =
        "For each year from FIRST to LAST (default: FIRST alone): the astronomical\n"
        "new moons, first quarters, full moons and last quarters whose date on the\n"
        "zone's clock falls in the year, as LUMBRA computes them (to the minute; a\n"
        "time LUMBRA shows as 24:00 is 00:00 of the next day here). With an offset\n"
        "zone the times are LUMBRA's for that zone; with a zone name they follow\n"
        "the zone's daylight saving time. In iCalendar the phases are timed events\n"
        "in UTC.\n"
        "\n"
        "Years are astronomical: 0 is 1 BCE. Dates are proleptic Gregorian, as\n"
        "LUMBRA writes them.\n"
        "\n"
        "Own keys (csv, json): none beyond time, utc_offset and utc.\n"
        "\n"
        "Examples:\n"
        "  vorella phases 2026 --zone Europe/Paris\n"
        "  vorella phases 2026 --zone +02:00 --format json\n",
    .ics = true,
    .over_years = true,
    .add_options = add_options,
    .run = run,
};

}  // namespace vorella
