// The place dialogue of WYSTER and NURVAL: Jerusalem with an empty reply,
// a place by its name, or a latitude, a longitude, the zone and a name;
// then the height above the sea.
//
// ask_place
//   Given:   console
//   Returns: the Place chosen, or nothing for X at the first prompt (go
//            back). An empty reply to the first prompt is
//            Jerusalem, the suite's own site, and nothing more is asked. A
//            number is the latitude: then the longitude (an empty reply is
//            0, Greenwich's meridian), the zone (ask_zone) and a name for the
//            headings (may be empty; one longer than kPlaceNameLength
//            characters is cut, and the screen says so). Any other reply is
//            a place name (named_places.h: a city of the zone tables or a
//            town of the gazetteer), which gives the latitude, longitude and
//            zone at once; a town with namesakes says which it is and how to
//            choose another; a name that is none of them lists the closest
//            and asks again. Both end with the height in metres (an empty
//            reply is the town's own height when the gazetteer has one,
//            else sea level).
//   Notes:   a reply that is not a number writes a message naming the form
//            wanted and a number out of range its fixed message (below);
//            either asks the same prompt again, and earlier answers stay.
//
// ask_zone
//   The zone's prompt, until its reply is one: the clock at 12:00 UT as
//   LUMBRA asks it (1 to 24, a number without a sign), an offset from UTC
//   with its sign ("+05:30", "-0330", "+13:45", "+14", "Z") or a zone name
//   ("Europe/London", any case),
//   whose daylight saving time then applies at each event. An empty reply
//   is Greenwich time.
#pragma once

#include <optional>
#include <string_view>

#include "console.h"
#include "place.h"

namespace vorella {

inline constexpr std::string_view kPlaceIntroductionLines[] = {
    "   Press <return> for Jerusalem, the suite's own site, or give the place by",
    "its name (London, Mecca, Asia/Kolkata) or by its latitude and longitude",
    "in degrees, north and east positive (south and west as - ), and its zone.",
};
inline constexpr std::string_view kLatitudePrompt =
    "Enter place name or latitude (<return> for Jerusalem, X to go back): ";
inline constexpr std::string_view kLongitudePrompt = "Enter longitude, east positive: ";
inline constexpr std::string_view kZoneLines[] = {
    "Enter the location's zone: its clock when it is noon at Greenwich (1 to 24),",
    "an offset from UT with its sign (+05:30, -0330, +13:45, Z) or a zone name",
    "(Europe/London), whose daylight saving time is then kept. Press <return> for",
    "Greenwich time.",
};
inline constexpr std::string_view kZonePrompt = "Enter the zone: ";
inline constexpr std::string_view kPlaceNamePrompt = "Enter a name for the place (or <return> for none): ";
inline constexpr std::string_view kHeightPrompt = "Enter the height above the sea in metres (<return> for sea level): ";
// Followed by the town's height: "333 m): ".
inline constexpr std::string_view kOwnHeightPromptStart = "Enter the height above the sea in metres (<return> for ";
// After "Mecca, 14, SA: the most populous of 3 places so named."
inline constexpr std::string_view kNamesakeLines[] = {
    "For another, give the name with its country code (Mecca, US) or with its",
    "division and country codes (Paris, TX, US); vorella places lists them.",
};

inline constexpr std::string_view kNotANumberLine = "Please enter a number.";
inline constexpr std::string_view kLatitudeFormLine =
    "The latitude is a decimal number of degrees, north positive: 33.9 S is -33.9.";
inline constexpr std::string_view kLongitudeFormLine =
    "The longitude is a decimal number of degrees, east positive: 21.94 W is -21.94.";
inline constexpr std::string_view kLatitudeRangeLine = "The latitude must lie from -90 to 90 degrees.";
inline constexpr std::string_view kLongitudeRangeLine = "The longitude must lie from -180 to 180 degrees.";
inline constexpr std::string_view kZoneRangeLine =
    "The zone is 1 to 24, an offset from -12:00 to +14:00 or a zone name.";
inline constexpr std::string_view kHeightRangeLine = "The height must lie from 0 to 9000 metres.";
inline constexpr std::string_view kClosestNamesLine = "No place has that name. The closest:";

std::optional<Place> ask_place(Console& console);
Zone ask_zone(Console& console);

}  // namespace vorella
