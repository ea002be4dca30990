// A radiocarbon calibration curve: the radiocarbon age of the air, year
// by year, with its error.
//
// read_curve
//   Given:   text   the curve file's contents: one row a line, five
//                   numbers separated by commas (blanks around them
//                   allowed) or by blanks alone: calendar age in cal BP
//                   (years before 1950), radiocarbon age BP, its one-sigma
//                   error, Delta 14C and its error (per mille; read and
//                   checked, not used). Lines starting with '#' and empty
//                   lines are skipped.
//            name   the curve's name as the writers show it
//   Returns: CurveReading: the curve, its points ordered from the youngest
//            calendar age to the oldest; or the first problem with its line
//            number (counted from 1), and no curve.
//   Notes:   a row is refused when it has not five numbers, a number is not
//            finite, an age lies beyond kCurveYearLimit (calendar or
//            radiocarbon), an error is negative or the age's error is above
//            kCurveYearLimit, or its calendar age repeats one of the rows
//            before it or breaks their order (the file may run from young to
//            old or from old to young, but one way only); a line, also a
//            comment, is refused when it is longer than kMostCurveLineBytes.
//            A curve needs two rows at least. The text is read in one pass
//            with std::from_chars, nothing allocated but the points.
//   Reference: the form of the IntCal working group's .14c files (IntCal20,
//            SHCal20, Marine20).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorella::radiocarbon {

struct CurvePoint {
    double cal_bp = 0;     // calendar age, years before 1950
    double age = 0;        // radiocarbon age, years BP
    double age_error = 0;  // its one-sigma error, years
};

struct Curve {
    std::string name;
    std::vector<CurvePoint> points;  // ordered from the youngest calendar age to the oldest
};

struct CurveProblem {
    std::size_t line = 0;  // 0: the file as a whole (unreadable, too few rows)
    std::string message;
};

struct CurveReading {
    std::optional<Curve> curve;
    CurveProblem problem;  // when there is no curve
};

CurveReading read_curve(std::string_view text, std::string name);

// What a curve file may hold: IntCal20 is 0.2 MB of 9501 lines of at most
// 80 bytes over 55,000 years, with errors of at most 1,024 years. The
// bounds keep the calibration's whole years, its sums and the picture's
// axes finite and its memory small.
inline constexpr std::uint64_t kMostCurveBytes = std::uint64_t{64} << 20;
inline constexpr std::size_t kMostCurveLineBytes = 4096;
inline constexpr double kCurveYearLimit = 100000;  // |cal BP|, |age| and the age's error at most

// Reads the file at `path`: only a regular file of at most kMostCurveBytes,
// opened without waiting, so that a FIFO, a device or a huge sparse file is
// refused at once. A file that cannot be read is a problem of line 0; the
// path in its message has its control characters escaped, as has a field
// that a message quotes.
CurveReading read_curve_file(const std::string& path, std::string name);

// "line 12: ..." or the message alone for line 0.
std::string problem_text(const CurveProblem& problem);

// The curve installed with the suite: IntCal20.
inline constexpr std::string_view kInstalledCurveFile = "intcal20.14c";
inline constexpr std::string_view kInstalledCurveName = "IntCal20, Northern Hemisphere (Reimer et al. 2020)";

// Reads the installed curve from the suite's data folder.
CurveReading read_installed_curve();

}  // namespace vorella::radiocarbon
