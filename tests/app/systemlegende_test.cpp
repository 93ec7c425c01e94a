// The system drawing: its world window, its drawing in both rule-set modes
// (through the batch trace and as a picture of the default wall after the
// calculation), its hit tests, its dialog and its layout lines.
#include "app/systemlegende.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/blattglobale.h"
#include "calc/dialogskript.h"
#include "calc/laermwand.h"
#include "dialogs/abbruchdialog.h"
#include "platform/dc.h"
#include "platform/dialog.h"
#include "platform/textfile.h"
#include "plot/kern.h"
#include "plot/texte.h"
#include "testsupport.h"
#include "util/globale.h"
#include "util/schriftslots.h"
#include "util/stifte.h"
#include "util/zahltext.h"

using calctest::Skript;

namespace {

using tvktest::zeilen;

using tvktest::schreibe;

// Items of the dialog "Systemdarstellung".
constexpr int i_darstellen = 1, i_x = 3, i_breite = 5, i_y = 7, i_hoehe = 9, i_schrift = 11, i_farbig = 12,
              i_links = 13, i_ok = 14, i_abbruch = 15;

// Splits at blanks and keeps the pieces that textzureell accepts; "10  20.5" gives {10, 20.5}. A
// piece that is no number is dropped without a gap, so the ones after it move up an index.
std::vector<double> zahlen(const std::string& s) {
  std::vector<double> r;
  size_t p = 0;
  while (p < s.size()) {
    while (p < s.size() && s[p] == ' ') ++p;
    size_t e = s.find(' ', p);
    if (e == std::string::npos) e = s.size();
    double d = 0;
    if (e > p && textzureell(s.substr(p, e - p), d, false)) r.push_back(d);
    p = e;
  }
  return r;
}

// The lines of one trace file, read in pairs: a keyword at an even index, its argument line after
// it. The loops test i + 1 < size, so an empty trace or a last keyword without arguments is passed
// over without reading beyond the end.
struct Trace {
  std::vector<std::string> z;
  // The argument lines of a keyword.
  std::vector<std::string> args(const std::string& key) const {
    std::vector<std::string> r;
    for (size_t i = 0; i + 1 < z.size(); i += 2)
      if (z[i] == key) r.push_back(z[i + 1]);
    return r;
  }
  // Every text written, markup pieces joined.
  std::string texte() const {
    std::string t;
    for (size_t i = 0; i + 1 < z.size(); i += 2)
      if (z[i] == "typecs") t += z[i + 1] + "|";
    return t;
  }
  // Joins the pieces without a separator, unlike texte(), because a label with subscripts is
  // written in several pieces and would otherwise not be found as a whole. The price is that a
  // match can also run from the end of one text into the next.
  bool text(const std::string& teil) const {
    std::string t;
    for (size_t i = 0; i + 1 < z.size(); i += 2)
      if (z[i] == "typecs") t += z[i + 1];
    return t.find(teil) != std::string::npos;
  }
  // The filled polygons: colour and the y extent of their points.
  struct Fuellung {
    std::string farbe;
    // The start values lie beyond any drawing coordinate, so the first point replaces both. A
    // polygon without points has a hoehe() of -2e300, which is finite but negative.
    double ymin = 1e300, ymax = -1e300;
    double hoehe() const { return ymax - ymin; }
  };
  // Follows the polygon calls in order: initpoly starts an empty extent, each addpoly widens it,
  // fuellepoly adds the colour and stores it. An outline filled twice without a new initpoly
  // therefore counts as two fills of the same extent.
  std::vector<Fuellung> fuellungen() const {
    std::vector<Fuellung> r;
    Fuellung f;
    for (size_t i = 0; i + 1 < z.size(); i += 2) {
      if (z[i] == "initpoly") f = {};
      if (z[i] == "addpoly") {
        std::vector<double> p = zahlen(z[i + 1]);
        // The second number of a point is its y. at() throws on a line with fewer than two
        // numbers, so a malformed trace ends the test instead of giving a wrong extent.
        f.ymin = std::min(f.ymin, p.at(1));
        f.ymax = std::max(f.ymax, p.at(1));
      }
      if (z[i] == "fuellepoly") {
        f.farbe = z[i + 1];
        r.push_back(f);
      }
    }
    return r;
  }
  // The first fill of that colour from position ab on.
  Fuellung fuellung(const std::string& farbe, size_t ab = 0) const {
    std::vector<Fuellung> alle = fuellungen();
    for (size_t i = ab; i < alle.size(); ++i)
      if (alle[i].farbe == farbe) return alle[i];
    // No such fill: the result has an empty colour and the start extent.
    return {};
  }
};

// Gives each test a fresh wall, progress dialog and drawing together with known values in the
// program's globals, since the drawing takes its mode, its switches and the wall from globals. The
// tests change these globals freely; TearDown puts back what later tests would stumble over.
class Systemlegende : public ::testing::Test {
 protected:
  void SetUp() override {
    programmname = "Talvernoskarde";
    altordner = programmordner;
    programmordner = std::string(TVK_TEST_DATA) + "/../../resources/";
    teilsicherheitskonzept = 5;
    ec7 = 6;
    modus_mebgs = 5;
    berechnet = 0;
    systemdarstellen = 5;
    farbig = 5;
    geaendert = 0;
    blattbreite = 420;
    blatthoehe = 297;
    blattmassstab = 1;
    // Every pen slot from 1 to 101 gets the same entry, so the drawing does not depend on a pen
    // table left by another test.
    for (size_t i = 1; i <= 101; ++i) stifttabelle[i] = {0.2f, 0, 0, 0};
    wand = std::make_unique<tlaermwand>();
    // The global does not own the wall; the fixture does. The drawing is created last, when the
    // globals are already set, because its defaults depend on modus_mebgs.
    mylaermwand = wand.get();
    fortschritt = std::make_unique<tabbruchdialog>("Talvernoskarde", "", "");
    myabbruchdialog = fortschritt.get();
    leg = std::make_unique<tsystemlegende>();
  }
  void TearDown() override {
    // A paint that throws inside spur() skips the clean-up there and leaves the trace open and the
    // device on batch output; both are put right here.
    if (tracedatei.isOpen()) tracedatei.close();
    kernzustand.ausgabegeraet = geraet_bildschirm;
    // The fixture's members are destroyed after TearDown, so the global pointers are cleared first
    // and do not dangle.
    myabbruchdialog = nullptr;
    mylaermwand = nullptr;
    modus_mebgs = 6;
    boeschunglinks = 6;
    berechnet = 0;
    systemdarstellen = 5;
    farbig = 5;
    programmordner = altordner;
  }

