// Reading what a program wrote: its lines, its last screen page, a part of
// a transcript, how often a text stands in it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorella::testing {

using Lines = std::vector<std::string>;

// The lines of a text, split at line ends (a form feed stays inside its line).
Lines lines_of(const std::string& text);

// The text after the last screen clear (form feed) of a pipe transcript.
std::string last_page(const std::string& screen);

// Lines [from, from + count) of a transcript (fewer at its end).
Lines slice(const Lines& lines, std::size_t from, std::size_t count);

// How many times `part` stands in `text`, counted without overlaps.
std::size_t count_of(std::string_view text, std::string_view part);

// A title line as the programs write it: the title at its column and the
// version word at its own.
std::string title_line(int title_column, const std::string& title, int version_column, const std::string& version);

}  // namespace vorella::testing
