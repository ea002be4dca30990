/*
 * Runs vorella from VORELLA_BIN_DIR through run_child; the form taking one string only splits it
 * and calls the form taking a list.
 */
#include "command_run.h"

#include <sstream>

#include "child_run.h"

namespace vorella::testing {

CommandRun run_vorella_command(const std::string& arguments, bool with_errors) {
    std::vector<std::string> words;
    std::istringstream split(arguments);
    // Runs of blanks count as one, and quotes have no meaning: they stay part of the word.
    for (std::string word; split >> word;) words.push_back(word);
    return run_vorella_command(words, with_errors);
}

CommandRun run_vorella_command(const std::vector<std::string>& arguments, bool with_errors) {
    ChildRequest request;
    request.arguments = {std::string(VORELLA_BIN_DIR) + "/vorella"};
    request.arguments.insert(request.arguments.end(), arguments.begin(), arguments.end());
    const ChildRun run = run_child(request);
    return {with_errors ? run.out + run.err : run.out, run.status};
}

}  // namespace vorella::testing