  // Runs the real calculation on the default wall and checks that it left berechnet set. An ASSERT
  // in here leaves this helper alone; the calling test goes on after it.
  void rechnen() {
    Skript still;  // the results dialog gets Escape
    ASSERT_TRUE(wand->hauptcalc());
    ASSERT_NE(berechnet, 0);
  }

  // One paint through the batch trace.
  Trace spur(bool neu) {
    // grinit writes to the trace as well. Its lines go to a file of their own, so t.stp holds
    // nothing but the paint, and a hidden drawing can be recognised by an empty trace.
    tracedatei.create(dir.file("vorlauf.stp"));
    grinit("", geraet_stapel, false, 297.0, blattmassstab);
    tracedatei.close();
    tracedatei.create(dir.file("t.stp"));
    if (neu)
      leg->paint_neu();
    else
      leg->paint_alt();
    tracedatei.close();
    // Back to the screen device, so that whatever the test does next is not sent to the closed
    // trace.
    kernzustand.ausgabegeraet = geraet_bildschirm;
    return {zeilen(dir.file("t.stp"))};
  }

  tvktest::TempDir dir;
  std::string altordner;
  // Members are destroyed in reverse order, so the drawing goes before the dialog and the wall.
  std::unique_ptr<tlaermwand> wand;
  std::unique_ptr<tabbruchdialog> fortschritt;
  std::unique_ptr<tsystemlegende> leg;
};

}  // namespace

// The constructor has already applied the defaults for mode 5; null() reads modus_mebgs again and
// gives mode 6 a box of its own.
TEST_F(Systemlegende, VorgabenJeModus) {
  EXPECT_EQ(leg->xleg, 215);
  EXPECT_EQ(leg->yleg, 18);
  EXPECT_EQ(leg->bleg, 180);
  EXPECT_EQ(leg->hleg, 200);
  modus_mebgs = 6;
  // Set to mirrored first, to show that null() also resets this global to 6 and not just the
  // object's own fields.
  boeschunglinks = 5;
  leg->null();
  EXPECT_EQ(leg->xleg, 32.5);
  EXPECT_EQ(leg->yleg, 80);
  EXPECT_EQ(leg->bleg, 160);
  EXPECT_EQ(leg->hleg, 140);
  EXPECT_EQ(boeschunglinks, 6);
  EXPECT_EQ(leg->rmag, 30);
  EXPECT_EQ(leg->wandstift, (rcolor_ext{180, 180, 180}));
}

