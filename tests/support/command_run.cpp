#include "command_run.h"

#include <sys/wait.h>

#include <cstdio>

namespace vorella::testing {

CommandRun run_vorella_command(const std::string& arguments, bool with_errors) {
    CommandRun run;
    const std::string command =
        std::string(VORELLA_BIN_DIR) + "/vorella " + arguments + (with_errors ? " 2>&1" : " 2>/dev/null");
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
        const int status = pclose(pipe);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return run;
}

}  // namespace vorella::testing
