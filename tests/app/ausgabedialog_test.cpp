// The output chooser from the menu: every target through the testing seam,
// each written file read back (the DXF by an independent reader), the
// proposals of the save dialog, the layer question of the mini-CAD targets,
// cancels that write nothing, a file that cannot be created, the page
// drawing in the mini-CAD output with and without its layers, and the title's
// characters in both code pages of the DXF output.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <optional>
#include <filesystem>
#include <string>
#include <vector>

#include "app/befehle.h"
#include "app/blattglobale.h"
#include "app/systemlegende.h"
#include "app/talvernoskarde.h"
#include "bedienung.h"
#include "programm.h"
#include "tinte.h"
#include "cadmodel/nutzlast.h"
#include "cadmodel/objekt.h"
#include "cadmodel/objektliste.h"
#include "calc/datensatz.h"
#include "minicad/kopcad.h"
#include "minicad/mincad.h"
#include "output/dxf.h"
#include "output/dxfschreiber.h"
#include "platform/clipboard.h"
#include "platform/commondlg.h"
#include "platform/metafile.h"
#include "platform/printer.h"
#include "platform/textfile.h"
#include "platform/window.h"
#include "plot/kern.h"
#include "plot/lupe.h"
#include "util/globale.h"
#include "util/stifte.h"
#include "util/systemabfragen.h"
#include "util/zahltext.h"

