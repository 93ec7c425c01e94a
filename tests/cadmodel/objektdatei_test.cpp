// The text record and the clipboard record of drawing objects: exact lines,
// round trips of every kind, and damaged records refused without change.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "cadmodel/nutzlast.h"
#include "cadmodel/objekt.h"
#include "cadmodel/objektdatei.h"
#include "cadmodel/symbolliste.h"
#include "meldeprotokoll.h"
#include "testsupport.h"

namespace {

using Zeilen = std::vector<std::string>;

class Objektdatei : public ::testing::Test {
 protected:
  void SetUp() override {
    ucollecstarten();
    keinbildordner.sonst = 2;
  }
  void TearDown() override { ucollecstarten(); }
  // The fixtures' pictures have no files: the question for their folder is answered "nein".
  tvktest::Meldeprotokoll keinbildordner;
};

// The constructor would take the layer from zeichenebene; setting it here makes the written
// records independent of that global.
tobjekt_mincad neu(tcollecart art, int32_t ebene = 1) {
  tobjekt_mincad o;
  o.setzeart(art);
  o.ebene = ebene;
  return o;
}

// One object of every kind, with values off their defaults.
std::vector<tobjekt_mincad> allearten() {
  // The order is relied on throughout: line, text, picture, polygon, curve, table, diagram. Tests
  // pick objects by index and damage records by absolute line number, so a new object or an extra
  // point shifts those numbers.
  std::vector<tobjekt_mincad> v;
  tobjekt_mincad l = neu(cl_linie_, 3);
  *l.linie = {1.0, 2.0, -3.5, 4.25, 1.5f, 5.0f, 0.35f, {10, 20, 30}, 1, ml_gelaende, 2};
  v.push_back(l);
  tobjekt_mincad t = neu(cl_text_, 2);
  t.texte->x1 = 12.5;
  t.texte->y1 = -7.25;
  t.texte->wink = 30.0f;
  t.texte->gross = 3.5f;
  // The double blank and the umlaut are deliberate: a reader that split this line at blanks, or
  // took one byte for one character, would not give the text back.
  t.texte->s_s_t = "Wand  Ä";
  t.texte->chsetnr = 4;
  t.texte->mytbits1 = tb_rechts;
  v.push_back(t);
  tobjekt_mincad b = neu(cl_bitmap_);
  b.bittmapp->dateiname = "/tmp/bild.png";
  b.bittmapp->rx = 1.5;
  b.bittmapp->ry = 2.5;
  b.bittmapp->rb = 10;
  b.bittmapp->rh = 5;
  b.bittmapp->mitrahmen = 5;
  b.bittmapp->akt_pdf_page = 3;
  v.push_back(b);
  // Layer 20 is the highest one, and schliessen = 6 is off the polygon's default of 5, so the
  // record has to carry both.
  tobjekt_mincad p = neu(cl_poly_, 20);
  for (auto [x, y] : {std::pair{0.0, 0.0}, {4.0, 0.0}, {4.0, 3.0}}) p.polyg->pyg.add(x, y);
  p.polyg->schliessen = 6;
  p.polyg->mychar = u'Ö';
  p.polyg->schraffstrichelung = {1, 30, 2.5f, 3.0, 0.5};
  v.push_back(p);
  tobjekt_mincad z = neu(cl_bezier_);
  // Read column by column, this gives the control points (0,0), (1,2), (2,2) and (3,0), which is
  // also how the record lists them, one point per line.
  z.bezier->xy = {{{0, 1, 2, 3}, {0, 2, 2, 0}}};
  z.bezier->artstrichel = 6;
  z.bezier->bezarty = 2;
  v.push_back(z);
  tobjekt_mincad tab = neu(cl_tabelle_);
  tucollectabelle& ta = *tab.tabelle;
  ta.anzspalten = 3;
  ta.anzzeilen = 4;
  ta.myname = "Bohrung 1";
  for (int k = 0; k < 3; ++k) ta.tabuberschrift1[static_cast<size_t>(k)] = "S" + std::to_string(k);
  // Rows count from 1 while columns count from 0. Row j has depth j * 0.5, so row 2 lies at 1.0, a
  // value the range test later expects to find unchanged.
  for (int j = 1; j <= 4; ++j) {
    ta.tabzeile[static_cast<size_t>(j)].tiefe = j * 0.5;
    ta.tabzeile[static_cast<size_t>(j)].wert[0] = "Sand";
    ta.tabzeile[static_cast<size_t>(j)].wert[1] = std::to_string(j);
  }
  v.push_back(tab);
  tobjekt_mincad d = neu(cl_diagramm_);
  // Ten values in use decide the record's length, and mwx[k] = k lets a test check that the
  // neighbours of a changed value stayed as they were.
  d.diagramm->anzwerte = 10;
  for (int k = 0; k < 10; ++k) {
    d.diagramm->mwx[static_cast<size_t>(k)] = k;
    d.diagramm->mwy[static_cast<size_t>(k)] = k * k * 0.1;
  }
  d.diagramm->myname = "Sondierung";
  v.push_back(d);
  return v;
}

Zeilen schreiben(const std::vector<tobjekt_mincad>& v) {
  Zeilen z;
  for (const tobjekt_mincad& o : v) objektsatzschreiben(o, z);
  return z;
}

}  // namespace

