/*
 * Turns doubles into plain decimal text and typed text back into doubles. On the way out,
 * number_text puts a sign place before the digits, and the cut, spaced and bare forms are all made
 * from its result. On the way in, one scanner measures how much of the text is a number, and the
 * readers differ in how strictly they treat the rest: some take 0 for unusable input, others
 * return nothing so that the caller can ask again. No state is kept between calls.
 */
#include "numbers.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vorella {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// "%.16g" with an exponent ("1.5e+16", "2e-05") rewritten in plain notation.
std::string plain_from_exponent_form(const std::string& form) {
    // The form must contain an 'e'; append_digits checks this before calling.
    const auto e = form.find('e');
    const std::string mantissa = form.substr(0, e);
    const int exponent = std::atoi(form.c_str() + e + 1);
    std::string digits;
    for (char c : mantissa) {
        if (is_digit(c)) digits += c;
    }
    std::string plain;
    if (exponent >= 0) {
        const std::size_t whole_length = static_cast<std::size_t>(exponent) + 1;
        // The first digit stands for 10 to the power of the exponent, so the whole part has
        // exponent + 1 digits: "1.5e+16" has digits "15" and needs 17 places, so 15 zeros follow.
        if (digits.size() <= whole_length) return digits.append(whole_length - digits.size(), '0');
        plain.append(digits, 0, whole_length).append(1, '.').append(digits, whole_length);
        return plain;
    }
    // The first digit of "2e-05" belongs in the fifth decimal place, so four zeros go before it:
    // ".00002". No zero is written before the point, as in append_digits.
    plain.append(1, '.').append(static_cast<std::size_t>(-exponent - 1), '0').append(digits);
    return plain;
}

// Whole numbers below 2^53 have at most 16 digits, so their "%.16g" form is
// exactly their decimal digits, with neither point nor exponent: an integer
// conversion gives the same text without the general floating-point path.
constexpr double WHOLE_NUMBER_LIMIT = 9007199254740992.0;   // 2^53

// NaN fails the first comparison and infinity does too, which keeps both away from the integer
// cast, where they would be undefined.
bool is_small_whole_number(double magnitude) {
    return magnitude < WHOLE_NUMBER_LIMIT && magnitude == std::floor(magnitude);
}

// Appends the digits of a magnitude (a value of 0 or more, or NaN).
void append_digits(std::string& text, double magnitude) {
    char buffer[64];
    if (magnitude == 0) {
        text += '0';
        return;
    }
    if (is_small_whole_number(magnitude)) {
        const auto written =
            std::to_chars(buffer, buffer + sizeof buffer, static_cast<unsigned long long>(magnitude));
        text.append(buffer, written.ptr);
        return;
    }
    // The "%.16g" form; to_chars gives the same text without the cost of printf.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::general, 16);
    std::string_view form(buffer, static_cast<std::size_t>(written.ptr - buffer));
    if (form.find('e') != std::string_view::npos) {
        text += plain_from_exponent_form(std::string(form));
        return;
    }
    // Fractions below 1 lose their leading zero, so 0.5 reads ".5". Together with the sign place,
    // number_text gives " .5" and "-.5".
    if (form.size() > 1 && form[0] == '0' && form[1] == '.') form.remove_prefix(1);
    text += form;
}

// Length of the number at the start of `text` (sign, digits, point, exponent),
// 0 when there is none.
std::size_t leading_number_length(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digit_count = 0;
    while (i < text.size() && is_digit(text[i])) { ++i; ++digit_count; }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && is_digit(text[i])) { ++i; ++digit_count; }
    }
    // A sign or point alone is no number, but digits on one side of the point are enough: "5." and
    // ".5" both count.
    if (digit_count == 0) return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        // The exponent is taken only when a digit follows it, so "12e" and "12e+" measure 2
        // characters and the rest is left over, while "12e3" measures 4.
        if (j < text.size() && is_digit(text[j])) {
            while (j < text.size() && is_digit(text[j])) ++j;
            i = j;
        }
    }
    return i;
}

// The value of the number text, or nothing when it is too large for a double.
std::optional<double> finite_value(std::string_view number) {
    // strtod reads up to a terminating null, which a string_view does not promise, hence the copy.
    const std::string copy(number);
    const double value = std::strtod(copy.c_str(), nullptr);
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::string number_digits(double value) {
    std::string digits;
    append_digits(digits, std::fabs(value));
    return digits;
}

std::string number_text(double value) {
    // Negative zero is not below 0, so it gets the blank and reads " 0".
    std::string text(1, value < 0 ? '-' : ' ');
    append_digits(text, std::fabs(value));
    return text;
}

std::string number_text_prefix(double value, std::size_t length) {
    std::string text = number_text(value);
    // The sign place counts towards the length, and digits beyond it are dropped without rounding:
    // 64.07871 at length 6 gives " 64.07". Shorter texts are not padded.
    if (text.size() > length) text.resize(length);
    return text;
}

std::string number_item(double value) { return number_text(value) + " "; }

// What is removed is the sign place whatever it holds, so -5 gives "5", the same as 5.
std::string bare_number_text(double value) { return number_text(value).substr(1); }

std::string short_number_text(double value) { return number_text_prefix(value, 12); }

std::string trim_blanks(std::string_view text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && is_blank(text[first])) ++first;
    while (last > first && is_blank(text[last - 1])) --last;
    return std::string(text.substr(first, last - first));
}

// Reads the number at the start and ignores what follows, so "12abc" gives 12. Text without a
// number and a number too large for a double both give 0, which a caller cannot tell from a typed
// 0.
double number_value(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && is_blank(text[start])) ++start;
    const std::string_view rest = text.substr(start);
    const std::size_t length = leading_number_length(rest);
    if (length == 0) return 0;
    return finite_value(rest.substr(0, length)).value_or(0);
}

std::optional<double> year_from_reply(std::string_view reply) {
    const double year = number_value(reply);
    // Since number_value gives 0 for unreadable text, a zero is believed only when the reply is
    // exactly "0"; "00" and " 0" give nothing.
    if (year == 0 && reply != "0") return std::nullopt;
    return year;
}

std::optional<double> whole_year_value(std::string_view reply) {
    constexpr std::size_t kMostDigits = 15;
    const std::string text = trim_blanks(reply);
    const std::size_t first_digit = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    const std::size_t digits = text.size() - first_digit;
    // With at most 15 digits the value stays below 2^53 and is held exactly, and std::stod below
    // has no cause to throw. A sign alone, a point or an inner blank is refused.
    if (digits == 0 || digits > kMostDigits || text.find_first_not_of("0123456789", first_digit) != std::string::npos)
        return std::nullopt;
    return std::stod(text) + 0;  // "-0" is 0
}

// The reply as a whole must be a number, but the number may have a fraction: "2.5" is accepted and
// "12abc" is not. An empty reply counts as 0.
std::optional<double> whole_number_value(std::string_view text) {
    const std::string reply = trim_blanks(text);
    if (reply.empty()) return 0.0;
    const std::size_t length = leading_number_length(reply);
    if (length == 0 || length != reply.size()) return std::nullopt;
    return finite_value(reply);
}

}  // namespace vorella
