// Painting of drawing objects: batch-trace transcripts of every kind, the
// light drawings of editing, and a picture of all kinds and line styles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "cadmodel/bezier.h"
#include "cadmodel/objekt.h"
#include "cadmodel/symbolliste.h"
#include "platform/dc.h"
#include "platform/textfile.h"
#include "plot/geraetestift.h"
#include "plot/kern.h"
#include "plot/texte.h"
#include "testsupport.h"
#include "util/globale.h"
#include "util/schriftslots.h"
#include "util/stifte.h"
#include "util/zahltext.h"

namespace {

using Zeilen = std::vector<std::string>;
using tvktest::Erwartet;
using tvktest::ressourcen;
using tvktest::werte;


// The keywords of a transcript, without their argument lines.
Zeilen schluessel(const Zeilen& z) {
  // A transcript alternates a keyword line with one argument line, even where the arguments are
  // empty. Stepping by two keeps to the even indices, so text inside an argument line is never
  // taken for a keyword.
  Zeilen r;
  for (size_t i = 0; i < z.size(); i += 2) r.push_back(z[i]);
  return r;
}
// Counts kernel calls by keyword. The keywords are held in a local vector because std::count needs
// both iterators from the same container; calling schluessel twice would mix two temporaries.
size_t anzahl(const Zeilen& z, const std::string& s) {
  Zeilen k = schluessel(z);
  return static_cast<size_t>(std::count(k.begin(), k.end(), s));
}

// The kind is set before o.linie is used, an order the text, polygon and Bezier objects below
// follow too. For tuep 0 the two points are the ends of a line, for 1 and 2 opposite corners of a
// rectangle. For 3 and 4 they are the centre and a point on the circle, so (50,50) and (53,50)
// give radius 3.
tobjekt_mincad linienobjekt(double x1, double y1, double x2, double y2, int32_t tuep = 0, int32_t bits = 0) {
  tobjekt_mincad o;
  o.setzeart(cl_linie_);
  o.linie->x1 = x1;
  o.linie->y1 = y1;
  o.linie->x2 = x2;
  o.linie->y2 = y2;
  o.linie->tuep = tuep;
  o.linie->mybits1 = bits;
  return o;
}

// Painting works on global kernel state: device, current DC, pen and colour tables, fonts and
// symbol list. The fixture sets this up for each test and puts it back afterwards. A test frames
// its painting with stapelbeginnen and stapelende and then examines the returned keyword and
// argument pairs.
class Zeichnen : public ::testing::Test {
 protected:
  void SetUp() override {
    zeichnenaus = false;
    metafileaktiv = false;
    aktdc = nullptr;
    altordner = programmordner;
    // The resource folder has to be in place before the font slots are created in the next line.
    programmordner = ressourcen();
    schriftslotserzeugen();
    kernzustand.plotmodus = 6;
    // Both tables are copied whole, because painting writes into them as well: a filled object
    // changes colour 100 and a line changes pen 101.
    farbenalt = farbtabelle;
    stiftealt = stifttabelle;
    ucollecstarten();
  }
  void TearDown() override {
    // The trace is still open if a test ends between stapelbeginnen and stapelende. It is closed
    // here, before the device goes back to the screen.
    if (tracedatei.isOpen()) tracedatei.close();
    kernzustand.ausgabegeraet = geraet_bildschirm;
    // In the transcript tests aktdc stays null; the picture test creates an image DC and leaves
    // deleting it to this line.
    if (aktdc) plat::deleteDC(aktdc);
    aktdc = nullptr;
    farbtabelle = farbenalt;
    stifttabelle = stiftealt;
    stifteundregionenfreigeben();
    schriftslotsaufraeumen();
    programmordner = altordner;
    // Symbols are addressed by their number in this global list. Emptying it lets the next test
    // count on its first added symbol being number 1.
    mysymbolliste.Clear();
  }
  // The bounds come as both x values, then both y values, unlike the point order of linienobjekt.
  // The callback selects pen 1, the pen that painting returns to at the end. The tvktest:: prefix
  // is needed, since this method's own name hides the helper of the same name.
  void stapelbeginnen(double x1 = 0, double x2 = 100, double y1 = 0, double y2 = 100) {
    tvktest::stapelbeginnen(dir, x1, x2, y1, y2, [] { setzestift(1); });
  }
  Zeilen stapelende() { return tvktest::stapelende(dir); }

