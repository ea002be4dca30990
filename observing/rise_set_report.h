// The written form of a month's rising and setting tables: the place, the
// month, one row per day and the notes, in two tables: the rising and
// setting of the sun and moon, then the twilights, the sun's transit and
// the azimuths of its rising and setting. At most 79 characters a line,
// and each table of a whole month on one printed page.
#pragma once

#include <string>
#include <vector>

#include "modern_sky/rise_set.h"
#include "place.h"

namespace vorella {

// One day's row of each table, its times on the site's zone clock in force.
std::string rise_set_row_text(const modern_sky::RiseSetDay& day, const modern_sky::SkySite& site);
std::string twilight_row_text(const modern_sky::RiseSetDay& day, const modern_sky::SkySite& site);

// The two tables, each as the lines of a page of its own.
std::vector<std::string> rise_set_report_lines(const Place& place, const modern_sky::RiseSetMonth& month);
std::vector<std::string> twilight_report_lines(const Place& place, const modern_sky::RiseSetMonth& month);

}  // namespace vorella
