// How far from the present the calculation still answers.
//
// Far enough from the present the formulae's powers of time outgrow the
// year itself (the year start of 1,000,000 comes out in November 999,515),
// and further on no evening is a day number of its own, or a number at
// all. A day the calculation finds for a year is its answer only when it
// is a finite day number whose proleptic Gregorian year lies within a year
// of the year asked. The records that rest on such a day (the year start,
// the month starts, the run of moon phases) say so in their `found`, and
// every program and command answers a year without it with
// kYearTooFarLine (vorella with its own words and status 1).
#pragma once

#include <string_view>

namespace vorella {

inline constexpr std::string_view kYearTooFarLine = "This year lies too far from the present to be computed.";

// Whether `day_number`, found for the astronomical year `year`, is an answer.
bool within_calculation(double day_number, double year);

// The astronomical year of a year as entered: a negative year counted
// before the common era without a year 0 (historical_bce) is one more.
double astronomical_year_of(double year, bool historical_bce);

}  // namespace vorella
