#pragma once
// The host window's device context for the XOR feedback of one mouse
// handler: taken into aktdc, given back (and aktdc restored) at the end.
#include "minicad/mincad.h"
#include "platform/window.h"
#include "util/stifte.h"

class tgeisterdc {
 public:
  explicit tgeisterdc(const tmincad& m) : fenster(m.hhwndmain), alt(aktdc) {
    if (plat::isWindow(fenster)) dc = plat::getDC(fenster);
    if (dc) aktdc = dc;
  }
  ~tgeisterdc() {
    if (dc) plat::releaseDC(fenster, dc);
    aktdc = alt;
  }
  tgeisterdc(const tgeisterdc&) = delete;
  tgeisterdc& operator=(const tgeisterdc&) = delete;
  // Drawing is possible.
  explicit operator bool() const { return dc != nullptr; }

 private:
  plat::Hwnd fenster;
  plat::Hdc alt;
  plat::Hdc dc = nullptr;
};
