// The DXF reader: small files written for each rule, files of an independent
// writer (ezdxf) checked against the geometry it reports, damaged files, a
// file of our own writer read back, the dialogs and the text encodings.
#include "output/dxf.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>
#include <chrono>
#include <string>
#include <vector>

#include "cadmodel/objektliste.h"
#include "dialogs/abbruchdialog.h"
#include "calc/dialogskript.h"
#include "output/acifarben.h"
#include "output/dxfschreiber.h"
#include "platform/codec.h"
#include "platform/textfile.h"
#include "plot/kern.h"
#include "testsupport.h"

namespace {

// The hooks of a test: every record that is not to be skipped goes into a list.
class tsammler : public tdxf {
 public:
  tsammler() { mitstandardfarbelinien = mitstandardfarbetexte = mitstandardfarbefuellung = 6; }
  void addieretext(const ttexte_mincad& p, int32_t f) override {
    if (!(f & ueberspringen)) liste.addtext(p), flags.push_back(f);
  }
  void addierelinie(const tlinie_mincad& p, int32_t f) override {
    if (!(f & ueberspringen)) liste.addline(p), flags.push_back(f);
  }
  void addierepolygon(const tpolygon_mincad& p, int32_t f) override {
    if (!(f & ueberspringen)) liste.addpolygon(p), flags.push_back(f);
  }
  void dxfmeldung() override { ++meldungen; }
  tobjekt_mincad& o(int32_t i) { return *liste.get(i); }
  TObjektliste liste;
  std::vector<int32_t> flags;
  int meldungen = 0;
};

// Only counts (for imports that make a great many records).
class tzaehler : public tdxf {
 public:
  void addieretext(const ttexte_mincad&, int32_t) override { ++n; }
  void addierelinie(const tlinie_mincad&, int32_t) override { ++n; }
  void addierepolygon(const tpolygon_mincad& p, int32_t) override {
    ++n;
    EXPECT_LE(const_cast<tschraff&>(p.pyg).getanz(), tschraff::maxanz);
  }
  void dxfmeldung() override {}
  int64_t n = 0;
};

// A number as a DXF file writes it, whatever the process's locale.
std::string zt(double v) {
  char b[40];
  const auto r = std::to_chars(b, b + sizeof b, v);
  return std::string(b, r.ptr);
}

std::string abschnitt(const std::string& name, const std::string& inhalt) {
  return "0\nSECTION\n2\n" + name + "\n" + inhalt + "0\nENDSEC\n";
}
std::string datei(const std::string& inhalt) { return inhalt + "0\nEOF\n"; }
std::string entities(const std::string& inhalt) { return datei(abschnitt("ENTITIES", inhalt)); }
std::string ebenen(const std::string& eintraege) {
  return abschnitt("TABLES", "0\nTABLE\n2\nLAYER\n" + eintraege + "0\nENDTAB\n");
}
std::string ebene(const std::string& name, int farbe, int flags = 0) {
  return "0\nLAYER\n2\n" + name + "\n70\n" + std::to_string(flags) + "\n62\n" + std::to_string(farbe) + "\n";
}
std::string linie(double x1, double y1, double x2, double y2, const std::string& rest = "8\n0\n") {
  const auto z = zt;
  return "0\nLINE\n" + rest + "10\n" + z(x1) + "\n20\n" + z(y1) + "\n11\n" + z(x2) + "\n21\n" + z(y2) + "\n";
}

tlinie_mincad& L(tsammler& s, int i) { return *s.o(i).linie; }

}  // namespace

// ---------------------------------------------------------------- small cases

TEST(DxfLeser, BogenUndAusbuchtungen) {
  tsammler s;
  s.dxfbyteslesen(entities("0\nARC\n8\n0\n10\n0\n20\n0\n40\n1\n50\n350\n51\n10\n"));
  ASSERT_EQ(s.liste.Count(), 3);  // 20 degrees: 3.3 segments, rounded to 3
  EXPECT_NEAR(L(s, 0).x1, std::cos(-10 * M_PI / 180), 1e-12);
  EXPECT_NEAR(L(s, 0).y1, std::sin(-10 * M_PI / 180), 1e-12);
  EXPECT_NEAR(L(s, 2).y2, std::sin(10 * M_PI / 180), 1e-12);

  // Bulge 1 from (0, 0) to (10, 0): the half circle below, in 30 segments;
  // bulge -1 the one above.
  for (double b : {1.0, -1.0}) {
    tsammler t;
    t.dxfbyteslesen(entities("0\nLWPOLYLINE\n8\n0\n90\n2\n70\n0\n10\n0\n20\n0\n42\n" + zt(b) +
                             "\n10\n10\n20\n0\n"));
    ASSERT_EQ(t.liste.Count(), 30) << b;
    for (int i = 0; i < 30; ++i) {
      const tlinie_mincad& l = L(t, i);
      EXPECT_NEAR(std::hypot(l.x1 - 5, l.y1), 5.0, 1e-9);
      EXPECT_LE(b * l.y2, 1e-9);
    }
    // Counter-clockwise from (0, 0) for bulge 1, from (10, 0) for bulge -1.
    EXPECT_NEAR(L(t, 0).x1, b > 0 ? 0.0 : 10.0, 1e-9);
  }

  // A square whose first segment bulges; closed with the last vertex's bulge.
  tsammler q;
  q.dxfbyteslesen(entities("0\nLWPOLYLINE\n8\n0\n90\n4\n70\n1\n10\n0\n20\n0\n42\n1\n10\n10\n20\n0\n10\n10\n20\n10\n"
                           "10\n0\n20\n10\n42\n-1\n"));
  EXPECT_EQ(q.liste.Count(), 30 + 2 + 30);
  // Announced 5 vertices but 4 given: no closing segment.
  tsammler r;
  r.dxfbyteslesen(entities("0\nLWPOLYLINE\n8\n0\n90\n5\n70\n1\n10\n0\n20\n0\n10\n10\n20\n0\n10\n10\n20\n10\n"
                           "10\n0\n20\n10\n"));
  EXPECT_EQ(r.liste.Count(), 3);
}

