#pragma once
// The sheet set-up: the kernel prepared for one sheet
// picture (whole sheet, cut marks, frame of the picture space, world window).
#include <string>

// Picture space from the margins, as fractions of the sheet height.
void bildraumberechnen();
// Sets the kernel up for one sheet picture and draws the frames.
void blatteinrichten();
// The sheet's cut marks once more, over whatever the sheet's paint drew on
// them (screen, printer and the copies, which record the screen's paint).
void blattrandzeichnen();
// The whole sheet in mm as world window.
void blattweltsetzen();
// text := the data file's name without its folder; it also becomes the title
// of the page mini-CAD through kopcadtitelhook.
void dateititelsetzen(std::string& text);

// Set by the page mini-CAD while it exists: takes the title it shows.
using blatt_titelhook = void (*)(const std::string& titel);
extern blatt_titelhook kopcadtitelhook;

// Links the steel design's hooks to the open and save-as dialogs and to the
// clipboard copy of its result lines (untranslated, with the confirmation).
// Done when the program is loaded.
void stahlbauhooksanbinden();
