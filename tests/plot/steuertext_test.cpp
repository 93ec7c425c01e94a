// Texts with control codes: the layout of super- and subscripts and slot
// changes as exact batch-trace transcripts, alignment and white boxes in
// pixels, the kernel's rich-text hook, the character height and text boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dc.h"
#include "platform/textfile.h"
#include "plot/geraetestift.h"
#include "plot/kern.h"
#include "plot/steuertext.h"
#include "plot/texte.h"
#include "testsupport.h"
#include "util/globale.h"
#include "util/schriftslots.h"
#include "util/stifte.h"
#include "util/zahltext.h"

namespace {

tkernzustand& k = kernzustand;
using Zeilen = std::vector<std::string>;

using tvktest::ressourcen;
using tvktest::zeilen;

std::string reell(double v) { return stapelreell(v); }

class Steuertext : public ::testing::Test {
 protected:
  void SetUp() override {
    zeichnenaus = false;
    metafileaktiv = false;
    aktdc = nullptr;
    altordner = programmordner;
    programmordner = ressourcen();
    schriftslotserzeugen();
    k.schriftartfest = 0;
    k.plottertextfaktor = 1.0;
    farbenalt = farbtabelle;
  }
  void TearDown() override {
    if (tracedatei.isOpen()) tracedatei.close();
    k.ausgabegeraet = geraet_bildschirm;
    if (aktdc) plat::deleteDC(aktdc);
    aktdc = nullptr;
    farbtabelle = farbenalt;
    stifteundregionenfreigeben();
    schriftslotsaufraeumen();
    programmordner = altordner;
  }

  // A trace picture at size 20; the lines written after it go to a file of their own.
  void stapelbeginnen() {
    tvktest::stapelbeginnen(dir, 0, 100, 0, 100, [] {
      ctrmag(20);
      positn(10, 10);
    });
  }
  Zeilen stapelende() { return tvktest::stapelende(dir); }

  tvktest::TempDir dir;
  tvktest::Responder antworten;
  std::string altordner;
  std::array<rcolor_ext, 101> farbenalt;
};

}  // namespace

TEST_F(Steuertext, LayoutOfCodesAsTranscripts) {
  struct Fall {
    const char* text;
    Zeilen erwartet;
  };
  const std::string s20 = reell(20), s13 = reell(13);
  const Fall faelle[] = {
      // No code: one piece.
      {"Wand 1", {"typecs", "Wand 1"}},
      // Subscript: 0.15 lines down at the full size, then smaller; back in
      // reverse order, and the rest after the last code in one piece.
      {"H\\t2\\eO",
       {"typecs", "H", "linefd", reell(0.15), "ctrmag", s13, "typecs", "2", "ctrmag", s20, "linefd", reell(-0.15),
        "typecs", "O"}},
      // Superscript, closed by the end of the text.
      {"m\\h2", {"typecs", "m", "linefd", reell(-0.5), "ctrmag", s13, "typecs", "2", "ctrmag", s20, "linefd",
                 reell(0.5)}},
      // From superscript straight to subscript.
      {"a\\hb\\tc",
       {"typecs", "a", "linefd", reell(-0.5), "ctrmag", s13, "typecs", "b", "linefd", reell(0.5), "linefd",
        reell(0.15), "ctrmag", s13, "typecs", "c", "ctrmag", s20, "linefd", reell(-0.15)}},
      // Other backslashes are characters; each is typed on its own while one remains.
      {"a\\x", {"typecs", "a", "typecs", "\\", "typecs", "x"}},
      {"ab\\", {"typecs", "a", "typecs", "b", "typecs", "\\"}},
      {"ä\\x", {"typecs", "ä", "typecs", "\\", "typecs", "x"}},
  };
  for (const Fall& f : faelle) {
    stapelbeginnen();
    steuertextroh(f.text);
    EXPECT_EQ(stapelende(), f.erwartet) << f.text;
    EXPECT_EQ(getctrmag(), 20.0) << f.text;
  }
}

TEST_F(Steuertext, SlotCodesChooseTheSlotAndTheEndCodeTakesTheOldOneBack) {
  ASSERT_TRUE(zeichensatzladen(false, 2, ressourcen() + "STANDARD.STZ"));
  stapelbeginnen();
  steuertextroh("\\2b\\e = 30");
  Zeilen z = stapelende();
  const std::string name = schriftvektor[2]->charname;
  EXPECT_EQ(z, (Zeilen{"choosecharset", "2 0 " + name, "ctrmag", reell(20), "typecs", "b", "choosecharset",
                       "1 0 " + schriftvektor[1]->charname, "ctrmag", reell(20), "typecs", " = 30"}));
  EXPECT_EQ(k.aktzeichensatz, 1);
}

