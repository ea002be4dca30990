/*
 * Hands the arguments and the serve command to run_vorella, whose result becomes the exit status.
 */
#include "cli.h"
#include "serve_command.h"

int main(int argc, char** argv) { return vorella::run_vorella(argc, argv, {&vorella::kServeCommand}); }