TEST(DxfLeser, BreitenUndPolylinien) {
  // Constant width 0.35: lines with that pen; 0.6: filled quadrilaterals.
  for (double w : {0.35, 0.6}) {
    tsammler s;
    s.dxfbyteslesen(entities("0\nLWPOLYLINE\n8\n0\n90\n3\n43\n" + zt(w) +
                             "\n10\n0\n20\n0\n10\n10\n20\n0\n10\n10\n20\n5\n"));
    ASSERT_EQ(s.liste.Count(), 2);
    if (w < 0.5) {
      EXPECT_FLOAT_EQ(L(s, 0).penw, 0.35f);
    } else {
      ASSERT_TRUE(s.o(0).istpolygon());
      tschraff& p = s.o(0).polyg->pyg;
      ASSERT_EQ(p.getanz(), 4);
      EXPECT_NEAR(p.getywert(1), -0.3, 1e-12);
      EXPECT_NEAR(p.getywert(2), 0.3, 1e-12);
      EXPECT_EQ(s.o(0).polyg->fuellen, 5);
    }
  }
  // POLYLINE with ten vertices: two commands; a frozen layer adds nothing;
  // a face record of a polyface mesh adds no point.
  std::string v;
  for (int i = 0; i < 10; ++i) v += "0\nVERTEX\n8\n0\n10\n" + std::to_string(i) + "\n20\n" + std::to_string(i % 2) + "\n";
  tsammler s;
  s.dxfbyteslesen(datei(ebenen(ebene("EIS", 1, 1)) +
                        abschnitt("ENTITIES", "0\nPOLYLINE\n8\n0\n66\n1\n" + v + "0\nSEQEND\n" +
                                                  "0\nPOLYLINE\n8\nEIS\n66\n1\n" + v + "0\nSEQEND\n" +
                                                  "0\nPOLYLINE\n8\n0\n66\n1\n70\n1\n" + v +
                                                  "0\nVERTEX\n8\n0\n70\n128\n10\n0\n20\n0\n0\nSEQEND\n")));
  EXPECT_EQ(s.liste.Count(), 9 + 10);
  EXPECT_EQ(s.getanzbefehle(), 1 + 6);  // LAYER table, 3 x (POLYLINE, VERTEX)
  // A tapering segment: start width 1, end width 0.
  tsammler t;
  t.dxfbyteslesen(entities("0\nPOLYLINE\n8\n0\n66\n1\n0\nVERTEX\n8\n0\n10\n0\n20\n0\n40\n1\n41\n0\n"
                           "0\nVERTEX\n8\n0\n10\n4\n20\n0\n0\nSEQEND\n"));
  ASSERT_EQ(t.liste.Count(), 1);
  tschraff& p = t.o(0).polyg->pyg;
  EXPECT_NEAR(p.getywert(1), -0.5, 1e-12);
  EXPECT_NEAR(p.getywert(3), 0.0, 1e-12);
}

