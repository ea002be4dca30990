/*
 * Composes the civil result of a day number as two texts and writes them with an empty line after
 * them. The texts are built once from a single set of readings and passed to the writer per
 * target, so the screen and the paper get the same words. The Julian Day Number line is composed
 * apart from the rest because the Gregorian path puts it under lines of its own.
 */
#include "civil_result.h"

#include "creation_dates.h"
#include "date_texts.h"
#include "day_numbers.h"
#include "numbers.h"
#include "report.h"

namespace vorella {

namespace {

// Day, month and year without its sign, then the era word that carries it.
std::string era_date_text(const CivilDate& date, std::string_view calendar) {
    // The year is written without its sign, so the era word must carry it: -5 ends in " BCE (",
    // while 0 and 5 end in " CE (".
    return day_text(date.day) + month_text(date.month) + unsigned_year_text(date.year) +
           (date.year >= 0 ? " CE (" : " BCE (") + std::string(calendar) + ")";
}

void put_block(Console& console, Target target, const CivilResultTexts& texts) {
    put_text(console, target, texts.date_line, true);
    put_text(console, target, texts.day_number_line, true);
    end_line(console, target);
}

}  // namespace

std::string julian_day_number_line(const CivilReadings& readings) {
    std::string line = "Julian Day Number:" + number_item(readings.day_number);
    // The Julian date is optional and is tested before it is read; without it the line ends after
    // the number.
    if (readings.julian) line += " This date is also " + era_date_text(*readings.julian, "Julian");
    return line;
}

CivilResultTexts civil_result_texts(std::string_view label, double z) {
    const CivilReadings readings = civil_readings(z);
    CivilResultTexts texts;
    texts.date_line = std::string(label) + std::string(civil_weekday_word(readings.weekday)) + " " +
                      era_date_text(readings.gregorian, "Gregorian");
    texts.day_number_line = julian_day_number_line(readings);
    return texts;
}

void report_civil_result(Console& console, const PrintRun& run, std::string_view label, double z) {
    const CivilResultTexts texts = civil_result_texts(label, z);
    put_block(console, Target::screen, texts);
    if (is_printing(run, console)) put_block(console, Target::printer, texts);
}

}  // namespace vorella
