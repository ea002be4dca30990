// The place dialogue of WYSTER and NURVAL: Jerusalem with an empty reply,
// or a latitude, a longitude, the zone clock and a name.
//
// ask_place
//   Given:   console
//   Returns: the Place chosen. An empty reply to the latitude is Jerusalem,
//            the suite's own site, and nothing more is asked. Otherwise the
//            longitude (an empty reply is 0, Greenwich's meridian), the zone
//            clock at 12:00 UT as LUMBRA asks it (an empty reply is 12,
//            Greenwich time) and a name for the headings (may be empty; cut
//            to kPlaceNameLength characters).
//   Notes:   a reply that is not a number writes "Please enter a number."
//            and a number out of range its fixed message (below); either
//            asks the same prompt again, and earlier answers stay.
#pragma once

#include <string_view>

#include "console.h"
#include "place.h"

namespace vorella {

inline constexpr std::string_view kPlaceIntroductionLines[] = {
    "   Press <return> for Jerusalem, the suite's own site, or give the place by",
    "its latitude and longitude in degrees (south and west as - ) and its zone.",
};
inline constexpr std::string_view kLatitudePrompt = "Enter latitude, north positive (or <return> for Jerusalem): ";
inline constexpr std::string_view kLongitudePrompt = "Enter longitude, east positive: ";
inline constexpr std::string_view kZoneLines[] = {
    "Enter the location's zone time when it is noon at Greenwich. Press <return>",
    "only for Greenwich time.",
};
inline constexpr std::string_view kZonePrompt = "Enter 1 to 24 or <return>: ";
inline constexpr std::string_view kPlaceNamePrompt = "Enter a name for the place (or <return> for none): ";

inline constexpr std::string_view kNotANumberLine = "Please enter a number.";
inline constexpr std::string_view kLatitudeRangeLine = "The latitude must lie from -90 to 90 degrees.";
inline constexpr std::string_view kLongitudeRangeLine = "The longitude must lie from -180 to 180 degrees.";
inline constexpr std::string_view kZoneRangeLine = "The zone time must lie from 1 to 24.";

Place ask_place(Console& console);

}  // namespace vorella
