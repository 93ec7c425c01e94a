#pragma once
// Pictures as the darkness of their pixels, for comparing what independent
// readers draw with what the program painted.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dc.h"
#include "platform/textfile.h"
#include "platform/window.h"
#include "util/zahltext.h"

namespace tinte_ {

using namespace plat;

inline bool hatprogramm(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// A picture as the darkness of its pixels. Ink is what is clearly darker
// than the light fills: lines and text. A reader smooths a line over two
// pixels, so amounts are compared as summed darkness, not as pixel counts.
struct Tinte {
  int b = 0, h = 0;
  std::vector<uint8_t> p;
  int dunkel(int x, int y) const { return x >= 0 && y >= 0 && x < b && y < h ? p[size_t(y) * b + x] : 0; }
  bool an(int x, int y) const { return dunkel(x, y) > 55; }
};

inline Tinte tinte(const std::string& png) {
  Tinte t;
  Hbitmap bild = loadBitmapFile(png);
  if (!bild) return t;
  Size s = bitmapSize(bild);
  Hdc dc = createImageDC(s.cx, s.cy);
  stretchBitmap(dc, 0, 0, s.cx, s.cy, bild);
  t.b = s.cx;
  t.h = s.cy;
  t.p.resize(size_t(t.b) * t.h);
  for (int y = 0; y < t.h; ++y)
    for (int x = 0; x < t.b; ++x) {
      ColorRef c = getPixel(dc, x, y);
      int hell = (int(c & 0xFF) * 299 + int((c >> 8) & 0xFF) * 587 + int((c >> 16) & 0xFF) * 114) / 1000;
      t.p[size_t(y) * t.b + x] = uint8_t(255 - hell);
    }
  deleteDC(dc);
  deleteBitmap(bild);
  return t;
}

// A window's pixels as the screen holds them: a scaled screen has more than
// the window's logical ones (r of them to one).
struct Fensterbild {
  int b = 0, h = 0;
  double r = 1.0;
  std::vector<uint32_t> argb;
  bool lesen(Hwnd w) {
    if (!windowPixels(w, b, h, argb)) return false;
    Hdc dc = getDC(w);
    r = pixelRatio(dc);
    releaseDC(w, dc);
    return true;
  }
  // The colour at a pixel of the screen, 0x00RRGGBB; white beyond the window.
  uint32_t farbe(long x, long y) const {
    return x >= 0 && y >= 0 && x < b && y < h ? argb[size_t(y) * size_t(b) + size_t(x)] & 0xFFFFFF : 0xFFFFFF;
  }
  // At the window's logical pixel.
  uint32_t bei(double x, double y) const { return farbe(std::lround(x * r), std::lround(y * r)); }
  // The darkness of a pixel of the screen, 0..1.
  double dunkel(long x, long y) const {
    const uint32_t c = farbe(x, y);
    return (765 - int(c & 255) - int((c >> 8) & 255) - int((c >> 16) & 255)) / 765.0;
  }
};

inline bool nahe(const Tinte& t, int x, int y, int r) {
  for (int dy = -r; dy <= r; ++dy)
    for (int dx = -r; dx <= r; ++dx)
      if (t.an(x + dx, y + dy)) return true;
  return false;
}

// pdftoppm's pages of a PDF at this resolution in grey, as ink (read
// straight from the PGM: a page at the printer's own 300 dpi is large).
inline std::vector<Tinte> grauseiten(const std::string& pdf, const std::string& stamm, double dpi) {
  std::vector<Tinte> r;
  const std::string befehl = "LC_ALL=C pdftoppm -gray -r " + reellzahltext(1, 2, dpi) + " '" + pdf + "' '" + stamm + "'";
  if (std::system(befehl.c_str()) != 0) return r;
  for (int i = 1; i <= 9; ++i) {
    const std::string pgm = stamm + "-" + std::to_string(i) + ".pgm";
    if (!std::filesystem::exists(pgm)) break;
    const std::string bytes = readFileBytes(pgm);
    Tinte t;
    int hell = 0, gelesen = 0;
    if (std::sscanf(bytes.c_str(), "P5 %d %d %d%n", &t.b, &t.h, &hell, &gelesen) != 3 || hell != 255) break;
    const size_t anfang = size_t(gelesen) + 1, n = size_t(t.b) * size_t(t.h);
    if (bytes.size() < anfang + n) break;
    t.p.resize(n);
    for (size_t k = 0; k < n; ++k) t.p[k] = uint8_t(255 - uint8_t(bytes[anfang + k]));
    r.push_back(std::move(t));
  }
  return r;
}

}  // namespace tinte_
