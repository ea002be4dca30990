// Date texts, weekday words and the date print routines.
#pragma once

#include <string>
#include <string_view>

#include "console.h"
#include "day_numbers.h"

namespace vorella {

// " Jan " .. " Dec ": blank, three-letter name, blank.
std::string month_text(double month);

// Set A (VESPRA, PELLAN, MIRETH): " Sunday, " .. " Sabbath (Sat.), ".
std::string_view weekday_word(double weekday);
// Set B (DORANT civil dates): " Sunday," .. " Sabbath (Sat.),".
std::string_view civil_weekday_word(double weekday);
// Set C (DORANT Creation days): "the First day (Sun)," .. "the Sabbath (Sat.),".
std::string_view creation_weekday_word(double weekday);

// The era after a year: "CE" for years of 0 or more, otherwise "BCE"
// (VESPRA) or "(BCE)" in parentheses (PELLAN, MIRETH, LUMBRA).
std::string_view era_word(double year);
std::string_view parenthesized_era_word(double year);

std::string day_text(double day);             // bare number text: "5"
std::string signed_year_text(double year);    // "2000", "-4003"
std::string unsigned_year_text(double year);  // "2000", "4003"

// Day text, month text and signed year text: "5 Apr 2000".
std::string date_text(const CivilDate& date);
// " 5/4/2000": number text of the day, "/", month digits, "/", signed year text.
std::string slash_text(double day, double month, double year);

// Writes on the screen the set A weekday word and the date text of day
// number z, ends the line, and stores the weekday and texts.
void print_weekday_and_date(Console& console, double z, double threshold = kWeekdayThreshold);
// Writes on the screen the date text of z, ends the line, stores the texts.
void print_date(Console& console, double z);
// The printer copies of the two, from the stored texts.
void print_weekday_and_date_to_printer(Console& console);
void print_date_to_printer(Console& console);

}  // namespace vorella
