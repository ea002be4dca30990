// NURVAL's fixed texts.
#pragma once

#include <string_view>

namespace vorella::nurval_texts {

// The six letters of the title fill columns 37 to 42, so they end well before the version at 64.
inline constexpr int kTitleColumn = 37;
inline constexpr int kVersionColumn = 64;
inline constexpr std::string_view kTitle = "NURVAL";
inline constexpr std::string_view kVersion = "Ver. 1.0";
// The printed page has its own columns: the shorter version text starts at 68 there and ends at
// 74, where the other starts at 64 and ends at 71.
inline constexpr int kPrinterTitleColumn = 37;
inline constexpr int kPrinterVersionColumn = 68;
inline constexpr std::string_view kPrinterVersion = "ver 1.0";

// Each string is one line, broken by hand to stay under 80 characters; three leading blanks begin
// a paragraph. nurval.cpp takes the count with std::size, so lines can be added or removed freely.
// With 1 BCE as year 0, -1999 is 2000 BCE.
inline constexpr std::string_view kIntroduction[] = {
    "   NURVAL gives the rising and setting of the sun and moon for every day of a",
    "month at any place: the times of sunrise, sunset, moonrise and moonset on the",
    "place's zone clock (hours and minutes, 24-hour), the length of daylight, and",
    "the illuminated part of the moon's disc at the midnight that begins the day;",
    "then, in a second table, the twilights, the sun's noon and its azimuths.",
    "   A rising or setting is the moment the upper edge of the sun or moon stands",
    "on a sea horizon, with 34 minutes of arc of refraction, lowered by the dip of",
    "the horizon from a height above the sea. The positions come from the IAU's",
    "standard routines and the times are good to about a minute.",
    "   The moon rises about 50 minutes later each day, so on one day of each",
    "month it does not rise, and on another it does not set: a dash shows it. Far",
    "north or south the sun may not rise or set at all, and is said to stay up or",
    "down all day.",
    "   Years run from -1999 to 3000, counted as astronomers do (1 BCE is 0); dates",
    "before 15 October 1582 are in the Julian calendar. A zone given by name keeps",
    "its daylight saving time, each day on the clock in force.",
};

}  // namespace vorella::nurval_texts