// bild_ko() adds a quarter of the extent on each side and then stretches one axis to the shape of
// the box. For 200 x 100 the window 0..1 grows to 1.5 on both axes; x then needs 1.5 * 200 / 100 =
// 3 around its centre 0.5, which gives -1..2.
TEST_F(Systemlegende, WeltfensterPasstSichDemKastenAn) {
  struct Fall {
    double b, h, xma, xmb, yma, ymb;
  };
  for (Fall f : {Fall{100, 100, -0.25, 1.25, -0.25, 1.25}, Fall{200, 100, -1, 2, -0.25, 1.25},
                 Fall{100, 200, -0.25, 1.25, -1, 2},
                 // A box without width or height gets a square window.
                 Fall{0, 100, -0.25, 1.25, -0.25, 1.25}, Fall{100, 0, -0.25, 1.25, -0.25, 1.25}}) {
    leg->bleg = f.b;
    leg->hleg = f.h;
    leg->xma = 0;
    leg->xmb = 1;
    leg->yma = 0;
    leg->ymb = 1;
    leg->bild_ko();
    EXPECT_DOUBLE_EQ(leg->xma, f.xma) << f.b << " x " << f.h;
    EXPECT_DOUBLE_EQ(leg->xmb, f.xmb) << f.b << " x " << f.h;
    EXPECT_DOUBLE_EQ(leg->yma, f.yma) << f.b << " x " << f.h;
    EXPECT_DOUBLE_EQ(leg->ymb, f.ymb) << f.b << " x " << f.h;
  }
  // A degenerate window becomes 0..10 on that axis.
  leg->bleg = leg->hleg = 100;
  leg->xma = leg->xmb = 3;
  leg->yma = leg->ymb = 3;
  leg->bild_ko();
  // The replacement window gets no margin: with a quarter added it would be -2.5..12.5.
  EXPECT_EQ(leg->xma, 0);
  EXPECT_EQ(leg->xmb, 10);
  EXPECT_EQ(leg->yma, 0);
  EXPECT_EQ(leg->ymb, 10);
}

// The default wall after the calculation, drawn four times on an A3 sheet:
// M DADA with the slope on the right and mirrored, ZTV-Lsw 88, and M DADA
// before any calculation. Written to the test pictures for a look by eye.
TEST_F(Systemlegende, BildDerVorgabewand) {
  rechnen();
  // Four pixels per millimetre make the A3 sheet 1680 x 1188 pixels.
  const int px_mm = 4;
  const int breite = 420 * px_mm, hoehe = 297 * px_mm;
  plat::Hdc dc = plat::createImageDC(breite, hoehe);
  aktdc = dc;
  clientlinks = clientoben = 0;
  clientbreite = breite;
  clienthoehe = hoehe;
  scrolloffsetx = scrolloffsety = 0;
  // The kernel skips screen texts beyond the screen's size.
  bildschirmbreite = breite;
  bildschirmhoehe = hoehe;
  // Both divisors follow from the picture's height in pixels; the hit tests below derive theirs in
  // the same way from a height of 594.
  grundteiler = zoomteiler = 12768.0 / hoehe;
  grinit("", geraet_bildschirm, false, 297.0, blattmassstab);
  setwindowsschriften(true);
  setzeschriftart(2, "Symbol");

  struct Feld {
    double x, y;
    int modus, links;
    bool gerechnet;
  };
  // Boxes of 200 x 140 at x = 5 and x = 215 leave a strip of 10 mm from 205 to 215 between the
  // columns. The last case has berechnet at 0 although the wall still holds its results, so the
  // drawing has to go by the flag.
  for (Feld f : {Feld{5, 152, 5, 6, true}, Feld{215, 152, 5, 5, true}, Feld{5, 5, 6, 6, true},
                 Feld{215, 5, 5, 6, false}}) {
    leg->xleg = f.x;
    leg->yleg = f.y;
    leg->bleg = 200;
    leg->hleg = 140;
    modus_mebgs = f.modus;
    boeschunglinks = f.links;
    berechnet = f.gerechnet ? 1 : 0;
    if (f.modus == 5)
      leg->paint_neu();
    else
      leg->paint_alt();
  }
  std::filesystem::create_directories(TVK_TEST_OUTPUT);
  EXPECT_TRUE(plat::saveDCImage(dc, std::string(TVK_TEST_OUTPUT) + "/systemlegende.png"));
  // Ink inside each box and none outside them.
  auto tinte = [&](double x1, double y1, double x2, double y2) {
    // Counts the pixels that are not white, taking every second one in both directions. Sheet y
    // runs upwards and pixel rows run downwards, hence 297 - y: the height 292 mm is row 20.
    int n = 0;
    for (int y = int((297 - y2) * px_mm); y < int((297 - y1) * px_mm); y += 2)
      for (int x = int(x1 * px_mm); x < int(x2 * px_mm); x += 2) n += plat::getPixel(dc, x, y) != plat::rgb(255, 255, 255);
    return n;
  };
  for (auto [x, y] : {std::pair{5.0, 152.0}, {215.0, 152.0}, {5.0, 5.0}, {215.0, 5.0}})
    EXPECT_GT(tinte(x + 1, y + 1, x + 199, y + 139), 2000) << x << ", " << y;
  // The checked strip keeps 1 mm away from the boxes on either side, so lines on their edges do
  // not count.
  EXPECT_EQ(tinte(206, 0, 214, 297), 0);
  aktdc = nullptr;
  plat::deleteDC(dc);
  stifteundregionenfreigeben();
  schriftslotsaufraeumen();
}

