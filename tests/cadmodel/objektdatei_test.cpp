// The text record and the clipboard record of drawing objects: exact lines,
// round trips of every kind, and damaged records refused without change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cadmodel/objekt.h"
#include "cadmodel/objektdatei.h"
#include "meldeprotokoll.h"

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

tobjekt_mincad neu(tcollecart art, int32_t ebene = 1) {
  tobjekt_mincad o;
  o.setzeart(art);
  o.ebene = ebene;
  return o;
}

// One object of every kind, with values off their defaults.
std::vector<tobjekt_mincad> allearten() {
  std::vector<tobjekt_mincad> v;
  tobjekt_mincad l = neu(cl_linie_, 3);
  *l.linie = {1.0, 2.0, -3.5, 4.25, 1.5f, 5.0f, 0.35f, {10, 20, 30}, 1, ml_gelaende, 2};
  v.push_back(l);
  tobjekt_mincad t = neu(cl_text_, 2);
  t.texte->x1 = 12.5;
  t.texte->y1 = -7.25;
  t.texte->wink = 30.0f;
  t.texte->gross = 3.5f;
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
  tobjekt_mincad p = neu(cl_poly_, 20);
  for (auto [x, y] : {std::pair{0.0, 0.0}, {4.0, 0.0}, {4.0, 3.0}}) p.polyg->pyg.add(x, y);
  p.polyg->schliessen = 6;
  p.polyg->mychar = u'Ö';
  p.polyg->schraffstrichelung = {1, 30, 2.5f, 3.0, 0.5};
  v.push_back(p);
  tobjekt_mincad z = neu(cl_bezier_);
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
  for (int j = 1; j <= 4; ++j) {
    ta.tabzeile[static_cast<size_t>(j)].tiefe = j * 0.5;
    ta.tabzeile[static_cast<size_t>(j)].wert[0] = "Sand";
    ta.tabzeile[static_cast<size_t>(j)].wert[1] = std::to_string(j);
  }
  v.push_back(tab);
  tobjekt_mincad d = neu(cl_diagramm_);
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
  EXPECT_EQ(linie, (Zeilen{"1 & 3", "1",
                           " 1.00000000000000E+0000  2.00000000000000E+0000 -3.50000000000000E+0000  "
                           "4.25000000000000E+0000 0.35000 10 20 30 1 5.00 2 1024  1.50000000000000E+0000"}));
  EXPECT_EQ(text, (Zeilen{"2 & 2", "2", "12.5000 -7.2500 2 3.50  3.00000000000000E+0001 0 0 0 4", "Wand  Ä"}));
  EXPECT_EQ(bild, (Zeilen{"3 & 1", "2 ## 1", "/tmp/bild.png", "1.500000 2.500000 10.000000 5.000000 5 5 3 300"}));
  ASSERT_EQ(poly.size(), 13u);
  EXPECT_EQ(poly[0], "4 & 20");
  EXPECT_EQ(poly[1], "11");  // three points
  EXPECT_EQ(poly[5], "0  5.00000000000000E+0000 ## 6");
  EXPECT_EQ(poly[6], "6 1 5  2.00000000000000E+0000 Ö");
  EXPECT_EQ(poly[7], "1 30  2.50000000000000E+0000  3.00000000000000E+0000  5.00000000000000E-0001");
  EXPECT_EQ(poly[8], "3");
  EXPECT_EQ(poly[11], " 4.00000000000000E+0000  3.00000000000000E+0000");
  EXPECT_EQ(poly[12], "");  // no symbol library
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
  EXPECT_EQ(dia[1], "24");
  EXPECT_EQ(dia[2], "-1 -1 -1 -1 25");

  // An empty text is three blanks; a deleted object, kind 0 and a picture without a file write nothing.
  tobjekt_mincad leer = neu(cl_text_);
  Zeilen z;
  objektsatzschreiben(leer, z);
  EXPECT_EQ(z.back(), "   ");
  z.clear();
  tobjekt_mincad weg = v[0];
  weg.geloescht = true;
  objektsatzschreiben(weg, z);
  objektsatzschreiben(neu(cl_nichts_), z);
  objektsatzschreiben(neu(cl_bitmap_), z);
  EXPECT_TRUE(z.empty());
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
    EXPECT_TRUE(objektegleich(v[k], gelesen[k])) << "kind " << v[k].art;
    EXPECT_EQ(v[k].ebene, gelesen[k].ebene);
  }
  EXPECT_EQ(schreiben(gelesen), z);
}

