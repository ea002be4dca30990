// What the commands share: years from the command line, the range
// warning, and the ordered, parallel run that writes each year's events.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "civil_dates.h"
#include "day_numbers.h"
#include "command.h"
#include "numbers.h"
#include "ordered_pipeline.h"

namespace vorella {

namespace {

// The range the suite's formulae are made for.
constexpr long long kFirstAccurateYear = -6000;
constexpr long long kLastAccurateYear = 10000;
// Years vorella reads: far beyond any calendar, short of where a double
// stops counting whole days.
constexpr std::size_t kMostYearDigits = 12;

constexpr long long kFirstIcsYear = 1;
constexpr long long kLastIcsYear = 9999;

// Years a worker computes in a row.
constexpr std::uint64_t kYearsPerBlock = 4;

void write_out(const CommandLine& line, std::string& chunk) {
    if (chunk.empty()) return;
    write_answer(line, chunk);
    chunk.clear();
}

// The iCalendar DTSTAMP: the moment of the run, or SOURCE_DATE_EPOCH when
// set, so that a file can be made again byte for byte.
std::string ics_timestamp(const CommandLine& line) {
    if (!line.output.ics_timestamp.empty()) return line.output.ics_timestamp;
    std::time_t now = std::time(nullptr);
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch && *epoch) {
        char* end = nullptr;
        const long long value = std::strtoll(epoch, &end, 10);
        if (end && *end == '\0') now = static_cast<std::time_t>(value);
    }
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

OutputContext output_context(const CommandLine& line) {
    return {ics_timestamp(line), kVersion, line.output.ics_refresh_interval};
}

}  // namespace

void write_answer(const CommandLine& line, std::string_view text) {
    if (line.output.text) {
        line.output.text->append(text);
    } else {
        std::fwrite(text.data(), 1, text.size(), stdout);
    }
}

void warn(const CommandLine& line, const std::string& message) {
    if (line.output.warnings) {
        line.output.warnings->push_back(message);
    } else {
        std::fprintf(stderr, "vorella: warning: %s\n", message.c_str());
    }
}

long long whole_year(const std::string& text, std::string_view what) {
    std::size_t i = text.size() > 1 && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    const bool digits_only = i < text.size() && text.find_first_not_of("0123456789", i) == std::string::npos;
    if (!digits_only) throw UsageError{std::string(what) + " '" + text + "' is not a whole year"};
    if (text.size() - i > kMostYearDigits) throw UsageError{std::string(what) + " '" + text + "' is too far away"};
    return std::stoll(text);
}

long long whole_number(std::string_view text, const std::string& what) {
    const std::optional<long long> number = whole_number(text);
    if (!number) throw UsageError{what};
    return *number;
}

CivilDay parse_date(const std::string& text, std::string_view calendar) {
    const std::optional<CivilDay> date = parse_iso_date(text);
    if (!date) throw UsageError{std::string(calendar) + " date '" + text + "' is not YEAR-MONTH-DAY"};
    return *date;
}

std::optional<double> decimal_value(const std::string& text) {
    if (text.empty() || text != trim_blanks(text)) return std::nullopt;
    return whole_number_value(text);
}

double decimal_option(const std::string& text, std::string_view name) {
    const std::optional<double> value = decimal_value(text);
    if (!value) throw UsageError{std::string(name) + " '" + text + "' is not a decimal number"};
    return *value;
}

YearRange year_range(const std::vector<std::string>& positionals, std::size_t first_index, bool last_required) {
    if (positionals.size() <= first_index) throw UsageError{"FIRST year is missing"};
    if (last_required && positionals.size() <= first_index + 1) throw UsageError{"LAST year is missing"};
    if (positionals.size() > first_index + 2)
        throw UsageError{"unexpected argument '" + positionals[first_index + 2] + "'"};
    YearRange range;
    range.first = whole_year(positionals[first_index], "FIRST year");
    range.last = positionals.size() > first_index + 1 ? whole_year(positionals[first_index + 1], "LAST year")
                                                      : range.first;
    if (range.last < range.first)
        throw UsageError{"LAST year " + std::to_string(range.last) + " comes before FIRST year " +
                         std::to_string(range.first)};
    return range;
}

void warn_outside_accurate_range(const CommandLine& line, long long first, long long last) {
    if (first >= kFirstAccurateYear && last <= kLastAccurateYear) return;
    const long long example = first < kFirstAccurateYear ? first : last;
    warn(line, "year " + std::to_string(example) + " lies outside " + std::to_string(kFirstAccurateYear) + ".." +
                   std::to_string(kLastAccurateYear) + ", where the calculation loses its accuracy");
}

void require_ics_years(long long first, long long last) {
    if (first >= kFirstIcsYear && last <= kLastIcsYear) return;
    const long long example = first < kFirstIcsYear ? first : last;
    throw UsageError{"iCalendar dates run from year 1 to 9999; year " + std::to_string(example) +
                     " is outside them (use --format csv or json)"};
}

int run_years(const CommandLine& line, const Layout& layout, YearRange range,
              YearEvents (*compute)(long long year, const CommandLine& line)) {
    const Writer& writer = writer_for(line.format);
    const OutputContext context = output_context(line);
    const bool formatting = line.format != Format::none;

    std::string chunk;
    writer.begin(layout, context, chunk);
    write_out(line, chunk);

    // Each year is computed and formatted on a worker; the text is joined
    // here in year order. Years go to the workers in blocks of a few, each
    // worth some tens of microseconds, and a few hundred blocks run ahead
    // of the writer; a short range starts no more workers than it has
    // blocks. A year's text is laid out in the storage of a year before
    // it, so once the window has filled no text is made or freed.
    struct YearText {
        std::string text;
        std::string failure;
    };
    const long long years = range.last - range.first + 1;
    const PipelineShape shape{.threads = line.jobs, .items_per_block = kYearsPerBlock};
    bool any_written = false;
    std::string failure;
    run_ordered_pipeline_in_place<YearText>(
        static_cast<std::uint64_t>(years), shape,
        [&](std::uint64_t index, YearText& year) {
            year.text.clear();
            year.failure.clear();
            YearEvents events = compute(range.first + static_cast<long long>(index), line);
            if (!events.failure.empty()) {
                year.failure = std::move(events.failure);
            } else if (formatting) {
                writer.unit(layout, context, events.events, year.text);
            }
        },
        [&](std::uint64_t, const YearText& year) {
            if (!year.text.empty()) {
                if (any_written) chunk += writer.between;
                any_written = true;
                chunk += year.text;
                if (chunk.size() > (1 << 16)) write_out(line, chunk);
            }
            if (!year.failure.empty()) {
                write_out(line, chunk);
                failure = year.failure;
                return PipelineFlow::stop;
            }
            return PipelineFlow::go_on;
        });
    // A run that stopped at a year without an answer still closes what it
    // opened (a JSON array, a calendar), so the years before it can be read.
    writer.end(layout, context, chunk);
    write_out(line, chunk);
    if (!failure.empty()) throw NoAnswer{failure};
    return 0;
}

void require_ics_dates(const Layout& layout, const std::vector<Event>& events) {
    for (const Event& event : events) {
        const double first = layout.timed ? utc_moment(event).day_number : event.day_number;
        const double last = layout.timed ? first : event.last_day_number.value_or(event.day_number) + 1;
        for (const double day : {first, last}) {
            const CivilDay date = gregorian_date_of(day);
            if (date.year >= kFirstIcsYear && date.year <= kLastIcsYear) continue;
            throw UsageError{"iCalendar dates run from year 1 to 9999 of the Gregorian calendar; this output reaches " +
                             iso_date(date) + " (use --format csv or json)"};
        }
    }
}

int write_events(const CommandLine& line, const Layout& layout, const std::vector<Event>& events) {
    if (line.format == Format::ics) require_ics_dates(layout, events);
    const Writer& writer = writer_for(line.format);
    const OutputContext context = output_context(line);
    std::string out;
    writer.begin(layout, context, out);
    writer.unit(layout, context, events, out);
    writer.end(layout, context, out);
    write_out(line, out);
    return 0;
}

std::string too_far_message(long long year) { return too_far_message("year " + std::to_string(year)); }

std::string too_far_message(std::string_view what) {
    return std::string(what) + " lies too far from the present to be computed";
}

}  // namespace vorella