  tvktest::TempDir dir;
  // Receives message boxes that painting might raise; the picture test checks that there were
  // none.
  tvktest::Responder antworten;
  std::string altordner;
  std::array<rcolor_ext, 101> farbenalt;
  std::array<rstifttype_ext, 102> stiftealt;
};

}  // namespace

// The head of an arrow: its tip and the midpoint of its base.
double kopflaenge(const Zeilen& z, size_t ab = 0) {
  // Four pairs belong to a head: initpoly and the three corner points after it. The corners
  // therefore stand at i + 3, i + 5 and i + 7, and the loop ends where these would run past the
  // transcript. A start index ab has to be even to land on keywords.
  for (size_t i = ab; i + 7 < z.size(); i += 2)
    if (z[i] == "initpoly") {
      std::vector<double> a = werte(z[i + 3]), b = werte(z[i + 5]), c = werte(z[i + 7]);
      // Corners a and b form the base and c is the tip. With a base from (37,9) to (37,11) and a
      // tip at (40,10), the midpoint is (37,10) and the length 3.
      return std::hypot(c[0] - (a[0] + b[0]) / 2, c[1] - (a[1] + b[1]) / 2);
    }
  return -1;
}

// Fixes the complete call sequence of a dashed line: object pen, object dash, stroke, dash back to
// (0, 2), pen 1 again. The shapes after it are checked by counts and geometry.
TEST_F(Zeichnen, PlainLineRectangleAndCircle) {
  tobjekt_mincad l = linienobjekt(10, 10, 30, 20);
  l.linie->myrgb = {1, 2, 3};
  l.linie->artstrichel = 2;
  // Pen 1 gets a width and colour that differ from the object's, so the last setzestift of the
  // transcript proves that pen 1 came back and not the object's pen. The width 0.5 is exact in
  // float, whereas 0.2f shows up as 2.00000002980232E-0001 once widened to double.
  stiftnr(1) = {0.5f, 7, 8, 9};
  stapelbeginnen();
  l.zeichne(1, 1, 1);
  EXPECT_EQ(stapelende(), Erwartet()("setzestift", "1 2 3  2.00000002980232E-0001")(
                                        "setstrichelung", "2  5.00000000000000E+0000")("positn", {10, 10})(
                                        "join", {30, 20})("setstrichelung", "0  2.00000000000000E+0000")(
                                        "setzestift", "7 8 9  5.00000000000000E-0001")
                              .z);
  // The object's own width and colour went through entry 101, the last of the 102 pens, and remain
  // there after painting.
  EXPECT_EQ(stifttabelle[101], (rstifttype_ext{0.2f, 1, 2, 3}));

  l.linie->tuep = 1;
  stapelbeginnen();
  l.zeichne(1, 1, 1);
  Zeilen z = stapelende();
  EXPECT_EQ(anzahl(z, "join"), 4u);

  // Circles: 49 sides closing on the start, round on paper when the scales differ.
  for (double mx : {1.0, 2.0}) {
    // The second point lies 3 * mx from the centre in x. With mx = 2 it is (56,50), and dividing x
    // distances by mx again gives the radius 3 that is checked below.
    tobjekt_mincad k = linienobjekt(50, 50, 50 + 3 * mx, 50, 3);
    stapelbeginnen();
    k.zeichne(mx, 1, 1);
    z = stapelende();
    ASSERT_EQ(anzahl(z, "join"), 49u);
    // Index 5 holds the arguments of the third pair: pen and dash come first, then the positn that
    // starts the circle.
    std::vector<double> start = werte(z[5]);
    EXPECT_NEAR(start[0], 50 + 3 * mx, 1e-12);
    EXPECT_NEAR(start[1], 50, 1e-12);
    // Index 7 is the argument line after that start, so z[i - 1] is the keyword belonging to z[i].
    for (size_t i = 7; i < z.size(); i += 2)
      if (z[i - 1] == "join") {
        std::vector<double> p = werte(z[i]);
        EXPECT_NEAR(std::hypot((p[0] - 50) / mx, p[1] - 50), 3, 1e-9);
      }
    // The last two pairs put back dash and pen, which leaves the final join's arguments at size -
    // 5. They are compared as text, so the circle has to close on exactly the same printed digits.
    EXPECT_EQ(z[z.size() - 5], z[5]);  // last join = start point
  }
  // With an x scale of 0 the circle has no usable extent and not one side is drawn.
  tobjekt_mincad k = linienobjekt(50, 50, 53, 50, 3);
  stapelbeginnen();
  k.zeichne(0, 1, 1);
  EXPECT_EQ(anzahl(stapelende(), "join"), 0u);

  // Filled: colour 100 takes the line colour; a negative width has no outline.
  for (float w : {-1.0f, 0.0f}) {
    tobjekt_mincad f = linienobjekt(50, 50, 53, 50, 4);
    f.linie->myrgb = {200, 10, 20};
    f.linie->penw = w;
    stapelbeginnen();
    f.zeichne(1, 1, 1);
    z = stapelende();
    // Entry 100 of the colour table is overwritten by the fill, which is why the fixture saves
    // that table.
    EXPECT_EQ(farbtabelle[100], (rcolor_ext{200, 10, 20}));
    EXPECT_EQ(anzahl(z, "fuellepoly"), 1u);
    // Width 0 still counts as an outline and gives the 49 sides; only the negative width
    // suppresses them.
    EXPECT_EQ(anzahl(z, "join"), w < 0 ? 0u : 49u) << w;
  }
}