TEST(DxfLeser, EinfuegenDrehenReihenUndFarben) {
  const std::string block =
      abschnitt("BLOCKS", "0\nBLOCK\n8\n0\n2\nB\n10\n0\n20\n0\n" + linie(0, 0, 1, 0) +
                              linie(0, 0, 0, 1, "8\n0\n62\n3\n") +
                              "0\nTEXT\n8\n0\n10\n0\n20\n0\n40\n2.5\n50\n10\n1\nT\n0\nENDBLK\n");
  const std::string tabellen = ebenen(ebene("ROT", 1));
  auto einfuegung = [&](const std::string& ins) {
    auto s = std::make_unique<tsammler>();
    s->dxfbyteslesen(datei(tabellen + block + abschnitt("ENTITIES", "0\nINSERT\n" + ins)));
    return s;
  };
  auto s = einfuegung("8\nROT\n2\nB\n10\n5\n20\n5\n41\n2\n42\n1\n50\n90\n");
  ASSERT_EQ(s->liste.Count(), 3);
  EXPECT_NEAR(L(*s, 0).x1, 5, 1e-12);
  EXPECT_NEAR(L(*s, 0).y1, 5, 1e-12);
  EXPECT_NEAR(L(*s, 0).x2, 5, 1e-12);
  EXPECT_NEAR(L(*s, 0).y2, 7, 1e-12);
  // Layer "0" and colour 0 take the insertion's red; colour 3 stays green.
  EXPECT_EQ(L(*s, 0).myrgb, (rcolor_ext{255, 0, 0}));
  EXPECT_EQ(L(*s, 1).myrgb, (rcolor_ext{0, 255, 0}));

  s = einfuegung("8\nROT\n2\nB\n10\n5\n20\n5\n41\n2\n42\n1\n50\n90\n70\n3\n44\n10\n");
  ASSERT_EQ(s->liste.Count(), 9);
  for (int c = 0; c < 3; ++c) {
    EXPECT_NEAR(L(*s, c).x1, 5, 1e-12);
    EXPECT_NEAR(L(*s, c).y1, 5 + 10 * c, 1e-12);
  }
  // A text scaled by 2 and turned by 30 degrees: height 5, turned with the block.
  s = einfuegung("8\nROT\n2\nB\n10\n0\n20\n0\n41\n2\n42\n2\n50\n30\n");
  ttexte_mincad& t = *s->o(2).texte;
  EXPECT_FLOAT_EQ(t.gross, 5.0f);
  EXPECT_FLOAT_EQ(t.wink, 40.0f);
  // Column count 0, an unknown block, an empty name: nothing.
  EXPECT_EQ(einfuegung("2\nB\n70\n0\n")->liste.Count(), 0);
  EXPECT_EQ(einfuegung("2\nC\n")->liste.Count(), 0);
  EXPECT_EQ(einfuegung("2\n\n")->liste.Count(), 0);
  // A DIMENSION draws its block where it lies.
  auto d = std::make_unique<tsammler>();
  d->dxfbyteslesen(datei(block + abschnitt("ENTITIES", "0\nDIMENSION\n2\nB\n10\n50\n20\n50\n50\n45\n")));
  ASSERT_EQ(d->liste.Count(), 3);
  EXPECT_NEAR(L(*d, 0).x2, 1, 1e-12);

  // A block that uses a block defined later, which uses one defined later
  // still: drawn to the last level; a block that uses an earlier block holds
  // its copies.
  const std::string verschachtelt = abschnitt(
      "BLOCKS", "0\nBLOCK\n2\nAUSSEN\n10\n0\n20\n0\n0\nINSERT\n2\nMITTE\n10\n100\n20\n0\n0\nENDBLK\n"
                "0\nBLOCK\n2\nMITTE\n10\n0\n20\n0\n" + linie(0, 0, 1, 1) + "0\nINSERT\n2\nINNEN\n0\nENDBLK\n"
                "0\nBLOCK\n2\nINNEN\n10\n0\n20\n0\n" + linie(7, 7, 8, 8) + "0\nENDBLK\n"
                "0\nBLOCK\n2\nNACHHER\n10\n0\n20\n0\n0\nINSERT\n2\nINNEN\n10\n1\n20\n0\n0\nENDBLK\n");
  tsammler n;
  n.dxfbyteslesen(datei(verschachtelt + abschnitt("ENTITIES", "0\nINSERT\n2\nAUSSEN\n10\n0\n20\n0\n"
                                                             "0\nINSERT\n2\nNACHHER\n10\n0\n20\n0\n")));
  ASSERT_EQ(n.liste.Count(), 3);
  EXPECT_NEAR(L(n, 0).x1, 100, 1e-12);
  EXPECT_NEAR(L(n, 1).x1, 107, 1e-12);
  EXPECT_NEAR(L(n, 2).x1, 8, 1e-12);

  // Attributes: visible ones become texts at their own places; the SEQEND's
  // pairs do not change the insertion.
  tsammler a;
  a.dxfbyteslesen(datei(block + abschnitt("ENTITIES",
                                          "0\nINSERT\n8\n0\n66\n1\n2\nB\n10\n0\n20\n0\n"
                                          "0\nATTRIB\n8\n0\n10\n3\n20\n4\n40\n1\n1\nsichtbar\n70\n0\n"
                                          "0\nATTRIB\n8\n0\n10\n3\n20\n4\n40\n1\n1\nverborgen\n70\n1\n"
                                          "0\nSEQEND\n8\n0\n" + linie(1, 2, 3, 4))));
  ASSERT_EQ(a.liste.Count(), 1 + 3 + 1);
  EXPECT_EQ(a.o(0).texte->s_s_t, "sichtbar");
  EXPECT_NEAR(L(a, 4).x2, 3, 1e-12);
}

TEST(DxfLeser, FarbenEbenenUndLinientypen) {
  const std::string t = datei(
      abschnitt("TABLES", "0\nTABLE\n2\nLTYPE\n0\nLTYPE\n2\nSTRICH\n3\n__ __ __\n40\n12\n0\nLTYPE\n2\nPUNKT\n3\n"
                          ". . .\n40\n3\n0\nENDTAB\n0\nTABLE\n2\nLAYER\n" +
                              ebene("SIEBEN", 7) + ebene("WEISS", 255) + ebene("AUS", -3) + ebene("EIS", 2, 1) +
                              "0\nLAYER\n2\nGESTRICHELT\n62\n5\n6\nSTRICH\n0\nLAYER\n2\nKEINEZAHL\n62\nx\n0\nENDTAB\n") +
      abschnitt("ENTITIES", linie(0, 0, 1, 0, "8\nSIEBEN\n") + linie(0, 0, 1, 0, "8\nWEISS\n") +
                                "0\nTEXT\n8\nWEISS\n10\n0\n20\n0\n1\nx\n" + linie(0, 0, 1, 0, "8\nAUS\n") +
                                linie(0, 0, 1, 0, "8\nEIS\n") + linie(0, 0, 1, 0, "8\nGESTRICHELT\n") +
                                linie(0, 0, 1, 0, "8\nGESTRICHELT\n6\nBYLAYER\n") +
                                linie(0, 0, 1, 0, "8\nGESTRICHELT\n62\n256\n") +
                                linie(0, 0, 1, 0, "8\nWEISS\n62\n9\n") + linie(0, 0, 1, 0, "8\nKEINEZAHL\n") +
                                linie(0, 0, 1, 0, "8\nNIRGENDS\n67\n1\n") +
                                linie(0, 0, 1, 0, "8\nNIRGENDS\n210\n1\n")));
  tsammler s;
  s.dxfbyteslesen(t);
  ASSERT_EQ(s.liste.Count(), 8);
  EXPECT_EQ(L(s, 0).myrgb, (rcolor_ext{0, 0, 0}));
  EXPECT_EQ(L(s, 1).myrgb, (rcolor_ext{255, 255, 255}));
  EXPECT_EQ(s.o(2).texte->ro, 0);  // white texts become black
  EXPECT_EQ(L(s, 3).artstrichel, 1);
  EXPECT_FLOAT_EQ(L(s, 3).strichellaenge, 10.0f);
  EXPECT_EQ(L(s, 4).artstrichel, 1);  // BYLAYER keeps the layer's line type
  EXPECT_EQ(L(s, 5).myrgb, acifarbe(5));  // colour 256: the layer's
  EXPECT_EQ(L(s, 6).myrgb, (rcolor_ext{200, 200, 200}));
  EXPECT_EQ(L(s, 7).myrgb, acifarbe(250));
  // The standard colours replace the file's.
  tsammler st;
  st.mitstandardfarbelinien = 5;
  st.stdline = {1, 2, 3};
  st.dxfbyteslesen(t);
  EXPECT_EQ(L(st, 0).myrgb, (rcolor_ext{1, 2, 3}));
  EXPECT_EQ(L(st, 6).myrgb, (rcolor_ext{1, 2, 3}));
}

