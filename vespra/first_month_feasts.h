// The feasts of the first month (Abib) of a Creation year, shared by the
// Holy Days report and PELLAN's Passover week.
#pragma once

#include <string>
#include <string_view>

#include "console.h"
#include "year_start.h"

namespace vorella {

// How the printer copy of the Wave Offering and Pentecost dates is written:
// as on the screen ("16 Apr 1995"), or with slashes ("16/ Apr /1995").
enum class SundayForm { plain, slashed };

inline constexpr std::string_view kWaveOfferingLabel = "The Wave Offering (the First-fruit) is Sunday, ";
inline constexpr std::string_view kPentecostLabel = "First-fruits  (Pentecost) is Sunday, ";

// One feast line: the label, then the weekday word and date of `day` (or
// the date alone), on the screen and, when printing, the printer.
void print_feast_line(Console& console, std::string_view label, double day, bool with_weekday);

// The note written after the Sunday feasts when a one-day shift of Abib 1
// would carry Abib 21 across the end of the week; empty otherwise.
// abib21_weekday is 0 Sunday .. 6 Sabbath; ambiguity is 1, 2 or 3.
std::string_view week_note(double abib21_weekday, double ambiguity);

// The ambiguity line, Abib 1, the Passover (Abib 14), the Feast of
// Unleavened Bread (Abib 15 to 21), the Wave Offering (the Sunday within
// it), Pentecost (49 days later) and the week note.
void print_first_month_feasts(Console& console, const YearStart& start, SundayForm sunday_form);

}  // namespace vorella
