// Undo and redo: every recorded kind of step reverses exactly and comes back
// by redo; the step limit, the emptying of redo and the menu texts.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "cadmodel/objektdatei.h"
#include "cadmodel/undoliste.h"
#include "testsupport.h"

namespace {

// Exercises an object list together with two step lists, u for undo and r for redo. A test records
// a step in u, usually before it changes the object; undo reverses the step in the object list and
// records the opposite step in r, and redo does the same back into u. The objects carry the steps
// that concern them as bits in undonr and redonr, so these marks must follow whenever steps are
// added, dropped or taken back.
class Undo : public ::testing::Test {
 protected:
  void SetUp() override { ucollecstarten(); }
  void TearDown() override { ucollecstarten(); }
};

// What a list shows: its live objects in z-order, as record text and as
// copies (soft-deleted objects write no record).
struct Zustand {
  // The text covers what a drawing file would hold; the copies also allow a comparison of values
  // by objektegleich.
  std::vector<std::string> text;
  std::vector<tobjekt_mincad> objekte;
};

Zustand zustand(const TObjektliste& l) {
  Zustand z;
  for (int32_t k = 0; k < l.Count(); ++k) {
    objektsatzschreiben(*l.get(k), z.text);
    if (!l.get(k)->geloescht) z.objekte.push_back(*l.get(k));
  }
  return z;
}

// The same text, and object by object the same kind and values.
void gleich(const Zustand& a, const Zustand& b) {
  EXPECT_EQ(a.text, b.text);
  // Stops here on different counts, since the loop indexes both lists by the size of the first.
  ASSERT_EQ(a.objekte.size(), b.objekte.size());
  for (size_t k = 0; k < a.objekte.size(); ++k)
    EXPECT_TRUE(objektegleich(a.objekte[k], b.objekte[k])) << "object " << k;
}

// Line, polygon of 5 points, text, table, Bezier curve, picture, diagram.
void fuellen(TObjektliste& l) {
  // The order of the adds fixes the positions the tests use: 0 line, 1 polygon, 2 text, 3 table, 4
  // Bezier curve, 5 picture, 6 diagram.
  tlinie_mincad li;
  li.x2 = 10;
  li.y2 = 5;
  l.addline(li);
  tpolygon_mincad p;
  for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}, {5.0, 15.0}, {0.0, 10.0}}) p.pyg.add(x, y);
  l.addpolygon(p);
  ttexte_mincad t;
  t.s_s_t = "Text";
  t.x1 = 3;
  t.y1 = 4;
  l.addtext(t);
  l.addtabelle();
  tbezier_mincad b;
  b.xy = {{{1, 3, 6, 8}, {2, 7, 7, 2}}};
  l.addbezier(b);
  tbittmap bild;
  bild.dateiname = "bild.png";
  bild.rx = 4;
  bild.ry = 12;
  bild.rb = 6;
  bild.rh = 5;
  l.addbitmapmit(bild);
  l.adddiagramm();
}

// Every object of the list in one step of the given add.
template <class F>
void alle(TObjektliste& a, F&& add) {
  // The first object passes false and opens the step; the later ones pass true and join it, so a
  // single undo reverses them together.
  for (int32_t k = 0; k < a.Count(); ++k) add(k > 0, k);
}

// One way to change the list: tun records the step in the undo list and makes the change itself,
// and art is the kind the recorded step must have.
struct Fall {
  const char* name;
  tcollecundoart art;
  std::function<void(TObjektliste&, TUndoliste&, TUndoliste&)> tun;
};

}  // namespace

