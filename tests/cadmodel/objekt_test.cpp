// Drawing objects: record defaults, the bit words, ownership and copies,
// the unit's start-up state, layer sets and object comparison.
#include <gtest/gtest.h>

#include <string>

#include "cadmodel/ebenen.h"
#include "cadmodel/objekt.h"

namespace {

// The unit keeps its settings in globals such as zeichenebene and mincadversion, and tests below
// overwrite them. Resetting both before and after a test keeps a changed layer or version from
// reaching whichever test runs next.
class Objekt : public ::testing::Test {
 protected:
  void SetUp() override { ucollecstarten(); }
  void TearDown() override { ucollecstarten(); }
};

}  // namespace

// Fields are first given values off their defaults, so a passing check shows that the vorbelegen
// function really overwrote them and did not just find what the constructor had left.
TEST_F(Objekt, RecordDefaults) {
  tlinie_mincad l;
  l.x1 = 5;
  l.mybits1 = 0x400;
  l.penw = 3;
  linie_mincad_vorbelegen(l);
  EXPECT_EQ(l.x1, 0);
  EXPECT_EQ(l.y1, 0);
  EXPECT_EQ(l.x2, 0);
  EXPECT_EQ(l.y2, 0);
  EXPECT_EQ(l.rmag, 0.0f);
  EXPECT_EQ(l.strichellaenge, 5.0f);
  // The field is a float, so the expected value has to be 0.2f. The double 0.2 is a slightly
  // different number and an exact comparison with it would fail.
  EXPECT_EQ(l.penw, 0.2f);
  EXPECT_EQ(l.myrgb, (rcolor_ext{0, 0, 0}));
  EXPECT_EQ(l.tuep, 0);
  EXPECT_EQ(l.mybits1, 0);
  EXPECT_EQ(l.artstrichel, 0);

  ttexte_mincad t;
  t.s_s_t = "alt";
  t.chsetnr = 4;
  t.gross = 9;
  texte_mincad_vorbelegen(t);
  EXPECT_EQ(t.s_s_t, "");
  EXPECT_EQ(t.chsetnr, 0);
  EXPECT_EQ(t.gross, 3.0f);
  EXPECT_EQ(t.wink, 0.0f);
  EXPECT_EQ(t.x1, 0);
  EXPECT_EQ(t.y1, 0);
  EXPECT_EQ(t.ro + t.gr + t.bl, 0);
  EXPECT_EQ(t.mytbits1, 0);

  // The polygon keeps its points.
  tpolygon_mincad p;
  // Points are numbered from 1 and point i is (i, 2i), so point 5 must still have y = 10 after the
  // defaults are set.
  for (int i = 1; i <= 5; ++i) p.pyg.add(i, 2 * i);
  p.fuellen = 5;
  p.symbolnr = 9;
  p.schraffstrichelung.neig = 3;
  polygon_mincad_vorbelegen(p);
  ASSERT_EQ(p.pyg.getanz(), 5);
  EXPECT_EQ(p.pyg.getywert(5), 10);
  EXPECT_EQ(p.mychar, u'-');
  EXPECT_EQ(p.symbolnr, 1);
  EXPECT_EQ(p.rmag, 2.0f);
  EXPECT_EQ(p.schraffieren, 1);
  EXPECT_EQ(p.fuellfarbe, (rcolor_ext{222, 222, 222}));
  EXPECT_EQ(p.myschraffstift, (rstifttype_ext{0.2f, 0, 0, 0}));
  EXPECT_EQ(p.myumrisstift, (rstifttype_ext{0.2f, 0, 0, 0}));
  EXPECT_EQ(p.rahmartst, 0);
  EXPECT_EQ(p.rahmlstrich, 5.0f);
  // Switches hold 5 for on and 6 for off, never 0 or 1. A polygon starts closed, while the curve
  // below starts open.
  EXPECT_EQ(p.schliessen, 5);
  EXPECT_EQ(p.fuellen, 6);
  EXPECT_EQ(p.mitumriss, 5);
  const tschraffstrichelung& ps = p.schraffstrichelung;
  EXPECT_EQ(ps.artst, 0);
  EXPECT_EQ(ps.neig, 45);
  EXPECT_EQ(ps.lstrich, 5.0f);
  EXPECT_EQ(ps.abstd, 5.0);
  EXPECT_EQ(ps.dabstd, 0.0);

  // Row 0 of xy holds the four x values and row 1 the four y values. One sample from each row
  // shows that the control points survive, while the step count goes from 7 back to 25.
  tbezier_mincad b;
  b.xy[0] = {1, 2, 3, 4};
  b.xy[1] = {5, 6, 7, 8};
  b.anzahlpunkte = 7;
  b.schliessen = 5;
  b.strichellaenge = 1;
  bezier_mincad_vorbelegen(b);
  EXPECT_EQ(b.xy[0][3], 4);
  EXPECT_EQ(b.xy[1][0], 5);
  EXPECT_EQ(b.myumrisstift, (rstifttype_ext{0.2f, 0, 0, 0}));
  EXPECT_EQ(b.myschraffstift, (rstifttype_ext{0.2f, 0, 0, 0}));
  EXPECT_EQ(b.artstrichel, 0);
  EXPECT_EQ(b.bezarty, 0);
  EXPECT_EQ(b.fuellfarbe, (rcolor_ext{222, 222, 222}));
  EXPECT_EQ(b.fuellen, 6);
  EXPECT_EQ(b.mitumriss, 5);
  EXPECT_EQ(b.bezschraffieren, 0);
  EXPECT_EQ(b.symbolnr, 1);
  EXPECT_EQ(b.schliessen, 6);
  EXPECT_EQ(b.mychar, u'-');
  EXPECT_EQ(b.rmag, 2.0f);
  EXPECT_EQ(b.schraffstrichelung.neig, 45);
  EXPECT_EQ(b.schraffstrichelung.abstd, 5.0);
  EXPECT_EQ(b.anzahlpunkte, 25);
  EXPECT_EQ(b.strichellaenge, 5.0f);

  tucollectabstyledaten ta;
  ta.zeiligkeit = 5;
  tabstyledaten_vorbelegen(ta);
  // Four fields of -1 add up to -4, so one sum stands in for four checks.
  EXPECT_EQ(ta.idmy01 + ta.idmy02 + ta.idmy03 + ta.idmy04, -4);
  EXPECT_EQ(ta.zeiligkeit, 2);
  EXPECT_EQ(ta.mittiefen, 5);
  EXPECT_EQ(ta.tiefenorientiert, 6);
  EXPECT_EQ(ta.stellen, 2);
  for (const rcolor_ext& c : {ta.rcbez, ta.rctie, ta.rcueb, ta.rctab}) EXPECT_EQ(c, (rcolor_ext{240, 240, 240}));

  tucollecdiagrammstyledaten da;
  da.rmag = 3;
  diagrammstyledaten_vorbelegen(da);
  EXPECT_EQ(da.idmy01 + da.idmy02 + da.idmy03 + da.idmy04, -4);
  EXPECT_EQ(da.artdesdiagramms, 1);
  EXPECT_EQ(da.logarithmisch, 0);
  EXPECT_EQ(da.mitmesswerten, 6);
  EXPECT_EQ(da.rmag, 25);
  EXPECT_EQ(da.booldianame, 5);
  EXPECT_EQ(da.booltiefe, 5);
  EXPECT_EQ(da.balkenbreite, 0.5);
  EXPECT_EQ(da.hintergrundfarbe, (rcolor_ext{222, 222, 222}));
  EXPECT_EQ(da.balkenfarbe, (rcolor_ext{255, 0, 0}));
  EXPECT_EQ(da.linienstift, (rstifttype_ext{0.4f, 255, 0, 0}));
}

