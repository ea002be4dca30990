// Date texts and weekday words.
#pragma once

#include <string>
#include <string_view>

#include "day_numbers.h"

namespace vorella {

// "March 2024": the month's whole name and the year.
std::string month_and_year_text(int year, int month);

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

// The name of an astronomical year as the newer programs (WYSTER, NURVAL,
// ZETHRO and vorella) write it, on the screen, on paper and in exports
// alike: the count of historians, which has no year 0, with its era. Year
// 2026 is "2026 CE", year 0 is "1 BCE", year -1 "2 BCE" and year -4003
// "4004 BCE".
std::string era_year_text(double astronomical_year);

std::string day_text(double day);             // bare number text: "5"
std::string signed_year_text(double year);    // "2000", "-4003"
std::string unsigned_year_text(double year);  // "2000", "4003"

// Day text, month text and signed year text: "5 Apr 2000".
std::string date_text(const CivilDate& date);
// The same, appended to `text`: for a row laid out in one string.
void append_date_text(std::string& text, const CivilDate& date);
// " 5/4/2000": number text of the day, "/", month digits, "/", signed year text.
std::string slash_text(double day, double month, double year);

// The civil date of a day number as a date of history is stated: in the
// Julian calendar before 15 October 1582 (kFirstGregorianDay), in the
// Gregorian from then on.
CivilDate civil_date(double z);
// Its date text: "25 Apr 31", "15 Oct 1582", "2 Apr 2026".
std::string civil_date_text(double z);

// The texts of one day number, for the lines that show a date: its weekday
// with the set A word, and the day, month and signed year texts of its
// proleptic Gregorian date.
struct DayTexts {
    double weekday = 0;  // 0 Sunday .. 6 Sabbath
    std::string_view weekday_word;
    std::string day_text;
    std::string month_text;
    std::string year_text;
};
DayTexts day_texts(double z, double threshold = kWeekdayThreshold);

// "5 Apr 2000": day, month and year texts.
std::string date_text(const DayTexts& texts);
// " Wednesday, 5 Apr 2000": the weekday word and the date text.
std::string weekday_and_date_text(const DayTexts& texts);
// "Sabbath (Sat.), 15 Apr 1995": the set A weekday word of `weekday`,
// without the blank that parts it from a label, and the proleptic
// Gregorian date text of the day number, as a result line names a day.
std::string weekday_and_date_text(double day_number, double weekday);
// "5/ Apr /2000": the date text with slashes around the month text.
std::string slashed_date_text(const DayTexts& texts);

}  // namespace vorella
