/*
 * Reads a calibration curve from text into points that run from young to old, or refuses it with a
 * message and the line at fault. read_installed_curve finds the suite's data file, read_curve_file
 * loads a file whole, and both end in read_curve, which takes the text row by row. Each row is
 * split by fields_of, turned into numbers by read_number and checked against the row before it.
 * The first fault ends the reading, so a curve is never returned in part.
 */
#include "curve.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "installed_files.h"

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

// Plain decimals ("55000", "-12", "528.5"), as nearly every field of a
// curve is: their digits, a whole number below 2^53, over a power of ten,
// both exact, so that the one division rounds as from_chars rounds.
constexpr int kMostPlainDigits = 15;
constexpr double kPowersOfTen[kMostPlainDigits + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// Leaves `value` untouched when it returns false, which means only that the field isn't in this
// simple form. "528.5" gives digits 5285 and decimals 1, so 5285 / 10.
bool read_plain_decimal(std::string_view field, double& value) {
    std::size_t i = !field.empty() && field[0] == '-' ? 1 : 0;
    std::uint64_t digits = 0;
    int count = 0;
    int decimals = 0;
    bool point = false;
    for (; i < field.size(); ++i) {
        const char c = field[i];
        if (c >= '0' && c <= '9') {
            if (++count > kMostPlainDigits) return false;
            digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
            decimals += point;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    // Catches the empty field, "-" and "."; it also makes field[0] below valid.
    if (count == 0) return false;
    value = static_cast<double>(digits) / kPowersOfTen[decimals];
    if (field[0] == '-') value = -value;
    return true;
}

// Whether the field is a finite number, and its value.
bool read_number(std::string_view field, double& value) {
    if (read_plain_decimal(field, value)) return true;
    const char* end = field.data() + field.size();
    const auto [ptr, error] = std::from_chars(field.data(), end, value);
    // The whole field must be used up, so "12x" fails. from_chars also accepts "inf" and "nan",
    // which isfinite turns away.
    return !field.empty() && error == std::errc() && ptr == end && std::isfinite(value);
}

// The stream's default of six significant digits applies: 12345.67 is written 12345.7.
std::string number_text(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// 'text', built by appending (GCC 12 warns falsely of a "..." + string&&).
std::string quoted(std::string_view text) {
    std::string out = "'";
    out += text;
    out += '\'';
    return out;
}

CurveReading refused(std::size_t line, std::string message) { return {std::nullopt, {line, std::move(message)}}; }

}  // namespace

CurveReading read_curve(std::string_view text, std::string name) {
    // A byte order mark would otherwise stick to the first row and spoil its number or hide its
    // `#`.
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
    Curve curve;
    curve.name = std::move(name);
    int order = 0;  // +1 rows run from young to old, -1 from old to young, 0 not known yet
    std::size_t line_number = 0;
    while (!text.empty()) {
        // Counts empty and comment rows too, so that messages give the line an editor shows.
        ++line_number;
        const std::size_t end = text.find('\n');
        const std::string_view row = trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (row.empty() || row.front() == '#') continue;

        const RowFields fields = fields_of(row);
        if (fields.count != kColumns)
            return refused(line_number, std::to_string(fields.count) + " fields where a row has five numbers");
        std::array<double, kColumns> values{};
        for (std::size_t i = 0; i < kColumns; ++i) {
            if (!read_number(fields.field[i], values[i]))
                return refused(line_number, quoted(fields.field[i]) + " is not a number");
        }
        // The last two columns must be numbers, and the last not negative, but neither is kept.
        const CurvePoint point{values[0], values[1], values[2]};
        if (point.age_error < 0 || values[4] < 0) return refused(line_number, "an error is negative");
        if (!curve.points.empty()) {
            const double previous = curve.points.back().cal_bp;
            if (point.cal_bp == previous)
                return refused(line_number,
                               "calendar age " + number_text(point.cal_bp) + " cal BP repeats the row before it");
            // Equal ages were refused above, so this is a strict rise or fall. The second row sets
            // the order and later rows must follow it: 100, 90, 95 is refused at 95.
            const int step = point.cal_bp > previous ? 1 : -1;
            if (order != 0 && step != order)
                return refused(line_number, "calendar age " + number_text(point.cal_bp) +
                                                " cal BP breaks the order of the rows before it");
            order = step;
        }
        curve.points.push_back(point);
    }
    if (curve.points.size() < 2) return refused(0, "fewer than two rows of numbers: no curve");
    // Rows from old to young are turned round, so that cal_bp rises through the points whichever
    // way the file ran; the span check below counts on it.
    if (order < 0) std::reverse(curve.points.begin(), curve.points.end());
    // The calibration works on the whole calendar years the curve spans.
    if (std::ceil(curve.points.front().cal_bp) >= std::floor(curve.points.back().cal_bp))
        return refused(0, "the rows span less than two whole calendar years: no curve");
    return {std::move(curve), {}};
}

CurveReading read_curve_file(const std::string& path, std::string name) {
    const auto unreadable = [&](const char* reason) { return refused(0, "cannot read " + path + ": " + reason); };
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return unreadable(std::strerror(errno));
    struct stat info {};
    // Opening a folder for reading succeeds, so it has to be recognised here to give a clear
    // reason.
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        return unreadable("it is a folder");
    }
    // The whole file in as few reads as it takes: its size when it has one.
    std::string contents;
    // The size is only a first guess. When it is 0, or fstat failed and `info` is still zeroed,
    // the loop grows the buffer itself.
    contents.resize(info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0);
    std::size_t length = 0;
    for (;;) {
        // Keeps room in the buffer before each read: a read of zero bytes would return 0 and look
        // like the end of the file.
        if (length == contents.size()) contents.resize(contents.size() + (1 << 16));
        const ssize_t n = ::read(fd, contents.data() + length, contents.size() - length);
        // A signal interrupted the read before any data came, so it is simply tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Saved first, because close may change errno.
            const int error = errno;
            ::close(fd);
            return unreadable(std::strerror(error));
        }
        if (n == 0) break;
        length += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // Cuts off the unused, zero-filled rest of the buffer, which would otherwise be parsed as a
    // row.
    contents.resize(length);
    return read_curve(contents, std::move(name));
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
