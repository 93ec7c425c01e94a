/*
 * Passes the command line to hauptprogramm, whose result becomes the exit code.
 */
#include "app/talvernoskarde.h"

int main(int argc, char** argv) { return hauptprogramm(argc, argv); }