TEST_F(Objekt, LineKindBits) {
  // Each case pairs a bit word with the expected list index. 0x0021 is kind bit 0x1 plus an option
  // and gives 1; 0x0060 has options alone and gives 0; 0x0081 carries the bits of kinds 1 and 6
  // and the lower index wins; 0x10000 lies above the last kind bit and gives 0.
  struct Fall {
    int32_t bits, art;
  };
  // Index order of the list, options 0x20 and 0x40 not looked at.
  for (Fall f : {Fall{0, 0}, {0x0021, 1}, {0x0060, 0}, {0x0081, 1}, {0x0002, 2}, {0x0010, 5}, {0x0080, 6},
                 {0x0100, 7}, {0x0200, 8}, {0x0400, 9}, {0x0800, 10}, {0x1000, 11}, {0x2000, 12}, {0x4000, 13},
                 {0x8000, 14}, {0x10000, 0}})
    EXPECT_EQ(getlinienart(f.bits), f.art) << f.bits;
  // Each round begins with a zero word because the setter adds bits and does not remove the
  // previous kind.
  for (int32_t i = 1; i <= 14; ++i) {
    int32_t b = 0;
    setzelinienart(b, i);
    EXPECT_EQ(getlinienart(b), i);
  }
  // Indexes outside 1 to 14 leave the word alone. A valid one is added to what is there: 0x0400
  // with kind 6 (0x0080) becomes 0x0480, so a caller who wants a single kind has to clear the word
  // first.
  int32_t b = 0x0400;
  setzelinienart(b, 0);
  setzelinienart(b, 15);
  setzelinienart(b, -1);
  EXPECT_EQ(b, 0x0400);
  setzelinienart(b, 6);
  EXPECT_EQ(b, 0x0480);

  EXPECT_TRUE(istmasslinie(0x10));
  EXPECT_FALSE(istmasslinie(0x60));
  EXPECT_TRUE(istpfeillinie(0x200));
  EXPECT_FALSE(istpfeillinie(0x400));
  EXPECT_TRUE(istgelaendelinie(0x400));
  EXPECT_TRUE(istboeschungslinie(0x800));
  for (int32_t s : {0x1000, 0x2000, 0x4000, 0x8000}) EXPECT_TRUE(istsymbollinie(s));
  EXPECT_FALSE(istsymbollinie(0x0C00));

  // Dimension options: set only, never cleared.
  EXPECT_EQ(getmasspfeil(0x1), 5);
  EXPECT_EQ(getmasspfeil(0x21), 6);
  // The two options have opposite senses. Bit 0x20 means 6 for the arrow, so setting 6 adds it and
  // setting 5 changes nothing; bit 0x40 means 5 for the stroke, so there 5 is the value that adds
  // a bit.
  b = 0x21;
  setzemasspfeil(b, 5);
  EXPECT_EQ(b, 0x21);
  b = 0x1;
  setzemasspfeil(b, 6);
  EXPECT_EQ(b, 0x21);
  EXPECT_EQ(getmassstrich(0x41), 5);
  EXPECT_EQ(getmassstrich(0x1), 6);
  b = 0x1;
  setzemassstrich(b, 6);
  EXPECT_EQ(b, 0x1);
  setzemassstrich(b, 5);
  EXPECT_EQ(b, 0x41);
}

