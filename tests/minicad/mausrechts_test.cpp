// The right button, right-button drags and double clicks of the editor,
// played as mouse messages on a shown editor; dialogs through the testing
// responder. Checked on the objects and on undo.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "cadmodel/objektdatei.h"

#include "dialogs/statusbar.h"
#include "dialogskript.h"
#include "minicad/mincad.h"
#include "minicadtest.h"
#include "platform/commondlg.h"
#include "platform/grid.h"
#include "platform/system.h"
#include "platform/window.h"
#include "cadmodel/tabellenwerte.h"
#include "util/globale.h"
#include "plot/texte.h"
#include "util/schriftslots.h"
#include "util/stifte.h"

using namespace minicadtest;
using namespace dialogskript;
using namespace plat;

namespace {

class Rechts : public Fenstereditor {
 protected:
  void SetUp() override {
    Editor::SetUp();
    oeffnen("Rechts", false);
  }


  int32_t px(double x) const { return m->pixelausmodellx(x); }
  int32_t py(double y) const { return m->pixelausmodelly(y); }
  // The model point of the pixel nearest to (x, y), where a click lands.
  double mx(double x) const { return m->modellxauspixel(px(x)); }
  double my(double y) const { return m->modellyauspixel(py(y)); }
  bool rechtsunten(double x, double y) { return m->wmrbuttondown(px(x), py(y)); }
  void ziehe(double x, double y) { m->wmmousemove(px(x), py(y)); }
  bool rechtsoben(double x, double y) { return m->wmrbuttonup(px(x), py(y)); }
  bool doppelklick(double x, double y) { return m->wmlbuttondblclk(px(x), py(y)); }
  int32_t bild(double rx, double ry, double rb, double rh) {
    const int32_t i = m->CObjektliste->addbitmap();
    tbittmap& b = *o(i).bittmapp;
    b.rx = rx;
    b.ry = ry;
    b.rb = rb;
    b.rh = rh;
    return i;
  }
  int32_t polygon(std::initializer_list<std::pair<double, double>> punkte) {
    tpolygon_mincad p;
    for (auto [x, y] : punkte) p.pyg.add(x, y);
    return m->CObjektliste->addpolygon(p);
  }
};

}  // namespace

// With a selection a right click on empty paper only deselects; without one
// it is left to the sheet (its context menu).
TEST_F(Rechts, RightClickOnEmptyPaperDeselects) {
  linie(*m, 10, 10, 30, 10, 1);
  m->setzeartcad(MCbewegen_);
  o(0).janein = 1;
  m->setes_ist_was_selektiert(true);
  Skript s;
  EXPECT_TRUE(rechtsunten(70, 40));
  EXPECT_FALSE(m->getes_ist_was_selektiert());
  EXPECT_EQ(o(0).janein, 0);
  EXPECT_TRUE(rechtsoben(70, 40));
  EXPECT_FALSE(rechtsunten(70, 40));
  EXPECT_TRUE(s.titel.empty());
  EXPECT_EQ(m->CUndoliste->Count(), 0);
  EXPECT_EQ(o(0).linie->x1, 10.0);
}

