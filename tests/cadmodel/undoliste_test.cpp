// Undo and redo: every recorded kind of step reverses exactly and comes back
// by redo; the step limit, the emptying of redo and the menu texts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cadmodel/objektdatei.h"
#include "cadmodel/undoliste.h"

namespace {

class Undo : public ::testing::Test {
 protected:
  void SetUp() override { ucollecstarten(); }
  void TearDown() override { ucollecstarten(); }
};

// What a list shows: the record text of its live objects in z-order
// (soft-deleted objects write none).
std::vector<std::string> zustand(const TObjektliste& l) {
  std::vector<std::string> z;
  for (int32_t k = 0; k < l.Count(); ++k) objektsatzschreiben(*l.get(k), z);
  return z;
}

// Line, polygon of 5 points, text, table.
void fuellen(TObjektliste& l) {
  tlinie_mincad li;
  li.x2 = 10;
  li.y2 = 5;
  l.addline(li);
  tpolygon_mincad p;
  for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}, {5.0, 15.0}, {0.0, 10.0}}) p.pyg.add(x, y);
  l.addpolygon(p);
  ttexte_mincad t;
  t.s_s_t = "Text";
  l.addtext(t);
  l.addtabelle();
}

struct Fall {
  const char* name;
  tcollecundoart art;
  std::function<void(TObjektliste&, TUndoliste&, TUndoliste&)> tun;
};

}  // namespace

TEST_F(Undo, EveryKindUndoesAndRedoesExactly) {
  const std::vector<Fall> faelle{
      {"move two", ud_bewegen_,
       [](TObjektliste& a, TUndoliste& u, TUndoliste& r) {
         u.addbewegt(false, 0, a, r);
         u.addbewegt(true, 2, a, r);
         u.setzebewegtdxdy(5, -2);
         a.get(0)->add_dx_dy(5, -2);
         a.get(2)->add_dx_dy(5, -2);
       }},
      {"delete", ud_loeschen_, [](TObjektliste& a, TUndoliste& u, TUndoliste& r) { u.addgeloescht(false, 1, a, r); }},
      {"new object", ud_neuesobj_,
       [](TObjektliste& a, TUndoliste& u, TUndoliste& r) {
         tlinie_mincad l;
         l.x1 = 7;
         u.addneuesobjekt(false, a.addline(l), a, r);
       }},
      {"node move", ud_knotmove_,
       [](TObjektliste& a, TUndoliste& u, TUndoliste& r) {
         double x = 0, y = 0;
         a.get(1)->getxyknot(2, x, y);
         u.addknotmove(2, 1, x, y, a, r);
         a.get(1)->setze_x_y_1pkt(2, 12, -3, 0);
       }},
      {"node delete", ud_knotdelete_,
       [](TObjektliste& a, TUndoliste& u, TUndoliste& r) {
         double x = 0, y = 0;
         a.get(1)->getxyknot(3, x, y);
         u.addknotdelete(3, 1, x, y, a, r);
         ASSERT_TRUE(a.get(1)->deleteknot(3));
       }},
      {"node insert", ud_knotinsert_,
       [](TObjektliste& a, TUndoliste& u, TUndoliste& r) {
         ASSERT_TRUE(a.get(1)->polyg->pyg.knotenhinzufuegen(2));
         u.addknotinsert(2, 1, a, r);
       }},
      {"old position", ud_oldpos_,
       [](TObjektliste& a, TUndoliste& u, TUndoliste& r) {
         tobjekt_mincad& o = *a.get(0);
         u.addoldpos(0, o.getx1(), o.gety1(), o.getx2(), o.gety2(), a, r);
         o.putx1(-4);
         o.puty2(8);
       }},
      {"edit polygon", ud_edit_,
       [](TObjektliste& a, TUndoliste& u, TUndoliste& r) {
         EXPECT_EQ(u.addeditorwerte(false, 1, a, r), 0);
         a.get(1)->polyg->schliessen = 6;
         a.get(1)->polyg->pyg.add(1, 1);
       }},
      {"edit table", ud_edit_,
       [](TObjektliste& a, TUndoliste& u, TUndoliste& r) {
         tobjekt_mincad kopie;
         EXPECT_FALSE(TUndoliste::holeeditorwert(3, a, kopie));
         EXPECT_EQ(u.addeditorwerte(false, 3, a, r), 0);
         a.get(3)->tabelle->myname = "neu";
         a.get(3)->tabelle->anzzeilen = 5;
       }},
      {"view", ud_xm12ym12_,
       [](TObjektliste& a, TUndoliste& u, TUndoliste& r) {
         u.addxm1ym1xm2ym2(false, a, r);
         u.setzexm1ym1xm2ym2(1, 2, 3, 4, 5, 6, 7, 8);
       }},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    TObjektliste a;
    fuellen(a);
    TUndoliste u(true), r(false);
    std::vector<std::string> vorher = zustand(a);
    f.tun(a, u, r);
    std::vector<std::string> nachher = zustand(a);
    if (f.art != ud_xm12ym12_) {
      EXPECT_NE(vorher, nachher);
    }
    ASSERT_EQ(u.Count(), 1);
    EXPECT_EQ(u.last()->myakt, f.art);

    ASSERT_TRUE(u.undo(1, 1, a, r));
    EXPECT_EQ(zustand(a), vorher);
    EXPECT_EQ(u.Count(), 0);
    ASSERT_EQ(r.Count(), 1);
    for (int32_t k = 0; k < a.Count(); ++k) EXPECT_EQ(a.get(k)->undonr, 0);

    ASSERT_TRUE(r.redo(1, 1, a, u));
    EXPECT_EQ(zustand(a), nachher);
    EXPECT_EQ(r.Count(), 0);
    ASSERT_EQ(u.Count(), 1);
    // And undone once more from the step redo recorded.
    ASSERT_TRUE(u.undo(1, 1, a, r));
    EXPECT_EQ(zustand(a), vorher);
  }
}

