/*
 * Turns a drawing file into a 32-bit bitmap through a bound table of function pointers. The table
 * is kept by pointer, not copied, so it must outlive its binding.
 */
#include "cadmodel/cad2bitmap.h"

#include <cmath>

#include "util/meldung.h"

namespace {
const tcadrasterer* rasterer = nullptr;
}

void setzecadrasterer(const tcadrasterer* r) { rasterer = r; }

std::unique_ptr<plat::Bitmap> cadinbitmap(const std::string& filename, int32_t dpi, void*, int32_t p4, int32_t p5) {
  auto b = std::make_unique<plat::Bitmap>();
  const tcadrasterer* r = rasterer;
  if (!r || !r->oeffnen || !r->ausdehnung || !r->rendern) {
    fehlermeldung(filename + "|Zeichnungen (DXF, DWG) können nicht als Grafik dargestellt werden:|"
                             "kein Zeichnungs-Rasterer vorhanden",
                  true);
    return b;
  }
  const intptr_t h = r->oeffnen(p4, filename);
  if (h == 0) {
    fehlermeldung(r->fehlertext ? r->fehlertext() : filename, true);
    return b;
  }
  int32_t flag = 0;
  // Extents in millimetres are scaled to inches: 254 wide at 300 dpi gives 3000 pixels. Unknown
  // units count as inches.
  const double faktor = r->einheiten && r->einheiten(h, flag) && flag != 0 ? 1.0 / 25.4 : 1.0;
  double a = 0, bb = 0, c = 0, d = 0;
  std::unique_ptr<plat::Bitmap> ergebnis = std::move(b);
  if (r->ausdehnung(h, a, bb, c, d)) {
    const double w = std::round((bb - a) * dpi * faktor), hh = std::round((c - d) * dpi * faktor);
    std::vector<uint32_t> argb;
    // Written as a negated test so that a NaN extent is rejected too, before the casts to int32_t.
    if (!(w >= 1 && hh >= 1 && w <= 30000 && hh <= 30000)) {
      ergebnis.reset();
    } else if (r->rendern(h, p5, int32_t(w), int32_t(hh), argb) && argb.size() == size_t(w) * size_t(hh)) {
      ergebnis->setPixelFormat(plat::PixelFormat::pf32bit);
      ergebnis->setSize(int(w), int(hh));
      for (int y = 0; y < int(hh); ++y) {
        uint8_t* z = ergebnis->scanLine(y);
        for (int x = 0; x < int(w); ++x) {
          const uint32_t p = argb[size_t(y) * size_t(w) + size_t(x)];
          // Lowest byte first, so 0xAARRGGBB is stored as B, G, R, A.
          for (int k = 0; k < 4; ++k) z[4 * x + k] = uint8_t(p >> (8 * k));
        }
      }
    }
  }
  // The branches above don't return, so the handle is also closed when extent or rendering fails.
  if (r->schliessen) r->schliessen(h);
  return ergebnis;
}
