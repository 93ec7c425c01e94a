// The picture element: pictures of every kind of file placed, painted and
// compared by pixels with their source, failed loads, the records with the
// PDF page, copies and comparisons, the dialog and the plot-file record.
#include <gtest/gtest.h>
#include <sched.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cadmodel/bittmap.h"
#include "cadmodel/objekt.h"
#include "cadmodel/objektdatei.h"
#include "cadmodel/pdf2bitmap.h"
#include "cadmodel/cad2bitmap.h"
#include "dialogskript.h"
#include "meldeprotokoll.h"
#include "platform/bild.h"
#include "platform/codec.h"
#include "platform/dc.h"
#include "platform/commondlg.h"
#include "platform/metafile.h"
#include "platform/printer.h"
#include "platform/textfile.h"
#include "platform/types.h"
#include "plot/geraetestift.h"
#include "plot/kern.h"
#include "testsupport.h"
#include "util/bufstream.h"
#include "util/globale.h"
#include "util/stifte.h"

namespace {

// The source picture: 4 x 2 blocks of 25 x 25 pixels in distinct colours; at
// 300 dots per inch its size is a whole number of points.
constexpr int QW = 100, QH = 50, BLOCK = 25, FAKTOR = 2;
constexpr std::array<uint32_t, 8> farben = {0xFFC00000, 0xFF00A000, 0xFF0000C0, 0xFFE0C000,
                                            0xFF00B0B0, 0xFFB000B0, 0xFF404040, 0xFFF08040};

uint32_t blockfarbe(int x, int y, bool umgekehrt = false) {
  const size_t k = size_t(y / BLOCK) * 4 + size_t(x / BLOCK);
  return farben[umgekehrt ? 7 - k : k];
}

std::vector<uint32_t> quelle(bool umgekehrt = false) {
  std::vector<uint32_t> p(size_t(QW) * QH);
  for (int y = 0; y < QH; ++y)
    for (int x = 0; x < QW; ++x) p[size_t(y) * QW + size_t(x)] = blockfarbe(x, y, umgekehrt);
  return p;
}

// A binary PPM of the source, for ImageMagick to turn into PNG and JPEG.
void ppmschreiben(const std::string& datei) {
  std::ofstream f(datei, std::ios::binary);
  f << "P6\n" << QW << " " << QH << "\n255\n";
  for (uint32_t c : quelle()) f.put(char(c >> 16)).put(char(c >> 8)).put(char(c));
}

// The source drawn through the program's own metafile output.
void emfschreiben(const std::string& datei) {
  plat::Hdc dc = plat::createMetafileDC(QW, QH, "Bildtest");
  for (int by = 0; by < QH / BLOCK; ++by)
    for (int bx = 0; bx < QW / BLOCK; ++bx) {
      const uint32_t c = blockfarbe(bx * BLOCK, by * BLOCK);
      plat::Hbrush b = plat::createSolidBrush(plat::rgb(uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)));
      plat::fillRect(dc, {bx * BLOCK, by * BLOCK, (bx + 1) * BLOCK, (by + 1) * BLOCK}, b);
      plat::deleteObject(b);
    }
  const plat::MetafilePicture p = plat::closeMetafileDC(dc);
  std::ofstream(datei, std::ios::binary) << p.emf;
}

bool nahe(plat::ColorRef a, plat::ColorRef b, int toleranz = 12) {
  for (int k = 0; k < 24; k += 8)
    if (std::abs(int((a >> k) & 255) - int((b >> k) & 255)) > toleranz) return false;
  return true;
}

void pdfschreiben(const std::string& datei) {
  const std::vector<uint32_t> a = quelle(), b = quelle(true);
  ASSERT_TRUE(plat::writeImagePdf(datei, QW, QH, {a.data(), b.data()}, 300));
}

// A valid PNG of 20000 x 20000 grey pixels, 1 bit each: beyond the limits.
void grossespng(const std::string& datei) {
  std::vector<uint8_t> roh(size_t(20000) * (1 + 2500), 0);
  uLongf n = compressBound(uLong(roh.size()));
  std::vector<uint8_t> z(n);
  ASSERT_EQ(compress2(z.data(), &n, roh.data(), uLong(roh.size()), 1), Z_OK);
  z.resize(n);
  std::string png = "\x89PNG\r\n\x1a\n";
  auto chunk = [&png](const std::string& typ, const std::string& daten) {
    for (int k = 24; k >= 0; k -= 8) png += char(daten.size() >> k);
    const std::string c = typ + daten;
    const uint32_t crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(c.data()), uInt(c.size())));
    png += c;
    for (int k = 24; k >= 0; k -= 8) png += char(crc >> k);
  };
  chunk("IHDR", std::string("\0\0\x4e\x20\0\0\x4e\x20\x01\0\0\0\0", 13));
  chunk("IDAT", std::string(z.begin(), z.end()));
  chunk("IEND", "");
  std::ofstream(datei, std::ios::binary) << png;
}

// A PDF of the objects given (object k + 1 is objekte[k]) with its cross
// reference table; object 1 is the catalogue.
void pdfausobjekten(const std::string& datei, const std::vector<std::string>& objekte) {
  std::string pdf = "%PDF-1.4\n";
  std::vector<size_t> lage;
  for (size_t k = 0; k < objekte.size(); ++k) {
    lage.push_back(pdf.size());
    pdf += std::to_string(k + 1) + " 0 obj\n" + objekte[k] + "\nendobj\n";
  }
  const size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(objekte.size() + 1) + "\n0000000000 65535 f \n";
  for (size_t l : lage) {
    char z[32];
    std::snprintf(z, sizeof z, "%010zu 00000 n \n", l);
    pdf += z;
  }
  pdf += "trailer\n<< /Size " + std::to_string(objekte.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  std::ofstream(datei, std::ios::binary) << pdf;
}

std::string pdfstrom(const std::string& inhalt) {
  return "<< /Length " + std::to_string(inhalt.size()) + " >>\nstream\n" + inhalt + "\nendstream";
}

// Pages of 72 x 36 points (red) and 36 x 72 points (blue): at 300 dots per
// inch 300 x 150 and 150 x 300 pixels.
void zweiseitenpdf(const std::string& datei) {
  pdfausobjekten(datei, {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
                         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 72 36] /Contents 5 0 R >>",
                         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 36 72] /Contents 6 0 R >>",
                         pdfstrom("1 0 0 rg 0 0 72 36 re f"), pdfstrom("0 0 1 rg 0 0 36 72 re f")});
}