TEST(DxfLeser, TexteSteuerzeichenUndKodierung) {
  auto text = [](const std::string& kopf, const std::string& roh, int32_t oem = 6) {
    tsammler s;
    s.alsanifontlesen = oem;
    s.dxfbyteslesen(datei(kopf + abschnitt("ENTITIES", "0\nTEXT\n8\n0\n10\n1\n20\n2\n40\n3\n1\n" + roh + "\n")));
    return s.liste.Count() == 1 ? s.o(0).texte->s_s_t : std::string("<nichts>");
  };
  EXPECT_EQ(text("", "%%c12 %%p0.5 %%d %%uunter%%u 100%%%"), "Ø12 ±0.5 ° unter 100%");
  EXPECT_EQ(text("", "\xC4rger"), "Ärger");                 // Windows-1252 before R2007
  EXPECT_EQ(text("", "\x8Erger", 5), "Ärger");              // the OEM box ticked: code page 850
  // What the drawing's Windows-1252 file cannot hold is replaced at once.
  EXPECT_EQ(text("", "Gr\\U+00FC\\U+00DFe \\U+2211 \\U+20AC"), "Grüße ? €");
  const std::string r2007 = abschnitt("HEADER", "9\n$ACADVER\n1\nAC1021\n");
  EXPECT_EQ(text(r2007, "Grüße 漢字 – €"), "Grüße ?? – €");
  EXPECT_EQ(text(r2007, "Grüße", 5), "Grüße");               // no OEM in UTF-8 files
  EXPECT_EQ(text(r2007, "\xC4rger"), "Ärger");               // bytes that are no UTF-8 are kept
  EXPECT_EQ(text(abschnitt("HEADER", "9\n$ACADVER\n1\nAC1018\n"), "Gr\xFC\xDF" "e"), "Grüße");
  EXPECT_EQ(text("", ""), "<nichts>");

  // Alignment: centred without code 21 at the first point; aligned takes the
  // direction of its two points.
  tsammler s;
  s.dxfbyteslesen(entities("0\nTEXT\n8\n0\n10\n1\n20\n2\n11\n5\n40\n3\n72\n1\n1\nA\n"
                           "0\nTEXT\n8\n0\n10\n0\n20\n0\n11\n4\n21\n4\n50\n7\n72\n3\n1\nB\n"
                           "0\nTEXT\n8\n0\n10\n0\n20\n0\n1\nC\n"));
  ASSERT_EQ(s.liste.Count(), 3);
  EXPECT_EQ(s.o(0).texte->x1, 1);
  EXPECT_EQ(s.o(0).texte->mytbits1, 1);
  EXPECT_EQ(s.o(1).texte->x1, 2);
  EXPECT_FLOAT_EQ(s.o(1).texte->wink, 45.0f);
  EXPECT_FLOAT_EQ(s.o(2).texte->gross, 3.0f);  // the height of the text before
}

TEST(DxfLeser, EllipseSplineSolidUndSpiegelung) {
  tsammler s;
  s.dxfbyteslesen(entities(
      "0\nELLIPSE\n8\n0\n10\n1\n20\n2\n11\n10\n21\n0\n40\n0.5\n41\n1.5\n42\n1.5\n"          // equal: full
      "0\nCIRCLE\n8\n0\n40\n2\n10\n3\n20\n4\n230\n-1\n"                                     // mirrored, radius first
      "0\nSPLINE\n8\n0\n10\n0\n20\n0\n10\n1\n20\n1\n"                                        // two points: nothing
      "0\nSOLID\n8\n0\n10\n0\n20\n0\n11\n1\n21\n0\n12\n0\n22\n1\n13\n0\n23\n1\n"));        // a triangle
  ASSERT_EQ(s.liste.Count(), 3);
  tschraff& e = s.o(0).polyg->pyg;
  ASSERT_EQ(e.getanz(), 50);
  EXPECT_NEAR(e.getxwert(1), e.getxwert(50), 1e-9);
  EXPECT_NEAR(e.getywert(1), e.getywert(50), 1e-9);
  double ymax = -1e9;
  for (int i = 1; i <= 50; ++i) ymax = std::max(ymax, e.getywert(i));
  EXPECT_NEAR(ymax, 2 + 5, 0.05);
  EXPECT_EQ(L(s, 1).x1, -3);
  EXPECT_EQ(std::fabs(L(s, 1).x2 - L(s, 1).x1), 2);
  EXPECT_EQ(L(s, 1).tuep, 3);
  EXPECT_EQ(s.o(2).polyg->pyg.getanz(), 3);
  // SOLID as outlines.
  tsammler u;
  u.trace_und_solid_alslinien = 5;
  u.dxfbyteslesen(entities("0\nTRACE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n0\n12\n0\n22\n1\n13\n1\n23\n1\n"));
  EXPECT_EQ(u.liste.Count(), 4);
}

// ---------------------------------------------------------------- faults mended