// However small the box makes the drawing, its dimension labels keep a
// legible 2.5 mm on the sheet: the lines shrink, the labels do not.
TEST_F(Systemlegende, MassbeschriftungBleibtLesbar) {
  rechnen();
  // A label size well above the minimum, so that shrinking it along with the small boxes would
  // take it below 2.5 mm.
  leg->rmag = 40;
  for (double kasten : {200.0, 60.0, 30.0})
    for (bool neu : {true, false}) {
      leg->bleg = leg->hleg = kasten;
      modus_mebgs = neu ? 5 : 6;
      Trace t = spur(neu);
      const double mindest = ctrmagfuerhoehe(2.5);
      // The size set by the last ctrmag holds for the texts after it. Starting at 0 makes a label
      // written before any ctrmag fail.
      double groesse = 0;
      int beschriftungen = 0;
      for (size_t i = 0; i + 1 < t.z.size(); i += 2) {
        if (t.z[i] == "ctrmag") groesse = zahlen(t.z[i + 1]).at(0);
        // The value part of every label (subscripts are set smaller on purpose).
        if (t.z[i] == "typecs" && t.z[i + 1].find(" = ") != std::string::npos) {
          ++beschriftungen;
          EXPECT_GE(groesse, mindest - 1e-9) << kasten << " " << neu << ": " << t.z[i + 1];
        }
      }
      // Without this count the test would also pass if the search found no label at all.
      EXPECT_GE(beschriftungen, neu ? 4 : 3) << kasten;
    }
}

TEST_F(Systemlegende, VerborgenZeichnetNichtsUndWirdNichtGetroffen) {
  systemdarstellen = 6;
  EXPECT_TRUE(spur(true).z.empty());
  EXPECT_TRUE(spur(false).z.empty());
  kernzustand.blattfaktor = 1;
  clientlinks = clientoben = 0;
  clienthoehe = 594;
  scrolloffsetx = scrolloffsety = 0;
  grundteiler = zoomteiler = 12768.0 / 594;
  Skript s;
  // At 2 pixels per mm, pixel (600, 394) is the sheet point (300, 100), inside the default box of
  // 215..395 by 18..218. The switch alone keeps it from being hit.
  EXPECT_FALSE(leg->finden(600, 394));
  // Starts at -1 to tell a written 0, meaning no hit, from a value left untouched.
  int32_t itab = -1;
  double x1 = 0, y1 = 0, dx = 0, dy = 0, ddx = 0, ddy = 0;
  leg->findenfuerverschieben(itab, x1, y1, dx, dy, ddx, ddy, 600, 394, 0, 420.0 / 297, 0, 1, 0, 420, 0, 297);
  EXPECT_EQ(itab, 0);
  EXPECT_TRUE(s.dialoge.empty());
}

TEST_F(Systemlegende, TexteNachDerBerechnung) {
  Trace vorher = spur(true);
  EXPECT_TRUE(vorher.text("h = 4.00"));
  EXPECT_TRUE(vorher.text("hs = 1.70"));
  // The length L and the moment are results, so before the calculation they must be missing, while
  // the loads and the slope are input and are shown.
  EXPECT_FALSE(vorher.text("L = "));
  EXPECT_FALSE(vorher.text("315.07"));
  EXPECT_TRUE(vorher.text("Hq,k = 52.60 kN"));
  EXPECT_TRUE(vorher.text("Mq,k = 144.60 kN·m"));
  // The angle and the ratio belong together: a rise of 1 on 1.50 is atan(1 / 1.5) = 33.69 degrees.
  EXPECT_TRUE(vorher.text("b = 33.69 °  (1 : 1.50)"));
  EXPECT_TRUE(vorher.text("we(1+2)"));
  EXPECT_TRUE(vorher.text("we2"));

  rechnen();
  Trace t = spur(true);
  EXPECT_TRUE(t.text(" L = 5.00 ")) << t.texte();
  EXPECT_TRUE(t.text("x0 = 1.87"));
  EXPECT_TRUE(t.text("Md = 315.07"));
  Trace alt = spur(false);
  EXPECT_TRUE(alt.text(" L = 5.00 "));
  EXPECT_TRUE(alt.text(" x0 = 1.87 "));
  EXPECT_TRUE(alt.text("Md = 315.07"));
  EXPECT_FALSE(alt.text("we2"));

  // The global safety concept names the moment "max M".
  teilsicherheitskonzept = 6;
  // The wall is not calculated again, so the number stays and just its name changes.
  EXPECT_TRUE(spur(true).text("max M = 315.07"));
  EXPECT_TRUE(spur(false).text("max M = 315.07"));
}