TEST_F(Objektdatei, GoldenTextRecords) {
  std::vector<tobjekt_mincad> v = allearten();
  Zeilen linie, text, bild, poly, bez;
  objektsatzschreiben(v[0], linie);
  objektsatzschreiben(v[1], text);
  objektsatzschreiben(v[2], bild);
  objektsatzschreiben(v[3], poly);
  objektsatzschreiben(v[4], bez);
  // A record opens with "kind & layer" and then the number of lines that follow, here one. The
  // values do not come in field order: the pen width 0.35 moves ahead of the colour, and rmag,
  // 1.5, goes last after the bit word 1024.
  EXPECT_EQ(linie, (Zeilen{"1 & 3", "1",
                           " 1.00000000000000E+0000  2.00000000000000E+0000 -3.50000000000000E+0000  "
                           "4.25000000000000E+0000 0.35000 10 20 30 1 5.00 2 1024  1.50000000000000E+0000"}));
  EXPECT_EQ(text, (Zeilen{"2 & 2", "2", "12.5000 -7.2500 2 3.50  3.00000000000000E+0001 0 0 0 4", "Wand  Ä"}));
  EXPECT_EQ(bild, (Zeilen{"3 & 1", "2 ## 1", "/tmp/bild.png", "1.500000 2.500000 10.000000 5.000000 5 5 3 300"}));
  // Thirteen lines are the kind line, the count line and the 11 counted ones. Eight of those are
  // fixed and each point adds one, so the count grows with the polygon.
  ASSERT_EQ(poly.size(), 13u);
  EXPECT_EQ(poly[0], "4 & 20");
  EXPECT_EQ(poly[1], "11");  // three points
  // The part after "##" carries the closed switch. The reader treats it as optional, so the writer
  // has to print it for an open polygon to come back open.
  EXPECT_EQ(poly[5], "0  5.00000000000000E+0000 ## 6");
  EXPECT_EQ(poly[6], "6 1 5  2.00000000000000E+0000 Ö");
  EXPECT_EQ(poly[7], "1 30  2.50000000000000E+0000  3.00000000000000E+0000  5.00000000000000E-0001");
  EXPECT_EQ(poly[8], "3");
  EXPECT_EQ(poly[11], " 4.00000000000000E+0000  3.00000000000000E+0000");
  EXPECT_EQ(poly[12], "");  // no symbol library
  // Two leading lines and 12 counted ones. The four control points stand at indexes 9 to 12, so
  // the last of them, (3,0), is the line before the symbol name.
  ASSERT_EQ(bez.size(), 14u);
  EXPECT_EQ(bez[1], "12");
  EXPECT_EQ(bez[2], "2 25  2.00000000000000E+0000 -");
  EXPECT_EQ(bez[8], "6  5.00000000000000E+0000");
  EXPECT_EQ(bez[12], " 3.00000000000000E+0000  0.00000000000000E+0000");

  Zeilen tab, dia;
  objektsatzschreiben(v[5], tab);
  objektsatzschreiben(v[6], dia);
  EXPECT_EQ(tab[1], "37");
  EXPECT_EQ(tab.size(), 39u);
  EXPECT_EQ(tab[2 + 10], "Bohrung 1");
  // The diagram counts 14 fixed lines and one for each of its 10 values, which gives 24.
  EXPECT_EQ(dia[1], "24");
  EXPECT_EQ(dia[2], "-1 -1 -1 -1 25");

  // An empty text is three blanks; a deleted object, kind 0 and a picture without a file write nothing.
  tobjekt_mincad leer = neu(cl_text_);
  Zeilen z;
  objektsatzschreiben(leer, z);
  EXPECT_EQ(z.back(), "   ");
  z.clear();
  // The copy is marked deleted and v[0] stays usable. The list was cleared just before, so if it
  // is still empty after the three calls, none of them wrote a line.
  tobjekt_mincad weg = v[0];
  weg.geloescht = true;
  objektsatzschreiben(weg, z);
  objektsatzschreiben(neu(cl_nichts_), z);
  objektsatzschreiben(neu(cl_bitmap_), z);
  EXPECT_TRUE(z.empty());
  // A polygon without points is written all the same: only the 8 fixed lines are counted and the
  // point count is 0.
  tobjekt_mincad nullpunkte = neu(cl_poly_);
  objektsatzschreiben(nullpunkte, z);
  EXPECT_EQ(z[1], "8");
  EXPECT_EQ(z[8], "0");
}

TEST_F(Objektdatei, TextRecordRoundTripOfEveryKind) {
  std::vector<tobjekt_mincad> v = allearten();
  Zeilen z = schreiben(v);
  std::vector<tobjekt_mincad> gelesen;
  std::string fehler;
  ASSERT_TRUE(objektsaetzelesen(z, 0, gelesen, fehler)) << fehler;
  ASSERT_EQ(gelesen.size(), v.size());
  for (size_t k = 0; k < v.size(); ++k) {
    // objektegleich leaves the layer aside, so the layer needs a check of its own.
    EXPECT_TRUE(objektegleich(v[k], gelesen[k])) << "kind " << v[k].art;
    EXPECT_EQ(v[k].ebene, gelesen[k].ebene);
  }
  // Writing what was read must give the same lines again. This also catches a value the comparison
  // might pass over but the file shows.
  EXPECT_EQ(schreiben(gelesen), z);
}

