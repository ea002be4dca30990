// The file of recorded attempts to see the new crescent that the scorecard
// reads: CSV (RFC 4180 quoting), one attempt a line after a header line
// that names the columns, in any order:
//   date        the civil date of the evening, YEAR-MONTH-DAY (Gregorian,
//               years -1999 to 3000), on the place's own clock
//   latitude    degrees, north positive, -90 to 90
//   longitude   degrees, east positive, -180 to 180
//   seen_eye    yes or no: the crescent was seen with the naked eye
//   elevation   optional: metres above the sea, 0 to 9000; empty is 0
//   seen_aid    optional: yes or no, seen with binoculars or a telescope;
//               empty when the record does not say
// Other columns are kept out of the scoring (a record's number, its
// source's own code). Lines that are empty or begin with # are skipped, so
// a file can name its source at its head. yes and no in any case.
//
// read_sighting_records
//   Given:   the file's text
//   Returns: the records in the file's order, each with its line number
//   Throws:  RecordFileError with the line and what is wrong there (a
//            missing column in the header, a field that is not a date, a
//            number in its range, yes or no), or for a file with no header.
//
// read_sighting_record_file
//   Given:   the path of a record file
//   Returns: its records, as read_sighting_records gives them
//   Throws:  RecordFileError at line 0 with the reason when the file is not
//            read: it cannot be opened, it is not a regular file (a folder,
//            a FIFO that may never be written, a device without end), or it
//            is larger than kMostRecordFileBytes; else as
//            read_sighting_records.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "civil_days.h"

namespace vorella {

struct SightingRecord {
    std::size_t line = 0;
    CivilDay date;
    DayNumber day_number = 0;
    double latitude = 0;
    double longitude = 0;
    double elevation = 0;
    bool seen_eye = false;
    std::optional<bool> seen_aid;
};

struct RecordFileError {
    std::size_t line = 0;
    std::string message;
};

std::vector<SightingRecord> read_sighting_records(std::string_view text);

// A record is a line of some 30 bytes: 64 MB holds two million of them.
inline constexpr std::uint64_t kMostRecordFileBytes = std::uint64_t{64} << 20;

std::vector<SightingRecord> read_sighting_record_file(const std::string& path);

}  // namespace vorella
