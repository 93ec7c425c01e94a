#pragma once
// The printer of the magnifier's area print: the current printer selection
// with its set-up dialog, and a one-page job onto which the marked area's
// metafile is played.
#include "plot/lupe.h"

// Installs it as the magnifier's printer (at start-up).
void lupendruckereinrichten();
