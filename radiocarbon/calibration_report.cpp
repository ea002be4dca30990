/*
 * Writes a sample's calibrations as blocks of plain text lines laid out for a fixed-width face.
 * The head block comes first, then each calibration adds a block with its heading and either the
 * range table or the reason there is none, and a second block with the picture when it has ranges.
 * That choice turns on has_ranges, which is asked before the table or the picture is built. Widths
 * are settled before lines are joined: prose goes through wrapped, table cells through the padding
 * helpers. No state is kept between calls, so blocks can be made one calibration at a time.
 */
#include "calibration_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "shown_text.h"
#include "year_texts.h"

namespace vorella::radiocarbon {

namespace {

// No line reaches the 80th column, which would end it by itself.
constexpr std::size_t kLineWidth = 79;

// The picture: a margin for the range labels, the axis, then the columns.
constexpr std::size_t kMargin = 7;  // "68.27 %"
// 79 - 7 - 1 = 71: the 1 is the axis character between the margin and the first column, so a full
// picture row ends exactly at kLineWidth.
constexpr std::size_t kPlotColumns = kLineWidth - kMargin - 1;
constexpr int kPictureRows = 12;
// Year labels under the picture: at most this many steps across it.
constexpr int kMostLabelSteps = 5;

// The format must take exactly one double. snprintf cuts the result to the 63 characters that fit
// before the closing null, so a long number cannot overrun the buffer.
std::string formatted(const char* format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

std::string percent_text(double probability) { return formatted("%.1f %%", 100 * probability); }

// "2450 +/- 25 BP"
std::string age_text(const RadiocarbonAge& age) {
    return years_text(age.age) + " +/- " + years_text(age.error) + " BP";
}

// Pads but never cuts: a text already as wide as the column comes back whole, so callers must work
// out a column's width from its widest entry first.
std::string padded_left(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}
std::string padded_right(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

// Joins two words that a line must not part ("0 cal BP"); a blank once wrapped.
constexpr char kGlue = '\x1f';

// Words of a text laid into lines of at most `width` characters.
ReportLines wrapped(const std::string& text, std::size_t width = kLineWidth) {
    // Greedy filling: each word goes on the current line if it fits, otherwise it starts the next
    // one. An empty text gives no lines at all, not one empty line.
    ReportLines lines;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t blank = text.find(' ', at);
        const std::string word = text.substr(at, blank == std::string::npos ? std::string::npos : blank - at);
        at = blank == std::string::npos ? text.size() : blank + 1;
        // Blanks in a row yield empty words; skipping them makes the output hold single blanks
        // only.
        if (word.empty()) continue;
        // The 1 counts the blank that would join the word to the line. The test for an empty line
        // keeps a very long first word from pushing an empty line ahead of itself.
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) lines.push_back(line);
    // The glue becomes a blank only now, after the lines are cut; done earlier, the split at
    // blanks would part the words it holds together. It is one character wide like the blank, so
    // the measured widths stay true.
    for (std::string& l : lines) std::replace(l.begin(), l.end(), kGlue, ' ');
    return lines;
}

void append(ReportLines& lines, const ReportLines& more) { lines.insert(lines.end(), more.begin(), more.end()); }

// "753 BCE (2702 cal BP)"
std::string year_and_cal_bp_text(int year) {
    return calendar_year_text(year) + " (" + std::to_string(cal_bp_of_year(year)) + " cal BP)";
}

// The text as one word for wrapped().
std::string glued(std::string text) {
    std::replace(text.begin(), text.end(), ' ', kGlue);
    return text;
}

// --- the ranges ----------------------------------------------------------

// The columns of the range table of one calibration, wide enough for its
// widest year of each kind.
struct RangeColumns {
    std::size_t year = 0;      // "745 BCE"
    std::size_t cal_bp = 0;    // "2694"
    std::size_t creation = 0;  // "3260"
    std::size_t first = 0;     // the from-to column with the blanks after it
};
constexpr std::string_view kColumnGap = "   ";
constexpr std::size_t kShareWidth = 7;  // "100.0 %"

std::string from_to(const std::string& from, const std::string& to, std::size_t width) {
    return padded_left(from, width) + " to " + padded_left(to, width);
}

// Measures both levels together, so that the 68.27 % and 95.45 % tables share one set of columns
// and stand aligned under each other.
RangeColumns range_columns(const Calibration& c) {
    RangeColumns columns;
    for (const auto* ranges : {&c.ranges_68, &c.ranges_95}) {
        for (const CalendarRange& r : *ranges) {
            for (const int year : {r.from, r.to}) {
                columns.year = std::max(columns.year, calendar_year_text(year).size());
                columns.cal_bp = std::max(columns.cal_bp, std::to_string(cal_bp_of_year(year)).size());
                columns.creation = std::max(columns.creation, std::to_string(year_after_creation(year)).size());
            }
        }
    }
    constexpr std::size_t kLevelHeading = 19;  // "68.27 % probability"
    // A range is written as two blanks, a year, " to " and a year, hence 2 + 2 * year + 4. With
    // "745 BCE" (7 characters) that is 20, wider than the 19 of the heading, and the gap makes it
    // 23. With shorter years the heading sets the width.
    columns.first = std::max(2 + 2 * columns.year + 4, kLevelHeading) + kColumnGap.size();
    return columns;
}

std::string range_line(const CalendarRange& range, const RangeColumns& columns) {
    // The gap after the first column is already part of columns.first, so none is added here,
    // unlike after the cal BP column.
    std::string line = padded_right(
        "  " + from_to(calendar_year_text(range.from), calendar_year_text(range.to), columns.year), columns.first);
    line +=
        from_to(std::to_string(cal_bp_of_year(range.from)), std::to_string(cal_bp_of_year(range.to)), columns.cal_bp);
    line += kColumnGap;
    line += from_to(std::to_string(year_after_creation(range.from)), std::to_string(year_after_creation(range.to)),
                    columns.creation);
    // data() can stand as a C string here because the gap views a whole literal, whose closing
    // null follows it. A view of part of a longer text would run on past its end.
    return line + kColumnGap.data() + padded_left(percent_text(range.probability), kShareWidth);
}

std::string level_heading(const char* level, const RangeColumns& columns) {
    std::string line = padded_right(std::string(level) + " probability", columns.first);
    line += padded_right("cal BP", 2 * columns.cal_bp + 4) + std::string(kColumnGap);
    line += padded_right("After Creation", 2 * columns.creation + 4);
    return line + std::string(kColumnGap) + padded_left("Share", kShareWidth);
}

// "Median   542 BCE (2491 cal BP), Year 3463 After Creation"
std::string point_line(const char* name, int year) {
    // Eight is "Median" and two blanks, so that the years of the median and the mode start in the
    // same column.
    return padded_right(name, 8) + year_and_cal_bp_text(year) + ", Year " + std::to_string(year_after_creation(year)) +
           " After Creation";
}

// Why a calibration gives no ranges, its years glued to their cal BP.
std::string no_range_text(const Calibration& c) {
    // Years are stored oldest first, so last_year() is the younger end of the curve and first_year
    // the older one.
    const std::string young_end = glued(year_and_cal_bp_text(c.last_year()));
    const std::string old_end = glued(year_and_cal_bp_text(c.first_year));
    switch (c.fit) {
        case CurveFit::within: break;
        case CurveFit::younger_than_curve:
            return "The age is younger than every year of the curve, which ends at " + young_end +
                   ": the sample holds carbon of modern or bomb age, which this curve does not cover. "
                   "No calendar range is given.";
        case CurveFit::older_than_curve:
            return "The age is older than every year of the curve, which reaches back to " + old_end +
                   ". No calendar range is given.";
        // Beyond the curve's younger end the range is unknown, so only its oldest year can be
        // stated, as a lower bound. This needs ranges_95 to be filled, as does the opposite case,
        // which states the youngest year as an upper bound.
        case CurveFit::past_younger_end:
            return "The 95.45 % range runs past the younger end of the curve, " + young_end +
                   ": the sample may hold carbon of modern or bomb age, which this curve does not cover. "
                   "The sample dates from " +
                   calendar_year_text(c.ranges_95.front().from) + " or later; no range is given.";
        case CurveFit::past_older_end:
            return "The 95.45 % range runs past the older end of the curve, " + old_end +
                   ": the sample may be older than the curve reaches. It dates from " +
                   calendar_year_text(c.ranges_95.back().to) + " or earlier; no range is given.";
        case CurveFit::past_both_ends:
            return "The 95.45 % range runs past both ends of the curve, " + old_end + " and " + young_end +
                   ": the error is too large for a calibration on it. No range is given.";
    }
    // Reached for a calibration whose range lies within the curve; the empty text then becomes no
    // lines in wrapped.
    return {};
}

}  // namespace

ReportLines no_range_lines(const Calibration& c, std::size_t width) { return wrapped(no_range_text(c), width); }

ReportLines range_table_lines(const Calibration& c) {
    ReportLines lines;
    if (!has_ranges(c)) return lines;
    const RangeColumns columns = range_columns(c);
    lines.push_back(level_heading("68.27 %", columns));
    for (const CalendarRange& range : c.ranges_68) lines.push_back(range_line(range, columns));
    lines.push_back(level_heading("95.45 %", columns));
    for (const CalendarRange& range : c.ranges_95) lines.push_back(range_line(range, columns));
    lines.push_back(point_line("Median", c.median));
    lines.push_back(point_line("Mode", c.mode));
    return lines;
}

namespace {

ReportLines calibration_lines(const std::string& heading, const Calibration& c) {
    ReportLines lines = {heading};
    // The heading is written in either case, so a calibration without ranges still shows which age
    // the reason belongs to.
    if (!has_ranges(c)) {
        append(lines, no_range_lines(c));
        return lines;
    }
    append(lines, range_table_lines(c));
    return lines;
}

// "2450 +/- 25, 2470 +/- 30 and 2440 +/- 25 BP"
std::string age_list_text(const std::vector<RadiocarbonAge>& ages) {
    std::string text;
    for (std::size_t i = 0; i < ages.size(); ++i) {
        // The last age is joined with " and ", those between with a comma: for three ages, i = 1
        // gives ", " and i = 2 gives " and ". A single age gets neither, and BP is written once
        // after the whole list.
        if (i > 0) text += i + 1 == ages.size() ? " and " : ", ";
        text += years_text(ages[i].age) + " +/- " + years_text(ages[i].error);
    }
    return text + " BP";
}

ReportLines head_lines(const SampleCalibration& s) {
    ReportLines lines;
    // The sample's name and the curve's (a path) come from outside: their
    // controls are shown as escapes, so that they cannot move the cursor or
    // clear the terminal that shows the report.
    if (!s.sample.empty()) append(lines, wrapped("Sample: " + with_controls_escaped(s.sample)));
    append(lines, wrapped("Curve: " + with_controls_escaped(s.curve_name)));
    // Without a combination the head ends at the curve's name; the optional is read only past this
    // point.
    if (!s.combination) return lines;
    const Combination& c = *s.combination;
    append(lines, wrapped(std::to_string(s.ages.size()) + " ages combined: " + age_list_text(s.ages) + "."));
    append(lines, wrapped("Weighted mean " + age_text(c.mean) + ". T = " + formatted("%.3f", c.t) + " against " +
                          formatted("%.3f", c.chi2_limit) + ", the 5 % point of chi-squared with " +
                          std::to_string(c.degrees) + (c.degrees == 1 ? " degree" : " degrees") + " of freedom: " +
                          (c.agree ? "the ages agree, and their weighted mean is calibrated."
                                   : "the ages do not agree, and each is calibrated on its own.")));
    return lines;
}

// --- the picture ---------------------------------------------------------

// The years a column of the picture stands for: n years spread over the
// columns, several columns to a year when there are fewer years.
struct ColumnYears {
    int first = 0;
    int last = 0;
};
// Splits the years by integer division, so the columns cover them without gaps. For 142 years
// column 0 stands for years 0 and 1 after `from`; for 10 years columns 0 to 7 all stand for year
// 0, where start(column + 1) - 1 would fall before first and max lifts it back. start(71) is from
// + years, so the last column ends on the span's last year.
ColumnYears column_years(int from, int years, std::size_t column) {
    const auto start = [&](std::size_t j) {
        // The product is taken in long long, and divided last so that the fraction is not lost
        // before the multiplication.
        return from + static_cast<int>((static_cast<long long>(j) * years) / static_cast<long long>(kPlotColumns));
    };
    const int first = start(column);
    return {first, std::max(first, start(column + 1) - 1)};
}

// Both intervals include their ends, so one shared year is enough: a range of the single year 700
// marks a column that stands for 699 to 701. Ranges narrower than a column therefore still show.
bool in_ranges(const std::vector<CalendarRange>& ranges, ColumnYears years) {
    return std::any_of(ranges.begin(), ranges.end(),
                       [&](const CalendarRange& r) { return r.from <= years.last && r.to >= years.first; });
}

// The label is padded to the margin plus the axis character, which puts the first mark under the
// first column of the picture.
std::string range_marks(const char* label, const std::vector<CalendarRange>& ranges, int from, int years) {
    std::string line = padded_right(label, kMargin + 1);
    for (std::size_t j = 0; j < kPlotColumns; ++j) line += in_ranges(ranges, column_years(from, years, j)) ? '=' : ' ';
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

}  // namespace

std::string years_text(double years) {
    std::string text = formatted("%.1f", years);
    if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0) text.resize(text.size() - 2);
    // A small negative value such as -0.04 prints as "-0.0" and is cut to "-0" above; this drops
    // the sign.
    if (text == "-0") text = "0";
    return text;
}

// Needs a calibration with at least one 95.45 % range, since front() and back() are read at once;
// calibration_blocks asks has_ranges first. The picture spans from the first range to the last,
// including the gaps between them.
ReportLines distribution_picture(const Calibration& c) {
    const int from = c.ranges_95.front().from;
    const int to = c.ranges_95.back().to;
    const int years = to - from + 1;

    std::vector<double> heights(kPlotColumns);
    for (std::size_t j = 0; j < kPlotColumns; ++j) {
        const ColumnYears y = column_years(from, years, j);
        double sum = 0;
        for (int year = y.first; year <= y.last; ++year) sum += c.probability_of(year);
        // The mean, not the sum: with 100 years on 71 columns some columns stand for one year and
        // some for two, and sums would make the latter look twice as probable.
        heights[j] = sum / (y.last - y.first + 1);
    }
    const double highest = *std::max_element(heights.begin(), heights.end());

    ReportLines lines = {"The probability of the years from " + calendar_year_text(from) + " to " +
                         calendar_year_text(to) + " (the 95.45 % span):"};
    // Rows are written from the top down, so row 12 comes first and row 1 stands on the axis.
    for (int row = kPictureRows; row >= 1; --row) {
        std::string line = std::string(kMargin, ' ') + "|";
        for (const double h : heights) {
            // Heights are scaled to the tallest column, which fills 12 rows. A column half as high
            // gives 6 and is drawn in rows 6 to 1.
            const long filled = std::lround(kPictureRows * h / highest);
            // A column below 1/24 of the highest rounds to no rows; the dot on the bottom row
            // tells it from a column of zero probability.
            line += filled >= row ? '#' : (row == 1 && h > 0 ? '.' : ' ');
        }
        while (line.back() == ' ') line.pop_back();
        lines.push_back(line);
    }

    std::string axis = std::string(kMargin, ' ') + "+" + std::string(kPlotColumns, '-');
    std::string labels;
    // Labels are laid from left to right into one line, each centred under its year.
    for (const int year : round_years(from, to, kMostLabelSteps)) {
        const std::size_t column =
            std::min(kPlotColumns - 1,
                     static_cast<std::size_t>((year - from + 0.5) * static_cast<double>(kPlotColumns) / years));
        const std::size_t at = kMargin + 1 + column;
        const std::string text = calendar_year_text(year);
        // The sizes are unsigned, so the subtraction is made only when it cannot fall below zero;
        // otherwise the label starts at the left edge.
        const std::size_t start = at >= text.size() / 2 ? at - text.size() / 2 : 0;
        // Drops a label that would pass the line width or leave no blank after the previous one.
        // This comes before the axis is marked, so a '+' stands only where a year is written
        // beneath.
        if (start + text.size() > kLineWidth || (!labels.empty() && start < labels.size() + 1)) continue;
        axis[at] = '+';
        labels = padded_right(labels, start) + text;
    }
    lines.push_back(axis);
    lines.push_back(range_marks("68.27 %", c.ranges_68, from, years));
    lines.push_back(range_marks("95.45 %", c.ranges_95, from, years));
    // Pushed even when no label fitted, so the picture has 17 lines whatever the span.
    lines.push_back(labels);
    return lines;
}

namespace {

// A weighted mean is named as such before count is looked at. The count is passed in, not read
// from s.calibrations, because a caller may write calibrations that are not stored there. The
// index counts from 0 and is shown from 1.
std::string heading_of(const SampleCalibration& s, std::size_t index, std::size_t count, const RadiocarbonAge& age) {
    if (calibrates_mean(s)) return "Weighted mean " + age_text(age);
    if (count > 1) return "Age " + std::to_string(index + 1) + " of " + std::to_string(count) + ": " + age_text(age);
    return "Radiocarbon age " + age_text(age);
}

}  // namespace

ReportLines report_head(const SampleCalibration& s) { return head_lines(s); }

std::vector<ReportLines> calibration_blocks(const SampleCalibration& s, std::size_t index, std::size_t count,
                                            const Calibration& c) {
    // The picture is a block of its own, so it can be moved to the next page apart from the table.
    std::vector<ReportLines> blocks = {calibration_lines(heading_of(s, index, count, c.age), c)};
    if (has_ranges(c)) blocks.push_back(distribution_picture(c));
    return blocks;
}

std::vector<ReportLines> calibration_report(const SampleCalibration& s) {
    std::vector<ReportLines> blocks = {report_head(s)};
    for (std::size_t i = 0; i < s.calibrations.size(); ++i) {
        for (ReportLines& block : calibration_blocks(s, i, s.calibrations.size(), s.calibrations[i]))
            blocks.push_back(std::move(block));
    }
    return blocks;
}

// Index must be below the number of stored calibrations, as it is used to read one without a
// check.
std::string calibration_heading(const SampleCalibration& s, std::size_t index) {
    return heading_of(s, index, s.calibrations.size(), s.calibrations[index].age);
}

std::string report_text(const std::vector<ReportLines>& blocks) {
    std::string text;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        // The newline goes before each block but the first, so the text neither starts nor ends
        // with an empty line of its own.
        if (i > 0) text += '\n';
        for (const std::string& line : blocks[i]) text += line + '\n';
    }
    return text;
}

}  // namespace vorella::radiocarbon