// A page tree whose kids are the tree itself: the PDF library never returns.
void endlospdf(const std::string& datei) {
  pdfausobjekten(datei, {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids 2 0 R /Count 1 >>"});
}

// The object as its record writes it and the reader reads it back.
std::vector<tobjekt_mincad> satzrunde(const tobjekt_mincad& o) {
  std::vector<std::string> z;
  objektsatzschreiben(o, z);
  std::vector<tobjekt_mincad> l;
  std::string fehler;
  EXPECT_TRUE(objektsaetzelesen(z, 0, l, fehler)) << fehler;
  return l;
}

// A shorter time limit of the PDF renderer while it lives.
struct Pdfgrenze {
  explicit Pdfgrenze(int ms) { plat::setPdfPageTimeLimitForTesting(ms); }
  ~Pdfgrenze() { plat::setPdfPageTimeLimitForTesting(0); }
};

// Another renderer program while it lives (an empty name: none).
struct Pdfrenderer {
  explicit Pdfrenderer(std::optional<std::string> programm) { plat::setPdfRendererForTesting(std::move(programm)); }
  ~Pdfrenderer() { plat::setPdfRendererForTesting(std::nullopt); }
};

class BildElement : public ::testing::Test {
 protected:
  static constexpr int W = 600, H = 400;
  void SetUp() override {
    zeichnenaus = false;
    metafileaktiv = false;
    aktdc = plat::createImageDC(W, H);
    clientlinks = clientoben = 0;
    clientbreite = W;
    clienthoehe = H;
    scrolloffsetx = scrolloffsety = 0;
    grundteiler = zoomteiler = 12768.0 / H;
    grinit("", geraet_bildschirm, false, 297.0, 1.0);
    pspace(0, 1.5, 0, 1);
    map(0, 150, 0, 100);
    cspace(0, 1.5, 0, 1);
    setzestiftdirekt(0, 0, 0, 0.2f);
    // Pixels per world unit, from the kernel's own conversion.
    int32_t x0, y0, x1, y1;
    ASSERT_TRUE(weltzupixel(0, 0, x0, y0) && weltzupixel(100, 100, x1, y1));
    sx = (x1 - x0) / 100.0;
    sy = (y0 - y1) / 100.0;
  }
  void TearDown() override {
    kernzustand.ausgabegeraet = geraet_bildschirm;
    stifteundregionenfreigeben();
    plat::deleteDC(aktdc);
    aktdc = nullptr;
  }
  // The picture at a known scale: FAKTOR screen pixels for each source pixel.
  void platzieren(tbittmap& b) {
    b.mymx = 1.0;
    b.rx = 20;
    b.ry = 80;
    b.rb = double(FAKTOR) * QW / sx;
    b.rh = double(FAKTOR) * QH / sy;
    b.mitrahmen = 6;
  }
  // Every painted pixel away from the block edges has its block's colour.
  void vergleichen(const tbittmap& b, int toleranz, const std::string& was) {
    ASSERT_NEAR(b.aktbreite, FAKTOR * QW, 1) << was;
    ASSERT_NEAR(b.akthoehe, FAKTOR * QH, 1) << was;
    int falsch = 0;
    for (int y = 0; y < b.akthoehe; ++y)
      for (int x = 0; x < b.aktbreite; ++x) {
        const double qx = (x + 0.5) * QW / b.aktbreite, qy = (y + 0.5) * QH / b.akthoehe;
        const double rx = std::fmod(qx, BLOCK), ry = std::fmod(qy, BLOCK);
        if (rx < 2 || rx > BLOCK - 2 || ry < 2 || ry > BLOCK - 2) continue;
        const uint32_t soll = blockfarbe(int(qx), int(qy));
        const plat::ColorRef ist = plat::getPixel(aktdc, b.aktx + x, b.akty + y);
        const int dr = std::abs(int(ist & 255) - int((soll >> 16) & 255));
        const int dg = std::abs(int((ist >> 8) & 255) - int((soll >> 8) & 255));
        const int db = std::abs(int((ist >> 16) & 255) - int(soll & 255));
        if (std::max({dr, dg, db}) > toleranz && ++falsch <= 3)
          ADD_FAILURE() << was << ": pixel " << x << "," << y << " off by " << std::max({dr, dg, db});
      }
    EXPECT_EQ(falsch, 0) << was;
  }
  bool weiss(int x, int y) { return plat::getPixel(aktdc, x, y) == plat::rgb(255, 255, 255); }
  // Placed by the picture dialog, the file is refused with one box that
  // gives its reason, and nothing is loaded.
  void perdialogabgelehnt(const std::string& datei, const std::string& grund) {
    tbittmap b;
    int32_t hinvor = -1;
    dialogskript::Skript s;
    s.dateien = {datei};
    tvktest::Meldeprotokoll m;
    EXPECT_FALSE(b.positioniere(hinvor, 1));
    ASSERT_EQ(m.meldungen.size(), 1u);
    EXPECT_EQ(m.meldungen[0].text, datei + "|" + grund);
    EXPECT_TRUE(m.meldungen[0].ton);
    EXPECT_FALSE(b.geladen());
  }

  // The files of the pictures below (unter.png) and over it (oben.png,
  // .jpg, .pdf and .emf, white but for the marks of obenfarbe).
  void bilddateien();
  // What zeichnen draws on aktdc, painted on the screen, printed on the PDF
  // printer's page and recorded in the metafiles of a file and the
  // clipboard, read back by independent readers: every pixel of the places
  // (given after the screen's drawing) whose neighbourhood is of one colour
  // on the screen has that colour on each.
  void wiegesehen(const std::function<void()>& zeichnen, const std::function<std::vector<plat::Rect>()>& stellen);

  tvktest::TempDir dir;
  tvktest::Responder antworten;
  double sx = 1, sy = 1;
};

}  // namespace

TEST_F(BildElement, EveryKindOfFileIsPaintedAtScaleLikeItsSource) {
  const std::string ppm = dir.file("q.ppm");
  ppmschreiben(ppm);
  ASSERT_EQ(std::system(("convert " + ppm + " " + dir.file("q.png")).c_str()), 0);
  ASSERT_EQ(std::system(("convert " + ppm + " -quality 98 " + dir.file("q.jpg")).c_str()), 0);
  pdfschreiben(dir.file("q.pdf"));
  emfschreiben(dir.file("q.emf"));
  struct Fall {
    const char* datei;
    int toleranz;
    bool metafile;
  };
  for (const Fall& f : {Fall{"q.png", 2, false}, Fall{"q.jpg", 24, false}, Fall{"q.pdf", 16, false},
                        Fall{"q.emf", 8, true}}) {
    plat::Hbrush w = plat::createSolidBrush(plat::rgb(255, 255, 255));
    plat::fillRect(aktdc, {0, 0, W, H}, w);
    plat::deleteObject(w);
    tbittmap b;
    ASSERT_TRUE(b.ladedatei(dir.file(f.datei), 1, 100)) << f.datei;
    EXPECT_TRUE(b.geladen());
    EXPECT_EQ(b.binwmf, f.metafile) << f.datei;
    EXPECT_EQ(b.dateiname, dir.file(f.datei));
    EXPECT_EQ(b.anz_pdf_pages, std::string(f.datei) == "q.pdf" ? 2 : 0);
    // A metafile's frame may lose its last pixel.
    EXPECT_NEAR(b.geturbreite(), QW, f.metafile ? 1 : 0) << f.datei;
    EXPECT_NEAR(b.geturhoehe(), QH, f.metafile ? 1 : 0) << f.datei;
    platzieren(b);
    for (int32_t transparent : {6, 5}) {
      b.bitmaptransparent = transparent;
      b.paint(1);
      vergleichen(b, f.toleranz, std::string(f.datei) + (transparent == 5 ? " transparent" : " opaque"));
    }
    plat::saveDCImage(aktdc, std::string(TVK_TEST_OUTPUT) + "/bild_" + f.datei + ".png");
    // Nothing beyond the picture's own rectangle.
    EXPECT_TRUE(weiss(b.aktx - 3, b.akty + 10)) << f.datei;
    EXPECT_TRUE(weiss(b.aktx + b.aktbreite + 3, b.akty + 10)) << f.datei;
  }
}

TEST_F(BildElement, TransparentPicturesLetTheDrawingShowThroughTheirWhiteParts) {
  std::vector<uint32_t> p(size_t(QW) * QH, 0xFFFFFFFF);
  for (int y = 14; y < 18; ++y)
    for (int x = 0; x < QW; ++x) p[size_t(QW) * size_t(y) + size_t(x)] = 0xFF0000FF;
  const std::string pdf = dir.file("weiss.pdf");
  ASSERT_TRUE(plat::writeImagePdf(pdf, QW, QH, {p.data()}, 300));
  tbittmap b;
  ASSERT_TRUE(b.ladedatei(pdf, 1, 100));
  platzieren(b);
  for (int32_t transparent : {5, 6}) {
    plat::Hbrush rot = plat::createSolidBrush(plat::rgb(255, 0, 0));
    plat::fillRect(aktdc, {0, 0, W, H}, rot);
    plat::deleteObject(rot);
    b.bitmaptransparent = transparent;
    b.paint(1);
    const plat::ColorRef mitte = plat::getPixel(aktdc, b.aktx + b.aktbreite / 2, b.akty + 20);
    EXPECT_TRUE(nahe(mitte, transparent == 5 ? plat::rgb(255, 0, 0) : plat::rgb(255, 255, 255))) << transparent;
    // Red AND blue is black; copied, the blue line stays blue.
    const plat::ColorRef linie = plat::getPixel(aktdc, b.aktx + b.aktbreite / 2, b.akty + FAKTOR * 16);
    EXPECT_TRUE(nahe(linie, transparent == 5 ? plat::rgb(0, 0, 0) : plat::rgb(0, 0, 255))) << transparent;
  }
}

TEST_F(BildElement, FilesThatGiveNoPictureFailAndLeaveAPlaceholder) {
  const std::string kaputtpng = dir.file("kaputt.png"), kaputtpdf = dir.file("kaputt.pdf"),
                    leer = dir.file("leer.jpg"), text = dir.file("text.emf"), dxf = dir.file("plan.dxf");
  std::ofstream(kaputtpng, std::ios::binary) << std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x7f\xff", 20);
  std::ofstream(kaputtpdf, std::ios::binary) << "%PDF-1.4\n1 0 obj << /Type /Catalog >> endobj\n%%EOF\n";
  std::ofstream(leer, std::ios::binary) << "";
  std::ofstream(text, std::ios::binary) << "kein Metafile";
  std::ofstream(dxf, std::ios::binary) << "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n";
  for (const std::string& f : {dir.file("fehlt.png"), kaputtpng, kaputtpdf, leer, text, dxf}) {
    tbittmap b;
    b.dateiname = f;
    platzieren(b);
    EXPECT_FALSE(b.ladedatei(f, 2, 100)) << f;
    EXPECT_FALSE(b.geladen()) << f;
    EXPECT_EQ(b.geturbreite(), 0) << f;
    // The place of the picture shows a frame with its diagonals, nothing else.
    b.paint(1);
    int32_t x1, y1, x2, y2;
    ASSERT_TRUE(weltzupixel(b.rx, b.ry, x1, y1) && weltzupixel(b.rechterand(), b.ry - b.rh, x2, y2));
    EXPECT_FALSE(weiss((x1 + x2) / 2, (y1 + y2) / 2)) << f;
    EXPECT_TRUE(weiss((x1 + x2) / 2, y1 + 8)) << f;
  }
  // A PDF page beyond the document renders nothing: a failed load too.
  pdfschreiben(dir.file("q.pdf"));
  tbittmap b;
  EXPECT_FALSE(b.ladedatei(dir.file("q.pdf"), 7, 100));
  EXPECT_FALSE(b.geladen());
}

TEST_F(BildElement, PdfRendererAnswersPagesAndBitmaps) {
  pdfschreiben(dir.file("q.pdf"));
  EXPECT_EQ(mypdf2bitmap.GetPages(dir.file("q.pdf")), 2);
  EXPECT_EQ(mypdf2bitmap.GetPages(dir.file("fehlt.pdf")), 0);
  // Resolution 0 or below renders at 300 dots per inch, the size it was made for.
  for (int32_t dpi : {0, -5, 300}) {
    auto bm = mypdf2bitmap.GetBitmap(dir.file("q.pdf"), 2, dpi);
    ASSERT_TRUE(bm);
    EXPECT_EQ(bm->width(), QW) << dpi;
    EXPECT_EQ(bm->height(), QH) << dpi;
    EXPECT_EQ(bm->pixel(5, 5) & 0xFFFFFF, farben[7] & 0xFFFFFF) << dpi;
  }
  EXPECT_EQ(mypdf2bitmap.GetBitmap(dir.file("q.pdf"), 1, 150)->width(), QW / 2);
  EXPECT_TRUE(mypdf2bitmap.GetBitmap(dir.file("q.pdf"), 3)->empty());
  // No drawing rasteriser is bound: an empty bitmap after a message.
  tvktest::Meldeprotokoll m;
  auto cad = cadinbitmap(dir.file("plan.dxf"), 100);
  ASSERT_TRUE(cad);
  EXPECT_TRUE(cad->empty());
  ASSERT_EQ(m.meldungen.size(), 1u);
  EXPECT_FALSE(tbittmap::bindxfdwg("plan.dxf"));
}

TEST_F(BildElement, OldPictureRecordsRoundTripWithTheirPage) {
  pdfschreiben(dir.file("q.pdf"));
  tbittmap a;
  ASSERT_TRUE(a.ladedatei(dir.file("q.pdf"), 2, 100));
  a.akt_pdf_page = 2;
  a.rx = 150;
  a.ry = -2.5;
  a.rb = 12.25;
  a.rh = 6.125;
  a.bitmaptransparent = 6;
  a.mitrahmen = 5;
  a.bittmapsave = false;
  const std::string datei = dir.file("bild.rec");
  {
    plat::TextFile f;
    f.create(datei);
    a.save(f);
    tbittmap leer;
    leer.save(f);
    f.writeLine("ende");
    f.close();
  }
  EXPECT_TRUE(a.bittmapsave);
  const std::vector<std::string> z = tvktest::zeilen(datei);
  ASSERT_EQ(z.size(), 5u);
  EXPECT_EQ(z[0], "3");
  EXPECT_EQ(z[1], dir.file("q.pdf"));
  EXPECT_EQ(z[2].substr(0, 23), " 1.50000000000000E+0002");
  EXPECT_EQ(z[2].substr(23), "  -2.50000000000000E+0000   1.22500000000000E+0001   6.12500000000000E+0000 6 5 2");
  EXPECT_EQ(z[3], "0");

  plat::TextFile f;
  f.openRead(datei);
  tbittmap b;
  EXPECT_TRUE(b.load(f, true, 10.0));
  EXPECT_EQ(b.rx, 160.0);
  EXPECT_EQ(b.rh, 6.125);
  EXPECT_EQ(b.akt_pdf_page, 2);
  EXPECT_EQ(b.bitmaptransparent, 6);
  EXPECT_EQ(b.mitrahmen, 5);
  EXPECT_FALSE(b.keinmalen);
  // The page it stored, not the first one.
  ASSERT_TRUE(b.inhalt() && b.inhalt()->grafik);
  EXPECT_EQ(b.inhalt()->grafik->pixel(5, 5) & 0xFFFFFF, farben[7] & 0xFFFFFF);
  tbittmap c;
  EXPECT_FALSE(c.load(f, true, 0.0));
  EXPECT_EQ(f.readLine(), "ende");
}

// A record's picture whose folder has gone is looked for by its name in the
// folder of the file being read; not there, the user is asked for it: "nein"
// keeps it as a placeholder with its name, a chosen file is loaded and its
// folder is where the next question starts.
TEST_F(BildElement, RecordPicturesAreSearchedThenAskedFor) {
  const std::string png = dir.file("q.png");
  ppmschreiben(dir.file("q.ppm"));
  ASSERT_EQ(std::system(("convert " + dir.file("q.ppm") + " " + png).c_str()), 0);
  const int32_t suchen = grafikimcadordnersuchen;
  const std::string ordner = letzterordner;
  letzterordner = dir.path().string() + "/";
  grafikimcadordnersuchen = 5;
  letztergrafikordner.clear();
  auto lesen = [](const std::string& name) {
    std::vector<tobjekt_mincad> l;
    std::string fehler;
    EXPECT_TRUE(objektsaetzelesen({"3 & 1", "2 ## 1", name, "1 2 3 4 6 6 1 100"}, 0, l, fehler)) << fehler;
    return l.size() == 1 ? *l[0].bittmapp : tbittmap();
  };
  {
    tvktest::Meldeprotokoll p;
    const tbittmap b = lesen("/weg/q.png");
    EXPECT_TRUE(p.meldungen.empty());
    EXPECT_EQ(b.dateiname, png);
    EXPECT_TRUE(b.geladen());
  }
  {
    tvktest::Meldeprotokoll p;
    p.antworten = {2};
    const tbittmap b = lesen("/weg/r.png");
    ASSERT_EQ(p.meldungen.size(), 1u);
    EXPECT_EQ(p.meldungen[0].caption, "Bestätigen");
    EXPECT_EQ(p.meldungen[0].text, "Grafik-Datei /weg/r.png|nicht vorhanden !!|Neues Verzeichnis definieren ?|");
    EXPECT_EQ(b.dateiname, "/weg/r.png");
    EXPECT_FALSE(b.geladen());
    EXPECT_EQ(b.rb, 3.0);
  }
  {
    tvktest::Meldeprotokoll p;
    dialogskript::Skript s;
    s.dateien = {png};
    const tbittmap b = lesen("/weg/s.png");
    EXPECT_EQ(p.meldungen.size(), 1u);
    EXPECT_EQ(b.dateiname, png);
    EXPECT_TRUE(b.geladen());
    EXPECT_EQ(letztergrafikordner, dir.path().string() + "/");
  }
  grafikimcadordnersuchen = suchen;
  letzterordner = ordner;
  letztergrafikordner.clear();
}

// Pictures from folders and files whose names Windows-1252 lacks: the text
// record as a file holds it and the clipboard record name the same file again,
// loaded without a question, and saved again the lines are the same. Paths an
// older file holds as they stand read as before, a folder whose name looks
// like an escape included.
TEST_F(BildElement, PicturePathsOutsideTheCodePageComeBack) {
  const std::string png = std::string(TVK_TEST_DATA) + "/imageformats/rgba.png";
  const std::string ordner = dir.path().string() + "/";
  std::vector<std::string> pfade;
  for (const char* n : {"Ωč bilder/plan.png", "bilder/bildγ.png", "𝛾/plan.png", "ä bilder/plan.png",
                        "x\\U+03A9/plan.png"}) {
    pfade.push_back(ordner + n);
    std::filesystem::create_directories(std::filesystem::path(pfade.back()).parent_path());
    std::filesystem::copy_file(png, pfade.back());
  }
  auto alsdatei = [](const std::vector<std::string>& z) {
    std::vector<std::string> r;
    for (const std::string& s : z) r.push_back(plat::cp1252ToUtf8(plat::utf8ToCp1252(s)));
    return r;
  };
  auto satz = [](const tobjekt_mincad& o) {
    std::vector<std::string> z;
    objektsatzschreiben(o, z);
    return z;
  };
  tvktest::Meldeprotokoll p;
  for (const std::string& pfad : pfade) {
    SCOPED_TRACE(pfad);
    tobjekt_mincad o;
    o.setzeart(cl_bitmap_);
    o.bittmapp->dateiname = pfad;
    const std::vector<std::string> z = alsdatei(satz(o));
    std::vector<tobjekt_mincad> gelesen;
    std::string fehler;
    ASSERT_TRUE(objektsaetzelesen(z, 0, gelesen, fehler)) << fehler;
    ASSERT_EQ(gelesen.size(), 1u);
    EXPECT_EQ(gelesen[0].bittmapp->dateiname, pfad);
    EXPECT_TRUE(gelesen[0].bittmapp->geladen());
    EXPECT_EQ(alsdatei(satz(gelesen[0])), z);

    tklemmbrett ck;
    objektklemmschreiben(o, ck);
    ck.plusint(0);
    ASSERT_TRUE(ck.schreiben(false));
    tklemmbrett zurueck;
    ASSERT_TRUE(zurueck.lesen());
    std::vector<tobjekt_mincad> geklemmt;
    ASSERT_TRUE(objektklemmsaetzelesen(zurueck, geklemmt, fehler)) << fehler;
    ASSERT_EQ(geklemmt.size(), 1u);
    EXPECT_EQ(geklemmt[0].bittmapp->dateiname, pfad);
    EXPECT_TRUE(geklemmt[0].bittmapp->geladen());
  }
  EXPECT_TRUE(p.meldungen.empty());
  tobjekt_mincad o;
  o.setzeart(cl_bitmap_);
  o.bittmapp->dateiname = pfade[0];
  EXPECT_EQ(satz(o)[2], ordner + "\\U+03A9\\U+010D bilder/plan.png");
  // A path the code page holds is written as every earlier build wrote it.
  o.bittmapp->dateiname = pfade[3];
  EXPECT_EQ(satz(o)[2], pfade[3]);
  // The old record of version 3 as well.
  const std::string rec = dir.file("alt.rec");
  {
    plat::TextFile f;
    f.create(rec);
    for (const std::string& pfad : {pfade[1], pfade[3]}) {
      tbittmap b;
      ASSERT_TRUE(b.ladedatei(pfad, 1, 100));
      b.dateiname = pfad;
      b.save(f);
    }
    f.close();
  }
  plat::TextFile f;
  f.openRead(rec);
  for (const std::string& pfad : {pfade[1], pfade[3]}) {
    tbittmap b;
    EXPECT_TRUE(b.load(f, true, 0.0));
    EXPECT_EQ(b.dateiname, pfad);
    EXPECT_TRUE(b.geladen());
  }
  EXPECT_TRUE(p.meldungen.empty());
}

TEST_F(BildElement, OlderVersionsAndSkippedRecordsReadExactlyTheirLines) {
  const std::string png = dir.file("q.png");
  ppmschreiben(dir.file("q.ppm"));
  ASSERT_EQ(std::system(("convert " + dir.file("q.ppm") + " " + png).c_str()), 0);
  const std::string datei = dir.file("alt.rec");
  tvktest::schreibe(datei, {"1", png, "1 2 3 4", "2", png, "1.5e1 2 3 4 6 5", "3", png, "1 2 3 4 6 6 1", "2", png,
                            "1 2 3 4 90 9", "ende"});
  plat::TextFile f;
  f.openRead(datei);
  tbittmap v1, v2;
  EXPECT_TRUE(v1.load(f, true, 0.0));
  EXPECT_EQ(v1.bitmaptransparent, 5);
  EXPECT_EQ(v1.mitrahmen, 6);
  EXPECT_EQ(v1.rh, 4.0);
  EXPECT_TRUE(v2.load(f, true, 0.0));
  EXPECT_EQ(v2.rx, 15.0);
  EXPECT_EQ(v2.bitmaptransparent, 6);
  EXPECT_EQ(v2.mitrahmen, 5);
  tbittmap v3;
  v3.dummyload(f);
  // Switches other than 5 are off, so a later save writes what other readers take.
  tbittmap v4;
  EXPECT_TRUE(v4.load(f, true, 0.0));
  EXPECT_EQ(v4.bitmaptransparent, 6);
  EXPECT_EQ(v4.mitrahmen, 6);
  EXPECT_EQ(f.readLine(), "ende");
}

TEST_F(BildElement, OldRecordOfAMissingFileAsksAndKeepsItsPlace) {
  const std::string datei = dir.file("fehlt.rec");
  tvktest::schreibe(datei, {"2", "/nicht/da.png", "1 2 3 4 5 5"});
  tvktest::Meldeprotokoll m;
  m.antworten = {2};  // "nein"
  plat::TextFile f;
  f.openRead(datei);
  tbittmap b;
  EXPECT_FALSE(b.load(f, true, 0.0));
  ASSERT_EQ(m.meldungen.size(), 1u);
  EXPECT_EQ(m.meldungen[0].text, "Grafik-Datei|/nicht/da.png|nicht gefunden !|Neues Verzeichnis ?|");
  EXPECT_EQ(b.dateiname, "/nicht/da.png");
  EXPECT_EQ(b.rb, 3.0);
  EXPECT_FALSE(b.geladen());
  // Not loaded, the record writes the single line "0".
  plat::TextFile g;
  g.create(dir.file("neu.rec"));
  b.save(g);
  g.close();
  EXPECT_EQ(tvktest::zeilen(dir.file("neu.rec")), std::vector<std::string>{"0"});
}

TEST_F(BildElement, ObjectRecordsLoadTheStoredPage) {
  pdfschreiben(dir.file("q.pdf"));
  tobjekt_mincad o;
  o.setzeart(cl_bitmap_);
  ASSERT_TRUE(o.bittmapp->ladedatei(dir.file("q.pdf"), 2, 100));
  o.bittmapp->akt_pdf_page = 2;
  const std::vector<tobjekt_mincad> l = satzrunde(o);
  ASSERT_EQ(l.size(), 1u);
  const tbittmap& b = *l[0].bittmapp;
  EXPECT_EQ(b.akt_pdf_page, 2);
  ASSERT_TRUE(b.geladen());
  EXPECT_EQ(b.inhalt()->grafik->pixel(5, 5) & 0xFFFFFF, farben[7] & 0xFFFFFF);
  EXPECT_TRUE(b.sindgleich(*o.bittmapp));
}

TEST_F(BildElement, CopiesAndComparisonsIncludeThePdfPage) {
  pdfschreiben(dir.file("q.pdf"));
  tbittmap a;
  ASSERT_TRUE(a.ladedatei(dir.file("q.pdf"), 2, 100));
  a.akt_pdf_page = 2;
  a.rx = 3;
  a.mitrahmen = 5;
  tbittmap b;
  tbittmap::mycopybitmap(b, a);
  EXPECT_TRUE(b.geladen());
  EXPECT_EQ(b.akt_pdf_page, 2);
  EXPECT_TRUE(b.sindgleich(a));
  b.akt_pdf_page = 1;
  EXPECT_FALSE(b.sindgleich(a));
  // A copy of a picture whose file went missing is not loaded; the copy goes on.
  tbittmap c, d;
  c.dateiname = dir.file("fehlt.png");
  c.rx = 7;
  tbittmap::mycopybitmap(d, c);
  EXPECT_FALSE(d.geladen());
  EXPECT_EQ(d.rx, 7.0);
}

TEST_F(BildElement, DialogKeepsTheRatioAndRestoresOnCancel) {
  const std::string png = dir.file("q.png");
  ppmschreiben(dir.file("q.ppm"));
  ASSERT_EQ(std::system(("convert " + dir.file("q.ppm") + " -scale 500% " + png).c_str()), 0);  // 200 x 100
  tbittmap b;
  ASSERT_TRUE(b.ladedatei(png, 1, 100));
  b.rb = 10;
  b.rh = 7;
  int32_t hinvor = -1;
  {
    using namespace dialogskript;
    tvktest::Meldeprotokoll m;
    m.antworten = {1};  // "Breite"
    dialogskript::Skript s;
    s.schritte = {[](plat::Hwnd d) { klicke(d, "übe&rnehmen"); }, [](plat::Hwnd d) { klicke(d, "&OK"); }};
    EXPECT_TRUE(b.positioniere(hinvor, 1));
    ASSERT_EQ(m.meldungen.size(), 1u);
    EXPECT_EQ(m.meldungen[0].text, "Was beibehalten ?|");
  }
  EXPECT_EQ(hinvor, 0);
  EXPECT_DOUBLE_EQ(b.rh, 5.0);
  EXPECT_FALSE(b.bittmapsave);
  {
    using namespace dialogskript;
    dialogskript::Skript s;
    s.schritte = {[](plat::Hwnd d) {
      tippe(d, "x (links):", "99");
      klicke(d, "&mit Rahmen");
      klicke(d, "&Abbruch");
    }};
    EXPECT_FALSE(b.positioniere(hinvor, 1));
  }
  EXPECT_EQ(b.rx, 150.0);
  EXPECT_EQ(b.mitrahmen, 6);
  EXPECT_TRUE(b.geladen());
  // A new picture whose file choice is cancelled stays unloaded.
  tbittmap neu;
  {
    dialogskript::Skript s;
    EXPECT_FALSE(neu.positioniere(hinvor, 1));
  }
  EXPECT_FALSE(neu.geladen());
  // A file that is no picture: the error box, nothing placed.
  std::ofstream(dir.file("x.png")) << "nein";
  {
    dialogskript::Skript s;
    s.dateien = {dir.file("x.png")};
    tvktest::Meldeprotokoll m;
    EXPECT_FALSE(neu.positioniere(hinvor, 1));
    ASSERT_EQ(m.meldungen.size(), 1u);
    EXPECT_EQ(m.meldungen[0].text, dir.file("x.png") + "|hat kein gültiges Grafikformat !|");
    EXPECT_TRUE(m.meldungen[0].ton);
  }
  EXPECT_FALSE(neu.geladen());
}

// A sound picture beyond the size limits is placed with the reason named,
// its size and the limits, whichever loader refuses it; one within the
// limits loads however much memory its decoder asks for.
TEST_F(BildElement, PicturesBeyondTheSizeLimitsSaySo) {
  grossespng(dir.file("gross.png"));
  // 24-bit BMP headers for the platform's loader: 20000 x 10000 pixels, and
  // 2 x 33554430 stored top down (a negative height), which that loader reads
  // in a second from a file of 57 bytes.
  auto bmpschreiben = [](const std::string& name, uint32_t breite, uint32_t hoehe) {
    std::string bmp = "BM";
    auto le32 = [&bmp](uint32_t v) {
      for (int k = 0; k < 32; k += 8) bmp += char(v >> k);
    };
    le32(54 + 3);
    le32(0);
    le32(54);
    for (uint32_t v : {40u, breite, hoehe}) le32(v);
    bmp += std::string("\x01\0\x18\0", 4);
    for (int i = 0; i < 6; ++i) le32(0);
    bmp += std::string(3, '\0');
    std::ofstream(name, std::ios::binary) << bmp;
  };
  bmpschreiben(dir.file("gross.bmp"), 20000, 10000);
  bmpschreiben(dir.file("hoch.bmp"), 2, uint32_t(-33554430));
  const std::string grenzen = "Höchstens 30000 Pixel je Seite und 134217728 Pixel insgesamt.|";
  for (const auto& [datei, groesse] : std::vector<std::pair<std::string, std::string>>{
           {dir.file("gross.png"), "20000 x 20000"},
           {dir.file("gross.bmp"), "20000 x 10000"},
           {dir.file("hoch.bmp"), "2 x 33554430"}}) {
    SCOPED_TRACE(datei);
    perdialogabgelehnt(datei, "ist mit " + groesse + " Pixeln zu groß !|" + grenzen);
  }
  // 6000 x 6000 colour pixels: more than the platform decoder takes by default.
  const std::string jpg = dir.file("foto.jpg");
  ASSERT_EQ(std::system(("convert -size 6000x6000 xc:'#3060c0' -type TrueColor " + jpg).c_str()), 0);
  tbittmap b;
  EXPECT_TRUE(b.ladedatei(jpg, 1, 100));
  EXPECT_EQ(b.geturbreite(), 6000);
  EXPECT_EQ(b.geturhoehe(), 6000);
}

TEST_F(BildElement, PdfPagesThatKeepTheRendererBusyAreGivenUpWithTheReason) {
  const std::string endlos = dir.file("endlos.pdf");
  endlospdf(endlos);
  {
    Pdfgrenze grenze(1000);
    EXPECT_THROW(mypdf2bitmap.GetPages(endlos), plat::PdfPageTimedOut);
    perdialogabgelehnt(endlos, "ließ sich nicht in 1 s darstellen !|Die Datei ist beschädigt oder zu aufwendig.|");
  }
  // The renderer goes on serving sound files, and a PDF that only cannot be
  // opened says so, within the renderer's own limit: a start of the renderer
  // on a busy machine may take more than the short one.
  pdfschreiben(dir.file("q.pdf"));
  tbittmap b;
  EXPECT_TRUE(b.ladedatei(dir.file("q.pdf"), 2, 100));
  EXPECT_EQ(b.anz_pdf_pages, 2);
  std::ofstream(dir.file("kaputt.pdf"), std::ios::binary) << "%PDF-1.4\n%%EOF\n";
  EXPECT_EQ(mypdf2bitmap.GetPages(dir.file("kaputt.pdf")), 0);
}

TEST_F(BildElement, PlotFileRecordIsLittleEndian) {
  pdfschreiben(dir.file("q.pdf"));
  tbittmap b;
  ASSERT_TRUE(b.ladedatei(dir.file("q.pdf"), 2, 100));
  b.akt_pdf_page = 2;
  b.dateiname = dir.file("q.pdf");
  b.rb = 10;
  b.rh = 4;
  b.bitmaptransparent = 6;
  const std::string datei = dir.file("plot.cad");
  kernzustand.plotstream = std::make_unique<tbufstream>(datei, bufneu, 0);
  kernzustand.plotstreamoffen = 1;
  kernzustand.ausgabegeraet = geraet_plotdatei;
  b.paint(1);
  kernzustand.plotstream.reset();
  kernzustand.plotstreamoffen = 0;
  kernzustand.ausgabegeraet = geraet_bildschirm;
  std::ifstream f(datei, std::ios::binary);
  const std::string s((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  const size_t n = b.dateiname.size();
  ASSERT_EQ(s.size(), 8 + 32 + 8 + 2 * n + 8);
  auto i32 = [&](size_t p) {
    return int32_t(uint32_t(uint8_t(s[p])) | uint32_t(uint8_t(s[p + 1])) << 8 | uint32_t(uint8_t(s[p + 2])) << 16 |
                   uint32_t(uint8_t(s[p + 3])) << 24);
  };
  EXPECT_EQ(i32(0), 5);
  EXPECT_EQ(i32(4), 0);
  EXPECT_EQ(i32(40), 6);
  EXPECT_EQ(i32(44), int32_t(n));
  EXPECT_EQ(s[48], b.dateiname[0]);
  EXPECT_EQ(s[49], '\0');
  EXPECT_EQ(i32(48 + 2 * n), 2);
  EXPECT_EQ(i32(52 + 2 * n), 2);
}

namespace {

// A Windows metafile with a placeable header: a window of 100 x 50 units
// filled by one red rectangle without outline, at 100 units an inch.
std::string wmfrechteck() {
  std::string b;
  auto w16 = [&](unsigned v) { b += char(v & 255), b += char((v >> 8) & 255); };
  auto w32 = [&](uint32_t v) { w16(v & 0xFFFF), w16(v >> 16); };
  w32(0x9AC6CDD7u);
  w16(0);
  for (unsigned v : {0u, 0u, 100u, 50u}) w16(v);
  w16(100);
  w32(0);
  uint16_t summe = 0;
  for (size_t i = 0; i < 20; i += 2) summe ^= uint16_t(uint8_t(b[i]) | uint8_t(b[i + 1]) << 8);
  w16(summe);
  std::string r;
  auto satz = [&](unsigned funktion, std::initializer_list<unsigned> werte) {
    std::string s;
    const uint32_t groesse = 3 + uint32_t(werte.size());
    for (unsigned v : {unsigned(groesse & 0xFFFF), unsigned(groesse >> 16), funktion}) s += char(v & 255), s += char(v >> 8);
    for (unsigned v : werte) s += char(v & 255), s += char((v >> 8) & 255);
    r += s;
  };
  satz(0x020B, {0, 0});                  // SETWINDOWORG y, x
  satz(0x020C, {50, 100});               // SETWINDOWEXT y, x
  satz(0x02FC, {0, 0x00FF, 0x0000, 0});  // CREATEBRUSHINDIRECT solid, red
  satz(0x012D, {0});                     // SELECTOBJECT brush
  satz(0x02FA, {5, 0, 0, 0, 0});         // CREATEPENINDIRECT null pen
  satz(0x012D, {1});                     // SELECTOBJECT pen
  satz(0x041B, {50, 100, 0, 0});         // RECTANGLE bottom, right, top, left
  satz(0x0000, {});
  w16(1);
  w16(9);
  w16(0x0300);
  w32(uint32_t(9 + r.size() / 2));
  w16(2);
  w32(8);
  w16(0);
  return b + r;
}

}  // namespace

TEST_F(BildElement, WindowsMetafilesArePaintedByTheirReader) {
  const std::string datei = dir.file("rot.wmf");
  std::ofstream(datei, std::ios::binary) << wmfrechteck();
  tbittmap b;
  ASSERT_TRUE(b.ladedatei(datei, 1, 100));
  EXPECT_TRUE(b.binwmf);
  EXPECT_GT(b.geturbreite(), 0);
  EXPECT_NEAR(double(b.geturhoehe()) / b.geturbreite(), 0.5, 0.05);
  platzieren(b);
  b.bitmaptransparent = 6;
  b.paint(1);
  EXPECT_TRUE(nahe(plat::getPixel(aktdc, b.aktx + b.aktbreite / 2, b.akty + b.akthoehe / 2), plat::rgb(255, 0, 0)));
}

namespace {

// The first strip of a little-endian TIFF cut to half its length: the JPEG
// data of that strip then ends early.
void ersterstreifenhalb(std::string& t) {
  auto u16 = [&](size_t at) { return uint32_t(uint8_t(t[at])) | uint32_t(uint8_t(t[at + 1])) << 8; };
  auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
  ASSERT_EQ(t.substr(0, 2), "II");
  const size_t ifd = u32(4);
  for (uint32_t k = 0, n = u16(ifd); k < n; ++k) {
    const size_t e = ifd + 2 + 12 * k;
    if (u16(e) != 279) continue;
    const bool kurz = u16(e + 2) == 3;
    const size_t wert = u32(e + 4) == 1 || (kurz && u32(e + 4) == 2) ? e + 8 : u32(e + 8);
    const uint32_t laenge = kurz ? u16(wert) : u32(wert);
    t[wert] = char(laenge / 2);
    t[wert + 1] = char(laenge / 2 >> 8);
    if (!kurz) t[wert + 2] = t[wert + 3] = 0;
    return;
  }
  FAIL() << "no strip byte counts";
}

}  // namespace

// One file of every format the picture element takes, placed the way the
// user places it: a new picture, the file chosen in the picture dialog, OK.
TEST_F(BildElement, EveryFormatIsPlacedThroughThePictureDialog) {
  const std::string ppm = dir.file("q.ppm");
  ppmschreiben(ppm);
  auto magick = [&](const std::string& optionen, const std::string& ziel) {
    ASSERT_EQ(std::system(("convert " + ppm + " " + optionen + " " + dir.file(ziel)).c_str()), 0) << ziel;
  };
  for (const char* e : {"png", "bmp", "gif", "pcx", "sgi", "psd", "pgm", "pbm", "ico"}) magick("", std::string("q.") + e);
  magick("-quality 98", "q.jpg");
  magick("-compress lzw", "q.tif");
  // This ImageMagick stores a Targa's rows top first under a descriptor that
  // says bottom up, so netpbm reads its files upside down: flipped first,
  // the file reads the right way up.
  magick("-flip", "q.tga");
  magick("-colorspace gray", "grau.tga");
  // True-colour and grey Targa as ImageMagick writes them: no colour map
  // and a colour-map entry size of 0.
  for (const char* f : {"q.tga", "grau.tga"}) {
    std::ifstream t(dir.file(f), std::ios::binary);
    char kopf[18] = {};
    t.read(kopf, 18);
    ASSERT_EQ(kopf[1], 0) << f;
    ASSERT_EQ(kopf[7], 0) << f;
  }
  pdfschreiben(dir.file("q.pdf"));
  emfschreiben(dir.file("q.emf"));
  std::ofstream(dir.file("q.wmf"), std::ios::binary) << wmfrechteck();
  // Formats no outside tool here writes: the readers' stored pictures.
  const std::string daten = std::string(TVK_TEST_DATA) + "/imageformats/";
  for (const auto& [quelle, ziel] : std::vector<std::pair<std::string, std::string>>{
           {"small.rla", "q.rla"}, {"small.cel", "q.cel"}, {"v3rgb.psp", "q.psp"}, {"small.eps", "q.eps"}})
    std::filesystem::copy_file(daten + quelle, dir.file(ziel));
  auto lesen = [&](const std::string& name) {
    std::ifstream f(daten + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), {});
  };
  // The Photo-CD harness's seed spread over a whole image pack: 6144 header
  // bytes, then its rest repeated over the base image.
  {
    const std::string s = lesen("rotated.pcdf");
    const size_t kopf = 6144, bild = 96 * 2048, voll = bild + 768 * 512 * 3 / 2;
    ASSERT_GT(s.size(), 1 + kopf);
    std::string pack(voll, '\0');
    pack.replace(0, kopf, s, 1, kopf);
    const std::string rest = s.substr(1 + kopf);
    for (size_t i = bild; i < voll; i += rest.size()) pack.replace(i, std::min(rest.size(), voll - i), rest, 0);
    std::ofstream(dir.file("q.pcd"), std::ios::binary) << pack;
  }
  // The CUT harness's seed: the palette file's length, the palette file and
  // the picture, which loads with its palette file beside it.
  {
    const std::string s = lesen("small.cutf");
    ASSERT_GE(s.size(), 2u);
    const size_t n = uint8_t(s[0]) | size_t(uint8_t(s[1])) << 8;
    ASSERT_LE(n + 2, s.size());
    std::ofstream(dir.file("q.pal"), std::ios::binary) << s.substr(2, n);
    std::ofstream(dir.file("q.cut"), std::ios::binary) << s.substr(2 + n);
  }

  struct Fall {
    const char* datei;
    int toleranz;  // -1: other content than the blocks
  };
  const Fall faelle[] = {{"q.png", 0},  {"q.bmp", 0},  {"q.gif", 0},  {"q.pcx", 0},  {"q.sgi", 0},  {"q.psd", 0},
                         {"q.ppm", 0},  {"q.ico", 0},  {"q.jpg", 24}, {"q.tif", 0},  {"q.tga", 0},  {"q.pdf", 16},
                         {"q.emf", 8},  {"q.pgm", -1}, {"q.pbm", -1}, {"grau.tga", -1}, {"q.wmf", -1}, {"q.cut", -1},
                         {"q.rla", -1}, {"q.cel", -1}, {"q.psp", -1}, {"q.pcd", -1}, {"q.eps", -1}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.datei);
    tbittmap b;
    int32_t hinvor = -1;
    {
      tvktest::Meldeprotokoll m;
      dialogskript::Skript s;
      s.dateien = {dir.file(f.datei)};
      s.schritte = {[](plat::Hwnd d) { dialogskript::klicke(d, "&OK"); }};
      EXPECT_TRUE(b.positioniere(hinvor, 1));
      EXPECT_TRUE(m.meldungen.empty());
    }
    ASSERT_TRUE(b.geladen());
    EXPECT_EQ(b.dateiname, dir.file(f.datei));
    EXPECT_GT(b.geturbreite(), 0);
    EXPECT_GT(b.geturhoehe(), 0);
    if (f.toleranz < 0) continue;
    EXPECT_NEAR(b.geturbreite(), QW, 1);
    EXPECT_NEAR(b.geturhoehe(), QH, 1);
    plat::Hbrush w = plat::createSolidBrush(plat::rgb(255, 255, 255));
    plat::fillRect(aktdc, {0, 0, W, H}, w);
    plat::deleteObject(w);
    platzieren(b);
    b.bitmaptransparent = 6;
    b.paint(1);
    vergleichen(b, f.toleranz, f.datei);
  }
}

// A JPEG strip of a TIFF that ends early: the picture loads with what was
// decoded, and the user sees the reader's warning.
TEST_F(BildElement, DamagedJpegStripOfATiffWarns) {
  ppmschreiben(dir.file("q.ppm"));
  ASSERT_EQ(std::system(("convert " + dir.file("q.ppm") + " -compress jpeg " + dir.file("q.tif")).c_str()), 0);
  std::string t;
  {
    std::ifstream f(dir.file("q.tif"), std::ios::binary);
    t.assign(std::istreambuf_iterator<char>(f), {});
  }
  ersterstreifenhalb(t);
  std::ofstream(dir.file("kaputt.tif"), std::ios::binary) << t;
  tbittmap b;
  int32_t hinvor = -1;
  tvktest::Meldeprotokoll m;
  dialogskript::Skript s;
  s.dateien = {dir.file("kaputt.tif")};
  s.schritte = {[](plat::Hwnd d) { dialogskript::klicke(d, "&OK"); }};
  EXPECT_TRUE(b.positioniere(hinvor, 1));
  EXPECT_TRUE(b.geladen());
  ASSERT_GE(m.meldungen.size(), 1u);
  EXPECT_EQ(m.meldungen[0].caption, "Warning");
  EXPECT_EQ(m.meldungen[0].typ & 0xF0u, uint32_t(plat::MB_ICONWARNING));
  bool ende = false;
  for (const auto& x : m.meldungen) ende = ende || x.text.find("Unexpected end of input") != std::string::npos;
  EXPECT_TRUE(ende);
}

// A damaged metafile in a drawing never reaches the drawing library: the
// object keeps its place as a placeholder frame and the user is told.
TEST_F(BildElement, DamagedMetafilesBecomePlaceholdersWithAMessage) {
  const std::string datei = dir.file("q.emf");
  emfschreiben(datei);
  tobjekt_mincad o;
  o.setzeart(cl_bitmap_);
  ASSERT_TRUE(o.bittmapp->ladedatei(datei, 1, 100));
  std::vector<std::string> z;
  objektsatzschreiben(o, z);
  const std::string gut = plat::readFileBytes(datei);
  auto satz32 = [](std::string& f, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) f[at + size_t(i)] = char(v >> (8 * i));
  };
  auto lies32 = [](const std::string& f, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | uint8_t(f[at + size_t(i)]);
    return v;
  };
  // The end-of-file record claims more bytes than the file has; the first
  // pen is made at an index past the handle table.
  size_t stift = 0;
  for (size_t pos = 0; pos + 8 <= gut.size() && !stift; pos += lies32(gut, pos + 4))
    if (lies32(gut, pos) == 95) stift = pos;  // EMR_EXTCREATEPEN
  ASSERT_GT(stift, 0u);
  std::string ueberdasende = gut, ueberdietabelle = gut;
  satz32(ueberdasende, gut.size() - 16, 4000);
  satz32(ueberdietabelle, stift + 8, lies32(gut, 56) & 0xFFFF);
  for (const std::string& schaden : {ueberdasende, ueberdietabelle}) {
    ASSERT_NE(schaden, gut);
    plat::writeFileBytes(datei, schaden);
    tvktest::Meldeprotokoll m;
    std::vector<tobjekt_mincad> l;
    std::string fehler;
    ASSERT_TRUE(objektsaetzelesen(z, 0, l, fehler)) << fehler;
    ASSERT_EQ(l.size(), 1u);
    tbittmap& b = *l[0].bittmapp;
    EXPECT_FALSE(b.geladen());
    ASSERT_EQ(m.meldungen.size(), 1u);
    EXPECT_EQ(m.meldungen[0].text, datei + "|hat kein gültiges Grafikformat !|");
    platzieren(b);
    b.paint(1);
    int32_t x1, y1, x2, y2;
    ASSERT_TRUE(weltzupixel(b.rx, b.ry, x1, y1) && weltzupixel(b.rechterand(), b.ry - b.rh, x2, y2));
    EXPECT_FALSE(weiss((x1 + x2) / 2, (y1 + y2) / 2));
    EXPECT_TRUE(weiss((x1 + x2) / 2, y1 + 8));
  }
}

