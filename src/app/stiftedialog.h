#pragma once
// The two small dialogs of the view menu: pens and colours, and the zoom.
#include "util/werttypen.h"

// "Stifte + Farben": pen 1's colour and width and the three fill colours of
// the system drawing. The sheet is invalidated at the end.
void stiftedialog();

// "Zoom": sets bildzoom (and bildzoom_alt, zoomteiler) and begins the first view.
// ohneabbruch: no cancel button. True when a factor was taken; the caller
// invalidates the sheet.
bool zoomdialog(bool ohneabbruch);

// The soil, pile and wall colours of the system drawing, set by the system
// drawing while it exists; without them their buttons are greyed.
struct tsystemfarben {
  rcolor_ext* boden = nullptr;
  rcolor_ext* pfahl = nullptr;
  rcolor_ext* wand = nullptr;
};
extern tsystemfarben systemfarben;