// In the picture mode a right-button drag moves the picture; with Ctrl its
// lower right corner jumps to the mouse at once and follows it. Undo gives
// the place and size back; a grab that changed nothing leaves no step.
TEST_F(Rechts, PictureDragAndStretch) {
  m->ohneshifttaste = 6;  // Ctrl counts only without "CAD ohne Shifttaste"
  bild(20, 40, 30, 20);
  m->setzeartcad(MCbitmap_);
  const tbittmap& b = *o(0).bittmapp;

  ASSERT_TRUE(rechtsunten(30, 30));
  EXPECT_EQ(m->aktbitmap, 1);
  ziehe(35, 28);
  ziehe(40, 25);
  EXPECT_TRUE(rechtsoben(40, 25));
  EXPECT_FALSE(m->rbuttondown());
  EXPECT_DOUBLE_EQ(b.rx, 20 + mx(40) - mx(30));
  EXPECT_DOUBLE_EQ(b.ry, 40 + my(25) - my(30));
  EXPECT_EQ(b.rb, 30.0);
  EXPECT_EQ(b.rh, 20.0);
  EXPECT_FALSE(m->gesichert());
  ASSERT_EQ(m->CUndoliste->Count(), 1);
  ASSERT_TRUE(m->undoausfuehren());
  EXPECT_EQ(b.rx, 20.0);
  EXPECT_EQ(b.ry, 40.0);

  setKeyState(VK_CONTROL, true);
  ASSERT_TRUE(rechtsunten(45, 25));
  setKeyState(VK_CONTROL, false);
  EXPECT_DOUBLE_EQ(b.rb, mx(45) - 20);
  EXPECT_DOUBLE_EQ(b.rh, 40 - my(25));
  EXPECT_EQ(b.rx, 20.0);
  ziehe(40, 30);
  EXPECT_TRUE(rechtsoben(40, 30));
  EXPECT_DOUBLE_EQ(b.rb, mx(40) - 20);
  EXPECT_DOUBLE_EQ(b.rh, 40 - my(30));
  ASSERT_EQ(m->CUndoliste->Count(), 1);
  ASSERT_TRUE(m->undoausfuehren());
  EXPECT_EQ(b.rb, 30.0);
  EXPECT_EQ(b.rh, 20.0);

  // A grab without a move, and a click beside the picture.
  ASSERT_TRUE(rechtsunten(30, 30));
  EXPECT_TRUE(rechtsoben(30, 30));
  EXPECT_EQ(m->CUndoliste->Count(), 0);
  EXPECT_FALSE(rechtsunten(60, 30));
  EXPECT_EQ(m->aktbitmap, 0);
}

// A hidden layer hides its pictures from the right button too.
TEST_F(Rechts, PictureOnHiddenLayerIsNotFound) {
  bild(20, 40, 30, 20);
  o(0).ebene = 3;
  m->setzeartcad(MCbitmap_);
  m->mincad_ebenen_darstellen_bits = alleebenen & ~(1 << 2);
  EXPECT_FALSE(m->bildfinden(px(30), py(30)));
  m->mincad_ebenen_darstellen_bits = alleebenen;
  EXPECT_TRUE(m->bildfinden(px(30), py(30)));
}

// In a line mode a right-button drag on a line moves it; with Ctrl only the
// nearer end follows. Undo gives both ends back.
TEST_F(Rechts, LineDragMovesOrStretches) {
  m->ohneshifttaste = 6;
  linie(*m, 10, 10, 50, 10, 1);
  m->setzeartcad(MCsololinie_);
  const tlinie_mincad& l = *o(0).linie;
  struct Fall {
    const char* name;
    bool strg;
    double x1, y1, x2, y2;  // expected after a drag from (20, 10) to (24, 15)
  };
  const double dx = mx(24) - mx(20), dy = my(15) - my(10);
  const std::vector<Fall> faelle = {
      {"move", false, 10 + dx, 10 + dy, 50 + dx, 10 + dy},
      {"nearer end", true, mx(24), my(15), 50, 10},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    setKeyState(VK_CONTROL, f.strg);
    ASSERT_TRUE(rechtsunten(20, 10));
    setKeyState(VK_CONTROL, false);
    EXPECT_EQ(m->aktlinie, 1);
    ziehe(22, 12);
    ziehe(24, 15);
    EXPECT_TRUE(rechtsoben(24, 15));
    EXPECT_NEAR(l.x1, f.x1, 1e-9);
    EXPECT_NEAR(l.y1, f.y1, 1e-9);
    EXPECT_NEAR(l.x2, f.x2, 1e-9);
    EXPECT_NEAR(l.y2, f.y2, 1e-9);
    ASSERT_EQ(m->CUndoliste->Count(), 1);
    ASSERT_TRUE(m->undoausfuehren());
    EXPECT_EQ(l.x1, 10.0);
    EXPECT_EQ(l.y1, 10.0);
    EXPECT_EQ(l.x2, 50.0);
    EXPECT_EQ(l.y2, 10.0);
    m->CRedoliste->Clear();
  }
}

// In the text mode a right-button drag moves the text under the mouse.
TEST_F(Rechts, TextDrag) {
  ttexte_mincad t;
  t.s_s_t = "Wand";
  t.x1 = 20;
  t.y1 = 20;
  t.gross = 5;
  m->CObjektliste->addtext(t);
  m->setzeartcad(MCtext_);
  ASSERT_TRUE(rechtsunten(21, 21));
  EXPECT_EQ(m->akttext, 1);
  ziehe(25, 23);
  ziehe(31, 26);
  EXPECT_TRUE(rechtsoben(31, 26));
  const ttexte_mincad& tt = *o(0).texte;
  EXPECT_NEAR(tt.x1, 20 + mx(31) - mx(21), 1e-9);
  EXPECT_NEAR(tt.y1, 20 + my(26) - my(21), 1e-9);
  ASSERT_EQ(m->CUndoliste->Count(), 1);
  ASSERT_TRUE(m->undoausfuehren());
  EXPECT_EQ(tt.x1, 20.0);
  EXPECT_EQ(tt.y1, 20.0);
}