// Every stored picture the readers take shows, placed as an element, the
// reader's own pixels at 1:1, each of its pixel formats: the display picture
// is made from the decoded rows without changing a colour.
TEST_F(BildElement, ElementShowsTheReadersPixelsInEveryFormat) {
  int gelesen = 0;
  for (const auto& e : std::filesystem::directory_iterator(std::string(TVK_TEST_DATA) + "/imageformats")) {
    const std::string name = e.path().string();
    tbittmap b;
    if (!b.ladedatei(name, 1, 100) || !b.inhalt()->grafik) continue;
    SCOPED_TRACE(name);
    const plat::Bitmap& g = *b.inhalt()->grafik;
    const int w = std::min(g.width(), 200), h = std::min(g.height(), 200);
    std::vector<uint32_t> zeile(size_t(g.width()));
    plat::Hdc dc = plat::createImageDC(w, h, plat::rgb(255, 255, 255));
    plat::stretchBitmapRop(dc, 0, 0, g.width(), g.height(), b.inhalt()->bild, plat::SRCCOPY);
    int falsch = 0;
    for (int y = 0; y < h; ++y) {
      g.rowToArgb(y, zeile.data());
      for (int x = 0; x < w; ++x) {
        const uint32_t p = zeile[size_t(x)];
        const uint32_t a = p >> 24;
        if (a != 255 && a != 0) continue;  // blending's rounding is Qt's
        const plat::ColorRef soll =
            a == 0 ? plat::rgb(255, 255, 255) : plat::rgb(uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p));
        if (plat::getPixel(dc, x, y) != soll && ++falsch <= 3) ADD_FAILURE() << "pixel " << x << "," << y;
      }
    }
    EXPECT_EQ(falsch, 0);
    plat::deleteDC(dc);
    ++gelesen;
  }
  EXPECT_GE(gelesen, 25);
}

