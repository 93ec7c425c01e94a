#pragma once
// Registers the output subsystem's devices with the plotting kernel: the DXF
// writer as device 2 and the metafile recorder; and the magnifier's printer.
// Called at start-up (and by the test main).
void ausgabegeraeteeinrichten();
