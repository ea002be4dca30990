/*
 * Turns a Holy Day into its table name by using the enumerator's value as an array index.
 */
#include "holy_day_names.h"

namespace vorella {

namespace {

// In the order of HolyDay.
constexpr std::string_view kHolyDayNames[kHolyDayCount] = {
    "Abib 1",
    "Passover (Abib 14)",
    "Feast of Unleavened Bread, first day",
    "Feast of Unleavened Bread, last day",
    "Wave Offering",
    "Pentecost",
    "Feast of Trumpets",
    "Day of Atonement",
    "Feast of Tabernacles, first day",
    "Feast of Tabernacles, last day",
    "Great Last Day",
};

}  // namespace

// The argument must be a declared enumerator, since its value indexes the array directly.
std::string_view holy_day_name(HolyDay holy_day) { return kHolyDayNames[static_cast<int>(holy_day)]; }

}  // namespace vorella