// A chart far from the origin keeps its sizes in the file: they are not taken
// from its corners, whose difference is lost there.
TEST_F(Objektdatei, AChartFarFromTheOriginKeepsItsSize) {
  // Near 1e17 neighbouring doubles are 16 apart, so 1e17 + 40 is rounded to 1e17 + 32 and a width
  // taken from the corners would be 32 instead of 40; the depth 60 would become 64. At -1e300 the
  // sum equals the origin and both sizes would be 0.
  for (double weit : {1e17, -1e300}) {
    tobjekt_mincad d = neu(cl_diagramm_);
    d.diagramm->links = weit;
    d.diagramm->oben = weit;
    d.diagramm->breite = 40.0;
    d.diagramm->tiefe = 60.0;
    d.diagramm->dtiefe = 2.5;
    std::vector<tobjekt_mincad> gelesen;
    std::string fehler;
    ASSERT_TRUE(objektsaetzelesen(schreiben({d}), 0, gelesen, fehler)) << fehler;
    ASSERT_EQ(gelesen.size(), 1u);
    const tucollecmesswert& g = *gelesen[0].diagramm;
    EXPECT_EQ(g.oben, weit);
    EXPECT_EQ(g.breite, 40.0) << weit;
    EXPECT_EQ(g.tiefe, 60.0) << weit;
    EXPECT_EQ(g.dtiefe, 2.5) << weit;
  }
}

TEST_F(Objektdatei, ClipboardRoundTripOfEveryKind) {
  std::vector<tobjekt_mincad> v = allearten();
  tklemmbrett ck;
  for (const tobjekt_mincad& o : v) objektklemmschreiben(o, ck);
  // A kind of 0 closes the sequence. The writer handles one object at a time and does not know
  // which is the last, so whoever builds the block has to add it.
  ck.plusint(0);
  // Line forms: the kind first, doubles with 9 decimals, one value per line.
  EXPECT_EQ(ck.zeichenketten[0], "1");
  EXPECT_EQ(ck.zeichenketten[1], "1.000000000");
  // With one value per line, index 0 is the kind, 1 and 2 are the start point, and index 3 is
  // therefore x2.
  EXPECT_EQ(ck.zeichenketten[3], "-3.500000000");
  std::vector<tobjekt_mincad> gelesen;
  std::string fehler;
  ASSERT_TRUE(objektklemmsaetzelesen(ck, gelesen, fehler)) << fehler;
  ASSERT_EQ(gelesen.size(), v.size());
  // The layer is not compared here, in contrast to the text record's test.
  for (size_t k = 0; k < v.size(); ++k) EXPECT_TRUE(objektegleich(v[k], gelesen[k])) << "kind " << v[k].art;

  // An empty text goes as one blank and comes back as it.
  tklemmbrett leer;
  objektklemmschreiben(neu(cl_text_), leer);
  EXPECT_EQ(leer.zeichenketten.back(), " ");
}

