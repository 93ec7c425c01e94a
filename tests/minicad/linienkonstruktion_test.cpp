// Trimming, breaking and perpendiculars with exact coordinates, the finders
// under the mouse, delete under the cursor and a new text at the mouse; the
// dialogs through the testing seam, each change checked against undo.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/statusbar.h"
#include "dialogskript.h"
#include "meldeprotokoll.h"
#include "minicad/mincad.h"
#include "minicadtest.h"
#include "platform/system.h"
#include "platform/window.h"
#include "plot/texte.h"
#include "util/globale.h"
#include "util/schriftslots.h"
#include "util/stifte.h"

using namespace minicadtest;
using namespace dialogskript;
using namespace plat;

namespace {

using Punkte = std::array<double, 4>;  // x1, y1, x2, y2

// Fixture with one open editor, whose construction functions are called directly with exact
// coordinates and checked against the stored objects and the undo list. The editor's functions
// take object numbers counted from 1, with 0 for none, while o() and the object list count from 0,
// hence the many "- 1" below. Dialogs are answered by a Skript, one step for each dialog opened,
// and messages are caught by a Meldeprotokoll.
class Konstruktion : public Fenstereditor {
 protected:
  void SetUp() override {
    Editor::SetUp();
    oeffnen("Konstruktion");
    // 6 keeps the choice dialog away, 5 shows it. Tests that want the dialog set 5 themselves.
    m->beitrimmendialogzeigen = 6;
  }


  // The 1-based number of a new line.
  int32_t neu(const Punkte& p, int32_t tuep = 0) { return linie(*m, p[0], p[1], p[2], p[3], 1, tuep) + 1; }
  // The order of the corners matters. Edge 1 is the closing edge from the last point to the first,
  // here the left side at x = 0, and edge 2 is the bottom from (0, 0) to (10, 0).
  int32_t quadrat() {
    tpolygon_mincad p;
    for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}, {0.0, 10.0}}) p.pyg.add(x, y);
    return m->CObjektliste->addpolygon(p) + 1;
  }
  // The ends are compared in their order, so a line with the right place but swapped ends fails.
  void erwarte(int32_t nr, const Punkte& p) {
    const tlinie_mincad& l = *o(nr - 1).linie;
    EXPECT_NEAR(l.x1, p[0], 1e-9);
    EXPECT_NEAR(l.y1, p[1], 1e-9);
    EXPECT_NEAR(l.x2, p[2], 1e-9);
    EXPECT_NEAR(l.y2, p[3], 1e-9);
  }
  // undoausfuehren() returns false once no step is left, which ends the loop.
  void allesrueckgaengig() {
    while (m->undoausfuehren()) {
    }
  }
  // Message texts of the sink (box or builder box).
  static std::vector<std::string> texte(const tvktest::Meldeprotokoll& p) {
    std::vector<std::string> t;
    for (const auto& x : p.meldungen) t.push_back(x.text);
    return t;
  }
};

using Texte = std::vector<std::string>;

}  // namespace

// ---------------------------------------------------------------- trimming two lines

