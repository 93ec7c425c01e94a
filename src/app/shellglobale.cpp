/*
 * Storage for the shell globals that the header declares extern.
 */
#include "app/shellglobale.h"

MenuSet hauptmenue;
std::string kontextmenuetext;
std::string datendatei_alt;
