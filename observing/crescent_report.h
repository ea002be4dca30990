// The written form of a month's crescent evenings at a place: the place and
// new moon lines, the suite's evening table heading and rows (the one row
// writer of the calendar programs), under each row the modern row, and the
// legend. Every line is composed once as text, for the screen and the
// printer alike, and none is longer than 79 characters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "crescent_month.h"

namespace vorella {

// The modern values of one evening on one line.
std::string modern_row_text(const modern_sky::CrescentEvening& evening, double zone_hours);

// The whole report of a month, line by line, without line ends.
std::vector<std::string> crescent_report_lines(const CrescentMonth& month);

// The legend of the modern row and of the classes.
std::vector<std::string> crescent_legend_lines();

// Under the legend of a month in which the moon is below the horizon at the
// best time of some evening.
inline constexpr std::string_view kMoonDownLegendLine =
    "A moon below the horizon at Tb (it sets before the sun) is F and D.";
// Under the legend of a month whose first evening comes before the
// modern conjunction (the suite's own conjunction can fall a little earlier).
inline constexpr std::string_view kBeforeConjunctionLegendLine =
    "An evening before the new moon (Age below 0) has no crescent: F and D.";

}  // namespace vorella
