// The written form of a month's crescent evenings at a place: the place and
// new moon lines, the suite's evening table heading and rows (the row
// writer of the calendar programs), under each row the modern row, the line
// that says where the listing ends, and the legend. Every line is composed
// once as text, for the screen and the printer alike, and none is longer
// than 79 characters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "crescent_month.h"

namespace vorella {

// The suite's values of one evening on one line: the calendar programs'
// row, its times signed as a whole where they fall before noon, or the date
// and why there are none.
std::string suite_row_text(const JudgedEvening& evening);

// The modern values of one evening on one line, its times on the site's
// zone clock in force. A moon below the horizon at the best time, or an
// evening before the new moon, shows its class F and zone D with a dash for
// q and V.
std::string modern_row_text(const modern_sky::CrescentEvening& evening, const modern_sky::SkySite& site);

// The physical model's chance of one evening on one line, under its modern
// row: the naked eye's best minute on the zone clock and after sunset, the
// moon's altitude and azimuth then, the margin in magnitudes, and the
// chance by eye and through 7x50 binoculars in whole percent (below 1 %
// and above 99 % so written). An evening with no crescent above the
// horizon after sunset says so.
std::string chance_row_text(const crescent_sighting::SightingChance& chance,
                            const modern_sky::CrescentEvening& evening, const modern_sky::SkySite& site);

// A probability in whole percent, "<1%" and ">99%" at the ends.
std::string percent_text(double probability);

// The whole report of a month, line by line, without line ends; the legend
// is not part of it.
std::vector<std::string> crescent_report_lines(const CrescentMonth& month);

// The legend of both rows and of the classes, written once a run.
std::vector<std::string> crescent_legend_lines();

// Why a modern evening's classes are F and D whatever q and V say: "up"
// when they are judged, "below horizon" (the moon is below the horizon at
// the best time), "before new moon" (the evening comes before the
// conjunction); the exports' moon_state.
std::string_view moon_state_words(const modern_sky::CrescentEvening& evening);

}  // namespace vorella