// With a world of 297 units on a sheet 297 mm high, lengths in the transcript can be read directly
// as millimetres. An rmag of 30 then yields a head of 3.0, so the size is given in tenths of a
// millimetre.
TEST_F(Zeichnen, ArrowsAndDimensionLines) {
  // 3 mm on the sheet; one world unit is 1 mm here.
  stapelbeginnen(0, 297, 0, 297);
  tobjekt_mincad p = linienobjekt(10, 10, 40, 10, 0, ml_pfeilende);
  p.linie->rmag = 30;
  p.zeichne(1, 1, 1);
  Zeilen z = stapelende();
  EXPECT_NEAR(kopflaenge(z), 3.0, 1e-9);
  EXPECT_EQ(z[8], "join");
  EXPECT_EQ(werte(z[9]), (std::vector<double>{40, 10}));  // the head at the end

  stapelbeginnen(0, 297, 0, 297);
  // The line is now 1 unit long, from x = 10 to 11. The head of 3 is limited to that length, and
  // the tolerance only covers rounding.
  p.linie->x2 = 11;  // shorter than the head
  p.zeichne(1, 1, 1);
  EXPECT_LE(kopflaenge(stapelende()), 1.0 + 1e-12);

  stapelbeginnen(0, 297, 0, 297);
  p.linie->mybits1 = ml_zweipfeile;
  p.linie->x2 = 40;
  p.zeichne(1, 1, 1);
  z = stapelende();
  // Each head is one filled polygon, so heads at both ends show up as two fills.
  EXPECT_EQ(anzahl(z, "fuellepoly"), 2u);

  // Dimension line of 12.3456 with three decimals; options drop the heads or add ticks.
  for (int32_t bits : {0x4, 0x24, 0x44}) {
    // The length 22.3456 - 10 = 12.3456 is rounded to 12.346 in the label. Bit 0x4 is common to
    // the three cases, 0x20 drops the heads and 0x40 adds the ticks.
    tobjekt_mincad m = linienobjekt(10, 10, 22.3456, 10, 0, bits);
    m.linie->rmag = 25;
    stapelbeginnen(0, 297, 0, 297);
    m.zeichne(1, 1, 1);
    z = stapelende();
    std::string alle;
    // The number may stand inside a longer argument line, so the transcript is joined and searched
    // as one text.
    for (const std::string& s : z) alle += s + "\n";
    EXPECT_NE(alle.find("12.346"), std::string::npos) << alle;
    // The heads are black, the label's box white.
    EXPECT_EQ(std::count(z.begin(), z.end(), "0 0 0"), bits == 0x24 ? 0 : 2) << bits;
    // std::count compares whole lines. A pen's argument line carries a width after its colour and
    // does not match, so these counts see bare colours only.
    EXPECT_EQ(std::count(z.begin(), z.end(), "255 255 255"), 1);
    if (bits == 0x44) {
      EXPECT_GT(anzahl(z, "positn"), 4u);
    }
    EXPECT_EQ(z[z.size() - 8], "ctrori");
  }
}

