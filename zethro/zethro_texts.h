// ZETHRO's titles, introduction, prompts and the fixed lines of its reports.
#pragma once

#include <string_view>

namespace vorella::zethro_texts {

inline constexpr std::string_view kTitle = "ZETHRO";
inline constexpr int kBannerTitleColumn = 33;
inline constexpr int kBannerVersionColumn = 57;
inline constexpr std::string_view kBannerVersion = "Ver. 1.0";
inline constexpr int kTitleColumn = 36;
inline constexpr int kVersionColumn = 67;
inline constexpr std::string_view kScreenVersion = "ver. 1.0";
inline constexpr std::string_view kPrinterVersion = "ver 1.0";
// A printed page begins with its title line and an empty line.
inline constexpr double kPageTitleLines = 2;

// On the screen and on paper alike.
inline constexpr std::string_view kIntroduction[] = {
    "   This program gives the Holy Days of the fixed Hebrew calendar, the one in",
    "use in the Jewish communities today, and sets them beside the Holy Days of",
    "the Vorella calendar of the same year.",
    "   The fixed calendar does not watch the sky. Its months follow the molad, a",
    "mean conjunction one mean month of 29 days 12 hours 793 parts after the last",
    "(1080 parts make an hour, and the hours count from 6 pm of the evening",
    "before), from the molad of Tishri of year 1: Monday, 5 hours 204 parts, in",
    "3761 BCE. Years 3, 6, 8, 11, 14, 17 and 19 of each 19-year cycle add a month.",
    "   Rosh Hashanah, 1 Tishri, is the day of its molad, one day later when the",
    "molad is at or after noon; never a Sunday, Wednesday or Friday, but the day",
    "after; Thursday in a common year when the molad is on a Tuesday at or after",
    "9 hours 204 parts; Tuesday after a leap year when the molad is on a Monday at",
    "or after 15 hours 589 parts. A year has 353 to 355 days, or 383 to 385 in a",
    "leap year: it is deficient, regular or complete.",
    "   The Vorella calendar begins each month on the evening the new crescent is",
    "first seen in Jerusalem, and each year with the first month whose crescent",
    "comes on or after the vernal equinox. So its months begin a day or two after",
    "the molad, and its year can begin a month away from the fixed calendar's,",
    "whose leap years follow the cycle and not the equinox.",
    "   Each day begins at dusk of the evening before the date given.",
};

inline constexpr std::string_view kPrintingPrompt =
    "For a printed copy of run enter P (return). For screen only enter (return).  ";
inline constexpr std::string_view kIntroductionPrompt = "Do you want the Introduction printed (Y/N)? ";
inline constexpr std::string_view kYearPrompt = "Enter Year (or R for a range of years or X to exit): ";
inline constexpr std::string_view kFirstYearPrompt = "First year of range (or X to go back): ";
inline constexpr std::string_view kLastYearPrompt = "Last year of range: ";

inline constexpr std::string_view kYearPromptError = "Please enter a whole year from -9999 to 9999, R or X.";
inline constexpr std::string_view kRangeYearError = "Please enter a whole year from -9999 to 9999.";
inline constexpr std::string_view kLastBeforeFirstError = "The last year comes before the first.";

// Both calendars are shown for these years. Within them every feast of the
// fixed calendar falls in its civil year and the crescent calculation keeps
// near its accuracy; far beyond, the fixed calendar's mean year drifts
// through the seasons of the civil one and the comparison means nothing.
inline constexpr double kYearLimit = 9999;

inline constexpr std::string_view kJulianNote = "Dates before 15 Oct 1582 are Julian Calendar Dates.";

}  // namespace vorella::zethro_texts