TEST(DxfLeser, BloeckeInJederZahlUndOrdnung) {
  // A BLOCKS section without blocks, a stray ENDBLK among the entities, a
  // second BLOCKS section, more than 2000 blocks, a block without a name.
  std::string viele;
  for (int i = 0; i < 2100; ++i)
    viele += "0\nBLOCK\n2\nB" + std::to_string(i) + "\n10\n0\n20\n0\n" + linie(i, 0, i, 1) + "0\nENDBLK\n";
  tsammler s;
  s.dxfbyteslesen(datei(abschnitt("BLOCKS", "") + abschnitt("BLOCKS", viele) +
                        abschnitt("BLOCKS", "0\nBLOCK\n2\n\n" + linie(9, 9, 9, 9) + "0\nENDBLK\n") +
                        abschnitt("ENTITIES", "0\nENDBLK\n0\nINSERT\n2\nB2050\n0\nINSERT\n2\nB5\n0\nINSERT\n2\n\n" +
                                                  linie(1, 1, 2, 2))));
  ASSERT_EQ(s.liste.Count(), 3);
  EXPECT_EQ(L(s, 0).x1, 2050);
  EXPECT_EQ(L(s, 1).x1, 5);
  EXPECT_EQ(L(s, 2).x2, 2);
  EXPECT_TRUE(s.vollstaendiggeladen);
  // A block that inserts itself copies nothing of its own.
  tsammler r;
  r.dxfbyteslesen(datei(abschnitt("BLOCKS", "0\nBLOCK\n2\nR\n" + linie(0, 0, 1, 1) + "0\nINSERT\n2\nR\n0\nENDBLK\n") +
                        abschnitt("ENTITIES", "0\nINSERT\n2\nR\n")));
  EXPECT_EQ(r.liste.Count(), 1);
}

TEST(DxfLeser, NichtEndlicheZahlenWerdenAbgewiesen) {
  tsammler s;
  s.dxfbyteslesen(entities(linie(0, 0, 1, 1) + "0\nLINE\n8\n0\n10\n1e400\n20\n0\n11\n1\n21\n1\n" +
                           "0\nCIRCLE\n8\n0\n10\nnan\n20\n0\n40\n1\n" + "0\nARC\n8\n0\n10\n0\n20\n0\n40\ninf\n" +
                           "0\nTEXT\n8\n0\n10\n0\n20\n0\n40\n1e39\n1\nzu gross\n" +
                           "0\nLWPOLYLINE\n8\n0\n90\n2\n10\n0\n20\n0\n42\n-inf\n10\n1\n20\n1\n" +
                           "0\nINSERT\n2\nX\n41\n1e999\n" + linie(2, 2, 3, 3)));
  ASSERT_EQ(s.liste.Count(), 2);
  EXPECT_EQ(L(s, 1).x1, 2);
  EXPECT_EQ(s.getanzbefehle(), 8);
}

TEST(DxfLeser, EinfuegekopienSindBegrenzt) {
  // Each block inserts the one before in a 4 x 4 array: 16^20 copies unless capped.
  std::string b = "0\nBLOCK\n2\nK0\n" + linie(0, 0, 1, 1) + "0\nENDBLK\n";
  for (int i = 1; i <= 20; ++i)
    b += "0\nBLOCK\n2\nK" + std::to_string(i) + "\n0\nINSERT\n2\nK" + std::to_string(i - 1) +
         "\n70\n4\n71\n4\n44\n2\n45\n2\n0\nENDBLK\n";
  tzaehler z;
  z.dxfbyteslesen(datei(abschnitt("BLOCKS", b) +
                        abschnitt("ENTITIES", "0\nINSERT\n2\nK20\n0\nINSERT\n2\nK4\n70\n2147483647\n71\n2147483647\n")));
  // The block store filled up within K5: the blocks after it are empty; K4
  // (16 + 256 + 4096 + 65536 objects) is whole and gives the most copies.
  EXPECT_FALSE(z.vollstaendiggeladen);
  EXPECT_EQ(z.n, tdxf::maxeinfuegekopien);
}

TEST(DxfLeser, BefehleWerdenGezaehlt) {
  tsammler s;
  s.dxfbyteslesen(datei(abschnitt("HEADER", "9\n$LIMMIN\n10\n0\n20\n0\n9\n$LIMMAX\n10\n420\n20\n297\n") +
                        ebenen(ebene("A", 1)) + abschnitt("ENTITIES", linie(0, 0, 1, 1))));
  EXPECT_EQ(s.getanzbefehle(), 4);
  EXPECT_DOUBLE_EQ(s.dxfblattbreite, 420);
  EXPECT_DOUBLE_EQ(s.dxfblatthoehe, 297);
  // Codes with blanks are codes; "08" is none; CR LF, LF and stray CRs alike;
  // the last line without a line break.
  tsammler t;
  t.dxfbyteslesen("  0\r\nSECTION\r\n2\nENTITIES\n0\nLINE\n08\nX\n 10 \n1\r\n20\n2\n11\n3\n2\r1\n4\n0\nENDSEC\n0\nEOF");
  ASSERT_EQ(t.liste.Count(), 1);
  EXPECT_EQ(L(t, 0).y2, 4);
  EXPECT_EQ(t.flags[0], 0);
}

// ---------------------------------------------------------------- independent writer