TEST_F(Zeichnen, SymbolLines) {
  // Slope line of length 10 with step 1: 11 strokes, long and short in turn.
  tobjekt_mincad b = linienobjekt(10, 10, 20, 10, 0, ml_boeschung);
  // An rmag of 10 gives a spacing of 1 along the line from x = 10 to 20, hence strokes at both
  // ends and nine between them.
  b.linie->rmag = 10;
  stapelbeginnen(0, 297, 0, 297);
  b.zeichne(1, 1, 1);
  Zeilen z = stapelende();
  // Collects the y extent of each positn that is directly followed by a join. Entry 0 is the
  // horizontal line itself; after it the odd entries are the long strokes of 4 and the even ones
  // the short strokes of 2.
  std::vector<double> laengen;
  for (size_t i = 0; i + 3 < z.size(); i += 2)
    if (z[i] == "positn" && z[i + 2] == "join") laengen.push_back(werte(z[i + 3])[1] - werte(z[i + 1])[1]);
  ASSERT_EQ(laengen.size(), 12u);  // the line itself first
  for (size_t i = 1; i < laengen.size(); ++i) EXPECT_NEAR(laengen[i], i % 2 ? 4.0 : 2.0, 1e-9) << i;
  EXPECT_NE(std::find(z.begin(), z.end(), "0 0 0  2.00000002980232E-0001"), z.end());

  // Height symbol: one triangle with its apex on the line's midpoint.
  b.linie->mybits1 = ml_hoehe;
  stapelbeginnen(0, 297, 0, 297);
  b.zeichne(1, 1, 1);
  z = stapelende();
  // The transcript has an even number of lines, so odd distances from its end hit argument lines.
  // The apex (15,10) is halfway between (10,10) and (20,10), and the next corner lies 2 to the
  // left and 2 above.
  EXPECT_EQ(werte(z[z.size() - 11]), (std::vector<double>{15, 10}));
  EXPECT_EQ(werte(z[z.size() - 9]), (std::vector<double>{13, 12}));
  // Groundwater: the triangle and four strokes below the line.
  b.linie->mybits1 = ml_gw;
  stapelbeginnen(0, 297, 0, 297);
  b.zeichne(1, 1, 1);
  // One positn starts the line, one the triangle, and one each of the four strokes.
  EXPECT_EQ(anzahl(stapelende(), "positn"), 1u + 1u + 4u);

  // Clipped kinds stay within their band around the line; step 0 counts as 0.1.
  for (int32_t bits : {ml_gelaende, ml_schraffur, ml_gras}) {
    b.linie->mybits1 = bits;
    b.linie->rmag = 10;
    stapelbeginnen(0, 297, 0, 297);
    b.zeichne(1, 1, 1);
    z = stapelende();
    EXPECT_GE(anzahl(z, "positn"), 5u) << bits;
    // The first two pairs are skipped. Points have to stay within 2.5 of y = 10, with one per cent
    // of slack, and between the line's ends in x.
    for (size_t i = 4; i < z.size(); i += 2)
      if (z[i] == "positn" || z[i] == "join") {
        std::vector<double> p = werte(z[i + 1]);
        if (p.size() != 2) continue;
        EXPECT_LE(std::abs(p[1] - 10), 2.5 * 1.01 + 1e-9) << bits;
        EXPECT_GE(p[0], 10 - 1e-9);
        EXPECT_LE(p[0], 20 + 1e-9);
      }
  }
  EXPECT_EQ(kernzustand.ohnepolyclip, 1);
  b.linie->mybits1 = ml_gelaende;
  stapelbeginnen(0, 297, 0, 297);
  // The spacing is passed directly here instead of coming from rmag. With 0 taken as 0.1, a line
  // of length 10 has 100 steps, hence more than 100 strokes.
  b.zeichnegelaendelinie(0);
  EXPECT_GT(anzahl(stapelende(), "positn"), 100u);
}

TEST_F(Zeichnen, SymbolLinesDrawOnlyWhatCanBeSeen) {
  // A slope line two million units long through a sheet of 297: the symbols
  // along the visible stretch are drawn, those far outside are not.
  tobjekt_mincad b = linienobjekt(-1e6, 10, 1e6, 10, 0, ml_boeschung);
  // The spacing of 1 would mean two million strokes over the whole line; the limit of 3000 below
  // shows that painting stops near the sheet.
  b.linie->rmag = 10;
  for (int32_t bits : {ml_boeschung, ml_gelaende, ml_schraffur, ml_gras}) {
    b.linie->mybits1 = bits;
    stapelbeginnen(0, 297, 0, 297);
    b.zeichne(1, 1, 1);
    const Zeilen z = stapelende();
    // The start values are reversed extremes. If no stroke is drawn at all, links stays at 1e300
    // and the first check fails.
    double links = 1e300, rechts = -1e300;
    size_t striche = 0;
    for (size_t i = 0; i + 1 < z.size(); ++i)
      if (z[i] == "positn") {
        const std::vector<double> p = werte(z[i + 1]);
        if (p.size() != 2 || std::abs(p[0]) >= 1e5) continue;  // the base line's own ends
        links = std::min(links, p[0]);
        rechts = std::max(rechts, p[0]);
        ++striche;
      }
    EXPECT_LE(links, 0.0) << bits;
    EXPECT_GE(rechts, 297.0) << bits;
    EXPECT_LT(striche, 3000u) << bits;
    // Together with the two checks above, the strokes have to cover the sheet from 0 to 297 but
    // may overhang it by only about 100 units on either side.
    EXPECT_GT(links, -100.0) << bits;
    EXPECT_LT(rechts, 400.0) << bits;
  }
}

