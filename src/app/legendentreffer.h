#pragma once
// What the text boxes and the system drawing share when the user points at
// them: the hit test under a page mapping and the double click that opens a
// box.
#include <functional>

// The scale of a page mapping: the picture bounds pxa..pyb (sheet heights) as
// picture-space units of the sheet and the world units per picture-space unit.
struct tlegendenseite {
  double xpp1 = 0, xpp2 = 0, ypp1 = 0, ypp2 = 0;
  double fakx = 0, faky = 0;
};

// The client point (xmo, ymo) in sheet millimetres for the page mapping of the
// picture bounds pxa..pyb onto the world window wxa..wyb, by the kernel's own
// conversion and without touching the current picture; seite receives the
// scale of that mapping.
void legendenpunkt(int xmo, int ymo, double pxa, double pxb, double pya, double pyb, double wxa, double wxb,
                   double wya, double wyb, double& x, double& y, tlegendenseite& seite);

// The same for a box l that keeps the scale in its fields xpp1..faky.
template <class L>
void legendenpunkt(L& l, int xmo, int ymo, double pxa, double pxb, double pya, double pyb, double wxa, double wxb,
                   double wya, double wyb, double& x, double& y) {
  tlegendenseite s;
  legendenpunkt(xmo, ymo, pxa, pxb, pya, pyb, wxa, wxb, wya, wyb, x, y, s);
  l.xpp1 = s.xpp1;
  l.xpp2 = s.xpp2;
  l.ypp1 = s.ypp1;
  l.ypp2 = s.ypp2;
  l.fakx = s.fakx;
  l.faky = s.faky;
}

// A double click on a box: with Shift the magnifier, otherwise the box's
// dialog and a repaint of the sheet after OK.
void legendeoeffnen(const std::function<bool()>& dialog);