namespace {

struct Satz {
  char art;
  std::vector<double> w;
  std::string text;
};

std::vector<Satz> erwartet(const std::string& pfad) {
  std::vector<Satz> r;
  std::ifstream f(pfad);
  std::string zeile;
  while (std::getline(f, zeile)) {
    std::istringstream z(zeile);
    Satz s;
    std::string a, wort;
    z >> a;
    s.art = a[0];
    std::vector<std::string> woerter;
    while (z >> wort) woerter.push_back(wort);
    for (size_t i = 0; i < woerter.size(); ++i) {
      if (s.art == 'T' && i == 4) {
        for (size_t k = 0; k + 1 < woerter[i].size(); k += 2)
          s.text += char(std::stoi(woerter[i].substr(k, 2), nullptr, 16));
        continue;
      }
      double v = 0;
      std::from_chars(woerter[i].data(), woerter[i].data() + woerter[i].size(), v);
      s.w.push_back(v);
    }
    r.push_back(s);
  }
  return r;
}

// The records of an import against those ezdxf reports, in order.
void vergleichen(tsammler& s, const std::vector<Satz>& e, const std::string& name) {
  ASSERT_EQ(size_t(s.liste.Count()), e.size()) << name;
  const double eps = 1e-6;
  for (size_t i = 0; i < e.size(); ++i) {
    tobjekt_mincad& o = s.o(int32_t(i));
    const Satz& x = e[i];
    SCOPED_TRACE(name + " record " + std::to_string(i + 1) + " " + x.art);
    switch (x.art) {
      case 'L':
        ASSERT_TRUE(o.istrichtigelinie());
        EXPECT_NEAR(o.linie->x1, x.w[0], eps);
        EXPECT_NEAR(o.linie->y1, x.w[1], eps);
        EXPECT_NEAR(o.linie->x2, x.w[2], eps);
        EXPECT_NEAR(o.linie->y2, x.w[3], eps);
        break;
      case 'C':
        ASSERT_TRUE(o.istkreis());
        EXPECT_NEAR(o.linie->x1, x.w[0], eps);
        EXPECT_NEAR(o.linie->y1, x.w[1], eps);
        EXPECT_NEAR(std::hypot(o.linie->x2 - o.linie->x1, o.linie->y2 - o.linie->y1), x.w[2], eps);
        break;
      case 'T':
        ASSERT_TRUE(o.isttext());
        EXPECT_NEAR(o.texte->x1, x.w[0], eps);
        EXPECT_NEAR(o.texte->y1, x.w[1], eps);
        EXPECT_NEAR(o.texte->gross, x.w[2], 1e-5);
        EXPECT_NEAR(o.texte->wink, x.w[3], 1e-4);
        EXPECT_EQ(o.texte->s_s_t, plat::cp1252Text(x.text));  // as the drawing's file holds it
        break;
      case 'P': {
        ASSERT_TRUE(o.istpolygon());
        tschraff& p = o.polyg->pyg;
        ASSERT_EQ(p.getanz(), int32_t(x.w[0]));
        for (int32_t k = 1; k <= p.getanz(); ++k) {
          EXPECT_NEAR(p.getxwert(k), x.w[size_t(2 * k - 1)], eps) << k;
          EXPECT_NEAR(p.getywert(k), x.w[size_t(2 * k)], eps) << k;
        }
        break;
      }
    }
  }
}

std::string fixturen(const tvktest::TempDir& dir) {
  const std::string befehl = "/usr/bin/python3 " + std::string(TVK_TEST_DATA) + "/dxfleserfixtur.py '" +
                             dir.path().string() + "' > '" + dir.file("py.txt") + "' 2>&1";
  if (std::system(befehl.c_str()) != 0) return plat::readFileBytes(dir.file("py.txt"));
  return {};
}

}  // namespace

TEST(DxfLeser, DateienEinesUnabhaengigenSchreibers) {
  tvktest::TempDir dir;
  const std::string fehler = fixturen(dir);
  ASSERT_EQ(fehler, "");
  for (const char* name : {"r12", "r2018"}) {
    tsammler s;
    s.dxfbyteslesen(plat::readFileBytes(dir.file(std::string(name) + ".dxf")));
    EXPECT_TRUE(s.vollstaendiggeladen);
    vergleichen(s, erwartet(dir.file(std::string(name) + ".erwartet")), name);
  }
}

