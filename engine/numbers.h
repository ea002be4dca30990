// Numbers as text, and the numbers read from replies.
//
// Every number the suite prints is a double written in plain decimal
// notation with at most 16 significant digits, no trailing zeros, no zero
// before the point for values between -1 and 1. The sign position comes
// first: a blank for values of zero or more, a minus sign otherwise.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vorella {

// The digits of |value|: "2451545", ".5", "1.5".
std::string number_digits(double value);

// Sign position and digits: " 2451545", "-4003".
std::string number_text(double value);

// The first `length` characters of the number text: cut, never rounded.
std::string number_text_prefix(double value, std::size_t length);
// The same, appended to `text`: for rows laid out in one string.
void append_number_text_prefix(std::string& text, double value, std::size_t length);
// number_digits and number_text appended to `text`.
void append_number_digits(std::string& text, double value);
void append_number_text(std::string& text, double value);

// The number text and one trailing blank: what an output item holds.
std::string number_item(double value);

// The number text without its first character (the blank or the minus sign).
std::string bare_number_text(double value);

// The first 12 characters of the number text (Julian Days with three decimals).
std::string short_number_text(double value);

// The value of the leading number of a text; 0 when there is none or when
// it is too large for a double ("12abc" is 12, "a12" is 0, "1e999" is 0).
double number_value(std::string_view text);

// The value of a reply that is a number as a whole, blanks around allowed;
// an empty reply is 0. Nothing for anything else.
std::optional<double> whole_number_value(std::string_view text);

// The year of a year prompt's reply: its leading number, except that a
// value of 0 counts only when the reply is exactly "0" (empty replies,
// letters and "00" give nothing, and the prompt is asked again).
std::optional<double> year_from_reply(std::string_view reply);

// The value of a reply that is a whole number written as one: digits with
// an optional sign, blanks around allowed ("2026", " -4003 "); nothing for
// anything else, an empty reply too ("2026-03-15", "2026abc", "1e3",
// "20.5" and "" are none). At most 15 digits, so that the double holds the
// number exactly.
std::optional<double> whole_year_value(std::string_view reply);

// The reply with leading and trailing blanks (spaces, tabs) removed.
std::string trim_blanks(std::string_view text);

}  // namespace vorella
