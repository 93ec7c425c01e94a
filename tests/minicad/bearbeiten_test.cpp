// The editor's edit commands and keys on a small drawing, each checked on the
// objects and on undo and redo, and the text dialog through the testing seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "cadmodel/bittmap.h"
#include "cadmodel/ebenen.h"
#include "cadmodel/nutzlast.h"
#include "cadmodel/objektsatz.h"
#include "dialogs/statusbar.h"
#include "dialogskript.h"
#include "meldeprotokoll.h"
#include "minicad/mincad.h"
#include "minicad/mincadklemmbrett.h"
#include "minicadtest.h"
#include "platform/bild.h"
#include "platform/dc.h"
#include "platform/system.h"
#include "platform/textfile.h"
#include "platform/window.h"
#include "plot/kern.h"
#include "plot/texte.h"
#include "util/globale.h"
#include "util/schriftslots.h"
#include "util/stifte.h"

using namespace minicadtest;
using namespace dialogskript;
using namespace plat;

namespace {

// Fixture for the tests below: a window editor with one open drawing, plus helpers that put
// objects into its list. GoogleTest builds a fresh fixture for each TEST_F, so tests share no
// drawing, while the table-driven tests clear theirs between cases with nullsetzen. Two numberings
// meet here: o(i) counts objects from 0, whereas textdialog, objekteditieren and KNobjektnr count
// from 1, so o(0) is object 1 there.
class Bearbeiten : public Fenstereditor {
 protected:
  void SetUp() override {
    Editor::SetUp();
    oeffnen("Bearbeiten");
  }


  // Selects the objects (0-based) in the select mode.
  void waehleaus(std::initializer_list<int32_t> liste) {
    // A selection is three things kept in step: the select mode, janein on the objects and the
    // editor-wide flag. The rotation test reads m->xsel1 to m->ysel2 straight after this helper,
    // so the bounds of the selection have to be up to date when it returns. The helper itself
    // clears no earlier marks; it just adds those in the list.
    m->setzeartcad(MCbewegen_);
    for (int32_t i : liste) o(i).janein = 1;
    m->setes_ist_was_selektiert(true);
    m->getpaint_sel_umriss(false);
  }
  // Adds a text with the defaults of ttexte_mincad apart from its string and position; tests that
  // need a certain size, colour or character set write it to the object afterwards.
  int32_t text(const std::string& s, double x, double y) {
    ttexte_mincad t;
    t.s_s_t = s;
    t.x1 = x;
    t.y1 = y;
    return m->CObjektliste->addtext(t);
  }
  // A 10 by 10 square whose corners run (0, 0), (10, 0), (10, 10), (0, 10). Points are counted
  // from 1, so point 2 is (10, 0); the node test relies on this order. The result is used as a
  // 0-based index for o().
  int32_t quadrat() {
    tpolygon_mincad p;
    for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}, {0.0, 10.0}}) p.pyg.add(x, y);
    return m->CObjektliste->addpolygon(p);
  }
};

}  // namespace

// Walks one deletion through both lists: nothing to undo at first, then delete, undo, redo, and a
// second redo that finds its list empty.
TEST_F(Bearbeiten, DeleteSelectionUndoAndRedo) {
  EXPECT_FALSE(m->undoausfuehren());
  EXPECT_FALSE(m->redoausfuehren());
  linie(*m, 0, 0, 10, 0, 1);
  linie(*m, 0, 5, 10, 5, 1);
  linie(*m, 0, 9, 10, 9, 1);
  // Starts as true so that the false checked below can come only from the call, which has to write
  // the flag even when it deletes nothing.
  bool geloescht = true;
  m->setzeartcad(MCsololinie_);
  EXPECT_FALSE(m->auswahlloeschen(geloescht));
  EXPECT_FALSE(geloescht);
  waehleaus({0, 2});
  ASSERT_TRUE(m->auswahlloeschen(geloescht));
  EXPECT_TRUE(geloescht);
  // Deleting sets geloescht and leaves the objects in the list, so indexes stay valid and o(2) is
  // still the third line. Undo and redo can therefore be checked on the same indexes.
  EXPECT_TRUE(o(0).geloescht && o(2).geloescht);
  EXPECT_FALSE(o(1).geloescht);
  EXPECT_FALSE(m->getes_ist_was_selektiert());
  EXPECT_FALSE(m->gesichert());
  // Two objects deleted together make one undo step, so the single undo below has to bring both
  // back.
  EXPECT_EQ(m->CUndoliste->Count(), 1);
  ASSERT_TRUE(m->undoausfuehren());
  EXPECT_FALSE(o(0).geloescht || o(1).geloescht || o(2).geloescht);
  ASSERT_TRUE(m->redoausfuehren());
  EXPECT_TRUE(o(0).geloescht && o(2).geloescht);
  EXPECT_FALSE(m->redoausfuehren());
}

