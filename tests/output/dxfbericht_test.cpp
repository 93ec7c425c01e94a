// The DXF reader on damaged files (early end, pairs out of step) and what its
// report says, entities beyond the drawing's range, the colour of polyline
// headers, blocks used before their definition at any depth, the code page
// of the header and texts with blanks at their ends.
#include <gtest/gtest.h>

#include <cstdlib>

#include <string>
#include <vector>

#include "cadmodel/objektliste.h"
#include "output/acifarben.h"
#include "output/dxf.h"
#include "platform/textfile.h"
#include "testsupport.h"

namespace {

class tliste : public tdxf {
 public:
  void addieretext(const ttexte_mincad& p, int32_t f) override {
    if (!(f & ueberspringen)) l.addtext(p);
  }
  void addierelinie(const tlinie_mincad& p, int32_t f) override {
    if (!(f & ueberspringen)) l.addline(p);
  }
  void addierepolygon(const tpolygon_mincad& p, int32_t f) override {
    if (!(f & ueberspringen)) l.addpolygon(p);
  }
  void dxfmeldung() override {}
  tobjekt_mincad& o(int32_t i) { return *l.get(i); }
  TObjektliste l;
};

std::string abschnitt(const std::string& name, const std::string& inhalt) {
  return "0\nSECTION\n2\n" + name + "\n" + inhalt + "0\nENDSEC\n";
}
std::string linie(const std::string& x1, const std::string& x2) {
  return "0\nLINE\n8\n0\n10\n" + x1 + "\n20\n0\n11\n" + x2 + "\n21\n1\n";
}

// Lines up to and including the n-th of s.
std::string bis(const std::string& s, int n) {
  size_t p = 0;
  for (int i = 0; i < n; ++i) p = s.find('\n', p) + 1;
  return s.substr(0, p);
}

}  // namespace

TEST(DxfBericht, BeschaedigteDateienMitZeile) {
  // 32 lines: the section's 2 pairs, two LINEs of 6 pairs, ENDSEC, EOF.
  const std::string ganz = abschnitt("ENTITIES", linie("1", "2") + linie("3", "4")) + "0\nEOF\n";
  struct fall {
    const char* name;
    std::string daten;
    int64_t linien;
    std::string bericht;
  };
  const std::vector<fall> faelle = {
      {"ganz", ganz, 2, ""},
      {"ohne Zeilenende am Schluss", ganz.substr(0, ganz.size() - 1), 2, ""},
      {"im zweiten Element", bis(ganz, 20), 1, "Datei endet vorzeitig in Zeile 21 !"},
      {"im Paar", bis(ganz, 19), 1, "Datei endet vorzeitig in Zeile 20 !"},
      // The last entity may have gone on: it is not built.
      {"vor ENDSEC", bis(ganz, 28), 1, "Datei endet vorzeitig in Zeile 29 !"},
      {"vor EOF", bis(ganz, 30), 2, "Datei endet vorzeitig in Zeile 31 !"},
      {"leer", "", 0, "Datei endet vorzeitig in Zeile 1 !"},
      // A line lost in the second LINE: its code 10 is gone, "5.0" stands
      // where a code belongs; nothing of that LINE may come out.
      {"Paare verschoben",
       abschnitt("ENTITIES", linie("1", "2") + "0\nLINE\n8\n0\n5.0\n20\n0\n11\n4\n21\n1\n") + "0\nEOF\n", 1,
       "Datei beschädigt: Zeile 21 ist kein Gruppencode !"},
      {"binär", std::string("AutoCAD Binary DXF\r\n\x1a\0\0\0", 25), 0,
       "Datei beschädigt: Zeile 1 ist kein Gruppencode !"},
  };
  tliste d;  // one reader for all, as the editor keeps one
  for (const fall& f : faelle) {
    d.l.Clear();
    d.dxfbyteslesen(f.daten);
    EXPECT_EQ(d.l.Count(), f.linien) << f.name;
    EXPECT_EQ(d.lesebericht(), f.bericht) << f.name;
    for (int32_t i = 0; i < d.l.Count(); ++i) EXPECT_NE(d.o(i).linie->x1, 5.0) << f.name;
  }
}

