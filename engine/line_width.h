// The width of every screen and printer line the suite writes.
#pragma once

namespace vorella {

// Columns of a screen or printer line: the 80th character ends the line,
// so a text of 80 characters wraps at once and leaves an empty line after
// it when a line end follows.
inline constexpr int kColumnsPerLine = 80;

}  // namespace vorella
