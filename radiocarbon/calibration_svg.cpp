#include "calibration_svg.h"

#include <algorithm>
#include <cmath>

#include "calibration_report.h"
#include "markup/markup.h"
#include "year_texts.h"

namespace vorella::radiocarbon {

namespace {

using markup::coordinate;
using markup::escaped;

// The page and one panel, in pixels.
constexpr double kWidth = 900;
constexpr double kLineHeight = 18;
constexpr double kHeadTop = 24;
constexpr double kPanelHeight = 590;
constexpr double kPlotLeft = 100;
constexpr double kPlotRight = 870;
constexpr double kPlotTop = 92;  // within a panel
constexpr double kPlotBottom = 452;
constexpr double kBarHeight = 9;
constexpr double kBar68Top = 462;
constexpr double kBar95Top = 477;
constexpr double kYearLabels = 508;
constexpr double kCalendarTitle = 530;
constexpr double kNoteTop = 552;  // the first line of why there are no ranges
// The key to the colours, one row between the panel's heading and its plot.
constexpr double kKeyTop = 62;
constexpr double kKeySwatch = 14;
constexpr double kKeyGap = 22;           // pixels between one entry's words and the next swatch
constexpr double kKeyCharacter = 6.6;    // width of a character of the key's 11-pixel words
// The ranges, median and mode in numbers under the calendar axis, in a
// fixed-width face so that the columns stand as in the text report.
constexpr double kTableTop = 556;
constexpr double kTableLineHeight = 15;
constexpr double kPanelFoot = 20;
// The shares of the plot the two distributions may take.
constexpr double kAgeCurveWidth = 0.15;
// Of the plot's 360 pixels of height the distribution takes at most 108; the age curve takes at
// most 115.5 of its 770 pixels of width.
constexpr double kDistributionHeight = 0.3;
// The calendar years drawn: the 95.45 % span and this share of it on each side.
constexpr double kSpanMargin = 0.2;
// Takes over for spans under 100 years, where a fifth would be less: a span of 60 years gets 20 on
// each side, not 12.
constexpr int kLeastMargin = 20;  // years
// The measured age is drawn to this many sigmas on each side.
constexpr double kAgeSigmas = 4;
// Points of a drawn curve at most; years are averaged when there are more.
constexpr int kMostPoints = 700;
constexpr int kMostTicks = 8;
constexpr double kAxisNameRoom = 20;  // pixels right of the plot's left edge kept free of cal BP labels
// The note of a calibration without ranges: characters a line, its line height.
constexpr std::size_t kNoteWidth = 105;
// Three lines fit in a panel, at 552, 567 and 582 of its 590 pixels; a fourth, at 597, would run
// into the next panel.
constexpr double kNoteLineHeight = 15;

constexpr std::string_view kCurveFill = "#9ecae1";
constexpr std::string_view kCurveLine = "#2171b5";
constexpr std::string_view kAgeFill = "#e6550d";
constexpr std::string_view kDistributionFill = "#636363";

// The scales of one panel: calendar years across, radiocarbon years up.
struct Scales {
    int from = 0;  // astronomical years drawn
    int to = 0;
    double age_low = 0;
    double age_high = 0;
    double top = 0;  // of the panel on the page

