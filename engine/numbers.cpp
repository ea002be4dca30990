#include "numbers.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>

namespace vorella {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// "%.16g" with an exponent ("1.5e+16", "2e-05") rewritten in plain notation.
std::string plain_from_exponent_form(const std::string& form) {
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
        if (digits.size() <= whole_length) return digits.append(whole_length - digits.size(), '0');
        plain.append(digits, 0, whole_length).append(1, '.').append(digits, whole_length);
        return plain;
    }
    plain.append(1, '.').append(static_cast<std::size_t>(-exponent - 1), '0').append(digits);
    return plain;
}

// Whole numbers below 2^53 have at most 16 digits, so their "%.16g" form is
// exactly their decimal digits, with neither point nor exponent: an integer
// conversion gives the same text without the general floating-point path.
constexpr double WHOLE_NUMBER_LIMIT = 9007199254740992.0;   // 2^53

bool is_small_whole_number(double magnitude) {
    return magnitude < WHOLE_NUMBER_LIMIT &&
           magnitude == static_cast<double>(static_cast<std::uint64_t>(magnitude));
}

#ifdef __SIZEOF_INT128__
// The values of the evening rows and equinox lines (angles, visibility
// numbers, Julian Days) have fractions and lie far from the ends of the
// range of doubles. Their 16 significant digits are found here exactly
// in integer arithmetic, as "%.16g" rounds them (to nearest, a tie to
// the even digit), without the general floating-point conversion.
//
// x = m / 2^shift exactly, with m < 2^53. The digits for a decimal
// exponent X (that of the first digit) are x * 10^(15 - X) rounded, which
// is m * 10^(15 - X) / 2^shift: below 2^117 / 2^66 for x from 10^-4 to 2^53.
constexpr std::uint64_t kPowersOfTen[] = {
    1ull, 10ull, 100ull, 1000ull, 10000ull, 100000ull, 1000000ull, 10000000ull, 100000000ull,
    1000000000ull, 10000000000ull, 100000000000ull, 1000000000000ull, 10000000000000ull,
    100000000000000ull, 1000000000000000ull, 10000000000000000ull, 100000000000000000ull,
    1000000000000000000ull, 10000000000000000000ull,
};
constexpr std::uint64_t kSixteenDigitsLow = 1000000000000000ull;    // 10^15
constexpr std::uint64_t kSixteenDigitsEnd = 10000000000000000ull;   // 10^16
constexpr double kSmallestFixedForm = 1e-4;                          // "%g" writes an exponent below it

// "00" to "99": the two digits of each number below 100.
constexpr auto kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int n = 0; n < 100; ++n) {
        pairs[2 * n] = static_cast<char>('0' + n / 10);
        pairs[2 * n + 1] = static_cast<char>('0' + n % 10);
    }
    return pairs;
}();

// The four digits of n < 10^4, leading zeros included.
void write_four_digits(char* out, std::uint32_t n) {
    std::copy_n(&kDigitPairs[2 * (n / 100)], 2, out);
    std::copy_n(&kDigitPairs[2 * (n % 100)], 2, out + 2);
}

// The sixteen digits of 10^15 <= n < 10^16, in four groups of four.
void write_sixteen_digits(char* out, std::uint64_t n) {
    const auto high = static_cast<std::uint32_t>(n / 100000000);
    const auto low = static_cast<std::uint32_t>(n % 100000000);
    write_four_digits(out, high / 10000);
    write_four_digits(out + 4, high % 10000);
    write_four_digits(out + 8, low / 10000);
    write_four_digits(out + 12, low % 10000);
}

// Writes the digits of a magnitude from 10^-4 to 2^53 with a fraction,
// its fixed "%.16g" form without a zero before the point ("64.07871",
// ".0001234"), into `out`; false when the value is outside that range or
// its form would take an exponent.
bool fixed_form_of_fraction(double magnitude, char* out, std::size_t& length) {
    if (!(magnitude >= kSmallestFixedForm && magnitude < WHOLE_NUMBER_LIMIT)) return false;
    // magnitude = mantissa / 2^shift, a normal double: its 52 stored bits
    // and the leading one; 2^e2 <= magnitude < 2^(e2 + 1).
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const int biased_exponent = static_cast<int>(bits >> 52);
    const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int shift = 1075 - biased_exponent;  // 1 .. 66
    const int e2 = biased_exponent - 1023;
    // First guess of the decimal exponent, floor(e2 log10 2) (78913 / 2^18
    // is log10 2 to the precision needed here); the digit count of the
    // rounded result corrects it by one either way.
    int exponent = (e2 * 78913) >> 18;
    std::uint64_t digits = 0;
    for (;;) {
        const int scale = 15 - exponent;
        if (scale < 0 || scale > 19) return false;
        const unsigned __int128 scaled = static_cast<unsigned __int128>(mantissa) * kPowersOfTen[scale];
        const unsigned __int128 whole = scaled >> shift;
        const unsigned __int128 rest = scaled - (whole << shift);
        const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
        digits = static_cast<std::uint64_t>(whole);
        if (rest > half || (rest == half && (digits & 1) != 0)) ++digits;
        if (digits >= kSixteenDigitsEnd) {
            ++exponent;  // the guess was low, or the rounding carried into a new digit
        } else if (digits < kSixteenDigitsLow) {
            --exponent;
        } else {
            break;
        }
    }
    if (exponent < -4) return false;
    char sixteen[16];
    write_sixteen_digits(sixteen, digits);
    std::size_t kept = 16;
    while (kept > 1 && sixteen[kept - 1] == '0') --kept;
    char* end = out;
    if (exponent >= 0) {
        const auto whole_digits = static_cast<std::size_t>(exponent) + 1;
        end = std::copy(sixteen, sixteen + whole_digits, end);
        if (kept > whole_digits) {
            *end++ = '.';
            end = std::copy(sixteen + whole_digits, sixteen + kept, end);
        }
    } else {
        *end++ = '.';
        end = std::fill_n(end, -1 - exponent, '0');
        end = std::copy(sixteen, sixteen + kept, end);
    }
    length = static_cast<std::size_t>(end - out);
    return true;
}
#else
bool fixed_form_of_fraction(double, char*, std::size_t&) { return false; }
#endif