// A double click opens the dialog of the topmost object under the mouse;
// a change is one undo step, cancel or no change none. A right click in the
// select mode opens the same dialog.
TEST_F(Rechts, DoubleClickOpensTheObjectDialog) {
  struct Fall {
    const char* name;
    MCtartcad modus;
    bool rechts;
    std::vector<Schritt> schritte;
    int32_t undo;  // steps left
    float breite;  // pen width of the upper line
  };
  const std::vector<Fall> faelle = {
      {"changed", MCsololinie_, false, {[](Hwnd h) { tippe(h, "Stiftbreite", "0.7"); klicke(h, "&OK"); }}, 1, 0.7f},
      {"unchanged", MCrechteck_, false, {[](Hwnd h) { klicke(h, "&OK"); }}, 0, 0.2f},
      {"cancelled", MCtext_, false,
       {[](Hwnd h) { tippe(h, "Stiftbreite", "0.7"); klicke(h, "&Abbruch"); }}, 0, 0.2f},
      {"right click, select mode", MCbewegen_, true,
       {[](Hwnd h) { tippe(h, "Stiftbreite", "0.5"); klicke(h, "&OK"); }}, 1, 0.5f},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    m->nullsetzen();
    linie(*m, 10, 10, 50, 10, 1);
    linie(*m, 10, 10, 50, 10, 1);  // on top
    m->setzeartcad(f.modus);
    Skript s;
    s.schritte = f.schritte;
    EXPECT_TRUE(f.rechts ? rechtsunten(30, 10) : doppelklick(30, 10));
    ASSERT_EQ(s.titel.size(), 1u);
    EXPECT_EQ(s.titel[0].rfind("Linie", 0), 0u) << s.titel[0];
    EXPECT_EQ(m->aktlinie, 2);
    EXPECT_FLOAT_EQ(o(1).linie->penw, f.breite);
    EXPECT_FLOAT_EQ(o(0).linie->penw, 0.2f);
    EXPECT_EQ(m->CUndoliste->Count(), f.undo);
    if (f.undo > 0) {
      ASSERT_TRUE(m->undoausfuehren());
      EXPECT_FLOAT_EQ(o(1).linie->penw, 0.2f);
    }
  }
  // Beside every object: not consumed, no dialog.
  Skript s;
  EXPECT_FALSE(doppelklick(80, 40));
  EXPECT_TRUE(s.titel.empty());
}

// A table's double click opens its dialog and from there its value form;
// a changed value is one undo step that gives the old value back. A
// diagram's dialog cancelled leaves nothing.
TEST_F(Rechts, DoubleClickOnTableAndDiagram) {
  const int32_t t = m->CObjektliste->addtabelle();
  tucollectabelle& tab = *o(t).tabelle;
  tab.xleg = 20;
  tab.yleg = 30;
  tab.mybreite = 20;
  tab.mysumhoehe = 4;
  tab.tabzeile[1].wert[0] = "alt";
  m->setzeartcad(MCsololinie_);
  Skript s;
  s.schritte = {[](Hwnd h) { klicke(h, "&Werte ändern"); },
                [](Hwnd form) {
                  Hwnd g = getDlgItem(form, TTUCollecabellenwerte::idtabelle);
                  user::typeCell(g, 2, 2, "neu");
                  user::click(getDlgItem(form, IDOK));
                },
                [](Hwnd h) { klicke(h, "&fertig"); }};
  EXPECT_TRUE(doppelklick(25, 32));
  ASSERT_EQ(s.titel.size(), 3u);
  EXPECT_EQ(s.titel[0].rfind("Tabelle", 0), 0u) << s.titel[0];
  EXPECT_EQ(s.titel[1], "Tabellenwerte");
  EXPECT_EQ(m->akttabelle, 1);
  EXPECT_EQ(tab.tabzeile[1].wert[0], "neu");
  ASSERT_EQ(m->CUndoliste->Count(), 1);
  ASSERT_TRUE(m->undoausfuehren());
  EXPECT_EQ(o(t).tabelle->tabzeile[1].wert[0], "alt");

  const int32_t d = m->CObjektliste->adddiagramm();
  tucollecmesswert& dia = *o(d).diagramm;
  dia.links = 60;
  dia.oben = 40;
  dia.breite = 20;
  dia.tiefe = 20;
  dia.myname = "alt";
  Skript s2;
  s2.schritte = {[](Hwnd h) { klicke(h, "&Abbruch"); }};
  EXPECT_TRUE(doppelklick(70, 30));
  ASSERT_EQ(s2.titel.size(), 1u);
  EXPECT_EQ(s2.titel[0].rfind("Diagramm", 0), 0u) << s2.titel[0];
  EXPECT_EQ(m->aktdiagramm, 2);
  EXPECT_EQ(m->CUndoliste->Count(), 0);
}

