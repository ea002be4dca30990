#include "command_run.h"

#include <sstream>

#include "child_run.h"

namespace vorella::testing {

CommandRun run_vorella_command(const std::string& arguments, bool with_errors) {
    ChildRequest request;
    request.arguments = {std::string(VORELLA_BIN_DIR) + "/vorella"};
    std::istringstream words(arguments);
    for (std::string word; words >> word;) request.arguments.push_back(word);
    const ChildRun run = run_child(request);
    return {with_errors ? run.out + run.err : run.out, run.status};
}

}  // namespace vorella::testing