// After any picture was painted, a PDF page is drawn on a machine of two
// cores as on one of many: the renderer never starts as a copy of the
// program with the state of its threads.
TEST_F(BildElement, PdfPageAfterAPaintedPictureOnTwoCores) {
  cpu_set_t alle, zwei;
  ASSERT_EQ(sched_getaffinity(0, sizeof alle, &alle), 0);
  CPU_ZERO(&zwei);
  for (int c = 0, n = 0; c < CPU_SETSIZE && n < 2; ++c)
    if (CPU_ISSET(c, &alle)) CPU_SET(c, &zwei), ++n;
  ASSERT_EQ(sched_setaffinity(0, sizeof zwei, &zwei), 0);
  struct Kerne {
    cpu_set_t s;
    ~Kerne() { sched_setaffinity(0, sizeof s, &s); }
  } zurueck{alle};
  Pdfgrenze grenze(10000);
  plat::Hdc klein = plat::createImageDC(16, 8, plat::rgb(200, 30, 30));
  ASSERT_TRUE(plat::saveDCImage(klein, dir.file("klein.png")));
  plat::deleteDC(klein);
  tbittmap bild;
  ASSERT_TRUE(bild.ladedatei(dir.file("klein.png"), 1, 100));
  bild.rx = 5;
  bild.ry = 95;
  bild.rb = 140;
  bild.rh = 90;
  bild.paint(1);
  zweiseitenpdf(dir.file("zwei.pdf"));
  for (int32_t seite : {1, 2}) {
    const auto anfang = std::chrono::steady_clock::now();
    tbittmap b;
    EXPECT_TRUE(b.ladedatei(dir.file("zwei.pdf"), seite, 100)) << seite;
    EXPECT_LT(std::chrono::steady_clock::now() - anfang, std::chrono::seconds(3)) << seite;
    EXPECT_EQ(b.geturbreite(), seite == 1 ? 300 : 150) << seite;
    b.paint(1);
  }
}

