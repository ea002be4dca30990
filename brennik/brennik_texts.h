// BRENNIK's titles, introduction, prompts and the fixed lines of its report.
#pragma once

#include <string_view>

namespace vorella::brennik_texts {

// Serves the banner page, the introduction page and the heading of each later printed page, so a
// change here shows in all three.
inline constexpr std::string_view kTitle = "BRENNIK";
inline constexpr int kBannerTitleColumn = 33;
inline constexpr int kBannerVersionColumn = 57;
inline constexpr std::string_view kBannerVersion = "Ver. 1.0";
// report_flood_year passes this column again when it starts a page by form feed, which keeps
// report pages in line with the introduction page.
inline constexpr int kTitleColumn = 36;
inline constexpr int kVersionColumn = 67;
inline constexpr std::string_view kScreenVersion = "ver. 1.0";
inline constexpr std::string_view kPrinterVersion = "ver 1.0";
// A printed page begins with its title line and an empty line.
inline constexpr double kPageTitleLines = 2;

// On the screen and on paper alike.
inline constexpr std::string_view kIntroduction[] = {
    "   This program finds the days of the Great Flood in the Vorella calendar.",
    "Genesis dates five of them by month and day: the Flood begins on the 17th of",
    "the second month (7:11), the ark rests on the 17th of the seventh (8:4), the",
    "tops of the mountains are seen on the 1st of the tenth (8:5), the waters are",
    "dried up on the 1st of the first month of the next year (8:13), and the earth",
    "is dry on the 27th of the second (8:14).",
    "   The Flood came in the 600th year of Noah. By the ages of Genesis 5 that is",
    "Year 1656 After Creation in the Hebrew text, 2242 in the Greek Septuagint and",
    "1307 in the Samaritan text. Choose one, or type a Year After Creation or a",
    "civil year.",
    "   Each month begins on the evening the new crescent is first seen in",
    "Jerusalem. The months are counted from Abib, the first month in spring, and",
    "beside them from the seventh month, in autumn, as an older reading begins the",
    "year of the Flood; that year begins half a year after Abib of the same Year.",
    "   For each day the report gives its date and weekday, the days since the",
    "Flood began and the verdict of its month's first evening; then the days from",
    "the 17th of the second month to the 17th of the seventh, beside the 150 of",
    "the narrative (7:24; 8:3), and the days in the ark.",
    "   Each day begins at dusk of the evening before the date given.",
};

inline constexpr std::string_view kPrintingPrompt =
    "For a printed copy of run enter P (return). For screen only enter (return).  ";
inline constexpr std::string_view kIntroductionPrompt = "Do you want the Introduction printed (Y/N)? ";
// Printed as a full line just before kChoicePrompt, which finishes its sentence. The letters named
// in the two must match the tests in chronology_of and run_brennik.
inline constexpr std::string_view kChoiceLine =
    "Enter H for the Hebrew text, G for the Septuagint, S for the Samaritan text,";
inline constexpr std::string_view kChoicePrompt = "A for a Year After Creation, C for a civil year or X to exit: ";
// A year typed here goes to the report as it stands, while one typed at kCivilYearPrompt is first
// converted by year_after_creation_of. X at either returns to the choice with no report.
inline constexpr std::string_view kYearAfterCreationPrompt = "Year After Creation (or X to go back): ";
inline constexpr std::string_view kCivilYearPrompt = "Civil year (or X to go back): ";

// Shown only for a reply that isn't empty; an empty one just brings the choice back.
inline constexpr std::string_view kChoiceError = "Please enter H, G, S, A, C or X.";
inline constexpr std::string_view kYearError = "Please enter a whole year, or X to go back.";

// Added when the civil year is 1582 or earlier: 1582 itself gets it, because its spring falls
// before the October change, and 1583 does not.
inline constexpr std::string_view kJulianNote = "Dates before 15 Oct 1582 are Julian Calendar Dates.";
// The limits are spelled out here and held as numbers in flood_report.cpp, so change both
// together. The upper test uses the following year, which the table of days runs into: 9999
// passes, 10000 brings this line. The report still follows it.
inline constexpr std::string_view kOutsideRangeLine =
    "Keep within -6000 to 10000: beyond, the calculation loses its accuracy.";

inline constexpr std::string_view kSpringHeading = "Months counted from Abib, the first month in spring:";
inline constexpr std::string_view kAutumnHeading = "Months counted from the seventh month, in autumn:";

}  // namespace vorella::brennik_texts
