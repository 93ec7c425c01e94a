#pragma once
// The output chooser "Ausgabe": the whole sheet to the printer, a DXF file,
// a binary CAD plot file, the clipboard, an enhanced metafile, or a mini-CAD
// drawing in one of two text formats. For a file target it proposes a name,
// confirms it in the save dialog, switches the kernel to the device, writes
// the file head where the target has one, and runs the sheet paint once.
#include <cstdint>
#include <string>

#include "plot/ausgabegeraet.h"

// maske and dateiname change for good: the mask takes the chosen target's
// extension and, after the save dialog, both hold the chosen path.
void ausgabedialog(ptrprocallesdarstellen paint, int32_t& welchegraphik, std::string& maske, double breite,
                   double hoehe, std::string& dateiname, const std::string& dokument);

// The proposal for a file target: dateiname := the document's name with this
// extension, maske := the mask with it.
void dateiendungsetzen(const std::string& endung, const std::string& dokument, std::string& maske,
                       std::string& dateiname);
