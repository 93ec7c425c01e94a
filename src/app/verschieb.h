#pragma once
// The legend mover: drags one legend box or the system drawing to another
// place on the sheet. The drag mode starts with info (menu 412, F11 or the
// tool-bar icon), the sheet hands the mouse messages in, one drag moves one
// box and ends the mode; every command ends it too (reset).
#include <cstdint>

#include "platform/dc.h"

class tverschieb {
 public:
  tverschieb() = default;
  virtual ~tverschieb();
  tverschieb(const tverschieb&) = delete;
  tverschieb& operator=(const tverschieb&) = delete;

  // With mit the information box first (its cancel returns false); then the
  // mode is on. True when it is on.
  virtual bool info(bool mit);
  virtual void reset();
  // The sheet's device context and the kernel set up on the whole sheet in mm.
  // The context is held only while one message draws.
  virtual void graphinit();
  // The outline of the held box at (x1 + dxdelta, y1 + dydelta) with the
  // current pen; drawn twice at one place it vanishes (XOR).
  virtual void plotkasten();
  // Mouse messages in client pixels of the sheet; true when consumed.
  virtual bool wmlbuttondown(int32_t x, int32_t y);
  // True when a box lies under the cursor; its name goes to the status bar
  // (only while the status bar exists).
  virtual bool legendenfinden(int32_t x, int32_t y);
  virtual bool wmmousemove(int32_t x, int32_t y);
  virtual bool wmlbuttonup(int32_t x, int32_t y);
  // The sheet in mm and its picture space in pixels at zoom 1.
  virtual void calcxppyppinmillimeter();

  bool aktiv = false;
  bool blimausunten = false;
  // Hit flags in the order results, file name, input data, system drawing,
  // Summe V, design, wind; at most one is set.
  int32_t iitab1 = 0, iitab2 = 0, iitab3 = 0, iitab4 = 0, iitab5 = 0, iitab6 = 0, iitab7 = 0;
  double x1 = 0, y1 = 0;            // cursor on the sheet, mm
  double dx = 0, dy = 0;            // size of the box held, mm
  double dxdelta = 0, dydelta = 0;  // cursor to the box's reference corner, mm
  double xma = 0, xmb = 0, yma = 0, ymb = 0;
  double xpa = 0, xpb = 0, ypa = 0, ypb = 0;
  double fakx = 0, faky = 0;  // mm per pixel at zoom 1
  double xpp1 = 0, xpp2 = 0, ypp1 = 0, ypp2 = 0;

 private:
  // Asks the boxes in hit order until one is hit; the number of the box
  // (1..7) or 0.
  int32_t trefferkette(int32_t x, int32_t y);
  // x1, y1 from a client pixel.
  void mausinmillimeter(int32_t x, int32_t y);
  void dcholen();
  void dcfreigeben();
  plat::Hdc dc_ = nullptr;
};

extern tverschieb* myverschieb;
