// vorella flood [--chronology C | --year-after-creation N | --year Y]: the
// five dated days of the Flood's year in both reckonings of the months, as
// BRENNIK gives them.
#include <CLI/CLI.hpp>

#include <optional>

#include "command.h"
#include "date_texts.h"
#include "day_numbers.h"
#include "evening_texts.h"
#include "flood_year.h"
#include "month_starts.h"

namespace vorella {

namespace {

// The order of extra_keys must match the order in which flood_events fills event.extra: the keys
// name the columns, while for_each_field visits the values by their place in extra. A field added,
// dropped or moved in one must be changed in the other. timed and ics keep their default of false,
// so the events carry no clock fields and no iCalendar output is offered.
const Layout kLayout = {
    .command = "flood",
    .extra_keys = {"chronology", "year_after_creation", "reckoning", "reference", "month", "day",
                   "days_from_start", "verdict", "span_days", "narrative_span_days", "days_text"},
    .name_width = 20,
};

// These words are both the values written under the chronology key and the words chronology_named
// accepts, so a changed spelling alters the option and the output together. The hebrew case leaves
// the switch for the final return, which also gives every path a value.
std::string_view chronology_key(Chronology chronology) {
    switch (chronology) {
        case Chronology::septuagint: return "septuagint";
        case Chronology::samaritan: return "samaritan";
        case Chronology::hebrew: break;
    }
    return "hebrew";
}

// Tests for spring alone; whatever is not spring is written as autumn, here and in
// reckoning_heading.
std::string_view reckoning_key(Reckoning reckoning) { return reckoning == Reckoning::spring ? "spring" : "autumn"; }

std::string_view reckoning_heading(Reckoning reckoning) {
    return reckoning == Reckoning::spring ? "Months counted from Abib, the first month in spring"
                                          : "Months counted from the seventh month, in autumn";
}

// The weekday word and the civil date as BRENNIK writes them (Julian
// before 15 October 1582; the group heading says so).
std::string text_date(double day_number, double weekday) {
    // substr(1) drops the first character of the weekday word and would throw std::out_of_range on
    // an empty one. Nothing is put between the two parts here, so whatever separates them has to
    // come from the texts themselves.
    return std::string(weekday_word(weekday).substr(1)) + civil_date_text(day_number);
}

// Makes one event per day of each reckoning, in the order the FloodYear holds them. An empty
// chronology means the year was given as a number: the heading then names no chronology and the
// chronology field is null. year.found is not looked at here, so the caller must check it first.
std::vector<Event> flood_events(const FloodYear& year, std::optional<Chronology> chronology) {
    std::vector<Event> events;
    const long long civil_year = static_cast<long long>(year.civil_year);
    const std::string label = era_year_text(year.civil_year);
    // Carries its own leading comma, so that the heading closes properly as "(Year 1656 After
    // Creation)" when there is no chronology to name.
    const std::string source = chronology ? ", " + std::string(chronology_name(*chronology)) : std::string();
    for (const FloodReckoning& reckoning : year.reckonings) {
        // Built once per reckoning and copied into each of its events, which marks them as one
        // group. The remark on Julian dates is decided by the reckoning's first day alone, not day
        // by day.
        const std::string heading = std::string(reckoning_heading(reckoning.reckoning)) + " (Year " +
                                    std::to_string(static_cast<long long>(year.year_after_creation)) +
                                    " After Creation" + source + ")" +
                                    (reckoning.first_day < kFirstGregorianDay ? "; Julian dates before 15 Oct 1582" : "");
        for (const FloodDay& day : reckoning.days) {
            Event event;
            event.year = civil_year;
            event.year_label = label;
            event.group_heading = heading;
            event.name = std::string(day.date.name);
            event.day_number = day.day_number;
            event.weekday = day.weekday;
            event.text_date = text_date(day.day_number, day.weekday);
            event.note = std::string(counted_day_doubt_sentence(day.ambiguity));
            // The span from the Flood's beginning is known only at the ark's resting; the other
            // days keep both span keys with null, so that every record has the same fields.
            const bool span_end = day.date.event == FloodEvent::ark_rests;
            // The closing true on days_text makes it the one field here that is also a cell of the
            // text table; the rest appear only as fields.
            event.extra = {
                {"chronology", chronology ? text_value(std::string(chronology_key(*chronology))) : null_value()},
                {"year_after_creation", integer_value(static_cast<long long>(year.year_after_creation))},
                {"reckoning", text_value(std::string(reckoning_key(reckoning.reckoning)))},
                {"reference", text_value(std::string(kNarrativeBook) + " " + std::string(day.date.verse))},
                {"month", integer_value(day.date.month)},
                {"day", integer_value(day.date.day)},
                {"days_from_start", integer_value(static_cast<long long>(day.days_from_start))},
                {"verdict", text_value(std::string(verdict_word(day.verdict)))},
                {"span_days", span_end ? integer_value(static_cast<long long>(reckoning.span_days)) : null_value()},
                {"narrative_span_days",
                 span_end ? integer_value(static_cast<long long>(kNarrativeSpanDays)) : null_value()},
                {"days_text", text_value(flood_day_sentence(day)), true},
            };
            events.push_back(std::move(event));
        }
    }
    return events;
}

// Compares exactly, case included: "samaritan" is found, "Samaritan" is not. The empty result lets
// the caller word the error.
std::optional<Chronology> chronology_named(const std::string& name) {
    for (const Chronology chronology : kChronologies)
        if (chronology_key(chronology) == name) return chronology;
    return std::nullopt;
}

// The subscript creates each entry with an empty text, and CLI11 keeps a reference to it to fill
// while parsing. So the entries must stay in place until then, and run can read all three with
// at(), taking an empty text as not given.
void add_options(CLI::App& command, CommandLine& line) {
    command.add_option("--chronology", line.options["chronology"],
                       "hebrew (the default, Year 1656), septuagint (2242) or samaritan (1307)");
    command.add_option("--year-after-creation", line.options["year-after-creation"],
                       "the Flood's year counted from Creation (whole)");
    command.add_option("--year", line.options["year"], "the civil year of the Flood's spring (astronomical, whole)");
}

// Settles on one year after Creation, whichever way it was given, and only then warns, computes
// and writes.
int run(const CommandLine& line) {
    if (!line.positionals.empty()) throw UsageError{"unexpected argument '" + line.positionals[0] + "'"};
    std::vector<std::string> given;
    // Counts every option with a text, whatever its name, so a new option that does not choose a
    // year would also clash with the year options here.
    for (const auto& [name, value] : line.options)
        if (!value.empty()) given.push_back(name);
    if (given.size() > 1) throw UsageError{"give one year only, not --" + given[0] + " and --" + given[1]};

    // The defaults hold when no option is given; otherwise exactly one branch below replaces them.
    std::optional<Chronology> chronology = Chronology::hebrew;
    double year_after_creation = flood_year_after_creation(Chronology::hebrew);
    const std::string& chronology_text = line.options.at("chronology");
    const std::string& after_creation_text = line.options.at("year-after-creation");
    const std::string& civil_text = line.options.at("year");
    if (!chronology_text.empty()) {
        chronology = chronology_named(chronology_text);
        if (!chronology)
            throw UsageError{"--chronology '" + chronology_text + "' is not one of hebrew, septuagint, samaritan"};
        year_after_creation = flood_year_after_creation(*chronology);
    } else if (!after_creation_text.empty()) {
        // A year given as a number belongs to no chronology, even if it equals one:
        // --year-after-creation 1656 writes null, not "hebrew".
        chronology.reset();
        year_after_creation = static_cast<double>(whole_year(after_creation_text, "--year-after-creation"));
    } else if (!civil_text.empty()) {
        chronology.reset();
        // By the rule in the help text, Y + 4004, --year 2026 becomes Year 6030 After Creation.
        year_after_creation = year_after_creation_of(static_cast<double>(whole_year(civil_text, "--year")));
    }

    // The Flood's year and the next one.
    const long long civil_year = static_cast<long long>(civil_year_of(year_after_creation));
    // The last two dated days fall in the following year, so both are checked: Year 1656 gives
    // -2348 and -2347.
    warn_outside_accurate_range(line, civil_year, civil_year + 1);
    const FloodYear year = flood_year(year_after_creation, jerusalem_site());
    // Thrown before write_events is called, so a year that cannot be computed yields no partial
    // table.
    if (!year.found) throw NoAnswer{too_far_message(civil_year)};
    return write_events(line, kLayout, flood_events(year, chronology));
}

}  // namespace

// A const at namespace scope is private to its source file unless declared extern, which lets
// other files refer to this command. The details repeat the option words, defaults and own keys by
// hand, so they must be changed along with kLayout, add_options and chronology_key.
extern const Command kFloodCommand = {
    .name = "flood",
    .summary = "the days of the Flood's year, the months counted from spring and from autumn",
    .positionals_help = "[--chronology C | --year-after-creation N | --year Y]",
    .details =
        "The five days the Flood narrative dates by month and day, as BRENNIK gives\n"
        "them: the Flood begins on 17/2 (Genesis 7:11), the ark rests on 17/7 (8:4),\n"
        "the tops are seen on 1/10 (8:5), the waters are dried up on 1/1 of the next\n"
        "year (8:13) and the earth is dry on 27/2 of the next year (8:14). Each is\n"
        "given twice: with the months counted from Abib in spring (reckoning\n"
        "\"spring\") and from the seventh month in autumn (\"autumn\"). Every date is a\n"
        "month start of VESPRA's new-moon listing plus the day of the month less one;\n"
        "dates before 15 October 1582 are Julian.\n"
        "\n"
        "The year: --chronology hebrew (Year 1656 After Creation, the default),\n"
        "septuagint (2242) or samaritan (1307), the 600th year of Noah by the ages\n"
        "of each text; or --year-after-creation N; or --year Y, the civil year\n"
        "(astronomical, as VESPRA's Holy Days read it: 0 is 1 BCE) in whose spring\n"
        "Year Y + 4004 After Creation begins. In spring the year begins with Abib\n"
        "of Y and the next with Abib of Y + 1; in autumn with the seventh month\n"
        "counted from each. Compare with 'vorella months' of the same years, which\n"
        "reads a negative year as counted without a year 0 (months -2349 lists the\n"
        "months of -2348).\n"
        "\n"
        "Own keys (csv, json): chronology (null for a year given), year_after_creation,\n"
        "reckoning (spring, autumn), reference (\"Genesis 7:11\"), month and day (as\n"
        "the narrative numbers them), days_from_start (days since the Flood began:\n"
        "the last day's is the time in the ark), verdict (of the evening that began\n"
        "the month: \"Visible\", \"Prob. Visible\", \"Prob. Not Vis\"), span_days and\n"
        "narrative_span_days (on the ark's resting: the days from 17/2 to 17/7\n"
        "beside the narrative's 150; null on the others), days_text (the text\n"
        "table's sentence of the days since the Flood began). The note is the\n"
        "one-day doubt of the month's start, as a sentence.\n"
        "\n"
        "Examples:\n"
        "  vorella flood\n"
        "  vorella flood --chronology septuagint --format json\n"
        "  vorella flood --year 2026 --format csv\n",
    .add_options = add_options,
    .run = run,
};

}  // namespace vorella
