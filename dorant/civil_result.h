// The civil result block of a day number: its weekday, its proleptic
// Gregorian date, the Julian Day Number and, before 15 October 1582, the
// Julian calendar date; then an empty line.
#pragma once

#include <string>
#include <string_view>

#include "console.h"
#include "creation_dates.h"
#include "report.h"

namespace vorella {

// The texts of one block, composed once: the screen lines and their
// printer copy are both written from them.
struct CivilResultTexts {
    std::string date_line;        // label, weekday word, Gregorian date and era
    std::string day_number_line;  // "Julian Day Number:", the number, the Julian part
};

CivilResultTexts civil_result_texts(std::string_view label, double z);

// "Julian Day Number:" with the day number as a number item and, before
// the first Gregorian day, " This date is also " and the Julian calendar date.
std::string julian_day_number_line(const CivilReadings& readings);

// Writes the block on the screen and, when printing, its copy on the printer.
void report_civil_result(Console& console, const PrintRun& run, std::string_view label, double z);

}  // namespace vorella
