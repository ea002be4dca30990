// Drives a whole dialogue from a string of keys on the in-memory console
// and gives back what the screen and the printer received.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "console.h"
#include "year_start.h"

namespace vorella::testing {

struct SessionResult {
    std::string screen;
    std::string printer;
    std::vector<std::string> started_programs;  // names given to start_program
    int status = 0;
    bool ended_by_end_of_input = false;
};

struct SessionOptions {
    std::string printer_failure;               // reason the printer cannot be opened
    std::set<std::string> unstartable_programs;  // lower-case stems that fail to start
};

// Runs `dialogue` with the keys; end of input ends the session as it ends a program.
SessionResult run_session(const std::function<int(Console&)>& dialogue, const std::string& keys,
                          const SessionOptions& options = {});

// The lines of a text, split at line ends (a form feed stays inside its line).
std::vector<std::string> lines_of(const std::string& text);

// The text after the last screen clear (form feed) of a pipe transcript.
std::string last_page(const std::string& screen);

}  // namespace vorella::testing

namespace vorella::testing {

using Lines = std::vector<std::string>;

// Lines [from, from + count) of a transcript (fewer at its end).
Lines slice(const Lines& lines, std::size_t from, std::size_t count);

// A title line as the programs write it: the title at its column and the
// version word at its own.
std::string title_line(int title_column, const std::string& title, int version_column, const std::string& version);

// The maker's lines of a banner page.
Lines banner_middle_lines();

// What the engine writes for the year start of a year at Jerusalem
// (negative years as typed), and the year start it finds.
Lines year_start_lines(double year, YearStart* start = nullptr);

}  // namespace vorella::testing
