/*
 * Lays a year's page out at absolute coordinates: text is broken into lines by an estimated
 * character width, each week's row takes its height from its fullest day, and elements are placed
 * from those measurements. svg_page sets the heading, then the months three abreast, then the
 * feast table with the notes beside it, each block starting below the height used by the one
 * before. Elements collect in an Svg buffer first, because the root element that precedes them
 * must state the total height. Measuring and drawing a month both go through month_rows and
 * row_height, which keeps the two in step.
 */
#include "svg_page.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "markup/markup.h"
#include "page_texts.h"

namespace vorella::year_page {

namespace {

using markup::coordinate;
using markup::escaped;

// The picture's frame, in SVG units.
constexpr double kWidth = 1500;
constexpr double kMargin = 30;
constexpr int kMonthColumns = 3;
constexpr double kMonthGap = 30;
// Two margins and two gaps of 30 leave 1380 of the 1500 units, so a month is 460 wide and a day's
// cell about 65.7.
constexpr double kMonthWidth = (kWidth - 2 * kMargin - (kMonthColumns - 1) * kMonthGap) / kMonthColumns;
constexpr double kCellWidth = kMonthWidth / 7;

// A month: its caption and weekday row, then rows of cells.
constexpr double kCaptionHeight = 24;
constexpr double kWeekdayRowHeight = 16;
constexpr double kCellPadding = 3;
constexpr double kCivilSize = 15;     // the civil day's number
constexpr double kSmallSize = 8;      // everything else in a cell
constexpr double kSmallLine = 9.5;    // line spacing of the small text
constexpr double kCellTop = 27;       // from a cell's top to the first small line after the crescent date
// SVG places text by its baseline, here 34 below the cell's top. draw_month repeats this sum when
// it places the lines, so the two must change together.
constexpr double kFirstSmallBaseline = kCellTop + 7;
constexpr double kSmallDescent = 0.25 * kSmallSize;  // the tails of g, p and y below the baseline
constexpr double kLeastRowHeight = 40;

// Text sizes outside the months.
constexpr double kTitleSize = 26;
constexpr double kTextSize = 12;
constexpr double kTextLine = 16;
constexpr double kTableSize = 10.5;
constexpr double kTableLine = 15;

// Characters that fit a width at a font size: DejaVu Sans averages a
// little over half its size per character; the estimate errs short.
std::size_t characters_fitting(double width, double size) {
    // The cast drops the fraction: a cell's inner width of about 59.7 at size 8 gives 59.7 / 4.8 =
    // 12.4, so 12 characters.
    return static_cast<std::size_t>(width / (0.6 * size));
}

// Characters of UTF-8 text: its bytes less those that continue a character.
std::size_t characters(std::string_view text) {
    // Continuation bytes have the form 10xxxxxx; leaving them out makes the three-byte diamond
    // count as one character.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Words into lines of at most `width` characters; a longer word stands alone.
std::vector<std::string> wrapped(std::string_view text, std::size_t width) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view word = text.substr(start, end - start);
        // The 1 is the joining space. At width 12, "possibly one day later" breaks after "possibly
        // one", which fits exactly (8 + 1 + 3), and leaves "day later". The test for an empty line
        // keeps an overlong first word from pushing a blank line ahead of it.
        if (!line.empty() && characters(line) + 1 + characters(word) > width) {
            lines.push_back(std::move(line));
            // A moved-from string has an unspecified value, so it is emptied before it is used
            // again.
            line.clear();
        }
        if (!line.empty()) line += ' ';
        line += word;
        start = end + 1;
    }
    // Empty text yields no lines at all, which is how a certain month start adds no doubt line to
    // its cell.
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

// Collects elements in paint order: what is appended later lies over what came before.
struct Svg {
    std::string out;