// With a selection a double click does nothing, but it is consumed.
TEST_F(Rechts, DoubleClickWithSelectionIsConsumed) {
  linie(*m, 10, 10, 50, 10, 1);
  m->setzeartcad(MCbewegen_);
  o(0).janein = 1;
  m->setes_ist_was_selektiert(true);
  Skript s;
  EXPECT_TRUE(doppelklick(30, 10));
  EXPECT_TRUE(s.titel.empty());
  EXPECT_TRUE(m->getes_ist_was_selektiert());
  // A switched-off editor leaves double clicks to the sheet.
  m->hide();
  EXPECT_FALSE(doppelklick(30, 10));
}

// In the node mode a double click opens the node dialog of the last object
// in list order with a node there; its edits are undo steps, as on the
// right-click path, which opens the node dialog of the picked object.
TEST_F(Rechts, NodeDialogs) {
  polygon({{10, 10}, {30, 10}, {30, 30}});
  polygon({{30, 30}, {50, 30}, {50, 45}, {30, 45}});
  m->setzeartcad(MCknotmove_);
  tschraff& p1 = o(1).polyg->pyg;
  {
    Skript s;
    s.schritte = {[](Hwnd h) {
      tippe(h, "x", "33");
      klicke(h, "&OK");
    }};
    EXPECT_TRUE(doppelklick(30, 30));
    ASSERT_EQ(s.titel.size(), 1u);
    EXPECT_EQ(s.titel[0].rfind("Polygonpunkt-Nr. 1", 0), 0u) << s.titel[0];
    EXPECT_EQ(p1.getxwert(1), 33.0);
    EXPECT_EQ(o(0).polyg->pyg.getxwert(3), 30.0);
    ASSERT_EQ(m->CUndoliste->Count(), 1);
    ASSERT_TRUE(m->undoausfuehren());
    EXPECT_EQ(p1.getxwert(1), 30.0);
  }
  {
    Skript s;
    s.schritte = {[](Hwnd h) { klicke(h, "einfügen"); }};
    EXPECT_TRUE(doppelklick(50, 45));
    EXPECT_EQ(p1.getanz(), 5);
    ASSERT_TRUE(m->undoausfuehren());
    EXPECT_EQ(p1.getanz(), 4);
  }
  {
    Skript s;
    EXPECT_FALSE(doppelklick(40, 20));  // no node there
    EXPECT_TRUE(s.titel.empty());
  }
  // Right click on a node of the picked object: its node dialog; delete.
  o(1).janein = 1;
  m->setes_ist_was_selektiert(true);
  m->KNobjektnr = 2;
  {
    Skript s;
    s.schritte = {[](Hwnd h) { klicke(h, "löschen"); }};
    EXPECT_TRUE(rechtsunten(50, 30));
    ASSERT_EQ(s.titel.size(), 1u);
    EXPECT_EQ(s.titel[0].rfind("Polygonpunkt-Nr. 2", 0), 0u) << s.titel[0];
    EXPECT_EQ(p1.getanz(), 3);
    ASSERT_EQ(m->CUndoliste->Count(), 1);
    ASSERT_TRUE(m->undoausfuehren());
    EXPECT_EQ(p1.getanz(), 4);
    EXPECT_EQ(p1.getxwert(2), 50.0);
    EXPECT_EQ(p1.getywert(2), 30.0);
  }
  // On an edge: the perpendicular's dialog; the pick stays.
  {
    Skript s;
    EXPECT_TRUE(rechtsunten(50, 37.5));
    EXPECT_EQ(m->KNobjektnr, 2);
    EXPECT_EQ(m->CUndoliste->Count(), 0);
  }
  // Beside the object's nodes and edges the right click deselects.
  {
    Skript s;
    EXPECT_TRUE(rechtsunten(80, 10));
    EXPECT_TRUE(s.titel.empty());
    EXPECT_EQ(m->KNobjektnr, 0);
    EXPECT_EQ(o(1).janein, 0);
  }
}

