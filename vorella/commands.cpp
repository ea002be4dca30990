/*
 * Gathers pointers to the program's commands, which are defined elsewhere, into one list that is
 * built once and returned by reference.
 */
#include "command.h"

namespace vorella {

// These declarations must match the definitions in name, namespace and linkage.
extern const Command kHolydaysCommand;
extern const Command kMonthsCommand;
extern const Command kConvertCommand;
extern const Command kPhasesCommand;
extern const Command kEasterCommand;
extern const Command kSearchCommand;
extern const Command kCrescentCommand;
extern const Command kRisesetCommand;
extern const Command kHebrewCommand;
extern const Command kMapCommand;
extern const Command kFloodCommand;
extern const Command kCalibrateCommand;
extern const Command kCalendarCommand;
extern const Command kPlacesCommand;
extern const Command kScorecardCommand;

// The commands in the order of the help text.
const std::vector<const Command*>& all_commands() {
    // Built on the first call and kept until the program ends. Only addresses are stored, so the
    // commands need not be initialised yet.
    static const std::vector<const Command*> commands = {
        &kHolydaysCommand, &kMonthsCommand, &kConvertCommand, &kPhasesCommand, &kEasterCommand, &kSearchCommand,
        &kCrescentCommand, &kMapCommand, &kRisesetCommand, &kHebrewCommand,
        &kFloodCommand,
        &kCalibrateCommand,
        &kCalendarCommand,
        &kPlacesCommand,
        &kScorecardCommand,
    };
    return commands;
}

}  // namespace vorella
