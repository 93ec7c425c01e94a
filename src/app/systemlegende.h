#pragma once
// The system drawing: a framed box on the sheet with soil, slope, pile and,
// in the M DADA-Lsw 2018 mode, wall, base and wind-load blocks, drawn to one
// scale, with dimensions, head loads and, once calculated, pile length and
// maximum moment. Positions are sheet millimetres from the lower-left corner.
#include <cstdint>
#include <functional>

#include "calc/datensatz.h"
#include "util/werttypen.h"

namespace plat {
class TextFile;
}

class tsystemlegende {
 public:
  tsystemlegende();  // calls null
  virtual ~tsystemlegende() = default;

  // The defaults of the current mode (modus_mebgs); also sets boeschunglinks to 6.
  virtual void null();
  // The dialog "Systemdarstellung"; true when left with OK.
  virtual bool defmitdia();
  // Double click at client pixels: on a hit the magnifier (Shift) or the
  // dialog, with a repaint after OK. True on every hit.
  virtual bool finden(int32_t xmo, int32_t ymo);
  // The legend mover's hit test with the page mapping it passes. itab 1 on a hit.
  virtual void findenfuerverschieben(int32_t& itab, double& x1, double& y1, double& dx, double& dy,
                                     double& dxdelta, double& dydelta, int32_t xmo, int32_t ymo,
                                     double nxpa, double nxpb, double nypa, double nypb, double nxma,
                                     double nxmb, double nyma, double nymb);
  // Lower-left corner of the box to (nx, ny) mm.
  virtual void xysetzen(double nx, double ny);
  // M DADA-Lsw 2018 drawing (mirrored when boeschunglinks is 5).
  virtual void paint_neu();
  // ZTV-Lsw 88 drawing.
  virtual void paint_alt();
  // The twelve layout lines; the wall colour (line 12) only from version 4
  // on. Failures raise plat::IoError.
  virtual void load(plat::TextFile& f, int32_t version);
  // Reads without changing anything; the result puts the layout in place.
  std::function<void()> laden(plat::TextFile& f, int32_t version);
  // version: the lines a data file of that version holds.
  virtual void save(plat::TextFile& f, int32_t version = 6);

  // Widens the world window xma..ymb by a quarter on each side and fits it
  // to the box's aspect ratio.
  void bild_ko();
  // The picture space (sheet units, x1, x2, y1, y2) of the box and the world
  // window (x1, x2, y1, y2) shown in it, as the paint of the current mode sets
  // them; false while the drawing is not shown.
  bool zeichenfenster(double bild[4], double welt[4]);

  double xleg = 0, yleg = 0;  // lower-left corner, mm
  double bleg = 0, hleg = 0;  // width and height, mm
  double xpp1 = 0, ypp1 = 0, xpp2 = 0, ypp2 = 0;
  double legrandlinks = 0, legrandoben = 0;
  double rmag = 30;      // character size, tenths of a mm
  double rmag_bod = 20;  // carried in the layout only
  double xma = 0, xmb = 1, yma = 0, ymb = 1;  // world window of the last paint
  double fakx = 0, faky = 0;
  rcolor_ext bodenstift{255, 255, 220};
  rcolor_ext pfahlstift{220, 220, 220};
  rcolor_ext wandstift{180, 180, 180};
  // Carried in the layout only.
  int32_t mitschichtdicken = 5;
  int32_t mitbodennamen = 6;
  int32_t mitwasser = 5;

 private:
  // The part of the paint both modes share, around zeichnen.
  template <class F>
  void rahmen(F zeichnen);
  bool treffer(int32_t xmo, int32_t ymo, double pxa, double pxb, double pya, double pyb, double wxa,
               double wxb, double wya, double wyb, double& x, double& y);
};

extern tsystemlegende* mysystemlegende;
// 5: the M DADA drawing is mirrored so that the slope lies on the left.
