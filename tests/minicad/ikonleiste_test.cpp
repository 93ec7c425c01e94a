// The icon bar: shown and hidden with the editor, its buttons and layout,
// the pressed groups and greyed pictures, the commands it dispatches, and a
// picture of the bar for a look by eye.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dialogs/statusbar.h"
#include "meldeprotokoll.h"
#include "minicad/ikonleiste.h"
#include "minicad/kopcad.h"
#include "minicad/mincad.h"
#include "minicadtest.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "util/globale.h"

using namespace minicadtest;
using namespace plat;

namespace {

// Each test opens an editor beside a real top-level window, sends WM_COMMAND numbers to the window
// of the icon bar and reads the outcome from the editor's fields, the pressed and greyed buttons
// and the status bar. The fixture sets the main window, the status bar and the feature level as
// globals before an editor is shown, since the number of buttons and the layer text depend on
// them. The editors share aktmincad, which names the one on show and is null once that one is
// hidden.
LResult hostproc(Hwnd w, uint32_t msg, WParam wp, LParam lp) { return defWindowProc(w, msg, wp, lp); }

class Ikonleiste : public Editor {
 protected:
  void SetUp() override {
    Editor::SetUp();
    registerClass({"MincadTestHaupt", 0, hostproc, rgb(255, 255, 255)});
    haupt = createWindow("MincadTestHaupt", "Talvernoskarde", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 900, 700,
                         nullptr);
    hauptfenster = haupt;
    mystatusbar = new tstatusbar(haupt, 3);
    mystatusbar->init();
    // Level 2 together with a status-bar field gives 45 buttons. With field 0 the two layer arrows
    // drop out and 43 remain.
    mincadversion = 2;
    mincadstatusbarfeld = 3;
  }
  void TearDown() override {
    // The status bar goes before the window it sits in, and both globals are cleared so that the
    // next test finds no pointer to a destroyed window.
    delete mystatusbar;
    mystatusbar = nullptr;
    destroyWindow(haupt);
    hauptfenster = nullptr;
    processEvents();
    Editor::TearDown();
  }
  // Sent, not posted, so the command has run when this returns. The number is 100 plus the
  // button's index: 103 belongs to smarticon[3], whose tooltip is "löschen".
  void befehl(tmincad& m, int32_t id) { sendMessage(m.hhwndback, WM_COMMAND, WParam(id), 0); }
  Hwnd haupt = nullptr;
};

}  // namespace

TEST_F(Ikonleiste, ShownAndHidden) {
  tkopcad m("Talvernoskarde", haupt, 3);
  m.show(0);
  ASSERT_TRUE(isWindow(m.hhwndback));
  EXPECT_EQ(aktmincad, &m);
  EXPECT_TRUE(m.aktiv());
  EXPECT_EQ(m.artcad, MCsololinie_);
  EXPECT_EQ(m.my_anzikons, 45);
  for (int32_t k = 1; k <= 45; ++k) EXPECT_TRUE(isWindow(m.smarticon[size_t(k)])) << k;
  EXPECT_EQ(getToolTip(m.smarticon[3]), "löschen");
  EXPECT_EQ(getWindowText(m.hhwndback), "Kopf");
  // Buttons pressed at the start: 110 for the single-line mode, 134 for pen 1.
  EXPECT_TRUE(ikongedrueckt(110));
  EXPECT_TRUE(ikongedrueckt(134));
  EXPECT_EQ(mystatusbar->holetext(3), "CAD-Ebenen: 1 / Alle ");
  // Three columns of 26-pixel pictures: 15 rows.
  Rect r = getClientRect(m.hhwndback);
  // At least 390 pixels. As a lower bound it leaves room for spacing between the pictures.
  EXPECT_GE(r.bottom - r.top, 15 * 26);

  // Showing another editor hides the first.
  tmincad n("Anderer", haupt, 50);
  n.show(0);
  EXPECT_FALSE(isWindow(m.hhwndback));
  EXPECT_FALSE(m.aktiv());
  EXPECT_EQ(m.artcad, MCnichts_);
  EXPECT_EQ(aktmincad, &n);
  // More columns than buttons: one column.
  EXPECT_EQ(getWindowRect(n.smarticon[1]).left, getWindowRect(n.smarticon[45]).left);
  n.hide();
  EXPECT_FALSE(n.aktiv());
  EXPECT_EQ(aktmincad, nullptr);
  EXPECT_EQ(mystatusbar->holetext(3), "");

  // Feature level 2 without a status-bar field: no layer arrows.
  mincadstatusbarfeld = 0;
  m.show(0);
  EXPECT_EQ(m.my_anzikons, 43);
  EXPECT_FALSE(isWindow(m.smarticon[44]));
  m.hide();
}

