#pragma once
// The shell's two mini-CAD editors: the plain one (mymincad) and the page
// editor (mykopcad) that the user sees on the sheet, created with the sheet
// window and plugged into the sheet paint, the data file and the title.
#include <cstdint>

#include "platform/types.h"

// Creates both editors for the sheet window and links their hooks.
void mincadanlegen(plat::Hwnd blatt);
// Unlinks and frees both.
void mincadfreigeben();
// Before every command: the page editor drops a gesture and its selection
// (without a data set the plain editor too).
void mincadvorbefehl(bool mitdaten);
// Command 505: the page editor shown or hidden; the menu's check mark follows.
void mincadumschalten();
void mincadmenuehaken();
// With the first data set of a run: the page editor on again where the user
// left it shown.
void mincadwiederherstellen();
// Either editor is switched on.
bool mincadaktiv();
// A mouse message of the sheet for the page editor (in its current mapping);
// true when it consumed it.
bool mincadmaus(uint32_t msg, int32_t x, int32_t y);
// A sheet key the shell does not use itself.
void mincadtaste(int32_t taste);
