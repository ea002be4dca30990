/*
 * Hands MIRETH's dialogue to run_program and returns its result as the exit status.
 */
#include "mireth.h"

int main() { return vorella::run_program(vorella::run_mireth); }