    // Content is escaped here, after wrapping, so callers pass plain text and an escaped "&" still
    // counts as one character. The class is written as it stands and must be a plain class name.
    void text(double x, double y, double size, std::string_view content, std::string_view css_class = {}) {
        out.append("<text x=\"").append(coordinate(x)).append("\" y=\"").append(coordinate(y));
        out.append("\" font-size=\"").append(coordinate(size)).append("\"");
        if (!css_class.empty()) out.append(" class=\"").append(css_class).append("\"");
        out.append(">").append(escaped(content)).append("</text>\n");
    }
    void rect(double x, double y, double width, double height, std::string_view css_class) {
        out.append("<rect x=\"").append(coordinate(x)).append("\" y=\"").append(coordinate(y));
        out.append("\" width=\"").append(coordinate(width)).append("\" height=\"").append(coordinate(height));
        out.append("\" class=\"").append(css_class).append("\"/>\n");
    }
    void line(double x1, double y1, double x2, double y2, std::string_view css_class) {
        out.append("<line x1=\"").append(coordinate(x1)).append("\" y1=\"").append(coordinate(y1));
        out.append("\" x2=\"").append(coordinate(x2)).append("\" y2=\"").append(coordinate(y2));
        out.append("\" class=\"").append(css_class).append("\"/>\n");
    }
};

// The small lines of a cell under its two dates, each with its style.
struct CellLine {
    // Owned, because the wrapped pieces come from temporaries; the class only views a string
    // literal.
    std::string text;
    std::string_view css_class;
};

std::vector<CellLine> cell_lines(const DayCell& cell) {
    std::vector<CellLine> lines;
    const std::size_t width = characters_fitting(kCellWidth - 2 * kCellPadding, kSmallSize);
    // The month and its verdict take one line each, unwrapped; the doubt and the Holy Day names
    // may take several.
    if (cell.month_begins()) {
        lines.push_back({month_begins_text(cell), "begins"});
        lines.push_back({std::string(verdict_text(cell)), "verdict"});
        for (std::string& line : wrapped(doubt_text(cell), width)) lines.push_back({std::move(line), "doubt"});
    }
    for (const HolyDay holy_day : cell.holy_days) {
        // The mark is joined to the name before wrapping, so it counts towards the width of the
        // first line.
        const std::string name = std::string(kHolyDayMark) + " " + std::string(holy_day_name(holy_day));
        for (std::string& line : wrapped(name, width)) lines.push_back({std::move(line), "holy"});
    }
    return lines;
}

double row_height(const std::vector<std::vector<CellLine>>& row) {
    std::size_t most = 0;
    for (const std::vector<CellLine>& lines : row) most = std::max(most, lines.size());
    // Returning here also keeps the unsigned most - 1 below from wrapping round at zero.
    if (most == 0) return kLeastRowHeight;
    // The last line's tails and a padding above the cell's lower edge.
    const double last_baseline = kFirstSmallBaseline + kSmallLine * static_cast<double>(most - 1);
    // One line needs 34 + 2 + 6 = 42 units and three need 34 + 19 + 2 + 6 = 61; the least height
    // of 40 serves rows without small lines.
    return std::max(kLeastRowHeight, last_baseline + kSmallDescent + 2 * kCellPadding);
}

// The weeks of a month: the lines of each day's cell, by weekday.
std::vector<std::vector<std::vector<CellLine>>> month_rows(const CivilMonth& month) {
    std::vector<std::vector<std::vector<CellLine>>> rows(1, std::vector<std::vector<CellLine>>(7));
    for (const DayCell& cell : month.days) {
        // A Sunday opens a new week unless it is the month's first day, which already has the row
        // made above. Weekdays outside the month keep empty lists and so add nothing to a row's
        // height.
        if (cell.weekday == 0 && &cell != &month.days.front()) rows.emplace_back(7);
        rows.back()[static_cast<std::size_t>(cell.weekday)] = cell_lines(cell);
    }
    return rows;
}

// Must add up the same parts that draw_month steps through, since the next band of months is
// placed by this result.
double month_height(const CivilMonth& month) {
    double height = kCaptionHeight + kWeekdayRowHeight;
    for (const auto& row : month_rows(month)) height += row_height(row);
    return height;
}

void draw_month(Svg& svg, const YearPage& page, const CivilMonth& month, double left, double top) {
    svg.text(left, top + 17, 15, month_caption_text(page, month.month), "caption");
    double y = top + kCaptionHeight;
    for (int weekday = 0; weekday < 7; ++weekday) {
        const double x = left + kCellWidth * weekday;
        if (weekday == 6) svg.rect(x, y, kCellWidth, kWeekdayRowHeight, "sabbath");
        svg.text(x + kCellPadding, y + 11.5, 9, weekday_heading(weekday), weekday == 6 ? "weekday bold" : "weekday");
    }
    y += kWeekdayRowHeight;
    svg.line(left, y, left + kMonthWidth, y, "rule");

    const auto rows = month_rows(month);
    std::size_t row_index = 0;
    double row_top = y;
    double height = row_height(rows[0]);
    // Sabbath shading first, so that the cells' lines and texts lie on it.
    for (const auto& row : rows) {
        // Shaded for every week, even one whose Sabbath falls outside the month, so the column
        // runs unbroken.
        svg.rect(left + kCellWidth * 6, row_top, kCellWidth, row_height(row), "sabbath");
        row_top += row_height(row);
    }
    // Back to the first week for the second pass, which draws the cells.
    row_top = y;
    for (const DayCell& cell : month.days) {
        // The same test as in month_rows; if they differed, row_index would point at another
        // week's lines and height.
        if (cell.weekday == 0 && &cell != &month.days.front()) {
            row_top += height;
            height = row_height(rows[++row_index]);
        }
        const double x = left + kCellWidth * cell.weekday;
        svg.rect(x, row_top, kCellWidth, height, "cell");
        if (cell.month_begins()) svg.line(x + 1, row_top, x + 1, row_top + height, "begins");
        svg.text(x + kCellPadding, row_top + 15, kCivilSize, civil_day_text(cell), "civil");
        svg.text(x + kCellPadding, row_top + 24, kSmallSize, crescent_date_text(cell));
        const std::vector<CellLine>& lines = rows[row_index][static_cast<std::size_t>(cell.weekday)];
        for (std::size_t i = 0; i < lines.size(); ++i)
            svg.text(x + kCellPadding, row_top + kCellTop + 7 + kSmallLine * static_cast<double>(i), kSmallSize,
                     lines[i].text, lines[i].css_class);
    }
}

// Lines of text from `top`, wrapped to `width`; returns the height used.
double draw_paragraphs(Svg& svg, const std::vector<std::string>& paragraphs, double left, double top, double width,
                       double size, double spacing, std::string_view css_class = {}) {
    double y = top;
    for (const std::string& paragraph : paragraphs)
        for (const std::string& line : wrapped(paragraph, characters_fitting(width, size))) {
            // Advancing before drawing puts the first baseline one spacing below top, so the
            // result reaches the last baseline and is 0 when there are no lines.
            y += spacing;
            svg.text(left, y, size, line, css_class);
        }
    return y - top;
}

// The table of the two calendars: columns as wide as their longest text.
double draw_comparison(Svg& svg, const YearPage& page, double left, double top) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> headings;
    for (int column = 0; column < kComparisonColumns; ++column) headings.emplace_back(comparison_heading(column));
    rows.push_back(headings);
    for (const ComparedFeast& feast : page.comparison) rows.push_back(comparison_cells(feast));
    // Indexed by cell position below, so no row may hold more than kComparisonColumns cells. A
    // longest text of 10 characters gives 6.3 * 10 + 14 = 77 units, the 14 being the space between
    // columns.
    std::vector<double> widths(kComparisonColumns, 0);
    for (const auto& row : rows)
        for (std::size_t column = 0; column < row.size(); ++column)
            widths[column] = std::max(widths[column], 0.6 * kTableSize * static_cast<double>(characters(row[column])) + 14);