namespace {

using namespace plat;
using shelltest::Bedienung;
using tvktest::zeilen;

struct Nutzer : Bedienung {
  std::string ziel;  // the answer of the save dialogs; empty: cancel
  std::vector<FileDialogRequest> anfragen;
  std::string fileDialog(FileDialogRequest& req) override {
    anfragen.push_back(req);
    return ziel;
  }
};

uint32_t le32(const std::string& b, size_t at) {
  return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
         uint32_t(uint8_t(b[at + 3])) << 24;
}

class Ausgabe : public shelltest::Programm {
 protected:
  void SetUp() override {
    Programm::SetUp();
    sendMessage(hauptfenster, WM_KEYDOWN, WParam(VK_F5), 0);
    ASSERT_EQ(berechnet, 1);
    versionvorher = mincadversion;
    datendatei = tmp.file("Wand 3.tvk_lsw");
    cad_maske = tmp.file("*.cad");
    cad_datei.clear();
  }
  void TearDown() override {
    EXPECT_EQ(welchegraphik, 0);
    EXPECT_EQ(kernzustand.ausgabegeraet, geraet_bildschirm);
    EXPECT_TRUE(isWindowEnabled(blattfenster));
    mincadversion = versionvorher;
    Programm::TearDown();
  }
  // Chooses a target in the chooser from the menu.
  void waehle(Nutzer& n, const std::string& knopf, std::vector<Bedienung::Schritt> danach = {}) {
    n.schritte.push_back(Bedienung::knopf(knopf));
    for (auto& s : danach) n.schritte.push_back(s);
    sendMessage(hauptfenster, WM_COMMAND, bef_drucken, 0);
    ASSERT_EQ(n.mit("Ausgabe").size(), 1u);
  }
  int32_t versionvorher = 1;
  void bereichbeihoechstemzoom(const std::string& wohin);
};

TEST_F(Ausgabe, DxfDateiLiestEinUnabhaengigerLeser) {
  Nutzer n;
  n.ziel = tmp.file("blatt.dxf");
  waehle(n, "DXF-Datei");
  ASSERT_EQ(n.anfragen.size(), 1u);
  EXPECT_EQ(n.anfragen[0].file, "Wand 3.dxf");
  EXPECT_NE(n.anfragen[0].filter.find("*.dxf"), std::string::npos);
  EXPECT_TRUE(std::filesystem::equivalent(n.anfragen[0].folder, tmp.path()));
  EXPECT_EQ(cad_datei, n.ziel);
  EXPECT_EQ(cad_maske, n.ziel);
  const std::string befehl = "/usr/bin/python3 " + std::string(TVK_TEST_DATA) + "/dxfpruefen.py '" + n.ziel + "' > '" +
                             tmp.file("leser.txt") + "' 2>&1";
  EXPECT_EQ(std::system(befehl.c_str()), 0) << readFileBytes(tmp.file("leser.txt"));
}

TEST_F(Ausgabe, CadPlotdatei) {
  Nutzer n;
  n.ziel = tmp.file("blatt.cad");
  waehle(n, "QRVCAD-Datei");
  ASSERT_TRUE(std::filesystem::exists(n.ziel));
  EXPECT_GT(std::filesystem::file_size(n.ziel), 1000u);
  EXPECT_EQ(kernzustand.plotstreamoffen, 0);
  EXPECT_FALSE(kernzustand.plotstream);
}

TEST_F(Ausgabe, MetadateiUndZwischenablage) {
  Nutzer n;
  n.ziel = tmp.file("blatt.emf");
  waehle(n, "Metadatei");
  ASSERT_EQ(n.mit("Hinweis").size(), 1u);
  EXPECT_TRUE(n.mit("Hinweis")[0].enthaelt("Metadatei geschrieben !"));
  const std::string emf = readFileBytes(n.ziel);
  ASSERT_GT(emf.size(), 100u);
  EXPECT_EQ(le32(emf, 0), 1u);            // EMR_HEADER
  EXPECT_EQ(le32(emf, 40), 0x464D4520u);  // " EMF"
  // The frame: the client area in the screen's millimetres, 0.01 mm.
  auto muldiv = [](int a, int b, int c) { return int(std::llround(double(a) * b / c)); };
  EXPECT_EQ(int32_t(le32(emf, 32)),
            muldiv(clientbreite, getDeviceCaps(nullptr, HORZSIZE) * 100, getDeviceCaps(nullptr, HORZRES)));
  EXPECT_EQ(int32_t(le32(emf, 36)),
            muldiv(clienthoehe, getDeviceCaps(nullptr, VERTSIZE) * 100, getDeviceCaps(nullptr, VERTRES)));

  // The clipboard: 120 mm high, as wide as the client area's proportions.
  Nutzer m;
  waehle(m, "Zwischenablage");
  EXPECT_TRUE(m.anfragen.empty());
  std::optional<std::string> bild = clipboardGet(CF_ENHMETAFILE);
  ASSERT_TRUE(bild);
  EXPECT_EQ(le32(*bild, 36), 12000u);
  EXPECT_EQ(int32_t(le32(*bild, 32)), int(std::lround(12000.0 * clientbreite / clienthoehe)));
}

// A PNG's size in mm at the resolution it states (IHDR and pHYs in pixels
// per metre); false without them.
bool pnggroesse(const std::string& png, double& breite, double& hoehe) {
  auto be32 = [&](size_t at) {
    return uint32_t(uint8_t(png[at])) << 24 | uint32_t(uint8_t(png[at + 1])) << 16 |
           uint32_t(uint8_t(png[at + 2])) << 8 | uint32_t(uint8_t(png[at + 3]));
  };
  uint32_t b = 0, h = 0;
  for (size_t at = 8; at + 12 <= png.size();) {
    const uint32_t laenge = be32(at);
    const std::string art = png.substr(at + 4, 4);
    if (at + 12 + laenge > png.size()) return false;
    if (art == "IHDR" && laenge >= 8) {
      b = be32(at + 8);
      h = be32(at + 12);
    } else if (art == "pHYs" && laenge == 9 && png[at + 16] == 1 && be32(at + 8) > 0 && be32(at + 12) > 0) {
      breite = 1000.0 * b / be32(at + 8);
      hoehe = 1000.0 * h / be32(at + 12);
      return b > 0 && h > 0;
    }
    at += 12 + laenge;
  }
  return false;
}

// An SVG length in mm, read with its unit as a reader does (px at 96 per
// inch, also for no unit); -1 when the attribute is missing.
double svglaenge(const std::string& svg, const std::string& name) {
  const size_t kopf = svg.find("<svg");
  const size_t at = svg.find(" " + name + "=\"", kopf);
  if (kopf == std::string::npos || at == std::string::npos || at > svg.find('>', kopf)) return -1;
  const size_t von = at + name.size() + 3, bis = svg.find('"', von);
  const std::string wert = svg.substr(von, bis - von);
  double zahl = 0;
  const auto [ende, fehler] = std::from_chars(wert.data(), wert.data() + wert.size(), zahl);
  if (fehler != std::errc()) return -1;
  const std::string einheit(ende, wert.data() + wert.size());
  if (einheit == "mm") return zahl;
  if (einheit == "cm") return zahl * 10;
  if (einheit == "in") return zahl * 25.4;
  if (einheit == "pt") return zahl * 25.4 / 72;
  if (einheit.empty() || einheit == "px") return zahl * 25.4 / 96;
  return -1;
}

// The clipboard's picture states one size in all its forms: the PNG beside
// the EMF takes the resolution at which it is as large as the EMF's frame,
// and the SVG states that frame as its width and height, from the output
// chooser and from "Bereich kopieren / drucken".
TEST_F(Ausgabe, ZwischenablagebildHatDieGroesseDesMetafiles) {
  auto gleichgross = [] {
    const std::optional<std::string> emf = clipboardGet(CF_ENHMETAFILE), png = clipboardGetPng(),
                                     svg = clipboardGetSvg();
    ASSERT_TRUE(emf && png && svg);
    ASSERT_GT(emf->size(), 40u);
    // The frame's right and bottom in 0.01 mm.
    const double b = int32_t(le32(*emf, 32)) / 100.0, h = int32_t(le32(*emf, 36)) / 100.0;
    ASSERT_GT(b, 10.0);
    ASSERT_GT(h, 10.0);
    double pb = 0, ph = 0;
    ASSERT_TRUE(pnggroesse(*png, pb, ph));
    EXPECT_NEAR(pb, b, 0.1);
    EXPECT_NEAR(ph, h, 0.1);
    EXPECT_NEAR(svglaenge(*svg, "width"), b, 0.01 * b);
    EXPECT_NEAR(svglaenge(*svg, "height"), h, 0.01 * h);
  };
  {
    Nutzer n;
    waehle(n, "Zwischenablage");
    gleichgross();
  }
  clipboardSetText("");
  Nutzer n;
  n.schritte = {[](Hwnd h) {
    Bedienung::klicke(h, "Zwischenablage");
    Bedienung::klicke(h, "OK");
  }};
  befehlausfuehren(bef_bereich);
  ASSERT_TRUE(mylupe->bininzwischenablage());
  sendMessage(blattfenster, WM_LBUTTONDOWN, MK_LBUTTON, makelparam(60, 80));
  sendMessage(blattfenster, WM_MOUSEMOVE, MK_LBUTTON, makelparam(400, 250));
  sendMessage(blattfenster, WM_LBUTTONUP, 0, makelparam(400, 250));
  processEvents();
  ASSERT_FALSE(mylupe->bininzwischenablage());
  gleichgross();
}

// "Bereich kopieren / drucken" of the mark (x1, y1) - (x2, y2) in window
// pixels to "Zwischenablage" or "Datei" (to the file named), as the user n
// answers the dialogs; the file's name, or empty.
std::string bereichkopieren(Bedienung& n, const std::string& wohin, int x1, int y1, int x2, int y2,
                            const std::string& datei) {
  n.schritte = {[wohin](Hwnd h) {
    Bedienung::klicke(h, wohin);
    Bedienung::klicke(h, "OK");
  }};
  befehlausfuehren(bef_bereich);
  EXPECT_TRUE(mylupe->bininzwischenablage());
  clipboardSetText("");
  mylupe->myplname = datei;
  sendMessage(blattfenster, WM_LBUTTONDOWN, MK_LBUTTON, makelparam(x1, y1));
  sendMessage(blattfenster, WM_MOUSEMOVE, MK_LBUTTON, makelparam(x2, y2));
  sendMessage(blattfenster, WM_LBUTTONUP, 0, makelparam(x2, y2));
  processEvents();
  EXPECT_FALSE(mylupe->bininzwischenablage());
  return wohin == "Datei" ? mylupe->myplname : std::string();
}

// "Bereich kopieren / drucken" of a small area at the magnifier's highest
// zoom, to the clipboard and to a file: from the sheet's lower-left corner, as
// the screen shows its border lines, a sixteenth of the window high and three
// times as wide. The picture holds that area: the sheet's left and bottom
// border lines on its edges, and the frame of the picture space (25 mm from
// the left, 8 mm from the bottom) where the mark has it.
TEST_F(Ausgabe, KleinerBereichBeiHoechstemZoomLiegtAufDerMarke) {
  for (const std::string wohin : {"Zwischenablage", "Datei"}) {
    SCOPED_TRACE(wohin);
    bereichbeihoechstemzoom(wohin);
  }
}

void Ausgabe::bereichbeihoechstemzoom(const std::string& wohin) {
  processEvents();
  const double mmjepixel = zoomteiler * 297.0 / 12768.0;
  const int links = int(std::lround(-scrolloffsetx + clientlinks)),
            unten = int(std::lround(clienthoehe + scrolloffsety - clientoben));
  const int d = clienthoehe / 16, oben = unten - d, rechts = links + 3 * d;
  ASSERT_EQ(rand_links, 25.0);
  ASSERT_EQ(rand_unten, 8.0);
  const double rahmenx = 25.0 / mmjepixel, rahmeny = 8.0 / mmjepixel;  // from the corner, in pixels
  ASSERT_LT(rahmenx, 3 * d - 4);
  ASSERT_LT(rahmeny, d - 4);
  tinte_::Fensterbild f;
  ASSERT_TRUE(f.lesen(blattfenster));
  ASSERT_TRUE(links >= 0 && oben >= 0 && std::lround(rechts * f.r) < f.b && std::lround(unten * f.r) < f.h)
      << "the sheet's lower-left corner is not in the window";
  ASSERT_TRUE(f.bei(links, unten - d / 2) == 0 && f.bei(links + d, unten) == 0) << links << " / " << unten;

  Nutzer n;
  bereichkopieren(n, wohin, links, oben, rechts, unten, tmp.file("Metafile.emf"));
  // The picture as other programs paste it, or as the program reads the file.
  const std::string bild = tmp.file("bereich.png");
  if (wohin == "Datei") {
    ASSERT_EQ(n.mit("Info").size(), 2u);
    ASSERT_TRUE(n.mit("Info")[1].enthaelt("erzeugt !"));
    std::string svg;
    int bb = 0, bh = 0;
    ASSERT_TRUE(readMetafileFile(mylupe->myplname, svg, bb, bh));
    Hdc dc = createImageDC(bb, bh);
    ASSERT_TRUE(drawSvg(dc, svg, {0, 0, bb, bh}));
    ASSERT_TRUE(saveDCImage(dc, bild));
    deleteDC(dc);
    std::filesystem::remove(mylupe->myplname);
  } else {
    const std::optional<std::string> png = clipboardGetPng();
    ASSERT_TRUE(png);
    writeFileBytes(bild, *png);
  }
  const tinte_::Tinte t = tinte_::tinte(bild);
  ASSERT_GT(t.b, 0);
  // Recorded at the highest zoom, 16: the mark's pixels times 16.
  EXPECT_NEAR(t.b, 3 * d * 16, 2);
  EXPECT_NEAR(t.h, d * 16, 2);
  const double massstab = double(t.h) / d;

  // The share of rows a0..a1 with ink in columns von..bis (a vertical line),
  // and of columns a0..a1 with ink in rows von..bis (a horizontal one).
  auto senkrecht = [&](int von, int bis, int a0, int a1) {
    int z = 0;
    for (int y = a0; y <= a1; ++y)
      for (int x = std::max(0, von); x <= std::min(bis, t.b - 1); ++x)
        if (t.an(x, y)) {
          ++z;
          break;
        }
    return double(z) / (a1 - a0 + 1);
  };
  auto waagerecht = [&](int von, int bis, int a0, int a1) {
    int z = 0;
    for (int x = a0; x <= a1; ++x)
      for (int y = std::max(0, von); y <= std::min(bis, t.h - 1); ++y)
        if (t.an(x, y)) {
          ++z;
          break;
        }
    return double(z) / (a1 - a0 + 1);
  };
  EXPECT_GT(senkrecht(0, 3, 0, t.h - 1), 0.95);
  EXPECT_GT(waagerecht(t.h - 4, t.h - 1, 0, t.b - 1), 0.95);
  // The frame's lines within half a marked pixel (and their own width) of
  // where the mark puts them: the left one above the frame's corner, the
  // bottom one right of it, and nothing between them and the border.
  const int rx = int(std::lround(rahmenx * massstab)), ry = t.h - 1 - int(std::lround(rahmeny * massstab));
  const int toleranz = int(massstab / 2) + 6;
  ASSERT_TRUE(rx > 2 * toleranz + 8 && ry > 2 * toleranz && ry < t.h - 2 * toleranz - 8);
  EXPECT_GT(senkrecht(rx - toleranz, rx + toleranz, 0, ry - toleranz), 0.95) << rx;
  EXPECT_LT(senkrecht(8, rx - toleranz - 1, 0, ry - toleranz), 0.2);
  EXPECT_GT(waagerecht(ry - toleranz, ry + toleranz, rx + toleranz, t.b - 1), 0.95) << ry;
  EXPECT_LT(waagerecht(ry + toleranz + 1, t.h - 8, rx + toleranz, t.b - 1), 0.2);
}

// The view at zoom z with the sheet point (mm) at the window's pixel (px, py)
// as far as the sheet's scroll range lets it, as the magnifier leaves it,
// painted; px, py: where the point is then.
void ansicht(double z, double xmm, double ymm, int& px, int& py) {
  ersteansichtbeenden();
  bildzoom = z;
  zoomteiler = grundteiler / z;
  const double mmjepixel = zoomteiler * 297.0 / 12768.0;
  xlinksunten = scrolloffsetx = int(std::lround(xmm / mmjepixel + clientlinks - px));
  ylinksunten = scrolloffsety = int(std::lround(py - clienthoehe + ymm / mmjepixel + clientoben));
  invalidateRect(blattfenster, true);
  updateWindow(blattfenster);
  processEvents();
  px = int(std::lround(xmm / mmjepixel - scrolloffsetx + clientlinks));
  py = int(std::lround(clienthoehe + scrolloffsety - clientoben - ymm / mmjepixel));
}

// An EMF frame's width and height in mm.
std::array<double, 2> emfrahmen(const std::string& emf) {
  if (emf.size() < 40) return {0, 0};
  return {(int32_t(le32(emf, 32)) - int32_t(le32(emf, 24))) / 100.0,
          (int32_t(le32(emf, 36)) - int32_t(le32(emf, 28))) / 100.0};
}

// One mark copied to the clipboard and to a file ("Datei") states one size
// in both, at the view's zoom 1 and at the magnifier's highest, 16, whatever
// magnification recorded it.
TEST_F(Ausgabe, BereichAlsDateiHatDieGroesseDerZwischenablage) {
  for (const double z : {1.0, 4.0, 16.0}) {
    SCOPED_TRACE(z);
    int px = clientbreite / 2, py = clienthoehe / 2;
    ansicht(z, 60.0, 60.0, px, py);
    // 340 x 185 pixels, or a half of that in a small window.
    const int b = clientbreite > 360 && clienthoehe > 200 ? 340 : 170, h = b == 340 ? 185 : 92;
    const int x1 = std::clamp(px - b / 2, 1, clientbreite - b - 2), y1 = std::clamp(py - h / 2, 1, clienthoehe - h - 2);
    const int x2 = x1 + b, y2 = y1 + h;
    ASSERT_LT(x2, clientbreite);
    ASSERT_LT(y2, clienthoehe);
    ASSERT_GT(x1, 0);
    ASSERT_GT(y1, 0);
    Bedienung n;
    bereichkopieren(n, "Zwischenablage", x1, y1, x2, y2, "");
    const std::optional<std::string> ablage = clipboardGet(CF_ENHMETAFILE);
    ASSERT_TRUE(ablage);
    const auto a = emfrahmen(*ablage);
    const std::string datei = bereichkopieren(n, "Datei", x1, y1, x2, y2, tmp.file("Metafile.emf"));
    const auto d = emfrahmen(readFileBytes(datei));
    std::filesystem::remove(datei);
    EXPECT_NEAR(a[1], 0.3 * h, 0.01 * a[1]);
    EXPECT_NEAR(d[0], a[0], 0.01 * a[0]);
    EXPECT_NEAR(d[1], a[1], 0.01 * a[1]);
  }
}

// A picture of the clipboard or a file as an independent reader draws it:
// the clipboard's PNG as it stands, its SVG through rsvg-convert, the file's
// EMF through emf2svg-conv and rsvg-convert, at the picture's own pixels.
std::vector<std::pair<std::string, tinte_::Tinte>> bereichsbilder(const std::string& datei, const std::string& stamm,
                                                                  int b, int h) {
  std::vector<std::pair<std::string, tinte_::Tinte>> r;
  auto rsvg = [&](const std::string& svg, const std::string& name) {
    const std::string png = stamm + name + ".png";
    const std::string befehl = "rsvg-convert -b white -w " + std::to_string(b) + " -h " + std::to_string(h) +
                               " -o '" + png + "' '" + svg + "' 2>/dev/null";
    if (std::system(befehl.c_str()) == 0) r.emplace_back(name, tinte_::tinte(png));
  };
  if (datei.empty()) {
    const std::optional<std::string> png = clipboardGetPng(), svg = clipboardGetSvg();
    if (png) {
      writeFileBytes(stamm + "png.png", *png);
      r.emplace_back("png", tinte_::tinte(stamm + "png.png"));
    }
    if (svg && tinte_::hatprogramm("rsvg-convert")) {
      writeFileBytes(stamm + ".svg", *svg);
      rsvg(stamm + ".svg", "svg");
    }
  } else if (tinte_::hatprogramm("emf2svg-conv") && tinte_::hatprogramm("rsvg-convert")) {
    const std::string svg = stamm + "emf.svg";
    if (std::system(("emf2svg-conv -i '" + datei + "' -o '" + svg + "' 2>/dev/null").c_str()) == 0) rsvg(svg, "emf");
  }
  return r;
}

// A line on the screen, in window pixels: its centre (continuous, a pixel's
// middle at + 0.5) and its width.
struct Linie {
  double mitte = 0, breite = 0;
};

// The left and the top line of the frame whose upper-left corner the screen
// shows at (cx, cy), each measured by the darkness across it d pixels or
// half of that clear of the corner; true when both are about soll wide.
bool rahmenlinien(int cx, int cy, int d, double soll, Linie (&linien)[2]) {
  tinte_::Fensterbild fb;
  if (!fb.lesen(blattfenster)) return false;
  const double r = fb.r;
  auto messen = [&](bool senkrecht) {
    Linie l;
    const int fest = int(std::lround(((senkrecht ? cy + d / 2 : cx + d) + 0.5) * r));
    const int um = int(std::lround(((senkrecht ? cx : cy) + 0.5) * r));
    const int weite = int(std::ceil((soll / 2 + 4) * r));
    double summe = 0;
    for (int q = um - weite; q <= um + weite; ++q) {
      const double v = senkrecht ? fb.dunkel(q, fest) : fb.dunkel(fest, q);
      if (v > 0.02) summe += v * (q + 0.5), l.breite += v;
    }
    if (l.breite > 0) l.mitte = summe / l.breite / r;
    l.breite /= r;
    return l;
  };
  linien[0] = messen(true);
  linien[1] = messen(false);
  for (const Linie& l : linien)
    if (std::fabs(l.breite - soll) > 0.2 * soll + 1) {
      ADD_FAILURE() << "a frame line " << l.breite << " px wide on the screen, not " << soll;
      return false;
    }
  return true;
}

// The view at zoom z with the frame's upper-left corner in the window's
// middle, as far as the view goes, and room right and down of it for a mark
// 2 d wide and d high; soll: the frame's width on the screen, linien: its
// left and top line as the screen shows them.
bool rahmenimblick(double z, int d, double& soll, Linie (&linien)[2]) {
  int cx = clientbreite / 2, cy = clienthoehe / 2;
  ansicht(z, rand_links, blatthoehe - rand_oben, cx, cy);
  if (!(cx > 8 && cx + 2 * d + 8 < clientbreite && cy > 8 && cy + d + 8 < clienthoehe)) {
    ADD_FAILURE() << "the frame's corner at " << cx << " " << cy;
    return false;
  }
  soll = 1.2 * 12768.0 / (297.0 * zoomteiler);
  return rahmenlinien(cx, cy, d, soll, linien);
}

// The frame of the picture space at a 1.2 mm pen (twice a 0.6 mm pen) for
// as long as it lives.
struct BreiterRahmen {
  float vorher = stifttabelle[1].penwidth;
  BreiterRahmen() { stifttabelle[1].penwidth = 0.6f; }
  ~BreiterRahmen() { stifttabelle[1].penwidth = vorher; }
};

// "Bereich kopieren / drucken" at the view's zoom 1, 2, 4, 8 and 16, of marks
// whose edge lies on a wide line's centre, just beside it and across it (the
// frame of the picture space, at a 1.2 mm pen: its left line for the
// picture's first column, its bottom line for the first row), to the
// clipboard (PNG and SVG) and to a file (EMF): each picture holds the part of
// the line that the mark holds on the screen, at the recording's scale, from
// its first column or row on; a mark beside the line holds none of it.
TEST_F(Ausgabe, BereichHaeltDenTeilDerLinieDenDieMarkeHaelt) {
  const BreiterRahmen breit;
  const int d = clienthoehe / 4;
  for (const double z : {1.0, 2.0, 4.0, 8.0, 16.0}) {
    SCOPED_TRACE("Zoom " + std::to_string(z));
    double soll = 0;
    Linie linien[2];
    ASSERT_TRUE(rahmenimblick(z, d, soll, linien));
    // The mark's corner on the lines' centres, just beside them (inside the
    // frame), across them; the mark as high as a quarter of the window and
    // twice as wide.
    struct Fall {
      const char* name;
      double versatz;  // of the mark's edges from the lines' centres
    };
    for (const Fall f : {Fall{"auf", 0.0}, Fall{"neben", soll / 2 + 2}, Fall{"quer", -soll / 2 - 4}}) {
      int kante[2];
      for (int i = 0; i < 2; ++i) kante[i] = int(std::floor(linien[i].mitte + f.versatz));
      const int x1 = kante[0], y1 = kante[1], x2 = x1 + 2 * d, y2 = y1 + d;
      for (const std::string wohin : {"Zwischenablage", "Datei"}) {
        SCOPED_TRACE(std::string(f.name) + " " + wohin);
        Bedienung n;
        const std::string datei =
            bereichkopieren(n, wohin, x1, y1, x2, y2, wohin == "Datei" ? tmp.file("Metafile.emf") : std::string());
        // The recording's pixels per marked pixel: its zoom fills the
        // window's height, up to 16.
        const double m = std::min(double(clienthoehe) / d, 16.0 / z);
        const int pb = int(std::lround(2 * d * m)), ph = int(std::lround(d * m));
        for (const auto& [art, t] : bereichsbilder(datei, tmp.file("bild"), pb, ph)) {
          SCOPED_TRACE(art);
          ASSERT_NEAR(t.b, pb, 2);
          ASSERT_NEAR(t.h, ph, 2);
          for (int i = 0; i < 2; ++i) {
            const bool senkrecht = i == 0;
            SCOPED_TRACE(senkrecht ? "links" : "oben");
            // The line's width in the picture, its far edge there and the
            // part of it that the mark holds.
            const double breite = linien[i].breite * m;
            const double fern = (linien[i].mitte - kante[i]) * m + breite / 2;
            const double teil = std::clamp(fern, 0.0, breite);
            // The ink of the picture's first columns (rows) summed across
            // the line, the median along its run over the picture's far half.
            const int tiefe = int(std::ceil(std::max(fern, 0.0) + m + 3));
            const int laenge = senkrecht ? t.h : t.b;
            std::vector<double> summen;
            for (int a = laenge / 2; a < laenge - 2; ++a) {
              double summe = 0;
              for (int q = 0; q < tiefe; ++q) summe += (senkrecht ? t.dunkel(q, a) : t.dunkel(a, q)) / 255.0;
              summen.push_back(summe);
            }
            ASSERT_FALSE(summen.empty());
            std::nth_element(summen.begin(), summen.begin() + summen.size() / 2, summen.end());
            // Within the screen's own rounding: half a screen pixel each way.
            EXPECT_NEAR(summen[summen.size() / 2], teil, m + 1.5) << "width " << breite;
            // From the first column (row) on.
            if (fern - breite <= 0 && teil >= m + 2) {
              int dunkle = 0;
              for (int a = laenge / 2; a < laenge - 2; ++a)
                if ((senkrecht ? t.dunkel(0, a) : t.dunkel(a, 0)) > 128) ++dunkle;
              EXPECT_GT(dunkle, (laenge / 2 - 2) * 9 / 10);
            }
          }
        }
        if (!datei.empty()) std::filesystem::remove(datei);
      }
    }
  }
}

// "Bereich kopieren / drucken" to "Drucker", "Voll einpassen" on an A4 page
// of "PDF-Datei", at the view's zoom 1, 4 and 16, of a mark whose corner lies
// on the centres of the wide frame's left and top lines, twice as wide as
// high: the page shows what the screen shows inside the mark, scaled to fit.
// Each line runs along the whole picture, whose sides keep the mark's 2 : 1
// (nothing below the mark), and lies on the page as wide as the half of it
// that the mark holds, within a screen pixel.
TEST_F(Ausgabe, BereichsdruckVollEingepasstBeiJedemZoom) {
  if (!tinte_::hatprogramm("pdftoppm")) GTEST_SKIP() << "pdftoppm missing (scripts/setup.sh installs poppler-utils)";
  ASSERT_TRUE(shelltest::pdfdruckerwaehlen([](DevMode& m) {
    m.paper = "A4";
    m.orientation = 2;
    m.paperChosen = true;
  }));
  mylupe->druckemitrahmen = 6;
  mylupe->druckezentriert = 6;
  const BreiterRahmen breit;
  const int d = clienthoehe / 4;
  for (const double z : {1.0, 4.0, 16.0}) {
    SCOPED_TRACE("Zoom " + std::to_string(z));
    double soll = 0;
    Linie linien[2];
    ASSERT_TRUE(rahmenimblick(z, d, soll, linien));
    const int x1 = int(std::floor(linien[0].mitte)), y1 = int(std::floor(linien[1].mitte));

    Nutzer n;
    n.schritte = {[](Hwnd h) {
      Bedienung::klicke(h, "Drucker");
      Bedienung::klicke(h, "OK");
    }};
    befehlausfuehren(bef_bereich);
    ASSERT_TRUE(mylupe->bininzwischenablage());
    n.ziel = tmp.file("bereich" + std::to_string(int(z)) + ".pdf");
    n.schritte = {Bedienung::knopf("OK"), [](Hwnd h) {
                    Bedienung::klicke(h, "Voll einpassen");
                    Bedienung::klicke(h, "OK");
                  }};
    sendMessage(blattfenster, WM_LBUTTONDOWN, MK_LBUTTON, makelparam(x1, y1));
    sendMessage(blattfenster, WM_MOUSEMOVE, MK_LBUTTON, makelparam(x1 + 2 * d, y1 + d));
    sendMessage(blattfenster, WM_LBUTTONUP, 0, makelparam(x1 + 2 * d, y1 + d));
    processEvents();
    EXPECT_FALSE(mylupe->bininzwischenablage());
    ASSERT_EQ(n.mit("Ausschnitt drucken").size(), 1u);
    EXPECT_EQ(mylupe->artdruckteilbereich, 1);

    const std::vector<tinte_::Tinte> seiten =
        tinte_::grauseiten(n.ziel, tmp.file("bereich" + std::to_string(int(z))), 300.0);
    ASSERT_EQ(seiten.size(), 1u);
    const tinte_::Tinte& t = seiten[0];
    int l = t.b, r = -1, o = t.h, u = -1;
    for (int y = 0; y < t.h; ++y)
      for (int x = 0; x < t.b; ++x)
        if (t.an(x, y)) l = std::min(l, x), r = std::max(r, x), o = std::min(o, y), u = std::max(u, y);
    ASSERT_GT(r - l, t.b / 2);
    // The page's pixels per marked pixel: the picture as wide as the page.
    const double s = double(r - l + 1) / (2 * d);
    EXPECT_NEAR(u - o + 1, d * s, s + 2) << "the picture is not the mark's 2 : 1";
    for (int i = 0; i < 2; ++i) {
      const bool senkrecht = i == 0;
      SCOPED_TRACE(senkrecht ? "links" : "oben");
      const double teil = ((linien[i].mitte - (senkrecht ? x1 : y1)) + linien[i].breite / 2) * s;
      // The ink summed across the line from the picture's edge, the median
      // along the far half of its run.
      const int anfang = senkrecht ? l : o, tiefe = int(std::ceil(teil + s + 3));
      const int a0 = senkrecht ? (o + u) / 2 : (l + r) / 2, a1 = senkrecht ? u - 2 : r - 2;
      std::vector<double> summen;
      for (int a = a0; a <= a1; a += 2) {
        double summe = 0;
        for (int q = anfang; q < anfang + tiefe; ++q) summe += (senkrecht ? t.dunkel(q, a) : t.dunkel(a, q)) / 255.0;
        summen.push_back(summe);
      }
      ASSERT_FALSE(summen.empty());
      std::nth_element(summen.begin(), summen.begin() + summen.size() / 2, summen.end());
      EXPECT_NEAR(summen[summen.size() / 2], teil, s + 2) << "on the screen " << linien[i].breite << " px";
    }
  }
}

TEST_F(Ausgabe, HinweisAbbrechenSchreibtNichts) {
  Nutzer n;
  n.ziel = tmp.file("blatt.emf");
  waehle(n, "Metadatei", {Bedienung::knopf("Abbruch")});
  EXPECT_TRUE(n.anfragen.empty());
  EXPECT_FALSE(std::filesystem::exists(n.ziel));
}

TEST_F(Ausgabe, MiniCadZeichnung) {
  mincadversion = 1;
  Nutzer n;
  n.ziel = tmp.file("blatt.mcd");
  waehle(n, "Mini-CAD");
  EXPECT_TRUE(n.boxes.empty());  // no layer question in the basic editor
  EXPECT_EQ(n.anfragen.at(0).file, "Wand 3.mcd");
  const std::vector<std::string> z = zeilen(n.ziel);
  ASSERT_GT(z.size(), 40u);
  const std::vector<std::string> kopf = {"MINCAD0005", "3",
                                         " 2.00000000000000E-0001", " 5.00000000000000E+0000", "0", "0", "0 0 0 0.2",
                                         " 4.00000000000000E-0001", " 5.00000000000000E+0000", "0", "0", "0 0 0 0.2",
                                         " 6.00000000000000E-0001", " 5.00000000000000E+0000", "0", "0", "0 0 0 0.2",
                                         " 0 0 0", "0 0 0 0.2", "0 0 0 0.2", "0 5.0", "5 0 5", "0 45 5.0 5.0 0",
                                         "-9876", "6"};
  EXPECT_EQ(std::vector<std::string>(z.begin(), z.begin() + long(kopf.size())), kopf);
  // The font-set entry: 4 n + 1 lines, the first of them n.
  int32_t zeilenzahl = 0, slots = 0;
  ASSERT_TRUE(textzuganzzahl(z[25], zeilenzahl, false));
  ASSERT_TRUE(textzuganzzahl(z[26].substr(0, z[26].find(' ')), slots, false));
  EXPECT_EQ(zeilenzahl, 4 * slots + 1);
  EXPECT_EQ(z.back(), "0");
  EXPECT_GT(z.size(), 26u + size_t(zeilenzahl) + 10u);  // the sheet's records
  const std::string roh = readFileBytes(n.ziel);
  EXPECT_NE(roh.find("MINCAD0005\r\n3\r\n"), std::string::npos);
}

// The line records of a mini-CAD file: x1, y1, x2, y2 of each.
std::vector<std::array<double, 4>> linien(const std::vector<std::string>& z) {
  std::vector<std::array<double, 4>> r;
  for (size_t i = 0; i + 3 < z.size(); ++i) {
    if (z[i] != "1" || z[i + 1] != "1" || z[i + 3] != " 1") continue;
    std::array<double, 4> l{};
    std::string rest = z[i + 2];
    bool ok = true;
    for (double& v : l) {
      size_t a = rest.find_first_not_of(' ');
      if (a == std::string::npos) {
        ok = false;
        break;
      }
      size_t e = rest.find(' ', a);
      ok = ok && textzureell(rest.substr(a, e - a), v, false);
      rest = e == std::string::npos ? std::string() : rest.substr(e);
    }
    if (ok) r.push_back(l);
  }
  return r;
}

TEST_F(Ausgabe, WeltkoordinatenDerSystemzeichnung) {
  mincadversion = 1;
  double bild[4], welt[4];
  ASSERT_TRUE(mysystemlegende->zeichenfenster(bild, welt));
  const tsystemlegende& s = *mysystemlegende;
  auto enthaelt = [](const std::vector<std::array<double, 4>>& l, std::array<double, 4> soll, double tol) {
    for (const auto& a : l) {
      bool gleich = true;
      for (int i = 0; i < 4; ++i) gleich = gleich && std::fabs(a[size_t(i)] - soll[size_t(i)]) <= tol;
      if (gleich) return true;
    }
    return false;
  };
  // Sheet millimetres while the box is clear: the frame's lower edge.
  Nutzer m;
  m.ziel = tmp.file("mm.mcd");
  waehle(m, "Mini-CAD");
  EXPECT_EQ(kernzustand.plotmodus, 6);
  const auto mm = linien(zeilen(m.ziel));
  ASSERT_GT(mm.size(), 20u);
  EXPECT_TRUE(enthaelt(mm, {s.xleg, s.yleg, s.xleg + s.bleg, s.yleg}, 0.02));

  // Ticked: the same frame lands on the corners of the drawing's world window.
  Nutzer n;
  n.ziel = tmp.file("welt.mcd");
  n.schritte.push_back([](Hwnd h) {
    Bedienung::klicke(h, "Weltkoordinaten ausgeben");
    Bedienung::klicke(h, "Mini-CAD");
  });
  sendMessage(hauptfenster, WM_COMMAND, bef_drucken, 0);
  EXPECT_EQ(kernzustand.plotmodus, 5);
  const auto w = linien(zeilen(n.ziel));
  ASSERT_GT(w.size(), 20u);
  const double tol = 0.002 * std::fabs(welt[1] - welt[0]);
  EXPECT_TRUE(enthaelt(w, {welt[0], welt[2], welt[1], welt[2]}, tol));
  EXPECT_TRUE(enthaelt(w, {welt[1], welt[2], welt[1], welt[3]}, tol));
  // Every line drawn inside the box has its world coordinates inside the window.
  int innen = 0;
  for (size_t i = 0; i < mm.size(); ++i) {
    const auto& a = mm[i];
    if (a[0] < s.xleg || a[0] > s.xleg + s.bleg || a[1] < s.yleg || a[1] > s.yleg + s.hleg) continue;
    ++innen;
    auto wx = [&](double x) { return welt[0] + (x - s.xleg) / s.bleg * (welt[1] - welt[0]); };
    auto wy = [&](double y) { return welt[2] + (y - s.yleg) / s.hleg * (welt[3] - welt[2]); };
    EXPECT_TRUE(enthaelt(w, {wx(a[0]), wy(a[1]), wx(a[2]), wy(a[3])}, tol)) << i;
  }
  EXPECT_GT(innen, 10);

  // The choice stays for the next output, and clears again.
  Nutzer o;
  o.ziel = tmp.file("wieder.mcd");
  o.schritte.push_back([](Hwnd h) {
    Bedienung::klicke(h, "Weltkoordinaten ausgeben");
    Bedienung::klicke(h, "Mini-CAD");
  });
  sendMessage(hauptfenster, WM_COMMAND, bef_drucken, 0);
  EXPECT_EQ(kernzustand.plotmodus, 6);
}

TEST_F(Ausgabe, QrvMiniCadZeichnung) {
  Nutzer n;
  n.ziel = tmp.file("blatt.gmc");
  waehle(n, "QRVMiniCAD");
  const std::vector<std::string> z = zeilen(n.ziel);
  ASSERT_GT(z.size(), 20u);
  EXPECT_EQ(z[0], "QRVMiniCad V 02");
  EXPECT_EQ(z[1], reellzahltext(0, 0, blattbreite));
  EXPECT_EQ(z[2], reellzahltext(0, 0, blatthoehe));
  EXPECT_EQ(z[2], " 2.97000000000000E+0002");
  for (int i = 3; i < 7; ++i) EXPECT_EQ(z[size_t(i)], " 0.00000000000000E+0000");
  EXPECT_EQ(z[7], "MINCAD0005");
  EXPECT_EQ(z[8], "1");
  EXPECT_EQ(z[9], "6");
  EXPECT_EQ(z.back(), "0");
}

TEST_F(Ausgabe, EbenenfrageDesVollenEditors) {
  mincadversion = 2;
  {
    Nutzer n;
    n.ziel = tmp.file("abbruch.mcd");
    n.answers = {IDCANCEL};
    waehle(n, "Mini-CAD");
    ASSERT_EQ(n.boxes.size(), 1u);
    EXPECT_NE(n.boxes[0].text.find("Ebenenzuordnung für eventuell vorhandene\rMini-CAD-Elemente auch speichern ?"),
              std::string::npos);
    EXPECT_TRUE(n.anfragen.empty());
    EXPECT_FALSE(std::filesystem::exists(n.ziel));
  }
  for (auto [antwort, erwartet] : {std::pair{IDYES, 5}, std::pair{IDNO, 6}}) {
    Nutzer n;
    n.ziel = tmp.file("ebenen.mcd");
    n.answers = {antwort};
    waehle(n, "Mini-CAD");
    EXPECT_EQ(mincadebenenerhalten, erwartet);
    EXPECT_TRUE(std::filesystem::exists(n.ziel));
  }
}

TEST_F(Ausgabe, DateiDieNichtEntstehenKannWirdGemeldet) {
  for (const char* knopf : {"Mini-CAD", "QRVMiniCAD", "DXF-Datei"}) {
    Nutzer n;
    n.ziel = tmp.file("fehlt/blatt.x");
    waehle(n, knopf);
    ASSERT_EQ(n.mit("Fehler").size(), 1u) << knopf;
    EXPECT_TRUE(n.mit("Fehler")[0].enthaelt("nicht öffnen !")) << knopf;
    EXPECT_FALSE(tracedatei.isOpen());
  }
}

// An output onto an existing file under a file-size limit it cannot meet
// (as "prlimit --fsize" starts the program): the old file stays byte for
// byte, and the one box names the file, says it was not written and why,
// and says nothing of an incomplete file, since none is on the disk.
TEST_F(Ausgabe, AusgabeUeberDieGroessengrenzeLaesstDieAlteDatei) {
  struct Fall {
    const char* knopf;
    const char* datei;
    const char* kopf;  // the box's caption
    const char* text;  // what it says of the file
  };
  const Fall faelle[] = {
      {"QRVCAD-Datei", "blatt.cad", "Fehler", "nicht schreiben !"},
      {"DXF-Datei", "blatt.dxf", "Fehler", "nicht schreiben !"},
      {"Mini-CAD", "blatt.mcd", "Fehler", "nicht schreiben !"},
      {"QRVMiniCAD", "blatt.gmc", "Fehler", "nicht schreiben !"},
      {"Metadatei", "blatt.emf", "Hinweis", "Kann Metadatei nicht erzeugen !"},
  };
  const std::string alt = "alter Inhalt, der bleibt\n";
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.knopf);
    Nutzer n;
    n.ziel = tmp.file(f.datei);
    writeFileBytes(n.ziel, alt);
    const auto vorher = std::distance(std::filesystem::directory_iterator(tmp.path()), {});
    {
      tvktest::Groessengrenze grenze(200);
      ASSERT_TRUE(grenze.gesetzt());
      waehle(n, f.knopf);
    }
    EXPECT_EQ(readFileBytes(n.ziel), alt);
    std::vector<shelltest::Dialogbild> boxen;
    for (const shelltest::Dialogbild& d : n.dialoge)
      if (d.zeigtpfad(n.ziel)) boxen.push_back(d);
    ASSERT_EQ(boxen.size(), 1u);
    EXPECT_EQ(boxen[0].titel, f.kopf);
    EXPECT_TRUE(boxen[0].enthaelt(f.text));
    EXPECT_TRUE(boxen[0].enthaelt("Datei ist zu groß !"));
    EXPECT_FALSE(boxen[0].enthaelt("vollständig"));
    // Nothing beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp.path()), {}), vorher);
    std::filesystem::remove(n.ziel);
  }
}

