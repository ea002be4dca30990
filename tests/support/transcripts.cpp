/*
 * Reads a saved file on each lookup, cuts it into parts at the "=== " lines and returns the lines
 * of the first part whose header matches.
 */
#include "transcripts.h"

#include <gtest/gtest.h>

#include <sstream>

#include "files.h"

namespace vorella::testing {

std::vector<Transcript> read_transcripts(const std::string& file) {
    std::istringstream in(read_file(VORELLA_SOURCE_DIR "/tests/data/" + file));
    std::vector<Transcript> transcripts;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("=== ", 0) == 0) {
            transcripts.push_back({line.substr(4), ""});
        } else if (!transcripts.empty()) {
            transcripts.back().text += line + "\n";
        }
    }
    return transcripts;
}

Lines transcript_lines(const std::string& file, const std::string& key) {
    for (const Transcript& t : read_transcripts(file)) {
        // The added space keeps "evening_table 1" from matching "evening_table 12", while a header
        // may still go on with further words.
        if (t.header == key || t.header.rfind(key + " ", 0) == 0) return lines_of(t.text);
    }
    // ADD_FAILURE marks the test failed but does not stop it, so the caller goes on with no lines.
    ADD_FAILURE() << "no transcript '" << key << "' in tests/data/" << file;
    return {};
}

Lines year_start_transcript(const std::string& year) { return transcript_lines("year_starts.txt", "jerusalem " + year); }

Lines evening_table_transcript(int lunation) {
    return transcript_lines("jerusalem_tables.txt", "evening_table " + std::to_string(lunation));
}

}  // namespace vorella::testing
