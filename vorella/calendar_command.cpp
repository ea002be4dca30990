// vorella calendar YEAR [-o FILE] [--format html|svg] [--paper a4|letter]:
// the civil year at a glance, as a page to print and hang on the wall.
#include <CLI/CLI.hpp>

#include <cctype>
#include <cstdio>

#include "command.h"
#include "file_output.h"
#include "html_page.h"
#include "svg_page.h"
#include "year_page.h"
#include "year_records.h"

namespace vorella {

namespace {

// The civil years the page shows: those of the common era that a calendar
// on the wall counts with four digits.
constexpr long long kFirstPageYear = 1;
// Both limits are themselves allowed. Year 0 and the negative years used elsewhere for B.C.E. are
// refused in run before anything is calculated.
constexpr long long kLastPageYear = 9999;

// Each option is bound by reference to its entry in line.options, which the parser fills later, so
// those entries must stay where they are until parsing is over. Binding also creates the entry: an
// option that was not given is present with an empty value.
void add_options(CLI::App& command, CommandLine& line) {
    command
        .add_option("-o,--output", line.options["output"],
                    "write the page to FILE, whole or not at all (default, or -: standard output)")
        ->type_name("FILE");
    command.add_option("--format", line.options["format"], "html (default) or svg");
    command.add_option("--paper", line.options["paper"], "the sheet the HTML page prints on: a4 (default) or letter");
}

// The page's format by the output file's name: .svg an SVG picture, .html
// or .htm (or no ending, or standard output) the HTML page. Any other
// ending (.pdf, .png) names a format the page is not written in: refused,
// rather than HTML under a name that says otherwise.
std::string format_of_file_name(const std::string& path) {
    // Only the last part of the path counts, so a dot in a folder's name is no ending:
    // "pages.d/year" has none and gives html.
    const std::size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    // A dot in first place marks a hidden file rather than an ending, so ".svg" gives html. The
    // empty path and "-" have no dot and give html as well.
    if (dot == std::string::npos || dot == 0) return "html";
    std::string ending = name.substr(dot + 1);
    // The case of the ending does not matter: "year.SVG" gives svg. The cast to unsigned char is
    // needed because std::tolower is undefined for negative values, which a plain char can hold
    // for bytes beyond ASCII.
    for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ending == "svg") return "svg";
    if (ending == "html" || ending == "htm") return "html";
    throw UsageError{"calendar writes html or svg, not ." + ending + " (" + path +
                     "); to make a PDF, print the HTML page from a browser"};
}

// Treats an empty value like a missing one, which is needed because add_options leaves an empty
// entry for every option not given.
std::string option_or(const CommandLine& line, const std::string& name, const std::string& fallback) {
    const auto option = line.options.find(name);
    return option == line.options.end() || option->second.empty() ? fallback : option->second;
}

// The arguments are checked in turn before the year is calculated, so a wrong one costs no
// calculation and touches no file.
int run(const CommandLine& line) {
    if (line.positionals.empty()) throw UsageError{"YEAR is missing"};
    if (line.positionals.size() > 1) throw UsageError{"unexpected argument '" + line.positionals[1] + "'"};
    const long long year = whole_year(line.positionals[0], "YEAR");
    if (year < kFirstPageYear || year > kLastPageYear)
        throw UsageError{"the calendar page shows the years 1 to 9999, not " + std::to_string(year)};
    const std::string output = option_or(line, "output", "");
    const std::string format = option_or(line, "format", format_of_file_name(output));
    if (format != "html" && format != "svg") throw UsageError{"format '" + format + "' is not one of html, svg"};
    // Checked for an SVG too, although only the HTML page has a use for the paper.
    const std::string paper = option_or(line, "paper", "a4");
    if (paper != "a4" && paper != "letter") throw UsageError{"paper '" + paper + "' is not one of a4, letter"};

    const year_page::YearRecords records = year_page::year_records(year);
    // A year within the page's limits can still be one the calculation does not reach. That is
    // NoAnswer and not UsageError, as the command itself was well formed.
    if (!records.found()) throw NoAnswer{too_far_message(year)};
    const year_page::YearPage page = year_page::build_year_page(records);
    // The whole page is built in memory first, so a failure while building comes before
    // write_output is called.
    const std::string text =
        format == "svg" ? year_page::svg_page(page)
                        : year_page::html_page(page, paper == "a4" ? year_page::Paper::a4 : year_page::Paper::letter);

    write_output(line, output, text);
    return 0;
}

}  // namespace

// A const object at namespace scope is private to its source file by default; extern makes this
// one visible to the others. The fields are designated initializers and must keep the order in
// which Command declares them. own_format goes with the --format option that add_options binds and
// run checks here.
extern const Command kCalendarCommand = {
    .name = "calendar",
    .summary = "the civil year at a glance: a page of month grids to print (HTML or SVG)",
    .positionals_help = "YEAR",
    .details =
        "The twelve months of the civil year YEAR (1 to 9999) as grids of weeks, Sunday\n"
        "to the Sabbath, in one self-contained HTML page that prints on two landscape\n"
        "sheets (A4, or Letter with --paper letter). Each day shows its civil date\n"
        "(Julian calendar before 15 October 1582, as the suite shows dates) and beneath\n"
        "it the crescent calendar's month and day (1/14 is Abib 14); the first day of\n"
        "a month says \"Month 7\", the verdict on its crescent and, where doubtful, that\n"
        "it may begin one day earlier or later; the Holy Days stand on their days by\n"
        "the names 'vorella holydays' gives them. Around the grids: the Years After\n"
        "Creation the year touches with their Sabbath and Jubilee lines, and the fixed\n"
        "Hebrew calendar's feasts beside the crescent's, as 'vorella hebrew --compare'\n"
        "gives them. A day of this calendar begins at sunset on the evening before the\n"
        "civil day shown.\n"
        "\n"
        "--format svg writes the same year as one SVG picture, for placing in other\n"
        "documents. -o FILE writes the page to FILE whole or not at all (through a\n"
        "new file beside it, renamed over it); a folder that does not exist or cannot\n"
        "be written ends with status 1 and no file. Without --format, FILE's ending\n"
        "chooses: .svg the picture, .html, .htm or none the page; another ending\n"
        "(.pdf) is refused, as the page is written in no other format: print the\n"
        "HTML page to a PDF from a browser.\n"
        "\n"
        "Examples:\n"
        "  vorella calendar 2026 -o calendar-2026.html\n"
        "  vorella calendar 31 --format svg > calendar-31.svg\n",
    .own_format = true,
    .add_options = add_options,
    .run = run,
};

}  // namespace vorella
