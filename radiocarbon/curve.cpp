#include "curve.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <sstream>

#include <unistd.h>

#include "installed_files.h"
#include "regular_file.h"
#include "shown_text.h"

namespace vorella::radiocarbon {

namespace {

constexpr std::size_t kColumns = 5;  // cal BP, age, its error, Delta 14C, its error
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// A carriage return is dropped at the end only, which lets files with CRLF line ends be read.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && (is_blank(text.back()) || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// The fields of a row, separated by commas when it has any, otherwise by
// runs of blanks: the first kColumns + 1 of them and how many there are.
struct RowFields {
    // Views into the row, valid only as long as its text. Fields past the array are counted but
    // not stored, so check `count` before reading them.
    std::array<std::string_view, kColumns + 1> field;
    std::size_t count = 0;
    void add(std::string_view f) {
        if (count < field.size()) field[count] = f;
        ++count;
    }
};

RowFields fields_of(std::string_view row) {
    RowFields fields;
    // One comma anywhere decides for commas. Empty fields then count: a comma after the fifth
    // number makes six fields, and the row is refused. Runs of blanks never give empty fields.
    if (row.find(',') != std::string_view::npos) {
        for (;;) {
            const std::size_t comma = row.find(',');
            fields.add(trimmed(row.substr(0, comma)));
            if (comma == std::string_view::npos) break;
            row.remove_prefix(comma + 1);
        }
        return fields;
    }
    std::size_t at = 0;
    while (at < row.size()) {
        while (at < row.size() && is_blank(row[at])) ++at;
        std::size_t end = at;
        while (end < row.size() && !is_blank(row[end])) ++end;
        if (end > at) fields.add(row.substr(at, end - at));
        at = end;
    }
    return fields;
}

// Whether the field is a finite number as a whole, and its value.
bool read_number(std::string_view field, double& value) {
    const char* end = field.data() + field.size();
    const auto [ptr, error] = std::from_chars(field.data(), end, value);
    return !field.empty() && error == std::errc() && ptr == end && std::isfinite(value);
}

using RowValues = std::array<double, kColumns>;

// Plain decimals ("55000", "-12", "528.5"), as nearly every field of a
// curve is, read as whole numbers: their digits, below 2^53, over a power
// of ten, both exact, so that the one division rounds as the reading of a
// double rounds. Anything else (an exponent, more digits) is read as a
// double. The number's end, or nullptr when none starts at `at`.
constexpr int kMostPlainDigits = 15;
constexpr double kPowersOfTen[kMostPlainDigits + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

const char* read_number_at(const char* at, const char* end, double& value) {
    const bool negative = at < end && *at == '-';
    const char* const digits_start = at + negative;
    std::uint64_t whole = 0;
    const auto [whole_end, whole_error] = std::from_chars(digits_start, end, whole);
    const long whole_digits = whole_error == std::errc() ? whole_end - digits_start : -1;
    if (whole_digits > 0 && whole_digits <= kMostPlainDigits) {
        const char* next = whole_end;
        std::uint64_t digits = whole;
        long decimals = 0;
        if (next < end && *next == '.') {
            std::uint64_t fraction = 0;
            const auto [fraction_end, fraction_error] = std::from_chars(next + 1, end, fraction);
            decimals = fraction_error == std::errc() ? fraction_end - (next + 1) : -1;
            if (decimals > 0 && whole_digits + decimals <= kMostPlainDigits) {
                digits = whole * static_cast<std::uint64_t>(kPowersOfTen[decimals]) + fraction;
                next = fraction_end;
            } else {
                decimals = -1;
            }
        }
        if (decimals >= 0 && (next == end || (*next != 'e' && *next != 'E'))) {
            value = static_cast<double>(digits);
            if (decimals > 0) value /= kPowersOfTen[decimals];
            if (negative) value = -value;
            return next;
        }
    }
    const auto [ptr, error] = std::from_chars(at, end, value);
    return error == std::errc() ? ptr : nullptr;
}

// The five numbers of a well-formed row in one pass over its characters:
// each read where it starts, then its separator, all commas or all
// blanks. False for anything else, which row_problem then names.
bool read_row_quickly(std::string_view row, RowValues& values) {
    const char* at = row.data();
    const char* const end = at + row.size();
    int commas = 0;
    for (std::size_t i = 0; i < kColumns; ++i) {
        while (at < end && is_blank(*at)) ++at;
        at = read_number_at(at, end, values[i]);
        if (!at || !std::isfinite(values[i])) return false;
        const char* const number_end = at;
        while (at < end && is_blank(*at)) ++at;
        if (i + 1 == kColumns) return at == end && (commas == 0 || commas == kColumns - 1);
        if (at < end && *at == ',') {
            ++commas;
            ++at;
        } else if (at == number_end) {
            return false;  // "10x": no separator after the number
        }
    }
    return false;
}

// The stream's default of six significant digits applies: 12345.67 is written 12345.7.
std::string number_text(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// 'text', its controls escaped, built by appending (GCC 12 warns falsely
// of a "..." + string&&).
std::string quoted(std::string_view text) {
    std::string out = "'";
    out += with_controls_escaped(text);
    out += '\'';
    return out;
}

// Why a row that read_row_quickly did not take is no row of a curve.
std::string row_problem(std::string_view row) {
    const RowFields fields = fields_of(row);
    if (fields.count != kColumns)
        return std::to_string(fields.count) + (fields.count == 1 ? " field" : " fields") +
               " where a row has five numbers";
    for (std::size_t i = 0; i < kColumns; ++i) {
        double value = 0;
        if (!read_number(fields.field[i], value)) return quoted(fields.field[i]) + " is not a number";
    }
    return "the numbers are not separated by commas or blanks alone";
}

// The first value of the row that lies outside what a curve may hold, as
// its message; empty when every value lies within.
std::string value_problem(const RowValues& values) {
    const auto beyond = [](const char* what, double value, const char* range) {
        return std::string(what) + " " + number_text(value) + " is not " + range;
    };
    if (!(std::fabs(values[0]) <= kCurveYearLimit))
        return beyond("calendar age", values[0], "from -100000 to 100000 cal BP");
    if (!(std::fabs(values[1]) <= kCurveYearLimit))
        return beyond("radiocarbon age", values[1], "from -100000 to 100000 years BP");
    if (values[2] < 0 || values[4] < 0) return "an error is negative";
    if (!(values[2] <= kCurveYearLimit)) return beyond("error", values[2], "at most 100000 years");
    return {};
}

CurveReading refused(std::size_t line, std::string message) { return {std::nullopt, {line, std::move(message)}}; }

// The rows of a curve as its text comes in, whole lines at a time, so that
// a file is read through one small buffer: the points are all it keeps.
class CurveRows {
public:
    CurveRows(std::string name, std::size_t most_rows) {
        curve_.name = std::move(name);
        curve_.points.reserve(most_rows);
    }

    // Reads the whole lines at the front of `text`, and the last one too
    // when `last` says the text ends there, taking them off `text`; false
    // when a line is refused (problem()).
    bool read_lines(std::string_view& text, bool last) {
        if (!begun_ && text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
            text.remove_prefix(kByteOrderMark.size());
        begun_ = true;
        const char* at = text.data();
        const char* const end = at + text.size();
        while (at < end) {
            const char* line_end =
                static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
            if (!line_end && !last) break;
            if (!line_end) line_end = end;
            const std::size_t length = static_cast<std::size_t>(line_end - at);
            ++line_number_;
            if (length > kMostCurveLineBytes)
                return refuse("longer than " + std::to_string(kMostCurveLineBytes) + " bytes");
            const std::string_view row = trimmed({at, length});
            at = line_end == end ? end : line_end + 1;
            if (!row.empty() && row.front() != '#' && !read_row(row)) return false;
        }
        text.remove_prefix(static_cast<std::size_t>(at - text.data()));
        // A line longer than the bound is refused before it is whole.
        if (text.size() > kMostCurveLineBytes) {
            ++line_number_;
            return refuse("longer than " + std::to_string(kMostCurveLineBytes) + " bytes");
        }
        return true;
    }

    const CurveProblem& problem() const { return problem_; }

    // The curve of the rows read, or why they make none.
    CurveReading finish() {
        std::vector<CurvePoint>& points = curve_.points;
        if (points.size() < 2) return refused(0, "fewer than two rows of numbers: no curve");
        if (order_ < 0) std::reverse(points.begin(), points.end());
        // The calibration works on the whole calendar years the curve spans.
        if (std::ceil(points.front().cal_bp) >= std::floor(points.back().cal_bp))
            return refused(0, "the rows span less than two whole calendar years: no curve");
        return {std::move(curve_), {}};
    }

private:
    bool refuse(std::string message) {
        problem_ = {line_number_, std::move(message)};
        return false;
    }

    bool read_row(std::string_view row) {
        RowValues values{};
        if (!read_row_quickly(row, values)) return refuse(row_problem(row));
        if (std::string problem = value_problem(values); !problem.empty()) return refuse(std::move(problem));
        const CurvePoint point{values[0], values[1], values[2]};
        if (!curve_.points.empty()) {
            const double previous = curve_.points.back().cal_bp;
            if (point.cal_bp == previous)
                return refuse("calendar age " + number_text(point.cal_bp) + " cal BP repeats the row before it");
            const int step = point.cal_bp > previous ? 1 : -1;
            if (order_ != 0 && step != order_)
                return refuse("calendar age " + number_text(point.cal_bp) +
                              " cal BP breaks the order of the rows before it");
            order_ = step;
        }
        curve_.points.push_back(point);
        return true;
    }

    Curve curve_;
    int order_ = 0;  // +1 rows run from young to old, -1 from old to young, 0 not known yet
    std::size_t line_number_ = 0;
    bool begun_ = false;  // whether the text's first bytes, which may be a byte-order mark, were read
    CurveProblem problem_;
};

// The most rows a text of `bytes` can hold: a row is five digits, four
// separators and its line end at least.
constexpr std::size_t kLeastRowBytes = 10;
std::size_t most_rows_of(std::uint64_t bytes) { return static_cast<std::size_t>(bytes / kLeastRowBytes) + 1; }

}  // namespace

CurveReading read_curve(std::string_view text, std::string name) {
    CurveRows rows(std::move(name), most_rows_of(text.size()));
    if (!rows.read_lines(text, true)) return {std::nullopt, rows.problem()};
    return rows.finish();
}

CurveReading read_curve_file(const std::string& path, std::string name) {
    const auto unreadable = [&](const std::string& reason) {
        return refused(0, "cannot read " + with_controls_escaped(path) + ": " + reason);
    };
    const RegularFile file(path, kMostCurveBytes);
    if (!file.refusal().empty()) return unreadable(file.refusal());
    const int fd = file.descriptor();

    // Through one buffer: the whole lines of each read go to the rows, the
    // start of a line that goes on is kept for the next read.
    constexpr std::size_t kReadBytes = std::size_t{1} << 16;
    std::unique_ptr<char[]> buffer(new char[kReadBytes + kMostCurveLineBytes + 1]);
    CurveRows rows(std::move(name), most_rows_of(file.size()));
    std::size_t kept = 0;
    std::uint64_t total = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buffer.get() + kept, kReadBytes);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return unreadable(std::strerror(errno));
        total += static_cast<std::uint64_t>(n);
        if (total > kMostCurveBytes) return unreadable(larger_than_text(kMostCurveBytes));  // it grew while read
        std::string_view text(buffer.get(), kept + static_cast<std::size_t>(n));
        if (!rows.read_lines(text, n == 0)) return {std::nullopt, rows.problem()};
        if (n == 0) break;
        std::memmove(buffer.get(), text.data(), text.size());
        kept = text.size();
    }
    return rows.finish();
}

std::string problem_text(const CurveProblem& problem) {
    if (problem.line == 0) return problem.message;
    return "line " + std::to_string(problem.line) + ": " + problem.message;
}

CurveReading read_installed_curve() {
    const std::optional<std::string> path = find_data_file(kInstalledCurveFile);
    if (!path) return refused(0, "the curve " + std::string(kInstalledCurveFile) + " is not installed with the suite");
    return read_curve_file(*path, std::string(kInstalledCurveName));
}

}  // namespace vorella::radiocarbon
