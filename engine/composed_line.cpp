#include "composed_line.h"

#include "line_width.h"
#include "utf8.h"

namespace vorella {

void append_column_move(std::string& text, int current, int column) {
    if (current > column) {
        text += '\n';
        text.append(static_cast<std::size_t>(column - 1), ' ');
    } else if (current < column) {
        text.append(static_cast<std::size_t>(column - current), ' ');
    }
}

int next_zone_start(int column) {
    for (int start : kZoneStarts) {
        if (start > column) return start;
    }
    return 0;
}

namespace {

// The column after `text` written from `column`, as the console counts:
// a line end, or the 80th character, starts the next line; a UTF-8
// character is one column, and the line wraps after its last byte.
int column_after(int column, std::string_view text) {
    Utf8Rest rest;
    for (const char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x80 && rest.count == 0) {  // ASCII, the suite's own texts
            if (byte == '\n' || ++column > kColumnsPerLine) column = 1;
            continue;
        }
        if (utf8_continues(rest, byte)) {
            if (rest.count == 0 && column > kColumnsPerLine) column = 1;
            continue;
        }
        if (column > kColumnsPerLine) column = 1;  // a character cut short ends the full line
        rest = {};
        if (byte == '\n') {
            column = 1;
            continue;
        }
        ++column;
        rest = utf8_rest_after(byte);
        if (rest.count == 0 && column > kColumnsPerLine) column = 1;
    }
    return column > kColumnsPerLine ? 1 : column;
}

}  // namespace

void clear_line(ComposedLine& line) {
    line.text.clear();
    line.column = 1;
}

void put_text(ComposedLine& line, std::string_view text) {
    line.text += text;
    line.column = column_after(line.column, text);
}

void move_to_column(ComposedLine& line, int column) {
    const std::size_t before = line.text.size();
    append_column_move(line.text, line.column, column);
    line.column = column_after(line.column, std::string_view(line.text).substr(before));
}

void put_zone_item(ComposedLine& line, std::string_view text) {
    put_text(line, text);
    if (const int start = next_zone_start(line.column)) {
        move_to_column(line, start);
    } else {
        put_text(line, "\n");
    }
}

bool is_plain_line(const ComposedLine& line) {
    // The column counts from the last line end or wrap: one past the text
    // only when there was neither.
    return static_cast<std::size_t>(line.column - 1) == line.text.size() && line.text != "\f";
}

void append_line(WholeLines& lines, std::string_view line) {
    lines.plain = lines.plain && line.size() < static_cast<std::size_t>(kColumnsPerLine) &&
                  line.find('\n') == std::string_view::npos && line != "\f";
    lines.text += line;
    lines.text += '\n';
}

void append_line(WholeLines& lines, const ComposedLine& line) {
    lines.plain = lines.plain && is_plain_line(line);
    lines.text += line.text;
    lines.text += '\n';
}

void clear_lines(WholeLines& lines) {
    lines.text.clear();
    lines.plain = true;
}

}  // namespace vorella
