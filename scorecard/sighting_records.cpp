/*
 * Turns CSV text into checked sighting records, stopping at the first error instead of returning
 * part of a file. The file reader collects the bytes under a size limit and hands them to the text
 * reader, which splits lines, learns the column positions from the first line that is neither
 * empty nor a comment, and looks up each later field by name. The small parsers return an empty
 * optional for bad input; the text reader alone turns that into a RecordFileError with the line
 * number.
 */
#include "sighting_records.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <unistd.h>

#include "crescent_month.h"
#include "place.h"
#include "regular_file.h"

namespace vorella {

namespace {

// One CSV line's fields, quotes undone ("a ""b""" is a "b").
std::vector<std::string> fields_of(std::string_view line) {
    // Starting with one empty field means there is one more field than there are separating
    // commas: "a,,b" gives three, the middle one empty.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // This test must come before the one for a closing quote, or the first half of a
            // doubled quote would end the field.
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                fields.back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// Dropping \r as well lets files with CRLF line ends read like those with a bare \n.
std::string trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return "";
    const std::size_t last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

std::string lower(std::string text) {
    // tolower is undefined for negative values other than EOF, so bytes above 127 go through
    // unsigned char first.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::optional<double> number_of(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // The whole text must be used up, so "12.5x" is refused. from_chars also reads "inf" and
    // "nan", which isfinite turns away.
    if (text.empty() || error != std::errc() || at != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// "07" gives 7, while "7.0", "+7" and a value too large for int give nothing.
std::optional<int> whole_of(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || at != end) return std::nullopt;
    return value;
}

// YEAR-MONTH-DAY, the year with an optional minus sign.
std::optional<CivilDay> date_of(const std::string& text) {
    // The search starts at index 1 so that a leading minus stays with the year: "-584-05-28"
    // splits at 4 and 7 into -584, 5 and 28.
    const std::size_t first = text.find('-', 1);
    const std::size_t second = first == std::string::npos ? first : text.find('-', first + 1);
    if (second == std::string::npos) return std::nullopt;
    const std::optional<int> year = whole_of(text.substr(0, first));
    const std::optional<int> month = whole_of(text.substr(first + 1, second - first - 1));
    const std::optional<int> day = whole_of(text.substr(second + 1));
    // The emptiness tests come first, so no missing value is dereferenced by the range tests after
    // them.
    if (!year || !month || !day || *year < kFirstModernYear || *year > kLastModernYear || *month < 1 || *month > 12 ||
        *day < 1)
        return std::nullopt;
    const CivilDay date{*year, *month, *day};
    // A day the month lacks turns into a different date on the way to a day number and back, so no
    // table of month lengths or leap years is needed here.
    const CivilDay back = gregorian_day_of(gregorian_day_number_of(date));
    if (back.month != date.month || back.day != date.day) return std::nullopt;  // 31 April
    return date;
}

// An empty result means neither word was given, which callers must keep apart from a plain no.
std::optional<bool> yes_no_of(const std::string& text) {
    const std::string word = lower(text);
    if (word == "yes") return true;
    if (word == "no") return false;
    return std::nullopt;
}

}  // namespace

std::vector<SightingRecord> read_sighting_records(std::string_view text) {
    std::vector<SightingRecord> records;
    std::map<std::string, std::size_t> column;
    bool have_header = false;
    std::size_t line_number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string line = trimmed(text.substr(start, end - start));
        // After a last line without a newline this passes the end of the text, which ends the
        // loop.
        start = end + 1;
        // Skipped lines count too, so the number in an error matches what an editor shows.
        ++line_number;
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields = fields_of(line);
        // This second trim works on the fields after their quotes are undone, so it also removes
        // blanks around commas and inside quotes.
        for (std::string& field : fields) field = trimmed(field);
        if (!have_header) {
            // Names are matched in lower case, and emplace keeps the first position when a column
            // name appears twice.
            for (std::size_t i = 0; i < fields.size(); ++i) column.emplace(lower(fields[i]), i);
            for (const char* needed : {"date", "latitude", "longitude", "seen_eye"})
                if (!column.count(needed))
                    throw RecordFileError{line_number, std::string("the header has no column ") + needed};
            have_header = true;
            continue;
        }
        // A missing column and a row too short to reach it both read as empty: required fields
        // then fail their parser, optional ones keep their default.
        auto field = [&](const char* name) -> std::string {
            const auto found = column.find(name);
            return found == column.end() || found->second >= fields.size() ? "" : fields[found->second];
        };
        // It throws every time, so the dereferences after each check are reached only with a
        // value.
        auto fail = [&](const std::string& what) { throw RecordFileError{line_number, what}; };
        SightingRecord record;
        record.line = line_number;
        const std::optional<CivilDay> date = date_of(field("date"));
        if (!date) fail("date '" + field("date") + "' is not YEAR-MONTH-DAY of a year from -1999 to 3000");
        record.date = *date;
        record.day_number = gregorian_day_number_of(*date);
        const std::optional<double> latitude = number_of(field("latitude"));
        if (!latitude || *latitude < kLowestLatitude || *latitude > kHighestLatitude)
            fail("latitude '" + field("latitude") + "' is not a number from -90 to 90");
        const std::optional<double> longitude = number_of(field("longitude"));
        if (!longitude || *longitude < kWestmostLongitude || *longitude > kEastmostLongitude)
            fail("longitude '" + field("longitude") + "' is not a number from -180 to 180");
        record.latitude = *latitude;
        record.longitude = *longitude;
        if (const std::string height = field("elevation"); !height.empty()) {
            const std::optional<double> metres = number_of(height);
            if (!metres || *metres < 0 || *metres > kHighestHeightMetres)
                fail("elevation '" + height + "' is not a number of metres from 0 to 9000");
            record.elevation = *metres;
        }
        const std::optional<bool> eye = yes_no_of(field("seen_eye"));
        if (!eye) fail("seen_eye '" + field("seen_eye") + "' is neither yes nor no");
        record.seen_eye = *eye;
        // An empty field leaves seen_aid without a value, which is different from a recorded no.
        if (const std::string aid = field("seen_aid"); !aid.empty()) {
            record.seen_aid = yes_no_of(aid);
            if (!record.seen_aid) fail("seen_aid '" + aid + "' is neither yes, no nor empty");
        }
        records.push_back(record);
    }
    // Reached for an empty text, where the line is 0, and for one holding only blank and comment
    // lines.
    if (!have_header) throw RecordFileError{line_number, "the file has no header line"};
    return records;
}

std::vector<SightingRecord> read_sighting_record_file(const std::string& path) {
    const RegularFile file(path, kMostRecordFileBytes);
    if (!file.refusal().empty()) throw RecordFileError{0, file.refusal()};
    std::string text;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(file.descriptor(), buffer, sizeof buffer);
        // A read interrupted by a signal has lost nothing and is tried again; this has to precede
        // the general error test, which would give up.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw RecordFileError{0, std::strerror(errno)};
        if (n == 0) break;
        // Checked before the append, so text never holds more than the limit.
        if (text.size() + static_cast<std::size_t>(n) > kMostRecordFileBytes)  // it grew while it was read
            throw RecordFileError{0, larger_than_text(kMostRecordFileBytes)};
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return read_sighting_records(text);
}

}  // namespace vorella
