#pragma once
// What the hatch patterns of tschraff need from outside the kernel: the placed
// picture that the picture hatching tiles, the random numbers of the random
// patterns and the abort test of long redraws.
#include <cstdint>

// A picture placed in world units; the drawing objects' picture element
// implements it.
class tschraffbild {
 public:
  virtual ~tschraffbild() = default;
  // Width and height in world units, negative when the picture is mirrored.
  virtual double getrb() = 0;
  virtual double getrh() = 0;
  // Reference corner: x, and y of the upper edge.
  virtual void putrx(double rx) = 0;
  virtual void putry(double ry) = 0;
  // Draws the picture through the kernel's current output device.
  virtual void paint(int32_t ebene) = 0;
};

// The process-wide random generator: seed := seed * 134775813 + 1, value
// seed / 2^32 in [0, 1). The random patterns start it at 0, so an area shows
// the same pattern on every redraw and every device.
extern uint32_t zufallssaat;
double zufallszahl();

// Polled between the lines and items of the long patterns; true ends the
// pattern. It is rechtsklickabbruch (the right mouse button on the sheet
// during a redraw); null: no abort.
using tabbruchtest = bool (*)();
extern tabbruchtest schraffabbruchtest;
