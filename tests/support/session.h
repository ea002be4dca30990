// Drives a whole dialogue from a string of keys on the in-memory console
// and gives back what the screen and the printer received.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "console.h"
#include "texts.h"

namespace vorella::testing {

struct SessionResult {
    std::string screen;
    std::string printer;
    // Where the printed records end in `printer`: what a printer that fails
    // is cut back to.
    std::vector<std::size_t> printer_record_ends;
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

// The maker's lines of a banner page as the console writes them. Taken
// from the console itself on purpose: the tests that use them check where
// each program puts them on its banner page, not their words, which are
// the makers' own and may change.
Lines banner_middle_lines();

}  // namespace vorella::testing
