#pragma once
// Globals of the shell beside the sheet's (blattglobale.h, which also holds
// keinedaten, bildzoom and farbig) and the utility layer's (hauptfenster,
// blattfenster, programmname: util/globale.h; grundteiler, zoomteiler:
// util/stifte.h).
#include <cstdint>
#include <string>

#include "util/menue.h"

// Private messages of the sheet window.
inline constexpr uint32_t MY_WM_FARBE = 0x800;    // colour display on / off
inline constexpr uint32_t MY_WM_MAUSRAD = 0x801;  // wheel zoom, wParam and lParam of the wheel message

// The menu bar under construction.
extern MenuSet hauptmenue;
// Items of the sheet's right-click menu; filled by the full menu.
extern std::string kontextmenuetext;
// The data file before a recent file is tried.
extern std::string datendatei_alt;