// Every prefix of a file and bytes changed at random: read partly or not at
// all, never out of bounds (the sanitizers watch).
TEST(DxfLeser, BeschaedigteDateien) {
  tvktest::TempDir dir;
  ASSERT_EQ(fixturen(dir), "");
  const std::string r12 = plat::readFileBytes(dir.file("r12.dxf"));
  const std::string r2018 = plat::readFileBytes(dir.file("r2018.dxf"));
  tzaehler ganz;
  ganz.dxfbyteslesen(r12);
  // One reader for all, as the program keeps one for every import.
  tzaehler z;
  for (size_t n = 0; n < r12.size(); n += 7) {
    z.n = 0;
    z.dxfbyteslesen(std::string_view(r12).substr(0, n));
    EXPECT_LE(z.n, ganz.n) << n;
  }
  for (size_t n = 0; n < r2018.size(); n += 13) z.dxfbyteslesen(std::string_view(r2018).substr(0, n));
  // Every prefix of a small file of blocks, attributes, polylines and curves.
  const std::string klein = datei(
      ebenen(ebene("A", 1)) +
      abschnitt("BLOCKS", "0\nBLOCK\n2\nB\n70\n2\n10\n1\n20\n1\n0\nATTDEF\n70\n0\n" + linie(0, 0, 1, 1) +
                              "0\nARC\n10\n1\n20\n1\n40\n2\n50\n350\n51\n10\n0\nINSERT\n2\nC\n0\nENDBLK\n"
                              "0\nBLOCK\n2\nC\n0\nTEXT\n1\n%%c\\U+2211\n0\nENDBLK\n") +
      abschnitt("ENTITIES", "0\nINSERT\n8\nA\n2\nB\n70\n3\n71\n2\n44\n5\n45\n5\n66\n1\n0\nATTRIB\n1\nx\n70\n0\n"
                            "0\nSEQEND\n0\nPOLYLINE\n66\n1\n70\n1\n40\n1\n0\nVERTEX\n10\n0\n20\n0\n42\n1\n"
                            "0\nVERTEX\n10\n5\n20\n0\n0\nSEQEND\n0\nLWPOLYLINE\n90\n3\n70\n1\n43\n0.6\n10\n0\n20\n0\n"
                            "42\n-0.5\n10\n3\n20\n3\n10\n0\n20\n5\n0\nELLIPSE\n10\n0\n20\n0\n11\n3\n21\n1\n40\n0.5\n"
                            "0\nSPLINE\n10\n0\n20\n0\n10\n1\n20\n2\n10\n3\n20\n-1\n10\n4\n20\n0\n"
                            "0\nSOLID\n10\n0\n20\n0\n11\n1\n21\n0\n12\n0\n22\n1\n230\n-1\n"));
  z.n = 0;
  z.dxfbyteslesen(klein);
  const int64_t alle = z.n;
  EXPECT_GT(alle, 20);
  for (size_t n = 0; n < klein.size(); ++n) {
    z.n = 0;
    z.dxfbyteslesen(std::string_view(klein).substr(0, n));
    EXPECT_LE(z.n, alle) << n;
  }
  std::mt19937 zufall(4711);
  const char muell[] = {'0', '\n', '\r', ' ', '-', '9', 'e', '.', '\0', char(0xFF), 'n', '2'};
  for (int k = 0; k < 400; ++k) {
    std::string d = k % 2 ? r12 : r2018;
    for (int j = 0; j < 1 + k % 7; ++j) d[zufall() % d.size()] = muell[zufall() % sizeof(muell)];
    z.dxfbyteslesen(d);
  }
  // Garbage codes and values, huge counts.
  z.dxfbyteslesen(entities("-5\nx\n99999999\ny\n0\nLWPOLYLINE\n90\n2147483647\n70\n-1\n43\n1e308\n10\n1e308\n20\n"
                           "-1e308\n42\n1e308\n10\n-1e308\n20\n1e308\n0\nSPLINE\n71\n2147483647\n" +
                           std::string(200, '\n') + "0\nINSERT\n2\nX\n70\n-7\n"));
  // A spline of more control points than a polygon holds, of an absurd degree.
  std::string sp = "0\nSPLINE\n8\n0\n71\n6000\n";
  for (int i = 0; i < 6000; ++i) sp += "10\n" + std::to_string(i) + "\n20\n" + std::to_string(i % 7) + "\n";
  tzaehler k;
  k.dxfbyteslesen(entities(sp));
  EXPECT_EQ(k.n, 1);
}

// ---------------------------------------------------------------- our own writer

TEST(DxfLeser, DateiDesEigenenSchreibers) {
  tvktest::TempDir dir;
  tvktest::Responder ruhe;
  const std::string pfad = dir.file("eigen.dxf");
  toutdxf w;
  w.uebergebewerteohne(0, 0, 210, 297, 0, 0, 210.0 / 297, 1, 297);
  ASSERT_TRUE(w.Initplot(pfad, 210, 297));
  for (int i = 0; i < 20; ++i) w.DxfLinie(100 * i, 50 * i, 3000 - 70 * i, 200 + 13 * i, 255, 0, 0, i % 2 ? 0.35f : 0.0f, 0);
  w.DxfTexte(500, 700, "Lärm 12,5 m²", "Arial", 0, 0, 0, 100, 0);
  ASSERT_TRUE(w.closeplot());
  ASSERT_EQ(std::system(("/usr/bin/python3 " + std::string(TVK_TEST_DATA) + "/dxfleserfixtur.py --pruefen '" + pfad +
                         "' > '" + dir.file("linien.erwartet") + "'")
                            .c_str()),
            0);
  tsammler s;
  s.dxfbyteslesen(plat::readFileBytes(pfad));
  std::vector<Satz> e = erwartet(dir.file("linien.erwartet"));
  ASSERT_EQ(e.size(), 20u);
  ASSERT_EQ(s.liste.Count(), 21);
  for (size_t i = 0; i < e.size(); ++i) {
    EXPECT_NEAR(L(s, int(i)).x1, e[i].w[0], 1e-9);
    EXPECT_NEAR(L(s, int(i)).y2, e[i].w[3], 1e-9);
    EXPECT_EQ(L(s, int(i)).myrgb, (rcolor_ext{255, 0, 0}));
    EXPECT_NEAR(L(s, int(i)).penw, i % 2 ? 0.035 : 0.2, 1e-6);
  }
  EXPECT_EQ(s.o(20).texte->s_s_t, "Lärm 12,5 m²");
}

// ---------------------------------------------------------------- dialogs

namespace {

class DateiSkript : public calctest::Skript {
 public:
  std::string fileDialog(plat::FileDialogRequest&) override { return datei; }
  std::string datei;
};

// The base class's result message.
class tmitmeldung : public tzaehler {
 public:
  void dxfmeldung() override { tdxf::dxfmeldung(); }
};

}  // namespace