TEST(DxfBericht, JenseitsDesZeichnungsbereichs) {
  tliste d;
  d.dxfbyteslesen(abschnitt("ENTITIES", linie("-1.7e308", "1.7e308") + linie("0", "10") + linie("1e13", "0") +
                                            "0\nCIRCLE\n8\n0\n10\n0\n20\n0\n40\n1e300\n" +
                                            "0\nTEXT\n8\n0\n10\n0\n20\n0\n40\n1e20\n1\nT\n") +
                  "0\nEOF\n");
  ASSERT_EQ(d.l.Count(), 1);
  EXPECT_EQ(d.o(0).linie->x2, 10.0);
  EXPECT_EQ(d.lesebericht(), "4 Elemente außerhalb des Zeichnungsbereichs übergangen !");
}

TEST(DxfBericht, FarbeDesPolylinienkopfs) {
  const std::string tabellen =
      abschnitt("TABLES", "0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nROT\n70\n0\n62\n1\n0\nENDTAB\n");
  auto poly = [](const std::string& farbe, const std::string& e = "ROT") {
    return "0\nPOLYLINE\n8\n" + e + "\n" + farbe + "66\n1\n70\n0\n0\nVERTEX\n8\n" + e + "\n10\n0\n20\n0\n0\nVERTEX\n8\n" +
           e + "\n10\n1\n20\n0\n0\nSEQEND\n";
  };
  auto lw = [](const std::string& farbe, const std::string& e = "ROT") {
    return "0\nLWPOLYLINE\n8\n" + e + "\n" + farbe + "90\n2\n70\n0\n10\n0\n20\n0\n10\n1\n20\n0\n";
  };
  struct fall {
    std::string farbe;
    rcolor_ext soll;
  };
  const fall faelle[] = {{"62\n3\n", acifarbe(3)}, {"62\n256\n", acifarbe(1)}, {"", acifarbe(1)}};
  for (const fall& f : faelle) {
    tliste d;
    d.mitstandardfarbelinien = 6;
    d.dxfbyteslesen(tabellen + abschnitt("ENTITIES", poly(f.farbe) + lw(f.farbe)) + "0\nEOF\n");
    ASSERT_EQ(d.l.Count(), 2) << f.farbe;
    EXPECT_EQ(d.o(0).linie->myrgb, f.soll) << "POLYLINE " << f.farbe;
    EXPECT_EQ(d.o(1).linie->myrgb, f.soll) << "LWPOLYLINE " << f.farbe;
  }
  // BYBLOCK: both take the colour of the insertion.
  tliste d;
  d.mitstandardfarbelinien = 6;
  d.dxfbyteslesen(abschnitt("BLOCKS", "0\nBLOCK\n2\nB\n10\n0\n20\n0\n" + poly("62\n0\n", "0") + lw("62\n0\n", "0") +
                                          "0\nENDBLK\n") +
                  abschnitt("ENTITIES", "0\nINSERT\n8\n0\n62\n5\n2\nB\n10\n0\n20\n0\n") + "0\nEOF\n");
  ASSERT_EQ(d.l.Count(), 2);
  EXPECT_EQ(d.o(0).linie->myrgb, acifarbe(5));
  EXPECT_EQ(d.o(1).linie->myrgb, acifarbe(5));
}

