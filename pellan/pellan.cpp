#include "pellan.h"

#include "report.h"

namespace vorella {

int run_pellan(Console& console) {
    // Not built yet: go back to the menu.
    return start_program(console, "SORPEL.EXE") ? 0 : 1;
}

}  // namespace vorella
