/*
 * Repeats a prompt until the reply can be used, so that callers need not test the range again. The
 * day prompt reads text, because it also takes letters that lead elsewhere; the number prompt
 * offers no such way out. Refusals are written on the screen and never reach the printer.
 */
#include "entry_prompts.h"

#include <cctype>
#include <cmath>
#include <string>

#include "dorant_texts.h"
#include "numbers.h"
#include "report.h"

namespace vorella {

namespace {

constexpr double kLowestDay = 1;
constexpr double kHighestDay = 31;  // no test against the length of the month

}  // namespace

DayReply ask_day_of_month(Console& console, std::string_view prompt, char other_path_letter,
                          DorantStep other_path) {
    for (;;) {
        const std::string reply = ask_text(console, prompt);
        // The letters are tested before the number is read: as numbers they would count as 0 and
        // be refused as a day.
        if (is_letter_reply(reply, other_path_letter)) return {other_path, 0};
        if (is_letter_reply(reply, 'X')) return {DorantStep::menu, 0};
        const double day = number_value(reply);
        if (day >= kLowestDay && day <= kHighestDay) return {std::nullopt, day};
        put_text(console, Target::screen, dorant_texts::kDayRefused, true);
    }
}

double ask_number_within(Console& console, std::string_view prompt, const NumberLimits& limits) {
    for (;;) {
        const double value = ask_number(console, prompt);
        // The upper end is tested first, so with a highest month of 13 the value 13.5 gets
        // above_message, while 2.5 gets below_message where whole numbers are required.
        if (value > limits.highest) {
            put_text(console, Target::screen, limits.above_message, true);
        } else if (value < limits.lowest || (limits.whole_only && value != std::floor(value))) {
            put_text(console, Target::screen, limits.below_message, true);
        } else {
            return value;
        }
    }
}

}  // namespace vorella