TEST_F(Steuertext, SizesWithinATenthAreNotSetAgain) {
  stapelbeginnen();
  ctrmag(0.2);  // 0.65 x 0.2 lies within 0.1 of 0.2
  tracedatei.close();
  tracedatei.create(dir.file("t.stp"));
  steuertextroh("x\\ty\\ez");
  EXPECT_EQ(stapelende(), (Zeilen{"typecs", "x", "linefd", reell(0.15), "ctrmag", reell(0.2 * 0.65), "typecs", "y",
                                  "linefd", reell(-0.15), "typecs", "z"}));
  EXPECT_NEAR(getctrmag(), 0.13, 1e-12);
}

TEST_F(Steuertext, TheKernelsRichTextBoxWritesThroughTheCodes) {
  stapelbeginnen();
  richtextbox("x\\h2", 1);  // grinit left the box mode at 6: no box
  EXPECT_EQ(stapelende(), (Zeilen{"typecs", "x", "linefd", reell(-0.5), "ctrmag", reell(13), "typecs", "2", "ctrmag",
                                  reell(20), "linefd", reell(0.5)}));
}

TEST_F(Steuertext, WhiteBoxIsFilledBeforeTheText) {
  farbtabelle[1] = rcolor_ext{1, 2, 3};
  stapelbeginnen();
  const double zeile = k.zeilenhoeheeinheit / k.weltmassstab.y, w = textmasse("w"), breite = textmasse("A1");
  steuertextweissroh("A\\t1");
  Zeilen z = stapelende();
  Zeilen schluessel;
  for (size_t i = 0; i < z.size(); i += 2) schluessel.push_back(z[i]);
  EXPECT_EQ(schluessel, (Zeilen{"initpoly", "linefd", "gspaceprop", "addpoly", "linefd", "addpoly", "gspaceprop",
                                "gspaceprop", "addpoly", "linefd", "addpoly", "fuellepoly", "positn", "typecs",
                                "linefd", "ctrmag", "typecs", "ctrmag", "linefd"}));
  EXPECT_EQ(z[1 + 2 * 11], "255 255 255");
  EXPECT_EQ(farbtabelle[1], (rcolor_ext{1, 2, 3}));
  // The corners: 0.28 lines down, a quarter "w" back; 1.45 lines up; the
  // text width and three quarters of a "w" on.
  auto punkt = [&](size_t i) {
    double x = 0, y = 0;
    std::string a = z[2 * i + 1];
    size_t mitte = a.find(' ', 1);
    textzureell(a.substr(0, mitte), x, true);
    textzureell(a.substr(mitte), y, true);
    return std::pair{x, y};
  };
  auto [x1, y1] = punkt(3);
  auto [x3, y3] = punkt(8);
  EXPECT_NEAR(x1, 10 - 0.25 * w, 1e-9);
  EXPECT_NEAR(y1, 10 - 0.28 * zeile, 1e-9);
  EXPECT_NEAR(x3, 10 + breite + 0.5 * w, 1e-9);
  EXPECT_NEAR(y3, 10 + (1.45 - 0.28) * zeile, 1e-9);
}

TEST_F(Steuertext, CharacterHeightIsOneLineInWorldUnitsOfY) {
  stapelbeginnen();
  EXPECT_NEAR(zeichengroessefaktor(), getzeilenhoehe(), 1e-12);
  map(0, 100, 0, 200);
  EXPECT_NEAR(zeichengroessefaktor(), getzeilenhoehe(), 1e-12);
  const double zwei = zeichengroessefaktor();
  map(0, 100, 0, 100);
  EXPECT_NEAR(zeichengroessefaktor() * 2, zwei, 1e-12);
  k.plottertextfaktor = 1.5;
  EXPECT_NEAR(zeichengroessefaktor(), 1.5 * zwei / 2, 1e-12);
  k.plottertextfaktor = 1;
  k.weltmassstab.y = 0;  // no y scale: no height, and no division by zero
  EXPECT_EQ(zeichengroessefaktor(), 0.0);
  tracedatei.close();
}

TEST_F(Steuertext, TextBoxCornersForEachAlignment) {
  stapelbeginnen();
  const double zeile = getzeilenhoehe(), w = textmasse("w"), breite = textmasse("Wand");
  struct Fall {
    int ausrichtung;
    double startx;
  };
  for (const Fall& f : {Fall{0, 40}, Fall{1, 40 - breite / 2}, Fall{2, 40 - breite}, Fall{7, 40}}) {
    KPointD start;
    std::array<KPointD, 4> e;
    textrechteck(40, 30, "Wand", f.ausrichtung, start, e);
    EXPECT_NEAR(start.x, f.startx, 1e-9) << f.ausrichtung;
    EXPECT_NEAR(start.y, 30, 1e-9);
    const double links = f.startx - w / 2, rechts = f.startx + breite + w / 2;
    const double unten = 30 - 0.3 * zeile, oben = 30 + 1.1 * zeile;
    const double erwartet[4][2] = {{links, unten}, {links, oben}, {rechts, oben}, {rechts, unten}};
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(e[i].x, erwartet[i][0], 1e-9) << f.ausrichtung << " " << i;
      EXPECT_NEAR(e[i].y, erwartet[i][1], 1e-9) << f.ausrichtung << " " << i;
    }
  }
  tracedatei.close();
}