// The page a picture shows is the page it stores, and its box has that
// page's proportions: loaded at a page, after the dialog's file button and
// read back.
TEST_F(BildElement, ThePageShownIsThePageStored) {
  const std::string pdf = dir.file("zwei.pdf");
  zweiseitenpdf(pdf);
  tobjekt_mincad o;
  o.setzeart(cl_bitmap_);
  tbittmap& b = *o.bittmapp;
  ASSERT_TRUE(b.ladedatei(pdf, 2, 100));
  EXPECT_EQ(b.akt_pdf_page, 2);
  EXPECT_EQ(b.geturbreite(), 150);
  EXPECT_EQ(b.geturhoehe(), 300);
  EXPECT_EQ(b.inhalt()->grafik->pixel(75, 150) & 0xFFFFFF, 0x0000FFu);
  b.rb = 30;
  b.rh = 60;
  // A page beyond a document of one page shows its first, and says so.
  {
    const std::vector<uint32_t> a = quelle();
    ASSERT_TRUE(plat::writeImagePdf(dir.file("eine.pdf"), QW, QH, {a.data()}, 300));
    tbittmap e;
    ASSERT_TRUE(e.ladedatei(dir.file("eine.pdf"), 2, 100));
    EXPECT_EQ(e.akt_pdf_page, 1);
  }
  // The file button chooses the same file: its first page, in a box of its proportions.
  int32_t hinvor = -1;
  {
    tvktest::Meldeprotokoll m;
    dialogskript::Skript s;
    s.dateien = {pdf};
    s.schritte = {[](plat::Hwnd d) { plat::user::click(dialogskript::el(d, 1)); },
                  [](plat::Hwnd d) { dialogskript::klicke(d, "&OK"); }};
    EXPECT_TRUE(b.positioniere(hinvor, 1));
    EXPECT_TRUE(m.meldungen.empty());
  }
  EXPECT_EQ(b.akt_pdf_page, 1);
  EXPECT_EQ(b.geturbreite(), 300);
  EXPECT_DOUBLE_EQ(b.rh, 15.0);
  const std::vector<tobjekt_mincad> l = satzrunde(o);
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].bittmapp->akt_pdf_page, 1);
  EXPECT_EQ(l[0].bittmapp->geturbreite(), 300);
  EXPECT_DOUBLE_EQ(l[0].bittmapp->rh / l[0].bittmapp->rb, 0.5);
}