TEST(DxfBericht, VorausVerweiseInJederTiefe) {
  // A uses B, B uses C, C uses D, each defined after its user; D holds a line.
  std::string b;
  const char* namen[] = {"A", "B", "C", "D"};
  for (int i = 0; i < 3; ++i)
    b += std::string("0\nBLOCK\n2\n") + namen[i] + "\n10\n0\n20\n0\n0\nINSERT\n2\n" + namen[i + 1] +
         "\n10\n10\n20\n0\n0\nENDBLK\n";
  b += "0\nBLOCK\n2\nD\n10\n0\n20\n0\n" + linie("0", "1") + "0\nENDBLK\n";
  // E uses itself and F, F uses E: a cycle ends at the block already drawn.
  b += "0\nBLOCK\n2\nE\n10\n0\n20\n0\n" + linie("5", "6") +
       "0\nINSERT\n2\nE\n0\nINSERT\n2\nF\n10\n100\n20\n0\n0\nENDBLK\n"
       "0\nBLOCK\n2\nF\n10\n0\n20\n0\n" + linie("7", "8") + "0\nINSERT\n2\nE\n0\nENDBLK\n";
  // G, defined before A..D, uses B: the reference travels with its copies.
  tliste d;
  d.dxfbyteslesen(abschnitt("BLOCKS", b + "0\nBLOCK\n2\nG\n10\n0\n20\n0\n0\nINSERT\n2\nB\n10\n1000\n20\n0\n"
                                          "0\nENDBLK\n") +
                  abschnitt("ENTITIES", "0\nINSERT\n2\nA\n10\n0\n20\n0\n50\n0\n"
                                        "0\nINSERT\n2\nE\n10\n0\n20\n0\n0\nINSERT\n2\nG\n10\n0\n20\n0\n") +
                  "0\nEOF\n");
  // E: its line, then F at 100 with its line and the copy of E's it holds.
  ASSERT_EQ(d.l.Count(), 1 + 3 + 1);
  EXPECT_NEAR(d.o(0).linie->x1, 30, 1e-9);  // three levels of +10
  EXPECT_NEAR(d.o(1).linie->x1, 5, 1e-9);
  EXPECT_NEAR(d.o(2).linie->x1, 107, 1e-9);
  EXPECT_NEAR(d.o(3).linie->x1, 105, 1e-9);
  EXPECT_NEAR(d.o(4).linie->x1, 1020, 1e-9);
}

TEST(DxfBericht, CodepageAusDemKopf) {
  auto text = [](const std::string& seite, const std::string& roh, int32_t oem) {
    tliste d;
    d.alsanifontlesen = oem;
    std::string kopf = "9\n$ACADVER\n1\nAC1015\n";
    if (!seite.empty()) kopf += "9\n$DWGCODEPAGE\n3\n" + seite + "\n";
    d.dxfbyteslesen(abschnitt("HEADER", kopf) +
                    abschnitt("ENTITIES", "0\nTEXT\n8\n0\n10\n0\n20\n0\n40\n1\n1\n" + roh + "\n") + "0\nEOF\n");
    return d.l.Count() == 1 ? d.o(0).texte->s_s_t : std::string("<nichts>");
  };
  // "Größe Äußere Übung" in each page; the OEM box unticked (6) and ticked (5).
  const std::string dos850 = "Gr\x94\xE1" "e \x8Eu\xE1" "ere \x9A" "bung";
  const std::string ansi = "Gr\xF6\xDF" "e \xC4u\xDF" "ere \xDC" "bung";
  for (int32_t oem : {6, 5}) {
    EXPECT_EQ(text("DOS850", dos850, oem), "Größe Äußere Übung") << oem;
    EXPECT_EQ(text("dos437", dos850, oem), "Größe Äußere Übung") << oem;
    EXPECT_EQ(text("ANSI_1252", ansi, oem), "Größe Äußere Übung") << oem;
  }
  // Cyrillic has no place in the drawing's Windows-1252 file; the signs of
  // those pages that it has come as their page names them.
  EXPECT_EQ(text("ANSI_1251", "\xCF\xF0\xE8\xE2\xE5\xF2 \x88", 6), "?????? €");
  EXPECT_EQ(text("DOS866", "\x8F\xE0\xA8\xA2\xA5\xE2 \xF8", 6), "?????? °");
  // Without the variable (or with one no converter knows) the box decides.
  EXPECT_EQ(text("", dos850, 5), "Größe Äußere Übung");
  EXPECT_EQ(text("", ansi, 6), "Größe Äußere Übung");
  EXPECT_EQ(text("DOS99999", ansi, 6), "Größe Äußere Übung");
}

TEST(DxfBericht, TexteBehaltenIhreLeerzeichen) {
  tliste d;
  d.dxfbyteslesen(abschnitt("ENTITIES", "0\nTEXT\n8\n0\n10\n0\n20\n0\n40\n1\n1\n  Wand 5  \r\n"
                                        "0\nTEXT\n8\n0\n10\n0\n20\n0\n40\n1\n1\n   \n"
                                        "0\nTEXT\n8\n0\n10\n0\n20\n0\n40\n1\n1\n\n") +
                  "0\nEOF\n");
  ASSERT_EQ(d.l.Count(), 2);
  EXPECT_EQ(d.o(0).texte->s_s_t, "  Wand 5  ");
  EXPECT_EQ(d.o(1).texte->s_s_t, "   ");
}