TEST_F(Konstruktion, TrimTwoLinesToTheirCrossing) {
  struct Fall {
    const char* name;
    Punkte erste, zweite;
    // 1 changes the line picked first, 2 the one picked second, 3 both.
    int32_t welche;
    Punkte erste_danach, zweite_danach;
  };
  const std::vector<Fall> faelle = {
      {"cross, both; a tie moves end 1", {0, 0, 10, 0}, {5, -2, 5, 8}, 3, {5, 0, 10, 0}, {5, 0, 5, 8}},
      {"lengthened to a crossing beyond the ends", {0, 0, 4, 0}, {6, -3, 6, 3}, 3, {0, 0, 6, 0}, {6, 0, 6, 3}},
      {"slanted, only line 1", {0, 0, 8, 8}, {0, 10, 4, 6}, 1, {0, 0, 5, 5}, {0, 10, 4, 6}},
      {"slanted, only line 2", {0, 0, 8, 8}, {0, 10, 4, 6}, 2, {0, 0, 8, 8}, {0, 10, 5, 5}},
      {"meeting at a corner stays", {0, 0, 10, 0}, {10, 0, 10, 10}, 3, {0, 0, 10, 0}, {10, 0, 10, 10}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    m->nullsetzen();
    m->bwaswieknacken = f.welche;
    const int32_t a = neu(f.erste), b = neu(f.zweite);
    // Set to true beforehand, to show that trimming two plain lines resets it.
    bool aufflaeche = true;
    ASSERT_TRUE(m->linientrimmen(b, a, aufflaeche));
    EXPECT_FALSE(aufflaeche);
    erwarte(a, f.erste_danach);
    erwarte(b, f.zweite_danach);
    EXPECT_FALSE(m->gesichert());
    // One undo step for each line chosen, even where the lines already meet at the corner and no
    // coordinate changes.
    EXPECT_EQ(m->CUndoliste->Count(), f.welche == 3 ? 2 : 1);
    allesrueckgaengig();
    erwarte(a, f.erste);
    erwarte(b, f.zweite);
  }
}

TEST_F(Konstruktion, TrimAndBreakRefuseParallelAndDegenerateLines) {
  struct Fall {
    const char* name;
    Punkte erste, zweite;
  };
  // None of these pairs has one definite crossing: parallels have none, overlapping lines share a
  // whole stretch, and a line of length 0 has no direction to intersect.
  const std::vector<Fall> faelle = {
      {"parallel", {0, 0, 10, 0}, {0, 5, 10, 5}},
      {"collinear overlapping", {0, 0, 10, 0}, {5, 0, 15, 0}},
      {"parallel vertical", {0, 0, 0, 10}, {3, 0, 3, 10}},
      {"line of length 0", {5, 5, 5, 5}, {0, 0, 10, 10}},
      {"both of length 0", {5, 5, 5, 5}, {5, 5, 5, 5}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    m->nullsetzen();
    const int32_t a = neu(f.erste), b = neu(f.zweite);
    tvktest::Meldeprotokoll p;
    bool aufflaeche = false;
    EXPECT_FALSE(m->linientrimmen(b, a, aufflaeche));
    EXPECT_FALSE(m->linienknacken(b, a));
    // Trimming reports first, then breaking. The closing bar in the second text belongs to the
    // builder box, so the two texts differ by that sign.
    EXPECT_EQ(texte(p), (Texte{"Kein Schnittpunkt gefunden !", "Kein Schnittpunkt gefunden !|"}));
    ASSERT_EQ(p.meldungen.size(), 2u);
    EXPECT_EQ(p.meldungen[1].caption, "Info");
    erwarte(a, f.erste);
    erwarte(b, f.zweite);
    EXPECT_EQ(m->CObjektliste->Count(), 2);
    EXPECT_EQ(m->CUndoliste->Count(), 0);
  }
}

TEST_F(Konstruktion, PolygonsWithoutUsableEdges) {
  // One point, and four points on one spot: no edge of length above 0.
  for (int32_t punkte : {1, 4}) {
    SCOPED_TRACE(punkte);
    m->nullsetzen();
    tpolygon_mincad p;
    for (int32_t k = 0; k < punkte; ++k) p.pyg.add(5, 5);
    const int32_t poly = m->CObjektliste->addpolygon(p) + 1;
    // The line runs right through (5, 5), where the polygon's points lie, so it is refused for
    // want of an edge and not because it misses the shape.
    const int32_t l = neu({0, 5, 10, 5});
    tvktest::Meldeprotokoll prot;
    EXPECT_FALSE(m->linieanpolygontrimmen(poly, l, "Polygon", "auf Polygon"));
    EXPECT_FALSE(m->linieanpolygonknacken(poly, l));
    EXPECT_EQ(texte(prot), (Texte{"Kein Schnittpunkt gefunden !", "Kein Schnittpunkt gefunden !|"}));
    erwarte(l, {0, 5, 10, 5});
    EXPECT_EQ(m->CUndoliste->Count(), 0);
  }
}

TEST_F(Konstruktion, TrimChoiceDialog) {
  m->beitrimmendialogzeigen = 5;
  m->bwaswieknacken = 3;
  const int32_t a = neu({0, 0, 10, 0}), b = neu({5, -2, 5, 8});
  std::string winkeltext;
  Skript s;
  s.schritte = {[&](Hwnd dlg) {
                  winkeltext = getWindowText(el(dlg, item("Winkel zwischen")));
                  klicke(dlg, "Linie 2");
                  klicke(dlg, "Dialogbox weiter zeigen");
                  klicke(dlg, "&OK");
                },
                [](Hwnd dlg) { klicke(dlg, "&Abbruch"); }};
  bool aufflaeche = false;
  ASSERT_TRUE(m->linientrimmen(b, a, aufflaeche));
  EXPECT_EQ(winkeltext, "Winkel zwischen beiden Linien = 90.0 °");
  EXPECT_EQ(m->bwaswieknacken, 2);
  EXPECT_EQ(m->beitrimmendialogzeigen, 6);
  erwarte(a, {0, 0, 10, 0});
  erwarte(b, {5, 0, 5, 8});
  // Shown again and cancelled: nothing changes.
  m->beitrimmendialogzeigen = 5;
  EXPECT_FALSE(m->linientrimmen(a, b, aufflaeche));
  // Two steps used: the second call did open the dialog and was refused by the cancel, not for
  // another reason.
  EXPECT_EQ(s.n, 2u);
  erwarte(a, {0, 0, 10, 0});
  EXPECT_EQ(m->CUndoliste->Count(), 1);
}

// ---------------------------------------------------------------- trimming at shapes

TEST_F(Konstruktion, TrimOneLineAtAPolygon) {
  struct Fall {
    const char* name;
    int32_t modus;  // 5 outside, 6 inside
    Punkte linie, danach;
    const char* meldung;  // nullptr: trimmed
  };
  // The mode names the part to cut away. The line from x = -5 to 5 enters the square at x = 0:
  // "inside" leaves -5 to 0, "outside" leaves 0 to 5. One call moves one end, so a line passing
  // through in the outside mode has its end 1 set on the edge that comes first in the polygon, the
  // closing one at x = 0, whichever way the line runs.
  const std::vector<Fall> faelle = {
      {"inside, end 2 inside: end 2 onto the edge", 6, {-5, 5, 5, 5}, {-5, 5, 0, 5}, nullptr},
      {"outside, same line: end 1 onto the edge", 5, {-5, 5, 5, 5}, {0, 5, 5, 5}, nullptr},
      {"inside, end 1 inside: end 1 onto the edge", 6, {5, 5, 5, 15}, {5, 10, 5, 15}, nullptr},
      {"outside, through: end 1 to the first edge in order", 5, {-5, 5, 15, 5}, {0, 5, 15, 5}, nullptr},
      {"outside, through from the right: the closing edge first", 5, {15, 5, -5, 5}, {0, 5, -5, 5}, nullptr},
      {"inside, through: two crossings", 6, {-5, 5, 15, 5}, {-5, 5, 15, 5}, "Zwei Schnittpunkte gefunden !"},
      {"crossing at an end is no crossing", 6, {0, 5, -5, 5}, {0, 5, -5, 5}, "Kein Schnittpunkt gefunden !"},
      {"far away", 5, {20, 20, 30, 30}, {20, 20, 30, 30}, "Kein Schnittpunkt gefunden !"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    m->nullsetzen();
    m->btrimmeninnenaussen = f.modus;
    const int32_t poly = quadrat(), l = neu(f.linie);
    tvktest::Meldeprotokoll p;
    bool aufflaeche = false;
    // Picked first the polygon, then the line.
    EXPECT_TRUE(m->linientrimmen(l, poly, aufflaeche));
    EXPECT_TRUE(aufflaeche);
    erwarte(l, f.danach);
    EXPECT_EQ(texte(p), f.meldung ? Texte{f.meldung} : Texte{});
    EXPECT_EQ(m->CUndoliste->Count(), f.meldung ? 0 : 1);
    allesrueckgaengig();
    erwarte(l, f.linie);
  }
}

TEST_F(Konstruktion, TrimAtRectangleAndCircle) {
  struct Fall {
    const char* name;
    Punkte form;
    int32_t tuep, modus;
    Punkte linie, danach;
  };
  // In the last row the circle has its centre at (0, 0) and radius 10. The line comes in along y =
  // 0 from x = 20 and ends at the centre, so its inner part goes and end 2 lands on (10, 0).
  const std::vector<Fall> faelle = {
      {"rectangle, inside", {0, 0, 10, 10}, 1, 6, {-5, 5, 5, 5}, {-5, 5, 0, 5}},
      {"filled rectangle, outside", {0, 0, 10, 10}, 2, 5, {-5, 5, 5, 5}, {0, 5, 5, 5}},
      {"circle through its first outline point", {0, 0, 10, 0}, 3, 6, {20, 0, 0, 0}, {20, 0, 10, 0}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    m->nullsetzen();
    m->btrimmeninnenaussen = f.modus;
    // Kept for comparison, since new lines take their values from this template and trimming at a
    // shape must not leave traces in it.
    const tlinie_mincad vorlage = m->linie_mincad;
    const int32_t form = neu(f.form, f.tuep), l = neu(f.linie);
    bool aufflaeche = false;
    // Either order of picking.
    EXPECT_TRUE(m->linientrimmen(l, form, aufflaeche));
    EXPECT_TRUE(aufflaeche);
    erwarte(l, f.danach);
    // The stand-in polygon is gone; the template of new lines is untouched.
    EXPECT_EQ(m->CObjektliste->Count(), 2);
    EXPECT_EQ(o(form - 1).linie->tuep, f.tuep);
    EXPECT_EQ(m->linie_mincad.tuep, vorlage.tuep);
    EXPECT_EQ(m->linie_mincad.x2, vorlage.x2);
    // Undone first, so that the second call, with the two arguments swapped, starts from the same
    // line and must give the same result.
    ASSERT_TRUE(m->undoausfuehren());
    erwarte(l, f.linie);
    EXPECT_TRUE(m->linientrimmen(form, l, aufflaeche));
    erwarte(l, f.danach);
  }
}

TEST_F(Konstruktion, TrimAllLinesAtAPolygon) {
  const Punkte durch{-5, 5, 15, 5}, aussen{20, 0, 30, 0}, innen{2, 2, 8, 8}, halb{5, -5, 5, 5};
  // The numbers used below depend on this order: the polygon is 1, durch 2, aussen 3, innen 4 and
  // halb 5.
  auto aufbauen = [&] {
    m->nullsetzen();
    const int32_t poly = quadrat();
    neu(durch);
    neu(aussen);
    neu(innen);
    neu(halb);
    return poly;
  };
  {
    SCOPED_TRACE("outside: lines crossing twice are cut at both edges");
    const int32_t poly = aufbauen();
    m->beitrimmendialogzeigen = 5;
    m->btrimmeninnenaussen = 5;
    Skript s;
    s.schritte = {[](Hwnd dlg) { klicke(dlg, "&Alle"); }};
    tvktest::Meldeprotokoll p;
    EXPECT_FALSE(m->linieanpolygontrimmen(poly, 2, "Polygon", "auf Polygon"));
    // The count is of cuts, not of lines: durch is cut at x = 0 and at x = 10, halb once at y = 0,
    // which makes 3 messages' worth and 3 undo steps.
    EXPECT_EQ(texte(p), Texte{"3 Linien getrimmt"});
    erwarte(2, {0, 5, 10, 5});
    erwarte(3, aussen);
    erwarte(4, innen);
    erwarte(5, {5, 0, 5, 5});
    EXPECT_EQ(m->CUndoliste->Count(), 3);
    allesrueckgaengig();
    erwarte(2, durch);
  }
  {
    SCOPED_TRACE("inside with deleting the lines within");
    const int32_t poly = aufbauen();
    m->beitrimmendialogzeigen = 5;
    m->btrimmeninnenaussen = 5;
    Skript s;
    // With "innen" and "&Alle" a second dialog follows, asking about the lines lying wholly in the
    // polygon. Ticking its box sets alleimtrimfensterloeschen to 5.
    s.schritte = {[](Hwnd dlg) {
                    klicke(dlg, "innen");
                    klicke(dlg, "&Alle");
                  },
                  [](Hwnd dlg) {
                    klicke(dlg, "Lösche auch ALLE Linien im Polygon");
                    klicke(dlg, "&OK");
                  }};
    tvktest::Meldeprotokoll p;
    EXPECT_FALSE(m->linieanpolygontrimmen(poly, 5, "Polygon", "auf Polygon"));
    EXPECT_EQ(m->btrimmeninnenaussen, 6);
    EXPECT_EQ(m->alleimtrimfensterloeschen, 5);
    EXPECT_EQ(texte(p), Texte{"1 Linien gelöscht\r1 Linien getrimmt"});
    // Cutting the inner part out of durch would leave two pieces, so it stays as it is, while
    // innen is deleted and halb keeps its part below the square.
    erwarte(2, durch);
    EXPECT_TRUE(o(3).geloescht);
    erwarte(5, {5, -5, 5, 0});
    // Undo runs backwards: the trimming of halb was recorded last and goes first, and o(3), which
    // is innen with number 4, returns with the second step.
    ASSERT_TRUE(m->undoausfuehren());
    erwarte(5, halb);
    EXPECT_TRUE(o(3).geloescht);
    ASSERT_TRUE(m->undoausfuehren());
    EXPECT_FALSE(o(3).geloescht);
  }
  {
    SCOPED_TRACE("the delete question cancelled");
    const int32_t poly = aufbauen();
    m->btrimmeninnenaussen = 6;
    m->beitrimmendialogzeigen = 5;
    Skript s;
    // Cancelling the second dialog gives up the whole operation, including the trimming already
    // asked for in the first.
    s.schritte = {[](Hwnd dlg) { klicke(dlg, "&Alle"); }, [](Hwnd dlg) { klicke(dlg, "&Abbruch"); }};
    tvktest::Meldeprotokoll p;
    EXPECT_FALSE(m->linieanpolygontrimmen(poly, 5, "Polygon", "auf Polygon"));
    EXPECT_TRUE(p.meldungen.empty());
    EXPECT_EQ(m->CUndoliste->Count(), 0);
  }
}

// ---------------------------------------------------------------- breaking

TEST_F(Konstruktion, BreakTwoLinesAtTheirCrossing) {
  struct Fall {
    const char* name;
    int32_t welche;
    std::vector<Punkte> danach;  // the two lines, then the new pieces in order
  };
  const Punkte eins{0, 0, 10, 0}, zwei{5, -5, 5, 5};
  const std::vector<Fall> faelle = {
      {"both", 3, {{5, 0, 10, 0}, {5, 0, 5, 5}, {5, -5, 5, 0}, {0, 0, 5, 0}}},
      {"line 1 only", 1, {{5, 0, 10, 0}, zwei, {0, 0, 5, 0}}},
      {"line 2 only", 2, {eins, {5, 0, 5, 5}, {5, -5, 5, 0}}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    m->nullsetzen();
    m->bwaswieknacken = f.welche;
    // A pen width unlike that of the restyled line would show up here if the template were
    // overwritten while a piece is made.
    m->linie_mincad.penw = 0.7f;
    const int32_t a = neu(eins), b = neu(zwei);
    o(a - 1).linie->myrgb = {200, 10, 20};
    o(a - 1).linie->artstrichel = 2;
    ASSERT_TRUE(m->linienknacken(b, a));
    ASSERT_EQ(m->CObjektliste->Count(), int32_t(f.danach.size()));
    for (size_t i = 0; i < f.danach.size(); ++i) erwarte(int32_t(i) + 1, f.danach[i]);
    // The piece keeps the style of its line; the template stays.
    const tlinie_mincad& stueck = *o(int32_t(f.danach.size()) - 1).linie;
    if (f.welche != 2) {
      EXPECT_EQ(stueck.myrgb.r, 200);
      EXPECT_EQ(stueck.artstrichel, 2);
    }
    EXPECT_EQ(m->linie_mincad.penw, 0.7f);
    // A first undo removes the last new piece, a second puts its line's end 1 back.
    ASSERT_TRUE(m->undoausfuehren());
    EXPECT_TRUE(m->CObjektliste->last()->geloescht);
    ASSERT_TRUE(m->undoausfuehren());
    erwarte(f.welche == 2 ? b : a, f.welche == 2 ? zwei : eins);
    allesrueckgaengig();
    erwarte(a, eins);
    erwarte(b, zwei);
  }
}

TEST_F(Konstruktion, BreakNeedsCrossingSegmentsAndAsks) {
  tvktest::Meldeprotokoll p;
  // Line a ends at x = 4, one short of the crossing at (5, 0). Trimming would lengthen it,
  // breaking must not.
  const int32_t a = neu({0, 0, 4, 0}), b = neu({5, -5, 5, 5});
  // The infinite lines cross, the segments do not.
  EXPECT_FALSE(m->linienknacken(b, a));
  ASSERT_EQ(p.meldungen.size(), 1u);
  EXPECT_EQ(p.meldungen[0].buttons, "OK      |");
  // A crossing at an end of a line splits nothing there.
  const int32_t c = neu({5, 0, 10, 0});
  m->bwaswieknacken = 3;
  // Line c begins exactly at the crossing and stays whole, but b is split there, so the call
  // succeeds and the three lines become four.
  EXPECT_TRUE(m->linienknacken(b, c));
  erwarte(c, {5, 0, 10, 0});
  EXPECT_EQ(m->CObjektliste->Count(), 4);
  // Cancelled in the dialog.
  m->nullsetzen();
  m->beitrimmendialogzeigen = 5;
  const int32_t d = neu({0, 0, 10, 0}), e = neu({5, -5, 5, 5});
  Skript s;
  s.schritte = {[](Hwnd dlg) { klicke(dlg, "&Abbruch"); }};
  EXPECT_FALSE(m->linienknacken(e, d));
  // One title recorded: the refusal came from the cancelled dialog, not from a missing crossing.
  ASSERT_EQ(s.titel.size(), 1u);
  EXPECT_EQ(m->CObjektliste->Count(), 2);
}

TEST_F(Konstruktion, BreakAtPolygonAndRectangle) {
  struct Fall {
    const char* name;
    bool rechteck;
    int32_t antwort;  // 1 ja, 2 nein
    Punkte linie;
    std::vector<Punkte> danach;
  };
  // One crossing is used for each call. The line from x = -5 to 15 also crosses x = 10, yet it is
  // split at x = 0 alone, where the closing edge lies, leaving 0 to 15 in place and -5 to 0 as the
  // new piece.
  const std::vector<Fall> faelle = {
      {"polygon: first edge in order is the closing one", false, 1, {-5, 5, 15, 5}, {{0, 5, 15, 5}, {-5, 5, 0, 5}}},
      {"rectangle", true, 1, {5, 5, 5, 15}, {{5, 10, 5, 15}, {5, 5, 5, 10}}},
      {"answered no", false, 2, {-5, 5, 15, 5}, {{-5, 5, 15, 5}}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    m->nullsetzen();
    const int32_t form = f.rechteck ? neu({0, 0, 10, 10}, 1) : quadrat();
    const int32_t l = neu(f.linie);
    tvktest::Meldeprotokoll p;
    p.antworten = {f.antwort};
    // linienknacken() takes the rectangle as well and breaks the line at its outline, whereas the
    // polygon is handed to the polygon function directly. Both return whether the question was
    // answered with yes.
    EXPECT_EQ(f.rechteck ? m->linienknacken(form, l) : m->linieanpolygonknacken(form, l), f.antwort == 1);
    ASSERT_EQ(p.meldungen.size(), 1u);
    EXPECT_EQ(p.meldungen[0].text, "Linie knacken ?|");
    // One more than the pieces, for the shape itself, which is not broken.
    ASSERT_EQ(m->CObjektliste->Count(), int32_t(f.danach.size()) + 1);
    for (size_t i = 0; i < f.danach.size(); ++i) erwarte(l + int32_t(i), f.danach[i]);
  }
  tvktest::Meldeprotokoll p;
  m->nullsetzen();
  const int32_t poly = quadrat(), l = neu({20, 0, 30, 0});
  EXPECT_FALSE(m->linieanpolygonknacken(poly, l));
  EXPECT_EQ(texte(p), Texte{"Kein Schnittpunkt gefunden !|"});
}

// ---------------------------------------------------------------- perpendicular

TEST_F(Konstruktion, PerpendicularFootPointsAndAngles) {
  struct Fall {
    const char* name;
    // A function and not a number, because nullsetzen() empties the drawing before each case and
    // the object has to be made after it.
    std::function<int32_t()> objekt;
    // 0 for a line, otherwise the edge counted from 1.
    int32_t teil;
    const char *laenge, *winkel, *ort;
    Punkte danach;
    double winkel_danach;
  };
  const double w5 = 5 * M_PI / 180;
  // The angle is added to the direction of the edge, counterclockwise. A line along x with 90°
  // gives a perpendicular upwards, (5, 0) to (5, 5). The line going up has direction 90°, so 90°
  // more points left, to (-3, 0). An angle of 0 would lie on the line itself and is replaced by 5.
  // Rectangle side 2 is the right one, starting at (10, 0), unlike edge 2 of a polygon with the
  // same corners.
  const std::vector<Fall> faelle = {
      {"line, middle, 90°", [&] { return neu({0, 0, 10, 0}); }, 0, "5", "90", "Mitte", {5, 0, 5, 5}, 90},
      {"line, end, -90°", [&] { return neu({0, 0, 10, 0}); }, 0, "2", "-90", "Ende", {10, 0, 10, -2}, -90},
      {"slanted line, start", [&] { return neu({0, 0, 0, 10}); }, 0, "3", "90", "Anfang", {0, 0, -3, 0}, 90},
      {"angle 0 becomes 5", [&] { return neu({0, 0, 10, 0}); }, 0, "1", "0", "Anfang",
       {0, 0, std::cos(w5), std::sin(w5)}, 5},
      {"angle -200 becomes -185", [&] { return neu({0, 0, 10, 0}); }, 0, "1", "-200", "Anfang",
       {0, 0, std::cos(-185 * M_PI / 180), std::sin(-185 * M_PI / 180)}, -185},
      {"polygon edge 1 runs from the last point to the first", [&] { return quadrat(); }, 1, "4", "90", "Mitte",
       {0, 5, 4, 5}, 90},
      {"rectangle side 2", [&] { return neu({0, 0, 10, 10}, 1); }, 2, "1", "90", "Anfang", {10, 0, 9, 0}, 90},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    m->nullsetzen();
    const int32_t nr = f.objekt();
    Skript s;
    s.schritte = {[&](Hwnd dlg) {
      klicke(dlg, f.ort);
      tippe(dlg, "Länge [m] =", f.laenge, 2);
      tippe(dlg, "Winkel [°] =", f.winkel, 2);
      klicke(dlg, "&OK");
    }};
    ASSERT_TRUE(m->senkrechteerzeugen(nr, f.teil));
    ASSERT_EQ(s.titel.size(), 1u);
    EXPECT_EQ(s.titel[0], "\"Senkrechte\" erzeugen");
    // The corrected angle is kept in the editor, not the one typed.
    EXPECT_EQ(m->winkelsenkrechte, f.winkel_danach);
    // The perpendicular is added at the end, so the count is also its number.
    const int32_t l = m->CObjektliste->Count();
    ASSERT_TRUE(o(l - 1).istrichtigelinie());
    erwarte(l, f.danach);
    ASSERT_TRUE(m->undoausfuehren());
    EXPECT_TRUE(o(l - 1).geloescht);
  }
}

TEST_F(Konstruktion, PerpendicularStyleMouseAndLength) {
  const int32_t nr = quadrat();
  // The perpendicular takes its look from the object it stands on: pen width and colour from the
  // outline pen, the dash style from rahmartst.
  o(nr - 1).polyg->myumrisstift = {0.5f, 1, 2, 3};
  o(nr - 1).polyg->rahmartst = 1;
  m->aktrmag[1] = 33.0f;
  Skript s;
  s.schritte = {[](Hwnd dlg) {
                  klicke(dlg, "Anfang");
                  tippe(dlg, "Länge [m] =", "0", 2);
                  klicke(dlg, "&OK");
                },
                [](Hwnd dlg) {
                  klicke(dlg, "mit Maus");
                  klicke(dlg, "&OK");
                },
                [](Hwnd dlg) { klicke(dlg, "&Abbruch"); }};
  tvktest::Meldeprotokoll p;
  ASSERT_TRUE(m->senkrechteerzeugen(nr, 2));
  // A length of 0 would give a line without direction, so 0.01 is used and remembered.
  EXPECT_EQ(m->laengesenkrechte, 0.01);
  const tlinie_mincad& l = *m->CObjektliste->last()->linie;
  EXPECT_EQ(l.penw, 0.5f);
  EXPECT_EQ(l.myrgb.r, 1);
  EXPECT_EQ(l.myrgb.b, 3);
  EXPECT_EQ(l.artstrichel, 1);
  EXPECT_EQ(l.rmag, 33.0f);
  EXPECT_EQ(l.mybits1, 0);
  // From point 1 of edge 2 (along x), 0.01 long at 90°.
  EXPECT_NEAR(l.x2, 0.0, 1e-12);
  EXPECT_NEAR(l.y2, 0.01, 1e-12);
  // "mit Maus": the mouse places it.
  const int32_t vorher = m->CObjektliste->Count();
  ASSERT_TRUE(m->senkrechteerzeugen(nr, 2));
  // Nothing is drawn yet. The editor goes into the polyline mode as if the button were already
  // held, with the ends of edge 2, x = 0 and x = 10, stored for the mouse moves that follow.
  EXPECT_EQ(m->bininsenkrechte, 1);
  EXPECT_EQ(m->artcad, MCpolyline_);
  EXPECT_TRUE(m->lbuttonunten);
  EXPECT_EQ(m->wosenkrechteansetzen, 4);
  EXPECT_EQ(m->hilfsenkx1, 0.0);
  EXPECT_EQ(m->hilfsenkx2, 10.0);
  EXPECT_EQ(m->CObjektliste->Count(), vorher);
  EXPECT_FALSE(m->senkrechteerzeugen(nr, 2));
  EXPECT_EQ(m->CObjektliste->Count(), vorher);

  // On a circle only the middle of a segment or the mouse is offered.
  const int32_t kreis = neu({20, 20, 30, 20}, 3);
  // 1 stands for "Anfang", which a circle does not offer. The dialog therefore opens with "Mitte"
  // checked, and OK stores that as 2.
  m->wosenkrechteansetzen = 1;
  std::vector<bool> aktiv;
  Skript s2;
  s2.schritte = {[&](Hwnd dlg) {
    for (const char* t : {"Anfang", "Mitte", "Ende"}) aktiv.push_back(isWindowEnabled(el(dlg, item(t))));
    // item() gives the number of the entry in the dialog, and the control's id is 100 higher.
    aktiv.push_back(isDlgButtonChecked(dlg, item("Mitte") + 100));
    klicke(dlg, "&OK");
  }};
  ASSERT_TRUE(m->senkrechteerzeugen(kreis, 1));
  EXPECT_EQ(aktiv, (std::vector<bool>{false, true, false, true}));
  EXPECT_EQ(m->wosenkrechteansetzen, 2);
}

// ---------------------------------------------------------------- finders

TEST_F(Konstruktion, LineUnderTheMouse) {
  auto px = [&](double x) { return m->pixelausmodellx(x); };
  auto py = [&](double y) { return m->pixelausmodelly(y); };
  const int32_t unten = neu({10, 10, 90, 10});
  const int32_t oben = neu({10, 10, 90, 20});  // in front at the left end
  // At x = 11 the upper line is at y = 10.125, so both lines are within reach and the later one
  // wins. At x = 89 it has climbed to nearly 20 and the lower one alone is hit.
  EXPECT_TRUE(m->linieanmausposition(px(11), py(10), false));
  EXPECT_EQ(m->aktlinie, oben);
  // The flags tell which end is nearer: true for end 1, false for end 2.
  EXPECT_TRUE(m->linieanfendx && m->linieanfendy);
  EXPECT_TRUE(m->linieanmausposition(px(89), py(10), false));
  EXPECT_EQ(m->aktlinie, unten);
  EXPECT_FALSE(m->linieanfendx);
  EXPECT_FALSE(m->linieanmausposition(px(50), py(40), true));
  EXPECT_EQ(m->aktlinie, 0);
  // Invisible layers and deleted lines are not found.
  o(oben - 1).ebene = 2;
  // Bit 0 alone leaves layer 1 visible, so the line just put on layer 2 is passed over.
  m->mincad_ebenen_darstellen_bits = 1;
  EXPECT_TRUE(m->linieanmausposition(px(11), py(10), false));
  EXPECT_EQ(m->aktlinie, unten);
  o(unten - 1).geloescht = true;
  EXPECT_FALSE(m->linieanmausposition(px(11), py(10), false));
  // Coordinates far beyond 32-bit integers.
  const int32_t weit = neu({-1e15, 30, 1e15, 30});
  neu({1e15, 1e15, 2e15, 2e15});
  EXPECT_TRUE(m->linieanmausposition(px(50), py(30), false));
  EXPECT_EQ(m->aktlinie, weit);
  // Surfaces only with auchflaechen, then also on hidden layers.
  const int32_t kreis = neu({60, 40, 65, 40}, 4);
  const int32_t rechteck = neu({20, 35, 30, 45}, 1);
  o(rechteck - 1).ebene = 3;
  EXPECT_FALSE(m->linieanmausposition(px(25), py(40), false));
  EXPECT_TRUE(m->linieanmausposition(px(25), py(40), true));
  EXPECT_EQ(m->aktlinie, rechteck);
  EXPECT_FALSE(m->neuzeichnen);
  // The circle has its centre at (60, 40) and radius 5. The point (62, 41) is about 2.2 from the
  // centre, so it is a hit inside the surface and not on the outline.
  EXPECT_TRUE(m->linieanmausposition(px(62), py(41), true));
  EXPECT_EQ(m->aktlinie, kreis);
  EXPECT_TRUE(m->neuzeichnen);
}

TEST_F(Konstruktion, TextUnderTheMouseFoundAndEdited) {
  ttexte_mincad t;
  t.s_s_t = "Wand";
  t.x1 = 40;
  t.y1 = 20;
  t.gross = 5;
  t.chsetnr = 1;
  m->CObjektliste->addtext(t);
  // The box starts inside out, so that the first point of the outline sets all four sides.
  double x1 = 1e20, y1 = 1e20, x2 = -1e20, y2 = -1e20;
  m->initghost(false);
  ASSERT_TRUE(o(0).getumriss(x1, y1, x2, y2, 1, 1));
  const int32_t px = m->pixelausmodellx((x1 + x2) / 2), py = m->pixelausmodelly((y1 + y2) / 2);
  // With true the text is just looked for, with false the dialog for editing it opens as well.
  ASSERT_TRUE(m->textanmausposition(px, py, true));
  EXPECT_EQ(m->akttext, 1);
  // xakttext is the distance from the text's own point at x = 40 to the mouse, so that a text
  // being moved need not jump to the cursor.
  EXPECT_NEAR(m->xakttext, m->modellxauspixel(px) - 40, 1e-9);
  EXPECT_FALSE(m->textanmausposition(m->pixelausmodellx(80), py, true));
  EXPECT_EQ(m->akttext, 0);

  Skript s;
  // One step for each opening: closed unchanged, closed with a new text, deleted.
  s.schritte = {[](Hwnd dlg) { klicke(dlg, "&fertig"); },
                [](Hwnd dlg) {
                  user::typeText(el(dlg, 1), "Pfahl");
                  klicke(dlg, "&fertig");
                },
                [](Hwnd dlg) { klicke(dlg, "&löschen"); }};
  // Unchanged: no undo step.
  ASSERT_TRUE(m->textanmausposition(px, py, false));
  EXPECT_EQ(m->CUndoliste->Count(), 0);
  // Changed: one step.
  ASSERT_TRUE(m->textanmausposition(px, py, false));
  EXPECT_EQ(o(0).texte->s_s_t, "Pfahl");
  ASSERT_EQ(m->CUndoliste->Count(), 1);
  // Deleted: one step more, undone in turn.
  ASSERT_TRUE(m->textanmausposition(px, py, false));
  EXPECT_TRUE(o(0).geloescht);
  ASSERT_EQ(m->CUndoliste->Count(), 2);
  ASSERT_TRUE(m->undoausfuehren());
  EXPECT_FALSE(o(0).geloescht);
  ASSERT_TRUE(m->undoausfuehren());
  EXPECT_EQ(o(0).texte->s_s_t, "Wand");
}

TEST_F(Konstruktion, DeleteUnderTheCursor) {
  auto zeige = [&](double x, double y) {
    setCursorPos(clientToScreen(haupt, {m->pixelausmodellx(x), m->pixelausmodelly(y)}));
  };
  zeige(50, 10);
  // Some displays do not let a program place the cursor. The finder would then look elsewhere, so
  // the test is skipped.
  if (getCursorPos().x != clientToScreen(haupt, {m->pixelausmodellx(50), 0}).x) GTEST_SKIP() << "no cursor";
  const int32_t l = neu({10, 10, 90, 10});
  const int32_t gefuellt = neu({20, 30, 40, 45}, 2);
  // The mode decides what is looked for under the cursor: lines here, surfaces in the rectangle
  // mode, nothing in the table mode.
  m->setzeartcad(MCsololinie_);
  EXPECT_TRUE(m->wmkeydown(VK_DELETE, 0));
  EXPECT_TRUE(o(l - 1).geloescht);
  EXPECT_FALSE(m->gesichert());
  // Over a filled rectangle in the rectangle mode.
  m->setzeartcad(MCrechteck_);
  zeige(30, 40);
  EXPECT_TRUE(m->objektanmausloeschen());
  EXPECT_TRUE(o(gefuellt - 1).geloescht);
  // Over nothing, or in a mode without a finder.
  EXPECT_FALSE(m->objektanmausloeschen());
  ASSERT_TRUE(m->undoausfuehren());
  EXPECT_FALSE(o(gefuellt - 1).geloescht);
  m->setzeartcad(MCtabelle_);
  // The rectangle is back under the cursor after the undo, so it is the mode that keeps it from
  // being deleted.
  EXPECT_FALSE(m->objektanmausloeschen());
  EXPECT_FALSE(o(gefuellt - 1).geloescht);
  ASSERT_TRUE(m->undoausfuehren());
  EXPECT_FALSE(o(l - 1).geloescht);
}

TEST_F(Konstruktion, NewTextAtTheMouseOnTheRaster) {
  // 5 switches the raster on.
  m->mitraster = 5;
  m->xraster = m->yraster = 5;
  Skript s;
  s.schritte = {[](Hwnd dlg) {
    user::typeText(el(dlg, 1), "Neu");
    klicke(dlg, "&OK");
  }};
  m->neuertextanmausposition(m->pixelausmodellx(23.1), m->pixelausmodelly(11.8));
  ASSERT_EQ(m->CObjektliste->Count(), 1);
  const ttexte_mincad& t = *o(0).texte;
  EXPECT_EQ(t.s_s_t, "Neu");
  // Each coordinate goes to the nearest raster line: 23.1 / 5 = 4.62 rounds to 5 and gives 25,
  // 11.8 / 5 = 2.36 rounds to 2 and gives 10.
  EXPECT_EQ(t.x1, 25.0);
  EXPECT_EQ(t.y1, 10.0);
  EXPECT_EQ(m->CUndoliste->Count(), 1);
  // Outside the model window: no dialog.
  m->neuertextanmausposition(m->pixelausmodellx(120), m->pixelausmodelly(10));
  EXPECT_EQ(s.n, 1u);
  EXPECT_EQ(m->CObjektliste->Count(), 1);
}