TEST_F(Objektdatei, ReaderRules) {
  std::string fehler;
  std::vector<tobjekt_mincad> l;
  // chsetnr above 25 reads as 0; a count beyond the known lines is skipped and the next record follows.
  Zeilen z{"2 & 1", "4", "1.0 2.0 0 3.00 0.0 0 0 0 30", "abc", "neu 1", "neu 2", "1 & 1", "1",
           "0 0 1 1 0.2 0 0 0 0 5 0 0 0"};
  // The text record announces 4 lines although 2 carry its data. The reader has to step over "neu
  // 1" and "neu 2" by the count, or it would take them for the start of the next record.
  ASSERT_TRUE(objektsaetzelesen(z, 0, l, fehler)) << fehler;
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0].texte->chsetnr, 0);
  EXPECT_EQ(l[0].texte->s_s_t, "abc");
  EXPECT_EQ(l[1].art, cl_linie_);
  // A kind above 8 is passed over by its count.
  ASSERT_TRUE(objektsaetzelesen({"12 & 1", "2", "x", "y"}, 0, l, fehler)) << fehler;
  // The list still held two objects from the call before. A successful read replaces the content,
  // so passing over the single record leaves nothing.
  EXPECT_TRUE(l.empty());
  // Picture count line without "##": format 0; six fields give page 1 and resolution 100.
  ASSERT_TRUE(objektsaetzelesen({"3 & 1", "2", "b.png", "1 2 3 4 5 6"}, 0, l, fehler)) << fehler;
  EXPECT_EQ(l[0].bittmapp->neuesbitmapformat, 0);
  EXPECT_EQ(l[0].bittmapp->akt_pdf_page, 1);
  EXPECT_EQ(l[0].bittmapp->dpi_dxf_dwg, 100);
  EXPECT_EQ(l[0].bittmapp->bitmaptransparent, 5);
  // Polygon line 4 without "##" leaves it closed; a symbol hatching whose name is unknown becomes none.
  Zeilen p{"4 & 1", "8", "1 2 3", "0 0 0 0.2", "0 0 0 0.2", "0 5.0", "6 4 5 2.0 x", "0 45 5 5 0", "0", "Fremd"};
  // The 4 in "6 4 5 2.0 x" selects symbol hatching, which needs a library symbol. "Fremd" cannot
  // be found, so the hatching falls to 0 and the symbol number to 1, while the rest of the record
  // is kept.
  ASSERT_TRUE(objektsaetzelesen(p, 0, l, fehler)) << fehler;
  EXPECT_EQ(l[0].polyg->schliessen, 5);
  EXPECT_EQ(l[0].polyg->schraffieren, 0);
  EXPECT_EQ(l[0].polyg->symbolnr, 1);
  EXPECT_EQ(l[0].polyg->mychar, u'x');
  p[5] = "0 5.0 ## 6";
  // The count has to drop along with the removed line: seven lines now follow, and the record ends
  // at its point count of 0.
  p[1] = "7";  // an older writer: no symbol line, which means the library's first symbol
  p.pop_back();
  // The curve in the same shape has 11 lines, four of them control points, and no symbol name.
  // Symbol hatching is number 5 for a curve, where a polygon uses 4.
  Zeilen b{"5 & 1", "11", "0 25 2.0 -", "1 2 3", "6 5 5 6", "0 0 0 0.2", "0 45 5 5 0", "0 0 0 0.2",
           "0 5.0", "0 0", "1 1", "2 1", "3 0"};
  // Without a library the symbol hatching goes, as for a name it lacks, and a
  // save reads back the same; with one it is kept.
  for (bool bibliothek : {false, true}) {
    // The pass without a library has to run first, because the list stays loaded once laden has
    // succeeded.
    if (bibliothek) {
      ASSERT_TRUE(mysymbolliste.laden(tvktest::ressourcen() + "MiniCadSymbols.syb"));
    }
    const uint8_t art = bibliothek ? 4 : 0, bezart = bibliothek ? 5 : 0;
    ASSERT_TRUE(objektsaetzelesen(p, 0, l, fehler)) << fehler;
    EXPECT_EQ(l[0].polyg->schliessen, 6);
    EXPECT_EQ(l[0].polyg->schraffieren, art) << bibliothek;
    EXPECT_EQ(l[0].polyg->symbolnr, 1);
    std::vector<tobjekt_mincad> kurve;
    ASSERT_TRUE(objektsaetzelesen(b, 0, kurve, fehler)) << fehler;
    EXPECT_EQ(kurve[0].bezier->bezschraffieren, bezart) << bibliothek;
    // l already holds the polygon, so adding the curve lets one save and one reload cover both.
    l.push_back(kurve[0]);
    const Zeilen einmal = schreiben(l);
    std::vector<tobjekt_mincad> wieder;
    ASSERT_TRUE(objektsaetzelesen(einmal, 0, wieder, fehler)) << fehler;
    EXPECT_EQ(schreiben(wieder), einmal) << bibliothek;
  }
}

TEST_F(Objektdatei, DamagedRecordsAreRefusedAndTheListStays) {
  Zeilen gut = schreiben(allearten());
  // Works on a copy of the good record and changes a single line, so each case below has exactly
  // one cause for being refused.
  auto ersetzt = [&](size_t zeile, const std::string& s) {
    Zeilen z = gut;
    z[zeile] = s;
    return z;
  };
  // Indexes: 0 line kind, 2 line values, 3 text kind, 5 text values, 12 polygon count, 19 point count,
  // 42 table columns, 49 rows, 78 diagram count, 92 value count.
  ASSERT_EQ(gut[19], "3");
  // These checks guard the hard-coded indexes. If the layout shifts, the test stops here instead
  // of damaging some other line and passing for the wrong reason.
  ASSERT_EQ(gut[42], "3");
  ASSERT_EQ(gut[49], "4");
  ASSERT_EQ(gut[92], "10");
  // A count can be wrong in itself or wrong against its surroundings: 11 values is within the
  // limit of 100 but the record holds 10, and a line count of 20 is less than the 24 the diagram
  // needs. Kind 6 is refused, unlike kind 12 in the reader rules, which is passed over.
  const std::vector<std::pair<const char*, Zeilen>> faelle{
      {"truncated", Zeilen(gut.begin(), gut.end() - 3)},
      {"letters in a number", ersetzt(2, gut[2].substr(0, 10) + "x" + gut[2].substr(11))},
      {"missing value", ersetzt(5, "1.0 2.0 0 3.00")},
      {"byte above 255", ersetzt(5, "1.0 2.0 0 3.00 0.0 256 0 0 0")},
      {"count beyond the file", ersetzt(12, "100000")},
      {"negative count", ersetzt(12, "-1")},
      {"points beyond the record", ersetzt(19, "5")},
      {"points beyond the limit", ersetzt(19, "2000000000")},
      {"columns 9", ersetzt(42, "9")},
      {"columns 0", ersetzt(42, "0")},
      {"rows 21", ersetzt(49, "21")},
      {"values 101", ersetzt(92, "101")},
      {"values beyond the record", ersetzt(92, "11")},
      {"count too small", ersetzt(78, "20")},
      {"kind 6", ersetzt(0, "6 & 1")},
      {"kind not a number", ersetzt(0, "x & 1")},
  };
  for (const auto& [name, z] : faelle) {
    // Two objects are in the list beforehand. Most cases break only after several good records, so
    // a reader that filled the list as it went would be noticed by the size or by the first
    // object.
    std::vector<tobjekt_mincad> liste = allearten();
    liste.resize(2);
    std::string fehler;
    EXPECT_FALSE(objektsaetzelesen(z, 0, liste, fehler)) << name;
    // The message has to say which line is at fault, since a damaged file can be long.
    EXPECT_NE(fehler.find("Zeile "), std::string::npos) << name << ": " << fehler;
    ASSERT_EQ(liste.size(), 2u) << name;
    EXPECT_TRUE(objektegleich(liste[0], allearten()[0])) << name;
  }
}

