#pragma once
// The kernel's file devices: the binary CAD plot file (device 4), the
// mini-CAD text records (device 40) and the hand-over to the DXF writer
// (device 2). The kernel's line, polygon and text routines call in here; the
// output chooser opens and closes the files around the sheet paint.
#include <cstdint>
#include <string>

#include "util/werttypen.h"

// Device 4, from grinit: opens `plotstream` under the kernel's file name,
// once per output, and writes the file head. A file that cannot be created
// is reported and the picture goes on without output. The file is written
// beside its target and replaces it only in plotdateischliessen.
void plotdateioeffnen();
// After the paint: closes the plot file and puts it in place. When a write
// failed the target is left as it was, the failure is reported and the
// result is false. Clears `plotstreamoffen`; true when no file was open.
bool plotdateischliessen();

// The current text at the kernel's current point as one record (devices 4
// and 40) or one DXF text (device 2); the caller has made the clip tests.
void dateigeraettext(const std::string& text);

// x' = (x - ursprung) * skala / 1000 + offset for device 40 in world
// coordinates: the picture space (picture-space units, x1..x2, y1..y2) shows
// the world window (x1..x2, y1..y2). Sheet millimetres become world units.
void textplottransformationsetzen(double px1, double px2, double py1, double py2, double wx1, double wx2,
                                  double wy1, double wy2);
// A device-40 coordinate in kernel units as written: millimetres, in world
// coordinates while `plotmodus` is 5.
double mincadx(long double x);
double mincady(long double y);
