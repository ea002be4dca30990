// The introductions of VESPRA's start screen and of its two sections.
#pragma once

#include <string_view>

namespace vorella::vespra_texts {

// Start screen: what the two sections do.
inline constexpr std::string_view kProgramIntroduction[] = {
    "   This program has two sections. The first, VORELLA HOLY DAYS, determines",
    "the Holy Days of a year by finding the evening on which the crescent of the",
    "new moon would first be visible in Jerusalem. It follows the principles",
    "explained in the accompanying text file MERIDEL and in this program's",
    "description file.",
    "   The second section, NEW MOONS, finds the first evening of visibility of the",
    "new moon for fourteen months, from March or April of the chosen",
    "year until about April of the following year, as an aid in preparing a",
    "solar-lunar calendar. It uses the same reference site, Jerusalem, as the",
    "Holy Days section.",
};

// First line of each section's introduction; the method lines follow it.
inline constexpr std::string_view kHolyDaysOpening =
    "   It computes the Holy Days of a year from the positions of sun and moon.";
// A single line rather than an array, because both introductions of the listing hand it to
// put_text, once for the screen and once for the printer. The three leading spaces start a
// paragraph, as in the other texts.
inline constexpr std::string_view kListingOpening =
    "   It calculates the first day of Vorella months from sun and moon positions.";

// How the crescent is judged, shared by both introductions.
inline constexpr std::string_view kSkyMethodLines[] = {
    "The positions come from the formulae of the book Astronomical Formulae for",
    "Calculators, whose azimuth convention is kept: azimuths are measured",
    "clockwise from the south, 90 degrees being due west. The values shown are",
    "for the evenings after the conjunction. Each month begins on the evening the",
    "new moon is first visible, and each day begins at dusk of the evening before",
    "the date given.",
    "   The visibility number is 4.1 times the moon's altitude at sunset plus the",
    "absolute difference of the azimuths of the sun and moon. Below 45 the",
    "crescent is not seen; from 45 to 48.3 it will \"probably not be seen\"; from",
    "48.3 to 52.4 it will \"probably be seen\"; above 52.4 it is seen.",
};

// Used by the Holy Days introductions alone, on screen and on paper. By the rule given, 2026 is
// year 6030 after Creation, the 30th of its fifty and so an ordinary year. 2024 is year 6028, the
// 28th and thus a Sabbath year, and 2046 is year 6050, a Jubilee.
inline constexpr std::string_view kChronologyLines[] = {
    "   The makers' chronology counts the years from Creation, whose Abib 1 fell on",
    "29/3/4003 BCE: year Y of the common era is year Y + 4004 after Creation.",
    "From Creation onwards every fiftieth year is a Jubilee, and the seventh year",
    "of each seven within the fifty is a Sabbath year.",
};

// Shown on the screen only, as the last line before the printing question.
inline constexpr std::string_view kHolyDaysEntryLine =
    "   Enter B.C.E. (B.C.) years as - . ie-enter 4003 B.C.E. as -4003 (return).";

// Printed in place of the entry line.
inline constexpr std::string_view kHolyDaysPrintedClosing[] = {
    "   B.C.E. (B.C.) years print as - . ie 4003 B.C.E. prints as -4003.",
    "Results given in Day/Month/Year format are Gregorian Calendar Dates.",
    "   The Passover is Abib 14, the Preparation Day.",
};

// Screen only, since these lines tell the user what to type. The warning about stopping matches
// report_month_listing, whose loop over the months offers no way out; a printed run merely waits
// for a key between pages.
inline constexpr std::string_view kListingScreenClosing[] = {
    "   This version begins its calculations for March/April of the year entered.",
    "   Enter BCE (BC) years as - . ie-enter 4003 BCE as -4003 (return).",
    "Results given in Day/Month/Year format are Gregorian Calendar Dates.",
    "   A listing runs all its months; it can only be stopped early with the break",
    "key (Ctrl-C), after which the program is started again. A year with a decimal",
    "starts the listing during the year: 1989.5 starts in September.",
    "   To convert Gregorian dates into the Vorella calendar use the program DORANT.",
};

// The paper's counterpart of the screen closing. It leaves out the advice on typing, on decimal
// years and on the break key, and says how a year prints instead of how it is entered. A change to
// the calendar note, which stands in both arrays, has to be made in each.
inline constexpr std::string_view kListingPrintedClosing[] = {
    "   This version calculates the months according to Vorella calendar,",
    "approximately from March to March.",
    "   B.C.E. (B.C.) years print as - , then year. ie 4003 B.C.E. prints as -4003.",
    "Results given in Day/Month/Year format are Gregorian Calendar Dates.",
};

}  // namespace vorella::vespra_texts
