// Windows metafiles (.emf, .wmf) as pictures: the structure check lets
// through only files the drawing libraries can take, gives back a file it
// takes again unchanged, and what it lets through is drawn by the
// platform's picture loader without harm.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzzhilfe.h"
#include "platform/bild.h"
#include "platform/dc.h"
#include "platform/metafile.h"
#include "platform/metafilecheck.h"

namespace {

// A picture of every kind of record the program writes.
std::string emfsaat() {
  plat::Hdc dc = plat::createMetafileDC(120, 80, "QRV");
  plat::Hpen stift = plat::createPen(plat::PS_SOLID, 3, plat::rgb(200, 0, 0));
  plat::Hgdiobj alt = plat::selectObject(dc, stift);
  plat::moveToEx(dc, 5, 5);
  plat::lineTo(dc, 100, 60);
  const plat::Point p[4] = {{10, 10}, {40, 10}, {40, 40}, {10, 40}};
  plat::polygon(dc, p, 4);
  plat::Hrgn region = plat::createRectRgn(0, 0, 60, 80);
  plat::selectClipRgn(dc, region);
  plat::rectangle(dc, 50, 20, 90, 70);
  plat::selectClipRgn(dc, nullptr);
  plat::ellipse(dc, 60, 10, 100, 30);
  plat::textOut(dc, 10, 50, "Wand");
  const uint32_t px[6] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu, 0xFF000000u, 0xFF808080u};
  plat::Hbitmap b = plat::createBitmapFromPixels(3, 2, px);
  plat::stretchBitmap(dc, 60, 40, 30, 20, b);
  plat::selectObject(dc, alt);
  std::string emf = plat::closeMetafileDC(dc).emf;
  plat::deleteObject(stift);
  plat::deleteObject(region);
  plat::deleteBitmap(b);
  return emf;
}

// A WMF of a red filled rectangle.
std::string wmfsaat() {
  std::string s;
  auto w16 = [&](uint16_t v) { s += char(v & 255), s += char(v >> 8); };
  auto w32 = [&](uint32_t v) { w16(uint16_t(v)), w16(uint16_t(v >> 16)); };
  w32(0x9AC6CDD7u), w16(0), w16(0), w16(0), w16(200), w16(100), w16(96), w32(0), w16(0);
  w16(1), w16(9), w16(0x0300), w32(0), w16(1), w32(7), w16(0);
  w32(7), w16(0x02FC), w16(0), w32(0x000000FFu), w16(0);  // solid red brush
  w32(4), w16(0x012D), w16(0);                             // select it
  w32(7), w16(0x041B), w16(90), w16(190), w16(10), w16(10);  // rectangle
  w32(3), w16(0);
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzhilfe::starten();
  if (fuzzhilfe::saatenerbeten()) {
    fuzzhilfe::saat("bild.emf", emfsaat());
    fuzzhilfe::saat("bild.wmf", wmfsaat());
    fuzzhilfe::saatenfertig();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  const std::string eingabe(reinterpret_cast<const char*>(daten), groesse);
  for (bool emf : {true, false}) {
    std::string warum;
    const std::string geprueft = emf ? plat::checkedEmf(eingabe, &warum) : plat::checkedWmf(eingabe, &warum);
    FUZZ_PRUEFE(geprueft.empty() != warum.empty(), warum);
    if (geprueft.empty()) continue;
    FUZZ_PRUEFE(geprueft.size() <= eingabe.size(), "");
    const std::string nochmal = emf ? plat::checkedEmf(geprueft) : plat::checkedWmf(geprueft);
    FUZZ_PRUEFE(nochmal == geprueft, "a checked file is not taken again unchanged");
    plat::FilePicture bild;
    if (plat::loadPictureFile(fuzzhilfe::datei(emf ? "fuzz.emf" : "fuzz.wmf", eingabe), bild)) {
      FUZZ_PRUEFE(bild.width > 0 && bild.height > 0, "");
      FUZZ_PRUEFE(!bild.svg.empty(), "");
    }
  }
  return 0;
}