TEST_F(Systemlegende, LastenUndIhreBeschriftung) {
  struct Fall {
    long double hq, hg, mq, mg;
    const char *h_neu, *m_neu;  // nullptr: no label
    bool h_alt, m_alt;
  };
  // In mode 5 a label appears as soon as either part is not 0. The q part is then written even as
  // 0.00, the g part when it is not 0. The other drawing goes by the q part alone.
  const Fall faelle[] = {
      {52.6L, 0, 144.6L, 0, "Hq,k = 52.60 kN", "Mq,k = 144.60 kN·m", true, true},
      {52.6L, 10, 144.6L, 20, "Hq,k = 52.60 / Hg,k = 10.00 kN", "Mq,k = 144.60 / Mg,k = 20.00 kN·m", true, true},
      // Only permanent loads: the ZTV-Lsw 88 drawing shows neither.
      {0, 10, 0, 20, "Hq,k = 0.00 / Hg,k = 10.00 kN", "Mq,k = 0.00 / Mg,k = 20.00 kN·m", false, false},
      {0, 0, 0, 0, nullptr, nullptr, false, false},
  };
  for (const Fall& f : faelle) {
    // The labels come from the input fields, so no calculation is needed between the cases.
    wand->hkraft_eingabe_verke = f.hq;
    wand->hkraft_eingabe_staen = f.hg;
    wand->moment_eingabe_verke = f.mq;
    wand->moment_eingabe_staen = f.mg;
    Trace neu = spur(true), alt = spur(false);
    EXPECT_EQ(neu.text("Hq,k"), f.h_neu != nullptr) << neu.texte();
    EXPECT_EQ(neu.text("Mq,k"), f.m_neu != nullptr);
    if (f.h_neu) {
      EXPECT_TRUE(neu.text(f.h_neu)) << neu.texte();
    }
    if (f.m_neu) {
      EXPECT_TRUE(neu.text(f.m_neu)) << neu.texte();
    }
    EXPECT_EQ(alt.text("Hq,k"), f.h_alt) << alt.texte();
    EXPECT_EQ(alt.text("Mq,k"), f.m_alt) << alt.texte();
  }
}

TEST_F(Systemlegende, FlacheBoeschung) {
  wand->boeschungsneigung = 0;
  // The ratio 1 / tan(0) has no finite value; the drawing writes 10000.00 in its place, and the
  // ZTV-Lsw 88 drawing leaves the ratio out.
  EXPECT_TRUE(spur(true).text("b = 0.00 °  (1 : 10000.00)"));
  Trace alt = spur(false);
  EXPECT_TRUE(alt.text("b = 0.00 °"));
  EXPECT_FALSE(alt.text("(1 :"));
}

TEST_F(Systemlegende, GespiegeltKehrtDieXAchseUm) {
  // The second map call of a paint is the one with the drawing's world window: first the two x
  // limits, then y. at() throws if the paint made fewer calls.
  auto weltfenster = [](const Trace& t) { return zahlen(t.args("map").at(1)); };
  std::vector<double> rechts = weltfenster(spur(true));
  boeschunglinks = 5;
  std::vector<double> links = weltfenster(spur(true));
  EXPECT_LT(rechts[0], rechts[1]);
  // Mirroring swaps the two x limits and leaves y alone, so the map turns the picture round.
  EXPECT_EQ(links[0], rechts[1]);
  EXPECT_EQ(links[1], rechts[0]);
  EXPECT_EQ(links[2], rechts[2]);
  // The ZTV-Lsw 88 drawing is never mirrored.
  std::vector<double> alt = weltfenster(spur(false));
  EXPECT_LT(alt[0], alt[1]);
}

