// The astronomical moon phases: new moon, first quarter, full moon and
// last quarter, as clock times in a chosen time zone.
//
// phase_time
//   Given:   k     lunation number with its quarter: a whole number plus
//                  0 (new moon), .25 (first quarter), .5 (full moon) or
//                  .75 (last quarter); 0 is the new moon of January 1900
//            zone  clock reading of the zone when it is noon at
//                  Greenwich, hours (12 is Greenwich)
//   Returns: PhaseTime, the zone's clock time and civil date (Gregorian
//            rule for every date) of the phase
//   Notes:   mean phase with the periodic corrections of "Astronomical
//            Formulae for Calculators"; new and full moons take the
//            new-moon series of the library, quarters their own series
//            and quarter adjustment. The early-epoch shift is tested on
//            the zone's time, then Delta T is taken off.
//
// phase_run_of_year
//   Given:   year  civil year, astronomical (year 0 is 1 BCE)
//            zone  clock reading of the zone when it is noon at Greenwich
//   Returns: PhaseRun: LUMBRA's run around the year, the 56 phases of
//            fourteen lunations from the one before the last mean new moon
//            before the year (k0 - 1), each with its kind, its instant in
//            the zone's time, its civil day and its clock time
//   Notes:   found is false, and the run empty, when the year lies so far
//            away that the quarter steps of its lunations would stall (see
//            phase_run_countable), or that the run's middle phase falls
//            more than a year from the year (within_calculation). Nothing
//            is written: LUMBRA and vorella's phases command lay the run out.
#pragma once

#include <string>
#include <vector>

namespace vorella {

enum class PhaseKind { new_moon, first_quarter, full_moon, last_quarter };

// The kind of phase from the quarter of k; floor keeps it right for
// negative k (-10.75 is a first quarter).
PhaseKind phase_kind(double k);

// The instant of the phase in the zone's time, as a Julian Date counted
// from the zone's midnight (the zone's civil date is its whole part).
double phase_instant(double k, double zone);

struct PhaseTime {
    double hour = 0;    // 0 to 24: a minute rounded up to 60 can give hour 24 on the same day
    double minute = 0;  // 0 to 59
    double day = 0;
    double month = 0;
};

PhaseTime phase_time(double k, double zone);
// The same from the instant (phase_instant) already computed.
PhaseTime phase_time_of_instant(double instant);

// The 20-character cell of a phase: hour:minutes day/month.
std::string phase_cell(const PhaseTime& time);

// First lunation of a run: the last mean new moon before the start of the
// year (k0; the run starts one lunation earlier).
double phase_run_lunation(double year);

// Number of phases in a run: 14 lunations of four phases, from k0 - 1.
inline constexpr int kPhasesPerRun = 56;
inline constexpr double kQuarterStep = 0.25;

// Whether every quarter step of the run from k0 - 1 to k0 + 12.75 is a
// distinct double; far from 1900 (|k0| near 2^51) the steps would stall.
bool phase_run_countable(double k0);

struct PhaseOfRun {
    PhaseKind kind = PhaseKind::new_moon;
    double lunation = 0;    // k with its quarter
    double instant = 0;     // phase_instant: Julian Date in the zone's time, from its midnight
    double day_number = 0;  // the zone's civil day: the whole part of instant
    PhaseTime time;         // the clock time and date as LUMBRA shows them (24:00 stays on its day)
};

struct PhaseRun {
    double year = 0;
    double zone = 0;
    bool found = false;              // false: a year beyond the calculation; phases is empty
    std::vector<PhaseOfRun> phases;  // kPhasesPerRun of them, in order
};

PhaseRun phase_run_of_year(double year, double zone);

}  // namespace vorella
