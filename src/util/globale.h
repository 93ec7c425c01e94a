#pragma once
// Globals of the utility layer that the whole program reads.
#include <string>

#include "platform/system.h"
#include "platform/types.h"

extern plat::Hwnd hauptfenster;  // the frame; owner of the utility message boxes
extern plat::Hwnd blattfenster;  // the sheet child window
extern std::string programmname;
extern std::string programmordner;  // folder of the program file, with final "/"
extern std::string startordner;     // current folder at start, with final "/"
extern std::string startdatei;      // data file named on the command line, or empty
extern std::string windowsordner;   // stand-in folder, without final "/"
extern std::string letzterordner;   // folder of the text file last opened by textdateioeffnen
extern bool dialogoffen;            // a modal builder or file dialog is open
extern bool systemdialogoffen;      // a common file, colour or print dialog is open
extern int dialogbasisx, dialogbasisy;
extern bool windows7oderneuer, windowsnt3;
extern plat::Cursor fadenkreuz;     // the crosshair cursor, set at start