// A double click on a picture whose file is gone opens the file choice;
// left without a file the picture leaves the drawing as a delete step, and
// undo brings it back.
// A picture whose file is gone or damaged (a placeholder) keeps everything
// through a cancelled dialog, whichever way the dialog opens; the file
// chooser starts in the picture's folder with its name. Deleted in its
// dialog, it comes back by undo.
TEST_F(Rechts, PlaceholderSurvivesItsCancelledDialog) {
  struct Anfrage : Skript {
    std::vector<std::pair<std::string, std::string>> gesehen;  // folder, file
    std::string fileDialog(plat::FileDialogRequest& r) override {
      gesehen.emplace_back(r.folder, r.file);
      return {};
    }
  };
  const std::string bilder = ordner.path().string() + "/bilder/";
  std::filesystem::create_directories(bilder);
  std::ofstream(bilder + "kaputt.png", std::ios::binary) << "\x89PNG\r\n\x1a\nkein Bild";
  struct Weg {
    const char* was;
    MCtartcad art;
    std::function<void()> oeffnen;
  };
  const Weg wege[] = {
      {"right click, marking objects", MCbewegen_, [this] { EXPECT_TRUE(rechtsunten(30, 30)); }},
      {"double click, marking objects", MCbewegen_, [this] { EXPECT_TRUE(doppelklick(30, 30)); }},
      {"double click, picture mode", MCbitmap_, [this] { EXPECT_TRUE(doppelklick(30, 30)); }},
      {"click, picture mode", MCbitmap_,
       [this] {
         m->wmlbuttondown(px(30), py(30));
         m->wmlbuttonup(px(30), py(30));
       }},
      {"edit command", MCbewegen_, [this] { EXPECT_FALSE(m->objekteditieren(1)); }},
  };
  for (const Weg& w : wege)
    for (const char* name : {"weg.png", "kaputt.png"}) {
      SCOPED_TRACE(std::string(w.was) + ", " + name);
      m->nullsetzen();
      bild(20, 40, 30, 20);
      tbittmap& b = *o(0).bittmapp;
      b.dateiname = b.dateipfad = bilder + name;
      b.bitmaptransparent = 6;
      std::vector<std::string> vorher;
      objektsatzschreiben(o(0), vorher);
      m->setzeartcad(w.art);
      ASSERT_TRUE(m->gesichert());
      {
        Anfrage s;
        w.oeffnen();
        // The chooser's folder and name, or the full name of a file still there.
        ASSERT_EQ(s.gesehen.size(), 1u);
        EXPECT_EQ(s.gesehen[0].first + s.gesehen[0].second, bilder + name);
        EXPECT_TRUE(s.titel.empty());
      }
      ASSERT_EQ(m->CObjektliste->Count(), 1);
      EXPECT_TRUE(o(0).istbitmap());
      EXPECT_FALSE(o(0).geloescht);
      std::vector<std::string> nachher;
      objektsatzschreiben(o(0), nachher);
      EXPECT_EQ(nachher, vorher);
      EXPECT_EQ(m->CUndoliste->Count(), 0);
      EXPECT_TRUE(m->gesichert());
    }
  // Deleted in its dialog, a picture leaves as a step of its own, which undo
  // takes back.
  const std::string ppm = bilder + "gut.ppm";
  std::ofstream(ppm, std::ios::binary) << "P6\n2 1\n255\n" << std::string(6, char(200));
  m->nullsetzen();
  bild(20, 40, 30, 20);
  ASSERT_TRUE(o(0).bittmapp->ladedatei(ppm, 1, 100));
  m->setzeartcad(MCbewegen_);
  {
    Skript s;
    s.schritte = {[](Hwnd d) { klicke(d, "&löschen"); }};
    EXPECT_TRUE(rechtsunten(30, 30));
  }
  EXPECT_TRUE(o(0).geloescht);
  EXPECT_FALSE(m->gesichert());
  ASSERT_EQ(m->CUndoliste->Count(), 1);
  ASSERT_TRUE(m->undoausfuehren());
  EXPECT_FALSE(o(0).geloescht);
  EXPECT_EQ(o(0).bittmapp->rx, 20.0);
}

