/*
 * Builds table lines from left to right, padding with blanks up to the place asked for.
 */
#include "columns.h"

#include <cstdio>

namespace vorella {

namespace {

void put_text_from(std::string& line, std::string_view text, std::size_t start) {
    // A text that would just touch the last one is moved too: with 8 characters present, column 9
    // becomes column 10.
    if (line.size() < start) line.append(start - line.size(), ' ');
    else if (!line.empty()) line += ' ';
    line += text;
}

}  // namespace

void put_text_at(std::string& line, std::string_view text, int column) {
    put_text_from(line, text, static_cast<std::size_t>(column - 1));
}

void put_text_ending_at(std::string& line, std::string_view text, int end_column) {
    const int start = end_column - static_cast<int>(text.size());
    put_text_from(line, text, static_cast<std::size_t>(start < 0 ? 0 : start));
}

std::string fixed_text(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string result = text;
    // A sign is dropped only when no other digit than 0 follows: -0.01 keeps it.
    if (result[0] == '-' && result.find_first_not_of("-0.") == std::string::npos) result.erase(0, 1);
    return result;
}

}  // namespace vorella