// A file the picture dialog refuses changes nothing: the picture that was
// there stays with its file and box, of a new picture as of one placed before.
TEST_F(BildElement, ARefusedFileInTheDialogKeepsThePicture) {
  const std::string png = dir.file("q.png"), gross = dir.file("gross.png");
  ppmschreiben(dir.file("q.ppm"));
  ASSERT_EQ(std::system(("convert " + dir.file("q.ppm") + " " + png).c_str()), 0);
  grossespng(gross);
  for (bool neu : {true, false}) {
    SCOPED_TRACE(neu ? "new" : "placed");
    tbittmap b;
    if (!neu) {
      ASSERT_TRUE(b.ladedatei(png, 1, 100));
      b.rb = 20;
      b.rh = 10;
    }
    int32_t hinvor = -1;
    tvktest::Meldeprotokoll m;
    dialogskript::Skript s;
    s.dateien = neu ? std::vector<std::string>{png, gross} : std::vector<std::string>{gross};
    s.schritte = {[](plat::Hwnd d) { plat::user::click(dialogskript::el(d, 1)); },
                  [](plat::Hwnd d) { dialogskript::klicke(d, "&OK"); }};
    EXPECT_TRUE(b.positioniere(hinvor, 1));
    ASSERT_EQ(m.meldungen.size(), 1u);
    EXPECT_EQ(m.meldungen[0].zeilen().at(1), "ist mit 20000 x 20000 Pixeln zu groß !");
    ASSERT_TRUE(b.geladen());
    EXPECT_EQ(b.dateiname, png);
    EXPECT_EQ(b.geturbreite(), QW);
    EXPECT_DOUBLE_EQ(b.rh / b.rb, 0.5);
  }
}

