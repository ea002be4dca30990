/*
 * Hands the command line to run_vorella and returns its result as exit code.
 */
#include "cli.h"

int main(int argc, char** argv) { return vorella::run_vorella(argc, argv); }
