// The written form of a month's rising and setting table: the place, the
// month, one row per day and the notes; at most 79 characters a line, and
// a whole month on one printed page.
#pragma once

#include <string>
#include <vector>

#include "modern_sky/rise_set.h"
#include "place.h"

namespace vorella {

// One day's row.
std::string rise_set_row_text(const modern_sky::RiseSetDay& day, double zone_hours);

std::vector<std::string> rise_set_report_lines(const Place& place, const modern_sky::RiseSetMonth& month);

}  // namespace vorella