// Sizes typed beyond what any sheet shows are cut: the north arrow's and the
// staff's letters to a text's largest size, a picture to the largest sheet.
// What they make is drawn where it is found: a right click and a double click
// on another object open that object's dialog.
TEST_F(Rechts, OversizeIsCutAndClicksReachTheObjectUnderThePointer) {
  const std::string ppm = ordner.path().string() + "/bild.ppm";
  std::ofstream(ppm, std::ios::binary) << "P6\n2 1\n255\n" << std::string(6, char(200));
  // A special function's dialog given a text size of 1e9, then its line.
  const auto sonderzeichen = [&](const std::function<bool()>& dialog) {
    Skript s;
    s.schritte = {[](Hwnd h) {
      tippe(h, "Schriftgröße", "1e9");
      klicke(h, "&OK");
    }};
    ASSERT_TRUE(dialog());
    ASSERT_TRUE(m->spezialfunktionerzeugen(60, 10, 60, 30));
  };
  struct Fall {
    const char* name;
    std::function<void()> machen;  // through the dialog, with 1e9 typed
    std::function<void()> geprueft;
  };
  const std::vector<Fall> faelle = {
      {"north arrow letter", [&] { sonderzeichen([&] { return m->nordpfeildialog(); }); },
       [&] {
         EXPECT_EQ(m->nordpfeilschriftgroesse, 33.0);
         const tobjekt_mincad& n = o(m->CObjektliste->Count() - 1);
         ASSERT_TRUE(n.isttext());
         EXPECT_EQ(n.texte->gross, 33.0f);
       }},
      {"staff labels", [&] { sonderzeichen([&] { return m->messlattedialog(); }); },
       [&] {
         EXPECT_EQ(m->messlattenschriftgroesse, 33.0);
         for (int32_t i = 0; i < m->CObjektliste->Count(); ++i) {
           if (o(i).isttext()) {
             EXPECT_EQ(o(i).texte->gross, 33.0f);
           }
         }
       }},
      {"picture width",
       [&] {
         const int32_t i = bild(60, 40, 10, 5);
         ASSERT_TRUE(o(i).bittmapp->ladedatei(ppm, 1, 100));
         m->setzeartcad(MCbewegen_);
         Skript s;
         s.schritte = {[](Hwnd h) {
           tippe(h, "Breite:", "1e9");
           klicke(h, "&OK");
         }};
         EXPECT_TRUE(rechtsunten(65, 38));
         ASSERT_EQ(s.titel.size(), 1u);
         EXPECT_EQ(s.titel[0].rfind("Grafik", 0), 0u) << s.titel[0];
       },
       [&] {
         // The largest sheet, 1300 x 1200 mm, at the editor's scale; the
         // ratio shown stays.
         const tbittmap& b = *o(1).bittmapp;
         EXPECT_DOUBLE_EQ(b.rb, 1300.0 * m->my_my);
         EXPECT_DOUBLE_EQ(b.rh, 650.0 * m->my_my);
       }},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    m->nullsetzen();
    linie(*m, 10, 30, 30, 45, 1, 1);  // a rectangle, under what the case makes
    f.machen();
    f.geprueft();
    m->setzeartcad(MCbewegen_);
    if (m->getes_ist_was_selektiert()) {
      Skript s;
      EXPECT_TRUE(rechtsunten(40, 45));  // empty paper: deselects only
      EXPECT_TRUE(s.titel.empty());
      EXPECT_FALSE(m->getes_ist_was_selektiert());
      rechtsoben(40, 45);
    }
    for (bool rechts : {true, false}) {
      SCOPED_TRACE(rechts ? "right click" : "double click");
      Skript s;
      s.schritte = {[](Hwnd h) { klicke(h, "&Abbruch"); }};
      EXPECT_TRUE(rechts ? rechtsunten(20, 38) : doppelklick(20, 38));
      if (rechts) rechtsoben(20, 38);
      ASSERT_EQ(s.titel.size(), 1u);
      EXPECT_EQ(s.titel[0].rfind("Rechteck", 0), 0u) << s.titel[0];
    }
  }
}