TEST_F(Ausgabe, DruckerUndAbbruch) {
  {
    // Cancel in the print dialog: said so, nothing printed.
    Nutzer n;
    waehle(n, "Drucker", {Bedienung::escape()});
    ASSERT_EQ(n.mit("Hinweis").size(), 1u);
    EXPECT_TRUE(n.mit("Hinweis")[0].enthaelt("Ausgabe abgebrochen !"));
  }
  {
    DevMode m;
    DevNames d;
    ASSERT_TRUE(printerSelection(pdfPrinterName, m, d));
    druckerdevmode = m;
    druckerdevnames = d;
    Nutzer n;
    n.ziel = tmp.file("blatt.pdf");
    // Fit to one page, then print it.
    waehle(n, "Drucker", {Bedienung::knopf("einpassen"), Bedienung::knopf("OK")});
    EXPECT_TRUE(n.mit("Hinweis").empty());
    EXPECT_EQ(n.anfragen.at(0).file, "Wand 3.pdf");
    const std::string pdf = readFileBytes(n.ziel);
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  }
  {
    Nutzer n;
    waehle(n, "Abbruch");
    EXPECT_TRUE(n.anfragen.empty());
    EXPECT_TRUE(n.mit("Hinweis").empty());
  }
}

}  // namespace

