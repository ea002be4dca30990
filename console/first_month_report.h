// The first-month block of a Holy Days report and of PELLAN's Passover
// week: the ambiguity line, Abib 1, the Passover, the Feast of Unleavened
// Bread, the Wave Offering, Pentecost and the week note.
#pragma once

#include <string_view>

#include "console.h"
#include "report.h"
#include "first_month_feasts.h"

namespace vorella {

// How the printer copy of the Wave Offering and Pentecost dates is written:
// as on the screen ("16 Apr 1995"), or with slashes ("16/ Apr /1995").
enum class SundayForm { plain, slashed };

inline constexpr std::string_view kWaveOfferingLabel = "The Wave Offering (the First-fruit) is Sunday, ";
inline constexpr std::string_view kPentecostLabel = "First-fruits  (Pentecost) is Sunday, ";

// One feast line: the label, then the weekday word and date of `day` (or
// the date alone), on the screen and, when printing, the printer.
void report_feast_line(Console& console, const PrintRun& run, std::string_view label, double day,
                       bool with_weekday);

// The block, with the note lines of holy_days.h before Abib 1 and after
// the Sunday feasts when the month start is in doubt.
void report_first_month_feasts(Console& console, const PrintRun& run, const FirstMonthFeasts& feasts,
                               SundayForm sunday_form);

}  // namespace vorella
