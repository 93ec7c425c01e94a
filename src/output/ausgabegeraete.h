#pragma once
// Registers the output subsystem's devices with the plotting kernel: the DXF
// writer as device 2 and the metafile recorder, the magnifier's printer, and
// the editor's DXF import behind its icon 131. Called at start-up (and by the
// test main).
void ausgabegeraeteeinrichten();
