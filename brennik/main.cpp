/*
 * Runs the run_brennik dialogue through run_program and returns its exit status.
 */
#include "brennik.h"

int main() { return vorella::run_program(vorella::run_brennik); }