TEST_F(Undo, MoveReverseCarriesTheNegatedDisplacement) {
  TObjektliste a;
  fuellen(a);
  TUndoliste u(true), r(false);
  u.addbewegt(false, 0, a, r);
  u.addbewegt(true, 1, a, r);
  u.setzebewegtdxdy(5, -2);
  ASSERT_TRUE(u.undo(1, 1, a, r));
  EXPECT_EQ(r.last()->x1, -5);
  EXPECT_EQ(r.last()->x2, 2);
  EXPECT_EQ(a.get(0)->redonr, 1);
  EXPECT_EQ(a.get(1)->redonr, 1);
  EXPECT_EQ(r.gettext(), "Wiederherstellen: Objekt veschieben");
  ASSERT_TRUE(r.redo(1, 1, a, u));
  EXPECT_EQ(u.last()->x1, 5);
  EXPECT_EQ(u.last()->x2, -2);
  EXPECT_EQ(u.gettext(), "Rückgängig: Objekt veschieben");
  EXPECT_EQ(TUndoliste(true).gettext(), "");
  EXPECT_FALSE(r.redo(1, 1, a, u));
}

TEST_F(Undo, NewStepEmptiesRedoAndTheRedoListKeepsItsOtherSteps) {
  TObjektliste a;
  fuellen(a);
  TUndoliste u(true), r(false);
  u.addgeloescht(false, 0, a, r);
  u.addgeloescht(false, 1, a, r);
  ASSERT_TRUE(u.undo(1, 1, a, r));
  ASSERT_TRUE(u.undo(1, 1, a, r));
  EXPECT_EQ(r.Count(), 2);
  ASSERT_TRUE(r.redo(1, 1, a, u));
  EXPECT_EQ(r.Count(), 1);  // the step still to redo stays
  EXPECT_TRUE(a.get(0)->geloescht);
  EXPECT_FALSE(a.get(1)->geloescht);
  u.addbewegt(false, 2, a, r);
  EXPECT_EQ(r.Count(), 0);
  for (int32_t k = 0; k < a.Count(); ++k) EXPECT_EQ(a.get(k)->redonr, 0);
}

TEST_F(Undo, TheThirtyFirstStepDropsTheOldest) {
  TObjektliste a;
  for (int k = 0; k < 31; ++k) a.addline(tlinie_mincad());
  TUndoliste u(true), r(false);
  for (int k = 0; k < 31; ++k) {
    u.addbewegt(false, k, a, r);
    u.setzebewegtdxdy(k, 0);
  }
  EXPECT_EQ(u.Count(), 30);
  EXPECT_EQ(u.get(0)->unredonr, 1);
  EXPECT_EQ(u.get(0)->x1, 1);
  EXPECT_EQ(a.get(0)->undonr, 0);
  EXPECT_EQ(a.get(1)->undonr, 1);
  EXPECT_EQ(a.get(30)->undonr, 1 << 29);
}

TEST_F(Undo, NeedlessEditStepIsTakenBack) {
  TObjektliste a;
  fuellen(a);
  TUndoliste u(true), r(false);
  bool geholt = false;
  u.undonr_ruecksetzen(geholt, *a.get(0));
  EXPECT_FALSE(geholt);
  u.addbewegt(false, 2, a, r);
  geholt = u.addeditorwerte(false, 0, a, r) >= 0;
  ASSERT_TRUE(geholt);
  EXPECT_EQ(a.get(0)->undonr, 2);
  u.undonr_ruecksetzen(geholt, *a.get(0));
  EXPECT_FALSE(geholt);
  EXPECT_EQ(u.Count(), 1);
  EXPECT_EQ(a.get(0)->undonr, 0);
  EXPECT_EQ(a.get(2)->undonr, 1);
  tobjekt_mincad nichts;
  TObjektliste b;
  b.addkopie(nichts);
  EXPECT_EQ(u.addeditorwerte(false, 0, b, r), -1);
}

TEST_F(Undo, ViewStepHandsTheRectangleBack) {
  TObjektliste a;
  TUndoliste u(true), r(false);
  u.addxm1ym1xm2ym2(false, a, r);
  u.setzexm1ym1xm2ym2(1, 2, 3, 4, 5, 6, 7, 8);
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  EXPECT_FALSE(u.getxm1ym1xm2ym2(x1, y1, x2, y2));
  ASSERT_TRUE(u.undo(1, 1, a, r));
  ASSERT_TRUE(u.getxm1ym1xm2ym2(x1, y1, x2, y2));
  EXPECT_EQ(x1, 1);
  EXPECT_EQ(y2, 4);
  ASSERT_TRUE(r.redo(1, 1, a, u));
  ASSERT_TRUE(r.getxm1ym1xm2ym2(x1, y1, x2, y2));
  EXPECT_EQ(x1, 5);
  EXPECT_EQ(y2, 8);
}