    svg.text(left, top + kTableLine, kTableSize + 1, comparison_caption(), "bold");
    double y = top + kTableLine;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        y += kTableLine;
        double x = left;
        for (std::size_t column = 0; column < rows[r].size(); ++column) {
            svg.text(x, y, kTableSize, rows[r][column], r == 0 || column == 0 ? "bold" : "");
            x += widths[column];
        }
        // After the inner loop x stands at the table's right edge, so the rule spans all columns.
        svg.line(left, y + 4, x, y + 4, "thin");
    }
    return y + 4 - top;
}

// The cell's fill of none lets the Sabbath shading show through, as an SVG rect is black by
// default. The class "begins" serves both a bold text and a thick bar; the line.begins selector
// gives the stroke to the bar alone.
constexpr std::string_view kStyle =
    "text{font-family:'DejaVu Sans','Liberation Sans',Arial,sans-serif;fill:#000}"
    ".bold,.caption,.civil,.begins{font-weight:bold}.verdict{font-style:italic}.holy{fill:#7a1010}"
    ".sabbath{fill:#e4e4e4}.cell{fill:none;stroke:#999;stroke-width:.6}.rule{stroke:#000;stroke-width:1}"
    ".thin{stroke:#bbb;stroke-width:.6}line.begins{stroke:#000;stroke-width:3}";

}  // namespace

