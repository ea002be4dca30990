// LUMBRA, SORPEL's moon-phase section: fourteen lunations of new moon,
// quarters and full moon around a year, in a chosen time zone.
#pragma once

#include "console.h"
#include "moon_phases.h"
#include "report.h"

namespace vorella {

// Runs the section from its banner page until X at the year prompt. Each
// visit has its own printing choice.
void run_lumbra(Console& console);

// The run of one year: header, headings and the 56 phase cells on the
// screen and, when printing, the printer with its pages.
void report_phase_run(Console& console, PrintRun& run, const PhaseRun& phases);

}  // namespace vorella