TEST_F(Objektdatei, DamagedClipboardRecordsAreRefused) {
  tklemmbrett gut;
  for (const tobjekt_mincad& o : allearten()) objektklemmschreiben(o, gut);
  gut.plusint(0);
  auto mit = [&](size_t zeile, const std::string& s) {
    tklemmbrett ck = gut;
    ck.zeichenketten[zeile] = s;
    return ck;
  };
  // Cutting the block in half also removes the closing 0, so the reader runs out of lines before
  // it meets an end.
  tklemmbrett kurz = gut;
  kurz.zeichenketten.resize(kurz.zeichenketten.size() / 2);
  // Where each record starts: written one by one.
  std::vector<size_t> anfang;
  // Clipboard records carry no line count that could be looked up. The objects are therefore
  // written one by one into a second block, and its size before each write is where that record
  // begins.
  tklemmbrett zaehl;
  for (const tobjekt_mincad& o : allearten()) {
    anfang.push_back(zaehl.zeichenketten.size());
    objektklemmschreiben(o, zaehl);
  }
  ASSERT_EQ(gut.zeichenketten[anfang[3] + 26], "3");  // polygon points
  ASSERT_EQ(gut.zeichenketten[anfang[5] + 6], "3");   // table columns
  // The replacements cover a malformed number, an unknown kind, a negative byte and counts that do
  // not fit. Both point counts ask for more points than the block has lines left.
  std::vector<std::pair<const char*, tklemmbrett>> faelle{
      {"truncated", kurz},
      {"letters", mit(1, "1,0x")},
      {"kind 9", mit(anfang[1], "9")},
      {"byte", mit(6, "-1")},
      {"points", mit(anfang[3] + 26, "999999")},
      {"points beyond the lines", mit(anfang[3] + 26, "4000")},
      {"columns", mit(anfang[5] + 6, "9")},
      {"rows", mit(anfang[5] + 7, "-1")},
  };
  for (auto& [name, ck] : faelle) {
    // One object is present beforehand, so a refused block must leave the size at 1.
    std::vector<tobjekt_mincad> liste(1, neu(cl_linie_));
    std::string fehler;
    ck.setcountaufnull();
    EXPECT_FALSE(objektklemmsaetzelesen(ck, liste, fehler)) << name;
    EXPECT_FALSE(fehler.empty()) << name;
    EXPECT_EQ(liste.size(), 1u) << name;
  }
}

namespace {

// Both records written and read back: every object equal, in order.
void beiderundreisen(const std::vector<tobjekt_mincad>& v, const std::string& was) {
  // The text record goes first and the clipboard second. An ASSERT that fails ends this helper
  // alone and the calling test carries on, which is why every message carries the name passed in
  // was.
  const Zeilen z = schreiben(v);
  std::vector<tobjekt_mincad> gelesen;
  std::string fehler;
  ASSERT_TRUE(objektsaetzelesen(z, 0, gelesen, fehler)) << was << ": " << fehler;
  ASSERT_EQ(gelesen.size(), v.size()) << was;
  for (size_t k = 0; k < v.size(); ++k) {
    EXPECT_TRUE(objektegleich(v[k], gelesen[k])) << was << " text record, object " << k;
    EXPECT_EQ(v[k].ebene, gelesen[k].ebene) << was;
  }
  tklemmbrett ck;
  for (const tobjekt_mincad& o : v) objektklemmschreiben(o, ck);
  ck.plusint(0);
  // gelesen still holds the objects of the first pass. The size check below works because a
  // successful read replaces the list and does not append to it.
  ASSERT_TRUE(objektklemmsaetzelesen(ck, gelesen, fehler)) << was << ": " << fehler;
  ASSERT_EQ(gelesen.size(), v.size()) << was;
  for (size_t k = 0; k < v.size(); ++k)
    EXPECT_TRUE(objektegleich(v[k], gelesen[k])) << was << " clipboard record, object " << k;
}

}  // namespace