// Runs the delete dialog over two lines, a text and a polygon. The boxes are named with their
// counts, so a case unticks "2 Linien" or "1 Text" to spare that kind; with a selection the dialog
// counts and deletes just the selected objects.
TEST_F(Bearbeiten, DeleteByKind) {
  struct Fall {
    const char* name;
    bool auswahl;
    std::vector<const char*> abhaken;  // boxes unticked
    std::vector<bool> danach;          // geloescht of line, line, text, polygon
  };
  const std::vector<Fall> faelle = {
      {"all kinds, no selection", false, {}, {true, true, true, true}},
      {"lines kept", false, {"2 Linien"}, {false, false, true, true}},
      {"every box unticked", false, {"2 Linien", "1 Text", "1 Polygon"}, {false, false, false, false}},
      {"selection only", true, {}, {true, false, true, false}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    // Objects and undo steps of the case before must not reach this one: the heading counts
    // objects, and the undo at the end must find this case's deletion or nothing.
    m->nullsetzen();
    linie(*m, 0, 0, 10, 0, 1);
    linie(*m, 0, 5, 10, 5, 1);
    text("T", 1, 1);
    quadrat();
    if (f.auswahl)
      waehleaus({0, 2});
    else
      m->setzeartcad(MCsololinie_);
    // The script is not handed to the editor; while it lives, it answers the dialogs the editor
    // opens, one step for each. What its steps capture by reference has to outlive the call that
    // opens the dialog.
    Skript s;
    std::string kopf;
    std::vector<bool> aktiv;
    s.schritte = {[&](Hwnd dlg) {
      kopf = getWindowText(el(dlg, 1));
      for (const char* b : f.abhaken) klicke(dlg, b);
      klicke(dlg, "&OK");
    }};
    // The return value is false in each of these cases, whether something was deleted or not, so
    // the outcome is read from the objects.
    EXPECT_FALSE(m->loeschdialog());
    EXPECT_EQ(kopf, f.auswahl ? "2 Objekte insgesamt" : "4 Objekte insgesamt");
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(o(i).geloescht, f.danach[size_t(i)]) << i;
    // One step takes the whole deletion back.
    bool etwas = false;
    for (bool b : f.danach) etwas = etwas || b;
    EXPECT_EQ(m->undoausfuehren(), etwas);
    for (int32_t i = 0; i < 4; ++i) EXPECT_FALSE(o(i).geloescht);
  }
}

// Turns a selected line by 90 degrees about the middle of the selection and follows it through
// undo and redo, then shows that turning changes a rectangle's kind.
TEST_F(Bearbeiten, RotateAndUndoAboutTheSameCentre) {
  tvktest::Meldeprotokoll p;
  linie(*m, 0, 0, 10, 0, 1);
  linie(*m, 20, 20, 30, 20, 1);  // not selected
  // Select mode with nothing marked: the command answers with a message, and no script is set up
  // because no dialog is expected.
  m->setzeartcad(MCbewegen_);
  m->objektedrehen();
  ASSERT_EQ(p.meldungen.size(), 1u);
  EXPECT_EQ(p.meldungen[0].text, "Keine Objekte !|");

  waehleaus({0});
  // The centre is taken before turning, since the bounds belong to the selection as it stands now.
  // For the line from (0, 0) to (10, 0) xm is (0 + 10) / 2 = 5.
  const double xm = (m->xsel1 + m->xsel2) / 2, ym = (m->ysel1 + m->ysel2) / 2;
  EXPECT_NEAR(xm, 5.0, 1e-9);
  Skript s;
  s.schritte = {[](Hwnd dlg) {
    tippe(dlg, "Drehwinkel", "90");
    klicke(dlg, "&OK");
  }};
  m->objektedrehen();
  EXPECT_EQ(m->drehwinkel, 90.0);
  const tlinie_mincad& l = *o(0).linie;
  EXPECT_NEAR(l.x1, xm, 1e-9);
  EXPECT_NEAR(l.x2, xm, 1e-9);
  // The absolute value leaves the sense of rotation open: either way the line ends up upright
  // through xm, one end five above the centre and the other five below.
  EXPECT_NEAR(std::fabs(l.y2 - l.y1), 10.0, 1e-9);
  EXPECT_NEAR((l.y1 + l.y2) / 2, ym, 1e-9);
  EXPECT_EQ(o(1).linie->x1, 20.0);
  // Undo is compared with a tolerance because coordinates that were turned and turned back need
  // not be bit for bit the same. A centre taken anew from other bounds would shift the line and
  // fail here.
  ASSERT_TRUE(m->undoausfuehren());
  EXPECT_NEAR(o(0).linie->x1, 0.0, 1e-9);
  EXPECT_NEAR(o(0).linie->y1, 0.0, 1e-9);
  EXPECT_NEAR(o(0).linie->x2, 10.0, 1e-9);
  EXPECT_NEAR(o(0).linie->y2, 0.0, 1e-9);
  ASSERT_TRUE(m->redoausfuehren());
  EXPECT_NEAR(o(0).linie->x1, xm, 1e-9);
  EXPECT_NEAR(o(0).linie->x2, xm, 1e-9);

  // A selected rectangle turns into a polygon; an unselected one stays.
  m->nullsetzen();
  // The last argument of linie picks the kind of object: left out or 0 it is a line, 1 a
  // rectangle. An upright rectangle cannot hold a turned shape, hence the polygon expected below.
  linie(*m, 0, 0, 10, 4, 1, 1);
  linie(*m, 20, 0, 30, 4, 1, 1);
  waehleaus({0});
  // The first script is still alive here; the newer one answers the next dialog. It confirms
  // whatever angle is offered, as only the change of kind matters.
  Skript s2;
  s2.schritte = {[](Hwnd dlg) { klicke(dlg, "&OK"); }};
  m->objektedrehen();
  EXPECT_TRUE(o(0).istpolygon());
  EXPECT_TRUE(o(1).istrechteck());
}

// Checks the refusal without a selection, the two limits of the count, and then the place, order
// and selection of the copies.
TEST_F(Bearbeiten, DuplicateWithinOneToAThousand) {
  tvktest::Meldeprotokoll p;
  m->vervielfaeltigen();
  ASSERT_EQ(p.meldungen.size(), 1u);
  EXPECT_EQ(p.meldungen[0].text, "Kein Objekt markiert !|");
  EXPECT_TRUE(p.meldungen[0].ton);

  linie(*m, 0, 0, 10, 0, 1);
  text("T", 1, 1);
  linie(*m, 0, 9, 10, 9, 1);  // not selected
  waehleaus({0, 1});
  Skript s;
  std::vector<std::string> gezeigt;
  // Makes one dialog step for a given count. The step notes the count offered on opening before it
  // types its own, so gezeigt shows how a refused value was corrected. n is captured by value
  // because the step runs after this function has returned; gezeigt is shared by reference.
  auto anzahl = [&](const std::string& n) {
    return [&gezeigt, n](Hwnd dlg) {
      // An edit is reached as the item that follows its label, so item("Anzahl") + 1 is the field
      // to read.
      gezeigt.push_back(trimmeleerzeichen(getWindowText(el(dlg, item("Anzahl") + 1))));
      tippe(dlg, "Anzahl", n);
      tippe(dlg, "dx", "1");
      tippe(dlg, "dy", "0");
      klicke(dlg, "&OK");
    };
  };
  // A refused count opens the dialog again with the nearest limit. 0 comes back as 1, and 1001
  // comes back as 1000, which is why three steps offer "1", "1" and "1000".
  s.schritte = {anzahl("0"), anzahl("1001"), anzahl("3")};
  m->vervielfaeltigen();
  EXPECT_EQ(gezeigt, (std::vector<std::string>{"1", "1", "1000"}));
  ASSERT_EQ(p.meldungen.size(), 3u);
  EXPECT_EQ(p.meldungen[1].text, "Anzahl <= 0 !|");
  EXPECT_EQ(p.meldungen[2].text, "Anzahl > 1000 !|");
  // Three originals and three copies of two selected objects: 3 + 3 * 2 = 9.
  ASSERT_EQ(m->CObjektliste->Count(), 9);
  // The copies lie in the list copy by copy, not object by object. For k = 2 the line is o(5) and
  // the text o(6), shifted by k times dx, so the line starts at 2 and the text at 1 + 2 = 3.
  for (int32_t k = 1; k <= 3; ++k) {
    const tobjekt_mincad& l = o(3 + 2 * (k - 1));
    const tobjekt_mincad& t = o(4 + 2 * (k - 1));
    ASSERT_TRUE(l.istlinie());
    ASSERT_TRUE(t.isttext());
    EXPECT_EQ(l.linie->x1, k * 1.0);
    EXPECT_EQ(t.texte->x1, 1 + k * 1.0);
    EXPECT_EQ(l.janein, 1);
    EXPECT_EQ(t.janein, 1);
  }
  // The selection moves from the originals to the copies, so a following command acts on the
  // copies.
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(o(i).janein, 0);
  // One undo takes back all six copies. They keep their places in the list and are merely marked
  // deleted.
  ASSERT_TRUE(m->undoausfuehren());
  for (int32_t i = 3; i < 9; ++i) EXPECT_TRUE(o(i).geloescht);
  for (int32_t i = 0; i < 3; ++i) EXPECT_FALSE(o(i).geloescht);
}

// In the style dialog each property has its own "anwenden" box, and a value counts only if its box
// is ticked. The selected text has no line style and is passed over without a message as long as a
// line is there.
TEST_F(Bearbeiten, ChangeStylesOnlyWhatIsTicked) {
  tvktest::Meldeprotokoll p;
  linie(*m, 0, 0, 10, 0, 1);
  linie(*m, 0, 5, 10, 5, 1);
  text("T", 1, 1);
  waehleaus({0, 1, 2});
  Skript s;
  s.schritte = {[](Hwnd dlg) {
    klicke(dlg, "anwenden", 2);  // pen width
    klicke(dlg, "anwenden", 4);  // dash length
    tippe(dlg, "Stiftbreite", "0.7");
    tippe(dlg, "Länge", "2.5");
    // The line kind is chosen without ticking its box; artstrichel staying 0 below shows that the
    // choice alone has no effect.
    waehle(dlg, "durchgezogen", 3);  // not ticked: stays
    klicke(dlg, "&OK");
  }};
  m->stileaendern();
  for (int32_t i = 0; i < 2; ++i) {
    EXPECT_FLOAT_EQ(o(i).linie->penw, 0.7f);
    EXPECT_FLOAT_EQ(o(i).linie->strichellaenge, 2.5f);
    EXPECT_EQ(o(i).linie->artstrichel, 0);
  }
  EXPECT_TRUE(p.meldungen.empty());

  // Sizes with more decimals than their edits' steps are offered as the
  // last selected line holds them and given on unchanged.
  o(1).linie->penw = 0.125f;
  o(1).linie->strichellaenge = 1.25f;
  std::vector<std::string> gezeigt;
  Skript s2;
  s2.schritte = {[&](Hwnd dlg) {
    klicke(dlg, "anwenden", 2);
    klicke(dlg, "anwenden", 4);
    // Read after the boxes are ticked and before OK, while the edits still hold what the dialog
    // itself put there.
    gezeigt = {trimmeleerzeichen(getWindowText(el(dlg, item("Stiftbreite") + 1))),
               trimmeleerzeichen(getWindowText(el(dlg, item("Länge") + 1)))};
    klicke(dlg, "&OK");
  }};
  m->stileaendern();
  EXPECT_EQ(gezeigt, (std::vector<std::string>{"0.125", "1.25"}));
  // The first line goes from 0.7 to 0.125: confirming hands the shown values to every selected
  // line, not just to the one they came from.
  for (int32_t i = 0; i < 2; ++i) {
    EXPECT_EQ(o(i).linie->penw, 0.125f);
    EXPECT_EQ(o(i).linie->strichellaenge, 1.25f);
  }

  // Only a Bezier curve selected: nothing suitable.
  m->nullsetzen();
  tbezier_mincad b;
  m->CObjektliste->addbezier(b);
  waehleaus({0});
  m->stileaendern();
  ASSERT_EQ(p.meldungen.size(), 1u);
  EXPECT_EQ(p.meldungen[0].text, "Kein geeignetes Objekt markiert !|");
}

// Follows the information dialog into its statistics window, then checks what OK stores and that
// Cancel stores nothing.
TEST_F(Bearbeiten, InformationSettingsAndStatistics) {
  linie(*m, 0, 0, 10, 0, 1);
  text("T", 1, 1);
  text("U", 1, 2);
  // One of the two texts is deleted through the undo list, so the statistics must count 2 objects
  // and 1 text, although the list still holds three entries.
  m->CUndoliste->addgeloescht(false, 2, *m->CObjektliste, *m->CRedoliste);
  Skript s;
  std::vector<std::string> statistik;
  s.schritte = {[](Hwnd dlg) {
                  klicke(dlg, "&Objektname");  // on: off
                  klicke(dlg, "&Länge");       // off: on
                  // List entries are counted from 1 while the numbers of decimals start at 0, so
                  // entry 5 stands for 4, the value checked in anzkoordstellen.
                  waehle(dlg, "0|1|2", 5);
                  klicke(dlg, "&Statistik");
                },
                [&](Hwnd dlg) {
                  // The statistics window opens from the first dialog and gets the second step.
                  // Its lines are in the shared list mydiavemo, counted from 1. The outer loop
                  // runs over the wanted endings, so statistik comes out in that order whatever
                  // the order on the screen.
                  for (const char* z : {" Objekte insgesamt", " Linien-Objekte", " Text-Objekte"})
                    for (int32_t i = 1; i <= mydiavemo->getanza(); ++i)
                      if (mydiavemo->a[size_t(i)].stri.find(z) != std::string::npos)
                        statistik.push_back(mydiavemo->a[size_t(i)].stri);
                  klicke(dlg, "&OK");
                }};
  m->infodialog();
  EXPECT_EQ(s.titel.at(0), "Version: 7.10 / 17.02.2010");
  // The ticked additions are held as a sum. Taking off the object name and adding the length
  // leaves 2 + 8 = 10, and the cancelled dialog further down must leave this same 10.
  EXPECT_EQ(m->mitzusatzkoordangabe, 2 + 8);
  EXPECT_EQ(m->anzkoordstellen, 4);
  EXPECT_EQ(statistik, (std::vector<std::string>{"2 Objekte insgesamt", "1 Linien-Objekte", "1 Text-Objekte"}));

  // Cancel stores nothing.
  Skript s2;
  s2.schritte = {[](Hwnd dlg) {
    klicke(dlg, "&x und y");
    klicke(dlg, "&Abbruch");
  }};
  m->infodialog();
  EXPECT_EQ(m->mitzusatzkoordangabe, 2 + 8);
}

// Calls the key handler directly and checks both its effect and its answer, which says whether the
// key was used up. Several keys do their work and still answer false, so a false alone does not
// mean that nothing happened.
TEST_F(Bearbeiten, Keys) {
  linie(*m, 0, 0, 10, 0, 1);
  linie(*m, 0, 5, 10, 5, 1);
  m->setzeartcad(MCbewegen_);
  // Holds the extra keys down just for the one call and lets them go again, so no Ctrl, Alt or
  // Shift reaches the next check. feld is the field of the status bar that shows the layers, with
  // 0 for none.
  auto taste = [&](uint32_t vk, std::initializer_list<int> gehalten, int32_t feld = 0) {
    for (int g : gehalten) setKeyState(g, true);
    const bool r = m->wmkeydown(vk, feld);
    for (int g : gehalten) setKeyState(g, false);
    return r;
  };
  // Delete without a selection (select mode): nothing.
  EXPECT_FALSE(taste(VK_DELETE, {}));
  waehleaus({1});
  EXPECT_TRUE(taste(VK_DELETE, {}));
  EXPECT_TRUE(o(1).geloescht);
  // Undo, redo and a redo with nothing left follow one another here; each line depends on the
  // state the one before has left.
  EXPECT_TRUE(taste(VK_BACK, {VK_MENU}));  // Alt+Backspace: undo
  EXPECT_FALSE(o(1).geloescht);
  EXPECT_TRUE(taste(VK_BACK, {VK_MENU, VK_LSHIFT}));  // with the drawing key: redo
  EXPECT_TRUE(o(1).geloescht);
  EXPECT_FALSE(taste(VK_BACK, {VK_MENU, VK_LSHIFT}));  // nothing left to redo
  // The clipboard keys with Ctrl are never used up.
  for (uint32_t k : {uint32_t('X'), uint32_t('C'), uint32_t('V'), uint32_t('A'), uint32_t(VK_INSERT),
                     uint32_t(VK_DELETE)})
    EXPECT_FALSE(taste(k, {VK_CONTROL}));
  EXPECT_FALSE(taste('Q', {}));

  // Layers: F12 at layer 1 gives 20, with the drawing key the selection
  // layer 0 gives 20; without a status-bar field nothing changes.
  m->aktu_zeichenebene = zeichenebene = 1;
  m->aktu_auswahlebene = auswahlebene = 0;
  // Field 0 blocks the change altogether: the layers themselves stay, not just their display.
  EXPECT_FALSE(taste(VK_F12, {}, 0));
  EXPECT_FALSE(taste(VK_F12, {VK_LSHIFT}, 0));
  EXPECT_EQ(m->aktu_zeichenebene, 1);
  EXPECT_EQ(m->aktu_auswahlebene, 0);
  // F12 counts down and F11 up, each going round at the end. The drawing layer runs from 1 to 20,
  // so 1 goes to 20 and back. The selection layer also has 0, which the status bar shows as
  // "Alle", so there 0 goes to 20 and 20 to 0.
  EXPECT_FALSE(taste(VK_F12, {}, 3));
  EXPECT_EQ(m->aktu_zeichenebene, 20);
  EXPECT_EQ(zeichenebene, 20);
  EXPECT_FALSE(taste(VK_F11, {}, 3));
  EXPECT_EQ(m->aktu_zeichenebene, 1);
  EXPECT_FALSE(taste(VK_F12, {VK_LSHIFT}, 3));
  EXPECT_EQ(m->aktu_auswahlebene, 20);
  EXPECT_EQ(auswahlebene, 20);
  EXPECT_FALSE(taste(VK_F11, {VK_LSHIFT}, 3));
  EXPECT_EQ(m->aktu_auswahlebene, 0);
  EXPECT_EQ(mystatusbar->holetext(3), "CAD-Ebenen: 1 / Alle ");

  // An inactive editor takes no key.
  const int32_t n = linie(*m, 0, 30, 10, 30, 1);
  // Selected while the editor is still active, so that the refused Delete below can only be due to
  // setaktiv(false).
  waehleaus({n});
  m->setaktiv(false);
  EXPECT_FALSE(taste(VK_DELETE, {}));
  EXPECT_FALSE(o(n).geloescht);
}

// In node mode Delete and Insert act on the point under the mouse cursor. wmkeydown gets no
// position, so the test has to move the cursor itself.
TEST_F(Bearbeiten, NodeKeysDeleteAndInsertUnderTheCursor) {
  const int32_t n = quadrat();
  m->setzeartcad(MCknotmove_);
  // The picked object is counted from 1, whereas n is its 0-based index.
  m->KNobjektnr = n + 1;
  // Goes from model coordinates to pixels in the window and from there to the screen, because
  // setCursorPos wants screen coordinates.
  auto zeige = [&](double x, double y) {
    setCursorPos(clientToScreen(haupt, {m->pixelausmodellx(x), m->pixelausmodelly(y)}));
  };
  // This reference is used across deletes, inserts and undos, so they have to change the polygon
  // in place and must not replace the object.
  tschraff& p = o(n).polyg->pyg;
  // Over point 2 (10, 0): Delete removes it, undo puts it back.
  zeige(10, 0);
  // Where the system does not let the cursor be moved, the keys would act on some other spot; the
  // test is then skipped instead of failing.
  if (getCursorPos().x != clientToScreen(haupt, {m->pixelausmodellx(10), 0}).x) GTEST_SKIP() << "no cursor";
  EXPECT_TRUE(m->wmkeydown(VK_DELETE, 0));
  ASSERT_EQ(p.getanz(), 3);
  // With point 2 gone the points behind it move up, so the former point 3 at (10, 10) is now point
  // 2.
  EXPECT_EQ(p.getxwert(2), 10.0);
  EXPECT_EQ(p.getywert(2), 10.0);
  ASSERT_TRUE(m->undoausfuehren());
  ASSERT_EQ(p.getanz(), 4);
  EXPECT_EQ(p.getxwert(2), 10.0);
  EXPECT_EQ(p.getywert(2), 0.0);
  m->KNobjektnr = n + 1;  // undo drops the picked object with the selection
  // Insert after point 2: the midpoint (10, 5) as point 3; undo removes it.
  EXPECT_TRUE(m->wmkeydown(VK_INSERT, 0));
  ASSERT_EQ(p.getanz(), 5);
  EXPECT_EQ(p.getxwert(3), 10.0);
  EXPECT_EQ(p.getywert(3), 5.0);
  ASSERT_TRUE(m->undoausfuehren());
  EXPECT_EQ(p.getanz(), 4);
  // Over empty space Delete falls through (node mode: no selection to delete).
  zeige(50, 40);
  EXPECT_FALSE(m->wmkeydown(VK_DELETE, 0));
  EXPECT_EQ(p.getanz(), 4);
}

// ---------------------------------------------------------------- text dialog

namespace {

// One case of the text dialog: eingabe is what the user does, pruefe checks the drawing and the
// three results of textdialog. With neu a text is placed, without it the existing one is edited,
// and then the case is run a second time with Cancel.
struct Textfall {
  const char* name;
  bool neu;
  Schritt eingabe;
  std::function<void(tmincad&, bool r, bool loeschen, bool abgebrochen)> pruefe;
  // Answers for a colour dialog, should one open. The default keeps them out of the cases that
  // choose no colour.
  std::vector<ColorRef> farben = {};
};

}  // namespace

// Each case: typed values; the result on the objects, the defaults and the
// flags. Cancel of an edit leaves the object exactly as it was.
TEST_F(Bearbeiten, TextDialog) {
  // Item 1 of the dialog is the edit for the text itself. It has no label to search for, so it is
  // addressed by number.
  const auto textfeld = [](Hwnd dlg, const std::string& t) { user::typeText(el(dlg, 1), t); };
  const std::vector<Textfall> faelle = {
      {"new text applied and defaults taken", true,
       [&](Hwnd dlg) {
         textfeld(dlg, "Wand");
         tippe(dlg, "Schriftgröße", "40");
         tippe(dlg, "Winkel", "30");
         klicke(dlg, "&zentriert");
         klicke(dlg, "mit &Kasten");
         klicke(dlg, "&OK");
       },
       [](tmincad& m, bool r, bool l, bool a) {
         EXPECT_TRUE(r && !l && !a);
         // The drawing starts with one text at index 0, so the new one is at index 1, placed at
         // the 7 and 8 given to textdialog.
         ASSERT_EQ(m.CObjektliste->Count(), 2);
         const ttexte_mincad& t = *m.CObjektliste->get(1)->texte;
         EXPECT_EQ(t.s_s_t, "Wand");
         EXPECT_EQ(t.x1, 7.0);
         EXPECT_EQ(t.y1, 8.0);
         // 40 was typed but 33 is taken: the size is limited to 33, and the default taken over
         // from it is the limited value as well.
         EXPECT_EQ(t.gross, 33.0f);
         EXPECT_EQ(t.wink, 30.0f);
         EXPECT_EQ(gettextausrichtung(t.mytbits1), 1);
         EXPECT_EQ(gettextkasten(t.mytbits1), 5);
         EXPECT_EQ(m.aktgross, 33.0);
         EXPECT_EQ(m.aktwink, 30.0);
         // A new text hands its size, angle and flags on as the defaults for the next one. An
         // edited text does so only by "als Standard setzen", as the cases further down show.
         EXPECT_EQ(m.aktlmytbis1, t.mytbits1);
         ASSERT_EQ(m.CUndoliste->Count(), 1);
         m.undoausfuehren();
         EXPECT_TRUE(m.CObjektliste->get(1)->geloescht);
       }},
      {"new text of blanks only is removed", true,
       [&](Hwnd dlg) {
         textfeld(dlg, "   ");
         klicke(dlg, "&OK");
       },
       [](tmincad& m, bool r, bool l, bool a) {
         EXPECT_TRUE(!r && !l && a);
         // A text of blanks leaves the list altogether and is not just marked deleted, so the
         // count is back at 1. No undo step is recorded and the defaults stay.
         EXPECT_EQ(m.CObjektliste->Count(), 1);
         EXPECT_EQ(m.aktgross, 3.0);
         EXPECT_EQ(m.CUndoliste->Count(), 0);
       }},
      {"new text cancelled", true,
       [&](Hwnd dlg) {
         textfeld(dlg, "Wand");
         klicke(dlg, "&Abbruch");
       },
       [](tmincad& m, bool r, bool, bool a) {
         EXPECT_TRUE(!r && a);
         EXPECT_EQ(m.CObjektliste->Count(), 1);
       }},
      {"edit leaves the defaults", false,
       [&](Hwnd dlg) {
         textfeld(dlg, "Pfahl");
         tippe(dlg, "Schriftgröße", "5");
         klicke(dlg, "&fertig");
       },
       [](tmincad& m, bool r, bool l, bool a) {
         EXPECT_TRUE(r && !l && !a);
         EXPECT_EQ(m.CObjektliste->get(0)->texte->s_s_t, "Pfahl");
         EXPECT_EQ(m.CObjektliste->get(0)->texte->gross, 5.0f);
         // The size typed went to the object alone; the default is still the 3.0 set up before the
         // case.
         EXPECT_EQ(m.aktgross, 3.0);
       }},
      {"edit sets the defaults", false,
       [&](Hwnd dlg) {
         tippe(dlg, "Schriftgröße", "6");
         klicke(dlg, "als Standard set&zen");
         klicke(dlg, "&fertig");
       },
       [](tmincad& m, bool, bool, bool) {
         EXPECT_EQ(m.aktgross, 6.0);
         // The pen had 50 and the text 10, so the 10 shows that the colour went from the text to
         // the pen.
         EXPECT_EQ(m.stifte[1].r, 10);
         EXPECT_EQ(m.aktchsetnr, 1);
       }},
      {"edit takes the defaults", false,
       [&](Hwnd dlg) {
         tippe(dlg, "Schriftgröße", "6");
         klicke(dlg, "Stan&dard übernehmen");
         klicke(dlg, "&fertig");
       },
       [](tmincad& m, bool, bool, bool) {
         const ttexte_mincad& t = *m.CObjektliste->get(0)->texte;
         // The typed 6 is replaced by the default 3, and the text takes the pen's 50 in place of
         // its own 10.
         EXPECT_EQ(t.gross, 3.0f);
         EXPECT_EQ(t.ro, m.stifte[1].r);
       }},
      {"edit to the front with colour: no colour dialog", false,
       [&](Hwnd dlg) {
         waehle(dlg, "nicht bewegen", 3);
         klicke(dlg, "Far&be");
       },
       [](tmincad& m, bool r, bool, bool) {
         EXPECT_TRUE(r);
         // Entry 3 of the order list puts the text in front, which in this list means behind the
         // line: the line is now object 0 and the text object 1. The colour stays 10 although the
         // script has a 200 ready.
         EXPECT_EQ(m.CObjektliste->get(0)->art, cl_linie_);
         EXPECT_EQ(m.CObjektliste->get(1)->texte->ro, 10);
       },
       {rgb(200, 0, 0)}},
      {"edit onto layer 4", false, [&](Hwnd dlg) { waehle(dlg, "nicht bewegen", 9); klicke(dlg, "&fertig"); },
       [](tmincad& m, bool r, bool, bool) {
         EXPECT_TRUE(r);
         // Entry 9 of the same list that also holds the order commands stands for layer 4.
         EXPECT_EQ(m.CObjektliste->get(0)->ebene, 4);
       }},
      {"edit deleted", false, [&](Hwnd dlg) { klicke(dlg, "&löschen"); },
       [](tmincad&, bool r, bool l, bool a) { EXPECT_TRUE(r && l && !a); }},
  };
  for (const Textfall& f : faelle) {
    SCOPED_TRACE(f.name);
    // The drawing: a text (colour 10, the pen's 50) and, for an edit, a line above it.
    auto aufbauen = [&] {
      m->nullsetzen();
      m->aktgross = 3.0;
      m->aktwink = 0.0;
      m->aktlmytbis1 = 0;
      m->aktchsetnr = 1;
      m->aktstift = 1;
      m->stifte[1].r = 50;
      text("Alt", 2, 3);
      o(0).texte->ro = 10;
      o(0).texte->chsetnr = 1;
      if (!f.neu) linie(*m, 0, 0, 1, 1, 1);
    };
    // An edit is run again with other values and "Abbruch".
    for (bool abbruch : {false, true}) {
      if (f.neu && abbruch) break;
      aufbauen();
      // Taken after the drawing is set up and before the dialog opens, to compare the object with
      // after Cancel.
      const tobjekt_mincad vorher(o(0));
      Skript s;
      s.farben = f.farben;
      // The second step confirms the dialog should it open again after the first; a case whose
      // first step ends the dialog does not need it.
      s.schritte = {f.eingabe, [](Hwnd dlg) { klicke(dlg, "&fertig"); }};
      if (abbruch)
        s.schritte = {[&](Hwnd dlg) {
          textfeld(dlg, "anders");
          tippe(dlg, "Schriftgröße", "9");
          klicke(dlg, "mit &Kasten");
          klicke(dlg, "&Abbruch");
        }};
      bool loeschen = false, abgebrochen = false;
      // The 1 is the number of the edited object, counted from 1, and 7, 8 the place for a new
      // text. loeschen and abgebrochen are written by the call.
      const bool r = m->textdialog(f.neu, 1, 7, 8, loeschen, abgebrochen);
      if (abbruch) {
        EXPECT_FALSE(r);
        EXPECT_TRUE(abgebrochen);
        EXPECT_TRUE(objektegleich(o(0), vorher));
        EXPECT_EQ(m->CObjektliste->Count(), 2);
      } else {
        f.pruefe(*m, r, loeschen, abgebrochen);
      }
    }
  }
}

// The property dialog of an object with its follow-ups: a change is one undo
// step, no change none; delete, into polygon, order and the defaults.
TEST_F(Bearbeiten, PropertyDialogFollowUps) {
  struct Fall {
    const char* name;
    // Passed on to linie as the kind of object: 0 makes a line, 1 a rectangle.
    int32_t tuep;
    Schritt eingabe;
    std::function<void(tmincad&)> pruefe;
    int32_t schritte;  // undo steps left
  };
  const std::vector<Fall> faelle = {
      {"pen width changed", 0, [](Hwnd h) { tippe(h, "Stiftbreite", "0.7"); klicke(h, "&OK"); },
       [](tmincad& m) {
         EXPECT_FLOAT_EQ(m.CObjektliste->get(0)->linie->penw, 0.7f);
         ASSERT_TRUE(m.undoausfuehren());
         EXPECT_FLOAT_EQ(m.CObjektliste->get(0)->linie->penw, 0.2f);
       },
       1},
      {"nothing changed", 0, [](Hwnd h) { klicke(h, "&OK"); }, [](tmincad&) {}, 0},
      {"cancelled", 0, [](Hwnd h) { tippe(h, "Stiftbreite", "0.7"); klicke(h, "&Abbruch"); },
       [](tmincad& m) { EXPECT_FLOAT_EQ(m.CObjektliste->get(0)->linie->penw, 0.2f); }, 0},
      {"deleted", 0, [](Hwnd h) { klicke(h, "&löschen"); },
       [](tmincad& m) {
         EXPECT_TRUE(m.CObjektliste->get(0)->geloescht);
         ASSERT_TRUE(m.undoausfuehren());
         EXPECT_FALSE(m.CObjektliste->get(0)->geloescht);
       },
       1},
      {"rectangle into polygon", 1, [](Hwnd h) { klicke(h, "in &Polygon umwandeln"); },
       [](tmincad& m) {
         EXPECT_TRUE(m.CObjektliste->get(0)->istpolygon());
         ASSERT_TRUE(m.undoausfuehren());
         EXPECT_TRUE(m.CObjektliste->get(0)->istrechteck());
       },
       1},
      {"to the front", 0, [](Hwnd h) { waehle(h, "nicht bewegen", 3); klicke(h, "&OK"); },
       [](tmincad& m) { EXPECT_EQ(m.CObjektliste->get(0)->linie->y1, 5.0); }, 0},
      {"as default", 0,
       [](Hwnd h) {
         tippe(h, "Stiftbreite", "0.9");
         klicke(h, "als Sta&ndard setzen");
         klicke(h, "&OK");
       },
       [](tmincad& m) {
         // Setting a default reaches two places, the template for new lines and the width of the
         // current pen, and the edited object changes too, hence the one undo step.
         EXPECT_FLOAT_EQ(m.linie_mincad.penw, 0.9f);
         EXPECT_FLOAT_EQ(m.stifte[size_t(m.aktstift)].penwidth, 0.9f);
       },
       1},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    m->nullsetzen();
    linie(*m, 0, 5, 10, 5, 1);
    // linie returns an index from 0, and the + 1 makes it the object number. The other line is
    // drawn first, so the edited one has index 1 until swapnachhinten(nr - 1) puts it at 0, where
    // objekteditieren(1) finds it.
    const int32_t nr = linie(*m, 0, 0, 10, 4, 1, f.tuep) + 1;
    m->CObjektliste->swapnachhinten(nr - 1);  // the edited object first
    Skript s;
    s.schritte = {f.eingabe};
    m->objekteditieren(1);
    // Has to come before pruefe, as several checks run an undo and so change the count.
    EXPECT_EQ(m->CUndoliste->Count(), f.schritte);
    f.pruefe(*m);
  }
}

// A style change of several objects is one undo step that gives each object
// back its own former style, and redo its new one.
TEST_F(Bearbeiten, ChangeStylesOfSeveralObjectsUndoesEachOne) {
  linie(*m, 0, 0, 10, 0, 1);
  linie(*m, 0, 5, 10, 5, 1);
  quadrat();
  linie(*m, 0, 9, 10, 9, 1);  // not selected
  // Three different widths and a colour of its own, so that an undo giving one common style back
  // to all of them, or mixing them up, would show.
  o(0).linie->penw = 0.3f;
  o(1).linie->penw = 0.5f;
  o(1).linie->myrgb = {10, 20, 30};
  o(2).polyg->myumrisstift.penwidth = 0.4f;
  waehleaus({0, 1, 2});
  Skript s;
  s.schritte = {[](Hwnd dlg) {
    klicke(dlg, "anwenden", 2);  // line pen width
    klicke(dlg, "anwenden", 6);  // polygon pen width
    // "Stiftbreite" appears once for lines and once for polygons; the last argument picks the
    // first or the second. The ticks above have to fit: box 2 is for the line's width, box 6 for
    // the polygon's.
    tippe(dlg, "Stiftbreite", "0.7", 1);
    tippe(dlg, "Stiftbreite", "1.1", 2);
    klicke(dlg, "&OK");
  }};
  m->stileaendern();
  ASSERT_EQ(m->CUndoliste->Count(), 1);
  EXPECT_FALSE(m->gesichert());
  // Reads the widths anew at each call, in the order of the objects. The fourth is the unselected
  // line, whose 0.2 has to stay the same throughout.
  auto breiten = [&] {
    return std::vector<float>{o(0).linie->penw, o(1).linie->penw, o(2).polyg->myumrisstift.penwidth,
                              o(3).linie->penw};
  };
  EXPECT_EQ(breiten(), (std::vector<float>{0.7f, 0.7f, 1.1f, 0.2f}));
  ASSERT_TRUE(m->undoausfuehren());
  EXPECT_EQ(breiten(), (std::vector<float>{0.3f, 0.5f, 0.4f, 0.2f}));
  // The colour box was not ticked, so the line's own red of 10 has to come through the change and
  // the undo.
  EXPECT_EQ(o(1).linie->myrgb.r, 10);
  EXPECT_EQ(m->CUndoliste->Count(), 0);
  ASSERT_TRUE(m->redoausfuehren());
  EXPECT_EQ(breiten(), (std::vector<float>{0.7f, 0.7f, 1.1f, 0.2f}));
  // Undoing again after the redo shows that the redo put a complete step back, with the three
  // former widths in it.
  ASSERT_TRUE(m->undoausfuehren());
  EXPECT_EQ(breiten(), (std::vector<float>{0.3f, 0.5f, 0.4f, 0.2f}));

  // OK with nothing ticked changes nothing and records no step.
  Skript s2;
  s2.schritte = {[](Hwnd dlg) { klicke(dlg, "&OK"); }};
  m->stileaendern();
  EXPECT_EQ(m->CUndoliste->Count(), 0);
}

// The clipboard keys work on the editor's clipboard record; with Ctrl they
// are never used up, with the drawing key they answer the command's result.
TEST_F(Bearbeiten, ClipboardKeysAndSelectAll) {
  ASSERT_NE(mymincadklemmbrett, nullptr);
  linie(*m, 10, 10, 20, 10, 1);
  linie(*m, 10, 20, 20, 20, 1);
  auto taste = [&](uint32_t vk, std::initializer_list<int> gehalten) {
    for (int g : gehalten) setKeyState(g, true);
    const bool r = m->wmkeydown(vk, 0);
    for (int g : gehalten) setKeyState(g, false);
    return r;
  };
  // The list's Count includes deleted objects, so a cut does not lower it; this counts the ones
  // still in the drawing.
  auto lebende = [&] {
    int32_t n = 0;
    for (int32_t i = 0; i < m->CObjektliste->Count(); ++i) n += !o(i).geloescht;
    return n;
  };
  waehleaus({0});
  EXPECT_FALSE(taste('C', {VK_CONTROL}));
  EXPECT_TRUE(mymincadklemmbrett->checkklemmbrett());
  EXPECT_FALSE(taste('V', {VK_CONTROL}));
  EXPECT_EQ(m->CObjektliste->Count(), 3);
  // The pasted line is selected and the original is not, so the next command acts on what was
  // pasted.
  EXPECT_EQ(o(2).janein, 1);
  EXPECT_EQ(o(0).janein, 0);
  EXPECT_TRUE(taste(VK_INSERT, {VK_LSHIFT}));  // Shift+Ins pastes
  EXPECT_EQ(m->CObjektliste->Count(), 4);

  // Ctrl+A selects every live object; Ctrl+X cuts them, one undo brings them back.
  EXPECT_FALSE(taste('A', {VK_CONTROL}));
  for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(o(i).janein, 1) << i;
  EXPECT_TRUE(m->getes_ist_was_selektiert());
  // Answers false as the Ctrl keys do, so the cut can be told only from the number of live
  // objects.
  EXPECT_FALSE(taste('X', {VK_CONTROL}));
  EXPECT_EQ(lebende(), 0);
  ASSERT_TRUE(m->undoausfuehren());
  EXPECT_EQ(lebende(), 4);

  // Shift+Del cuts and answers whether it did; Ctrl+Ins copies.
  waehleaus({1});
  // Copying leaves all four objects alive, unlike the cut by Shift+Del that follows.
  EXPECT_FALSE(taste(VK_INSERT, {VK_CONTROL}));
  EXPECT_EQ(lebende(), 4);
  EXPECT_TRUE(taste(VK_DELETE, {VK_LSHIFT}));
  EXPECT_TRUE(o(1).geloescht);
  EXPECT_FALSE(taste(VK_DELETE, {VK_LSHIFT}));  // nothing selected any more
  waehleaus({0});
  // Ctrl+Del also deletes the selection, yet answers false, whereas Delete alone and Shift+Del
  // answer true when they delete something.
  EXPECT_FALSE(taste(VK_DELETE, {VK_CONTROL}));
  EXPECT_TRUE(o(0).geloescht);
}

// Copies of a picture read their file as the original was read, at its page.
TEST_F(Bearbeiten, DuplicateReloadsPictures) {
  tvktest::TempDir dir;
  const std::string pdf = dir.file("plan.pdf");
  // Pictures of 16 by 8 pixels with the alpha in the top byte: opaque white and opaque black. Only
  // the third page is black, so a copy that read the first page would show white.
  const std::vector<uint32_t> weiss(16 * 8, 0xFFFFFFFFu), schwarz(16 * 8, 0xFF000000u);
  ASSERT_TRUE(plat::writeImagePdf(pdf, 16, 8, {weiss.data(), weiss.data(), schwarz.data()}, 72));
  tbittmap b;
  b.dateiname = pdf;
  b.akt_pdf_page = 3;
  b.rb = b.rh = 5;
  m->CObjektliste->addbitmapmit(b);
  linie(*m, 0, 0, 10, 0, 1);
  waehleaus({0, 1});
  Skript s;
  s.schritte = {[](Hwnd dlg) {
    tippe(dlg, "Anzahl", "2");
    klicke(dlg, "&OK");
  }};
  m->vervielfaeltigen();
  ASSERT_EQ(m->CObjektliste->Count(), 6);
  // The original has not been loaded and stays so; vervielfaeltigen reads the file for the copies
  // alone.
  EXPECT_FALSE(o(0).bittmapp->geladen());
  // Picture and line are copied in turn: 2 and 3 are the first copy, 4 and 5 the second, so the
  // pictures are at 2 and 4.
  for (int32_t i : {2, 4}) {
    const tbittmap& k = *o(i).bittmapp;
    EXPECT_EQ(k.akt_pdf_page, 3) << i;
    ASSERT_TRUE(k.geladen()) << i;
    // The mask drops the alpha byte and leaves the colour, which is 0 for black and would be
    // 0xFFFFFF for white.
    EXPECT_EQ(k.inhalt()->grafik->pixel(1, 1) & 0xFFFFFFu, 0u) << i;  // the black third page
  }
}

// ---------------------------------------------------------------- special functions

namespace {

// The points of a polygon object as a plain list counted from 0, though the polygon counts from 1;
// element 3 is therefore point 4. Other kinds of object must not be passed, as polyg is used
// unchecked.
std::vector<std::pair<double, double>> punkte(const tobjekt_mincad& p) {
  std::vector<std::pair<double, double>> v;
  tschraff& s = p.polyg->pyg;
  for (int32_t k = 1; k <= s.getanz(); ++k) v.emplace_back(s.getxwert(k), s.getywert(k));
  return v;
}

// Compares point by point in order, so a polygon that starts at another corner or runs the other
// way round fails. With different counts the ASSERT leaves this helper before any element is read;
// the calling test goes on.
void nahe(const std::vector<std::pair<double, double>>& ist, const std::vector<std::pair<double, double>>& soll) {
  ASSERT_EQ(ist.size(), soll.size());
  for (size_t k = 0; k < ist.size(); ++k) {
    EXPECT_NEAR(ist[k].first, soll[k].first, 1e-9) << k;
    EXPECT_NEAR(ist[k].second, soll[k].second, 1e-9) << k;
  }
}

}  // namespace

// Checks the geometry of the arrow first and then the objects made from it, with and without the
// letter N.
TEST_F(Bearbeiten, NorthArrowPointsAndObjects) {
  tmincad::tpunkt t, l, n, r, b;
  m->nordpfeilverhaeltnis = 0.33;
  m->nordpfeileinbuchtung = 0.2;
  ASSERT_TRUE(m->nordpfeilpunkte(0, 0, 0, 10, 1.0, t, l, n, r, b));
  // The line from (0, 0) to (0, 10) is 10 long. The ratio 0.33 puts the side points 3.3 to either
  // side of the tail, and the notch 0.2 moves the middle of the tail 2 towards the tip, to (0, 2).
  nahe({{t.x, t.y}, {l.x, l.y}, {n.x, n.y}, {r.x, r.y}}, {{0, 10}, {3.3, 0}, {0, 2}, {-3.3, 0}});
  EXPECT_NEAR(b.x, 0.0, 1e-9);
  EXPECT_LT(b.y, 0.0);  // behind the tail
  // Start and end are the same, so there is no direction to draw along, and the call says so.
  EXPECT_FALSE(m->nordpfeilpunkte(1, 1, 1, 1, 1.0, t, l, n, r, b));

  // With the letter: two triangles and "N" turned with the line, selected,
  // in one undo step; the drawing is unsaved.
  m->setzeartcad(MCspezial_);
  m->welchespezialfunktion = 1;
  // Marks the drawing as saved, so that gesichert() being false below is due to the new objects.
  m->objektesave = true;
  ASSERT_TRUE(m->spezialfunktionerzeugen(0, 0, 0, 10));
  ASSERT_EQ(m->CObjektliste->Count(), 3);
  EXPECT_TRUE(o(0).istpolygon() && o(1).istpolygon() && o(2).isttext());
  // The halves of the arrow are two triangles, the first filled black and the second white.
  EXPECT_EQ(o(0).polyg->fuellfarbe.r, 0);
  EXPECT_EQ(o(1).polyg->fuellfarbe.r, 255);
  EXPECT_EQ(o(0).polyg->fuellen, 5);
  EXPECT_EQ(o(0).polyg->schraffieren, 0);
  EXPECT_EQ(o(2).texte->s_s_t, "N");
  EXPECT_FLOAT_EQ(o(2).texte->wink, 180.0f);  // the line's 90 degrees + 90
  EXPECT_FLOAT_EQ(o(2).texte->gross, 15.0f);
  EXPECT_EQ(o(2).texte->mytbits1, 1);
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(o(i).janein, 1);
  EXPECT_EQ(m->artcad, MCbewegen_);
  EXPECT_FALSE(m->gesichert());
  EXPECT_EQ(m->CUndoliste->Count(), 1);
  ASSERT_TRUE(m->undoausfuehren());
  for (int32_t i = 0; i < 3; ++i) EXPECT_TRUE(o(i).geloescht);

  // Without it: two triangles, unselected, and the mode stays for the next one.
  m->nullsetzen();
  m->setzeartcad(MCspezial_);
  // 6 switches the letter off. Without it the arrow stays unselected and the mode is kept, so the
  // next one can be drawn at once.
  m->nordpfeilmitN = 6;
  ASSERT_TRUE(m->spezialfunktionerzeugen(0, 0, 5, 5));
  EXPECT_EQ(m->CObjektliste->Count(), 2);
  EXPECT_EQ(o(0).janein, 0);
  EXPECT_EQ(m->artcad, MCspezial_);
  EXPECT_FALSE(m->spezialfunktionerzeugen(2, 2, 2, 2));  // no line, nothing
  EXPECT_EQ(m->CObjektliste->Count(), 2);
}

// Builds measuring staffs and checks their segments and labels. The segments are 1.0 long, and a
// last part segment is drawn in full: 3.5 gives 4 segments and 5 labels, and 100 is cut off at 15
// segments.
TEST_F(Bearbeiten, MeasuringStaffSegmentsAndLabels) {
  struct Fall {
    const char* name;
    int32_t art;  // 2 free, 3 horizontal, 4 vertical
    double x1, y1, x2, y2, offset;
    // With 5 the labels are heights of the model, rounded outwards to whole segments: from 0.4 to
    // 3.6 they run from 4 down to 0. With 6 they are counted from the offset, so 0.5 gives 0.5,
    // 1.5, 2.5 and 3.5.
    int32_t originalhoehe;
    size_t abschnitte;
    // Left empty, the texts are not compared, just their number.
    std::vector<std::string> marken;
  };
  const std::vector<Fall> faelle = {
      {"horizontal over 3.5", 3, 0, 0, 3.5, 0.3, 0, 6, 4, {"0", "1", "2", "3", "4"}},
      {"with offset 10", 3, 0, 0, 3.5, 0, 10, 6, 4, {"10", "11", "12", "13", "14"}},
      {"at most 15", 2, 0, 0, 100, 0, 0, 6, 15, {}},
      {"vertical, model heights", 4, 1, 0.4, 1.2, 3.6, 0, 5, 4, {"4", "3", "2", "1", "0"}},
      {"vertical, counted", 4, 1, 0, 1, 2.5, 0.5, 6, 3, {"0.5", "1.5", "2.5", "3.5"}},
      // 0.00015 is 1.4999999999999998 ten-thousandths in binary: the half as read rounds up.
      {"offset at a half", 3, 0, 0, 3.5, 0, 0.00015, 6, 4, {"0.0002", "1.0002", "2.0002", "3.0002", "4.0002"}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    m->nullsetzen();
    m->setzeartcad(MCspezial_);
    m->welchespezialfunktion = f.art;
    m->messlattenlaenge = 1.0;
    m->messlattenoffset = f.offset;
    m->messlatteoriginalhoehe = f.originalhoehe;
    ASSERT_TRUE(m->spezialfunktionerzeugen(f.x1, f.y1, f.x2, f.y2));
    size_t polygone = 0;
    std::vector<std::string> marken;
    for (int32_t i = 0; i < m->CObjektliste->Count(); ++i) {
      if (o(i).istpolygon()) {
        // Odd segments black, even ones white.
        EXPECT_EQ(o(i).polyg->fuellfarbe.r, polygone % 2 == 0 ? 0 : 255);
        ++polygone;
      }
      if (o(i).isttext()) marken.push_back(o(i).texte->s_s_t);
      EXPECT_EQ(o(i).janein, 1);
    }
    EXPECT_EQ(polygone, f.abschnitte);
    if (!f.marken.empty()) {
      EXPECT_EQ(marken, f.marken);
    }
    // A label stands at both ends of each segment, with neighbours sharing one, so there is one
    // label more than segments.
    EXPECT_EQ(marken.size(), f.abschnitte + 1);
    // Horizontal and vertical staffs lie on the drawn start.
    const auto erste = punkte(o(0));
    if (f.art == 3) {
      EXPECT_NEAR(erste[0].second, f.y1, 1e-9);
      // The segments come before the labels in the list, so the last one has index abschnitte - 1.
      // Its point 4 lies at the far end, at 4 for a drawn length of 3.5, since the horizontal
      // cases start at x = 0.
      EXPECT_NEAR(punkte(o(int32_t(f.abschnitte) - 1))[3].first, double(f.abschnitte), 1e-9);
    }
    if (f.art == 4) {
      EXPECT_NEAR(erste[0].first, f.x1, 1e-9);
    }
    ASSERT_TRUE(m->undoausfuehren());
    for (int32_t i = 0; i < m->CObjektliste->Count(); ++i) EXPECT_TRUE(o(i).geloescht);
  }
}

// Draws a footing with a wall on it. The drawn line gives only start and width, its height
// difference is dropped, so an end at (2, 0.7) still gives a level base.
TEST_F(Bearbeiten, FoundationPolygon) {
  m->setzeartcad(MCspezial_);
  m->welchespezialfunktion = 5;
  ASSERT_TRUE(m->spezialfunktionerzeugen(0, 0, 2, 0.7));
  ASSERT_EQ(m->CObjektliste->Count(), 1);
  // Eight points: the footing is 2 wide and 0.8 high, the wall stands on its middle from 0.8 to
  // 1.2 and ends at 1.6, twice the height of the footing.
  nahe(punkte(o(0)), {{0, 0}, {2, 0}, {2, 0.8}, {1.2, 0.8}, {1.2, 1.6}, {0.8, 1.6}, {0.8, 0.8}, {0, 0.8}});
  EXPECT_EQ(o(0).polyg->schraffieren, 1);
  EXPECT_EQ(o(0).polyg->fuellfarbe.r, 192);
  EXPECT_EQ(o(0).janein, 0);
  EXPECT_EQ(m->artcad, MCspezial_);
  EXPECT_FALSE(m->gesichert());
  m->fundamentschraffieren = 6;
  ASSERT_TRUE(m->spezialfunktionerzeugen(5, 0, 7, 0));
  EXPECT_EQ(o(1).polyg->schraffieren, 0);
  EXPECT_FALSE(m->spezialfunktionerzeugen(5, 0, 5, 3));  // forced horizontal: no width
}

// The menu and the parameter dialogs: corrections of the typed values,
// the function chosen, cancel.
TEST_F(Bearbeiten, SpecialFunctionDialogs) {
  Skript s;
  s.schritte = {[](Hwnd dlg) { klicke(dlg, "&Nordpfeil"); },
                [](Hwnd dlg) {
                  tippe(dlg, "Einbuchtung", "1.5");
                  klicke(dlg, "mit \"&N\"");  // off: the size is no longer read
                  klicke(dlg, "&OK");
                },
                [](Hwnd dlg) { klicke(dlg, "&Messlatte"); },
                [](Hwnd dlg) {
                  // The choice of model heights is open only to a vertical staff. It is disabled
                  // while the staff is free and becomes enabled as soon as entry 3 is chosen,
                  // without closing the dialog.
                  EXPECT_FALSE(isDlgItemEnabled(dlg, item("mit &Originalhöhen") + 100));
                  tippe(dlg, "Länge der Abschnitte", "0.1");
                  waehle(dlg, "beliebig|", 3);
                  EXPECT_TRUE(isDlgItemEnabled(dlg, item("mit &Originalhöhen") + 100));
                  klicke(dlg, "&OK");
                },
                [](Hwnd dlg) { klicke(dlg, "&Fundament"); },
                [](Hwnd dlg) {
                  tippe(dlg, "Höhe", "1.25");
                  klicke(dlg, "Füllfarbe");
                },
                [](Hwnd dlg) {
                  // After the colour choice the dialog opens again with the height just typed, now
                  // shown with three decimals.
                  EXPECT_EQ(trimmeleerzeichen(getWindowText(el(dlg, item("Höhe") + 1))), "1.250");
                  klicke(dlg, "&Abbruch");
                },
                [](Hwnd dlg) { klicke(dlg, "&Abbruch"); }};
  s.farben = {rgb(10, 20, 30)};
  m->artmesslatte = 1;
  ASSERT_TRUE(m->spezialfunktionen());
  EXPECT_EQ(m->welchespezialfunktion, 1);
  // The typed 1.5 is brought down to the greatest value, 1.0. In the same way the segment length
  // of 0.1 below comes back as the least, 0.2.
  EXPECT_EQ(m->nordpfeileinbuchtung, 1.0);
  EXPECT_EQ(m->nordpfeilmitN, 6);
  ASSERT_TRUE(m->spezialfunktionen());
  EXPECT_EQ(m->messlattenlaenge, 0.2);
  EXPECT_EQ(m->artmesslatte, 3);
  // The kind of staff counts from 1 and the function number is one higher: the vertical staff is
  // kind 3 and function 4.
  EXPECT_EQ(m->welchespezialfunktion, 4);
  // Cancel after a colour choice keeps what that pass read.
  EXPECT_FALSE(m->spezialfunktionen());
  EXPECT_EQ(m->fundamenthoehe, 1.25);
  EXPECT_EQ(m->fundamentfarbe.g, 20);
  EXPECT_EQ(m->welchespezialfunktion, 4);
  EXPECT_FALSE(m->spezialfunktionen());
}

// The three special functions painted, for a look by eye.
TEST_F(Bearbeiten, PictureOfTheSpecialFunctions) {
  const int W = 900, H = 450;
  Hdc dc = createImageDC(W, H);
  // Painting goes to the global aktdc and uses the global sizes that follow, so they are set
  // before grinit and before anything is drawn.
  aktdc = dc;
  clientlinks = clientoben = 0;
  clientbreite = W;
  clienthoehe = H;
  bildschirmbreite = 1920;
  bildschirmhoehe = 1080;
  grundteiler = zoomteiler = 12768.0 / H;
  grinit("", geraet_bildschirm, false, 297.0, 1.0);
  m->initgrundwerte("", 0, 0, 0, 100, 50, 0, 0, 2, 1, 1.0, 1.0, 594, 297, 0, false);
  m->setzeartcad(MCspezial_);
  m->welchespezialfunktion = 1;
  ASSERT_TRUE(m->spezialfunktionerzeugen(12, 10, 12, 40));
  m->welchespezialfunktion = 2;
  m->messlattenbreite = 1.5;
  m->messlattenlaenge = 5;
  m->messlattenschriftgroesse = 7;
  ASSERT_TRUE(m->spezialfunktionerzeugen(30, 10, 60, 30));
  m->welchespezialfunktion = 4;
  m->messlattenlaenge = 5;
  ASSERT_TRUE(m->spezialfunktionerzeugen(90, 3, 90, 44));
  m->welchespezialfunktion = 5;
  m->fundamenthoehe = 6;
  m->fundamentwandbreite = 0.25;
  ASSERT_TRUE(m->spezialfunktionerzeugen(55, 36, 80, 36));
  // Drawn afresh without the selection outlines of the constructions.
  m->allesdeselektieren();
  m->setes_ist_was_selektiert(false);
  deleteDC(dc);
  // A new bitmap, because what the constructions may have drawn on the first one would remain in
  // the picture.
  dc = createImageDC(W, H);
  aktdc = dc;
  m->paint(1);
  std::filesystem::create_directories(TVK_TEST_OUTPUT);
  EXPECT_TRUE(saveDCImage(dc, std::string(TVK_TEST_OUTPUT) + "/mincad_spezialfunktionen.png"));
  // The global is cleared before the bitmap is freed, so that nothing later draws on a deleted
  // one.
  aktdc = nullptr;
  deleteDC(dc);
}

// Icon 142: the mode only after a confirmed choice.
TEST_F(Bearbeiten, SpecialFunctionIcon) {
  m->setzeartcad(MCtext_);
  Skript s;
  s.schritte = {[](Hwnd dlg) { klicke(dlg, "&Abbruch"); },
                [](Hwnd dlg) { klicke(dlg, "&Fundament"); },
                [](Hwnd dlg) { klicke(dlg, "&OK"); }};
  sendMessage(m->hhwndback, WM_COMMAND, 142, 0);
  EXPECT_EQ(m->artcad, MCtext_);
  sendMessage(m->hhwndback, WM_COMMAND, 142, 0);
  EXPECT_EQ(m->artcad, MCspezial_);
  EXPECT_EQ(m->welchespezialfunktion, 5);
  EXPECT_EQ(m->objektname(), "Fundament");
}

// A size that would leave nothing to see, typed into the text dialog, the
// special functions' dialogs or the pens' dialog: the box names the field,
// the dialog stays with what was typed, and "Abbruch" leaves everything as
// it was.
TEST_F(Bearbeiten, NoSizeThatLeavesNothingToSee) {
  // Everything a case can change: the drawing, the special functions'
  // parameters and the pens' sizes.
  const auto werte = [&] {
    return std::tuple(m->nordpfeilverhaeltnis, m->nordpfeilschriftgroesse, m->messlattenbreite,
                      m->messlattenschriftgroesse, m->fundamenthoehe, m->aktrmag, m->aktmybits1);
  };
  const auto objekte = [&] {
    std::vector<tobjekt_mincad> v;
    for (int32_t i = 0; i < m->CObjektliste->Count(); ++i) v.push_back(o(i));
    return v;
  };
  // Different lengths count as different, which also catches a refused new text that stayed in the
  // list.
  const auto gleich = [](const std::vector<tobjekt_mincad>& a, const std::vector<tobjekt_mincad>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!objektegleich(a[i], b[i])) return false;
    return true;
  };
  struct Fall {
    const char* name;
    // Opens the dialog and returns its result, which must be false after the final Cancel. The
    // pens' dialog is called for its effect alone, so its cases return false themselves.
    std::function<bool()> oeffne;
    Schritt eingabe;        // types the value and ends the dialog
    const char* feld;       // the label before the edit
    int k;                  // its k-th appearance
    const char* getippt;
    const char* meldung;
  };
  bool loeschen = false, abgebrochen = false;
  auto textbearbeiten = [&] { return m->textdialog(false, 1, 0, 0, loeschen, abgebrochen); };
  auto neuertext = [&] { return m->textdialog(true, 0, 7, 8, loeschen, abgebrochen); };
  // Makes the step that types one value and presses one button. It captures by value, since the
  // step runs long after this call has returned; the button may also be one that leads on to a
  // colour choice.
  auto tippeundok = [](const char* feld, const char* wert, const char* ok, int k = 1) {
    return [=](Hwnd h) {
      tippe(h, feld, wert, k);
      klicke(h, ok);
    };
  };
  const std::vector<Fall> faelle = {
      {"text size -3", textbearbeiten, tippeundok("Schriftgröße", "-3", "&fertig"), "Schriftgröße", 1, "-3",
       "Schriftgröße <= 0.0 !"},
      {"new text of size 0", neuertext,
       [](Hwnd h) {
         user::typeText(el(h, 1), "Neu");
         tippe(h, "Schriftgröße", "0");
         klicke(h, "&OK");
       },
       "Schriftgröße", 1, "0", "Schriftgröße <= 0.0 !"},
      {"north arrow letter 0", [&] { return m->nordpfeildialog(); }, tippeundok("Schriftgröße", "0", "&OK"),
       "Schriftgröße", 1, "0", "Schriftgröße <= 0.0 !"},
      {"north arrow ratio 0", [&] { return m->nordpfeildialog(); }, tippeundok("Breite / Länge", "0", "&OK"),
       "Breite / Länge", 1, "0", "Breite / Länge = 0.0 !"},
      {"staff width 0", [&] { return m->messlattedialog(); }, tippeundok("Breite", "0", "&OK"), "Breite", 1, "0",
       "Breite = 0.0 !"},
      {"staff labels -1", [&] { return m->messlattedialog(); }, tippeundok("Schriftgröße", "-1", "Füllfarbe"),
       "Schriftgröße", 1, "-1", "Schriftgröße <= 0.0 !"},
      {"footing height 0", [&] { return m->fundamentdialog(); }, tippeundok("Höhe", "0", "&OK"), "Höhe", 1, "0",
       "Höhe = 0.0 !"},
      {"pen arrow size 0", [&] { m->aenderestiftbreiten(); return false; },
       [](Hwnd h) {
         // The size belongs to arrow lines, so the line kind of pen 2 is set to an arrow first,
         // and then the edit next to that list is filled.
         waehle(h, "normale Linie|", 8, 2);  // "Pfeil (Ende)"
         user::typeText(el(h, item("normale Linie|", 2) + 1), "0");
         klicke(h, "&OK");
       },
       "normale Linie|", 2, "0", "Größe <= 0.0 !"},
      // Below what the edit shows: it would show as 0 when opened again.
      {"text size 0.0001", textbearbeiten, tippeundok("Schriftgröße", "0.0001", "&fertig"), "Schriftgröße", 1,
       "0.0001", "Schriftgröße <= 0.0 !"},
      {"pen arrow size 0.0001", [&] { m->aenderestiftbreiten(); return false; },
       [](Hwnd h) {
         waehle(h, "normale Linie|", 8, 2);
         user::typeText(el(h, item("normale Linie|", 2) + 1), "0.0001");
         klicke(h, "&OK");
       },
       "normale Linie|", 2, "0.0001", "Größe <= 0.0 !"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    m->nullsetzen();
    text("Alt", 2, 3);
    o(0).texte->gross = 2.5f;
    const auto vorher = werte();
    const auto vorherobjekte = objekte();
    Skript s;
    // Ready for the case that presses "Füllfarbe", where the size has to be refused before any
    // colour is asked for.
    s.farben = {rgb(1, 2, 3)};
    s.schritte = {[&](Hwnd h) {
      f.eingabe(h);
      // The box is opened and answered within the click on the button, so it is already recorded
      // here, while the dialog is still open.
      ASSERT_EQ(s.boxes.size(), 1u);
      EXPECT_EQ(s.boxes[0].caption, "Fehler");
      EXPECT_EQ(s.boxes[0].text, f.meldung);
      ASSERT_TRUE(isWindow(h)) << "the dialog closed";
      EXPECT_EQ(trimmeleerzeichen(getWindowText(el(h, item(f.feld, f.k) + 1))), f.getippt);
      klicke(h, "&Abbruch");
    }};
    EXPECT_FALSE(f.oeffne());
    // One step used means one opening of the dialog: the refused value kept it open and did not
    // close it and open it anew.
    EXPECT_EQ(s.n, 1u);
    EXPECT_TRUE(werte() == vorher);
    EXPECT_TRUE(gleich(objekte(), vorherobjekte));
  }
  // In range: taken.
  m->nullsetzen();
  text("Alt", 2, 3);
  {
    Skript s;
    s.schritte = {tippeundok("Schriftgröße", "5", "&fertig")};
    EXPECT_TRUE(textbearbeiten());
    EXPECT_TRUE(s.boxes.empty());
    EXPECT_EQ(o(0).texte->gross, 5.0f);
  }

  // A size below the edit's step, as an older file may hold it: shown as
  // itself, and taken back unchanged with the rest of the dialog.
  o(0).texte->gross = 0.004f;
  // The arrow kind has to be set for pen 2, as its size matters only then. aktrmag holds tenths of
  // a millimetre, so 0.3 is shown as 0.03.
  setzelinienart(m->aktmybits1[2], 8);
  m->aktrmag[2] = 0.3f;  // 0.03 mm, pen 2
  std::vector<std::string> gezeigt;
  Skript s;
  // One step for each of the three calls below, in the order text, pens, north arrow. Each notes
  // the small size before confirming.
  s.schritte = {[&](Hwnd h) {
                  gezeigt.push_back(trimmeleerzeichen(getWindowText(el(h, item("Schriftgröße", 1) + 1))));
                  tippe(h, "Winkel", "30");
                  klicke(h, "&fertig");
                },
                [&](Hwnd h) {
                  gezeigt.push_back(trimmeleerzeichen(getWindowText(el(h, item("normale Linie|", 2) + 1))));
                  klicke(h, "&OK");
                },
                [&](Hwnd h) {
                  gezeigt.push_back(trimmeleerzeichen(getWindowText(el(h, item("Schriftgröße", 1) + 1))));
                  klicke(h, "&OK");
                }};
  m->nordpfeilschriftgroesse = 0.03;
  EXPECT_TRUE(textbearbeiten());
  m->aenderestiftbreiten();
  m->nordpfeildialog();
  EXPECT_TRUE(s.boxes.empty());
  EXPECT_EQ(gezeigt, (std::vector<std::string>{"0.004", "0.03", "0.03"}));
  EXPECT_FLOAT_EQ(float(m->nordpfeilschriftgroesse), 0.03f);
  EXPECT_EQ(o(0).texte->gross, 0.004f);
  // The changed angle shows that the dialog really was taken over, so the size of 0.004 next to it
  // went through OK and not through Cancel.
  EXPECT_EQ(o(0).texte->wink, 30.0f);
  EXPECT_FLOAT_EQ(m->aktrmag[2], 0.3f);
}

// A size with more decimals than its edit's step, typed into each size edit
// of the object dialogs and kept by the drawing's or the pens' file (the
// special functions keep theirs only while the program runs): opened again,
// the dialog shows it with its decimals, and OK without an edit leaves it
// exactly as it was.
TEST_F(Bearbeiten, ASizeShowsItsDecimalsAndComesBackUnchanged) {
  const std::string bild = ordner.file("bild.ppm"), zeichnung = ordner.file("groessen.mcd"),
                    stiftdatei = ordner.file("stifte.std");
  {
    std::ofstream f(bild, std::ios::binary);
    // A binary PPM picture of 4 by 2 pixels with three bytes each, hence the 24 bytes after the
    // header.
    f << "P6\n4 2\n255\n" << std::string(24, '\x60');
  }
  bool loeschen = false, alsstandard = false, getstandard = false, inpolywand = false, abgebrochen = false;
  int32_t hinvor = 0;
  auto objektdialog = [&] {
    o(0).edit(nullptr, "[mm]", "[mm]", 1.0, loeschen, alsstandard, getstandard, inpolywand, hinvor, 0);
  };
  // Saves the drawing, clears it and loads it again, so the object afterwards holds what the file
  // keeps. The writing file is closed before the same name is opened for reading, and nullsetzen
  // makes sure that the one object counted is the loaded one.
  auto zeichnungneu = [&] {
    {
      TextFile d;
      d.create(zeichnung);
      ASSERT_TRUE(m->save(d, false));
      d.close();
    }
    m->nullsetzen();
    TextFile d;
    d.openRead(zeichnung);
    ASSERT_TRUE(m->load(d, false, false, false, true));
    ASSERT_EQ(m->CObjektliste->Count(), 1);
  };
  auto stifteneu = [&] {
    {
      TextFile d;
      d.create(stiftdatei);
      m->savestandardwerte(d);
      d.close();
    }
    // A value no case uses: if loading did not bring the arrow size back, the 99 would remain and
    // fail the comparison.
    m->aktrmag[2] = 99.0f;
    TextFile d;
    d.openRead(stiftdatei);
    m->loadstandardwerte(d, true);
  };
  auto neu = [&] { m->nullsetzen(); };
  struct Fall {
    const char* name;
    std::function<void()> anlegen;  // the object or setting the dialog edits
    std::function<void()> oeffne;
    const char* feld;
    int k;
    const char* ok;
    int stellen;                        // the decimals the edit shows at least
    std::function<double()> wert;       // the size as held
    std::function<void()> sichernladen;  // empty: no file keeps it
    // Sizes the edit takes (some hold a least value).
    std::vector<std::string> werte = {"0.06", "0.35", "1.25"};
    // Most edits follow the item named in feld. The pens' width edit stands before its list, so
    // that case uses -1.
    int versatz = 1;  // the edit's item after the one named feld
  };
  // The first set is for edits with a least value of 0.1, which would refuse 0.06. The second has
  // three decimals, one more than the two that most of its edits show.
  const std::vector<std::string> ab01 = {"0.35", "1.25"}, dreistellig = {"0.125", "0.35", "1.375"};
  // The settings decide which edits are in use: schraffur 1 is a hatch of lines, 2 one of letters,
  // 0 none, and umriss is 5 with an outline and 6 without.
  auto polygon = [&](uint8_t schraffur, uint8_t umriss) {
    neu();
    quadrat();
    o(0).polyg->schraffieren = schraffur;
    o(0).polyg->mitumriss = umriss;
  };
  auto spline = [&](uint8_t schraffur) {
    neu();
    tbezier_mincad b;
    // Row 0 holds x and row 1 holds y, which gives the zigzag (0, 0), (1, 1), (2, 0), (3, 1).
    for (int k = 0; k < 4; ++k) {
      b.xy[0][k] = k;
      b.xy[1][k] = k % 2;
    }
    b.bezschraffieren = schraffur;
    b.mitumriss = 5;
    m->CObjektliste->addbezier(b);
  };
  auto hatchstift = [&] { return double(o(0).polyg->myschraffstift.penwidth); };
  const std::vector<Fall> faelle = {
      {"text", [&] { neu(); text("Probe", 2, 3); },
       [&] { m->textdialog(false, 1, 0, 0, loeschen, abgebrochen); }, "Schriftgröße", 1, "&fertig", 1,
       [&] { return double(o(0).texte->gross); }, zeichnungneu},
      {"text, object dialog", [&] { neu(); text("Probe", 2, 3); }, objektdialog, "Schriftgröße", 1, "&OK", 1,
       [&] { return double(o(0).texte->gross); }, zeichnungneu},
      {"line arrow",
       [&] {
         neu();
         linie(*m, 0, 0, 3, 4, 1);
         setzelinienart(o(0).linie->mybits1, 7);
         // rmag holds tenths of a millimetre: 30 is an arrow of 3 mm, and the case divides by 10
         // to compare with the typed size.
         o(0).linie->rmag = 30.0f;
       },
       objektdialog, "Größe", 1, "&OK", 1, [&] { return double(o(0).linie->rmag) / 10.0; }, zeichnungneu},
      {"circle radius", [&] { neu(); linie(*m, 1, 1, 3, 1, 1, 3); }, objektdialog, "Radius", 1, "&OK", 3,
       [&] { return o(0).linie->x2 - o(0).linie->x1; }, zeichnungneu},
      {"pen arrow size", [&] { setzelinienart(m->aktmybits1[2], 8); }, [&] { m->aenderestiftbreiten(); },
       "normale Linie|", 2, "&OK", 1, [&] { return double(m->aktrmag[2]) / 10.0; }, stifteneu},
      {"north arrow letter", [&] { m->nordpfeilmitN = 5; }, [&] { m->nordpfeildialog(); }, "Schriftgröße", 1, "&OK",
       1, [&] { return m->nordpfeilschriftgroesse; }, {}},
      {"north arrow ratio", [] {}, [&] { m->nordpfeildialog(); }, "Breite / Länge", 1, "&OK", 3,
       [&] { return m->nordpfeilverhaeltnis; }, {}},
      {"staff width", [] {}, [&] { m->messlattedialog(); }, "Breite", 1, "&OK", 3,
       [&] { return m->messlattenbreite; }, {}},
      {"staff labels", [&] { m->messlattenbeschriften = 5; }, [&] { m->messlattedialog(); }, "Schriftgröße", 1,
       "&OK", 1, [&] { return m->messlattenschriftgroesse; }, {}},
      {"foundation height", [] {}, [&] { m->fundamentdialog(); }, "Höhe", 1, "&OK", 3,
       [&] { return m->fundamenthoehe; }, {}},
      {"picture width",
       [&] {
         neu();
         tbittmap b;
         ASSERT_TRUE(b.ladedatei(bild, 1, 100));
         b.rb = 10;
         b.rh = 5;
         m->CObjektliste->addbitmapmit(b);
       },
       [&] { o(0).bittmapp->positioniere(hinvor, 1); }, "Breite:", 1, "&OK", 3,
       [&] { return o(0).bittmapp->rb; }, zeichnungneu},
      {"diagram bar width", [&] { neu(); m->CObjektliste->adddiagramm(); },
       [&] {
         o(0).diagramm->myedit(false, nullptr, "[mm]", "[mm]", 1.0, loeschen, alsstandard, getstandard, hinvor, 1, 0);
       },
       "Balkenbreite", 1, "&fertig", 3, [&] { return o(0).diagramm->a.balkenbreite; }, zeichnungneu},
      {"diagram line width",
       [&] {
         neu();
         m->CObjektliste->adddiagramm();
         // Type 2 is the one for which the line width is tested; the case before leaves the type
         // as created and edits the bar width.
         o(0).diagramm->a.artdesdiagramms = 2;
       },
       [&] {
         o(0).diagramm->myedit(false, nullptr, "[mm]", "[mm]", 1.0, loeschen, alsstandard, getstandard, hinvor, 1, 0);
       },
       "Linienbreite", 1, "&fertig", 2, [&] { return double(o(0).diagramm->a.linienstift.penwidth); }, zeichnungneu,
       dreistellig},
      {"line pen width", [&] { neu(); linie(*m, 0, 0, 3, 4, 1); }, objektdialog, "Stiftbreite", 1, "&OK", 2,
       [&] { return double(o(0).linie->penw); }, zeichnungneu, dreistellig},
      {"line dash length", [&] { neu(); linie(*m, 0, 0, 3, 4, 1); }, objektdialog, "Länge [mm]", 1, "&OK", 1,
       [&] { return double(o(0).linie->strichellaenge); }, zeichnungneu},
      {"polygon hatch spacing", [&] { polygon(1, 6); }, objektdialog, "Abstand", 1, "&OK", 1,
       [&] { return o(0).polyg->schraffstrichelung.abstd; }, zeichnungneu, ab01},
      {"polygon hatch pen", [&] { polygon(1, 6); }, objektdialog, "Stiftbreite", 1, "&OK", 1, hatchstift,
       zeichnungneu},
      {"polygon hatch dash", [&] { polygon(1, 6); }, objektdialog, "Länge [mm]", 1, "&OK", 1,
       [&] { return double(o(0).polyg->schraffstrichelung.lstrich); }, zeichnungneu, ab01},
      {"polygon hatch letters", [&] { polygon(2, 6); }, objektdialog, "Größe", 1, "&OK", 2,
       [&] { return double(o(0).polyg->rmag); }, zeichnungneu, dreistellig},
      {"polygon outline pen", [&] { polygon(0, 5); }, objektdialog, "Stiftbreite", 2, "&OK", 1,
       [&] { return double(o(0).polyg->myumrisstift.penwidth); }, zeichnungneu},
      {"polygon outline dash", [&] { polygon(0, 5); }, objektdialog, "Länge [mm]", 2, "&OK", 1,
       [&] { return double(o(0).polyg->rahmlstrich); }, zeichnungneu, ab01},
      {"spline hatch spacing", [&] { spline(1); }, objektdialog, "Abstand", 1, "&OK", 1,
       [&] { return o(0).bezier->schraffstrichelung.abstd; }, zeichnungneu, ab01},
      {"spline hatch pen", [&] { spline(1); }, objektdialog, "Stiftbreite", 1, "&OK", 1,
       [&] { return double(o(0).bezier->myschraffstift.penwidth); }, zeichnungneu},
      {"spline hatch dash", [&] { spline(1); }, objektdialog, "Länge [mm]", 1, "&OK", 1,
       [&] { return double(o(0).bezier->schraffstrichelung.lstrich); }, zeichnungneu, ab01},
      {"spline hatch letters", [&] { spline(2); }, objektdialog, "Größe", 1, "&OK", 1,
       [&] { return double(o(0).bezier->rmag); }, zeichnungneu},
      {"spline outline pen", [&] { spline(0); }, objektdialog, "Stiftbreite", 2, "&OK", 1,
       [&] { return double(o(0).bezier->myumrisstift.penwidth); }, zeichnungneu},
      {"spline outline dash", [&] { spline(0); }, objektdialog, "Länge [mm]", 2, "&OK", 1,
       [&] { return double(o(0).bezier->strichellaenge); }, zeichnungneu, ab01},
      {"table heading", [&] { neu(); m->CObjektliste->addtabelle(); },
       [&] { o(0).tabelle->grunddaten("[mm]", "[mm]", 0); }, "Schriftgröße (Bezeichnung)", 1, "&OK", 1,
       [&] { return o(0).tabelle->rmagueb / 10.0; }, zeichnungneu, dreistellig},
      {"table cells", [&] { neu(); m->CObjektliste->addtabelle(); },
       [&] { o(0).tabelle->grunddaten("[mm]", "[mm]", 0); }, "Schriftgröße (Tabelle)", 1, "&OK", 1,
       [&] { return o(0).tabelle->rmagtab / 10.0; }, zeichnungneu, dreistellig},
      {"pen width", [] {}, [&] { m->aenderestiftbreiten(); }, "durchgezogen|", 2, "&OK", 2,
       [&] { return double(m->stifte[2].penwidth); }, stifteneu, dreistellig, -1},
      {"pen dash length", [] {}, [&] { m->aenderestiftbreiten(); }, "durchgezogen|", 2, "&OK", 1,
       [&] { return double(m->aktstrichellaenge[2]); }, stifteneu},
  };
  for (const Fall& f : faelle) {
    for (const std::string& groesse : f.werte) {
      SCOPED_TRACE(std::string(f.name) + " " + groesse);
      f.anlegen();
      {
        Skript s;
        s.schritte = {[&](Hwnd h) {
          user::typeText(el(h, item(f.feld, f.k) + f.versatz), groesse);
          klicke(h, f.ok);
        }};
        f.oeffne();
        // Without this step nothing was typed and the comparisons below would mean nothing, so the
        // test stops here.
        ASSERT_EQ(s.n, 1u);
        EXPECT_TRUE(s.boxes.empty());
      }
      double getippt = 0;
      ASSERT_TRUE(textzureell(groesse, getippt, false));
      EXPECT_NEAR(f.wert(), getippt, 1e-6) << "taken";
      if (f.sichernladen) f.sichernladen();
      // Taken after the round through the file, as this is the value the unchanged OK must give
      // back.
      const double vorher = f.wert();
      EXPECT_NEAR(vorher, getippt, 1e-6) << "kept by the file";
      std::string gezeigt;
      Skript s;
      s.schritte = {[&](Hwnd h) {
        gezeigt = trimmeleerzeichen(getWindowText(el(h, item(f.feld, f.k) + f.versatz)));
        klicke(h, f.ok);
      }};
      f.oeffne();
      EXPECT_TRUE(s.boxes.empty());
      std::string erwartet = groesse;
      // The edit shows at least f.stellen decimals and more if the value has them. "0.35" with 3
      // gets one zero and becomes "0.350"; "0.125" with 2 gets none and stays.
      const int stellen = int(groesse.size() - groesse.find('.') - 1);
      erwartet.append(size_t(std::max(0, f.stellen - stellen)), '0');
      EXPECT_EQ(gezeigt, erwartet);
      // Exact on purpose: a value read back from the shown text could differ in its last bits from
      // the one held, so an untouched edit has to leave the held value alone.
      EXPECT_EQ(f.wert(), vorher);
    }
  }
}

namespace {

// Reads in binary so that line ends are compared as they are. A file that cannot be opened gives
// an empty string.
std::string dateiinhalt(const std::string& name) {
  std::ifstream f(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

}  // namespace

// Every object dialog confirmed unchanged gives back each value as the object
// holds it: positions and sizes with more decimals than their edits show
// leave the drawing file byte for byte as it was.
TEST_F(Bearbeiten, AnUnchangedOkLeavesTheFileAsItWas) {
  const std::string bild = ordner.file("bild.ppm"), vorher = ordner.file("vorher.mcd"),
                    nachher = ordner.file("nachher.mcd");
  {
    std::ofstream f(bild, std::ios::binary);
    f << "P6\n4 2\n255\n" << std::string(24, '\x60');
  }
  bool loeschen = false, alsstandard = false, getstandard = false, inpolywand = false, abgebrochen = false;
  int32_t hinvor = 0;
  auto speichern = [&](const std::string& name) {
    TextFile d;
    d.create(name);
    ASSERT_TRUE(m->save(d, false));
    d.close();
  };
  auto objektdialog = [&](int x_als_datum) {
    // x_als_datum is copied into the returned function, because the parameter is gone by the time
    // the dialog opens; the flags are shared by reference and live as long as the test.
    return [&, x_als_datum] {
      o(0).edit(nullptr, "[m]", "[m]", 1.0, loeschen, alsstandard, getstandard, inpolywand, hinvor, x_als_datum);
    };
  };
  auto knoten = [&](int32_t nr) { return [&, nr] { o(0).editknot(nullptr, nr, "[m]", "[m]", 0); }; };
  auto neu = [&] { m->nullsetzen(); };
  auto mitlinie = [&](int32_t tuep) {
    return [&, tuep] {
      neu();
      // Large, negative and very small coordinates, each with more digits than the edits show, so
      // that a rounding in any of the four would be seen.
      linie(*m, 49.5465225, -12.34567891, 293.789944, 0.000123456789, 1, tuep);
      o(0).linie->penw = 0.12345f;
      o(0).linie->strichellaenge = 1.37f;
      o(0).linie->artstrichel = 2;
    };
  };
  auto mittext = [&] {
    neu();
    text("Probe", 12.34567, -3.21049);
    o(0).texte->gross = 2.57f;
    o(0).texte->wink = 12.345f;
  };
  auto mitpolygon = [&] {
    neu();
    tpolygon_mincad p;
    for (auto [x, y] : {std::pair{0.1234567, 0.0}, {10.7654321, 0.5}, {10.0, 10.123456789}})
      p.pyg.add(x, y);
    p.schraffieren = 1;
    p.mitumriss = 5;
    p.schraffstrichelung.abstd = 1.234567;
    p.schraffstrichelung.lstrich = 2.345678f;
    p.rahmlstrich = 0.4567891f;
    m->CObjektliste->addpolygon(p);
  };
  auto mitspline = [&] {
    neu();
    tbezier_mincad b;
    for (int k = 0; k < 4; ++k) {
      b.xy[0][k] = k + 0.123456789;
      b.xy[1][k] = (k % 2) * 7.654321;
    }
    b.bezschraffieren = 1;
    b.mitumriss = 5;
    b.schraffstrichelung.abstd = 1.234567;
    b.strichellaenge = 0.4567891f;
    m->CObjektliste->addbezier(b);
  };
  auto mittabelle = [&] {
    neu();
    m->CObjektliste->addtabelle();
    o(0).tabelle->xleg = 293.789944;
    o(0).tabelle->yleg = -47.1234567;
    o(0).tabelle->rmagueb = 3.456789;
  };
  auto mitbild = [&] {
    neu();
    tbittmap b;
    ASSERT_TRUE(b.ladedatei(bild, 1, 100));
    b.rx = 12.3456789;
    b.ry = -7.654321;
    b.rb = 10.1234567;
    b.rh = 3.7654321;
    m->CObjektliste->addbitmapmit(b);
  };
  auto mitdiagramm = [&] {
    neu();
    m->CObjektliste->adddiagramm();
    o(0).diagramm->links = 12.3456789;
    o(0).diagramm->oben = 98.7654321;
  };
  struct Fall {
    const char* name;
    std::function<void()> anlegen;
    std::function<void()> oeffne;
    const char* ok;
  };
  const std::vector<Fall> faelle = {
      {"line", mitlinie(0), objektdialog(0), "&OK"},
      {"line, x as a date", mitlinie(0), objektdialog(5), "&OK"},
      {"rectangle", mitlinie(1), objektdialog(0), "&OK"},
      {"filled circle", mitlinie(4), objektdialog(0), "&OK"},
      {"line's end point", mitlinie(0), knoten(2), "&OK"},
      {"text", mittext, objektdialog(0), "&OK"},
      {"text, x as a date", mittext, objektdialog(5), "&OK"},
      {"text in the text dialog", mittext, [&] { m->textdialog(false, 1, 0, 0, loeschen, abgebrochen); },
       "&fertig"},
      {"polygon", mitpolygon, objektdialog(0), "&OK"},
      {"polygon point", mitpolygon, knoten(2), "&OK"},
      {"spline", mitspline, objektdialog(0), "&OK"},
      {"spline point", mitspline, knoten(1), "&OK"},
      {"table", mittabelle, [&] { o(0).tabelle->grunddaten("[m]", "[m]", 0); }, "&OK"},
      {"picture", mitbild, [&] { o(0).bittmapp->positioniere(hinvor, 1); }, "&OK"},
      {"diagram", mitdiagramm,
       [&] {
         o(0).diagramm->myedit(false, nullptr, "[m]", "[m]", 1.0, loeschen, alsstandard, getstandard, hinvor, 1, 0);
       },
       "&fertig"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    f.anlegen();
    // The object as the file keeps it.
    speichern(vorher);
    m->nullsetzen();
    {
      TextFile d;
      d.openRead(vorher);
      ASSERT_TRUE(m->load(d, false, false, false, true));
    }
    ASSERT_EQ(m->CObjektliste->Count(), 1);
    Skript s;
    s.schritte = {[&](Hwnd h) { klicke(h, f.ok); }};
    f.oeffne();
    EXPECT_EQ(s.n, 1u);
    EXPECT_TRUE(s.boxes.empty());
    speichern(nachher);
    EXPECT_EQ(dateiinhalt(nachher), dateiinhalt(vorher));
  }
}

// A value typed with more decimals than the drawing file keeps is taken as
// the file will keep it, and the dialog shows it so.
TEST_F(Bearbeiten, ATypedValueIsTakenAsTheFileKeepsIt) {
  bool loeschen = false, alsstandard = false, getstandard = false, inpolywand = false;
  int32_t hinvor = 0;
  auto objektdialog = [&] {
    o(0).edit(nullptr, "[m]", "[m]", 1.0, loeschen, alsstandard, getstandard, inpolywand, hinvor, 0);
  };
  struct Fall {
    const char* name;
    bool istext;
    const char* feld;
    int k;
    const char* getippt;
    // 1.255 becomes 1.25 and not 1.26, because the nearest binary number lies just below the half.
    // -0.00005 becomes -0.0001, the half going away from zero.
    const char* gehalten;
    std::function<double()> wert;
  };
  const std::vector<Fall> faelle = {
      {"line dash length", false, "Länge [mm]", 1, "1.255", "1.25",
       [&] { return double(o(0).linie->strichellaenge); }},
      {"line pen width", false, "Stiftbreite", 1, "0.1234567", "0.12346", [&] { return double(o(0).linie->penw); }},
      {"text size", true, "Schriftgröße", 1, "1.255", "1.25", [&] { return double(o(0).texte->gross); }},
      {"text x", true, "x", 1, "1.234567", "1.2346", [&] { return o(0).texte->x1; }},
      {"text y", true, "y", 1, "-0.00005", "-0.0001", [&] { return o(0).texte->y1; }},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    m->nullsetzen();
    if (f.istext)
      text("Probe", 2, 3);
    else
      linie(*m, 0, 0, 3, 4, 1);
    {
      Skript s;
      s.schritte = {[&](Hwnd h) {
        tippe(h, f.feld, f.getippt, f.k);
        klicke(h, "&OK");
      }};
      objektdialog();
      EXPECT_TRUE(s.boxes.empty());
    }
    double erwartet = 0;
    ASSERT_TRUE(textzureell(f.gehalten, erwartet, false));
    // The tolerance allows for sizes held as float, such as 0.12346, which is not exact in binary;
    // it is still far smaller than the last decimal kept.
    EXPECT_NEAR(f.wert(), erwartet, 1e-7);
    std::string gezeigt;
    Skript s;
    s.schritte = {[&](Hwnd h) {
      gezeigt = trimmeleerzeichen(getWindowText(el(h, item(f.feld, f.k) + 1)));
      // Cancel, since this second opening is there only to read the edit.
      klicke(h, "&Abbruch");
    }};
    objektdialog();
    EXPECT_EQ(gezeigt, f.gehalten);
  }
}

// A value below a field's least is refused with the field's range named and
// the dialog left open with what was typed; nothing is changed. A Bezier
// curve hatched with lines enables no letter size, which its hatch does not use.
TEST_F(Bearbeiten, AValueBelowTheLeastIsRefused) {
  bool loeschen = false, alsstandard = false, getstandard = false, inpolywand = false;
  int32_t hinvor = 0;
  auto objektdialog = [&] {
    o(0).edit(nullptr, "[m]", "[m]", 1.0, loeschen, alsstandard, getstandard, inpolywand, hinvor, 0);
  };
  auto polygon = [&] {
    m->nullsetzen();
    quadrat();
    o(0).polyg->schraffieren = 1;
    o(0).polyg->mitumriss = 5;
  };
  auto spline = [&] {
    m->nullsetzen();
    tbezier_mincad b;
    for (int k = 0; k < 4; ++k) {
      b.xy[0][k] = k;
      b.xy[1][k] = k % 2;
    }
    b.bezschraffieren = 1;
    b.mitumriss = 5;
    m->CObjektliste->addbezier(b);
  };
  struct Fall {
    const char* name;
    std::function<void()> anlegen;
    std::function<void()> oeffne;
    const char* feld;
    int k;
    const char* meldung;
  };
  const std::vector<Fall> faelle = {
      {"polygon hatch spacing", polygon, objektdialog, "Abstand", 1, "Abstand [mm] >= 0.1"},
      {"polygon hatch dash", polygon, objektdialog, "Länge [mm]", 1, "Länge [mm] >= 0.1"},
      {"polygon outline dash", polygon, objektdialog, "Länge [mm]", 2, "Länge [mm] >= 0.1"},
      {"spline hatch spacing", spline, objektdialog, "Abstand", 1, "Abstand [mm] >= 0.1"},
      {"spline outline dash", spline, objektdialog, "Länge [mm]", 2, "Länge [mm] >= 0.1"},
      {"table heading", [&] { m->nullsetzen(); m->CObjektliste->addtabelle(); },
       [&] { o(0).tabelle->grunddaten("[m]", "[m]", 0); }, "Schriftgröße (Bezeichnung)", 1,
       "Schriftgröße (Bezeichnung) [mm] >= 0.1"},
      {"table cells", [&] { m->nullsetzen(); m->CObjektliste->addtabelle(); },
       [&] { o(0).tabelle->grunddaten("[m]", "[m]", 0); }, "Schriftgröße (Tabelle)", 1,
       "Schriftgröße (Tabelle) [mm] >= 0.1"},
  };
  for (const Fall& f : faelle) {
    // 0.0999 would round to 0.1 at one decimal, so it shows that the typed value itself is
    // compared with the least and not a rounded one.
    for (const char* wert : {"0.06", "0.0999", "-1"}) {
      SCOPED_TRACE(std::string(f.name) + " " + wert);
      f.anlegen();
      // The object is written out as its record values, one on each line, so that one comparison
      // covers all the fields of the record and a failure shows which one changed.
      const std::string davor = [&] {
        std::vector<std::string> z = objektsatzwerte(o(0), {});
        std::string t;
        for (const auto& s : z) t += s + "\n";
        return t;
      }();
      Skript s;
      s.schritte = {[&](Hwnd h) {
        tippe(h, f.feld, wert, f.k);
        klicke(h, "&OK");
        ASSERT_EQ(s.boxes.size(), 1u);
        EXPECT_EQ(s.boxes[0].caption, "Hinweis");
        EXPECT_EQ(s.boxes[0].text, "Fehlerhafte Eingabe !\r" + std::string(f.meldung));
        ASSERT_TRUE(isWindow(h)) << "the dialog closed";
        // The edit still holds the refused text, so the user can correct it; it is neither cleared
        // nor raised to the least.
        EXPECT_EQ(trimmeleerzeichen(getWindowText(el(h, item(f.feld, f.k) + 1))), wert);
        klicke(h, "&Abbruch");
      }};
      f.oeffne();
      EXPECT_EQ(s.n, 1u);
      std::string danach;
      for (const auto& z : objektsatzwerte(o(0), {})) danach += z + "\n";
      EXPECT_EQ(danach, davor);
    }
  }
  // The least itself is taken.
  polygon();
  Skript s;
  s.schritte = {[&](Hwnd h) {
    tippe(h, "Abstand", "0.1");
    // The second "Länge [mm]" belongs to the outline, the first to the hatch, so this one ends up
    // in rahmlstrich.
    tippe(h, "Länge [mm]", "0.1", 2);
    klicke(h, "&OK");
  }};
  objektdialog();
  EXPECT_TRUE(s.boxes.empty());
  EXPECT_EQ(o(0).polyg->schraffstrichelung.abstd, 0.1);
  EXPECT_EQ(o(0).polyg->rahmlstrich, 0.1f);

  // Hatched with lines, the curve's letter size is off; with letters it is on.
  for (int art : {1, 2}) {
    spline();
    // Set after spline(), which itself hatches with lines; 1 stands for lines and 2 for letters.
    o(0).bezier->bezschraffieren = uint8_t(art);
    bool an = !art;
    Skript t;
    t.schritte = {[&](Hwnd h) {
      an = isWindowEnabled(el(h, item("Größe [mm]") + 1));
      klicke(h, "&Abbruch");
    }};
    objektdialog();
    EXPECT_EQ(an, art == 2) << art;
  }
}