// Slot 5 holds no font, so painting falls back to slot 0 in the transcript while the object keeps
// its 5. A drawing can thus be painted without losing the slot it asked for.
TEST_F(Zeichnen, TextsKeepTheirSlotAndDrawBoxes) {
  tobjekt_mincad t;
  t.setzeart(cl_text_);
  t.texte->s_s_t = "Ab";
  t.texte->chsetnr = 5;  // no font loaded there
  t.texte->ro = 9;
  t.texte->mytbits1 = tb_kasten | tb_hintergrund | tb_zentriert;
  stapelbeginnen();
  t.zeichne(1, 1, 1);
  Zeilen z = stapelende();
  EXPECT_EQ(t.texte->chsetnr, 5);
  ASSERT_GE(z.size(), 4u);
  EXPECT_EQ(z[2], "choosecharset");
  EXPECT_EQ(z[3].substr(0, 2), "0 ");
  auto weiss = std::find(z.begin(), z.end(), "255 255 255");
  ASSERT_NE(weiss, z.end());
  // The search for the frame's pen starts at the white fill. This fixes the order: the background
  // comes first and the frame in colour 9 0 0 is drawn on top of it.
  EXPECT_NE(std::find(weiss, z.end(), "9 0 0  2.00000002980232E-0001"), z.end());
  EXPECT_EQ(anzahl(z, "tcscen"), 1u);
  // The third pair from the end selects slot 1 again, so text painted later does not inherit the
  // object's font.
  EXPECT_EQ(z[z.size() - 6], "choosecharset");
  EXPECT_EQ(z[z.size() - 5].substr(0, 2), "1 ");

  // Only a frame: no white fill.
  t.texte->mytbits1 = tb_kasten;
  stapelbeginnen();
  t.zeichne(1, 1, 1);
  z = stapelende();
  EXPECT_EQ(anzahl(z, "fuellepoly"), 0u);
  EXPECT_EQ(anzahl(z, "join"), 4u);
  // The bare text of dragging: no pen, no box.
  stapelbeginnen();
  t.zeichneohnealles(1, 1, 3);
  z = stapelende();
  EXPECT_EQ(anzahl(z, "setzestift") + anzahl(z, "join"), 0u);
  EXPECT_EQ(anzahl(z, "typecs"), 1u);
  EXPECT_EQ(kernzustand.ghostmodus, 0);
}

TEST_F(Zeichnen, PolygonsAndHatching) {
  tobjekt_mincad p;
  p.setzeart(cl_poly_);
  // The first point names std::pair because it alone gives the braced list its element type; the
  // others convert to it. The last point repeats the first.
  for (auto [x, y] : {std::pair{10.0, 10.0}, {60.0, 10.0}, {60.0, 40.0}, {10.0, 40.0}, {10.0, 10.0}})
    p.polyg->pyg.add(x, y);
  // In fields such as fuellen and schliessen 5 means yes and 6 means no: this polygon is filled,
  // and the later value 6 leaves no fuellepoly.
  p.polyg->fuellen = 5;
  p.polyg->schraffieren = 4;
  p.polyg->symbolnr = 0;
  stapelbeginnen();
  p.zeichne(1, 1, 1);
  Zeilen z = stapelende();
  EXPECT_EQ(anzahl(z, "fuellepoly"), 1u);
  // Symbol number 0 draws no symbols, so this is the number of joins without hatching, the measure
  // for the run with a symbol.
  const size_t ohne = anzahl(z, "join");

  tcollecschraffsymbol e;
  // Strokes count from 1. The arrays therefore hold one entry more than anzs, and entry 0 is a
  // placeholder. This symbol is one diagonal across a cell of 10 by 10.
  e.sym.anzs = 1;
  e.sym.xra = e.sym.yra = 10;
  e.sym.x1 = {0, 0};
  e.sym.y1 = {0, 0};
  e.sym.x2 = {0, 10};
  e.sym.y2 = {0, 10};
  mysymbolliste.addsymbol(e);
  p.polyg->symbolnr = 1;
  stapelbeginnen();
  p.zeichne(1, 1, 1);
  EXPECT_GT(anzahl(stapelende(), "join"), ohne);

  // Line hatching, dashed open outline, then the dash back at (0, 2).
  p.polyg->schraffieren = 1;
  p.polyg->rahmartst = 1;
  p.polyg->schliessen = 6;
  p.polyg->fuellen = 6;
  stapelbeginnen();
  p.zeichne(1, 1, 1);
  z = stapelende();
  EXPECT_EQ(anzahl(z, "fuellepoly"), 0u);
  EXPECT_EQ(z[z.size() - 3], "0  2.00000000000000E+0000");
}

