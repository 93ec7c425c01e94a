// The object list: typed adds with payloads of their own, soft deletion,
// z-order moves, layer moves, live counts and 1-based numbering.
#include <gtest/gtest.h>

#include "cadmodel/objektliste.h"

namespace {

class Objektliste : public ::testing::Test {
 protected:
  void SetUp() override { ucollecstarten(); }
  void TearDown() override { ucollecstarten(); }
};

// Line, text, line, polygon, line: numbers 1..5.
void fuellen(TObjektliste& l) {
  for (int k = 0; k < 5; ++k) {
    if (k == 1) {
      l.addtext(ttexte_mincad());
    } else if (k == 3) {
      l.addpolygon(tpolygon_mincad());
    } else {
      tlinie_mincad li;
      li.x1 = k;
      l.addline(li);
    }
  }
}

}  // namespace

TEST_F(Objektliste, AddsCopyTheirPayloadAndTakeTheDrawingLayer) {
  zeichenebene = 7;
  TObjektliste l;
  tpolygon_mincad p;
  p.pyg.add(1, 2);
  p.pyg.add(3, 4);
  p.schraffieren = 4;
  EXPECT_EQ(l.addpolygon(p), 0);
  p.pyg.add(5, 6);
  EXPECT_EQ(l.get(0)->polyg->pyg.getanz(), 2);
  EXPECT_EQ(l.get(0)->polyg->schraffieren, 4);
  EXPECT_EQ(l.get(0)->ebene, 7);
  EXPECT_EQ(l.get(0)->art, cl_poly_);

  tucollecmesswert d;
  d.anzwerte = 3;
  d.mwx[50] = 9.5;
  d.aregre = 4.0;
  EXPECT_EQ(l.adddiagrammmit(d), 1);
  EXPECT_EQ(l.last()->diagramm->mwx[50], 9.5);  // beyond anzwerte, kept
  EXPECT_EQ(l.last()->diagramm->aregre, 0.0);
  tucollectabelle t;
  t.tabzeile[20].wert[7] = "x";
  l.addtabellemit(t);
  EXPECT_EQ(l.last()->tabelle->tabzeile[20].wert[7], "x");
  EXPECT_EQ(l.get(-1), nullptr);
  EXPECT_EQ(l.get(3), nullptr);
}

TEST_F(Objektliste, CountsAndNumbersSeeLiveObjectsOnly) {
  TObjektliste l;
  fuellen(l);
  EXPECT_EQ(l.getlinecount(), 3);
  EXPECT_EQ(l.getfirstnummer(cl_linie_), 1);
  EXPECT_EQ(l.getlastnummer(cl_linie_), 5);
  EXPECT_EQ(l.getnextnummer(1, cl_linie_), 3);
  EXPECT_EQ(l.getnextnummer(0, cl_linie_), 0);
  EXPECT_EQ(l.getnextnummer(5, cl_linie_), 0);
  EXPECT_EQ(l.getprevnummer(5, cl_linie_), 3);
  EXPECT_EQ(l.getprevnummer(1, cl_linie_), 0);
  EXPECT_EQ(l.getprevnummer(6, cl_linie_), 0);
  EXPECT_EQ(l.getnummer(5, cl_linie_), 3);
  EXPECT_EQ(l.getnummer(3, cl_linie_), 2);
  l.get(2)->geloescht = true;
  EXPECT_EQ(l.getlinecount(), 2);
  EXPECT_EQ(l.getnextnummer(1, cl_linie_), 5);
  l.get(1)->geloescht = true;
  EXPECT_EQ(l.gettextcount(), 0);
  EXPECT_EQ(l.getfirstnummer(cl_text_), 0);
  EXPECT_EQ(l.getlastnummer(cl_text_), 0);
}

TEST_F(Objektliste, ZOrderAndLayerMoves) {
  TObjektliste l;
  fuellen(l);
  tobjekt_mincad* a = l.get(0);
  tobjekt_mincad* e = l.get(4);
  l.swapvor(4);
  l.swapzur(0);
  EXPECT_EQ(l.get(0), a);
  EXPECT_EQ(l.get(4), e);
  l.swapvor(0);
  EXPECT_EQ(l.get(1), a);
  l.swapzur(1);
  EXPECT_EQ(l.get(0), a);
  l.swapnachvorne(0);
  EXPECT_EQ(l.last(), a);
  l.swapnachhinten(4);
  EXPECT_EQ(l.first(), a);
  for (auto [nr, ebene] : {std::pair{4, 1}, {25, 1}, {5, 1}, {24, 20}, {13, 9}}) {
    a->ebene = 1;
    l.handleswapebene(nr, a);
    EXPECT_EQ(a->ebene, ebene) << nr;
  }
  TObjektliste leer;
  leer.swapnachhinten(0);
  leer.swapnachvorne(0);
  EXPECT_EQ(leer.Count(), 0);
}

TEST_F(Objektliste, RemovalAndTidyingUp) {
  TObjektliste l;
  fuellen(l);
  l.addbitmap();
  tobjekt_mincad fremd;
  EXPECT_EQ(l.remove(&fremd), -1);
  EXPECT_EQ(l.Count(), 6);
  l.get(5)->geloescht = true;
  l.deletebitmaps();
  EXPECT_EQ(l.Count(), 5);
  tobjekt_mincad* b = l.get(1);
  tobjekt_mincad* d = l.get(3);
  l.get(0)->geloescht = true;
  l.get(2)->geloescht = true;
  l.get(4)->geloescht = true;
  b->undonr = 3;
  d->redonr = 2;
  l.Undo_Infos_aufraeumen();
  ASSERT_EQ(l.Count(), 2);
  EXPECT_EQ(l.get(0), b);
  EXPECT_EQ(l.get(1), d);
  EXPECT_EQ(b->undonr, 0);
  EXPECT_EQ(d->redonr, 0);
  EXPECT_EQ(l.remove(b), 0);
  l.get(0)->geloescht = true;
  l.Undo_Infos_aufraeumen();
  EXPECT_EQ(l.Count(), 0);
}
