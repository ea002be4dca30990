// A report written as one page on the screen and, when printing, on the
// printer: in blocks of lines, each kept together where it can be.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console.h"
#include "report.h"

namespace vorella {

// A printed page holds at most this many lines.
inline constexpr double kPrintedPageLines = 60;

// The blocks on a cleared screen, an empty line between two blocks, and,
// when printing, on the printer with an empty line after each.
//
// On the screen (24 lines) a block that would not fit below the lines
// already shown waits for a key ("Press any key to continue...") first,
// and a block longer than the screen waits when the screen is full; the
// last line of the report may take the key-wait line's place, with the
// prompt after it. On paper a block is never split: one that would pass
// the page's last line starts a new page, the form-feed way, with the
// title.
void report_blocks(Console& console, PrintRun& run, const std::vector<std::vector<std::string>>& blocks,
                   int title_column, std::string_view title);

}  // namespace vorella
