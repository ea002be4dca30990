#include "crescent_report.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>

#include "clock_texts.h"
#include "columns.h"
#include "evening_report.h"
#include "month_dialogue.h"
#include "numbers.h"

namespace vorella {

namespace {

// Columns of the modern row: the two times start at their columns, every
// number ends at its column.
constexpr int kSunsetColumn = 9;
constexpr int kMoonsetColumn = 16;
constexpr int kLagEnd = 26;
constexpr int kAgeEnd = 32;
constexpr int kArcvEnd = 39;
constexpr int kArclEnd = 46;
constexpr int kDazEnd = 53;
constexpr int kWidthEnd = 60;
constexpr int kQEnd = 68;
constexpr int kQClassColumn = 70;
constexpr int kVEnd = 77;
constexpr int kVZoneColumn = 79;

// The suite's row, or the date and why there is none: where the sun or the
// moon does not set by the suite's formulae they give no numbers.
std::string suite_row_text(const JudgedEvening& evening) {
    if (evening.suite_computable) return evening_row_text(evening.suite);
    std::string line = evening_date_text(evening.suite.day);
    put_text_at(line, "The suite's formulae find no sunset or moonset here.", 13);
    return line;
}

// The two heading lines of the modern row, each word ending over its column.
std::vector<std::string> modern_heading_lines() {
    std::string names = "Modern";
    put_text_ending_at(names, "Sunset", kSunsetColumn + 4);
    put_text_ending_at(names, "Moonset", kMoonsetColumn + 5);
    put_text_ending_at(names, "Lag", kLagEnd);
    put_text_ending_at(names, "Age", kAgeEnd);
    put_text_ending_at(names, "ARCV", kArcvEnd);
    put_text_ending_at(names, "ARCL", kArclEnd);
    put_text_ending_at(names, "DAZ", kDazEnd);
    put_text_ending_at(names, "W'", kWidthEnd);
    put_text_ending_at(names, "Yallop q", kQClassColumn);
    put_text_ending_at(names, "Odeh V", kVZoneColumn);
    std::string units;
    put_text_ending_at(units, "min", kLagEnd);
    put_text_ending_at(units, "h", kAgeEnd);
    put_text_ending_at(units, "deg", kArcvEnd);
    put_text_ending_at(units, "deg", kArclEnd);
    put_text_ending_at(units, "deg", kDazEnd);
    put_text_ending_at(units, "arcmin", kWidthEnd);
    return {names, units};
}

// One legend line a class, best first: its letter, its limit and its
// meaning; the last class holds what lies below the limit of the one
// before it.
template <std::size_t N>
void append_class_lines(std::vector<std::string>& lines, std::string_view criterion,
                        const modern_sky::VisibilityClass (&classes)[N], std::string_view above,
                        std::string_view at_or_below, int decimals) {
    for (std::size_t i = 0; i < N; ++i) {
        const bool last = i + 1 == N;
        const std::string limit = last ? std::string(at_or_below) + fixed_text(classes[i - 1].lower_limit, decimals)
                                       : std::string(above) + fixed_text(classes[i].lower_limit, decimals);
        std::string line = i == 0 ? std::string(criterion) : "";
        put_text_at(line, std::string(1, classes[i].letter), 9);
        put_text_at(line, limit, 12);
        put_text_at(line, classes[i].meaning, 25);
        lines.push_back(line);
    }
}

}  // namespace

std::string modern_row_text(const modern_sky::CrescentEvening& evening, double zone_hours) {
    std::string line;
    if (!evening.has_sunset) {
        put_text_at(line, "No sunset this evening: the sun stays up or stays down.", kSunsetColumn);
        return line;
    }
    put_text_at(line, zone_clock_text(evening.sunset_jd_ut, zone_hours), kSunsetColumn);
    put_text_at(line, evening.has_moonset ? zone_clock_text(evening.moonset_jd_ut, zone_hours) : "  -", kMoonsetColumn);
    put_text_ending_at(line, evening.has_moonset ? fixed_text(evening.lag_minutes, 0) : "-", kLagEnd);
    put_text_ending_at(line, fixed_text(evening.moon_age_hours, 1), kAgeEnd);
    put_text_ending_at(line, fixed_text(evening.arcv, 1), kArcvEnd);
    put_text_ending_at(line, fixed_text(evening.arcl, 1), kArclEnd);
    put_text_ending_at(line, fixed_text(evening.daz, 1), kDazEnd);
    put_text_ending_at(line, fixed_text(evening.w_arcmin, 2), kWidthEnd);
    put_text_ending_at(line, fixed_text(evening.q, 3), kQEnd);
    put_text_at(line, std::string(1, evening.q_class), kQClassColumn);
    // Two decimals as Odeh gives V; a V beyond any crescent's keeps one, to stay in its column.
    put_text_ending_at(line, fixed_text(evening.v, std::fabs(evening.v) < 99.995 ? 2 : 1), kVEnd);
    put_text_at(line, std::string(1, evening.v_zone), kVZoneColumn);
    return line;
}

std::vector<std::string> crescent_legend_lines() {
    std::vector<std::string> lines = {
        "Suite: hours after noon (5:50 is 17:50), azimuths from the south toward the",
        "west. Modern: the 24-hour clock; Lag moonset less sunset; Age hours from the",
        "conjunction to the best time Tb = sunset + 4/9 Lag; at Tb the arc of vision",
        "ARCV, the elongation ARCL, the azimuth difference DAZ, the crescent width W'.",
    };
    append_class_lines(lines, "Yallop", modern_sky::kYallopClasses, "q > ", "q <= ", 3);
    append_class_lines(lines, "Odeh", modern_sky::kOdehZones, "V >= ", "V < ", 2);
    return lines;
}

std::vector<std::string> crescent_report_lines(const CrescentMonth& month) {
    std::vector<std::string> lines = place_heading_lines(month.place);
    if (!month.conjunction.in_month) {
        lines.push_back(month_and_year_text(month.year, month.month) + " has no new moon; the last one before it is taken.");
    }
    const std::string_view which = month.new_moon_of_month == 2 ? "Second New Moon of " : "New Moon of ";
    lines.push_back(std::string(which) + month_and_year_text(month.year, month.month) + ": " + utc_minute_text(month.conjunction.jd_ut) +
                    ", lunation " + trim_blanks(number_text(month.lunation)));
    lines.push_back("");
    lines.push_back(std::string(kEveningHeadingLine1));
    lines.push_back(std::string(kEveningHeadingLine2));
    for (std::string& heading : modern_heading_lines()) lines.push_back(std::move(heading));
    for (const JudgedEvening& evening : month.evenings) {
        lines.push_back(suite_row_text(evening));
        lines.push_back(modern_row_text(evening.modern, month.place.sky_site.zone_hours));
    }
    const std::size_t suite_evenings = month.suite_table.rows.size();
    if (!month.suite_judged) {
        lines.push_back("The suite's formulae cannot judge this new moon here: the sun or the moon");
        lines.push_back("does not set on some of its evenings.");
    } else if (suite_evenings > month.evenings.size()) {
        lines.push_back("The suite's test sees the crescent only on evening" + number_text(static_cast<double>(suite_evenings)) +
                        " after the conjunction.");
    }
    lines.push_back("");
    for (std::string& line : crescent_legend_lines()) lines.push_back(std::move(line));
    // Said only where it happens, since such a row's q or V may lie far
    // above the limit of its class.
    const bool any_moon_down = std::any_of(month.evenings.begin(), month.evenings.end(), [](const JudgedEvening& e) {
        return e.modern.has_sunset && e.modern.moon_below_horizon;
    });
    if (any_moon_down) lines.push_back(std::string(kMoonDownLegendLine));
    const bool any_before_conjunction =
        std::any_of(month.evenings.begin(), month.evenings.end(),
                    [](const JudgedEvening& e) { return e.modern.has_sunset && e.modern.before_conjunction; });
    if (any_before_conjunction) lines.push_back(std::string(kBeforeConjunctionLegendLine));
    return lines;
}

}  // namespace vorella
