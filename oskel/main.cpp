/*
 * Hands run_oskel to run_program and returns its result as exit status.
 */
#include "oskel.h"

int main() { return vorella::run_program(vorella::run_oskel); }