TEST_F(Objektdatei, ClipboardRoundTripOfEveryKind) {
  std::vector<tobjekt_mincad> v = allearten();
  tklemmbrett ck;
  for (const tobjekt_mincad& o : v) objektklemmschreiben(o, ck);
  ck.plusint(0);
  // Line forms: the kind first, doubles with 9 decimals, one value per line.
  EXPECT_EQ(ck.zeichenketten[0], "1");
  EXPECT_EQ(ck.zeichenketten[1], "1.000000000");
  EXPECT_EQ(ck.zeichenketten[3], "-3.500000000");
  std::vector<tobjekt_mincad> gelesen;
  std::string fehler;
  ASSERT_TRUE(objektklemmsaetzelesen(ck, gelesen, fehler)) << fehler;
  ASSERT_EQ(gelesen.size(), v.size());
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
  ASSERT_TRUE(objektsaetzelesen(z, 0, l, fehler)) << fehler;
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0].texte->chsetnr, 0);
  EXPECT_EQ(l[0].texte->s_s_t, "abc");
  EXPECT_EQ(l[1].art, cl_linie_);
  // A kind above 8 is passed over by its count.
  ASSERT_TRUE(objektsaetzelesen({"12 & 1", "2", "x", "y"}, 0, l, fehler)) << fehler;
  EXPECT_TRUE(l.empty());
  // Picture count line without "##": format 0; six fields give page 1 and resolution 100.
  ASSERT_TRUE(objektsaetzelesen({"3 & 1", "2", "b.png", "1 2 3 4 5 6"}, 0, l, fehler)) << fehler;
  EXPECT_EQ(l[0].bittmapp->neuesbitmapformat, 0);
  EXPECT_EQ(l[0].bittmapp->akt_pdf_page, 1);
  EXPECT_EQ(l[0].bittmapp->dpi_dxf_dwg, 100);
  EXPECT_EQ(l[0].bittmapp->bitmaptransparent, 5);
  // Polygon line 4 without "##" leaves it closed; a symbol hatching whose name is unknown becomes none.
  Zeilen p{"4 & 1", "8", "1 2 3", "0 0 0 0.2", "0 0 0 0.2", "0 5.0", "6 4 5 2.0 x", "0 45 5 5 0", "0", "Fremd"};
  ASSERT_TRUE(objektsaetzelesen(p, 0, l, fehler)) << fehler;
  EXPECT_EQ(l[0].polyg->schliessen, 5);
  EXPECT_EQ(l[0].polyg->schraffieren, 0);
  EXPECT_EQ(l[0].polyg->symbolnr, 1);
  EXPECT_EQ(l[0].polyg->mychar, u'x');
  p[5] = "0 5.0 ## 6";
  p[1] = "7";  // an older writer: no symbol line
  p.pop_back();
  ASSERT_TRUE(objektsaetzelesen(p, 0, l, fehler)) << fehler;
  EXPECT_EQ(l[0].polyg->schliessen, 6);
  EXPECT_EQ(l[0].polyg->schraffieren, 4);
}

TEST_F(Objektdatei, DamagedRecordsAreRefusedAndTheListStays) {
  Zeilen gut = schreiben(allearten());
  auto ersetzt = [&](size_t zeile, const std::string& s) {
    Zeilen z = gut;
    z[zeile] = s;
    return z;
  };
  // Indexes: 0 line kind, 2 line values, 3 text kind, 5 text values, 12 polygon count, 19 point count,
  // 42 table columns, 49 rows, 78 diagram count, 92 value count.
  ASSERT_EQ(gut[19], "3");
  ASSERT_EQ(gut[42], "3");
  ASSERT_EQ(gut[49], "4");
  ASSERT_EQ(gut[92], "10");
  const std::vector<std::pair<const char*, Zeilen>> faelle{
      {"truncated", Zeilen(gut.begin(), gut.end() - 3)},
      {"layer 0", ersetzt(0, "1 & 0")},
      {"layer 21", ersetzt(3, "2 & 21")},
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
    std::vector<tobjekt_mincad> liste = allearten();
    liste.resize(2);
    std::string fehler;
    EXPECT_FALSE(objektsaetzelesen(z, 0, liste, fehler)) << name;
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
  tklemmbrett kurz = gut;
  kurz.zeichenketten.resize(kurz.zeichenketten.size() / 2);
  // Where each record starts: written one by one.
  std::vector<size_t> anfang;
  tklemmbrett zaehl;
  for (const tobjekt_mincad& o : allearten()) {
    anfang.push_back(zaehl.zeichenketten.size());
    objektklemmschreiben(o, zaehl);
  }
  ASSERT_EQ(gut.zeichenketten[anfang[3] + 26], "3");  // polygon points
  ASSERT_EQ(gut.zeichenketten[anfang[5] + 6], "3");   // table columns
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
    std::vector<tobjekt_mincad> liste(1, neu(cl_linie_));
    std::string fehler;
    ck.setcountaufnull();
    EXPECT_FALSE(objektklemmsaetzelesen(ck, liste, fehler)) << name;
    EXPECT_FALSE(fehler.empty()) << name;
    EXPECT_EQ(liste.size(), 1u) << name;
  }
}
