// The names of the Holy Days as one line of a table or a calendar gives
// them: "Abib 1", "Passover (Abib 14)", "Feast of Unleavened Bread, first
// day", ... "Great Last Day" (the Holy Days report writes whole sentences
// instead).
#pragma once

#include <string_view>

#include "holy_days.h"

namespace vorella {

std::string_view holy_day_name(HolyDay holy_day);

}  // namespace vorella