TEST_F(Objektdatei, EverySettableBitAndChoiceReadsBack) {
  // Without a library the readers drop symbol hatching, and the polygons and curves that use it
  // would no longer equal their sources. Two symbols are needed because number 2 is used below.
  ASSERT_TRUE(mysymbolliste.laden(tvktest::ressourcen() + "MiniCadSymbols.syb"));
  ASSERT_GE(mysymbolliste.count(), 2);
  std::vector<tobjekt_mincad> v;
  // Lines: every kind of the list, the dimension options, every shape and dash kind.
  for (int32_t index = 0; index <= 14; ++index)
    for (int32_t pfeil : {5, 6})
      for (int32_t strich : {5, 6}) {
        tobjekt_mincad l = neu(cl_linie_, 1 + index);
        setzelinienart(l.linie->mybits1, index);
        // Arrow and stroke options belong to the dimension kinds 1 to 5. For the other kinds the
        // bits stay clear and the four inner rounds produce equal lines.
        if (index >= 1 && index <= 5) {
          setzemasspfeil(l.linie->mybits1, pfeil);
          setzemassstrich(l.linie->mybits1, strich);
        }
        // 100 is the upper limit for this size, so the value has to pass through the range check
        // unchanged.
        l.linie->rmag = 100.0f;
        v.push_back(l);
      }
  for (int32_t tuep = 0; tuep <= 4; ++tuep)
    for (int32_t strichel = 0; strichel <= 3; ++strichel) {
      tobjekt_mincad l = neu(cl_linie_, 20);
      l.linie->tuep = tuep;
      l.linie->artstrichel = strichel;
      // The width -1 is used with shape 2 and has to survive, although it lies below any real
      // width. The other shapes take 10, the largest width that is kept.
      l.linie->penw = tuep == 2 ? -1.0f : 10.0f;
      v.push_back(l);
    }
  // Texts: every alignment, frame and background, every font slot.
  for (int32_t ausrichtung = 0; ausrichtung <= 2; ++ausrichtung)
    for (int32_t kasten : {5, 6})
      for (int32_t grund : {5, 6}) {
        tobjekt_mincad t = neu(cl_text_);
        // The text starts with an empty bit word, so the three setters, which can only add bits,
        // produce exactly the wanted combination.
        setzetextausrichtung(t.texte->mytbits1, ausrichtung);
        setzetextkasten(t.texte->mytbits1, kasten);
        setzetexthintergrund(t.texte->mytbits1, grund);
        t.texte->s_s_t = "T";
        v.push_back(t);
      }
  // Slot 25 is the last one that is kept; a higher number would read back as 0.
  for (uint8_t slot = 0; slot <= 25; ++slot) {
    tobjekt_mincad t = neu(cl_text_);
    t.texte->chsetnr = slot;
    t.texte->s_s_t = "S";
    t.texte->gross = 33.0f;
    v.push_back(t);
  }
  // Polygons and curves: every hatch kind and switch, outline dash, curve kind and end.
  for (uint8_t art = 0; art <= 6; ++art)
    for (uint8_t schalter = 0; schalter < 8; ++schalter) {
      // Turns one bit of schalter into the 5 or 6 of a switch. For schalter = 5, binary 101,
      // filling and closing are on and the outline is off; the eight values cover all combinations
      // of the three.
      auto an = [&](int bit) { return uint8_t((schalter >> bit) & 1 ? 5 : 6); };
      tobjekt_mincad p = neu(cl_poly_);
      for (auto [x, y] : {std::pair{0.0, 0.0}, {4.0, 0.0}, {4.0, 3.0}}) p.polyg->pyg.add(x, y);
      p.polyg->schraffieren = art;
      p.polyg->fuellen = an(0);
      p.polyg->mitumriss = an(1);
      p.polyg->schliessen = an(2);
      p.polyg->rahmartst = schalter % 4;
      p.polyg->schraffstrichelung.artst = schalter % 4;
      // Symbol number 2 differs from the default, so for the higher hatch kinds the round trip
      // shows that the symbol really is found again through the record.
      p.polyg->symbolnr = art > 3 ? 2 : 1;
      v.push_back(p);
      tobjekt_mincad b = neu(cl_bezier_);
      b.bezier->bezschraffieren = art;
      b.bezier->fuellen = an(0);
      b.bezier->mitumriss = an(1);
      b.bezier->schliessen = an(2);
      b.bezier->bezarty = schalter % 3;
      b.bezier->artstrichel = art;
      // 200 is the largest step count the readers keep, so it must come back as it is.
      b.bezier->anzahlpunkte = schalter % 2 ? 6 : 200;
      b.bezier->symbolnr = art > 3 ? 2 : 1;
      v.push_back(b);
    }
  // Tables and diagrams: their switches.
  for (int32_t w : {5, 6}) {
    tobjekt_mincad t = neu(cl_tabelle_);
    t.tabelle->a.mittiefen = w;
    // 11 - w swaps 5 and 6, so the two switches always differ and a reader that mixed them up
    // would be noticed. For the logarithm field below, w - 5 gives 0 and 1.
    t.tabelle->a.tiefenorientiert = 11 - w;
    v.push_back(t);
    for (int32_t art = 1; art <= 4; ++art) {
      tobjekt_mincad d = neu(cl_diagramm_);
      d.diagramm->a.artdesdiagramms = art;
      d.diagramm->a.logarithmisch = w - 5;
      d.diagramm->a.mitmesswerten = w;
      d.diagramm->a.booldianame = 11 - w;
      d.diagramm->a.booltiefe = w;
      v.push_back(d);
    }
  }
  beiderundreisen(v, "every bit");
}

