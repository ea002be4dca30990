// Every dialogue library linked whole into one program, with the
// library: a name defined twice anywhere in them stops the link. Each
// dialogue then runs on an in-memory console with no keys and must end
// at its first prompt or key wait.
#include <cstdio>

#include "brennik.h"
#include "console.h"
#include "dorant.h"
#include "mireth.h"
#include "oskel.h"
#include "pellan.h"
#include "sorpel.h"
#include "vespra.h"
#include "zethro.h"

using namespace vorella;

int main() {
    struct Program {
        const char* name;
        int (*dialogue)(Console&);
    };
    const Program programs[] = {
        {"dorant", run_dorant}, {"vespra", run_vespra}, {"pellan", run_pellan},
        {"mireth", run_mireth}, {"sorpel", run_sorpel}, {"zethro", run_zethro},
        {"brennik", run_brennik},
        {"oskel", run_oskel},
    };
    int failures = 0;
    for (const Program& program : programs) {
        Console console = make_memory_console("");
        bool ended = false;
        try {
            program.dialogue(console);
        } catch (const EndOfInput&) {
            ended = true;
        }
        if (!ended || screen_text(console).empty()) {
            std::printf("FAILED: %s did not show its first page and wait\n", program.name);
            ++failures;
        }
    }
    std::printf("%s\n", failures == 0 ? "every dialogue linked into one program" : "failed");
    return failures == 0 ? 0 : 1;
}
