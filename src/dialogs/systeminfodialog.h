#pragma once
// The box of system information.
#include "util/systeminfo.h"

// The "Info" box, owned by the sheet window.
void systeminfodialog(const tsystemfakten& f);
void systeminfodialog();
