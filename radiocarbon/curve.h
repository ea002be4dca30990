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
//            finite, an error is negative, or its calendar age repeats one
//            of the rows before it or breaks their order (the file may run
//            from young to old or from old to young, but one way only). A
//            curve needs two rows at least.
//   Reference: the form of the IntCal working group's .14c files (IntCal20,
//            SHCal20, Marine20).
#pragma once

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

// Reads the file at `path`; a file that cannot be read is a problem of line 0.
CurveReading read_curve_file(const std::string& path, std::string name);

// "line 12: ..." or the message alone for line 0.
std::string problem_text(const CurveProblem& problem);

// The curve installed with the suite: IntCal20.
inline constexpr std::string_view kInstalledCurveFile = "intcal20.14c";
inline constexpr std::string_view kInstalledCurveName = "IntCal20, Northern Hemisphere (Reimer et al. 2020)";

// Reads the installed curve from the suite's data folder.
CurveReading read_installed_curve();

}  // namespace vorella::radiocarbon