TEST_F(Objekt, TextBits) {
  EXPECT_EQ(gettextausrichtung(0), 0);
  EXPECT_EQ(gettextausrichtung(0x1), 1);
  EXPECT_EQ(gettextausrichtung(0x2), 2);
  EXPECT_EQ(gettextausrichtung(0x3), 1);
  // Alignments 0 and 3 add no bit. Setting 2 and then 1 leaves both bits, and 0x3 reads as 1
  // because bit 0x1 is decisive.
  int32_t b = 0;
  setzetextausrichtung(b, 0);
  setzetextausrichtung(b, 3);
  EXPECT_EQ(b, 0);
  setzetextausrichtung(b, 2);
  EXPECT_EQ(b, 0x2);
  setzetextausrichtung(b, 1);
  EXPECT_EQ(b, 0x3);
  // Frame and background use separate bits, 0x4 and 0x8, and each getter ignores the other's.
  // Setting 6 adds nothing, so both switched on give 0x4 + 0x8 = 0xC.
  EXPECT_EQ(gettextkasten(0x4), 5);
  EXPECT_EQ(gettextkasten(0x8), 6);
  EXPECT_EQ(gettexthintergrund(0x8), 5);
  EXPECT_EQ(gettexthintergrund(0x4), 6);
  b = 0;
  setzetextkasten(b, 6);
  setzetexthintergrund(b, 6);
  EXPECT_EQ(b, 0);
  setzetextkasten(b, 5);
  setzetexthintergrund(b, 5);
  EXPECT_EQ(b, 0xC);
}

