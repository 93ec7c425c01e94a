/*
 * Defines the globals of the utility layer with their start values: null windows, empty texts,
 * cleared flags and a cross cursor.
 */
#include "util/globale.h"

plat::Hwnd hauptfenster = nullptr;
plat::Hwnd blattfenster = nullptr;
std::string programmname;
std::string programmordner;
std::string startordner;
std::string startdatei;
std::string windowsordner;
std::string letzterordner;
bool dialogoffen = false;
bool systemdialogoffen = false;
int dialogbasisx = 0, dialogbasisy = 0;
bool windows7oderneuer = false, windowsnt3 = false;
plat::Cursor fadenkreuz = plat::Cursor::cross;
