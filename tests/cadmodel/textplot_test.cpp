// The mini-CAD text plot output: object records in sheet millimetres.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cadmodel/objekt.h"
#include "cadmodel/objektsatz.h"
#include "platform/textfile.h"
#include "plot/dateigeraete.h"
#include "plot/kern.h"
#include "testsupport.h"
#include "plot/texte.h"
#include "util/globale.h"
#include "util/schriftslots.h"
#include "util/stifte.h"

namespace {

using Zeilen = std::vector<std::string>;

// Draws objects through the mini-CAD device into a temporary file and compares the lines that
// arrive there. beginnen opens the file and sets up sheet and world, zeichne writes an object's
// record, and ende closes the file before reading it back. Program folder, font slots and kernel
// state are global, so SetUp and TearDown put them in place and back.
class Textplot : public ::testing::Test {
 protected:
  void SetUp() override {
    zeichnenaus = false;
    altordner = programmordner;
    programmordner = tvktest::ressourcen();
    schriftslotserzeugen();
    ucollecstarten();
  }
  void TearDown() override {
    // Still open when a test leaves between beginnen and ende.
    if (tracedatei.isOpen()) tracedatei.close();
    kernzustand.ausgabegeraet = geraet_bildschirm;
    kernzustand.plotmodus = 6;
    kernzustand.textplottransformation = {};
    ucollecstarten();
    schriftslotsaufraeumen();
    programmordner = altordner;
  }
  // Sheet millimetres 0..297 are the world 0..594 x 0..297 here.
  void beginnen() {
    tracedatei.create(dir.file("t.mcd"));
    grinit(dir.file("t.mcd"), geraet_mincad, false, 297.0, 1.0);
    pspace(0, 1, 0, 1);
    // On a sheet 297 mm wide, two world units in x make one millimetre, while y is one to one: the
    // line (20, 20) to (220, 20) is written as (10, 20) to (110, 20).
    map(0, 594, 0, 297);
    cspace(0, 1, 0, 1);
  }
  Zeilen ende() {
    tracedatei.close();
    return tvktest::zeilen(dir.file("t.mcd"));
  }
  tvktest::TempDir dir;
  tvktest::Responder antworten;
  std::string altordner;
};

tobjekt_mincad linie(double x1, double y1, double x2, double y2) {
  tobjekt_mincad o;
  o.setzeart(cl_linie_);
  o.linie->x1 = x1;
  o.linie->y1 = y1;
  o.linie->x2 = x2;
  o.linie->y2 = y2;
  return o;
}

}  // namespace

TEST_F(Textplot, LinesCarryTheirLayerWhenAsked) {
  mincadversion = 2;
  zeichenebene = 7;
  tobjekt_mincad l = linie(20, 20, 220, 20);
  const std::string satz =
      " 1.00000000000000E+0001  2.00000000000000E+0001  1.10000000000000E+0002  2.00000000000000E+0001 0.20000 "
      "0 0 0 0 5.00 0 0  0.00000000000000E+0000";
  beginnen();
  l.zeichne(1, 1, 1);
  EXPECT_EQ(ende(), (Zeilen{"1", "1", satz, "1"}));
  // With version 2 this setting puts layer 7 into the first and last line of the record; version 1
  // writes layer 1 although the setting still stands.
  mincadebenenerhalten = 5;
  beginnen();
  l.zeichne(1, 1, 1);
  EXPECT_EQ(ende(), (Zeilen{"1 & 7", "1", satz, "7"}));
  mincadversion = 1;
  beginnen();
  l.zeichne(1, 1, 1);
  EXPECT_EQ(ende(), (Zeilen{"1", "1", satz, "1"}));

  l.geloescht = true;
  beginnen();
  l.zeichne(1, 1, 1);
  EXPECT_TRUE(ende().empty());
}