// The page drawing in the "Mini-CAD" output of the full editor: answered
// "Ja", every object of it (line, text, hatched polygon, table, diagram, on
// layers drawn before and after the sheet's graphic) stands in the file once
// with its layer; answered "Nein", once on layer 1. Read back by the
// editor's own file reader.
TEST_F(Ausgabe, SeitenzeichnungMitIhrenEbenen) {
  mincadversion = 2;
  TObjektliste& kopf = *mykopcad->CObjektliste;
  tlinie_mincad l;
  linie_mincad_vorbelegen(l);
  l.x1 = 17.25, l.y1 = 33.5, l.x2 = 61.75, l.y2 = 48.25;
  kopf.get(kopf.addline(l))->ebene = 4;
  ttexte_mincad t;
  texte_mincad_vorbelegen(t);
  t.x1 = 40.0, t.y1 = 60.0;
  t.s_s_t = "Kopfnotiz";
  kopf.get(kopf.addtext(t))->ebene = 2;
  tpolygon_mincad p;
  for (auto [x, y] : {std::pair{30.0, 70.0}, {50.0, 70.0}, {50.0, 85.0}, {30.0, 85.0}}) p.pyg.add(x, y);
  p.schraffieren = 2;
  kopf.get(kopf.addpolygon(p))->ebene = 3;
  tucollectabelle tab;
  tab.anzspalten = 2;
  tab.anzzeilen = 2;
  tab.myname = "Bohrung K";
  tab.xleg = 20.0, tab.yleg = 150.0;
  kopf.get(kopf.addtabellemit(tab))->ebene = 5;
  tucollecmesswert d;
  d.anzwerte = 2;
  d.myname = "Sondierung K";
  d.links = 120.0, d.oben = 150.0, d.breite = 40.0, d.tiefe = 60.0;
  kopf.get(kopf.adddiagrammmit(d))->ebene = 6;
  // Layers 5 and 6 drawn over the sheet's graphic, the others under it.
  mykopcad->set_mincad_zuzerst_zuletzt_bits(16 | 32);
  ASSERT_TRUE(mykopcad->getmitmincadzuerstzuletzt());

  for (auto [antwort, ja] : {std::pair{IDYES, true}, std::pair{IDNO, false}}) {
    SCOPED_TRACE(ja ? "Ja" : "Nein");
    Nutzer n;
    n.ziel = tmp.file(ja ? "ja.mcd" : "nein.mcd");
    n.answers = {antwort};
    waehle(n, "Mini-CAD");
    ASSERT_EQ(n.boxes.size(), 1u);
    tmincad leser("Lesen", nullptr, 3);
    TextFile f;
    f.openRead(n.ziel);
    ASSERT_TRUE(leser.load(f, false, false, false, true));
    f.close();
    const TObjektliste& g = *leser.CObjektliste;
    struct gefunden {
      int anzahl = 0;
      int32_t ebene = 0;
      void zaehle(const tobjekt_mincad& o) { ++anzahl, ebene = o.ebene; }
    } linie, text, polygon, tabelle, diagramm;
    auto nahe = [](double a, double b) { return std::fabs(a - b) < 0.01; };
    for (int32_t i = 0; i < g.Count(); ++i) {
      const tobjekt_mincad& o = *g.get(i);
      if (o.linie && nahe(o.linie->x1, 17.25) && nahe(o.linie->y1, 33.5) && nahe(o.linie->x2, 61.75) &&
          nahe(o.linie->y2, 48.25))
        linie.zaehle(o);
      if (o.texte && o.texte->s_s_t == "Kopfnotiz") text.zaehle(o);
      if (o.polyg && o.polyg->schraffieren == 2 && o.polyg->pyg.getanz() >= 4 &&
          nahe(o.polyg->pyg.getxwert(1), 30.0) && nahe(o.polyg->pyg.getywert(1), 70.0))
        polygon.zaehle(o);
      if (o.tabelle && o.tabelle->myname == "Bohrung K") tabelle.zaehle(o);
      if (o.diagramm && o.diagramm->myname == "Sondierung K") diagramm.zaehle(o);
    }
    const std::pair<const char*, gefunden> soll[] = {
        {"Linie", linie}, {"Text", text}, {"Polygon", polygon}, {"Tabelle", tabelle}, {"Diagramm", diagramm}};
    const int32_t ebenen[] = {4, 2, 3, 5, 6};
    for (size_t k = 0; k < std::size(soll); ++k) {
      EXPECT_EQ(soll[k].second.anzahl, 1) << soll[k].first;
      EXPECT_EQ(soll[k].second.ebene, ja ? ebenen[k] : 1) << soll[k].first;
    }
    // The sheet's own graphic is there either way.
    EXPECT_GT(g.Count(), 40);
  }
  EXPECT_EQ(kopf.Count(), 5);
}