TEST_F(Objektdatei, ValuesAreHeldToTheRangesOfTheirDialogs) {
  // A program-written record with one value changed, through both readers.
  struct Fall {
    // aendern puts the value out of range before writing, and gehalten tells whether the object
    // read back holds what the range allows.
    const char* name;
    tcollecart art;
    std::function<void(tobjekt_mincad&)> aendern;
    std::function<bool(const tobjekt_mincad&)> gehalten;
  };
  // Sizes go to the nearest limit: 298023 becomes 100 and -4 becomes 0. A choice that does not
  // exist, such as shape 9 or hatch kind 9, falls to 0 instead, since the nearest number would be
  // some unrelated choice. Of the bit word 0x7FFF8000, only the part that names a line kind is
  // left.
  const std::vector<Fall> faelle = {
      {"slope-line symbol size", cl_linie_, [](tobjekt_mincad& o) { o.linie->rmag = 298023.0f; },
       [](const tobjekt_mincad& o) { return o.linie->rmag == 100.0f; }},
      {"negative symbol size", cl_linie_, [](tobjekt_mincad& o) { o.linie->rmag = -4.0f; },
       [](const tobjekt_mincad& o) { return o.linie->rmag == 0.0f; }},
      {"line shape 9", cl_linie_, [](tobjekt_mincad& o) { o.linie->tuep = 9; },
       [](const tobjekt_mincad& o) { return o.linie->tuep == 0; }},
      {"pen 1e6 mm", cl_linie_, [](tobjekt_mincad& o) { o.linie->penw = 1e6f; },
       [](const tobjekt_mincad& o) { return o.linie->penw == 10.0f; }},
      {"bits beyond the kinds", cl_linie_, [](tobjekt_mincad& o) { o.linie->mybits1 = 0x7FFF8000; },
       [](const tobjekt_mincad& o) { return o.linie->mybits1 == ml_gw; }},
      {"text size 1e30", cl_text_, [](tobjekt_mincad& o) { o.texte->gross = 1e30f; },
       [](const tobjekt_mincad& o) { return o.texte->gross == 33.0f; }},
      {"hatch spacing 1e-9", cl_poly_, [](tobjekt_mincad& o) { o.polyg->schraffstrichelung.abstd = 1e-9; },
       [](const tobjekt_mincad& o) { return o.polyg->schraffstrichelung.abstd == 0.1; }},
      {"hatch dash 0", cl_poly_, [](tobjekt_mincad& o) { o.polyg->schraffstrichelung.lstrich = 0.0f; },
       [](const tobjekt_mincad& o) { return o.polyg->schraffstrichelung.lstrich == 0.1f; }},
      {"hatch kind 9", cl_poly_, [](tobjekt_mincad& o) { o.polyg->schraffieren = 9; },
       [](const tobjekt_mincad& o) { return o.polyg->schraffieren == 0; }},
      {"curve steps 100000", cl_bezier_, [](tobjekt_mincad& o) { o.bezier->anzahlpunkte = 100000; },
       [](const tobjekt_mincad& o) { return o.bezier->anzahlpunkte == 200; }},
      {"curve symbol size 0", cl_bezier_, [](tobjekt_mincad& o) { o.bezier->rmag = 0.0f; },
       [](const tobjekt_mincad& o) { return o.bezier->rmag == 0.1f; }},
      {"table depth 1e308", cl_tabelle_, [](tobjekt_mincad& o) { o.tabelle->tabzeile[4].tiefe = 1e308; },
       [](const tobjekt_mincad& o) { return o.tabelle->tabzeile[4].tiefe == tucollectabelle::maxtiefe; }},
      {"table depth -2e6", cl_tabelle_, [](tobjekt_mincad& o) { o.tabelle->tabzeile[1].tiefe = -2e6; },
       [](const tobjekt_mincad& o) {
         // Row 2 was written with 2 * 0.5 = 1.0. Checking it as well shows that limiting row 1
         // does not disturb its neighbour.
         return o.tabelle->tabzeile[1].tiefe == -tucollectabelle::maxtiefe && o.tabelle->tabzeile[2].tiefe == 1.0;
       }},
      // A diagram's values as far as its value list's edits take them.
      {"diagram values 1e308, -1e300", cl_diagramm_,
       [](tobjekt_mincad& o) {
         // One value is too large and the other too small, so both ends of the range at 1e38 are
         // tried; mwx[4] lies beside the first and has to stay 4.
         o.diagramm->mwx[3] = 1e308;
         o.diagramm->mwy[5] = -1e300;
       },
       [](const tobjekt_mincad& o) {
         return o.diagramm->mwx[3] == 1e38 && o.diagramm->mwy[5] == -1e38 && o.diagramm->mwx[4] == 4;
       }},
      // What the format's reader takes is taken: an unused grid spacing of 0 is harmless.
      {"diagram y spacing 0", cl_diagramm_, [](tobjekt_mincad& o) { o.diagramm->d_ymesswert = 0.0; },
       [](const tobjekt_mincad& o) { return o.diagramm->d_ymesswert == 0.0; }},
  };
  for (const Fall& f : faelle) {
    std::vector<tobjekt_mincad> v = allearten();
    for (tobjekt_mincad& o : v)
      if (o.art == f.art) f.aendern(o);
    std::vector<tobjekt_mincad> gelesen, geklemmt;
    std::string fehler;
    ASSERT_TRUE(objektsaetzelesen(schreiben(v), 0, gelesen, fehler)) << f.name << ": " << fehler;
    tklemmbrett ck;
    for (const tobjekt_mincad& o : v) objektklemmschreiben(o, ck);
    ck.plusint(0);
    ASSERT_TRUE(objektklemmsaetzelesen(ck, geklemmt, fehler)) << f.name << ": " << fehler;
    // Both results go through the same checks, so the two formats are held to the same ranges.
    // Comparing the pointer tells which one failed.
    for (const auto* liste : {&gelesen, &geklemmt}) {
      ASSERT_EQ(liste->size(), v.size()) << f.name;
      for (const tobjekt_mincad& o : *liste) {
        if (o.art == f.art) {
          EXPECT_TRUE(f.gehalten(o)) << f.name << (liste == &gelesen ? " (file)" : " (clipboard)");
        }
      }
    }
  }
  // Layers beyond 1..20 are held to them.
  Zeilen z = schreiben(allearten());
  // Indexes 0 and 3 are the opening lines of the first two records, because the line's record
  // takes three lines. Layer 0 is raised to 1 and layer 21 lowered to 20; neither makes the record
  // fail.
  z[0] = "1 & 0";
  z[3] = "2 & 21";
  std::vector<tobjekt_mincad> l;
  std::string fehler;
  ASSERT_TRUE(objektsaetzelesen(z, 0, l, fehler)) << fehler;
  EXPECT_EQ(l[0].ebene, 1);
  EXPECT_EQ(l[1].ebene, 20);
}