// Texts that lose characters to the drawing's Windows-1252 file are counted
// in the report, which names what they lost; a text on a frozen layer is not
// drawn and not counted, texts the file holds add no line.
TEST(DxfBericht, ErsetzteZeichenImBericht) {
  const std::string eis = abschnitt("TABLES", "0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nEIS\n70\n1\n62\n1\n0\nENDTAB\n");
  auto text = [](const std::string& ebene, const std::string& t) {
    return "0\nTEXT\n8\n" + ebene + "\n10\n0\n20\n0\n40\n1\n1\n" + t + "\n";
  };
  tliste d;
  d.dxfbyteslesen(abschnitt("HEADER", "9\n$ACADVER\n1\nAC1021\n") + eis +
                  abschnitt("ENTITIES", text("0", "Achse Ω ≥ 2") + text("0", "漢字 Ω") + text("EIS", "γ") +
                                            text("0", "Maß € – ²")) +
                  "0\nEOF\n");
  ASSERT_EQ(d.l.Count(), 3);
  EXPECT_EQ(d.o(0).texte->s_s_t, "Achse ? ? 2");
  EXPECT_EQ(d.o(1).texte->s_s_t, "?? ?");
  EXPECT_EQ(d.o(2).texte->s_s_t, "Maß € – ²");
  EXPECT_EQ(d.lesebericht(), "2 Texte geändert: „Ω ≥ 漢 字“ kann die Datei nicht aufnehmen, durch „?“ ersetzt !");
  d.l.Clear();
  d.dxfbyteslesen(abschnitt("ENTITIES", text("0", "Ma\xDF \\U+20AC")) + "0\nEOF\n");
  EXPECT_EQ(d.o(0).texte->s_s_t, "Maß €");
  EXPECT_EQ(d.lesebericht(), "");
}

// Texts written by an independent writer (ezdxf) in DOS850 and ANSI_1252,
// R12 and R2000: the umlauts come right with the OEM box unticked.
TEST(DxfBericht, CodepageDateienVonEzdxf) {
  const tvktest::TempDir dir;
  const std::string ordner = dir.path().string();
  const std::string skript = ordner + "/cp.py";
  plat::writeFileBytes(skript,
                       "import sys, ezdxf\n"
                       "for v in ('R12', 'R2000'):\n"
                       "    for cp, enc in (('DOS850', 'cp850'), ('ANSI_1252', 'cp1252')):\n"
                       "        d = ezdxf.new(v)\n"
                       "        d.header['$DWGCODEPAGE'] = cp\n"
                       "        d.modelspace().add_text('Größe Äußere Übung', dxfattribs={'height': 2.5})\n"
                       "        d.saveas(sys.argv[1] + '/cp_' + v + '_' + cp + '.dxf', encoding=enc)\n");
  ASSERT_EQ(std::system(("/usr/bin/python3 '" + skript + "' '" + ordner + "'").c_str()), 0);
  for (const char* v : {"R12", "R2000"})
    for (const char* cp : {"DOS850", "ANSI_1252"}) {
      tliste d;
      d.alsanifontlesen = 6;
      std::string b = plat::readFileBytes(ordner + "/cp_" + v + "_" + cp + ".dxf");
      // ezdxf writes the texts in the code page asked for, but its header
      // always names ANSI_1252: the header gets the page of the bytes.
      const std::string kopf = "$DWGCODEPAGE\n  3\n", ansi = kopf + "ANSI_1252\n";
      const size_t k = b.find(ansi);
      ASSERT_NE(k, std::string::npos);
      b.replace(k, ansi.size(), kopf + cp + "\n");
      d.dxfbyteslesen(b);
      ASSERT_EQ(d.l.Count(), 1) << v << " " << cp;
      EXPECT_EQ(d.o(0).texte->s_s_t, "Größe Äußere Übung") << v << " " << cp;
      EXPECT_EQ(d.lesebericht(), "") << v << " " << cp;
    }
}