namespace {

// The texts the program's own DXF import reads from a file.
class Dxftexte : public tdxf {
 public:
  void addieretext(const ttexte_mincad& p, int32_t f) override {
    if (!(f & ueberspringen)) texte.push_back(p.s_s_t);
  }
  void addierelinie(const tlinie_mincad&, int32_t) override {}
  void addierepolygon(const tpolygon_mincad&, int32_t) override {}
  void dxfmeldung() override {}
  std::vector<std::string> texte;
};

}  // namespace

// The title "Beispiel € 5 – ž" in the DXF output: with "Texte im OEM-Format
// ausgeben" the characters code page 850 lacks stand as \U+XXXX, without it
// the file's Windows-1252 holds them; either way ezdxf and the program's own
// import read the title as it was.
TEST_F(Ausgabe, DxfTitelInBeidenCodepages) {
  const std::string titel = "Beispiel € 5 – ž";
  datensatzbezeichnung = titel;
  const int32_t vorher = myoutdxf.alsanifontausgeben;
  myoutdxf.alsanifontausgeben = 6;
  for (bool oem : {true, false}) {
    SCOPED_TRACE(oem ? "DOS850" : "ANSI_1252");
    Nutzer n;
    n.ziel = tmp.file(oem ? "oem.dxf" : "ansi.dxf");
    // The box: ticked the first time, cleared the second.
    waehle(n, "DXF-Datei", {[](Hwnd h) {
             Bedienung::klicke(h, "Texte im OEM-Format ausgeben");
             Bedienung::klicke(h, "OK");
           }});
    EXPECT_EQ(myoutdxf.alsanifontausgeben, oem ? 5 : 6);
    const std::string roh = readFileBytes(n.ziel);
    EXPECT_NE(roh.find(oem ? "Beispiel \\U+20AC 5 \\U+2013 \\U+017E" : "Beispiel \x80 5 \x96 \x9E"), std::string::npos);
    EXPECT_EQ(roh.find("Beispiel ?"), std::string::npos);
    const std::string befehl = "/usr/bin/python3 " + std::string(TVK_TEST_DATA) + "/dxfpruefen.py --codepage " +
                               (oem ? "DOS850" : "ANSI_1252") + " --text '" + titel + "' '" + n.ziel + "' > '" +
                               tmp.file("leser.txt") + "' 2>&1";
    EXPECT_EQ(std::system(befehl.c_str()), 0) << readFileBytes(tmp.file("leser.txt"));
    for (int32_t kasten : {5, 6}) {
      Dxftexte d;
      d.alsanifontlesen = kasten;
      ASSERT_TRUE(d.dxfdateilesen(n.ziel));
      EXPECT_NE(std::find(d.texte.begin(), d.texte.end(), titel), d.texte.end()) << kasten;
      EXPECT_EQ(d.lesebericht(), "") << kasten;
    }
  }
  myoutdxf.alsanifontausgeben = vorher;
}
