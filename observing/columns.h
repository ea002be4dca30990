// Lines laid out in columns before they are written, for the tables of
// WYSTER and NURVAL. Columns count from 1; a text that would start on or
// before the end of the line so far follows it after one blank.
#pragma once

#include <string>
#include <string_view>

namespace vorella {

// The text starting at `column`.
void put_text_at(std::string& line, std::string_view text, int column);
// The text ending at `end_column` (right-aligned).
void put_text_ending_at(std::string& line, std::string_view text, int end_column);

// The value with a fixed count of decimals, "-0.00" read as "0.00".
std::string fixed_text(double value, int decimals);

}  // namespace vorella
