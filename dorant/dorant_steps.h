// The places of DORANT's dialogue. Each section returns the place the user
// chose next, so sections can hand over to each other any number of times
// without nesting.
#pragma once

namespace vorella {

enum class DorantStep {
    menu,            // the date-system menu
    julian_day,      // the Julian Day Number prompt
    creation_day,    // the Creation day prompt
    gregorian_day,   // the Gregorian day prompt
    menu_started,    // the menu program was started: DORANT is over
    start_failed,    // the menu program could not be started
};

}  // namespace vorella