// A picture that cannot be shown now keeps everything it stores, shows an
// empty frame and is shown again once its file is sound: for each way a
// load fails.
TEST_F(BildElement, APictureThatCannotBeShownIsNeverLost) {
  const std::string png = dir.file("q.png");
  ppmschreiben(dir.file("q.ppm"));
  ASSERT_EQ(std::system(("convert " + dir.file("q.ppm") + " " + png).c_str()), 0);
  struct Fall {
    const char* was;
    std::string datei;
    std::function<void(const std::string&)> schaden;  // nullptr: the file is missing
    int32_t seite, breite;                             // once sound
    int grenze = 0;                                    // the renderer's time limit in ms (0: its own)
  };
  const Fall faelle[] = {
      {"missing", dir.file("fehlt.pdf"), nullptr, 2, 150},
      {"damaged", dir.file("kaputt.pdf"),
       [](const std::string& d) { std::ofstream(d, std::ios::binary) << "%PDF-1.4\n1 0 obj << /Type"; }, 2, 150},
      {"too large", dir.file("gross.png"), grossespng, 1, QW},
      {"too large a page", dir.file("riesig.pdf"),
       [](const std::string& d) {
         pdfausobjekten(d, {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 7300 7300] >>"});
       },
       2, 150},
      {"not drawn in time", dir.file("endlos.pdf"), endlospdf, 2, 150, 1000},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    if (f.schaden) f.schaden(f.datei);
    const std::vector<std::string> satz = {"3 & 4", "2 ## 1", f.datei,
                                           "12.500000 80.000000 30.000000 15.000000 6 5 " + std::to_string(f.seite) +
                                               " 100"};
    std::vector<tobjekt_mincad> l;
    std::string fehler;
    auto grenze = std::make_unique<Pdfgrenze>(f.grenze);
    {
      tvktest::Meldeprotokoll m;
      m.antworten = {2};  // no other folder for a missing file
      ASSERT_TRUE(objektsaetzelesen(satz, 0, l, fehler)) << fehler;
      EXPECT_EQ(m.meldungen.size(), 1u);
    }
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].ebene, 4);
    const tbittmap& b = *l[0].bittmapp;
    EXPECT_FALSE(b.geladen());
    EXPECT_EQ(b.dateiname, f.datei);
    EXPECT_EQ(b.akt_pdf_page, f.seite);
    EXPECT_EQ(std::vector<double>({b.rx, b.ry, b.rb, b.rh}), std::vector<double>({12.5, 80, 30, 15}));
    plat::Hbrush w = plat::createSolidBrush(plat::rgb(255, 255, 255));
    plat::fillRect(aktdc, {0, 0, W, H}, w);
    plat::deleteObject(w);
    l[0].bittmapp->paint(1);
    int32_t x1, y1, x2, y2;
    ASSERT_TRUE(weltzupixel(b.rx, b.ry, x1, y1) && weltzupixel(b.rechterand(), b.ry - b.rh, x2, y2));
    EXPECT_FALSE(weiss((x1 + x2) / 2, (y1 + y2) / 2));
    EXPECT_TRUE(weiss((x1 + x2) / 2, y1 + 8));
    // Its dialog, given a sound file and then cancelled, leaves it as it was.
    {
      int32_t hinvor = -1;
      dialogskript::Skript s;
      s.dateien = {png};
      s.schritte = {[](plat::Hwnd d) { dialogskript::klicke(d, "&Abbruch"); }};
      EXPECT_FALSE(l[0].bittmapp->positioniere(hinvor, 4));
    }
    EXPECT_FALSE(b.geladen());
    std::vector<std::string> gespeichert;
    objektsatzschreiben(l[0], gespeichert);
    EXPECT_EQ(gespeichert, satz);
    // The file sound again: the picture is back at its page.
    grenze.reset();
    std::filesystem::remove(f.datei);
    if (f.seite == 2)
      zweiseitenpdf(f.datei);
    else
      std::filesystem::copy_file(png, f.datei);
    ASSERT_TRUE(objektsaetzelesen(gespeichert, 0, l, fehler)) << fehler;
    ASSERT_EQ(l.size(), 1u);
    EXPECT_TRUE(l[0].bittmapp->geladen());
    EXPECT_EQ(l[0].bittmapp->akt_pdf_page, f.seite);
    EXPECT_EQ(l[0].bittmapp->geturbreite(), f.breite);
    EXPECT_EQ(l[0].ebene, 4);
  }
}

// A PDF page that cannot be shown names why, in the dialog each time and
// for each picture of a drawing: a damaged file, a missing renderer, one that
// breaks off or answers nonsense, a page not drawn in time. A page too large
// for the limits keeps its box.
TEST_F(BildElement, APdfThatFailsNamesTheReasonEveryTime) {
  const std::string kaputt = dir.file("kaputt.pdf"), endlos = dir.file("endlos.pdf"), riesig = dir.file("riesig.pdf"),
                    gut = dir.file("gut.pdf");
  pdfschreiben(gut);
  std::ofstream(kaputt, std::ios::binary) << "%PDF-1.4\n1 0 obj << /Type";
  endlospdf(endlos);
  pdfausobjekten(riesig, {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                          "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 7300 7300] >>"});
  // Stand-ins for the renderer program.
  auto programm = [&](const std::string& name, const std::string& rumpf) {
    const std::string p = dir.file(name);
    std::ofstream(p) << "#!/bin/sh\n" << rumpf << "\n";
    std::filesystem::permissions(p, std::filesystem::perms::owner_all);
    return p;
  };
  const std::string abbruch = programm("abbruch.sh", "exit 1"), unsinn = programm("unsinn.sh", "printf 'kein Kopf' >&3");
  const std::string renderer = "PDF-Renderer (tvk_pdfseite)";
  struct Fall {
    const char* was;
    std::string datei;
    std::optional<std::string> programm;  // nullopt: the built renderer
    std::string grund;
    int grenze = 0;  // the renderer's time limit in ms (0: its own)
  };
  const Fall faelle[] = {
      {"damaged", kaputt, std::nullopt, "ist beschädigt oder keine PDF-Datei !|"},
      {"no renderer", gut, std::string(), "kann nicht dargestellt werden:|kein " + renderer + " vorhanden !|"},
      {"renderer breaks off", gut, abbruch, "kann nicht dargestellt werden:|der " + renderer + " ist ausgefallen !|"},
      {"renderer answers nonsense", gut, unsinn,
       "kann nicht dargestellt werden:|der " + renderer + " ist ausgefallen !|"},
      {"not drawn in time", endlos, std::nullopt,
       "ließ sich nicht in 1 s darstellen !|Die Datei ist beschädigt oder zu aufwendig.|", 500},
      {"too large", riesig, std::nullopt, "Auflösung zu groß!|"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    Pdfrenderer statt(f.programm);
    Pdfgrenze grenze(f.grenze);
    for (int mal = 0; mal < 2; ++mal) perdialogabgelehnt(f.datei, f.grund);
    // A drawing of three such pictures: one box each, with the reason.
    std::vector<std::string> saetze;
    for (int k = 0; k < 3; ++k)
      for (const std::string& z : {std::string("3 & 1"), std::string("2 ## 1"), f.datei,
                                   std::string("12.500000 80.000000 30.000000 15.000000 6 5 1 100")})
        saetze.push_back(z);
    std::vector<tobjekt_mincad> l;
    std::string fehler;
    tvktest::Meldeprotokoll m;
    ASSERT_TRUE(objektsaetzelesen(saetze, 0, l, fehler)) << fehler;
    ASSERT_EQ(l.size(), 3u);
    ASSERT_EQ(m.meldungen.size(), 3u);
    for (const auto& meldung : m.meldungen) EXPECT_EQ(meldung.text, f.datei + "|" + f.grund);
  }
  // The built renderer serves sound files again.
  tbittmap b;
  EXPECT_TRUE(b.ladedatei(gut, 2, 100));
}

namespace {

// An image of 24-bit pixels read from a binary PPM; empty when it is none.
struct Ppm {
  int breite = 0, hoehe = 0;
  std::string pixel;
  plat::ColorRef at(int x, int y) const {
    const size_t i = (size_t(y) * size_t(breite) + size_t(x)) * 3;
    return plat::rgb(uint8_t(pixel[i]), uint8_t(pixel[i + 1]), uint8_t(pixel[i + 2]));
  }
};
Ppm ppmlesen(const std::string& datei) {
  std::ifstream f(datei, std::ios::binary);
  std::string magie;
  Ppm p;
  int maximum = 0;
  if (!(f >> magie >> p.breite >> p.hoehe >> maximum) || magie != "P6" || maximum != 255) return {};
  f.get();
  p.pixel.assign(std::istreambuf_iterator<char>(f), {});
  if (p.pixel.size() != size_t(p.breite) * size_t(p.hoehe) * 3) return {};
  return p;
}

// A picture of the source's size, white but for a black and a blue band and
// a block in the source's colours: drawn with AND, the drawing below shows
// through its white and darkens under the rest.
uint32_t obenfarbe(int x, int y) {
  if (y >= 10 && y < 16) return 0xFF000000;
  if (x >= 60 && x < 68) return 0xFF2040E0;
  if (x >= 10 && x < 40 && y >= 25 && y < 45) return blockfarbe(x * 2, y);
  return 0xFFFFFFFF;
}

plat::Rect ort(const tbittmap& b) { return {b.aktx, b.akty, b.aktx + b.aktbreite, b.akty + b.akthoehe}; }

void BildElement::bilddateien() {
  ppmschreiben(dir.file("unter.ppm"));
  ASSERT_EQ(std::system(("convert " + dir.file("unter.ppm") + " " + dir.file("unter.png")).c_str()), 0);
  std::vector<uint32_t> oben(size_t(QW) * QH);
  {
    std::ofstream f(dir.file("oben.ppm"), std::ios::binary);
    f << "P6\n" << QW << " " << QH << "\n255\n";
    for (int y = 0; y < QH; ++y)
      for (int x = 0; x < QW; ++x) {
        const uint32_t c = obenfarbe(x, y);
        oben[size_t(y) * QW + size_t(x)] = c;
        f.put(char(c >> 16)).put(char(c >> 8)).put(char(c));
      }
  }
  ASSERT_EQ(std::system(("convert " + dir.file("oben.ppm") + " " + dir.file("oben.png")).c_str()), 0);
  ASSERT_EQ(std::system(("convert " + dir.file("oben.ppm") + " -quality 98 " + dir.file("oben.jpg")).c_str()), 0);
  ASSERT_TRUE(plat::writeImagePdf(dir.file("oben.pdf"), QW, QH, {oben.data()}, 300));
  plat::Hdc dc = plat::createMetafileDC(QW, QH, "Bildtest");
  for (int y = 0; y < QH; ++y)
    for (int x = 0; x < QW;) {
      int bis = x + 1;
      while (bis < QW && obenfarbe(bis, y) == obenfarbe(x, y)) ++bis;
      const uint32_t c = obenfarbe(x, y);
      plat::Hbrush b = plat::createSolidBrush(plat::rgb(uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)));
      plat::fillRect(dc, {x, y, bis, y + 1}, b);
      plat::deleteObject(b);
      x = bis;
    }
  std::ofstream(dir.file("oben.emf"), std::ios::binary) << plat::closeMetafileDC(dc).emf;
}

void BildElement::wiegesehen(const std::function<void()>& zeichnen,
                             const std::function<std::vector<plat::Rect>()>& stellen) {
  const plat::Hdc bildschirm = aktdc;
  // The drawing after a black mark that finds the place on the page.
  auto malen = [&](plat::Hdc dc) {
    stifteundregionenfreigeben();
    aktdc = dc;
    plat::Hbrush schwarz = plat::createSolidBrush(plat::rgb(0, 0, 0));
    plat::fillRect(dc, {4, 4, 24, 24}, schwarz);
    plat::deleteObject(schwarz);
    zeichnen();
    stifteundregionenfreigeben();
    aktdc = bildschirm;
  };
  plat::Hbrush w = plat::createSolidBrush(plat::rgb(255, 255, 255));
  plat::fillRect(bildschirm, {0, 0, W, H}, w);
  plat::deleteObject(w);
  malen(bildschirm);
  // The screen's pixels of the places that are checked.
  struct Soll {
    int x, y;
    plat::ColorRef farbe;
  };
  std::vector<Soll> soll;
  std::vector<bool> gesehen(size_t(W) * H);
  size_t flaeche = 0;
  for (const plat::Rect& r : stellen()) {
    for (int y = std::max(0, r.top); y < std::min(H, r.bottom); ++y)
      for (int x = std::max(0, r.left); x < std::min(W, r.right); ++x) {
        if (gesehen[size_t(y) * W + size_t(x)]) continue;
        gesehen[size_t(y) * W + size_t(x)] = true;
        ++flaeche;
        const plat::ColorRef c = plat::getPixel(bildschirm, x, y);
        bool eben = true;
        for (int dy = -3; dy <= 3 && eben; ++dy)
          for (int dx = -3; dx <= 3 && eben; ++dx) eben = nahe(plat::getPixel(bildschirm, x + dx, y + dy), c, 8);
        if (eben) soll.push_back({x, y, c});
      }
  }
  ASSERT_GT(soll.size(), flaeche / 2);
  auto vergleich = [&](const std::function<plat::ColorRef(int, int)>& seite, int ox, int oy) {
    int falsch = 0;
    for (const Soll& s : soll)
      if (!nahe(seite(s.x + ox, s.y + oy), s.farbe, 40) && ++falsch <= 3)
        ADD_FAILURE() << "pixel " << s.x << "," << s.y << ": " << std::hex << seite(s.x + ox, s.y + oy)
                      << " instead of " << s.farbe;
    EXPECT_EQ(falsch, 0);
  };
  struct Pdfziel : tvktest::Responder {
    std::string ziel;
    std::string fileDialog(plat::FileDialogRequest&) override { return ziel; }
  };
  // The PDF printer's page at its own resolution, from the mark on.
  {
    SCOPED_TRACE("printed page");
    plat::DevMode m;
    plat::DevNames n;
    ASSERT_TRUE(plat::printerSelection(plat::pdfPrinterName, m, n));
    plat::Hdc drucker = plat::createPrinterDC(n, &m);
    ASSERT_TRUE(drucker);
    const int dpi = plat::getDeviceCaps(drucker, plat::LOGPIXELSX);
    Pdfziel antwort;
    antwort.ziel = dir.file("seite.pdf");
    ASSERT_GT(plat::startDoc(drucker, "Bild"), 0);
    ASSERT_GT(plat::startPage(drucker), 0);
    malen(drucker);
    ASSERT_GT(plat::endPage(drucker), 0);
    ASSERT_GT(plat::endDoc(drucker), 0);
    plat::deleteDC(drucker);
    ASSERT_EQ(std::system(("LC_ALL=C pdftoppm -r " + std::to_string(dpi) + " -f 1 -l 1 -x 0 -y 0 -W " +
                           std::to_string(W + 400) + " -H " + std::to_string(H + 400) + " -singlefile '" +
                           antwort.ziel + "' '" + dir.file("seite") + "'")
                              .c_str()),
              0);
    const Ppm seite = ppmlesen(dir.file("seite.ppm"));
    ASSERT_GT(seite.breite, 0);
    int ox = -1, oy = -1;
    for (int y = 0; y < 400 && oy < 0; ++y)
      for (int x = 0; x < 400 && oy < 0; ++x)
        if (nahe(seite.at(x, y), 0, 60) && nahe(seite.at(x + 10, y + 10), 0, 20)) ox = x - 4, oy = y - 4;
    ASSERT_GE(ox, 0) << "no mark on the page";
    vergleich([&](int x, int y) { return seite.at(x, y); }, ox, oy);
  }
  // The metafile of a file and the clipboard's, read back by the EMF reader.
  for (bool nurdatei : {true, false}) {
    SCOPED_TRACE(nurdatei ? "metafile" : "clipboard metafile");
    plat::Hdc rec = plat::createMetafileDC(W, H, "QRV", nurdatei);
    ASSERT_TRUE(rec);
    malen(rec);
    std::ofstream(dir.file("seite.emf"), std::ios::binary) << plat::closeMetafileDC(rec).emf;
    std::string svg;
    int sw = 0, sh = 0;
    ASSERT_TRUE(plat::readMetafileFile(dir.file("seite.emf"), svg, sw, sh));
    plat::Hdc gelesen = plat::createImageDC(W, H);
    plat::Hbrush weiss = plat::createSolidBrush(plat::rgb(255, 255, 255));
    plat::fillRect(gelesen, {0, 0, W, H}, weiss);
    plat::deleteObject(weiss);
    ASSERT_TRUE(plat::drawSvg(gelesen, svg, {0, 0, sw, sh}));
    vergleich([&](int x, int y) { return plat::getPixel(gelesen, x, y); }, 0, 0);
    plat::deleteDC(gelesen);
  }
}

}  // namespace