    // Needs to > from. With -800 to -400 drawn, year -600 lies halfway, at 100 + 0.5 * 770 = 485.
    double x(double year) const { return kPlotLeft + (year - from) / (to - from) * (kPlotRight - kPlotLeft); }
    // SVG's y grows downwards, hence the subtraction: age_low falls on the plot's bottom edge and
    // age_high on its top. With ages 2300 to 2600 in a panel at top 0, 2450 gives 452 - 0.5 * 360
    // = 272. Needs age_high > age_low.
    double y(double age) const {
        return top + kPlotBottom - (age - age_low) / (age_high - age_low) * (kPlotBottom - kPlotTop);
    }
    double plot_top() const { return top + kPlotTop; }
    double plot_bottom() const { return top + kPlotBottom; }
};

// The space at the end lets points be joined, or put in front of others, without a separator.
std::string point(double x, double y) { return coordinate(x) + "," + coordinate(y) + " "; }

// Only `words` is escaped. `anchor` and `extra` go into the tag as they are, so `extra` must be
// well-formed attributes beginning with a space. `y` is the baseline of the text, not its top.
void text(std::string& out, double x, double y, std::string_view anchor, const std::string& words,
          std::string_view extra = {}) {
    out += "<text x=\"" + coordinate(x) + "\" y=\"" + coordinate(y) + "\" text-anchor=\"" + std::string(anchor) + "\"" +
           std::string(extra) + ">" + escaped(words) + "</text>\n";
}

void line(std::string& out, double x1, double y1, double x2, double y2, std::string_view style) {
    out += "<line x1=\"" + coordinate(x1) + "\" y1=\"" + coordinate(y1) + "\" x2=\"" + coordinate(x2) + "\" y2=\"" +
           coordinate(y2) + "\" " + std::string(style) + "/>\n";
}

void polygon(std::string& out, const std::string& points, std::string_view fill, std::string_view extra = {}) {
    out += "<polygon points=\"" + points + "\" fill=\"" + std::string(fill) + "\"" + std::string(extra) + "/>\n";
}

// Years from..to in at most kMostPoints steps.
int year_step(int from, int to) { return std::max(1, (to - from) / kMostPoints); }

Scales scales_of(const Curve& curve, const Calibration& c, double top) {
    Scales s;
    s.top = top;
    const int span = c.ranges_95.back().to - c.ranges_95.front().from;
    const int margin = std::max(kLeastMargin, static_cast<int>(kSpanMargin * span));
    s.from = std::max(c.first_year, c.ranges_95.front().from - margin);
    s.to = std::min(c.last_year(), c.ranges_95.back().to + margin);
    // The measured age sets the first limits, and the loop then only widens them, so that both the
    // age's curve and the sampled one-sigma band fit.
    s.age_low = c.age.age - kAgeSigmas * c.age.error;
    s.age_high = c.age.age + kAgeSigmas * c.age.error;
    for (int year = s.from; year <= s.to; year += year_step(s.from, s.to)) {
        const CurveValue v = curve_value(curve, cal_bp_of_year(year));
        s.age_low = std::min(s.age_low, v.age - v.age_error);
        s.age_high = std::max(s.age_high, v.age + v.age_error);
    }
    // A twentieth of the height is added at each end: 2300 to 2550 becomes 2287.5 to 2562.5.
    const double pad = 0.05 * (s.age_high - s.age_low);
    s.age_low -= pad;
    s.age_high += pad;
    return s;
}

// Has to run before the curves are drawn, so that the grid lines lie behind them.
void draw_axes(std::string& out, const Scales& s) {
    const std::string_view tick = "stroke=\"black\" stroke-width=\"1\"";
    const std::string_view grid = "stroke=\"#dddddd\" stroke-width=\"1\"";
    // Calendar years below, cal BP above.
    for (const int year : round_years(s.from, s.to, kMostTicks)) {
        const double x = s.x(year);
        line(out, x, s.plot_top(), x, s.plot_bottom(), grid);
        line(out, x, s.plot_bottom(), x, s.plot_bottom() + 5, tick);
        text(out, x, s.top + kYearLabels, "middle", calendar_year_text(year));
    }
    // cal BP counts backwards from the present, so the last year drawn gives the smallest value.
    const int youngest_bp = cal_bp_of_year(s.to);
    const int oldest_bp = cal_bp_of_year(s.from);
    const int bp_step = round_step(oldest_bp - youngest_bp, kMostTicks);
    // Starts at the first multiple of the step inside the plot: from 2330 with a step of 50, (2330
    // + 49) / 50 * 50 = 2350.
    for (int bp = (youngest_bp + bp_step - 1) / bp_step * bp_step; bp <= oldest_bp; bp += bp_step) {
        const double x = s.x(year_of_cal_bp(bp));
        if (x < kPlotLeft + kAxisNameRoom) continue;  // where "cal BP" stands
        line(out, x, s.plot_top() - 5, x, s.plot_top(), tick);
        text(out, x, s.plot_top() - 9, "middle", std::to_string(bp));
    }
    text(out, kPlotLeft - 8, s.plot_top() - 9, "end", "cal BP");
    text(out, (kPlotLeft + kPlotRight) / 2, s.top + kCalendarTitle, "middle", "Calendar year");
    // Radiocarbon years up the left.
    const int age_step = round_step(s.age_high - s.age_low, kMostTicks);
    // The lowest limit is rounded up to a multiple of the step: 2287.5 with a step of 50 starts at
    // 2300.
    for (double age = std::ceil(s.age_low / age_step) * age_step; age <= s.age_high; age += age_step) {
        const double y = s.y(age);
        line(out, kPlotLeft, y, kPlotRight, y, grid);
        line(out, kPlotLeft - 5, y, kPlotLeft, y, tick);
        // `y` is a baseline, so 4 pixels more bring the digits about level with their grid line.
        text(out, kPlotLeft - 8, y + 4, "end", years_text(age));
    }
    const double middle = (s.plot_top() + s.plot_bottom()) / 2;
    // The rotation is about the text's own anchor point, so the title turns in place; both must
    // use the same 24 and `middle`.
    text(out, 24, middle, "middle", "Radiocarbon age (BP)", " transform=\"rotate(-90 24 " + coordinate(middle) + ")\"");
}

void draw_curve(std::string& out, const Curve& curve, const Scales& s) {
    std::string upper;
    std::string lower;
    std::string centre;
    const int step = year_step(s.from, s.to);
    // Clamping the step makes the last point fall exactly on s.to, which the equality test below
    // relies on to end the loop. From 0 to 1501 the step is 2, and the last years are 1498, 1500
    // and 1501.
    for (int year = s.from;; year = std::min(year + step, s.to)) {
        const CurveValue v = curve_value(curve, cal_bp_of_year(year));
        upper += point(s.x(year), s.y(v.age + v.age_error));
        // Points of the lower edge are put in front, so that they run from right to left; appended
        // to the upper edge they close the band's outline without crossing it.
        lower.insert(0, point(s.x(year), s.y(v.age - v.age_error)));
        centre += point(s.x(year), s.y(v.age));
        if (year == s.to) break;
    }
    polygon(out, upper + lower, kCurveFill, " fill-opacity=\"0.8\"");
    out += "<polyline points=\"" + centre + "\" fill=\"none\" stroke=\"" + std::string(kCurveLine) +
           "\" stroke-width=\"1\"/>\n";
}

// The measured age: a normal curve standing on the radiocarbon axis.
void draw_age(std::string& out, const Calibration& c, const Scales& s) {
    const double width = kAgeCurveWidth * (kPlotRight - kPlotLeft);
    std::string points = point(kPlotLeft, s.y(c.age.age - kAgeSigmas * c.age.error));
    constexpr int kSteps = 100;
    for (int i = 0; i <= kSteps; ++i) {
        // Runs from -4 to 4 in steps of 0.08 sigma.
        const double z = -kAgeSigmas + 2 * kAgeSigmas * i / kSteps;
        // Only the spread along the axis depends on the error; the peak has the same width for
        // each age. At z = 0 the curve reaches x = 215.5, at one sigma about 170, and at four
        // sigmas it is within a tenth of a pixel of the axis.
        points += point(kPlotLeft + width * std::exp(-z * z / 2), s.y(c.age.age + z * c.age.error));
    }
    points += point(kPlotLeft, s.y(c.age.age + kAgeSigmas * c.age.error));
    polygon(out, points, kAgeFill, " fill-opacity=\"0.5\"");
    line(out, kPlotLeft, s.y(c.age.age), kPlotRight, s.y(c.age.age),
         "stroke=\"" + std::string(kAgeFill) + "\" stroke-width=\"1\" stroke-dasharray=\"4 3\"");
}

// The calibrated distribution standing on the calendar axis, and its ranges beneath.
void draw_distribution(std::string& out, const Calibration& c, const Scales& s) {
    const int step = year_step(s.from, s.to);
    std::vector<std::pair<int, double>> columns;  // first year of a step, mean probability over it
    double highest = 0;
    for (int year = s.from; year <= s.to; year += step) {
        double sum = 0;
        // The last step may hold fewer years, and its mean is over those alone: from 0 to 1500 in
        // steps of 2, the last column is the year 1500 by itself.
        const int last = std::min(year + step - 1, s.to);
        for (int y = year; y <= last; ++y) sum += c.probability_of(y);
        columns.emplace_back(year, sum / (last - year + 1));
        highest = std::max(highest, columns.back().second);
    }
    const double height = kDistributionHeight * (kPlotBottom - kPlotTop);
    std::string points = point(s.x(s.from), s.plot_bottom());
    // Heights are relative to this panel's highest column, which gets the full 108 pixels, so they
    // can't be compared between panels.
    for (const auto& [year, p] : columns) points += point(s.x(year), s.plot_bottom() - height * p / highest);
    points += point(s.x(s.to), s.plot_bottom());
    polygon(out, points, kDistributionFill, " fill-opacity=\"0.6\"");

    const auto bars = [&](const std::vector<CalendarRange>& ranges, double top, const std::string& label) {
        text(out, kPlotLeft - 8, s.top + top + kBarHeight - 1, "end", label);
        for (const CalendarRange& r : ranges) {
            const double x1 = s.x(r.from);
            // The last year of a range belongs to it, so the bar runs to the start of the next
            // one. It is at least a pixel wide: with 1540 years drawn, a single year would be only
            // half a pixel.
            const double x2 = std::max(s.x(r.to + 1), x1 + 1);
            out += "<rect x=\"" + coordinate(x1) + "\" y=\"" + coordinate(s.top + top) + "\" width=\"" +
                   coordinate(x2 - x1) + "\" height=\"" + coordinate(kBarHeight) + "\" fill=\"black\"/>\n";
        }
    };
    bars(c.ranges_68, kBar68Top, "68.27 %");
    bars(c.ranges_95, kBar95Top, "95.45 %");
}

// The key to the panel's colours: the curve's band, the measured age, and
// where there are ranges the distribution and the range bars.
void draw_key(std::string& out, const Calibration& c, double top) {
    struct Entry {
        std::string_view fill;
        std::string_view opacity;
        std::string_view words;
    };
    std::vector<Entry> entries = {{kCurveFill, "0.8", "curve (1 sigma)"},
                                  {kAgeFill, "0.5", "measured age"}};
    if (has_ranges(c)) {
        entries.push_back({kDistributionFill, "0.6", "calibrated probability"});
        entries.push_back({"black", "1", "68.27 % / 95.45 % ranges"});
    }
    double x = kPlotLeft;
    const double y = top + kKeyTop;
    out += "<g font-size=\"11\">\n";
    for (const Entry& entry : entries) {
        out += "<rect x=\"" + coordinate(x) + "\" y=\"" + coordinate(y - kKeySwatch + 3) + "\" width=\"" +
               coordinate(kKeySwatch) + "\" height=\"" + coordinate(kKeySwatch) + "\" fill=\"" +
               std::string(entry.fill) + "\" fill-opacity=\"" + std::string(entry.opacity) + "\"/>\n";
        text(out, x + kKeySwatch + 5, y, "start", std::string(entry.words));
        x += kKeySwatch + 5 + kKeyCharacter * static_cast<double>(entry.words.size()) + kKeyGap;
    }
    out += "</g>\n";
}

// The height of a calibration's panel: the plot, and beneath it the ranges
// in numbers.
double panel_height(const Calibration& c) {
    const double table = static_cast<double>(range_table_lines(c).size());
    return std::max(kPanelHeight, kTableTop + table * kTableLineHeight + kPanelFoot);
}

void draw_panel(std::string& out, const Curve& curve, const SampleCalibration& sample, std::size_t index, double top) {
    const Calibration& c = sample.calibrations[index];
    const Scales s = scales_of(curve, c, top);
    text(out, kPlotLeft, top + 40, "start", calibration_heading(sample, index), " font-weight=\"bold\"");
    draw_key(out, c, top);
    out += "<rect x=\"" + coordinate(kPlotLeft) + "\" y=\"" + coordinate(s.plot_top()) + "\" width=\"" +
           coordinate(kPlotRight - kPlotLeft) + "\" height=\"" + coordinate(kPlotBottom - kPlotTop) +
           "\" fill=\"white\" stroke=\"none\"/>\n";
    draw_axes(out, s);
    draw_curve(out, curve, s);
    draw_age(out, c, s);
    if (has_ranges(c)) {
        draw_distribution(out, c, s);
        double y = s.top + kTableTop;
        out += "<g font-family=\"DejaVu Sans Mono, monospace\" font-size=\"12\">\n";
        for (const std::string& row : range_table_lines(c)) {
            text(out, kPlotLeft, y, "start", row, " xml:space=\"preserve\"");
            y += kTableLineHeight;
        }
        out += "</g>\n";
    } else {
        // Why there are no ranges, under the calendar axis.
        double y = s.top + kNoteTop;
        for (const std::string& note : no_range_lines(c, kNoteWidth)) {
            text(out, kPlotLeft, y, "start", note, " font-size=\"12\"");
            y += kNoteLineHeight;
        }
    }
    out += "<rect x=\"" + coordinate(kPlotLeft) + "\" y=\"" + coordinate(s.plot_top()) + "\" width=\"" +
           coordinate(kPlotRight - kPlotLeft) + "\" height=\"" + coordinate(kPlotBottom - kPlotTop) +
           "\" fill=\"none\" stroke=\"black\"/>\n";
}

}  // namespace

std::string calibration_svg(const Curve& curve, const SampleCalibration& sample) {
    const ReportLines head = calibration_report(sample).front();
    const double head_height = kHeadTop + kLineHeight * static_cast<double>(head.size());
    double height = head_height;
    for (const Calibration& c : sample.calibrations) height += panel_height(c);
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + coordinate(kWidth) + "\" height=\"" +
           coordinate(height) + "\" viewBox=\"0 0 " + coordinate(kWidth) + " " + coordinate(height) +
           "\" font-family=\"DejaVu Sans, Verdana, sans-serif\" font-size=\"13\">\n";
    out += "<title>" + escaped(calibration_heading(sample, 0)) + "</title>\n";
    out += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    for (std::size_t i = 0; i < head.size(); ++i)
        text(out, kPlotLeft, kHeadTop + kLineHeight * static_cast<double>(i), "start", head[i]);
    double top = head_height;
    for (std::size_t i = 0; i < sample.calibrations.size(); ++i) {
        draw_panel(out, curve, sample, i, top);
        top += panel_height(sample.calibrations[i]);
    }
    out += "</svg>\n";
    return out;
}

}  // namespace vorella::radiocarbon