// Pile, wall and base to one scale once calculated; the longer of pile and
// wall fills the nominal height.
TEST_F(Systemlegende, PfahlWandUndSockelImGleichenMassstab) {
  struct Fall {
    bool gerechnet;
    long double h, hs, tief, dtief;
  };
  // In the second case the wall is the longer part, 4 + 1.7 = 5.7 against 4 + 1 = 5 for the pile;
  // in the third it is the pile, 5 against 2.5.
  const Fall faelle[] = {{false, 4, 1.7L, 4, 1}, {true, 4, 1.7L, 4, 1}, {true, 2, 0.5L, 4, 1}, {true, 4, 0, 4, 1},
                         // No wall above the base and a depth of 0: drawn without dividing by 0.
                         {true, 0, 1.5L, 4, 1}, {true, 4, 1.7L, 0, 0}};
  for (const Fall& f : faelle) {
    // The flag is set by hand and the dimensions are written straight into the wall, so
    // hauptcalc() does not run and cannot replace them.
    berechnet = f.gerechnet ? 1 : 0;
    wand->wandhoehe = f.h;
    wand->sockelhoehe = f.hs;
    wand->tief = f.tief;
    wand->deltatief = f.dtief;
    Trace t = spur(true);
    // The parts are recognised by their default fill colours; changing a default pen means
    // changing these strings too.
    const Trace::Fuellung pfahl = t.fuellung("220 220 220"), wandf = t.fuellung("180 180 180");
    // The base's wind block is the second white fill after the wall.
    std::vector<Trace::Fuellung> alle = t.fuellungen();
    size_t iw = 0;
    while (iw < alle.size() && alle[iw].farbe != "180 180 180") ++iw;
    // Also catches a missing wall fill: iw then equals the size of the list.
    ASSERT_LT(iw + 2, alle.size());
    const Trace::Fuellung sockel = alle[iw + 2];
    ASSERT_EQ(sockel.farbe, "255 255 255");
    const double lp = pfahl.hoehe(), hwd = wandf.hoehe(), hsd = sockel.hoehe();
    ASSERT_TRUE(std::isfinite(lp) && std::isfinite(hwd) && std::isfinite(hsd));
    const double hmax = std::max(lp, hwd);
    const double h = double(f.h), hs = double(f.hs), tt = double(f.tief + f.dtief);
    SCOPED_TRACE(testing::Message() << f.gerechnet << " h " << h << " hs " << hs << " t " << tt);
    if (f.gerechnet && tt > 0) {
      // The wall's fill includes the base. For h 4, hs 1.7 and a depth of 5 the wall is 5.7 / 5 =
      // 1.14 pile lengths high and the base 1.7 / 5 = 0.34.
      EXPECT_NEAR(hwd / lp, (h + hs) / tt, 1e-9);
      EXPECT_NEAR(hsd / lp, hs / tt, 1e-9);
    } else if (h > 0) {
      // Without a calculated depth there is no common scale: pile and wall are drawn equally high,
      // and the base takes its share of the wall, 1.7 / 5.7 in the default case.
      EXPECT_NEAR(lp, hwd, 1e-9);
      EXPECT_NEAR(hsd / hwd, hs / (h + hs), 1e-9);
    } else {
      EXPECT_NEAR(hsd, hwd, 1e-9);
    }
    EXPECT_NEAR(std::max(lp, hwd), hmax, 1e-12);
    EXPECT_GT(hmax, 0);
  }
}

TEST_F(Systemlegende, TrefferLiegenImKasten) {
  kernzustand.blattfaktor = 1;
  clientlinks = clientoben = 0;
  clienthoehe = 594;
  scrolloffsetx = scrolloffsety = 0;
  grundteiler = zoomteiler = 12768.0 / 594;  // 2 pixels per mm
  // Turns sheet millimetres into client pixels with y reversed: (300, 100) becomes (600, 394).
  auto pixel = [](double x, double y) { return std::pair<int, int>{int(2 * x), int(594 - 2 * y)}; };

  int32_t itab = -1;
  double x1 = 0, y1 = 0, dx = 0, dy = 0, ddx = 0, ddy = 0;
  auto [px, py] = pixel(300, 100);
  leg->findenfuerverschieben(itab, x1, y1, dx, dy, ddx, ddy, px, py, 0, 420.0 / 297, 0, 1, 0, 420, 0, 297);
  EXPECT_EQ(itab, 1);
  EXPECT_NEAR(x1, 300, 1e-9);
  EXPECT_NEAR(y1, 100, 1e-9);
  EXPECT_EQ(dx, 180);
  EXPECT_EQ(dy, 200);
  // ddx and ddy lead from the grabbed point to the box's corner, here -85 and -82, while dx and dy
  // are the size of the box.
  EXPECT_NEAR(ddx, 215 - 300, 1e-9);
  EXPECT_NEAR(ddy, 18 - 100, 1e-9);
  // Moves the corner and keeps the size. The box now covers 10..190 by 20..220, so the point that
  // was hit before lies outside.
  leg->xysetzen(10, 20);
  EXPECT_EQ(leg->xleg, 10);
  EXPECT_EQ(leg->yleg, 20);
  auto [qx, qy] = pixel(300, 100);
  leg->findenfuerverschieben(itab, x1, y1, dx, dy, ddx, ddy, qx, qy, 0, 420.0 / 297, 0, 1, 0, 420, 0, 297);
  EXPECT_EQ(itab, 0);

  // A double click inside opens the dialog (here cancelled); outside, nothing.
  Skript s;
  auto [ix, iy] = pixel(100, 100);
  EXPECT_TRUE(leg->finden(ix, iy));
  ASSERT_EQ(s.dialoge.size(), 1u);
  EXPECT_EQ(s.dialoge[0].titel, "Systemdarstellung");
  auto [ax, ay] = pixel(300, 100);
  EXPECT_FALSE(leg->finden(ax, ay));
  EXPECT_EQ(s.dialoge.size(), 1u);
}

