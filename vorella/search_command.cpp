// vorella search creation|jordan FIRST LAST: the years MIRETH singles out,
// with its verdict texts.
#include "command.h"
#include "date_texts.h"
#include "year_searches.h"

namespace vorella {

namespace {

// The extra keys name the entries that searched_events pushes into event.extra, in the same order,
// so a change in one place needs the same change in the other.
const Layout kLayout = {
    .command = "search",
    .extra_keys = {"search", "verdict", "remark"},
    .name_width = 18,
};

// The search is a template argument so that each kind yields a plain function of the year and the
// command line, which run can hand to run_years. The result takes one of three forms: a failure
// text when the year gives no answer, no event when the year is not singled out, or exactly one
// event.
template <YearSearch kSearch>
YearEvents searched_events(long long year, const CommandLine&) {
    const SearchedYear searched = searched_year(kSearch, static_cast<double>(year), search_site(kSearch));
    YearEvents result;
    if (!searched.found) {
        result.failure = too_far_message(year);
        return result;
    }
    if (!searched.verdict.selected) return result;
    const bool creation = kSearch == YearSearch::creation;
    Event event;
    event.year = year;
    // The entered year stays in event.year, while the label is made from its astronomical form,
    // because entered years skip the year 0: -4003 becomes -4002, which is 4003 BCE.
    event.year_label = era_year_text(astronomical_year_of_entered(static_cast<double>(year)));
    event.name = creation ? "Abib 1" : "Passover (Abib 14)";
    event.day_number = searched.reported_day;
    event.weekday = searched.weekday;
    event.text_date = weekday_and_date_text(event.day_number, event.weekday);
    event.extra.push_back({"search", text_value(creation ? "creation" : "jordan")});
    event.extra.push_back(
        {"verdict", text_value(verdict_sentence(kSearch, searched.ambiguity, searched.weekday)), true});
    event.extra.push_back({"remark", text_value(std::string(remark_sentence(searched.verdict.remark))), true});
    result.events.push_back(std::move(event));
    return result;
}

void add_options(CLI::App&, CommandLine&) {}

int run(const CommandLine& line) {
    // This check has to come before positionals[0] is read, as indexing an empty vector is
    // undefined.
    if (line.positionals.empty()) throw UsageError{"the search is missing: creation or jordan"};
    const std::string& which = line.positionals[0];
    if (which != "creation" && which != "jordan")
        throw UsageError{"search '" + which + "' is unknown: creation or jordan"};
    // Position 0 holds the search word, so the years are taken from position 1 on.
    const YearRange range = year_range(line.positionals, 1, true);
    warn_outside_accurate_range(line, range.first, range.last);
    // Only two words pass the check above, so whatever is not creation here is jordan. Both
    // instantiations have the same function type, which lets the conditional choose between them.
    return run_years(line, kLayout, range,
                     which == "creation" ? searched_events<YearSearch::creation>
                                         : searched_events<YearSearch::jordan>);
}

}  // namespace

extern const Command kSearchCommand = {
    .name = "search",
    .summary = "the years in which Abib 1 could be a Sunday, or the Passover a Sabbath",
    .positionals_help = "creation|jordan FIRST LAST",
    .details =
        "The years from FIRST to LAST that MIRETH singles out:\n"
        "  creation  Abib 1 could be a Sunday (the Creation week), reckoned at\n"
        "            42 E, 38.5 N;\n"
        "  jordan    the Passover could be a Sabbath (the crossing of the Jordan),\n"
        "            reckoned at 35.6 E, 31.83 N;\n"
        "each with the day and MIRETH's verdict and remark, each as a sentence.\n"
        "\n"
        "Years are read as MIRETH reads them: a negative year is counted before the\n"
        "common era without a year 0, so -4003 is 4003 BCE, whose dates carry the\n"
        "astronomical year -4002.\n"
        "\n"
        "Own keys (csv, json): search (\"creation\" or \"jordan\"), verdict (a\n"
        "sentence: \"Abib 1 falls on a Sunday, though possibly one day later.\"),\n"
        "remark (a sentence: \"If Abib 1 is a day later, the seventh day is not the\n"
        "Sabbath.\").\n"
        "\n"
        "Example:\n"
        "  vorella search jordan -1520 -1500\n",
    .over_years = true,
    .add_options = add_options,
    .run = run,
};

}  // namespace vorella