TEST_F(Ikonleiste, GroupsAndSwitches) {
  tmincad m("Gruppen", haupt, 3);
  m.show(0);
  // The modes form one group: pressing 101 releases 110, the mode set at the start.
  befehl(m, 101);
  EXPECT_EQ(m.artcad, MCbewegen_);
  EXPECT_TRUE(ikongedrueckt(101));
  EXPECT_FALSE(ikongedrueckt(110));
  befehl(m, 119);
  EXPECT_EQ(m.artcad, MCpolyline_);
  EXPECT_EQ(m.farbpolynr, 0);
  // The pens form a second group, with aktstift being the number minus 133: 134 is pen 1 and 135
  // is pen 2.
  befehl(m, 135);
  EXPECT_EQ(m.aktstift, 2);
  EXPECT_TRUE(ikongedrueckt(135));
  EXPECT_FALSE(ikongedrueckt(134));
  EXPECT_TRUE(ikongedrueckt(119));  // a pen keeps the mode

  befehl(m, 126);
  EXPECT_TRUE(m.einfangen);
  EXPECT_TRUE(ikongedrueckt(126));
  EXPECT_EQ(mystatusbar->holetext(1), "Linienendpunkte einfangen");
  // Emptied by hand, so the empty text below shows that switching off writes no hint of its own.
  mystatusbar->setzetext("", 1, 1);
  befehl(m, 126);
  EXPECT_FALSE(m.einfangen);
  EXPECT_EQ(mystatusbar->holetext(1), "");

  befehl(m, 140);
  EXPECT_EQ(m.ohneshifttaste, 6);
  EXPECT_FALSE(ikongedrueckt(140));
  EXPECT_EQ(mystatusbar->holetext(1), "CAD mit Shifttaste einleiten");

  // A click on a button, as a user makes it, reaches the command.
  Point c = getCursorPos();
  Rect k = getWindowRect(m.smarticon[17]), f = getWindowRect(m.hhwndback);
  // The bar is moved so that the middle of the button lies under the cursor. With the cursor at x
  // = 500, the bar at 100 and the button's middle at 130, the bar goes to 470 and the button's
  // middle to 500.
  moveWindow(m.hhwndback, f.left + c.x - (k.left + k.right) / 2, f.top + c.y - (k.top + k.bottom) / 2,
             f.right - f.left, f.bottom - f.top);
  processEvents();
  user::click(m.smarticon[17]);
  processEvents();
  EXPECT_EQ(m.artcad, MCrechteck_);
  m.hide();
}

TEST_F(Ikonleiste, LayerArrows) {
  tmincad m("Ebenen", haupt, 3);
  m.show(0);
  m.aktu_zeichenebene = 20;
  // The layers run in a ring of 20: the arrow 144 goes from 20 on to 1, and 145 goes from 1 back
  // to 20.
  befehl(m, 144);
  EXPECT_EQ(m.aktu_zeichenebene, 1);
  EXPECT_EQ(zeichenebene, 1);
  EXPECT_EQ(mystatusbar->holetext(3), "CAD-Ebenen: 1 / Alle ");
  befehl(m, 145);
  EXPECT_EQ(m.aktu_zeichenebene, 20);
  // A hidden layer is offered; "No" keeps the old one.
  m.mincad_ebenen_darstellen_bits &= ~(1 << 0);
  {
    tvktest::Responder r;
    r.answers = {IDNO};
    befehl(m, 144);
    ASSERT_EQ(r.boxes.size(), 1u);
    EXPECT_EQ(r.boxes[0].caption, "Hinweis");
    EXPECT_EQ(r.boxes[0].text, "Ebene 1 ist ausgeblendet\rEbene einblenden?");
    EXPECT_EQ(m.aktu_zeichenebene, 20);
    r.answers = {IDYES};
    befehl(m, 144);
    EXPECT_EQ(m.aktu_zeichenebene, 1);
    EXPECT_EQ(m.mincad_ebenen_darstellen_bits & 1, 1);
  }
  m.hide();
}