TEST_F(Systemlegende, DialogUebernimmtDieWerte) {
  Skript s;
  // The Skript helpers take the bare item number, whereas the recorded texts and the plat calls
  // need the control's id, which is 100 higher.
  s.schritte.push_back([](plat::Hwnd h) {
    Skript::tippe(h, i_x, "20");
    Skript::tippe(h, i_breite, "100");
    Skript::tippe(h, i_y, "30");
    Skript::tippe(h, i_hoehe, "90.5");
    Skript::tippe(h, i_schrift, "2.5");
    Skript::klicke(h, i_farbig);
    Skript::klicke(h, i_links);
    Skript::klicke(h, i_ok);
  });
  EXPECT_TRUE(leg->defmitdia());
  ASSERT_EQ(s.dialoge.size(), 1u);
  EXPECT_EQ(s.dialoge[0].titel, "Systemdarstellung");
  // The recorded texts are those from before the step typed anything, so they show the old values.
  EXPECT_EQ(s.dialoge[0].texte.at(100 + i_x), "  215.00");
  EXPECT_EQ(s.dialoge[0].texte.at(100 + i_schrift), "  3.0");
  EXPECT_EQ(leg->xleg, 20);
  EXPECT_EQ(leg->bleg, 100);
  EXPECT_EQ(leg->yleg, 30);
  EXPECT_EQ(leg->hleg, 90.5);
  // The dialog shows a tenth of rmag: 30 appears as 3.0, and 2.5 is stored as 25.
  EXPECT_EQ(leg->rmag, 25);
  EXPECT_EQ(farbig, 6);
  EXPECT_EQ(boeschunglinks, 5);
  EXPECT_EQ(geaendert, 1);

  // Cancel changes nothing.
  geaendert = 0;
  s.schritte.push_back([](plat::Hwnd h) {
    Skript::tippe(h, i_x, "99");
    Skript::klicke(h, i_abbruch);
  });
  EXPECT_FALSE(leg->defmitdia());
  EXPECT_EQ(leg->xleg, 20);
  EXPECT_EQ(geaendert, 0);

  // Unticked, only the switch is taken; the other items are greyed.
  bool gesperrt = false;
  // A value is typed before the tick is removed, to show that OK then discards it. The enabled
  // state has to be read inside the step, while the dialog still exists.
  s.schritte.push_back([&](plat::Hwnd h) {
    Skript::tippe(h, i_x, "99");
    Skript::klicke(h, i_darstellen);
    gesperrt = !plat::isDlgItemEnabled(h, 100 + i_x) && !plat::isDlgItemEnabled(h, 100 + i_links);
    Skript::klicke(h, i_ok);
  });
  EXPECT_TRUE(leg->defmitdia());
  EXPECT_TRUE(gesperrt);
  EXPECT_EQ(systemdarstellen, 6);
  EXPECT_EQ(leg->xleg, 20);
  EXPECT_EQ(geaendert, 1);
  // Opened again with the drawing switched off, the items are grey from the start, but the tick
  // itself stays enabled so that it can be switched back on.
  s.schritte.push_back([&](plat::Hwnd h) {
    gesperrt = !plat::isDlgItemEnabled(h, 100 + i_breite) && plat::isDlgItemEnabled(h, 100 + i_darstellen);
  });
  EXPECT_FALSE(leg->defmitdia());  // Escape
  EXPECT_TRUE(gesperrt);
}