TEST_F(Objekt, StartUpStateAndNewObjects) {
  EXPECT_EQ(mincadversion, 1);
  EXPECT_EQ(mincadebenenerhalten, 6);
  EXPECT_EQ(zeichenebene, 1);
  EXPECT_EQ(auswahlebene, 0);
  EXPECT_EQ(grafikimcadordnersuchen, 5);
  EXPECT_EQ(mincadstatusbarfeld, 0);
  EXPECT_FALSE(auswahlfolgtzeichenebene || mincadrechtsgespiegelt || mitmincadzuerstzuletzt ||
               mitmincadebenendarstellen);
  EXPECT_EQ(objektformat.datumstrenner, '.');
  EXPECT_EQ(objektformat.zeittrenner, ':');
  EXPECT_EQ(objektformat.kurzdatum, "dd.mm.yyyy");
  EXPECT_EQ(objektformat.kurzzeit, "hh:mm:ss");
  EXPECT_EQ(objektformat.dezimaltrenner, '.');
  EXPECT_EQ(datumstrenner, '.');
  // The unit's spare objects already own a payload that matches their kind, so code that uses them
  // can reach it without calling setzeart first.
  EXPECT_EQ(sicherungslinie.art, cl_linie_);
  EXPECT_TRUE(sicherungslinie.linie);
  EXPECT_EQ(sicherungstext.art, cl_text_);
  ASSERT_TRUE(sicherungstext.texte);
  EXPECT_EQ(sicherungstext.texte->s_s_t, "");
  EXPECT_EQ(sicherungstabelle.anzspalten, 3);
  EXPECT_EQ(sicherungsdiagramm.a.rmag, 25);

  // A new object takes its layer from zeichenebene while it is constructed, so the global has to
  // be set before the object is declared.
  zeichenebene = 7;
  tobjekt_mincad o;
  EXPECT_EQ(o.ebene, 7);
  EXPECT_EQ(o.art, cl_nichts_);
  EXPECT_EQ(o.undonr + o.redonr + o.janein, 0);
  EXPECT_FALSE(o.geloescht);
  EXPECT_FALSE(o.linie || o.texte || o.bittmapp || o.polyg || o.bezier || o.tabelle || o.diagramm);
}

TEST_F(Objekt, OnlyThePayloadOfTheKindExistsAndCopiesAreDeep) {
  const tcollecart arten[] = {cl_nichts_, cl_linie_, cl_text_, cl_bitmap_, cl_poly_,
                              cl_bezier_, cl_fonts_, cl_tabelle_, cl_diagramm_};
  tobjekt_mincad o;
  for (tcollecart a : arten) {
    o.setzeart(a);
    // The double negation turns each owning pointer into 0 or 1, so the sum counts the payloads. A
    // leftover from the previous kind in the loop would push it to 2.
    int n = !!o.linie + !!o.texte + !!o.bittmapp + !!o.polyg + !!o.bezier + !!o.tabelle + !!o.diagramm;
    EXPECT_EQ(n, (a == cl_nichts_ || a == cl_fonts_) ? 0 : 1) << a;
  }
  o.setzeart(cl_poly_);
  o.polyg->pyg.add(1, 1);
  o.polyg->pyg.add(2, 1);
  o.geloescht = true;  // a deleted object is copied and freed like any other
  tobjekt_mincad k = o;
  ASSERT_TRUE(k.polyg);
  EXPECT_NE(k.polyg.get(), o.polyg.get());
  k.polyg->pyg.setzexwert(1, 9);
  EXPECT_EQ(o.polyg->pyg.getxwert(1), 1);
  EXPECT_TRUE(k.geloescht);
  // Going through the reference makes source and target the same object. An assignment that
  // released the old payload before copying would lose both points here.
  const tobjekt_mincad& selbst = k;
  k = selbst;  // self-assignment keeps the payload
  ASSERT_TRUE(k.polyg);
  EXPECT_EQ(k.polyg->pyg.getanz(), 2);
  tobjekt_mincad t;
  t.setzeart(cl_text_);
  t.texte->s_s_t = "x";
  k = t;
  EXPECT_FALSE(k.polyg);
  ASSERT_TRUE(k.texte);
  EXPECT_EQ(k.texte->s_s_t, "x");
}

