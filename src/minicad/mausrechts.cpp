// The right button, right-button drags and double clicks of the editor.
#include "minicad/mincad.h"

bool tmincad::wmrbuttondown(int32_t, int32_t) { return false; }
bool tmincad::wmrbuttonup(int32_t, int32_t) { return false; }
bool tmincad::wmlbuttondblclk(int32_t, int32_t) { return false; }
bool tmincad::wmrbuttondblclk(int32_t, int32_t) {
  rbuttonunten = false;
  return false;
}
bool tmincad::rechtsziehen(int32_t, int32_t) { return false; }
bool tmincad::bildfinden(int32_t, int32_t) {
  aktbitmap = 0;
  return false;
}
