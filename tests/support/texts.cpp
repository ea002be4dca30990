/*
 * Stateless string helpers for the tests: they split text into lines, cut out pages and ranges,
 * count matches and build a padded title line.
 */
#include "texts.h"

#include <algorithm>
#include <sstream>

namespace vorella::testing {

Lines lines_of(const std::string& text) {
    Lines lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

std::string last_page(const std::string& screen) {
    const auto feed = screen.rfind('\f');
    return feed == std::string::npos ? screen : screen.substr(feed + 1);
}

Lines slice(const Lines& lines, std::size_t from, std::size_t count) {
    // A start equal to the size passes this check and gives an empty range.
    if (from > lines.size()) return {};
    return Lines(lines.begin() + static_cast<std::ptrdiff_t>(from),
                 lines.begin() + static_cast<std::ptrdiff_t>(std::min(lines.size(), from + count)));
}

std::size_t count_of(std::string_view text, std::string_view part) {
    std::size_t count = 0;
    // Moves on by the length of `part`, so "aa" counts twice in "aaaa"; `part` must not be empty.
    for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

std::string title_line(int title_column, const std::string& title, int version_column, const std::string& version) {
    std::string line(static_cast<std::size_t>(title_column - 1), ' ');
    line += title;
    // Columns count from 1, so title column 33 means 32 spaces. The title must end before the
    // version's column, as this length is unsigned.
    line += std::string(static_cast<std::size_t>(version_column) - 1 - line.size(), ' ');
    return line + version;
}

}  // namespace vorella::testing
