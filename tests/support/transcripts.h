// Saved transcripts in tests/data: files of parts, each begun by a line
// "=== <header words>" and holding the lines written for it; lines before
// the first part say where the file comes from.
#pragma once

#include <string>
#include <vector>

#include "texts.h"

namespace vorella::testing {

struct Transcript {
    std::string header;  // the words after "=== "
    std::string text;    // its lines, each with its line end
};

// Every part of tests/data/<file>, in the file's order.
std::vector<Transcript> read_transcripts(const std::string& file);

// The lines of the part of tests/data/<file> whose header begins with the
// words `key` (a failed test when there is none).
Lines transcript_lines(const std::string& file, const std::string& key);

// The year start of a year at Jerusalem, negative years as typed:
// the evening tables, the equinox line and any move message, from the
// transcripts computed apart from this code base (year_starts.txt).
Lines year_start_transcript(const std::string& year);

// An evening table at Jerusalem as the programs write it on the screen,
// from the saved transcripts of jerusalem_tables.txt.
Lines evening_table_transcript(int lunation);

}  // namespace vorella::testing
