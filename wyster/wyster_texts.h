// WYSTER's fixed texts.
#pragma once

#include <string_view>

namespace vorella::wyster_texts {

// Screen and printer have their own columns: the title's is 37 on both, but the version's is 64
// here and 68 on the printer. Changing one pair leaves the other as it is.
inline constexpr int kTitleColumn = 37;
inline constexpr int kVersionColumn = 64;
inline constexpr std::string_view kTitle = "WYSTER";
// The printer's version text is a separate constant, spelled "ver 1.0", so a new version number
// must be entered in both.
inline constexpr std::string_view kVersion = "Ver. 1.0";
inline constexpr int kPrinterTitleColumn = 37;
inline constexpr int kPrinterVersionColumn = 68;
inline constexpr std::string_view kPrinterVersion = "ver 1.0";

// L and M are the keys that kWyster lists in wyster.cpp; a letter changed here must change there
// too.
inline constexpr std::string_view kMainPrompt = "Enter Year (or N for a new place, L legend, M map, X to exit): ";

// Each element is one line, broken by hand, and three leading blanks open a paragraph. Lines can
// be added freely, since the count is taken with std::size. The example at the end must follow
// kMapFilePrefix.
inline constexpr std::string_view kIntroduction[] = {
    "   WYSTER shows how the crescent of a new moon is seen from any place. Give a",
    "year and a month: it takes the first conjunction of that month (the last one",
    "before it when the month has none) and lists the evenings after it until both",
    "the calendar's test and Yallop's class B have seen the crescent, at least two",
    "and at most twelve. Each evening has two rows.",
    "   The first row is the calendar's own test, the evening table of the other",
    "programs computed for the chosen place: sunset and moonset in hours after",
    "noon, azimuths from the south toward the west, the visibility number and its",
    "verdict. Its limits 45, 48.3 and 52.4 were set for Jerusalem: elsewhere the",
    "verdict is only a guide. At Jerusalem the rows are those of VESPRA.",
    "   The second row is the modern judgement, from the IAU's standard routines:",
    "sunset and moonset on the 24-hour clock and, at the best time for seeing,",
    "Yallop's q with its class (A easily seen, down to F not possible) and Odeh's",
    "V with its zone (A seen with the naked eye, down to D not seen).",
    "   Years run from -1999 to 3000, counted as astronomers do (1 BCE is 0) in",
    "the Gregorian calendar. Times are on the place's zone clock, with its daylight",
    "saving time when the zone is given by name. A month with two new moons asks",
    "which to take. At the year, L shows the legend and M draws one evening's map:",
    "where on earth Yallop's classes see the crescent, the place marked, as an SVG",
    "picture for a web browser, in the current folder (crescent-2024-04-09.svg).",
};

// The promise about <return> is kept by ask_which_new_moon, which takes an empty reply as 1.
inline constexpr std::string_view kWhichNewMoonPrompt = "Enter 1 for the first or 2 for the second (<return> for the first): ";
inline constexpr std::string_view kWhichNewMoonLine = "Enter 1 or 2.";

inline constexpr std::string_view kMapYearPrompt = "Enter Year of the evening: ";
// For a month of 30 days the whole prompt reads "Enter Day of Month (1 to 30): ".
inline constexpr std::string_view kMapDayPrompt = "Enter Day of Month (1 to ";  // the month's last day and "): " follow
// The caller adds the last day and a full stop: "from 1 to 30."
inline constexpr std::string_view kMapDayRangeLine = "The day must be a whole number from 1 to ";  // and the last day
// The ISO date and ".svg" complete the name, so a date has one file name.
inline constexpr std::string_view kMapFilePrefix = "crescent-";
// The closing blank is needed: the day number is appended directly.
inline constexpr std::string_view kMapWritten = "The map of the evening of ";  // the date, " is in " and the file follow
inline constexpr std::string_view kMapNotWritten = "Cannot write the map: ";     // the file and the reason follow
// A whole sentence, shown as it stands; nothing is appended to it.
inline constexpr std::string_view kNoLandLine =
    "The land outlines (land-110m.txt) are not installed: no map is drawn.";

}  // namespace vorella::wyster_texts