std::string svg_page(const YearPage& page) {
    Svg body;
    // The heading: title and years on the left, the legend on the right.
    const double half = (kWidth - 2 * kMargin) / 2;
    body.text(kMargin, kMargin + kTitleSize, kTitleSize, title_text(page), "bold");
    std::vector<std::string> years = {civil_calendar_text(page)};
    for (std::string& line : creation_year_lines(page)) years.push_back(std::move(line));
    // Counted from kMargin with the title included, so that it compares directly with the legend's
    // height, which starts there too.
    const double years_height =
        kTitleSize + 6 + draw_paragraphs(body, years, kMargin, kMargin + kTitleSize + 6, half - 20, kTextSize, kTextLine);
    const double legend_height =
        draw_paragraphs(body, legend_lines(), kMargin + half, kMargin, half, kTextSize - 1, kTextLine - 2);
    double top = kMargin + std::max(years_height, legend_height) + 20;

    for (int first = 0; first < 12; first += kMonthColumns) {
        double tallest = 0;
        for (int column = 0; column < kMonthColumns; ++column) {
            const CivilMonth& month = page.months[static_cast<std::size_t>(first + column)];
            draw_month(body, page, month, kMargin + column * (kMonthWidth + kMonthGap), top);
            // A band of three months is as deep as its tallest, which keeps the tops of the next
            // band level.
            tallest = std::max(tallest, month_height(month));
        }
        top += tallest + kMonthGap;
    }

    double foot = draw_comparison(body, page, kMargin, top);
    if (!page.holy_day_notes.empty()) {
        const double notes_left = kMargin + half + 80;
        body.text(notes_left, top + kTableLine, kTableSize + 1, "Holy Days that may move", "bold");
        // The heading's line is added because draw_paragraphs measures from below it; foot then
        // covers the longer of table and notes, both counted from top.
        foot = std::max(foot, kTableLine + draw_paragraphs(body, holy_day_note_lines(page), notes_left, top + kTableLine,
                                                           half - 80, kTableSize, kTableLine));
    }
    const double height = top + foot + kMargin;

    std::string out;
    out.reserve(body.out.size() + 1024);
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + coordinate(kWidth) + "\" height=\"" +
           coordinate(height) + "\" viewBox=\"0 0 " + coordinate(kWidth) + " " + coordinate(height) +
           "\" role=\"img\" aria-labelledby=\"title\" lang=\"en\">\n";
    // The id is what aria-labelledby on the root refers to, giving the picture its accessible
    // name.
    out += "<title id=\"title\">" + escaped(title_text(page)) + "</title>\n";
    out += "<style>" + std::string(kStyle) + "</style>\n";
    // The background comes before the body, or it would cover it.
    out += "<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n";
    out += body.out;
    out += "</svg>\n";
    return out;
}

}  // namespace vorella::year_page