TEST(DxfLeser, ImportdialogDateiUndMeldung) {
  tvktest::TempDir dir;
  const std::string pfad = dir.file("a.dxf");
  plat::writeFileBytes(pfad, entities(linie(0, 0, 1, 1) + linie(1, 1, 2, 2)));
  DateiSkript s;
  s.datei = pfad;
  tmitmeldung d;
  // Escape: nothing happens.
  EXPECT_FALSE(d.dodxf());
  ASSERT_EQ(s.dialoge.size(), 1u);
  EXPECT_EQ(s.dialoge[0].titel, "DXF-Import einstellen");
  // A negative factor is refused; then the OEM box ticked and OK.
  s.schritte = {[](plat::Hwnd h) {
                  calctest::Skript::tippe(h, 3, "-1");
                  plat::user::enter(h);
                },
                nullptr,
                [](plat::Hwnd h) {
                  calctest::Skript::tippe(h, 3, "0.5");
                  calctest::Skript::klicke(h, 1);
                  plat::user::enter(h);
                }};
  EXPECT_TRUE(d.dodxf());
  EXPECT_EQ(d.alsanifontlesen, 5);
  EXPECT_DOUBLE_EQ(d.faktorschriftgroesse, 0.5);
  EXPECT_EQ(d.n, 2);
  ASSERT_GE(s.dialoge.size(), 4u);
  EXPECT_EQ(s.dialoge[2].titel, "Fehler");
  EXPECT_EQ(s.dialoge.back().titel, "DXF-Import");
  EXPECT_EQ(s.dialoge.back().zeilen()[0], "2 Befehle gelesen");
  EXPECT_EQ(d.dxfname, pfad);
  // A file that cannot be opened: the message, no result message.
  const size_t vorher = s.dialoge.size();
  EXPECT_FALSE(d.dxflesen(dir.file("fehlt.dxf")));
  ASSERT_EQ(s.dialoge.size(), vorher + 1);
  EXPECT_EQ(s.dialoge.back().zeilen()[2], "nicht öffnen !");
}

namespace {

// Presses cancel in the progress dialog at the first line.
class tabbrecher : public tsammler {
 public:
  void addierelinie(const tlinie_mincad& p, int32_t f) override {
    tsammler::addierelinie(p, f);
    if (liste.Count() == 1 && myabbruchdialog) {
      myabbruchdialog->setzebabbrechen(true);
      std::this_thread::sleep_for(std::chrono::milliseconds(60));
    }
  }
};

}  // namespace

TEST(DxfLeser, AbbruchBehaeltDasGelesene) {
  tvktest::TempDir dir;
  std::string l;
  for (int i = 0; i < 50; ++i) l += linie(i, 0, i, 1);
  plat::writeFileBytes(dir.file("b.dxf"), entities(l));
  calctest::Skript s;
  s.schritte = {[](plat::Hwnd h) { plat::user::enter(h); }};
  tabbrecher d;
  EXPECT_TRUE(d.dxflesen(dir.file("b.dxf")));
  EXPECT_TRUE(d.abgebrochen);
  EXPECT_GE(d.liste.Count(), 1);
  EXPECT_LT(d.liste.Count(), 50);
  EXPECT_EQ(d.meldungen, 1);
  ASSERT_EQ(s.dialoge.size(), 1u);
  EXPECT_EQ(s.dialoge[0].titel, "Bestätigen");
  EXPECT_EQ(s.dialoge[0].zeilen()[0], "DXF-Import abbrechen ?");
}

// A file is read in pieces: whatever the size of the pieces (lines and pairs
// split across them, CR LF ends, a CR inside a value, blocks inserted later),
// the import is the one of the same bytes in memory, its report too, for
// whole, cut and damaged files.
TEST(DxfLeser, StueckweiseWieAmStueck) {
  const std::string ganz =
      abschnitt("HEADER", "9\n$ACADVER\n1\nAC1015\n9\n$DWGCODEPAGE\n3\nANSI_1252\n") + ebenen(ebene("W", 3)) +
      abschnitt("BLOCKS", "0\nBLOCK\n2\nB\n10\n0\n20\n0\n" + linie(0, 0, 1, 1) + "0\nENDBLK\n") +
      abschnitt("ENTITIES",
                linie(1, 2, 3, 4, "8\nW\n") + "0\nINSERT\n2\nB\n10\n5\n20\n6\n" +
                    "0\nTEXT\r\n8\r\n0\r\n10\r\n1\r\n20\r\n2\r\n40\r\n2.5\r\n1\r\n  Wand\rA \xc4 \r\n" +
                    "0\nLWPOLYLINE\n8\n0\n90\n3\n70\n1\n10\n0\n20\n0\n10\n4\n20\n0\n10\n4\n20\n3\n" +
                    "0\nPOLYLINE\n8\n0\n66\n1\n0\nVERTEX\n8\n0\n10\n0\n20\n0\n0\nVERTEX\n8\n0\n10\n7\n20\n1\n"
                    "0\nSEQEND\n8\n0\n" + linie(9, 9, 8, 8)) +
      "0\nEOF\n";
  const size_t text = ganz.find("Wand");
  const std::string faelle[] = {ganz, ganz.substr(0, text + 2), ganz.substr(0, ganz.size() - 3),
                                ganz.substr(0, text) + "5.0\n" + ganz.substr(text)};
  tvktest::TempDir dir;
  calctest::Skript s;
  for (size_t f = 0; f < std::size(faelle); ++f) {
    tsammler speicher;
    speicher.dxfbyteslesen(faelle[f]);
    ASSERT_GT(speicher.liste.Count(), 0) << f;
    EXPECT_EQ(speicher.lesebericht().empty(), f == 0) << f;
    plat::writeFileBytes(dir.file("d.dxf"), faelle[f]);
    for (size_t stueck : {size_t(1), size_t(2), size_t(3), size_t(7), size_t(64), size_t(1) << 20}) {
      tsammler d;
      d.lesestueck = stueck;
      ASSERT_TRUE(d.dxflesen(dir.file("d.dxf")));
      EXPECT_EQ(d.getanzbefehle(), speicher.getanzbefehle()) << f << " " << stueck;
      EXPECT_EQ(d.lesebericht(), speicher.lesebericht()) << f << " " << stueck;
      EXPECT_EQ(d.flags, speicher.flags) << f << " " << stueck;
      ASSERT_EQ(d.liste.Count(), speicher.liste.Count()) << f << " " << stueck;
      for (int32_t i = 0; i < d.liste.Count(); ++i)
        EXPECT_TRUE(objektegleich(d.o(i), speicher.o(i))) << f << " " << stueck << " " << i;
    }
  }
  EXPECT_TRUE(s.dialoge.empty());
}