// Runs each case on a freshly filled list through undo, redo and undo again, comparing with the
// states captured before and after the change.
TEST_F(Undo, EveryKindUndoesAndRedoesExactly) {
  const std::vector<Fall> faelle{
      {"move two", ud_bewegen_,
       [](TObjektliste& a, TUndoliste& u, TUndoliste& r) {
         u.addbewegt(false, 0, a, r);
         u.addbewegt(true, 2, a, r);
         // The displacement belongs to the step, not to one object, so it is set once after both
         // objects have joined.
         u.setzebewegtdxdy(5, -2);
         a.get(0)->add_dx_dy(5, -2);
         a.get(2)->add_dx_dy(5, -2);
       }},
      {"delete", ud_loeschen_, [](TObjektliste& a, TUndoliste& u, TUndoliste& r) { u.addgeloescht(false, 1, a, r); }},
      {"new object", ud_neuesobj_,
       [](TObjektliste& a, TUndoliste& u, TUndoliste& r) {
         tlinie_mincad l;
         l.x1 = 7;
         // The object is added first because the step refers to it by its position, which addline
         // returns.
         u.addneuesobjekt(false, a.addline(l), a, r);
       }},
      {"node move", ud_knotmove_,
       [](TObjektliste& a, TUndoliste& u, TUndoliste& r) {
         // The old position of the node has to be read before the move, as the step stores it for
         // the way back.
         double x = 0, y = 0;
         a.get(1)->getxyknot(2, x, y);
         u.addknotmove(2, 1, x, y, a, r);
         a.get(1)->setze_x_y_1pkt(2, 12, -3, 0);
       }},
      {"node delete", ud_knotdelete_,
       [](TObjektliste& a, TUndoliste& u, TUndoliste& r) {
         // Read before deleteknot, which takes the coordinates out of the polygon.
         double x = 0, y = 0;
         a.get(1)->getxyknot(3, x, y);
         u.addknotdelete(3, 1, x, y, a, r);
         ASSERT_TRUE(a.get(1)->deleteknot(3));
       }},
      {"node insert", ud_knotinsert_,
       [](TObjektliste& a, TUndoliste& u, TUndoliste& r) {
         // Here the change comes before the record, which needs no coordinates: undoing an
         // insertion just takes the node out again.
         ASSERT_TRUE(a.get(1)->polyg->pyg.knotenhinzufuegen(2));
         u.addknotinsert(2, 1, a, r);
       }},
      {"old position", ud_oldpos_,
       [](TObjektliste& a, TUndoliste& u, TUndoliste& r) {
         tobjekt_mincad& o = *a.get(0);
         // All four old values are stored although only x1 and y2 change afterwards.
         u.addoldpos(0, o.getx1(), o.gety1(), o.getx2(), o.gety2(), a, r);
         o.putx1(-4);
         o.puty2(8);
       }},
      {"edit polygon", ud_edit_,
       [](TObjektliste& a, TUndoliste& u, TUndoliste& r) {
         // The return value is the index of the step opened, 0 in an empty undo list.
         EXPECT_EQ(u.addeditorwerte(false, 1, a, r), 0);
         a.get(1)->polyg->schliessen = 6;
         a.get(1)->polyg->pyg.add(1, 1);
       }},
      {"edit table", ud_edit_,
       [](TObjektliste& a, TUndoliste& u, TUndoliste& r) {
         tobjekt_mincad kopie;
         // No edit step has been recorded for the table yet, so there is no state to fetch.
         EXPECT_FALSE(TUndoliste::holeeditorwert(3, a, kopie));
         EXPECT_EQ(u.addeditorwerte(false, 3, a, r), 0);
         a.get(3)->tabelle->myname = "neu";
         a.get(3)->tabelle->anzzeilen = 5;
       }},
      {"quarter turn of all", ud_drehen_,
       [](TObjektliste& a, TUndoliste& u, TUndoliste& r) {
         alle(a, [&](bool dazu, int32_t k) {
           // The step takes the angle in radians, drehen takes cosine 0, sine 1 and the same angle
           // as 90 degrees.
           u.addgedreht(dazu, k, 10, 20, std::numbers::pi / 2, a, r);
           a.get(k)->drehen(0, 1, 10, 20, 90, 1, 1);
         });
       }},
      {"zoom of all", ud_zoomen_,
       [](TObjektliste& a, TUndoliste& u, TUndoliste& r) {
         alle(a, [&](bool dazu, int32_t k) {
           u.addgezoomt(dazu, k, 10, 2, 20, 4, a, r);
           a.get(k)->myzoomx(10, 2, 0);
           a.get(k)->myzoomy(20, 4, 0);
         });
       }},
      {"mirror, zoom and move of all", ud_zoomandbewegt_,
       [](TObjektliste& a, TUndoliste& u, TUndoliste& r) {
         alle(a, [&](bool dazu, int32_t k) {
           // The step gets the same numbers as the three calls below: three for x, three for y and
           // the text factor. The negative x factor is what mirrors.
           u.addgezoomtandbewegt(dazu, k, 10, -2, 3, 20, 0.5, -1, -2, a, r);
           a.get(k)->myzoomx(10, -2, 3);
           a.get(k)->myzoomy(20, 0.5, -1);
           a.get(k)->myzoomchar(-2, 1);  // the left-aligned text turns right-aligned
         });
       }},
      {"delete picture", ud_loeschen_,
       [](TObjektliste& a, TUndoliste& u, TUndoliste& r) { u.addgeloescht(false, 5, a, r); }},
      {"edit picture", ud_edit_,
       [](TObjektliste& a, TUndoliste& u, TUndoliste& r) {
         u.addeditorwerte(false, 5, a, r);
         a.get(5)->bittmapp->rb = 9;
         a.get(5)->bittmapp->mitrahmen = 5;
       }},
      {"view", ud_xm12ym12_,
       [](TObjektliste& a, TUndoliste& u, TUndoliste& r) {
         u.addxm1ym1xm2ym2(false, a, r);
         // The first four values are the rectangle undo hands back, the last four the one for
         // redo.
         u.setzexm1ym1xm2ym2(1, 2, 3, 4, 5, 6, 7, 8);
       }},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    TObjektliste a;
    fuellen(a);
    TUndoliste u(true), r(false);
    Zustand vorher = zustand(a);
    f.tun(a, u, r);
    Zustand nachher = zustand(a);
    // Makes sure the case changes something, or an undo without effect would pass. The view step
    // leaves the objects alone and is exempt.
    if (f.art != ud_xm12ym12_) {
      EXPECT_NE(vorher.text, nachher.text);
    }
    // However many objects a case touches, they must have ended up in one step.
    ASSERT_EQ(u.Count(), 1);
    EXPECT_EQ(u.last()->myakt, f.art);

    ASSERT_TRUE(u.undo(1, 1, a, r));
    gleich(zustand(a), vorher);
    EXPECT_EQ(u.Count(), 0);
    ASSERT_EQ(r.Count(), 1);
    // With its only step undone, no object may still be marked as belonging to one.
    for (int32_t k = 0; k < a.Count(); ++k) EXPECT_EQ(a.get(k)->undonr, 0);

    ASSERT_TRUE(r.redo(1, 1, a, u));
    gleich(zustand(a), nachher);
    EXPECT_EQ(r.Count(), 0);
    ASSERT_EQ(u.Count(), 1);
    for (int32_t k = 0; k < a.Count(); ++k) EXPECT_EQ(a.get(k)->redonr, 0);
    // And undone once more from the step redo recorded.
    ASSERT_TRUE(u.undo(1, 1, a, r));
    gleich(zustand(a), vorher);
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
  // The opposite of the move by (5, -2) is recorded as (-5, 2); redo negates it again, so the undo
  // list ends with the original values.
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
  // The only step was redone above, and an empty list reports false.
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
  // The deletion of object 0 was undone last and is therefore redone first. Recording it in the
  // undo list must not empty redo, unlike a new step from the user.
  ASSERT_TRUE(r.redo(1, 1, a, u));
  EXPECT_EQ(r.Count(), 1);  // the step still to redo stays
  EXPECT_TRUE(a.get(0)->geloescht);
  EXPECT_FALSE(a.get(1)->geloescht);
  u.addbewegt(false, 2, a, r);
  EXPECT_EQ(r.Count(), 0);
  // The marks have to go with the steps, or objects would point to redo steps that no longer
  // exist.
  for (int32_t k = 0; k < a.Count(); ++k) EXPECT_EQ(a.get(k)->redonr, 0);
}

// Step k moves object k by k, so the numbers left in the list show which step was dropped. At most
// 30 steps are kept.
TEST_F(Undo, TheThirtyFirstStepDropsTheOldest) {
  TObjektliste a;
  for (int k = 0; k < 31; ++k) a.addline(tlinie_mincad());
  TUndoliste u(true), r(false);
  for (int k = 0; k < 31; ++k) {
    u.addbewegt(false, k, a, r);
    u.setzebewegtdxdy(k, 0);
  }
  EXPECT_EQ(u.Count(), 30);
  // Dropping the oldest renumbers the rest: the second step takes bit 0, object 1 goes from mark 2
  // to 1, object 30 ends at bit 29, and object 0 loses its mark.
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
  // Without a recorded edit step the call changes nothing.
  u.undonr_ruecksetzen(geholt, *a.get(0));
  EXPECT_FALSE(geholt);
  u.addbewegt(false, 2, a, r);
  geholt = u.addeditorwerte(false, 0, a, r) >= 0;
  ASSERT_TRUE(geholt);
  // The move holds bit 0, so the edit step is bit 1, value 2. Taking it back must clear that bit
  // alone and leave the move with its mark on object 2.
  EXPECT_EQ(a.get(0)->undonr, 2);
  u.undonr_ruecksetzen(geholt, *a.get(0));
  EXPECT_FALSE(geholt);
  EXPECT_EQ(u.Count(), 1);
  EXPECT_EQ(a.get(0)->undonr, 0);
  EXPECT_EQ(a.get(2)->undonr, 1);
  // An object whose kind was never set has no state to save, so no step is opened and the result
  // is -1.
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
  // The rectangle is available only once the step has been undone or redone, and from the list
  // that ran it: u after undo, r after redo.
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

// The steps are recorded without changing the objects, so each undo applies the inverse to the
// values as they stand and the result shows the inversion directly.
TEST_F(Undo, TurnsAndZoomsAreReversedWithInvertedValues) {
  TObjektliste a;
  fuellen(a);
  TUndoliste u(true), r(false);
  // A turn is recorded with the angle applied; undo turns back by its negative.
  u.addgedreht(false, 2, 10, 20, 0.5, a, r);
  ASSERT_TRUE(u.undo(1, 1, a, r));
  // -0.5 radians are -28.648 degrees.
  EXPECT_NEAR(a.get(2)->texte->wink, -28.648, 1e-3);
  EXPECT_EQ(r.last()->x3, -0.5);
  EXPECT_EQ(r.last()->x1, 10);
  EXPECT_EQ(r.last()->x2, 20);

  // Zoom factors are inverted.
  u.addgezoomt(false, 0, 0, 2, 0, 4, a, r);
  EXPECT_EQ(r.Count(), 0);  // a new step empties redo
  ASSERT_TRUE(u.undo(1, 1, a, r));
  // The line ended at (10, 5); dividing by the factors 2 and 4 gives (5, 1.25).
  EXPECT_EQ(a.get(0)->linie->x2, 5);
  EXPECT_EQ(a.get(0)->linie->y2, 1.25);
  EXPECT_EQ(r.last()->x2, 0.5);
  EXPECT_EQ(r.last()->x4, 0.25);

  // A factor of 0 in x: only y is reversed and nothing recorded.
  u.addgezoomt(false, 0, 0, 0, 0, 0.5, a, r);
  // Division by 0 is impossible, so x stays 5 while y becomes 1.25 / 0.5 = 2.5. The step still
  // counts as undone and its mark is cleared, but redo gets nothing.
  ASSERT_TRUE(u.undo(1, 1, a, r));
  EXPECT_EQ(a.get(0)->linie->x2, 5);
  EXPECT_EQ(a.get(0)->linie->y2, 2.5);
  EXPECT_EQ(r.Count(), 0);
  EXPECT_EQ(a.get(0)->undonr, 0);

  // Zoomed and moved with a text factor of 0: that object stays, the next is reversed.
  u.addgezoomtandbewegt(false, 0, 0, 2, 1, 0, 2, 1, 0, a, r);
  u.addgezoomtandbewegt(false, 4, 0, 2, 1, 0, 2, 1, 1, a, r);
  ASSERT_TRUE(u.undo(1, 1, a, r));
  EXPECT_EQ(a.get(4)->bezier->xy[0][1], 1);  // (3 - 1) / 2
  ASSERT_TRUE(u.undo(1, 1, a, r));
  // The undo succeeds but leaves the line as it was; the one redo step is the Bezier curve's from
  // before.
  EXPECT_EQ(a.get(0)->linie->x2, 5);
  EXPECT_EQ(r.Count(), 1);
  EXPECT_EQ(a.get(0)->redonr, 0);
  EXPECT_EQ(a.get(4)->redonr, 1);
}

namespace {

// Collects the names the replaced reader is asked for; the test clears it before use.
std::vector<std::string> ladungen;
std::unique_ptr<plat::Bitmap> ladenscheitert(const std::string& name) {
  ladungen.push_back(name);
  return nullptr;
}

}  // namespace

TEST_F(Undo, ARestoredPictureReadsItsFileAgain) {
  TObjektliste a;
  fuellen(a);
  tvktest::TempDir dir;
  const std::string datei = dir.file("bild.png");
  std::ofstream(datei) << "kein Bild";
  a.get(5)->bittmapp->dateiname = datei;
  TUndoliste u(true), r(false);
  ladungen.clear();
  // Replaces the picture reader with one that fails and keeps the previous one, which is put back
  // at the end because the setting outlives the test.
  trasterleser alt = setzerasterleser(ladenscheitert);
  u.addgeloescht(false, 5, a, r);
  // Joins the line to the same step, to show that restoring it asks for no file.
  u.addgeloescht(true, 0, a, r);
  ASSERT_TRUE(u.undo(1, 1, a, r));
  // Restored although the file could not be read; lines read nothing.
  EXPECT_FALSE(a.get(5)->geloescht);
  EXPECT_FALSE(a.get(0)->geloescht);
  EXPECT_FALSE(a.get(5)->bittmapp->geladen());
  EXPECT_EQ(ladungen, std::vector<std::string>{datei});
  ASSERT_TRUE(r.redo(1, 1, a, u));
  EXPECT_TRUE(a.get(5)->geloescht);
  // Redo deletes the picture again and has no reason to read it.
  EXPECT_EQ(ladungen.size(), 1u);
  setzerasterleser(alt);
}

// An edit step over several objects keeps each object's own state, also when
// the objects changed places in the list since.
TEST_F(Undo, EditStepOfSeveralObjectsRestoresEachOne) {
  TObjektliste a;
  fuellen(a);
  TUndoliste u(true), r(false);
  const Zustand vorher = zustand(a);
  // Pointers, because the positions change below while the objects stay the same.
  tobjekt_mincad* linie = a.get(0);
  tobjekt_mincad* polygon = a.get(1);
  EXPECT_EQ(u.addeditorwerte(false, 0, a, r), 0);
  // Joining an open step returns -1, since no new step is created.
  EXPECT_EQ(u.addeditorwerte(true, 1, a, r), -1);
  EXPECT_EQ(u.addeditorwerte(true, 1, a, r), -1);  // twice: the first state stays
  linie->linie->penw = 0.9f;
  polygon->polyg->myumrisstift.penwidth = 1.3f;
  const Zustand nachher = zustand(a);
  // Position 0 now holds the polygon, so a state restored by position would land in the wrong
  // object.
  a.swapnachvorne(0);  // the line goes to the end
  ASSERT_TRUE(u.undo(1, 1, a, r));
  EXPECT_FLOAT_EQ(linie->linie->penw, 0.2f);
  EXPECT_FLOAT_EQ(polygon->polyg->myumrisstift.penwidth, 0.2f);
  EXPECT_TRUE(polygon->istpolygon());
  // The comparison goes by z-order, so the line must return to its old place first.
  a.swapnachhinten(a.Indexof(linie));
  gleich(zustand(a), vorher);
  ASSERT_TRUE(r.redo(1, 1, a, u));
  gleich(zustand(a), nachher);
}

// A step is undone by its one kind: a record of another kind asked to join
// opens a step of its own, so a deletion and the new objects that replace
// the deleted ones come back as they were, one undo each.
TEST_F(Undo, ARecordOfAnotherKindNeverJoinsTheStep) {
  TObjektliste a;
  fuellen(a);
  TUndoliste u(true), r(false);
  // Marked deleted while the starting state is taken, so the two count as not yet present: deleted
  // objects are left out of it.
  a.get(5)->geloescht = a.get(6)->geloescht = true;
  const Zustand vorher = zustand(a);
  a.get(5)->geloescht = a.get(6)->geloescht = false;  // the new objects arrive
  u.addgeloescht(false, 0, a, r);
  u.addgeloescht(true, 1, a, r);
  // Asked to join, but the open step is a deletion, so a second step is opened and its index 1
  // returned. The next call finds the same kind and joins.
  EXPECT_EQ(u.addneuesobjekt(true, 5, a, r), 1);
  u.addneuesobjekt(true, 6, a, r);
  const Zustand nachher = zustand(a);
  ASSERT_EQ(u.Count(), 2);
  EXPECT_EQ(u.last()->myakt, ud_neuesobj_);
  EXPECT_EQ(a.get(0)->undonr, 1);
  EXPECT_EQ(a.get(6)->undonr, 2);
  ASSERT_TRUE(u.undo(1, 1, a, r));
  // The first undo removes the new objects only; object 0 stays deleted until the older step is
  // undone as well.
  EXPECT_TRUE(a.get(0)->geloescht && a.get(5)->geloescht && a.get(6)->geloescht);
  ASSERT_TRUE(u.undo(1, 1, a, r));
  gleich(zustand(a), vorher);
  // Redo runs in the original order, the deletion first and then the new objects.
  ASSERT_TRUE(r.redo(1, 1, a, u));
  ASSERT_TRUE(r.redo(1, 1, a, u));
  gleich(zustand(a), nachher);
}
