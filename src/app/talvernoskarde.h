#pragma once
// The program's main procedure: talvernoskarde [data file].
int hauptprogramm(int argc, char** argv);