// A picture over another is printed, written as PDF and recorded in a
// metafile as the screen shows it, transparent (AND with what lies below)
// and opaque, for every kind of picture: the pages read back by independent
// readers match the screen's pixels.
TEST_F(BildElement, TransparentPicturesPrintAsTheyAreSeen) {
  if (std::system("command -v pdftoppm >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftoppm missing";
  ASSERT_NO_FATAL_FAILURE(bilddateien());
  tbittmap unten, b;
  ASSERT_TRUE(unten.ladedatei(dir.file("unter.png"), 1, 100));
  platzieren(unten);
  unten.bitmaptransparent = 6;
  for (const char* datei : {"oben.png", "oben.jpg", "oben.pdf", "oben.emf"})
    for (int32_t transparent : {5, 6}) {
      SCOPED_TRACE(std::string(datei) + (transparent == 5 ? " transparent" : " opaque"));
      ASSERT_TRUE(b.ladedatei(dir.file(datei), 1, 100));
      platzieren(b);
      // Shifted by a quarter over the picture below.
      b.rx += unten.rb / 4;
      b.ry -= unten.rh / 4;
      b.bitmaptransparent = transparent;
      wiegesehen(
          [&] {
            unten.paint(1);
            b.paint(1);
          },
          [&] { return std::vector<plat::Rect>{ort(b)}; });
    }
}

// Any number of transparent pictures on a page, over each other or side by
// side, over a picture, a fill and a line, each of every kind of file: every
// one is printed and recorded as the screen shows it, not only the first.
TEST_F(BildElement, EveryTransparentPictureOfAPagePrintsAsItIsSeen) {
  if (std::system("command -v pdftoppm >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftoppm missing";
  ASSERT_NO_FATAL_FAILURE(bilddateien());
  tbittmap unten;
  ASSERT_TRUE(unten.ladedatei(dir.file("unter.png"), 1, 100));
  platzieren(unten);
  unten.bitmaptransparent = 6;
  // A picture of the file placed by (dx, dy) picture sizes from the one below.
  struct Oben {
    const char* datei;
    double dx, dy;
  };
  struct Fall {
    const char* was;
    std::vector<Oben> oben;
  };
  const std::vector<Fall> faelle = {
      {"PDF page and JPEG over each other", {{"oben.pdf", 0.25, 0.25}, {"oben.jpg", 0.5, 0.6}}},
      {"two JPEGs over each other", {{"oben.jpg", 0.25, 0.25}, {"oben.jpg", 0.5, 0.6}}},
      {"metafile, PDF page and PNG over each other",
       {{"oben.emf", -0.2, 0.3}, {"oben.pdf", 0.25, 0.5}, {"oben.png", 0.5, 0.8}}},
      {"two JPEGs side by side", {{"oben.jpg", -0.2, 0.6}, {"oben.jpg", 0.84, 0.6}}},
      {"PDF page, metafile and JPEG side by side",
       {{"oben.pdf", -0.2, 0.6}, {"oben.emf", 0.84, 0.6}, {"oben.jpg", -0.2, 1.7}}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    std::vector<tbittmap> bilder(f.oben.size());
    for (size_t k = 0; k < bilder.size(); ++k) {
      ASSERT_TRUE(bilder[k].ladedatei(dir.file(f.oben[k].datei), 1, 100));
      platzieren(bilder[k]);
      bilder[k].rx += unten.rb * f.oben[k].dx;
      bilder[k].ry -= unten.rh * f.oben[k].dy;
      bilder[k].bitmaptransparent = 5;
    }
    wiegesehen(
        [&] {
          unten.paint(1);
          // Channels of 128 and 255 keep a JPEG's small deviations small under AND.
          plat::Hbrush flaeche = plat::createSolidBrush(plat::rgb(128, 255, 255));
          plat::fillRect(aktdc, {40, 150, 560, 330}, flaeche);
          plat::deleteObject(flaeche);
          plat::Hpen stift = plat::createPen(plat::PS_SOLID, 11, plat::rgb(0, 128, 0));
          plat::Hgdiobj alt = plat::selectObject(aktdc, stift);
          plat::moveToEx(aktdc, 30, 250);
          plat::lineTo(aktdc, 570, 200);
          plat::selectObject(aktdc, alt);
          plat::deleteObject(stift);
          for (tbittmap& b : bilder) b.paint(1);
        },
        [&] {
          std::vector<plat::Rect> r;
          for (const tbittmap& b : bilder) r.push_back(ort(b));
          return r;
        });
  }
}