// ---------------------------------------------------------------- pixels

namespace {

struct Kasten {
  int links = INT_MAX, oben = INT_MAX, rechts = INT_MIN, unten = INT_MIN, anzahl = 0;
};

Kasten kasten(plat::Hdc dc, int w, int h, plat::ColorRef farbe, bool gleich) {
  Kasten r;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if ((plat::getPixel(dc, x, y) == farbe) == gleich) {
        r.links = std::min(r.links, x);
        r.rechts = std::max(r.rechts, x);
        r.oben = std::min(r.oben, y);
        r.unten = std::max(r.unten, y);
        ++r.anzahl;
      }
  return r;
}

}  // namespace

class SteuertextBild : public Steuertext {
 protected:
  static constexpr int W = 400, H = 200;
  const plat::ColorRef grau = plat::rgb(200, 200, 200);
  void SetUp() override {
    Steuertext::SetUp();
    aktdc = plat::createImageDC(W, H, grau);
    clientlinks = clientoben = 0;
    clientbreite = W;
    clienthoehe = H;
    scrolloffsetx = scrolloffsety = 0;
    bildschirmbreite = 1920;
    bildschirmhoehe = 1080;
    grundteiler = zoomteiler = 12768.0 / H;  // a picture unit is the image height
    grinit("", geraet_bildschirm, false, 297.0, 1.0);
    pspace(0, 2, 0, 1);
    map(0, 400, 0, 200);  // world units are pixels, y up
    cspace(0, 2, 0, 1);
    setzestiftdirekt(0, 0, 0, 0);
    ctrmag(450);  // capitals of about 23 pixels
  }
  // Ink: pixels neither grey nor white.
  Kasten tinte() {
    Kasten r;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        plat::ColorRef c = plat::getPixel(aktdc, x, y);
        if (c != grau && c != plat::rgb(255, 255, 255)) {
          r.links = std::min(r.links, x);
          r.rechts = std::max(r.rechts, x);
          r.oben = std::min(r.oben, y);
          r.unten = std::max(r.unten, y);
          ++r.anzahl;
        }
      }
    return r;
  }
};

TEST_F(SteuertextBild, AlignmentUsesTheWidthWithoutCodes) {
  // The glyphs' own side bearings, from the plain texts typed at x = 100.
  auto neu = [&] {
    plat::deleteDC(aktdc);
    aktdc = plat::createImageDC(W, H, grau);
  };
  positn(100, 100);
  typecs("H", 1);
  const int vorH = tinte().links - 100;
  neu();
  positn(100, 100);
  typecs("m", 1);
  const int vorm = tinte().links - 100;
  neu();

  const double breite = textmasse("H2O");
  positn(200, 100);
  steuertextzentriertroh("H\\t2\\eO");
  Kasten mitte = tinte();
  ASSERT_GT(mitte.anzahl, 50);
  // Moved back by half the width of "H2O"; the smaller subscript ends the ink early.
  EXPECT_NEAR(mitte.links, 200 - breite / 2 + vorH, 1.01);
  EXPECT_LT(mitte.rechts, 200 + breite / 2);
  // The subscript reaches below the baseline (row 100).
  EXPECT_GT(mitte.unten, 102);

  neu();
  positn(300, 100);
  steuertextrechtsroh("m\\h2");
  Kasten rechts = tinte();
  ASSERT_GT(rechts.anzahl, 30);
  EXPECT_LE(rechts.rechts, 300);
  EXPECT_NEAR(rechts.links, 300 - textmasse("m2") + vorm, 1.01);
  // The superscript stands above the capital height of the "m".
  EXPECT_LT(rechts.oben, 100 - 0.75 * 45.0 * 200 / 297);
}

TEST_F(SteuertextBild, WhiteBoxesLieBehindTheText) {
  positn(100, 100);
  steuertextweissroh("A\\t1");
  Kasten weiss = kasten(aktdc, W, H, plat::rgb(255, 255, 255), true);
  Kasten schrift = tinte();
  ASSERT_GT(weiss.anzahl, 200);
  ASSERT_GT(schrift.anzahl, 20);
  // The text inside its box, the box starting a quarter "w" before the start point.
  EXPECT_LT(weiss.links, schrift.links);
  EXPECT_GT(weiss.rechts, schrift.rechts);
  EXPECT_LT(weiss.oben, schrift.oben);
  EXPECT_NEAR(weiss.links, 100 - 0.25 * textmasse("w"), 2);
}
