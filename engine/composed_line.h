// Lines composed as text before they are written, with the column rules of
// the suite's screen and printer: the wrap after kColumnsPerLine columns,
// moves to a column, zone items. A writer lays out a line once and the
// console copies it to the screen and the printer; a worker thread lays
// out whole lines ahead of the thread that writes them.
#pragma once

#include <string>
#include <string_view>

namespace vorella {

// Zone starts of tables written as zone items.
inline constexpr int kZoneStarts[] = {1, 15, 29, 43, 57, 71};

// A line composed as text before it is written, with the column rules of
// the console (the wrap after kColumnsPerLine columns, column moves), so
// that one text can be copied to the screen and to the printer. A composed
// line starts at column 1.
struct ComposedLine {
    std::string text;
    int column = 1;
};
void clear_line(ComposedLine& line);

// Whether a composed line can be written as it stands: it holds no line
// end, did not reach the wrap and is not a form feed alone.
bool is_plain_line(const ComposedLine& line);

// Whole lines composed ahead of writing (often on a worker thread), to be
// written from column 1, each appended with its line end. `plain` stays
// true while every line is shorter than kColumnsPerLine, holds no line end
// of its own and is not a form feed alone; such text is written in one
// copy (write_plain_lines), any other by the column rules, which give the
// bytes the lines would have given one by one.
struct WholeLines {
    std::string text;
    bool plain = true;
};
void append_line(WholeLines& lines, std::string_view line);
void append_line(WholeLines& lines, const ComposedLine& line);
void clear_lines(WholeLines& lines);

// Writing on a composed line, as the console writes on its targets: the
// text; a move to `column` (past it, to that column of the next line);
// a zone item (the text, then the next zone start, or the line end from
// the last zone on).
void put_text(ComposedLine& line, std::string_view text);
void move_to_column(ComposedLine& line, int column);
void put_zone_item(ComposedLine& line, std::string_view text);

// The column rules themselves, which the console applies to its own
// targets. What a move from column `current` to `column` writes: blanks up
// to it, or, past it, a line end and the blanks of the next line.
void append_column_move(std::string& text, int current, int column);
// The zone start after `column`; 0 from the last zone on, where a zone
// item ends the line.
int next_zone_start(int column);

}  // namespace vorella
