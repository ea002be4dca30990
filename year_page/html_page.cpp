#include "html_page.h"

#include <cstdio>
#include <string_view>

#include "markup/markup.h"
#include "page_texts.h"

namespace vorella::year_page {

namespace {

using markup::escaped;

// The months of each printed sheet.
constexpr int kMonthsPerSheet = 6;

// The page's style. On a screen the months flow in as many columns as fit
// (one on a phone, held upright or sideways, in text of a size to read there); printed, three months a row and six a
// sheet, in sizes that fit A4 and Letter alike (the smaller of each side,
// inside margins a home printer keeps). Marks that must survive grey-scale
// printing are shapes and rules, not colours: the Sabbath column is also
// shaded, and printed so. Printed, no text is smaller than 7 pt, and the
// cells take the narrowest face there is so that a word of a Holy Day's
// name ("Unleavened", "Tabernacles,") fits a day's width whole.
constexpr std::string_view kStyle = R"(
:root { color: #000; background: #fff; font-family: "DejaVu Sans", "Liberation Sans", Arial, sans-serif;
  -webkit-print-color-adjust: exact; print-color-adjust: exact; }
body { margin: 1rem; font-size: 1rem; line-height: 1.25; }
h1 { font-size: 1.5rem; margin: 0 0 .3rem; }
h2 { font-size: 1rem; margin: .6rem 0 .2rem; }
p, ul { margin: 0 0 .3rem; }
ul { padding-left: 1.5em; }
.head { display: flex; flex-wrap: wrap; gap: .3rem 2rem; align-items: flex-start; }
.head > div { flex: 1 1 22rem; }
.head > div + div { flex: 0 1 auto; }
.foot { display: flex; flex-wrap: wrap; gap: .3rem 2rem; align-items: flex-start; }
.foot > .notes { flex: 1 1 22rem; }
.legend { font-size: .85rem; }
.months { display: grid; grid-template-columns: repeat(auto-fill, minmax(min(30rem, 100%), 1fr)); gap: 1rem 1.2rem;
  margin: .6rem 0; align-items: start; }
table.month { width: 100%; border-collapse: collapse; table-layout: fixed; break-inside: avoid; }
table.month caption { text-align: left; font-weight: bold; font-size: 1.1rem; padding-bottom: .1rem; }
table.month th { font-size: .75rem; font-weight: normal; border-bottom: 1px solid #000; padding: 0 .15rem; }
table.month th.sabbath { font-weight: bold; }
table.month td { border: 1px solid #999; vertical-align: top; padding: .1rem .2rem; height: 2.6rem;
  font-size: .72rem; line-height: 1.15; overflow-wrap: break-word;
  font-family: "DejaVu Sans Condensed", "Liberation Sans Narrow", "Arial Narrow", sans-serif; font-stretch: condensed; }
table.month td.empty { border-color: #ddd; }
table.month .sabbath { background: #e4e4e4; }
td span { display: block; }
td span.mark, td .crescent-note span { display: inline; }
td .civil { font-size: 1.3rem; font-weight: bold; line-height: 1.05; }
td .crescent { font-size: .72rem; }
td.begins { border-left: 3px solid #000; }
td .begins { font-weight: bold; }
td .verdict { font-style: italic; }
td .holy { color: #7a1010; margin-top: .1rem; font-size: .68rem; }
td .mark { font-weight: bold; }
table.feasts { border-collapse: collapse; font-size: .85rem; margin: .3rem 0; }
table.feasts caption { text-align: left; font-weight: bold; padding-bottom: .1rem; }
table.feasts th, table.feasts td { border-bottom: 1px solid #999; padding: .05rem .5rem .05rem 0; text-align: left; }
table.feasts td.days { text-align: right; }
.notes { font-size: .85rem; }
@media screen and (max-width: 60rem) {
  .head > div + div, .foot > * { max-width: 100%; overflow-x: auto; }
  table.month td, td .crescent { font-size: .85rem; }
  td .holy { font-size: .8rem; }
}
@page { size: PAPER landscape; margin: 9mm 10mm; }
@media print {
  html { font-size: 7.8pt; }
  body { margin: 0; }
  .sheet { break-after: page; }
  .sheet:last-child { break-after: auto; }
  .months { grid-template-columns: repeat(3, 1fr); gap: 1.5mm 2.5mm; margin: 1mm 0; }
  table.month td { height: 2.7rem; padding: .05rem .15rem;
    font-family: "Liberation Sans Narrow", "DejaVu Sans Condensed", "Arial Narrow", sans-serif; }
  .sheet + .sheet table.month td { height: 2.3rem; }
  table.month th, table.month td, td .crescent, td .holy, table.feasts, .notes, .legend { font-size: 7pt; }
  table.feasts th, table.feasts td { padding-top: 0; padding-bottom: 0; }
  table.month caption { font-size: 1.2rem; }
  td .civil { font-size: 1.4rem; }
  h1 { font-size: 1.35rem; margin-bottom: .1rem; }
  table.month td.begins { border-left-width: 2px; }
  table.month td { line-height: 1.02; }
  td .holy { margin-top: 0; }
  .head, .foot { flex-wrap: nowrap; gap: 6mm; }
}
)";

// Pads with a zero, so that January's table has the id "month-01" and October's "month-10".
std::string two_digits(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

// The civil date as shown, ISO: "0031-04-25" (a Julian date), "2026-04-03".
std::string iso_civil_date(long long year, int month, int day) {
    char text[24];
    std::snprintf(text, sizeof text, "%04lld-%02d-%02d", year, month, day);
    return text;
}

// Only the text is escaped. The tag and the class go out as given, so callers must pass fixed
// names, never text from the page's data. An empty class leaves the attribute out.
void add_element(std::string& out, std::string_view tag, std::string_view css_class, std::string_view text) {
    out += '<';
    out += tag;
    if (!css_class.empty()) out.append(" class=\"").append(css_class).append("\"");
    out += '>';
    out += escaped(text);
    out.append("</").append(tag).append(">");
}

// Appends one day as a table cell: the civil day, the crescent date, the start of a month if there
// is one, then the Holy Days. kStyle makes most spans blocks, so they stand one below another.
void add_day_cell(std::string& out, const YearPage& page, const CivilMonth& month, const DayCell& cell) {
    // The classes add up, since a day can be several things at once: a Sabbath that opens a month
    // and is a Holy Day gets "day sabbath begins holy".
    std::string classes = "day";
    if (cell.sabbath()) classes += " sabbath";
    if (cell.month_begins()) classes += " begins";
    if (!cell.holy_days.empty()) classes += " holy";
    // The date is put together from the page's year, the table's month and the cell's day, so it
    // agrees with the number shown.
    out.append("<td class=\"").append(classes).append("\" data-date=\"");
    out.append(iso_civil_date(page.year, month.month, cell.day)).append("\">");
    add_element(out, "span", "civil", civil_day_text(cell));
    add_element(out, "span", "crescent", crescent_date_text(cell));
    if (cell.month_begins()) {
        add_element(out, "span", "begins", month_begins_text(cell));
        // The verdict and the doubt run on as one short paragraph.
        out += "<span class=\"crescent-note\">";
        add_element(out, "span", "verdict", verdict_text(cell));
        // Without a doubt both the comma and the span are left out, so the verdict does not end in
        // a stray comma.
        if (const std::string_view doubt = doubt_text(cell); !doubt.empty()) {
            out += ", ";
            add_element(out, "span", "doubt", doubt);
        }
        out += "</span>";
    }
    // A day may carry several Holy Days, each in a span of its own. The mark is hidden from screen
    // readers, which then read only the name. It is appended without escaping, so kHolyDayMark
    // must stay valid as HTML text.
    for (const HolyDay holy_day : cell.holy_days) {
        out += "<span class=\"holy\"><span class=\"mark\" aria-hidden=\"true\">";
        out += kHolyDayMark;
        out += "</span> ";
        out += escaped(holy_day_name(holy_day));
        out += "</span>";
    }
    out += "</td>";
}

// Fills the weekdays from first_weekday up to, but not including, first_weekday + count; a count
// of 0 writes nothing. An empty cell in column 6 keeps the Sabbath class, so the shaded column has
// no gaps.
void add_empty_cells(std::string& out, int first_weekday, int count) {
    for (int weekday = first_weekday; weekday < first_weekday + count; ++weekday)
        out += weekday == 6 ? "<td class=\"empty sabbath\"></td>" : "<td class=\"empty\"></td>";
}

// The month must have at least one day, because its first and last days set the empty cells around
// it. Days are placed by weekday alone, not by number, so a gap in the numbering leaves no hole in
// a row if the weekdays run on.
void add_month(std::string& out, const YearPage& page, const CivilMonth& month) {
    out.append("<table class=\"month\" id=\"month-").append(two_digits(month.month)).append("\">");
    add_element(out, "caption", "", month_caption_text(page, month.month));
    out += "<thead><tr>";
    for (int weekday = 0; weekday < 7; ++weekday) {
        // The heading may be short, such as "Sun"; abbr carries the name from weekday_name. Both
        // are fixed words and go out unescaped.
        out.append("<th scope=\"col\" abbr=\"").append(weekday_name(weekday)).append("\"");
        if (weekday == 6) out += " class=\"sabbath\"";
        out.append(">").append(weekday_heading(weekday)).append("</th>");
    }
    out += "</tr></thead><tbody><tr>";
    // Weekdays count from 0 for Sunday, so the first day's weekday is also the number of empty
    // cells before it: a month that starts on Wednesday (3) gets three.
    const int lead = month.days.front().weekday;
    add_empty_cells(out, 0, lead);
    for (const DayCell& cell : month.days) {
        // A Sunday opens a new row, except when it is the month's first day: the row opened with
        // the table body is still empty then, and a second would leave a blank row. The addresses
        // are compared, so cell must stay a reference.
        if (cell.weekday == 0 && &cell != &month.days.front()) out += "</tr><tr>";
        add_day_cell(out, page, month, cell);
    }
    const int last = month.days.back().weekday;
    // Completes the last row to seven cells. A month ending on Tuesday (2) gets 6 - 2 = 4 cells,
    // for weekdays 3 to 6; one ending on the Sabbath gets none.
    add_empty_cells(out, last + 1, 6 - last);
    out += "</tr></tbody></table>\n";
}

// first is an index from 0, not a month number, so July is 6. The page must hold at least first +
// count months, as the index is not checked.
void add_months(std::string& out, const YearPage& page, int first, int count) {
    out += "<div class=\"months\">\n";
    for (int i = first; i < first + count; ++i) add_month(out, page, page.months[static_cast<std::size_t>(i)]);
    out += "</div>\n";
}

// The lines are escaped as they are added; the class is not. An empty list still writes its ul
// element.
void add_list(std::string& out, std::string_view css_class, const std::vector<std::string>& lines) {
    out.append("<ul class=\"").append(css_class).append("\">");
    for (const std::string& line : lines) add_element(out, "li", "", line);
    out += "</ul>\n";
}

// The headings are counted by kComparisonColumns, but a row's cells by the vector it gets, so the
// two counts must agree for the columns to line up.
void add_comparison(std::string& out, const YearPage& page) {
    out += "<table class=\"feasts\">";
    add_element(out, "caption", "", comparison_caption());
    out += "<thead><tr>";
    for (int column = 0; column < kComparisonColumns; ++column)
        out.append("<th scope=\"col\">").append(escaped(comparison_heading(column))).append("</th>");
    out += "</tr></thead><tbody>\n";
    for (const ComparedFeast& feast : page.comparison) {
        // The first cell becomes the row's header, so the vector must not be empty.
        const std::vector<std::string> cells = comparison_cells(feast);
        out += "<tr>";
        out.append("<th scope=\"row\">").append(escaped(cells[0])).append("</th>");
        // The last cell is found by its position: of six cells, column 5 gets the class "days",
        // which kStyle aligns to the right.
        for (std::size_t column = 1; column < cells.size(); ++column)
            add_element(out, "td", column + 1 == cells.size() ? "days" : "", cells[column]);
        out += "</tr>\n";
    }
    out += "</tbody></table>\n";
}

}  // namespace

std::string page_style(Paper paper) {
    std::string style(kStyle);
    style.replace(style.find("PAPER"), 5, paper == Paper::a4 ? "A4" : "letter");
    return style;
}

std::string month_table(const YearPage& page, int month) {
    std::string out;
    add_month(out, page, page.months[static_cast<std::size_t>(month - 1)]);
    return out;
}

std::string html_page(const YearPage& page, Paper paper) {
    std::string out;
    out.reserve(1 << 18);
    out += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
    out += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    out += "<title>" + escaped(title_text(page)) + "</title>\n<style>";
    out += page_style(paper);
    out += "</style>\n</head>\n<body>\n<main>\n";

    // The first sheet: the year and how to read its page, then January to
    // June; the second: July to December, the two calendars' feasts side
    // by side and the Holy Days that may move.
    out += "<section class=\"sheet\">\n<div class=\"head\">\n<div>\n";
    add_element(out, "h1", "", title_text(page));
    add_element(out, "p", "", civil_calendar_text(page));
    add_list(out, "creation", creation_year_lines(page));
    out += "</div>\n<div>\n";
    add_list(out, "legend", legend_lines());
    out += "</div>\n</div>\n";
    add_months(out, page, 0, kMonthsPerSheet);
    out += "</section>\n";

    // The second sheet has no head: the two calendars' feasts and the Holy
    // Days that may move take the room beneath its months.
    out += "<section class=\"sheet\">\n";
    add_months(out, page, kMonthsPerSheet, kMonthsPerSheet);
    out += "<div class=\"foot\">\n<div>\n";
    add_comparison(out, page);
    out += "</div>\n";
    if (!page.holy_day_notes.empty()) {
        out += "<div class=\"notes\">\n";
        add_element(out, "h2", "", "Holy Days that may move");
        add_list(out, "notes", holy_day_note_lines(page));
        out += "</div>\n";
    }
    out += "</div>\n</section>\n</main>\n</body>\n</html>\n";
    return out;
}

}  // namespace vorella::year_page
