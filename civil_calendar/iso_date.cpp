#include "iso_date.h"

namespace vorella {

namespace {

// Digits of a number of at least `width` digits, zeros in front, written
// at `out`; returns the end of what it wrote.
char* put_digits(char* out, unsigned long long value, int width) {
    char digits[24];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    for (int i = count; i < width; ++i) *out++ = '0';
    while (count > 0) *out++ = digits[--count];
    return out;
}

}  // namespace

IsoDateText iso_date_text(const CivilDay& date) {
    IsoDateText text;
    char* out = text.characters;
    if (date.year < 0 || date.year > 9999) *out++ = date.year < 0 ? '-' : '+';
    const unsigned long long year = date.year < 0 ? 0ull - static_cast<unsigned long long>(date.year)
                                                  : static_cast<unsigned long long>(date.year);
    out = put_digits(out, year, 4);
    *out++ = '-';
    out = put_digits(out, static_cast<unsigned long long>(date.month), 2);
    *out++ = '-';
    out = put_digits(out, static_cast<unsigned long long>(date.day), 2);
    text.size = static_cast<std::size_t>(out - text.characters);
    return text;
}

std::string iso_date(const CivilDay& date) { return std::string(iso_date_text(date).view()); }

}  // namespace vorella
