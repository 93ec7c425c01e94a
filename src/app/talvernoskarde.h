#pragma once
// The program's spine: the main procedure, the frame window ("Talvernoskarde")
// and the sheet window ("ATalvernoskarde"), the order in which every global
// instance comes into being, the mouse chain, the paint entry and the end.
#include "platform/types.h"

// The main procedure: talvernoskarde [data file]. Returns the exit code of the
// message loop.
int hauptprogramm(int argc, char** argv);

// What the main procedure does before its message loop: both windows and every
// global instance, the start menu, the recent files, the tool bar, and the data
// file named on the command line. False when the frame could not be created.
bool programmanfang();
// What it does after the loop: the recent files and the translation switches
// are written, the windows that still exist are destroyed and the global
// instances freed.
void programmschluss();

plat::LResult hauptfensterproc(plat::Hwnd fenster, uint32_t msg, plat::WParam wparam, plat::LParam lparam);
plat::LResult blattfensterproc(plat::Hwnd fenster, uint32_t msg, plat::WParam wparam, plat::LParam lparam);

// Client pixels of a mouse message: signed, so that a drag beyond the left or
// upper edge stays a small negative number.
int32_t mausx(plat::LParam lparam);
int32_t mausy(plat::LParam lparam);
