/*
 * Starts Python through run_child, once to test the import and then once for each batch of
 * requests, whose output lines become lists of words.
 */
#include "ephem_reference.h"

#include <sstream>

#include "child_run.h"

namespace vorella::testing {

namespace {

const char* const kPython = "/usr/bin/python3";

}  // namespace

bool ephem_available() {
    // A static local, so Python is started for this check only once in a test program.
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
    std::vector<std::vector<std::string>> answers;
    request.each_line = [&answers](std::string_view line) {
        std::istringstream words{std::string(line)};
        std::vector<std::string> answer;
        for (std::string w; words >> w;) answer.push_back(w);
        // An empty line still adds an empty list, which keeps later answers in their places.
        answers.push_back(answer);
    };
    run_child(request);
    return answers;
}

}  // namespace vorella::testing
