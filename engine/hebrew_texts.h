// The written forms of the fixed Hebrew calendar and of its comparison with
// the crescent calendar, as ZETHRO's reports and vorella's hebrew command
// write them.
#pragma once

#include <string>
#include <string_view>

#include "hebrew_calendar.h"

namespace vorella {

// A day of the fixed calendar: "15 Nisan", with its year "15 Nisan 5786".
std::string hebrew_date_text(const HebrewDate& date, bool with_year);

// The weekday word by the plain count of the week (hebrew_weekday) and the
// civil date (Julian before 15 October 1582), after a blank that parts it
// from a label: " Thursday, 2 Apr 2026".
std::string weekday_and_civil_date_text(double z);

// A difference in days with its sign: "+2", "0", "-29".
std::string signed_days_text(double days);

// A feast's day in the fixed calendar as a whole sentence: "It is 15 Nisan
// 5786 in the fixed calendar."
std::string fixed_date_sentence(const HebrewDate& date);

// A fixed feast's matched day of the crescent calendar as a whole sentence:
// "The crescent calendar's Unleavened Bread is Sabbath (Sat.), 4 Apr 2026,
// 2 days later." ("1 day earlier", "the same day").
std::string comparison_sentence(std::string_view crescent_name, double crescent_day, double difference);

}  // namespace vorella
