// The entry prompts of the Creation and Gregorian paths: a day of the
// month that also takes the letters for leaving, and numbers with limits.
#pragma once

#include <optional>
#include <string_view>

#include "console.h"
#include "dorant_steps.h"

namespace vorella {

// A day-of-month reply: either a day from 1 to 31, or the place the user
// chose instead (X: the menu; the other path's letter: its day prompt).
struct DayReply {
    std::optional<DorantStep> leave;
    double day = 0;
};

// Asks until the reply is X, x, the other path's letter in either case, or
// a day from 1 to 31 (the leading number of the reply; letters count as 0).
DayReply ask_day_of_month(Console& console, std::string_view prompt, char other_path_letter,
                          DorantStep other_path);

// The limits of a number prompt and the screen messages for a value below
// the lowest or above the highest accepted value.
struct NumberLimits {
    double lowest = 0;
    double highest = 0;
    std::string_view below_message;
    std::string_view above_message;
    bool whole_only = false;  // a value with a fraction is refused too, with below_message
};

// Asks the number prompt until the value lies within the limits; each
// refusal writes its message on the screen only.
double ask_number_within(Console& console, std::string_view prompt, const NumberLimits& limits);

}  // namespace vorella