TEST_F(Zeichnen, BezierCurvesWithArrows) {
  tobjekt_mincad b;
  b.setzeart(cl_bezier_);
  // The first inner array holds the x values and the second the y values of the four control
  // points: (10,10), (20,40), (40,40), (50,10).
  b.bezier->xy = {{{10, 20, 40, 50}, {10, 40, 40, 10}}};
  b.bezier->bezarty = 2;
  b.bezier->artstrichel = 6;
  stapelbeginnen();
  b.zeichne(1, 1, 1);
  Zeilen z = stapelende();
  EXPECT_EQ(anzahl(z, "fuellepoly"), 2u);  // a head at each end
  EXPECT_GE(anzahl(z, "join"), 25u);
  // Without the outline the two heads remain, so they do not depend on mitumriss. The joins fall
  // below the 25 that the curve alone had reached.
  b.bezier->mitumriss = 6;
  stapelbeginnen();
  b.zeichne(1, 1, 1);
  z = stapelende();
  EXPECT_EQ(anzahl(z, "fuellepoly"), 2u);
  EXPECT_LT(anzahl(z, "join"), 25u);

  // Moved by (10, 5): the outline of the moved curve.
  tbezier_mincad verschoben = *b.bezier;
  for (double& x : verschoben.xy[0]) x += 10;
  for (double& y : verschoben.xy[1]) y += 5;
  stapelbeginnen();
  zeichnebezier(verschoben, true);
  Zeilen soll = stapelende();
  stapelbeginnen();
  b.zeichnenurlinien(1, 1, 10, 5);
  EXPECT_EQ(stapelende(), soll);
  // The preview takes its offset as an argument and must leave the object's own points where they
  // were.
  EXPECT_EQ(b.bezier->xy[0][0], 10);
}

TEST_F(Zeichnen, NodeGhostsAndDeletedObjects) {
  tobjekt_mincad p;
  p.setzeart(cl_poly_);
  // Point i lies at (i, 10 * i), so each point in the expected transcripts tells its number.
  for (int i = 1; i <= 5; ++i) p.polyg->pyg.add(i, 10 * i);
  p.polyg->schliessen = 6;
  stapelbeginnen();
  p.paintknotmove(1);
  // A moved node is drawn with its two neighbours, counted in a ring even though the polygon is
  // open: node 1 of 5 runs 5, 1, 2 and node 5 runs 4, 5, 1.
  EXPECT_EQ(stapelende(), Erwartet()("positn", {5, 50})("join", {1, 10})("join", {2, 20}).z);
  stapelbeginnen();
  p.paintknotmove(5);
  EXPECT_EQ(stapelende(), Erwartet()("positn", {4, 40})("join", {5, 50})("join", {1, 10}).z);
  stapelbeginnen();
  // Nodes count from 1 to 5. Numbers on either side of that range draw nothing.
  p.paintknotmove(0);
  p.paintknotmove(6);
  EXPECT_TRUE(stapelende().empty());

  tobjekt_mincad l = linienobjekt(1, 2, 3, 4);
  stapelbeginnen();
  l.paintknotmove(1);
  // A line has one neighbour per node: the stroke starts at the other end and goes to the moved
  // one.
  EXPECT_EQ(stapelende(), Erwartet()("positn", {3, 4})("join", {1, 2}).z);

  l.geloescht = true;
  p.geloescht = true;
  stapelbeginnen();
  // A deleted object stays in memory with its flag set, so each painting method has to check the
  // flag itself. One common transcript that stays empty covers them together.
  for (tobjekt_mincad* o : {&l, &p}) {
    o->zeichne(1, 1, 1);
    o->zeichnenurlinien(1, 1, 1, 1);
    o->zeichneohnealles(1, 1, 3);
    o->paintknotmove(1);
    o->paintgriffe();
  }
  EXPECT_TRUE(stapelende().empty());
}


