/*
 * Starts the system's Python as a child process, either to try the import or to feed the reference
 * script a batch of requests as its input.
 */
#include "ephem_reference.h"

#include "child_run.h"

namespace vorella::testing {

namespace {

const char* const kPython = "/usr/bin/python3";

}  // namespace

bool ephem_available() {
    // Tried once per process; later calls return the stored answer.
    static const bool available = [] {
        ChildRequest request;
        request.arguments = {kPython, "-c", "import ephem"};
        return run_child(request).status == 0;
    }();
    return available;
}

std::vector<std::vector<std::string>> ask_ephem(const std::vector<std::string>& requests) {
    ChildRequest request;
    request.arguments = {kPython, VORELLA_SOURCE_DIR "/tests/modern_sky/ephem_reference.py"};
    for (const std::string& r : requests) request.input += r + "\n";
    request.timeout_seconds = 600;
    return words_of_output_lines(request);
}

}  // namespace vorella::testing