// A drawing written by ezdxf (R2007) with kinds the reader does not read:
// the report names each with the number the drawing shows, counting a block's
// for each insertion (nested, arrayed, used before its definition) and none
// of a block never inserted, a frozen layer or paper space. What is read
// arrives as before.
TEST(DxfBericht, NichtGeleseneArtenEinerEzdxfZeichnung) {
  const tvktest::TempDir dir;
  const std::string datei = dir.file("nichtgelesen.dxf");
  ASSERT_EQ(std::system(("/usr/bin/python3 " + std::string(TVK_TEST_DATA) + "/dxfleserfixtur.py --nichtgelesen '" +
                         datei + "'")
                            .c_str()),
            0);
  tliste d;
  ASSERT_TRUE(d.dxfdateilesen(datei));
  int32_t texte = 0, linien = 0;
  for (int32_t i = 0; i < d.l.Count(); ++i) {
    if (d.o(i).texte) ++texte;
    if (d.o(i).linie) ++linien;
  }
  EXPECT_EQ(texte, 3 + 1);  // and the attribute of an insertion
  // The line, the polyline's two segments, the line of each of the four
  // insertions of NOTIZ.
  EXPECT_EQ(linien, 1 + 2 + 4);
  EXPECT_EQ(d.lesebericht(), "Nicht gelesene Elemente: 2 3DFACE, 2 HATCH, 1 IMAGE, 1 LEADER, 5 MTEXT !");
  // Read again by the same reader: counted afresh.
  d.l.Clear();
  ASSERT_TRUE(d.dxfdateilesen(datei));
  EXPECT_EQ(d.lesebericht(), "Nicht gelesene Elemente: 2 3DFACE, 2 HATCH, 1 IMAGE, 1 LEADER, 5 MTEXT !");
}

// Which names count: the ends of attribute and vertex runs, attributes of an
// insertion, the attribute definitions of a block, section words and names no
// entity has do not; an entity in paper space or on a frozen layer does not;
// an entity cut off by the end of the file does not. More than five kinds
// run on over further lines.
TEST(DxfBericht, NichtGeleseneArtenGezaehlt) {
  const std::string eis = abschnitt("TABLES", "0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nEIS\n70\n1\n62\n1\n0\nENDTAB\n");
  auto e = [](const std::string& art, const std::string& mehr = "") { return "0\n" + art + "\n8\n0\n" + mehr; };
  struct fall {
    const char* name;
    std::string daten;
    std::string bericht;
  };
  const std::vector<fall> faelle = {
      {"keine Elemente",
       eis + abschnitt("BLOCKS", "0\nBLOCK\n2\nB\n70\n2\n10\n0\n20\n0\n" + e("ATTDEF") + e("LINE", "10\n0\n20\n0\n11\n1\n21\n0\n") +
                                     e("ATTDEF") + "0\nENDBLK\n") +
           abschnitt("ENTITIES", e("INSERT", "2\nB\n66\n1\n10\n0\n20\n0\n") + e("ATTRIB", "1\nx\n") + e("SEQEND") +
                                     e("SEQEND") + e("ATTRIB") + e("ENDBLK") + e("A B") + e("Ä") + e("") +
                                     e("MTEXT", "67\n1\n") + "0\nMTEXT\n8\nEIS\n") +
           "0\nEOF\n",
       ""},
      {"Attributdefinition außerhalb der Blöcke", abschnitt("ENTITIES", e("ATTDEF")) + "0\nEOF\n",
       "Nicht gelesene Elemente: 1 ATTDEF !"},
      {"abgeschnitten", abschnitt("ENTITIES", e("XLINE") + e("RAY")).substr(0, 30), "Datei endet vorzeitig in Zeile 8 !"},
      {"sieben Arten",
       abschnitt("ENTITIES", e("XLINE") + e("RAY") + e("MLINE") + e("SHAPE") + e("TOLERANCE") + e("WIPEOUT") +
                                 e("OLE2FRAME") + e("RAY") + e("ACAD_PROXY_ENTITY")) +
           "0\nEOF\n",
       "Nicht gelesene Elemente: 1 ACAD_PROXY_ENTITY, 1 MLINE, 1 OLE2FRAME, 2 RAY, 1 SHAPE,|1 TOLERANCE, 1 WIPEOUT, "
       "1 XLINE !"},
  };
  tliste d;
  for (const fall& f : faelle) {
    d.l.Clear();
    d.dxfbyteslesen(f.daten);
    EXPECT_EQ(d.lesebericht(), f.bericht) << f.name;
  }
}