TEST_F(Zeichnen, PictureOfAllKindsAndLineStyles) {
  const int W = 1600, H = 1000;
  aktdc = plat::createImageDC(W, H);
  clientlinks = clientoben = 0;
  clientbreite = W;
  clienthoehe = H;
  scrolloffsetx = scrolloffsety = 0;
  bildschirmbreite = 1920;
  bildschirmhoehe = 1080;
  grundteiler = zoomteiler = 12768.0 / H;
  grinit("", geraet_bildschirm, false, 297.0, 1.0);
  pspace(0, 1.6, 0, 1);
  // The width 475.2 is 1.6 * 297, the same ratio as the image's 1600 by 1000 pixels. Circles
  // therefore stay round and a unit has the same length in x and y.
  map(0, 475.2, 0, 297);  // one world unit is 1 mm on the sheet
  cspace(0, 1.6, 0, 1);
  setzestiftdirekt(0, 0, 0, 0.2f);

  tcollecschraffsymbol e;  // a small cross
  e.sym.anzs = 2;
  e.sym.xra = e.sym.yra = 10;
  e.sym.x1 = {0, 2, 8};
  e.sym.y1 = {0, 2, 2};
  e.sym.x2 = {0, 8, 2};
  e.sym.y2 = {0, 8, 8};
  mysymbolliste.addsymbol(e);

  auto beschriften = [](double x, double y, const std::string& t) {
    choosecharset(1);
    ctrmag(22);
    positn(x, y);
    typecs(t, 1);
  };
  const rcolor_ext farben[] = {{0, 0, 0}, {200, 0, 0}, {0, 120, 0}, {0, 0, 200}};
  // Dash kinds and the 14 line kinds.
  for (int a = 0; a < 4; ++a) {
    tobjekt_mincad l = linienobjekt(10, 285 - 6 * a, 90, 285 - 6 * a);
    l.linie->artstrichel = a;
    l.linie->strichellaenge = 4;
    l.linie->penw = 0.35f;
    l.linie->myrgb = farben[a];
    l.zeichne(1, 1, 1);
    beschriften(95, 284 - 6 * a, "artstrichel " + std::to_string(a));
  }
  for (int i = 1; i <= 14; ++i) {
    int32_t bits = 0;
    setzelinienart(bits, i);
    if (i == 2) bits |= ml_mitstrich;
    // The factors amount to 15 units per kind, so the rows run from y = 255 for kind 1 down to 60
    // for kind 14. Every third line rises by 6 to show the symbols on a slope.
    double y = 255 - 16 * (i - 1) * 0.75 * 1.25;
    tobjekt_mincad l = linienobjekt(10, y, 90, y + (i % 3 == 0 ? 6 : 0), 0, bits);
    l.linie->rmag = 25;
    l.linie->myrgb = farben[i % 4];
    l.zeichne(1, 1, 1);
    beschriften(95, y - 1, "Linienart " + std::to_string(i));
  }
  // Rectangles and circles, plain and filled, one without outline.
  for (int tuep = 1; tuep <= 4; ++tuep) {
    double x = 160 + 35 * (tuep - 1);
    // The circles have their centre at x + 14 and radius 13, which keeps them inside the 35 units
    // of their column.
    tobjekt_mincad l = tuep <= 2 ? linienobjekt(x, 250, x + 28, 275, tuep) : linienobjekt(x + 14, 262, x + 27, 262, tuep);
    l.linie->myrgb = farben[tuep - 1];
    l.linie->penw = tuep == 4 ? -1.0f : 0.4f;
    l.zeichne(1, 1, 1);
  }
  beschriften(160, 242, "tuep 1..4 (4 ohne Umriss)");
  // Texts: alignments, box, background, angle, an empty font slot.
  tobjekt_mincad hinter = linienobjekt(160, 185, 300, 230, 2);
  hinter.linie->myrgb = {180, 200, 230};
  hinter.zeichne(1, 1, 1);
  const char* texte[] = {"links", "zentriert", "rechts"};
  for (int a = 0; a < 3; ++a) {
    tobjekt_mincad t;
    t.setzeart(cl_text_);
    t.texte->x1 = 230;
    t.texte->y1 = 220 - 12 * a;
    t.texte->s_s_t = std::string(texte[a]) + " mit Kasten";
    t.texte->gross = 4;
    t.texte->chsetnr = static_cast<uint8_t>(a == 2 ? 9 : 1);
    setzetextausrichtung(t.texte->mytbits1, a);
    setzetextkasten(t.texte->mytbits1, 5);
    setzetexthintergrund(t.texte->mytbits1, a == 1 ? 5 : 6);
    t.texte->ro = static_cast<uint8_t>(a * 90);
    t.zeichne(1, 1, 1);
  }
  tobjekt_mincad gedreht;
  gedreht.setzeart(cl_text_);
  gedreht.texte->x1 = 310;
  gedreht.texte->y1 = 190;
  gedreht.texte->wink = 30;
  gedreht.texte->s_s_t = "30° gedreht";
  gedreht.zeichne(1, 1, 1);
  // Polygons with the seven hatch kinds.
  for (int k = 0; k <= 6; ++k) {
    tobjekt_mincad p;
    p.setzeart(cl_poly_);
    // Four polygons fill a row: k = 5 goes to column 1 of the second row, at x = 204 and y = 75.
    // Odd kinds are also filled, to show hatching over colour.
    double x = 160 + 44 * (k % 4), y = 130 - 55 * (k / 4);
    for (auto [dx, dy] : {std::pair{0.0, 0.0}, {38.0, 0.0}, {34.0, 40.0}, {4.0, 30.0}, {0.0, 0.0}})
      p.polyg->pyg.add(x + dx, y + dy);
    p.polyg->schraffieren = static_cast<uint8_t>(k);
    p.polyg->fuellen = k % 2 ? 5 : 6;
    p.polyg->rmag = 3;
    p.polyg->mychar = u'x';
    p.polyg->myschraffstift = {0.2f, 0, 0, 150};
    p.polyg->schraffstrichelung.abstd = 3;
    p.polyg->rahmartst = k == 3 ? 1 : 0;
    p.zeichne(1, 1, 1);
    beschriften(x, y - 6, "Schraffur " + std::to_string(k));
  }
  // Bezier curves of the three kinds, with arrows, one closed and filled.
  for (int art = 0; art <= 2; ++art) {
    tobjekt_mincad b;
    b.setzeart(cl_bezier_);
    double x = 350, y = 120 - 50 * art;
    b.bezier->xy = {{{x, x + 20, x + 60, x + 90}, {y, y + 40, y - 10, y + 30}}};
    b.bezier->bezarty = static_cast<uint8_t>(art);
    // The values are 4, 0 and 6 for the three curves; the middle one has no arrows because it is
    // closed, filled and hatched instead.
    b.bezier->artstrichel = art == 1 ? 0 : 4 + art;
    b.bezier->strichellaenge = 5;
    b.bezier->myumrisstift = {0.4f, 0, 100, 0};
    if (art == 1) {
      b.bezier->schliessen = 5;
      b.bezier->fuellen = 5;
      b.bezier->bezschraffieren = 1;
    }
    b.zeichne(1, 1, 1);
    // The grips are drawn with whatever pen is current, so a thin red one is set before them.
    setzestiftdirekt(200, 0, 0, 0.1f);
    b.paintgriffe();
    beschriften(x, y - 8, "bezarty " + std::to_string(art));
  }
  // Grips of a line and a polygon.
  tobjekt_mincad g = linienobjekt(350, 250, 420, 280);
  g.zeichne(1, 1, 1);
  g.paintgriffe();

  std::filesystem::create_directories(TVK_TEST_OUTPUT);
  EXPECT_TRUE(plat::saveDCImage(aktdc, std::string(TVK_TEST_OUTPUT) + "/zeichenobjekte.png"));
  int tinte = 0;
  // Every third pixel in both directions is sampled, 534 * 334 = 178356 in all. The limit shows
  // that something was drawn, not that it looks right; for that the saved picture has to be
  // viewed.
  for (int y = 0; y < H; y += 3)
    for (int x = 0; x < W; x += 3) tinte += plat::getPixel(aktdc, x, y) != plat::rgb(255, 255, 255);
  EXPECT_GT(tinte, 5000);
  EXPECT_TRUE(antworten.boxes.empty());
}
