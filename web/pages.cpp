/*
 * Builds the HTML shell that surrounds the server's pages, and the body of the page for today.
 * today_body() takes the year's records, finds today's cell in the year page built from them, and
 * appends the sections in reading order: the crescent date, the user's place, the month's grid,
 * the next new moon with its map, and the coming Holy Days. The map comes from running the map
 * command in memory; the other sections are computed directly. Text typed by the user is escaped
 * where it enters the HTML, since page() inserts a body as it is.
 */
#include "pages.h"

#include <ctime>

#include "cli.h"
#include "command.h"
#include "crescent_month.h"
#include "place_options.h"
#include "forms.h"
#include "holy_day_names.h"
#include "iso_date.h"
#include "html_page.h"
#include "markup/markup.h"
#include "modern_sky/conjunction.h"
#include "page_texts.h"
#include "query.h"
#include "year_page.h"

namespace vorella::web {

namespace {

using markup::escaped;

// Beside the year page's style: the links, the forms, the answer's tables,
// pictures that fit the width, and on a phone the fields one under another.
constexpr std::string_view kSiteStyle = R"(
nav.site { display: flex; flex-wrap: wrap; gap: .2rem .9rem; margin: 0 0 .8rem; padding-bottom: .3rem;
  border-bottom: 1px solid #999; font-size: .95rem; }
nav.site a { color: #0b3d91; }
main.site { max-width: 72rem; }
form.ask { display: grid; grid-template-columns: max-content minmax(0, 22rem); gap: .35rem .6rem; align-items: center;
  margin: .5rem 0 1rem; }
form.ask input[type=text], form.ask select, form.ask textarea { font: inherit; padding: .15rem .3rem; width: 100%;
  box-sizing: border-box; }
form.ask input[type=checkbox] { justify-self: start; }
form.ask button { grid-column: 2; justify-self: start; font: inherit; padding: .2rem 1rem; }
.error { border-left: 4px solid #7a1010; padding: .3rem .6rem; background: #fbeaea; }
.warning { border-left: 4px solid #8a6d00; padding: .3rem .6rem; background: #fff6d6; }
.forms a { margin-right: .8rem; }
.scroll { overflow-x: auto; }
table.events { border-collapse: collapse; font-size: .9rem; }
table.events th, table.events td { border-bottom: 1px solid #ccc; padding: .15rem .6rem .15rem 0; text-align: left;
  vertical-align: top; }
table.events tr.group th { padding-top: .6rem; font-weight: bold; }
dl.record { display: grid; grid-template-columns: max-content auto; gap: .1rem 1rem; }
dl.record dt { font-weight: bold; }
dl.record dd { margin: 0; }
pre.report { font-size: .8rem; overflow-x: auto; }
svg { max-width: 100%; height: auto; }
ul.choices li { margin: .2rem 0; }
@media (max-width: 40rem) {
  form.ask { grid-template-columns: 1fr; }
  form.ask button { grid-column: 1; }
}
@media screen and (max-width: 30rem) {
  table.month td, table.month td .crescent { font-size: .7rem; padding: .1rem; }
  table.month td .civil { font-size: 1rem; }
  table.month th { font-size: .62rem; padding: 0; }
}
@media print { nav.site, form.ask, .forms { display: none; } }
)";

// Both strings go into the HTML unescaped, so an entry must be written as valid HTML. The order of
// kLinks is the order shown.
struct Link {
    std::string_view path;
    std::string_view text;
};
constexpr Link kLinks[] = {
    {"/", "Today"},          {"/year", "Year page"},      {"/holydays", "Holy Days"}, {"/months", "Months"},
    {"/convert", "Convert"}, {"/phases", "Phases"},       {"/easter", "Easter"},      {"/search", "Search"},
    {"/crescent", "Crescent"}, {"/map", "Map"},           {"/riseset", "Rise and set"}, {"/hebrew", "Hebrew"},
    {"/flood", "Flood"},     {"/calibrate", "Calibrate"}, {"/places", "Places"},
};

// A command's answer in memory, in a page; "" when it has none.
std::string html_answer(const std::vector<std::string>& arguments, unsigned jobs) {
    // The output is inserted unescaped because the command is asked for HTML; a failure message is
    // plain text and is escaped. A failing command thus leaves an error paragraph in its section
    // while the rest of the page stands.
    MemoryRunOptions options;
    options.format = Format::html;
    options.jobs = jobs;
    const MemoryRun run = run_in_memory(arguments, options);
    return run.status == 0 ? run.output : "<p class=\"error\">" + escaped(run.message) + "</p>\n";
}

// The day of the crescent month at a place by the suite's own test there:
// the month begun the day after the evening its last new moon's crescent
// was seen from the place. "" with `problem` set when the fields name no
// place.
std::string day_at_place(const Fields& fields, const CivilDay& today, std::string& problem) {
    CommandLine line;
    // Empty fields are left out, so that place_of() sees a blank input of the form as an option
    // not given.
    for (const char* name : {"place", "lat", "lon"})
        if (const std::string value = field_value(fields, name); !value.empty()) line.options[name] = value;
    Place place;
    try {
        place = place_of(line, false);
    } catch (const UsageError& error) {
        problem = error.message;
        return "";
    }
    const double today_day = static_cast<double>(gregorian_day_number_of(today));
    // The new moon before today (the evening of a civil date is its day number's noon on).
    modern_sky::MonthConjunction conjunction = modern_sky::conjunction_nearest(today_day);
    // The nearest new moon may lie ahead of today. 29.53 days is the mean length of a lunar month,
    // so stepping back by it lands near the previous new moon, and conjunction_nearest() then
    // finds its real time.
    if (conjunction.jd_ut > today_day) conjunction = modern_sky::conjunction_nearest(conjunction.jd_ut - 29.53);
    // Two new moons are tried. Shortly after a new moon its crescent may not yet have begun a
    // month by today, and then today still belongs to the month of the new moon before.
    for (int back = 0; back < 2; ++back) {
        const CrescentMonth month = compute_crescent_of_new_moon(place, conjunction);
        // suite_seen counts the evenings from 1, hence the subtraction below; 0 means that none of
        // the listed evenings showed the crescent.
        if (month.suite_seen > 0) {
            const double evening = month.evenings[month.suite_seen - 1].suite.day;
            // The month's day 1 is the civil day after the sighting. With the crescent seen on the
            // evening of day number 100, day 1 is 101, and a today of 105 gives 105 - 101 + 1, day
            // 5.
            const double first_day = evening + 1;
            if (first_day <= today_day) {
                const CivilDay seen = gregorian_day_of(static_cast<DayNumber>(evening));
                return "<p class=\"today\">At " + escaped(place.name.empty() ? "the place chosen" : place.name) +
                       ", by the suite's own test there, today is day " +
                       std::to_string(static_cast<long long>(today_day - first_day) + 1) +
                       " of the month whose crescent was seen on the evening of " + iso_date(seen) + ".</p>\n";
            }
        }
        // Reached when the crescent was not seen, or when the month it begins starts after today.
        conjunction = modern_sky::conjunction_nearest(conjunction.jd_ut - 29.53);
    }
    return "<p class=\"today\">At " + escaped(place.name) +
           " the suite's own test sees no crescent of the last new moons on the evenings it lists.</p>\n";
}

}  // namespace

std::string_view site_style() { return kSiteStyle; }

std::string site_links() {
    std::string out = "<nav class=\"site\">";
    for (const Link& link : kLinks)
        out += "<a href=\"" + std::string(link.path) + "\">" + std::string(link.text) + "</a>";
    return out + "</nav>\n";
}

// Escapes the title, in both places where it stands, but not the body: the caller must hand over
// finished HTML. The site's style follows the year page's style, so where two rules are equally
// specific the site's rule wins.
std::string page(std::string_view title, const std::string& body) {
    std::string out = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
    out += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    out += "<title>" + escaped(title) + " \xE2\x80\x94 Vorella</title>\n<style>";
    out += year_page::page_style(year_page::Paper::a4);
    out += kSiteStyle;
    out += "</style>\n</head>\n<body>\n";
    out += site_links();
    out += "<main class=\"site\">\n<h1>" + escaped(title) + "</h1>\n" + body + "</main>\n</body>\n</html>\n";
    return out;
}

CivilDay today_civil() {
    const std::time_t now = std::time(nullptr);
    // gmtime_r fills this local struct instead of a buffer shared by the whole process, so several
    // threads may ask for the date at once. The struct counts years from 1900 and months from 0,
    // which the return line corrects.
    std::tm utc{};
    gmtime_r(&now, &utc);
    return {utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday};
}

// The place form of today's page, holding what the user typed.
std::string today_place_form(const std::string& place, const std::string& lat, const std::string& lon) {
    // The form sends its fields back to "/" as a query, where today_body() reads them under these
    // same names. The values stand inside quoted attributes, so a quotation mark in one must be
    // escaped or it would end the attribute.
    return "<form method=\"get\" action=\"/\" class=\"ask\"><label for=\"field-place\">At a place</label>"
           "<input type=\"text\" id=\"field-place\" name=\"place\" value=\"" + escaped(place) +
           "\" placeholder=\"London, new york\">"
           "<label for=\"field-lat\">or latitude</label><input type=\"text\" id=\"field-lat\" name=\"lat\" value=\"" +
           escaped(lat) + "\" placeholder=\"51.5\">"
           "<label for=\"field-lon\">and longitude</label><input type=\"text\" id=\"field-lon\" name=\"lon\" value=\"" +
           escaped(lon) + "\" placeholder=\"-0.13\"><button type=\"submit\">Show</button></form>\n";
}

// The next new moon after today, links to its crescent evening by evening
// (at Jerusalem and at the user's place), and the map of the evening after it.
std::string next_new_moon_section(const CivilDay& today, const std::string& place, const std::string& lat,
                                  const std::string& lon, unsigned map_jobs) {
    // A day number stands for noon of its civil date, so half a day less is the midnight that
    // begins today: 2461000 gives 2460999.5. A new moon from earlier today therefore still counts
    // as the next one.
    const double now_jd = static_cast<double>(gregorian_day_number_of(today)) - 0.5;
    modern_sky::MonthConjunction next = modern_sky::conjunction_nearest(now_jd);
    if (next.jd_ut < now_jd) next = modern_sky::conjunction_nearest(next.jd_ut + 29.53);
    // Julian days begin at noon; adding 0.5 before cutting off the fraction makes them begin at
    // midnight, as civil dates do. A new moon at 2461000.7 falls in the early hours of the
    // following date: 2461001.2 is cut to 2461001. The evening shown on the map is one civil day
    // later.
    const CivilDay conjunction_day = gregorian_day_of(static_cast<DayNumber>(next.jd_ut + 0.5));
    const CivilDay first_evening = gregorian_day_of(static_cast<DayNumber>(next.jd_ut + 0.5) + 1);
    std::string out;
    out += "<h2>The next new moon</h2>\n<p>The new moon of " + iso_date(conjunction_day) +
           "; its crescent evening by evening: <a href=\"/crescent?date=" + iso_date(conjunction_day) +
           "\">at Jerusalem</a>" +
           (place.empty() ? std::string()
                          : ", <a href=\"/crescent?date=" + iso_date(conjunction_day) + "&amp;place=" +
                                escaped(percent_encoded(place)) + "\">at " + escaped(place) + "</a>") +
           (lat.empty() || lon.empty() ? std::string()
                                       : ", <a href=\"/crescent?date=" + iso_date(conjunction_day) + "&amp;lat=" +
                                             escaped(percent_encoded(lat)) + "&amp;lon=" +
                                             escaped(percent_encoded(lon)) + "\">at " + escaped(lat) + ", " +
                                             escaped(lon) + "</a>") +
           ". Where on earth it is seen on the evening of " + iso_date(first_evening) +
           " (<a href=\"/map/" + iso_date(first_evening) + "\">the map's page</a>):</p>\n";
    // Each mark is a single argument whatever blanks the place contains, and coordinates are
    // marked only when both are given. The "--" ends the options, so the date after it is read as
    // a positional.
    std::vector<std::string> map = {"map"};
    if (!place.empty()) map.push_back("--mark=" + place);
    if (!lat.empty() && !lon.empty()) map.push_back("--mark=" + lat + "," + lon);
    map.insert(map.end(), {"--", iso_date(first_evening)});
    out += "<div class=\"map\">" + html_answer(map, map_jobs) + "</div>\n";
    return out;
}

// The Holy Days from today's cell on, in this civil year and the next, at most eight.
std::string coming_holy_days(const year_page::YearPage& year, const year_page::DayCell& cell, int civil_year) {
    using namespace year_page;
    std::string out = "<h2>The coming Holy Days</h2>\n<ul class=\"coming\">";
    int listed = 0;
    const YearRecords next_records = year_records(civil_year + 1);
    // When the following year has no records, this year's page stands in so that the loop has
    // something to point at; the test on next_records below keeps its days from being listed a
    // second time.
    const YearPage next_year = next_records.found() ? build_year_page(next_records) : year;
    for (const YearPage* shown : {&year, &next_year}) {
        for (const CivilMonth& civil : shown->months)
            for (const DayCell& day : civil.days) {
                // Day numbers run on across the two years, so one comparison drops the days before
                // today. Today itself is kept, and a Holy Day falling on it is listed.
                if (day.day_number < cell.day_number || listed >= 8 || (shown == &next_year && !next_records.found()))
                    continue;
                for (const HolyDay holy : day.holy_days) {
                    out += "<li>" + escaped(holy_day_name(holy)) + ": " + std::string(weekday_name(day.weekday)) +
                           " " + iso_date({shown->year, civil.month, day.day}) + "</li>";
                    ++listed;
                }
            }
    }
    out += "</ul>\n";
    return out;
}

std::string today_body(const CivilDay& today, const Fields& fields, unsigned map_jobs, std::string& problem) {
    using namespace year_page;
    const YearRecords records = year_records(today.year);
    // Checked before the page is built: an empty body with problem set tells the caller that there
    // is no page to show.
    if (!records.found()) {
        problem = "no crescent found for year " + std::to_string(today.year);
        return "";
    }
    const YearPage year = build_year_page(records);
    // Direct indexing relies on the year page holding its months and days in civil order without
    // gaps: month 3, day 15 is months[2].days[14].
    const CivilMonth& month = year.months[static_cast<std::size_t>(today.month - 1)];
    const DayCell& cell = month.days[static_cast<std::size_t>(today.day - 1)];
    // A civil year touches two years after creation. The second applies from its first_day on,
    // that day included; earlier days belong to the first.
    const CreationYearSpan& creation =
        cell.day_number >= year.creation_years[1].first_day ? year.creation_years[1] : year.creation_years[0];

    std::string out;
    out += "<p class=\"today\">Today, " + std::string(weekday_name(cell.weekday)) + " " + iso_date(today) +
           ", is day " + std::to_string(cell.crescent_day) + " of month " + std::to_string(cell.crescent_month) +
           " (" + escaped(crescent_date_text(cell)) + ") of Year " +
           std::to_string(static_cast<long long>(creation.year_after_creation)) +
           " After Creation in the crescent calendar at Jerusalem. A day of this calendar begins at sunset on "
           "the evening before the civil day.</p>\n";

    // At a place of the user's: the day of the month begun by the crescent seen there.
    const std::string place = field_value(fields, "place");
    const std::string lat = field_value(fields, "lat");
    const std::string lon = field_value(fields, "lon");
    // One filled field is enough to ask for the place, so an incomplete entry reaches place_of()
    // and its message instead of being passed over. Such a message replaces the whole body, not
    // just this paragraph.
    if (!place.empty() || !lat.empty() || !lon.empty()) {
        out += day_at_place(fields, today, problem);
        if (!problem.empty()) return "";
    }
    out += today_place_form(place, lat, lon);

    // Today's cell marked by its date, as the year page's cells carry it.
    out += "<style>td[data-date=\"" + iso_date(today) + "\"] { outline: 3px solid #0b3d91; outline-offset: -3px; }</style>\n";
    out += "<h2>This month</h2>\n<div class=\"scroll\">" + month_table(year, today.month) + "</div>\n";
    out += next_new_moon_section(today, place, lat, lon, map_jobs);
    out += coming_holy_days(year, cell, today.year);
    out += "<p><a href=\"/year/" + std::to_string(today.year) + "\">The year's page</a>, <a href=\"/holydays\">"
           "the Holy Days of any year</a>, <a href=\"/feeds/holydays.ics\">the Holy Days as a feed</a>.</p>\n";
    return out;
}

}  // namespace vorella::web