// Every kind assigned over every kind, and copied: the payload is the
// source's, a copy of its own (a long text too, whose characters live on the
// heap), and the old payload is gone.
TEST_F(Objekt, AssignmentAcrossEveryPairOfKinds) {
  const tcollecart arten[] = {cl_nichts_, cl_linie_, cl_text_,    cl_bitmap_,  cl_poly_,
                              cl_bezier_, cl_fonts_, cl_tabelle_, cl_diagramm_};
  // Builds an object of the given kind with a recognisable value. The pointer tests let one body
  // serve every kind, since at most one of them is set; for cl_nichts_ and cl_fonts_ nothing is
  // filled in.
  auto muster = [](tcollecart a) {
    tobjekt_mincad o;
    o.setzeart(a);
    if (o.linie) o.linie->x2 = 7;
    if (o.texte) o.texte->s_s_t = std::string(100, 'W');
    if (o.bittmapp) o.bittmapp->dateiname = std::string(80, 'b');
    if (o.polyg) o.polyg->pyg.add(3, 4);
    if (o.bezier) o.bezier->xy[0][1] = 2;
    if (o.tabelle) o.tabelle->myname = std::string(60, 't');
    if (o.diagramm) o.diagramm->myname = std::string(60, 'd');
    return o;
  };
  auto nutzlasten = [](const tobjekt_mincad& o) {
    return !!o.linie + !!o.texte + !!o.bittmapp + !!o.polyg + !!o.bezier + !!o.tabelle + !!o.diagramm;
  };
  for (tcollecart a : arten)
    for (tcollecart b : arten) {
      // The target is built anew for each of the 9 x 9 pairs, so it owns a filled payload of kind
      // a that the assignment has to replace.
      tobjekt_mincad ziel = muster(a);
      const tobjekt_mincad quelle = muster(b);
      ziel = quelle;
      EXPECT_EQ(ziel.art, b);
      EXPECT_EQ(nutzlasten(ziel), nutzlasten(quelle)) << a << " <- " << b;
      // objektegleich answers false for these two kinds even between identical objects, so
      // equality cannot be asked of them.
      if (b != cl_nichts_ && b != cl_fonts_) {
        EXPECT_TRUE(objektegleich(ziel, quelle)) << a << " <- " << b;
      }
      // Writing through the target and then reading the source would expose shared storage, which
      // equal values alone would not show.
      if (ziel.texte) {
        EXPECT_NE(ziel.texte.get(), quelle.texte.get());
        ziel.texte->s_s_t[0] = 'x';
        EXPECT_EQ(quelle.texte->s_s_t, std::string(100, 'W'));
      }
      if (ziel.linie) {
        ziel.linie->x2 = 1;
        EXPECT_EQ(quelle.linie->x2, 7);
      }
      const tobjekt_mincad kopie(ziel);
      EXPECT_EQ(nutzlasten(kopie), nutzlasten(ziel));
      ziel.setzeart(a);  // back to a fresh payload of the first kind
      EXPECT_EQ(nutzlasten(ziel), (a == cl_nichts_ || a == cl_fonts_) ? 0 : 1);
    }
}

TEST_F(Objekt, LayerSets) {
  // Layers run from 1 to 20. With -1 every bit is set, so a false answer for 0, 21 and -5 must
  // come from the range check and not from the bits.
  for (int32_t bits : {0, -1, 0x7FFFFFFF}) {
    EXPECT_FALSE(ebenebitgesetzt(bits, 0));
    EXPECT_FALSE(ebenebitgesetzt(bits, 21));
    EXPECT_FALSE(ebenebitgesetzt(bits, -5));
  }
  // Layer n sits at bit n - 1, which puts layer 20 at 1 << 19.
  EXPECT_TRUE(ebenebitgesetzt(1 << 19, 20));
  EXPECT_FALSE(ebenebitgesetzt(1 << 19, 19));
  EXPECT_TRUE(ebenebitgesetzt(1, 1));
  for (int32_t i = 1; i <= 20; ++i) {
    EXPECT_EQ(ebenenbits[static_cast<size_t>(i)], 1 << (i - 1));
    EXPECT_TRUE(ebenebitgesetzt(0x000FFFFF, i));
    // 0x5555 has bits 0, 2, 4 up to 14 set, which are the odd layers 1 to 15. Beyond 16 the word
    // is empty, hence the extra bound.
    EXPECT_EQ(ebenebitgesetzt(0x5555, i), i <= 16 && i % 2 == 1) << i;
  }

  // With mincadversion 1 there are no layer texts. The functions empty the string they are given,
  // so an old content such as "alt" does not stay behind.
  std::string s = "alt";
  ebenennummertext(7, s);
  EXPECT_EQ(s, "");
  ebenenauswahlliste(s);
  EXPECT_EQ(s, "");
  EXPECT_EQ(ebenenlistenhoehe(), 100);
  mincadversion = 2;
  ebenennummertext(7, s);
  EXPECT_EQ(s, "   #7");
  ebenenauswahlliste(s);
  // Every entry ends with a bar, the last one too, so 20 layers give 20 bars. The first 17
  // characters are two entries of 8 and the E of the third.
  EXPECT_EQ(s.substr(0, 17), "Ebene 1|Ebene 2|E");
  EXPECT_EQ(s.substr(s.size() - 9), "Ebene 20|");
  EXPECT_EQ(std::count(s.begin(), s.end(), '|'), 20);
  EXPECT_EQ(ebenenlistenhoehe(), 300);
}