TEST_F(Ikonleiste, DeleteAllIsAskedAndCanBeUndone) {
  tmincad m("Loeschen", haupt, 3);
  m.show(0);
  {
    tvktest::Meldeprotokoll p;
    befehl(m, 103);  // empty drawing: only a beep
    EXPECT_TRUE(p.meldungen.empty());
  }
  linie(m, 0, 0, 1, 1, 1);
  linie(m, 0, 0, 2, 2, 1);
  // Lines added by linie() leave no undo step, so the undo button is still grey.
  EXPECT_TRUE(ikongrau(m, 8));
  {
    tvktest::Meldeprotokoll p;
    // Answers are button numbers counted from 1: 2 is "nein", 1 is "ja".
    p.antworten = {2};
    befehl(m, 103);
    ASSERT_EQ(p.meldungen.size(), 1u);
    EXPECT_EQ(p.meldungen[0].text, "Alle Objekte löschen ?|");
    EXPECT_EQ(p.meldungen[0].buttons, "  ja  | nein |");
    EXPECT_FALSE(m.CObjektliste->get(0)->geloescht);
    p.antworten = {1};
    befehl(m, 103);
    // Deleted objects stay in the list and are merely marked, so the indexes 0 and 1 hold through
    // deleting and undoing.
    EXPECT_TRUE(m.CObjektliste->get(0)->geloescht);
    EXPECT_TRUE(m.CObjektliste->get(1)->geloescht);
  }
  EXPECT_FALSE(ikongrau(m, 8));
  EXPECT_TRUE(ikongrau(m, 9));
  // One undo brings back both lines, because deleting all is a single step.
  befehl(m, 108);
  EXPECT_FALSE(m.CObjektliste->get(0)->geloescht);
  EXPECT_FALSE(m.CObjektliste->get(1)->geloescht);
  EXPECT_FALSE(ikongrau(m, 9));

  // Selected objects go without a question.
  m.CObjektliste->get(1)->janein = 1;
  m.setes_ist_was_selektiert(true);
  EXPECT_FALSE(ikongrau(m, 5));
  befehl(m, 103);
  EXPECT_FALSE(m.CObjektliste->get(0)->geloescht);
  EXPECT_TRUE(m.CObjektliste->get(1)->geloescht);
  m.hide();
}

TEST_F(Ikonleiste, PictureOfTheBar) {
  std::filesystem::create_directories(TVK_TEST_OUTPUT);
  tkopcad m("Talvernoskarde", haupt, 9);
  m.show(0);
  linie(m, 0, 0, 1, 1, 1);
  befehl(m, 136);  // pen 3 (before selecting: with a selection it asks to restyle it)
  befehl(m, 107);  // all selected: cut, copy, duplicate and styles usable
  EXPECT_EQ(m.artcad, MCbewegen_);
  EXPECT_FALSE(ikongrau(m, 4));
  befehl(m, 126);  // snap on
  // An undo entry made by hand, so that the first picture shows the undo button usable.
  m.CUndoliste->addneuesobjekt(false, 0, *m.CObjektliste, *m.CRedoliste);
  m.aendereitems();
  processEvents();
  const std::string a = std::string(TVK_TEST_OUTPUT) + "/mincad_ikonleiste_auswahl.png";
  EXPECT_TRUE(ikonleistebild(m, a));
  // Nothing selected, empty undo lists: the greyed pictures.
  befehl(m, 116);
  m.undoredoclearen();
  processEvents();
  EXPECT_TRUE(ikongrau(m, 4));
  EXPECT_TRUE(ikongrau(m, 8));
  const std::string b = std::string(TVK_TEST_OUTPUT) + "/mincad_ikonleiste_grau.png";
  EXPECT_TRUE(ikonleistebild(m, b));
  EXPECT_TRUE(std::filesystem::exists(a));
  EXPECT_TRUE(std::filesystem::exists(b));
  m.hide();
}
