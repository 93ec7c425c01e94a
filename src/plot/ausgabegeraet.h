#pragma once
// The output devices of the plotting kernel behind one interface. The kernel
// hands what it draws on a file device (clipped lines, filled areas and texts
// in kernel units, with the current pen, pattern and font of the kernel
// state) to the device registered under its number, and a whole-sheet copy to
// the metafile recorder; it never knows a device's format. The plot file
// (4) and the mini-CAD trace (40) are the kernel's own; the DXF writer (2) and
// the metafile recorder come from the output subsystem, which registers them
// at start-up.
#include <cstdint>
#include <string>

#include "util/werttypen.h"

// The shell's sheet paint, run again by a whole-sheet copy.
using ptrprocallesdarstellen = void (*)();

class tausgabegeraet {
 public:
  virtual ~tausgabegeraet() = default;
  // A file is open and takes drawing; a device that is not ready gets nothing.
  virtual bool bereit() const = 0;
  virtual void linie(int32_t x1, int32_t y1, int32_t x2, int32_t y2) = 0;
  virtual void flaeche(tfillpoly& poly, const rcolor_ext& farbe) = 0;
  // The text at the kernel's current point; the caller has made the clip tests.
  virtual void text(const std::string& text) = 0;
  // Runs the sheet paint once more into a copy of the sheet (file name and
  // mode of the recorder); false when the device makes no such copies or it
  // failed.
  virtual bool blattkopie(ptrprocallesdarstellen, const std::string&, int32_t) { return false; }
};

// The height in pixels of the marked area for the clipboard picture of the
// metafile recorder; the magnifier sets it.
extern int32_t metafilehoehe;

// The number of the metafile recorder; the screen path draws its picture.
inline constexpr int32_t geraet_metadatei = 3;

// The device under a number; nullptr when none is registered.
tausgabegeraet* ausgabegeraet(int32_t nr);
// Registers a device under its number (nullptr removes it); returns the
// previous one.
tausgabegeraet* ausgabegeraetanmelden(int32_t nr, tausgabegeraet* g);
