#include "curve.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "installed_files.h"

namespace vorella::radiocarbon {

namespace {

constexpr std::size_t kColumns = 5;  // cal BP, age, its error, Delta 14C, its error
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && (is_blank(text.back()) || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// The fields of a row: separated by commas when it has any, otherwise by
// runs of blanks.
std::vector<std::string_view> fields_of(std::string_view row) {
    std::vector<std::string_view> fields;
    if (row.find(',') != std::string_view::npos) {
        for (;;) {
            const std::size_t comma = row.find(',');
            fields.push_back(trimmed(row.substr(0, comma)));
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
        if (end > at) fields.push_back(row.substr(at, end - at));
        at = end;
    }
    return fields;
}

std::optional<double> finite_number(std::string_view field) {
    double value = 0;
    const char* end = field.data() + field.size();
    const auto [ptr, error] = std::from_chars(field.data(), end, value);
    if (field.empty() || error != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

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
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
    Curve curve;
    curve.name = std::move(name);
    int order = 0;  // +1 rows run from young to old, -1 from old to young, 0 not known yet
    std::size_t line_number = 0;
    while (!text.empty()) {
        ++line_number;
        const std::size_t end = text.find('\n');
        const std::string_view row = trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (row.empty() || row.front() == '#') continue;

        const std::vector<std::string_view> fields = fields_of(row);
        if (fields.size() != kColumns)
            return refused(line_number, std::to_string(fields.size()) + " fields where a row has five numbers");
        std::array<double, kColumns> values{};
        for (std::size_t i = 0; i < kColumns; ++i) {
            const std::optional<double> value = finite_number(fields[i]);
            if (!value) return refused(line_number, quoted(fields[i]) + " is not a number");
            values[i] = *value;
        }
        const CurvePoint point{values[0], values[1], values[2]};
        if (point.age_error < 0 || values[4] < 0) return refused(line_number, "an error is negative");
        if (!curve.points.empty()) {
            const double previous = curve.points.back().cal_bp;
            if (point.cal_bp == previous)
                return refused(line_number, "calendar age " + number_text(point.cal_bp) + " cal BP repeats the row before it");
            const int step = point.cal_bp > previous ? 1 : -1;
            if (order != 0 && step != order)
                return refused(line_number, "calendar age " + number_text(point.cal_bp) +
                                                " cal BP breaks the order of the rows before it");
            order = step;
        }
        curve.points.push_back(point);
    }
    if (curve.points.size() < 2) return refused(0, "fewer than two rows of numbers: no curve");
    if (order < 0) std::reverse(curve.points.begin(), curve.points.end());
    // The calibration works on the whole calendar years the curve spans.
    if (std::ceil(curve.points.front().cal_bp) >= std::floor(curve.points.back().cal_bp))
        return refused(0, "the rows span less than two whole calendar years: no curve");
    return {std::move(curve), {}};
}

CurveReading read_curve_file(const std::string& path, std::string name) {
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) return refused(0, "cannot read " + path + ": it is a folder");
    std::ifstream in(path, std::ios::binary);
    if (!in) return refused(0, "cannot read " + path + ": " + std::strerror(errno));
    std::ostringstream contents;
    contents << in.rdbuf();
    if (in.bad()) return refused(0, "cannot read " + path + ": " + std::strerror(errno));
    return read_curve(contents.str(), std::move(name));
}

std::string problem_text(const CurveProblem& problem) {
    if (problem.line == 0) return problem.message;
    return "line " + std::to_string(problem.line) + ": " + problem.message;
}

CurveReading read_installed_curve() {
    const std::optional<std::string> path = find_data_file(kInstalledCurveFile);
    if (!path)
        return refused(0, "the curve " + std::string(kInstalledCurveFile) + " is not installed with the suite");
    return read_curve_file(*path, std::string(kInstalledCurveName));
}

}  // namespace vorella::radiocarbon