TEST_F(Textplot, EveryKindInWorldCoordinatesAgreesWithLines) {
  tobjekt_mincad l = linie(20, 20, 220, 120);
  tobjekt_mincad p;
  p.setzeart(cl_poly_);
  p.polyg->pyg.add(20, 20);
  p.polyg->pyg.add(220, 120);
  tobjekt_mincad b;
  b.setzeart(cl_bezier_);
  b.bezier->xy = {{{20, 220, 20, 220}, {20, 120, 20, 120}}};
  tobjekt_mincad t;
  t.setzeart(cl_text_);
  t.texte->x1 = 20;
  t.texte->y1 = 20;
  tobjekt_mincad d;
  d.setzeart(cl_diagramm_);
  d.diagramm->links = 20;
  d.diagramm->oben = 120;
  d.diagramm->breite = 200;
  d.diagramm->tiefe = 100;
  d.diagramm->dtiefe = 10;
  // Differs from the -1 expected in the output, so the test can tell a replaced value from a
  // stored one.
  d.diagramm->a.idmy02 = 4;
  d.diagramm->anzwerte = 2;
  tobjekt_mincad tab;
  tab.setzeart(cl_tabelle_);
  tab.tabelle->xleg = 20;
  tab.tabelle->yleg = 20;
  tab.tabelle->anzspalten = 2;
  tab.tabelle->anzzeilen = 1;
  tobjekt_mincad bild;
  bild.setzeart(cl_bitmap_);

  kernzustand.plotmodus = 5;
  beginnen();
  // Maps x to 100..694 and y to 297..0, so a world unit stays one unit but y is flipped: (20, 20)
  // becomes (120, 277) and (220, 120) becomes (320, 177).
  textplottransformationsetzen(0, 1, 0, 1, 100, 694, 297, 0);
  for (tobjekt_mincad* o : {&l, &p, &b, &t, &d, &tab, &bild}) o->zeichne(1, 1, 1);
  Zeilen z = ende();
  const std::string a = " 1.20000000000000E+0002  2.77000000000000E+0002";
  const std::string e = " 3.20000000000000E+0002  1.77000000000000E+0002";
  ASSERT_GE(z.size(), 3u);
  // Four numbers of 23 characters and three blanks between them make the 95 compared.
  EXPECT_EQ(z[2].substr(0, 95), a + " " + e);
  // Polygon: count 10 = 2 points + 8, points on the line's ends, no symbol name.
  ASSERT_EQ(z.size(), 84u);
  // A record is its kind, the count of data lines, those lines and the layer. The line fills z[0]
  // to z[3], so the polygon starts at 4 and its 10 data lines end at 15.
  EXPECT_EQ(z[4], "4");
  EXPECT_EQ(z[5], "10");
  EXPECT_EQ(z[9], "0  5.00000000000000E+0000 ## 5");
  EXPECT_EQ(z[10], "6 1 5  2.00000000000000E+0000 -");
  EXPECT_EQ(z[12], "2");
  EXPECT_EQ(z[13], a);
  EXPECT_EQ(z[14], e);
  EXPECT_EQ(z[15], "");
  EXPECT_EQ(z[16], "1");
  // Bezier: 12 lines, the points converted alike.
  EXPECT_EQ(z[17], "5");
  EXPECT_EQ(z[18], "12");
  EXPECT_EQ(z[26], a);
  EXPECT_EQ(z[29], e);
  // Text: anchor in F4, the empty text as three blanks.
  EXPECT_EQ(z[32], "2");
  EXPECT_EQ(z[33], "2");
  EXPECT_EQ(z[34], "120.0000 277.0000 0 3.00  0.00000000000000E+0000 0 0 0 0");
  EXPECT_EQ(z[35], "   ");
  // Diagram: reserved values -1; width and depths as differences of the
  // converted corners (the output's y runs downwards here).
  EXPECT_EQ(z[37], "8");
  EXPECT_EQ(z[38], "16");
  EXPECT_EQ(z[39], "-1 -1 -1 -1 25");
  EXPECT_EQ(z[42], " 1.20000000000000E+0002  1.77000000000000E+0002");
  EXPECT_EQ(z[43], " 2.00000000000000E+0002 -1.00000000000000E+0002 -1.00000000000000E+0001");
  EXPECT_EQ(d.diagramm->a.idmy02, 4);  // output changes nothing stored
  // Table: c (r + 2) + 19 lines; the picture without a file writes nothing.
  EXPECT_EQ(z[56], "7");
  EXPECT_EQ(z[57], "25");
  EXPECT_EQ(z[58], " 1.20000000000000E+0002");
  EXPECT_EQ(z[59], " 2.77000000000000E+0002");
}

TEST_F(Textplot, MillimetresOfWorldPoints) {
  beginnen();
  double x = 0, y = 0;
  EXPECT_TRUE(weltinmillimeter(594, 148.5, x, y));
  EXPECT_NEAR(x, 297, 1e-9);
  EXPECT_NEAR(y, 148.5, 1e-9);
  // Too large a value fails and is held at the largest signed 32-bit number of hundredths of a
  // millimetre; a NaN fails as well.
  EXPECT_FALSE(weltinmillimeter(1e300, 0, x, y));
  EXPECT_NEAR(x, 2147483647.0 * 0.01, 1e-3);
  EXPECT_FALSE(weltinmillimeter(std::numeric_limits<double>::quiet_NaN(), 0, x, y));
  ende();
}