TEST_F(Objekt, ComparisonCoversEveryStoredValue) {
  tobjekt_mincad a;
  a.setzeart(cl_linie_);
  a.linie->x2 = 4;
  tobjekt_mincad b = a;
  b.ebene = 9;
  b.janein = 1;
  b.undonr = 3;
  EXPECT_TRUE(objektegleich(a, b));  // layer, flags and undo marks aside
  b.linie->penw = 0.7f;
  EXPECT_FALSE(objektegleich(a, b));  // an edit of the width alone is an edit
  // Copying a again undoes the width change, so the colour is the single difference left. The
  // blocks below reset in the same way before each further edit.
  b = a;
  b.linie->myrgb.g = 1;
  EXPECT_FALSE(objektegleich(a, b));

  tobjekt_mincad t;
  t.setzeart(cl_text_);
  t.texte->s_s_t = "Wand";
  tobjekt_mincad u = t;
  EXPECT_TRUE(objektegleich(t, u));
  u.texte->s_s_t = "wand";
  EXPECT_FALSE(objektegleich(t, u));

  tobjekt_mincad p;
  p.setzeart(cl_poly_);
  p.polyg->pyg.add(0, 0);
  p.polyg->pyg.add(1, 0);
  tobjekt_mincad q = p;
  EXPECT_TRUE(objektegleich(p, q));
  q.polyg->myumrisstift.penwidth = 1.0f;
  EXPECT_FALSE(objektegleich(p, q));
  q = p;
  q.polyg->myschraffstift.penwidth = 1.0f;
  EXPECT_FALSE(objektegleich(p, q));
  q = p;
  q.polyg->pyg.add(2, 0);
  EXPECT_FALSE(objektegleich(p, q));

  tobjekt_mincad z;
  z.setzeart(cl_bezier_);
  tobjekt_mincad w = z;
  EXPECT_TRUE(objektegleich(z, w));
  w.bezier->strichellaenge = 2.0f;
  EXPECT_FALSE(objektegleich(z, w));
  w = z;
  w.bezier->myumrisstift.penwidth = 0.5f;
  EXPECT_FALSE(objektegleich(z, w));
  w = z;
  // Even a value as small as 1e-300 counts as an edit, so the comparison has no tolerance.
  w.bezier->xy[1][2] = 1e-300;
  EXPECT_FALSE(objektegleich(z, w));

  tobjekt_mincad d;
  d.setzeart(cl_diagramm_);
  tobjekt_mincad e = d;
  EXPECT_TRUE(objektegleich(d, e));
  // The last slot is changed on purpose: a comparison that stopped short of the array's end would
  // miss it. The table below does the same with row 20 and column index 7.
  e.diagramm->mwx[99] = 1;
  EXPECT_FALSE(objektegleich(d, e));
  tobjekt_mincad g;
  g.setzeart(cl_tabelle_);
  tobjekt_mincad h = g;
  EXPECT_TRUE(objektegleich(g, h));
  h.tabelle->tabzeile[20].wert[7] = "x";
  EXPECT_FALSE(objektegleich(g, h));

  // Kinds differ; nothing and font entries never compare equal.
  EXPECT_FALSE(objektegleich(a, t));
  // Two objects without payload hold nothing to compare and count as unequal, so objektegleich
  // cannot serve as a general identity test.
  tobjekt_mincad n1, n2;
  EXPECT_FALSE(objektegleich(n1, n2));
  n1.setzeart(cl_fonts_);
  n2.setzeart(cl_fonts_);
  EXPECT_FALSE(objektegleich(n1, n2));
}