// The digits of a magnitude (a value of 0 or more, or NaN) into `out`,
// which holds kMostDigits; returns their count.
constexpr std::size_t kMostDigits = 400;  // the plain form of the largest double has 309 digits
std::size_t write_digits(char* out, double magnitude) {
    if (magnitude == 0) {
        out[0] = '0';
        return 1;
    }
    if (is_small_whole_number(magnitude)) {
        const auto written = std::to_chars(out, out + kMostDigits, static_cast<unsigned long long>(magnitude));
        return static_cast<std::size_t>(written.ptr - out);
    }
    std::size_t length = 0;
    if (fixed_form_of_fraction(magnitude, out, length)) return length;
    // The "%.16g" form; to_chars gives the same text without the cost of printf.
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::general, 16);
    std::string_view form(buffer, static_cast<std::size_t>(written.ptr - buffer));
    if (form.find('e') != std::string_view::npos) {
        const std::string plain = plain_from_exponent_form(std::string(form));
        return static_cast<std::size_t>(plain.copy(out, kMostDigits));
    }
    if (form.size() > 1 && form[0] == '0' && form[1] == '.') form.remove_prefix(1);
    return static_cast<std::size_t>(form.copy(out, kMostDigits));
}

// Appends the number text of `value`, at most `length` characters of it.
void append_cut_number_text(std::string& text, double value, std::size_t length) {
    char buffer[kMostDigits + 1];
    buffer[0] = value < 0 ? '-' : ' ';
    const std::size_t size = 1 + write_digits(buffer + 1, std::fabs(value));
    text.append(buffer, std::min(size, length));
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
    if (digit_count == 0) return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < text.size() && is_digit(text[j])) {
            while (j < text.size() && is_digit(text[j])) ++j;
            i = j;
        }
    }
    return i;
}

// The value of the number text, or nothing when it is too large for a double.
std::optional<double> finite_value(std::string_view number) {
    const std::string copy(number);
    const double value = std::strtod(copy.c_str(), nullptr);
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::string number_digits(double value) {
    char buffer[kMostDigits];
    return std::string(buffer, write_digits(buffer, std::fabs(value)));
}

std::string number_text(double value) {
    std::string text;
    append_cut_number_text(text, value, std::string::npos);
    return text;
}

std::string number_text_prefix(double value, std::size_t length) {
    std::string text;
    append_cut_number_text(text, value, length);
    return text;
}

void append_number_text_prefix(std::string& text, double value, std::size_t length) {
    append_cut_number_text(text, value, length);
}

void append_number_digits(std::string& text, double value) {
    char buffer[kMostDigits];
    text.append(buffer, write_digits(buffer, std::fabs(value)));
}

void append_number_text(std::string& text, double value) { append_cut_number_text(text, value, std::string::npos); }

std::string number_item(double value) { return number_text(value) + " "; }

std::string bare_number_text(double value) { return number_text(value).substr(1); }

std::string short_number_text(double value) { return number_text_prefix(value, 12); }

std::string trim_blanks(std::string_view text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && is_blank(text[first])) ++first;
    while (last > first && is_blank(text[last - 1])) --last;
    return std::string(text.substr(first, last - first));
}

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
    if (year == 0 && reply != "0") return std::nullopt;
    return year;
}

std::optional<double> whole_year_value(std::string_view reply) {
    constexpr std::size_t kMostDigits = 15;
    const std::string text = trim_blanks(reply);
    const std::size_t first_digit = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    const std::size_t digits = text.size() - first_digit;
    if (digits == 0 || digits > kMostDigits || text.find_first_not_of("0123456789", first_digit) != std::string::npos)
        return std::nullopt;
    return std::stod(text) + 0;  // "-0" is 0
}

std::optional<double> whole_number_value(std::string_view text) {
    const std::string reply = trim_blanks(text);
    if (reply.empty()) return 0.0;
    const std::size_t length = leading_number_length(reply);
    if (length == 0 || length != reply.size()) return std::nullopt;
    return finite_value(reply);
}

}  // namespace vorella
