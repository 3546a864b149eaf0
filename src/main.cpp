/*
 * Passes the command line to RunStickfall and exits with its result.
 */
#include "app/Game.h"

int main(int argc, char** argv) { return RunStickfall(argc, argv); }