TEST_F(Systemlegende, LayoutZeilen) {
  const std::string datei = dir.file("l.txt");
  {
    plat::TextFile f;
    f.create(datei);
    leg->save(f);
    f.close();
  }
  // Numbers are written with a leading blank and a four-digit exponent, so 215 becomes 2.15 with
  // E+0002. The eighth line holds two switches, mitschichtdicken and then the global
  // boeschunglinks, each followed by " # ".
  EXPECT_EQ(zeilen(datei), (std::vector<std::string>{
                               " 2.15000000000000E+0002", " 1.80000000000000E+0001", " 1.80000000000000E+0002",
                               " 2.00000000000000E+0002", " 3.00000000000000E+0001", " 2.00000000000000E+0001",
                               "5", "5 # 6 # ", "6", "255 255 220", "220 220 220", "180 180 180"}));

  // Round trip of values unlike the defaults.
  tsystemlegende a;
  a.xleg = 12.5;
  a.yleg = -3;
  a.bleg = 99.25;
  a.hleg = 1e-3;
  a.rmag = 22;
  a.rmag_bod = 17;
  a.mitwasser = 6;
  a.mitschichtdicken = 6;
  a.mitbodennamen = 5;
  a.bodenstift = {1, 2, 3};
  a.pfahlstift = {4, 5, 6};
  a.wandstift = {7, 8, 9};
  boeschunglinks = 5;
  {
    plat::TextFile f;
    f.create(datei);
    a.save(f);
    // A line after the block shows that load() reads exactly its own lines, as whatever follows in
    // the file depends on that.
    f.writeLine("danach");
    f.close();
  }
  // The slope side is a global and not a field of the object. It is changed here so that the 5
  // checked below can come from the file alone.
  boeschunglinks = 6;
  tsystemlegende b;
  {
    plat::TextFile f;
    f.openRead(datei);
    b.load(f, 6);
    EXPECT_EQ(f.readLine(), "danach");
  }
  EXPECT_EQ(b.xleg, a.xleg);
  EXPECT_EQ(b.yleg, a.yleg);
  EXPECT_EQ(b.bleg, a.bleg);
  EXPECT_EQ(b.hleg, a.hleg);
  EXPECT_EQ(b.rmag, a.rmag);
  EXPECT_EQ(b.rmag_bod, a.rmag_bod);
  EXPECT_EQ(b.mitwasser, 6);
  EXPECT_EQ(b.mitschichtdicken, 6);
  EXPECT_EQ(b.mitbodennamen, 5);
  EXPECT_EQ(b.bodenstift, a.bodenstift);
  EXPECT_EQ(b.pfahlstift, a.pfahlstift);
  EXPECT_EQ(b.wandstift, a.wandstift);
  EXPECT_EQ(boeschunglinks, 5);

  // Before version 4 the wall colour is not in the file.
  tsystemlegende c;
  {
    plat::TextFile f;
    f.openRead(datei);
    // The second argument is the file version. With 3, load() stops before the wall colour, so
    // that line is still unread and wandstift keeps its default.
    c.load(f, 3);
    EXPECT_EQ(f.readLine(), "7 8 9");
  }
  EXPECT_EQ(c.wandstift, (rcolor_ext{180, 180, 180}));
  EXPECT_EQ(c.pfahlstift, a.pfahlstift);
}

TEST_F(Systemlegende, LayoutZeileAchtUndFehler) {
  const std::string datei = dir.file("l.txt");
  // Writes a complete block in which just the eighth line and the first colour vary, and loads it
  // into leg.
  auto mit = [&](const std::string& zeile8, const std::string& farbe = "1 2 3") {
    schreibe(datei, {"1", "2", "3", "4", "5", "6", "5", zeile8, "6", farbe, "4 5 6", "7 8 9"});
    plat::TextFile f;
    f.openRead(datei);
    leg->load(f, 6);
  };
  struct Fall {
    const char* zeile;
    int schicht, links;
  };
  // An empty or missing second switch counts as 6, not as unchanged. An empty first one keeps the
  // old value, which is why it is set to 3, a value no file line here contains.
  for (Fall fall : {Fall{"6 # 5 # ", 6, 5}, Fall{"5", 5, 6}, Fall{" # # ", 3, 6}, Fall{" 6 #", 6, 6}}) {
    leg->mitschichtdicken = 3;
    boeschunglinks = 5;
    mit(fall.zeile);
    EXPECT_EQ(leg->mitschichtdicken, fall.schicht) << fall.zeile;
    EXPECT_EQ(boeschunglinks, fall.links) << fall.zeile;
  }
  // Text that is no switch value would be read as another value: refused.
  for (const char* zeile : {"8", "x", "x # y # ", "6 # 7 # "}) {
    leg->mitschichtdicken = 3;
    boeschunglinks = 5;
    EXPECT_THROW(mit(zeile), plat::IoError) << zeile;
    EXPECT_EQ(leg->mitschichtdicken, 3) << zeile;
    EXPECT_EQ(boeschunglinks, 5) << zeile;
  }
  EXPECT_EQ(leg->xleg, 1);
  EXPECT_EQ(leg->bodenstift, (rcolor_ext{1, 2, 3}));

  // A damaged block is an I/O error and leaves the layout as it was.
  leg->null();
  // null() has just set this to 6, the same value the block's eighth line holds; 5 makes an
  // unwanted takeover visible.
  boeschunglinks = 5;
  // Too few parts, a part above 255 and text instead of numbers.
  for (const char* farbe : {"1 2", "1 2 256", "a b c"}) {
    EXPECT_THROW(mit("6 # 6 # ", farbe), plat::IoError) << farbe;
    // The colour comes after the position and the switches in the file. The old values show that
    // load() takes over nothing before the whole block has proved readable.
    EXPECT_EQ(leg->xleg, 215);
    EXPECT_EQ(leg->mitschichtdicken, 5);
    EXPECT_EQ(boeschunglinks, 5);
  }
  // The first line is a valid number, yet xleg must stay 215 because the second one is not.
  schreibe(datei, {"1", "zwei"});
  plat::TextFile f;
  f.openRead(datei);
  EXPECT_THROW(leg->load(f, 6), plat::IoError);
  EXPECT_EQ(leg->xleg, 215);
}
