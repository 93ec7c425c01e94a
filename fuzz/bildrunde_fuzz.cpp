// The picture element the whole way: a picture file of any supported format
// placed in a drawing as the picture dialog places it, painted on the screen
// picture, printed into a metafile that the program's own reader takes back,
// an edit and a deletion undone and redone, the drawing saved and read back
// with the element equal, and that file saving to the same bytes.
// The first byte chooses the file's extension and the placement; the rest
// is the file.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cadmodel/bittmap.h"
#include "cadmodel/objekt.h"
#include "cadmodel/objektliste.h"
#include "cadmodel/undoliste.h"
#include "fuzzhilfe.h"
#include "imageformats/rastergraphic.h"
#include "minicad/mincad.h"
#include "output/metadatei.h"
#include "platform/bild.h"
#include "platform/dc.h"
#include "platform/metafile.h"
#include "platform/metafilecheck.h"
#include "platform/textfile.h"
#include "plot/geraetestift.h"
#include "plot/kern.h"
#include "util/globale.h"
#include "util/stifte.h"

namespace {

// What the picture element takes: the registry's formats, Qt's and the
// metafiles by extension, PDF pages. Photo-CD is missing: its smallest file
// is larger than an input may be.
constexpr const char* endungen[] = {".png", ".bmp", ".gif", ".pcx", ".sgi", ".psd", ".ppm", ".pgm",
                                    ".pbm", ".ico", ".jpg", ".tif", ".tga", ".cut", ".rla", ".cel",
                                    ".psp", ".eps", ".emf", ".wmf", ".pdf"};
constexpr size_t anzahlendungen = std::size(endungen);
constexpr int64_t grosspixel = int64_t(1) << 20;

// Placements: width 5, 60 or 400 world units (the screen picture shows 0..100),
// partly outside or inside; transparent or not, with frame or not.
struct platzierung {
  double rx, ry, rb;
  int32_t transparent, rahmen;
};
platzierung platzierungvon(unsigned n) {
  static constexpr double breiten[] = {5.0, 60.0, 400.0};
  return {n % 2 ? 70.5 : 10.25, n % 2 ? 20.0 : 90.0, breiten[(n / 4) % 3], n & 2 ? 5 : 6, n & 1 ? 5 : 6};
}

tmincad* editor = nullptr;
// The editor's scale (model units per sheet millimetre) the harness paints at.
constexpr double massstab = 1.0;

bool geladen(tmincad& m, const std::string& name) {
  plat::TextFile f;
  f.openRead(name);
  m.ladenstumm = true;
  return m.load(f, false, false, false, true);
}

void objektemalen() {
  for (int32_t i = 0; i < editor->CObjektliste->Count(); ++i) editor->CObjektliste->get(i)->zeichne(massstab, massstab, 0);
}

// The kernel's screen picture on whatever aktdc is (the metafile's context).
void metafilemalen() {
  grinit("", geraet_bildschirm, false, 297.0, 300.0 / 12768.0);
  pspace(0, 1, 0, 1);
  map(0, 100, 0, 100);
  cspace(0, 1, 0, 1);
  setzestiftdirekt(0, 0, 0, 0.01f);
  objektemalen();
}

// The picture element of the drawing; nullptr when there is none.
tbittmap* bildvon(tmincad& m) {
  for (int32_t i = 0; i < m.CObjektliste->Count(); ++i) {
    tobjekt_mincad* o = m.CObjektliste->get(i);
    if (o->art == cl_bitmap_ && !o->geloescht && o->bittmapp) return o->bittmapp.get();
  }
  return nullptr;
}
int32_t bildindex(tmincad& m) {
  for (int32_t i = 0; i < m.CObjektliste->Count(); ++i)
    if (m.CObjektliste->get(i)->art == cl_bitmap_) return i;
  return -1;
}

// Equal as the file carries it: coordinates to its six decimals.
bool gleichwiegespeichert(const tbittmap& a, const tbittmap& b) {
  auto nahe = [](double x, double y) { return std::fabs(x - y) <= 0.5e-6 + 1e-15 * std::fabs(x); };
  return a.dateiname == b.dateiname && nahe(a.rx, b.rx) && nahe(a.ry, b.ry) && nahe(a.rb, b.rb) &&
         nahe(a.rh, b.rh) && a.mymx == b.mymx && a.bitmaptransparent == b.bitmaptransparent &&
         a.mitrahmen == b.mitrahmen && a.akt_pdf_page == b.akt_pdf_page && a.geladen() == b.geladen() &&
         a.geturbreite() == b.geturbreite() && a.geturhoehe() == b.geturhoehe();
}

std::string beschreibung(const tbittmap& b) {
  return b.dateiname + " " + std::to_string(b.rx) + " " + std::to_string(b.ry) + " " + std::to_string(b.rb) + " " +
         std::to_string(b.rh) + " " + std::to_string(b.bitmaptransparent) + " " + std::to_string(b.mitrahmen) + " " +
         std::to_string(b.akt_pdf_page) + (b.geladen() ? " geladen " : " nicht geladen ") +
         std::to_string(b.geturbreite()) + "x" + std::to_string(b.geturhoehe());
}

// Printed into a metafile file, which passes the program's own check and
// its reader takes back.
void drucken() {
  const std::string name = fuzzhilfe::ordner() + "druck.emf";
  std::error_code ec;
  std::filesystem::remove(name, ec);
  FUZZ_PRUEFE(metadateiausgabe(metafilemalen, name, 0), "the metafile output failed");
  const std::string emf = fuzzhilfe::lesen(name);
  std::string warum;
  FUZZ_PRUEFE(!plat::checkedEmf(emf, &warum).empty(), "the program's own metafile fails its check: " + warum);
  std::string svg;
  int w = 0, h = 0;
  FUZZ_PRUEFE(plat::readMetafileFile(name, svg, w, h), "the program's own metafile does not read back");
}

// An edit of the picture undone and redone, then its deletion.
void undoredo(tmincad& m) {
  const int32_t i = bildindex(m);
  if (i < 0) return;
  tobjekt_mincad& o = *m.CObjektliste->get(i);
  const tbittmap vorher = *o.bittmapp;
  m.CUndoliste->addeditorwerte(false, i, *m.CObjektliste, *m.CRedoliste);
  o.bittmapp->rx += 1.5;
  o.bittmapp->rb *= 2.0;
  const tbittmap geaendert = *o.bittmapp;
  m.CUndoliste->undo(m.mx_mx, m.my_my, *m.CObjektliste, *m.CRedoliste);
  FUZZ_PRUEFE(m.CObjektliste->get(i)->bittmapp->sindgleich(vorher), "undo of an edit: " + beschreibung(*m.CObjektliste->get(i)->bittmapp));
  m.CRedoliste->undo(m.mx_mx, m.my_my, *m.CObjektliste, *m.CUndoliste);
  FUZZ_PRUEFE(m.CObjektliste->get(i)->bittmapp->sindgleich(geaendert), "redo of an edit");
  m.CUndoliste->undo(m.mx_mx, m.my_my, *m.CObjektliste, *m.CRedoliste);
  m.CUndoliste->addgeloescht(false, i, *m.CObjektliste, *m.CRedoliste);
  FUZZ_PRUEFE(m.CObjektliste->get(i)->geloescht, "the deletion did not delete");
  m.CUndoliste->undo(m.mx_mx, m.my_my, *m.CObjektliste, *m.CRedoliste);
  m.CRedoliste->undo(m.mx_mx, m.my_my, *m.CObjektliste, *m.CUndoliste);
  m.CUndoliste->undo(m.mx_mx, m.my_my, *m.CObjektliste, *m.CRedoliste);
  const tobjekt_mincad& z = *m.CObjektliste->get(i);
  FUZZ_PRUEFE(!z.geloescht && z.bittmapp && z.bittmapp->sindgleich(vorher) && z.bittmapp->geladen() == vorher.geladen(),
              "undo did not bring the picture back");
}

// Placed as the dialog places a new picture: loaded, its height from its
// pixels' proportions, both held to the largest sheet. A file that gives no
// picture is a placeholder.
void platzieren(tmincad& m, const std::string& datei, const platzierung& p) {
  tbittmap b;
  b.ladedatei(datei, 1, 100);
  b.dateiname = datei;
  b.rx = p.rx;
  b.ry = p.ry;
  b.rb = p.rb;
  b.rh = b.geladen() ? p.rb * double(b.geturhoehe()) / double(b.geturbreite()) : p.rb / 2;
  b.setzeblattmassstab(massstab);
  b.groessehalten();
  b.bitmaptransparent = p.transparent;
  b.mitrahmen = p.rahmen;
  m.CObjektliste->addbitmapmit(b);
  m.CUndoliste->addneuesobjekt(false, m.CObjektliste->Count() - 1, *m.CObjektliste, *m.CRedoliste);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzhilfe::starten();
  ucollecstarten();
  startordner = fuzzhilfe::ordner();
  setzerasterleser([](const std::string& n) -> std::unique_ptr<plat::Bitmap> { return LoadRasterFile(n); });
  mincadversion = 2;
  // A PDF page that keeps the library busy is given up well within an input's time.
  plat::setPdfPageTimeLimitForTesting(2000);
  editor = new tmincad("Fuzz", nullptr, 3);
  if (fuzzhilfe::saatenerbeten()) {
    auto index = [](const std::string& e) {
      for (size_t k = 0; k < anzahlendungen; ++k)
        if (e == endungen[k]) return uint8_t(k);
      return uint8_t(255);
    };
    int n = 0;
    auto saat = [&](const std::string& endung, const std::string& inhalt) {
      const uint8_t k = index(endung);
      if (k == 255 || inhalt.empty() || inhalt.size() > 65535) return;
      // Each seed in a placement of its own, so that all are covered.
      const unsigned lage = unsigned(n % 12);
      fuzzhilfe::saat("saat" + std::to_string(++n) + endung, uint8_t(k + anzahlendungen * lage), inhalt);
    };
    for (const auto& e : std::filesystem::directory_iterator(TVK_FUZZ_TESTDATA "imageformats")) {
      std::string endung = e.path().extension().string();
      if (endung == ".cutf") continue;  // the CUT harness's form: its palette first
      if (endung == ".tiff") endung = ".tif";
      saat(endung, fuzzhilfe::lesen(e.path().string()));
    }
    // A 2 x 2 picture as the bitmap format stores it (24 bits) and as the
    // icon format does (32 bits and a mask).
    std::string bmp, ico;
    auto w16 = [](std::string& s, unsigned v) { s += char(v & 255), s += char((v >> 8) & 255); };
    auto w32 = [&](std::string& s, uint32_t v) { w16(s, v & 0xFFFF), w16(s, v >> 16); };
    auto info = [&](std::string& s, int hoehe, int bits, uint32_t bytes) {
      for (uint32_t v : {40u, 2u, uint32_t(hoehe)}) w32(s, v);
      w16(s, 1), w16(s, unsigned(bits));
      for (uint32_t v : {0u, bytes, 2835u, 2835u, 0u, 0u}) w32(s, v);
    };
    bmp = "BM";
    for (uint32_t v : {70u, 0u, 54u}) w32(bmp, v);
    info(bmp, 2, 24, 16);
    bmp += std::string("\0\0\xff\0\xff\0\0\0\xff\0\0\xff\xff\xff\0\0", 16);
    saat(".bmp", bmp);
    for (unsigned v : {0u, 1u, 1u}) w16(ico, v);
    ico += std::string("\2\2\0\0", 4);
    w16(ico, 1), w16(ico, 32), w32(ico, 64), w32(ico, 22);
    info(ico, 4, 32, 16);
    ico += std::string("\0\0\xff\xff\0\xff\0\xff\xff\0\0\xff\xff\xff\xff\xff", 16);
    ico += std::string(8, '\0');
    saat(".ico", ico);
    // The program's own metafile and PDF.
    {
      plat::Hdc dc = plat::createMetafileDC(60, 40, "QRV", true);
      const uint32_t px[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
      plat::Hbitmap b = plat::createBitmapFromPixels(2, 2, px);
      plat::stretchBitmap(dc, 5, 5, 50, 30, b);
      plat::Hbrush br = plat::createSolidBrush(plat::rgb(200, 0, 0));
      plat::fillRect(dc, {0, 0, 10, 10}, br);
      saat(".emf", plat::closeMetafileDC(dc).emf);
      plat::deleteBitmap(b);
      plat::deleteObject(br);
      const std::string pdf = fuzzhilfe::ordner() + "saat.pdf";
      if (plat::writeImagePdf(pdf, 2, 2, {px}, 72)) saat(".pdf", fuzzhilfe::lesen(pdf));
    }
    std::string wmf;
    {
      auto w16 = [&](uint16_t v) { wmf += char(v & 255), wmf += char(v >> 8); };
      auto w32 = [&](uint32_t v) { w16(uint16_t(v)), w16(uint16_t(v >> 16)); };
      w32(0x9AC6CDD7u), w16(0), w16(0), w16(0), w16(200), w16(100), w16(96), w32(0), w16(0);
      w16(1), w16(9), w16(0x0300), w32(0), w16(1), w32(7), w16(0);
      w32(7), w16(0x02FC), w16(0), w32(0x000000FFu), w16(0);
      w32(4), w16(0x012D), w16(0);
      w32(7), w16(0x041B), w16(90), w16(190), w16(10), w16(10);
      w32(3), w16(0);
    }
    saat(".wmf", wmf);
    fuzzhilfe::saatenfertig();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  if (groesse < 1) return 0;
  const std::string endung = endungen[daten[0] % anzahlendungen];
  const platzierung p = platzierungvon(unsigned(daten[0] / anzahlendungen));
  tmincad& m = *editor;
  fuzzhilfe::grundzeichnung(m);
  const std::string datei = fuzzhilfe::datei("bild" + endung, daten + 1, groesse - 1);
  // Pictures of more than a million pixels are left out: their size limits
  // are the readers' harnesses' matter, and rendering, printing and reading
  // them back several times would slow every run down. A PDF page's size is
  // asked at 10 dots per inch first; the element renders it at 300.
  if (endung == ".pdf") {
    int w = 0, h = 0;
    bool gerendert = false;
    std::vector<uint32_t> argb;
    try {
      plat::renderPdfPage(datei, 1, 10, w, h, argb, gerendert);
    } catch (const plat::PdfPageTimedOut&) {
      // What the element then says is the tests' matter.
      return 0;
    }
    if (int64_t(w + 1) * 30 * int64_t(h + 1) * 30 > grosspixel) return 0;
  }
  platzieren(m, datei, p);
  const tbittmap erst = *bildvon(m);
  if (int64_t(erst.geturbreite()) * erst.geturhoehe() > grosspixel) return 0;

  fuzzhilfe::bildbeginnen();
  objektemalen();
  drucken();
  undoredo(m);
  FUZZ_PRUEFE(bildvon(m) && bildvon(m)->sindgleich(erst),
              "the picture changed: " + beschreibung(erst) + "\nnow " + (bildvon(m) ? beschreibung(*bildvon(m)) : "none"));

  const std::string eins = fuzzhilfe::gespeichert(m, "eins.mcd");
  FUZZ_PRUEFE(geladen(m, fuzzhilfe::ordner() + "eins.mcd"), "a saved drawing does not load: " + m.ladefehler);
  const tbittmap* zurueck = bildvon(m);
  FUZZ_PRUEFE(zurueck, "the picture is lost");
  FUZZ_PRUEFE(gleichwiegespeichert(*zurueck, erst), beschreibung(erst) + "\nread back as\n" + beschreibung(*zurueck));
  fuzzhilfe::bildbeginnen();
  objektemalen();
  const std::string zwei = fuzzhilfe::gespeichert(m, "zwei.mcd");
  FUZZ_PRUEFE(eins == zwei, fuzzhilfe::unterschied(eins, zwei));
  return 0;
}