TEST_F(Objektdatei, TextsWithLineEndsAndControlsLoadBack) {
  std::vector<tobjekt_mincad> v = allearten();
  // The length is given because the text contains a zero byte, at which a plain literal would end
  // after the C. Each of the four control characters becomes one blank, so the eight bytes come
  // back as the eight characters "A B C D ".
  v[1].texte->s_s_t = std::string("A\rB\nC\0D\x1A", 8);
  v[5].tabelle->tabuberschrift1[0] = "Tiefe\r[m]";
  v[5].tabelle->tabzeile[1].wert[0] = std::string("S\0and", 5);
  v[6].diagramm->myname = "Name\n2";
  // The text record: one line per text, read back cleaned.
  const Zeilen z = schreiben(v);
  // The cast matters for umlauts: where char is signed their bytes are negative and would count as
  // below 32. A tab is allowed to stay.
  for (const std::string& s : z)
    for (char c : s) EXPECT_FALSE(static_cast<unsigned char>(c) < 32 && c != '\t') << s;
  std::vector<tobjekt_mincad> gelesen;
  std::string fehler;
  ASSERT_TRUE(objektsaetzelesen(z, 0, gelesen, fehler)) << fehler;
  EXPECT_EQ(gelesen[1].texte->s_s_t, "A B C D ");
  EXPECT_EQ(gelesen[5].tabelle->tabuberschrift1[0], "Tiefe [m]");
  EXPECT_EQ(gelesen[5].tabelle->tabzeile[1].wert[0], "S and");
  EXPECT_EQ(gelesen[6].diagramm->myname, "Name 2");
  // Cleaning text that is already clean changes nothing, so a second save equals the first.
  EXPECT_EQ(schreiben(gelesen), z);
  // A record from another writer with raw controls is cleaned on the way in.
  Zeilen roh = schreiben(allearten());
  // Index 6 is the text itself: the record starts at 3, after the three lines of the first object,
  // and its text is the fourth line.
  roh[6] = std::string("X\rY\0", 4);
  std::vector<tobjekt_mincad> fremd;
  ASSERT_TRUE(objektsaetzelesen(roh, 0, fremd, fehler)) << fehler;
  EXPECT_EQ(fremd[1].texte->s_s_t, "X Y ");
  // The clipboard: the record keeps its line count and reads back the same.
  tklemmbrett ck;
  for (const tobjekt_mincad& o : v) objektklemmschreiben(o, ck);
  ck.plusint(0);
  // The block goes out and is fetched into a second object. A line end left inside a text would
  // split it into two lines there and move all later values, which the comparison of sizes
  // reveals.
  ASSERT_TRUE(ck.schreiben(false));
  tklemmbrett zurueck;
  ASSERT_TRUE(zurueck.lesen());
  EXPECT_EQ(zurueck.zeichenketten.size(), ck.zeichenketten.size());
  std::vector<tobjekt_mincad> geklemmt;
  ASSERT_TRUE(objektklemmsaetzelesen(zurueck, geklemmt, fehler)) << fehler;
  // The expected objects are the ones read from the text record, so both ways have to clean a text
  // to the same result.
  for (size_t k = 0; k < gelesen.size(); ++k) EXPECT_TRUE(objektegleich(geklemmt[k], gelesen[k])) << k;
  // A lone CR inside a pasted line is cleaned as well.
  tklemmbrett anderer;
  objektklemmschreiben(allearten()[1], anderer);
  // The text is the last line of its record. It has to be replaced before the closing 0 is added,
  // since back() would then refer to that 0.
  anderer.zeichenketten.back() = "P\rQ";
  anderer.plusint(0);
  ASSERT_TRUE(objektklemmsaetzelesen(anderer, geklemmt, fehler)) << fehler;
  EXPECT_EQ(geklemmt[0].texte->s_s_t, "P Q");
}
