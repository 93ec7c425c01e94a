// Mouse editing with the left button: selection, moving, scaling, rotating,
// node dragging and drawing new objects.
#include "minicad/mincad.h"

bool tmincad::wmlbuttondown(int32_t, int32_t) { return false; }
bool tmincad::wmlbuttonup(int32_t, int32_t) { return false; }
bool tmincad::wmmousemove(int32_t xmo, int32_t ymo) {
  if (rbuttonunten) return rechtsziehen(xmo, ymo);
  return false;
}

bool tmincad::fangpunkt(int32_t& px, int32_t& py, bool, double& x, double& y, bool& gefangen) {
  x = modellxauspixel(px);
  y = modellyauspixel(py);
  gefangen = false;
  return false;
}

bool tmincad::kettebeenden(int32_t, int32_t, bool) { return false; }
