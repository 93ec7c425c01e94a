// The layer dialog and its actions, the pen and icon-bar columns dialogs and
// the selection commands, each played through the testing seam and checked
// on the drawing, the layer sets and undo.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "cadmodel/ebenen.h"
#include "dialogs/statusbar.h"
#include "dialogskript.h"
#include "minicad/ikonleiste.h"
#include "minicad/mincad.h"
#include "minicadtest.h"
#include "platform/dialog.h"
#include "platform/system.h"
#include "platform/textfile.h"
#include "platform/window.h"
#include "util/globale.h"
#include "plot/texte.h"
#include "util/schriftslots.h"

using namespace minicadtest;
using namespace dialogskript;
using namespace plat;

namespace {

// Drives the editor's modal dialogs without a user. A test fills the drawing through helpers that
// return an object's index, loads a Skript with one step per expected showing of a dialog, and
// then calls the command or method that opens it. The steps click and type in the items listed in
// mydiavemo, while the Skript supplies message-box answers, file names and colours and records
// titles and boxes. After the call returns, the test reads the result from the editor m, from o(i)
// and from the undo list. Undone or deleted objects stay in the list with geloescht set, so
// indices remain valid across undo.
class Ebenen : public Fenstereditor {
 protected:
  void SetUp() override {
    Editor::SetUp();
    // Field 3 is the one the layer dialog test reads back with holetext(3).
    mincadstatusbarfeld = 3;
    mitmincadzuerstzuletzt = mitmincadebenendarstellen = true;
    oeffnen("Ebenen");
  }


  // Puts the text straight into the object list, which records no undo step;
  // DeletingLayersIsOneUndoStep relies on that when it expects exactly one step after its setup.
  // The layer is set afterwards through the returned index.
  int32_t text(const std::string& s, double x, double y, int32_t ebene) {
    ttexte_mincad t;
    t.s_s_t = s;
    t.x1 = x;
    t.y1 = y;
    const int32_t i = m->CObjektliste->addtext(t);
    o(i).ebene = ebene;
    return i;
  }
  // Builds a square from its four corners without repeating the first point, and like text()
  // records no undo step.
  int32_t quadrat(int32_t ebene) {
    tpolygon_mincad p;
    for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}, {0.0, 10.0}}) p.pyg.add(x, y);
    const int32_t i = m->CObjektliste->addpolygon(p);
    o(i).ebene = ebene;
    return i;
  }
  // Sending, unlike posting, returns only when the command has been handled, including a modal
  // dialog it opened, so the checks can follow on the next line.
  void befehl(int32_t id) { sendMessage(m->hhwndback, WM_COMMAND, WParam(id), 0); }
  // Returns the indices in ascending order, so tests can compare with a plain list. Deleted
  // objects are not filtered out: one that wrongly kept janein == 1 would show up here.
  std::vector<int32_t> ausgewaehlt() {
    std::vector<int32_t> v;
    for (int32_t i = 0; i < m->CObjektliste->Count(); ++i)
      if (o(i).janein == 1) v.push_back(i);
    return v;
  }
};

// The item whose trimmed text is t.
int32_t exakt(const std::string& t) {
  // Items count from 1 up to and including getanza(), which leaves 0 free as the "not found"
  // result. The whole trimmed text is compared, so "2" finds the button of pen 2 and not a width
  // such as "0.20".
  for (int32_t i = 1; i <= mydiavemo->getanza(); ++i)
    if (trimmeleerzeichen(mydiavemo->a[size_t(i)].stri) == t) return i;
  // ADD_FAILURE marks the test as failed but does not stop it, so the caller continues with item
  // 0.
  ADD_FAILURE() << "no item " << t;
  return 0;
}

// Each showing of a dialog: click these items in turn (the last one ends it).
Schritt klicks(std::vector<std::string> texte) {
  // The captions are captured by value because the step runs long after klicks has returned.
  return [texte](Hwnd dlg) {
    for (const std::string& t : texte) klicke(dlg, t);
  };
}

}  // namespace

// Runs the same table against two layer sets that have separate dialogs. Layer n is bit 1 << (n -
// 1): switching off layers 2 and 5 takes 2 and 16 from the full set, and layer 20 alone is 1 <<
// 19.
TEST_F(Ebenen, FrontAndVisibleSetsAsTable) {
  struct Fall {
    const char* name;
    int32_t start;
    // One inner list per showing. "Auswahl umkehren", "Keine Ebene" and "Alle Ebenen" end a
    // showing and the dialog comes up again, so the clicks after them belong in the next list.
    std::vector<std::vector<std::string>> schritte;
    int32_t erwartet;
    bool ergebnis;
  };
  // These are bit values, not layer numbers: 1 stands for layer 1 and 4 for layer 3.
  const int32_t l1 = 1, l3 = 4;
  const std::vector<Fall> faelle = {
      {"layers 2 and 5 off", alleebenen, {{"Ebene  2", "Ebene  5", "&OK"}}, alleebenen - 2 - 16, true},
      {"invert 1 and 3", l1 | l3, {{"Auswahl umkehren"}, {"&OK"}}, alleebenen & ~(l1 | l3), true},
      {"none, then 20", alleebenen, {{"Keine Ebene"}, {"Ebene 20", "&OK"}}, 1 << 19, true},
      {"all", 0, {{"Alle Ebenen"}, {"&OK"}}, alleebenen, true},
      {"unchanged", l1 | l3, {{"&OK"}}, l1 | l3, true},
      {"cancel after a change", l3, {{"Ebene  7", "Alle Ebenen"}, {"&Abbruch"}}, l3, false},
  };
  for (bool vorn : {true, false}) {
    for (const Fall& f : faelle) {
      SCOPED_TRACE(std::string(f.name) + (vorn ? " (front set)" : " (visible set)"));
      // A reference, so that setting the start value and checking the result both act on the set
      // chosen by vorn.
      int32_t& satz = vorn ? m->mincad_zuzerst_zuletzt_bits : m->mincad_ebenen_darstellen_bits;
      satz = f.start;
      m->objektesave = true;
      Skript s;
      for (const auto& k : f.schritte) s.schritte.push_back(klicks(k));
      const bool r = vorn ? m->ebenenzuerstzuletztdarstellung() : m->ebenenauseinblenden();
      EXPECT_EQ(r, f.ergebnis);
      EXPECT_EQ(satz, f.erwartet);
      EXPECT_EQ(s.n, f.schritte.size());
      // The flag starts as true, meaning nothing unsaved, and may turn false only when the set
      // really changed. "unchanged" ends with OK and returns true, yet must leave the drawing
      // marked as saved; so must a cancel.
      EXPECT_EQ(m->objektesave, f.erwartet == f.start);
      EXPECT_EQ(s.titel.at(0), vorn ? "Darstellungs-Reihenfolge ändern" : "Ebenen aus- / einblenden");
    }
    // Puts both sets back to full, so the pass over the visible set does not run with a front set
    // left over from the last row.
    m->mincad_zuzerst_zuletzt_bits = m->mincad_ebenen_darstellen_bits = alleebenen;
  }
}

// Checks caption, enabled state and message text of the layer buttons. Layer 3 holds a square and
// a deleted line and must report 1 object; layer 5 is hidden and must carry the asterisk and an
// extra line in its message.
TEST_F(Ebenen, StatisticsPerLayerAsTable) {
  linie(*m, 0, 0, 1, 1, 1);
  linie(*m, 0, 0, 2, 2, 1);
  text("T", 1, 1, 1);
  quadrat(3);
  linie(*m, 0, 0, 3, 3, 3);
  // Index 4 is the line on layer 3: two lines, the text and the square come before it.
  m->CUndoliste->addgeloescht(false, 4, *m->CObjektliste, *m->CRedoliste);  // not counted
  linie(*m, 0, 0, 4, 4, 5);
  m->mincad_ebenen_darstellen_bits &= ~ebenenbits[5];
  struct Zeile {
    int32_t ebene;
    std::string titel;
    bool aktiv;
    std::string text;
  };
  // The tail for a layer that holds nothing but lines; only the row for layer 5 uses it.
  const std::string leer = "\r0 Text-Objekte\r0 Grafik-Objekte\r0 Polygon-Objekte\r0 Bezier-Objekte\r0 Tabellen-Objekte"
                           "\r0 Diagramm-Objekte";
  const std::vector<Zeile> zeilen = {
      {1, "Ebene  1:        3 Objekte", true,
       "3 Objekte insgesamt\r\r2 Linien-Objekte\r1 Text-Objekte\r0 Grafik-Objekte\r0 Polygon-Objekte"
       "\r0 Bezier-Objekte\r0 Tabellen-Objekte\r0 Diagramm-Objekte"},
      {2, "Ebene  2:        0 Objekte", false, ""},
      {3, "Ebene  3:        1 Objekte", true,
       "1 Objekte insgesamt\r\r0 Linien-Objekte\r0 Text-Objekte\r0 Grafik-Objekte\r1 Polygon-Objekte"
       "\r0 Bezier-Objekte\r0 Tabellen-Objekte\r0 Diagramm-Objekte"},
      {5, "Ebene  5:        1 Objekte *", true,
       "1 Objekte insgesamt\r\rEbene ist ausgeblendet\r\r1 Linien-Objekte" + leer},
  };
  Skript s;
  // These point into the item table of the open dialog, so they are used only inside the step. The
  // hint is copied into a string because it is checked after the dialog has closed.
  std::vector<const rdiavemo*> knoepfe;
  std::string hinweis;
  s.schritte = {[&](Hwnd dlg) {
    for (const Zeile& z : zeilen)
      knoepfe.push_back(&mydiavemo->a[size_t(item("Ebene " + ganzzahltext(z.ebene, 2) + ":"))]);
    hinweis = mydiavemo->a[size_t(item("(*"))].stri;
    for (size_t k = 0; k < zeilen.size(); ++k) {
      SCOPED_TRACE(zeilen[k].ebene);
      EXPECT_EQ(trimmeleerzeichen(knoepfe[k]->stri), zeilen[k].titel);
      EXPECT_EQ(knoepfe[k]->istaktiv, zeilen[k].aktiv);
      // Layer 2 has no objects and its button is disabled; the message text is compared only for
      // enabled buttons, so its empty text in the table is never checked.
      if (zeilen[k].aktiv) {
        EXPECT_EQ(knoepfe[k]->messagetext, zeilen[k].text);
      }
    }
    klicke(dlg, "&OK");
  }};
  // The result is false even though OK closed the dialog, as the statistics change nothing in the
  // drawing.
  EXPECT_FALSE(m->ebenenstatistik());
  EXPECT_EQ(s.titel, std::vector<std::string>{"Statistik"});
  EXPECT_EQ(hinweis, "(*  Ebene ist ausgeblendet)");
}

// Deletes two layers at once, one of them holding a selected object. All three objects must go in
// a single undo step, and the selection flag must be cleared along with them.
TEST_F(Ebenen, DeletingLayersIsOneUndoStep) {
  linie(*m, 0, 0, 1, 1, 1);
  linie(*m, 0, 0, 2, 2, 2);
  text("T", 1, 1, 3);
  linie(*m, 0, 0, 3, 3, 2);
  o(1).janein = 1;
  m->setes_ist_was_selektiert(true);
  Skript s;
  bool leeraus = true;
  // The first showing ends with OK but no layer ticked, which brings a message box and the dialog
  // again. It also notes that layer 4, being empty, cannot be ticked.
  s.schritte = {[&](Hwnd dlg) {
                  leeraus = !mydiavemo->a[size_t(item("Ebene  4"))].istaktiv;
                  klicke(dlg, "&OK");  // nothing ticked
                },
                klicks({"Ebene  2", "Ebene  3", "&OK"})};
  ASSERT_TRUE(m->ebeneloeschen());
  EXPECT_TRUE(leeraus);
  ASSERT_EQ(s.boxes.size(), 1u);
  EXPECT_EQ(s.boxes[0].text, "Nichts selektiert!");
  EXPECT_FALSE(o(0).geloescht);
  EXPECT_TRUE(o(1).geloescht && o(2).geloescht && o(3).geloescht);
  EXPECT_FALSE(m->getes_ist_was_selektiert());
  EXPECT_FALSE(m->objektesave);
  // The switches are kept as 5 for ticked and 6 for unticked: layer 2 was chosen, layer 1 was not.
  // seleklinie and mitraster follow the same coding in the tests below.
  EXPECT_EQ(m->aktu_loeschebenen[2], 5);
  EXPECT_EQ(m->aktu_loeschebenen[1], 6);
  EXPECT_EQ(m->CUndoliste->Count(), 1);
  ASSERT_TRUE(m->undoausfuehren());
  for (int32_t i = 0; i < 4; ++i) EXPECT_FALSE(o(i).geloescht) << i;
}

// Moves the objects of the drawing onto one layer. Deleted objects keep their layer, so a later
// undo of the deletion brings them back where they were, and the move itself adds no undo step.
TEST_F(Ebenen, ReduceWithoutUndo) {
  linie(*m, 0, 0, 1, 1, 1);
  m->CUndoliste->addgeloescht(false, 0, *m->CObjektliste, *m->CRedoliste);
  // Set after the deletion, so that the check behind the first reduction shows whether the
  // reduction itself marked the drawing as changed.
  m->objektesave = true;
  auto auf = [](int eintrag) {
    return [eintrag](Hwnd dlg) {
      // The list begins with layer 1, so here the entry number is the layer number.
      waehle(dlg, "Ebene  1|", eintrag);
      klicke(dlg, "&OK");
    };
  };
  {
    Skript s;
    s.schritte = {auf(2)};
    EXPECT_TRUE(m->ebenenreduzieren());  // only a soft-deleted object: nothing unsaved
    EXPECT_EQ(s.titel.at(0), "Reduzieren (Kein Undo!)");
  }
  EXPECT_TRUE(m->objektesave);
  EXPECT_EQ(m->aktu_reduzebene, 2);
  linie(*m, 0, 0, 2, 2, 3);
  linie(*m, 0, 0, 3, 3, 7);
  {
    Skript s;
    s.schritte = {auf(4)};
    EXPECT_TRUE(m->ebenenreduzieren());
  }
  EXPECT_EQ(o(1).ebene, 4);
  EXPECT_EQ(o(2).ebene, 4);
  // The deleted line was passed over by both reductions and is still on layer 1.
  EXPECT_EQ(o(0).ebene, 1);
  EXPECT_FALSE(m->objektesave);
  EXPECT_EQ(m->CUndoliste->Count(), 1);  // the deletion only
  Skript s;
  s.schritte = {klicks({"&Abbruch"})};
  EXPECT_FALSE(m->ebenenreduzieren());
}

TEST_F(Ebenen, OrderOfALayer) {
  // a(4) b(1) c(4) d(1)
  std::vector<tobjekt_mincad*> p;
  for (int32_t e : {4, 1, 4, 1}) p.push_back(&o(linie(*m, 0, 0, 1, e, e)));
  auto folge = [&] {
    std::vector<int32_t> v;
    for (tobjekt_mincad* x : p) v.push_back(m->CObjektliste->Indexof(x));
    return v;
  };
  auto wahl = [](int ebene, int aktion) {
    return [ebene, aktion](Hwnd dlg) {
      waehle(dlg, "Ebene  1  (", ebene);
      // Entry 1 sends the layer to the back and entry 2 to the front. The entries after these name
      // a target layer as entry minus 2: 6 means layer 4, and 9 means layer 7.
      waehle(dlg, "nach hinten", aktion);
      klicke(dlg, "&OK");
    };
  };
  {
    Skript s;
    s.schritte = {wahl(4, 1)};
    ASSERT_TRUE(m->ebenenreihenfolge());
    EXPECT_EQ(s.titel.at(0), "Ebenen-Reihenfolge ändern (Kein Undo!)");
  }
  // Read as positions of a, b, c, d: a stands at 0, b at 2, c at 1 and d at 3.
  EXPECT_EQ(folge(), (std::vector<int32_t>{0, 2, 1, 3}));  // a c b d: the layer's own order kept
  {
    Skript s;
    s.schritte = {wahl(4, 2)};
    ASSERT_TRUE(m->ebenenreihenfolge());
  }
  EXPECT_EQ(folge(), (std::vector<int32_t>{2, 0, 3, 1}));  // b d a c
  EXPECT_EQ(m->CUndoliste->Count(), 0);
  {
    // Onto itself, then an empty layer: both asked again; cancel restores the choice.
    Skript s;
    s.schritte = {wahl(4, 6), wahl(9, 1), klicks({"&Abbruch"})};
    EXPECT_FALSE(m->ebenenreihenfolge());
    ASSERT_EQ(s.boxes.size(), 2u);
    EXPECT_EQ(s.boxes[0].text, "Ebenen sind gleich!");
    EXPECT_EQ(s.boxes[1].text, "Nichts verändert!");
    // Layer 4 and action 2 are the values of the last run that succeeded; the refused choices of
    // layer 9 and action 1 must not survive the cancel.
    EXPECT_EQ(m->aktu_reihenfolgeebene, 4);
    EXPECT_EQ(m->combo_reihenfolgeebene, 2);
  }
  {
    Skript s;
    s.schritte = {wahl(4, 9)};  // onto layer 7
    ASSERT_TRUE(m->ebenenreihenfolge());
  }
  EXPECT_EQ(p[0]->ebene, 7);
  EXPECT_EQ(p[2]->ebene, 7);
  EXPECT_EQ(p[1]->ebene, 1);
}

// Selects by object kind and layer, then inverts. A new selection replaces the old one, while a
// cancelled dialog must leave the old selection in place.
TEST_F(Ebenen, SelectByKindAndInvert) {
  linie(*m, 0, 0, 1, 1, 1);
  text("T", 1, 1, 1);
  linie(*m, 0, 0, 2, 2, 2);
  quadrat(2);
  o(1).janein = 1;
  m->setes_ist_was_selektiert(true);
  {
    // Nothing ticked: asked again; cancel restores the switches.
    Skript s;
    // "Alle" and "Nichts" each end a showing, so the third one starts with every kind unticked and
    // its OK is refused with a box. That is why four steps are needed.
    s.schritte = {klicks({"Alle"}), klicks({"Nichts"}), klicks({"&OK"}), klicks({"&Abbruch"})};
    EXPECT_FALSE(m->bestimmteselektieren());
    ASSERT_EQ(s.boxes.size(), 1u);
    EXPECT_EQ(s.boxes[0].text, "Nichts selektiert!");
    EXPECT_EQ(m->seleklinie, 6);
    EXPECT_EQ(ausgewaehlt(), std::vector<int32_t>{1});
  }
  Skript s;
  s.schritte = {[](Hwnd dlg) {
    klicke(dlg, "Linien");
    // This list begins with "Alle Ebenen", which shifts the layers by one: entry 3 is layer 2. The
    // square at index 3 is on that layer too but is left out because only lines were ticked.
    waehle(dlg, "Alle Ebenen|", 3);  // layer 2
    klicke(dlg, "&OK");
  }};
  ASSERT_TRUE(m->bestimmteselektieren());
  EXPECT_EQ(ausgewaehlt(), std::vector<int32_t>{2});
  EXPECT_TRUE(m->getes_ist_was_selektiert());
  EXPECT_EQ(m->artcad, MCbewegen_);
  EXPECT_EQ(m->seleklinie, 5);
  EXPECT_EQ(m->sel_auswahlebene, 2);

  // Inverting on selection layer 2 leaves layer 1 alone.
  m->aktu_auswahlebene = 2;
  ASSERT_TRUE(m->auswahlumkehren());
  EXPECT_EQ(ausgewaehlt(), std::vector<int32_t>{3});
  // 0 stands for all layers. The selection {3} therefore turns into the other three objects.
  m->aktu_auswahlebene = 0;
  ASSERT_TRUE(m->auswahlumkehren());
  EXPECT_EQ(ausgewaehlt(), (std::vector<int32_t>{0, 1, 2}));
  EXPECT_TRUE(m->getes_ist_was_selektiert());
}

// Plays the main layer dialog through its outcomes one after another on the same drawing, so each
// block starts from the layers the previous one left: drawing layer 1 and selection layer 5 after
// the first.
TEST_F(Ebenen, LayerDialogChoosesLayersAndRunsActions) {
  linie(*m, 0, 0, 1, 1, 1);
  linie(*m, 0, 0, 2, 2, 3);
  linie(*m, 0, 0, 3, 3, 3);
  m->mincad_ebenen_darstellen_bits &= ~ebenenbits[4];
  {
    Skript s;
    s.answers = {IDNO};
    s.schritte = {[](Hwnd dlg) {
      waehle(dlg, "Ebene  1|", 4);  // hidden: "No" keeps layer 1
      // Entry 6 is layer 5, as "Alle Ebenen" takes the first place.
      waehle(dlg, "Alle Ebenen|", 6);
      klicke(dlg, "&OK");
    }};
    befehl(143);
    ASSERT_EQ(s.boxes.size(), 1u);
    EXPECT_EQ(s.boxes[0].text, "Ebene 4 ist ausgeblendet\rEbene einblenden?");
    EXPECT_EQ(m->aktu_zeichenebene, 1);
    EXPECT_EQ(m->aktu_auswahlebene, 5);
    // The chosen layers are held in the editor and also in globals, and the two must agree; the
    // status bar shows drawing layer / selection layer.
    EXPECT_EQ(auswahlebene, 5);
    EXPECT_EQ(mystatusbar->holetext(3), "CAD-Ebenen: 1 / 5");
  }
  {
    // A choice taken before an action is undone by a later cancel.
    Skript s;
    s.answers = {IDYES};
    s.schritte = {[](Hwnd dlg) {
                    waehle(dlg, "Ebene  1|", 4);
                    klicke(dlg, "Statistik");
                  },
                  klicks({"&OK"}), klicks({"&Abbruch"})};
    m->ebenendialog();
    EXPECT_EQ(s.titel, (std::vector<std::string>{"Ebenen", "Statistik", "Ebenen"}));
    // Cancel restores the drawing and selection layers, but a layer made visible by answering yes
    // stays visible.
    EXPECT_TRUE(ebenebitgesetzt(m->mincad_ebenen_darstellen_bits, 4));
    EXPECT_EQ(m->aktu_zeichenebene, 1);
    EXPECT_EQ(zeichenebene, 1);
    EXPECT_EQ(m->aktu_auswahlebene, 5);
  }
  {
    // Deleting a layer from the dialog ends it; one undo brings the layer back.
    Skript s;
    s.schritte = {klicks({"löschen"}), klicks({"Ebene  3", "&OK"})};
    befehl(143);
    // Two showings and no third: after a deletion the layer dialog does not come back, unlike
    // after the statistics above.
    EXPECT_EQ(s.n, 2u);
    EXPECT_TRUE(o(1).geloescht && o(2).geloescht);
    befehl(108);
    EXPECT_FALSE(o(1).geloescht || o(2).geloescht);
  }
  {
    // Without objects the actions on them are greyed; coupled selection layer.
    m->nullsetzen();
    Skript s;
    bool grau = false;
    s.schritte = {[&](Hwnd dlg) {
      grau = !mydiavemo->a[size_t(item("reduzieren"))].istaktiv && !mydiavemo->a[size_t(item("löschen"))].istaktiv &&
             mydiavemo->a[size_t(item("Statistik"))].istaktiv;
      klicke(dlg, "Auswahlebene = Zeichenebene");
      klicke(dlg, "&OK");
    }};
    befehl(143);
    EXPECT_TRUE(grau);
    EXPECT_TRUE(auswahlfolgtzeichenebene);
    // The selection layer was 5 and now follows the drawing layer, which is 1.
    EXPECT_EQ(m->aktu_auswahlebene, 1);
    EXPECT_EQ(mystatusbar->holetext(3), "CAD-Ebenen: 1 / 1");
  }
  // The basic editor has no layers: no dialog.
  mincadversion = 1;
  m->ebenendialog();
}

// Saves a single layer to a file. The first choice, layer 3, is empty and is refused with a box,
// after which the dialog asks again and layer 2 is taken.
TEST_F(Ebenen, SavingOneLayer) {
  linie(*m, 0, 0, 1, 1, 1);
  linie(*m, 5, 6, 7, 8, 2);
  m->aktu_zeichenebene = 1;
  const std::string datei = ordner.file("ebene2.mcd");
  Skript s;
  s.dateien = {datei};
  s.schritte = {[](Hwnd dlg) {
                  waehle(dlg, "Ebene  1  (", 3);
                  klicke(dlg, "&OK");
                },
                [](Hwnd dlg) {
                  waehle(dlg, "Ebene  1  (", 2);
                  klicke(dlg, "&OK");
                }};
  ASSERT_TRUE(m->ebenensichern());
  ASSERT_EQ(s.boxes.size(), 1u);
  EXPECT_EQ(s.boxes[0].text, "Keine Objekte auf Ebene 3");
  // The layer picked for saving is remembered in its own field and must not change the layer being
  // drawn on.
  EXPECT_EQ(m->aktu_zeichenebene, 1);
  EXPECT_EQ(m->aktu_ladeneebene, 2);
  // Reads the file into a second editor, so the count of 1 can come only from the file and proves
  // that the line on layer 1 was not saved.
  tmincad g("Gelesen", nullptr, 3);
  TextFile f;
  f.openRead(datei);
  ASSERT_TRUE(g.load(f, false, false, false, true));
  ASSERT_EQ(g.CObjektliste->Count(), 1);
  EXPECT_EQ(g.CObjektliste->get(0)->linie->x1, 5.0);
  EXPECT_EQ(g.CObjektliste->get(0)->linie->y2, 8.0);
}

TEST_F(Ebenen, PenDialog) {
  {
    Skript s;
    s.schritte = {[](Hwnd dlg) {
      // The controls of a pen row follow one another: the line kind, then its length at +1 and two
      // check boxes at +2 and +3. The second argument of item picks the row.
      const int32_t art1 = item("normale Linie|", 1), art3 = item("normale Linie|", 3);
      waehle(dlg, "normale Linie|", 8, 1);  // "Pfeil (Ende)"
      user::typeText(el(dlg, art1 + 1), "2.5");
      EXPECT_TRUE(mydiavemo->nristaktiv(art1 + 1));
      EXPECT_FALSE(isWindowEnabled(el(dlg, art1 + 2)));
      EXPECT_FALSE(isWindowEnabled(el(dlg, art1 + 3)));
      waehle(dlg, "durchgezogen|", 2, 2);  // row 2 dashed, with length 0
      user::typeText(el(dlg, item("durchgezogen|", 2) + 1), "0");
      // The kind has to be chosen before the boxes are clicked, because it decides whether they
      // are enabled: the end arrow above leaves them disabled, the dimension line enables them.
      waehle(dlg, "normale Linie|", 3, 3);  // row 3 dimension line, tick instead of arrow
      EXPECT_TRUE(isWindowEnabled(el(dlg, art3 + 2)));
      user::click(el(dlg, art3 + 2));
      user::click(el(dlg, art3 + 3));
      user::typeText(el(dlg, art3 + 1), "250");
      user::typeText(el(dlg, item("0.20") ), "-1");
      waehle(dlg, "Stift 1|", 3);
      klicke(dlg, "&OK");
    }};
    m->aenderestiftbreiten();
    EXPECT_EQ(s.titel.at(0), "Stifte ändern");
  }
  // Lengths are stored at ten times the typed value, so 2.5 becomes 25. The 250 typed in row 3
  // would give 2500 and is held at 100.
  EXPECT_FLOAT_EQ(m->aktrmag[1], 25.0f);
  EXPECT_EQ(m->aktmybits1[1], ml_pfeilende);
  // The negative width typed for pen 1 ends up as 0.
  EXPECT_FLOAT_EQ(m->stifte[1].penwidth, 0.0f);
  // A dash length of 0 turns the row back to line kind 0, although a dashed kind had been chosen.
  EXPECT_EQ(m->aktartstrichel[2], 0);
  EXPECT_FLOAT_EQ(m->aktstrichellaenge[2], 0.0f);
  EXPECT_EQ(m->aktmybits1[3], ml_mass2 | ml_ohnepfeil | ml_mitstrich);
  EXPECT_FLOAT_EQ(m->aktrmag[3], 100.0f);
  EXPECT_EQ(m->aktstift, 3);
  EXPECT_TRUE(ikongedrueckt(136));

  // A colour picked for pen 2, then cancel: pen 2 as before, in every value.
  const auto stand = [&] {
    const rstifttype_ext& p = m->stifte[2];
    // std::tuple copies the values, so vorher stays as it was even though p refers to the live
    // pen.
    return std::tuple(p.penwidth, p.r, p.g, p.b, m->aktrmag[2], m->aktmybits1[2], m->aktartstrichel[2],
                      m->aktstrichellaenge[2], m->aktstift);
  };
  const auto vorher = stand();
  {
    Skript s;
    s.farben = {rgb(255, 0, 0)};
    int32_t rot = -1;
    std::string breite;
    s.schritte = {[](Hwnd dlg) {
                    user::typeText(el(dlg, item("0.35")), "0.9");
                    user::click(el(dlg, exakt("2")));
                  },
                  [&](Hwnd dlg) {
                    // The colour field before the button; the width read with it.
                    rot = mydiavemo->a[size_t(exakt("2") - 1)].r;
                    breite = trimmeleerzeichen(mydiavemo->a[size_t(exakt("2") + 1)].stri);
                    klicke(dlg, "&Abbruch");
                  }};
    m->aenderestiftbreiten();
    EXPECT_EQ(rot, 255);
    EXPECT_EQ(breite, "0.90");
  }
  EXPECT_EQ(stand(), vorher);

  // Standard values loaded in the dialog, then cancel: the values from before.
  const std::string datei = ordner.file("stifte.qrv_mcd_std");
  // Three steps with distinct widths: 0.7 goes into the file, 0.3 is the value before the dialog,
  // and 0.70 must be shown after loading. Only a cancel that undoes the load gives 0.3 again.
  m->stifte[1].penwidth = 0.7f;
  {
    Skript s;
    s.dateien = {datei};
    m->standardwertesichern();
  }
  m->stifte[1].penwidth = 0.3f;
  {
    Skript s;
    s.dateien = {datei};
    std::string gezeigt;
    s.schritte = {klicks({"&Laden"}), [&](Hwnd dlg) {
                    gezeigt = trimmeleerzeichen(mydiavemo->a[size_t(exakt("1") + 1)].stri);
                    klicke(dlg, "&Abbruch");
                  }};
    m->aenderestiftbreiten();
    EXPECT_EQ(gezeigt, "0.70");
  }
  EXPECT_FLOAT_EQ(m->stifte[1].penwidth, 0.3f);
}

TEST_F(Ebenen, IconBarColumns) {
  // The number of icons is the upper limit for the columns: 99 is cut to 45, and 0 is raised to 1.
  ASSERT_EQ(m->my_anzikons, 45);
  auto spalten = [](const std::string& n) {
    return [n](Hwnd dlg) {
      tippe(dlg, "Spalten", n);
      klicke(dlg, "&OK");
    };
  };
  struct Fall {
    const char* eingabe;
    int32_t erwartet;
  };
  for (const Fall& f : {Fall{"0", 1}, Fall{"99", 45}, Fall{"4", 4}}) {
    SCOPED_TRACE(f.eingabe);
    Skript s;
    s.schritte = {spalten(f.eingabe)};
    befehl(139);
    EXPECT_EQ(s.titel.at(0), "Symbole");
    EXPECT_EQ(m->spalten, f.erwartet);
    ASSERT_TRUE(isWindow(m->hhwndback));
  }
  {
    // A double click on the bar outside its buttons opens it too.
    Skript s;
    s.schritte = {klicks({"&Abbruch"})};
    sendMessage(m->hhwndback, WM_LBUTTONDBLCLK, 0, 0);
    EXPECT_EQ(s.titel, std::vector<std::string>{"Symbole"});
    EXPECT_EQ(m->spalten, 4);
  }
  Skript s;
  // "&Aus" with OK closes the window, and the editor is no longer active. This has to come last,
  // as befehl needs the window.
  s.schritte = {klicks({"&Aus", "&OK"})};
  befehl(139);
  EXPECT_FALSE(isWindow(m->hhwndback));
  EXPECT_FALSE(m->aktiv());
}

TEST_F(Ebenen, SelectAll) {
  // An empty drawing: nothing selected, the select mode on.
  m->setes_ist_was_selektiert(true);
  befehl(107);
  EXPECT_FALSE(m->getes_ist_was_selektiert());
  EXPECT_EQ(m->artcad, MCbewegen_);
  EXPECT_TRUE(ikongedrueckt(101));

  linie(*m, 0, 0, 1, 1, 1);
  linie(*m, 0, 0, 2, 2, 2);
  linie(*m, 0, 0, 3, 3, 4);
  linie(*m, 0, 0, 4, 4, 2);
  m->CUndoliste->addgeloescht(false, 3, *m->CObjektliste, *m->CRedoliste);
  // Hides the layer of the line at index 2. With index 3 deleted, select-all can take only 0 and
  // 1.
  m->mincad_ebenen_darstellen_bits &= ~ebenenbits[4];
  m->setzeartcad(MCsololinie_);
  m->KNobjektnr = 2;
  befehl(107);
  EXPECT_EQ(ausgewaehlt(), (std::vector<int32_t>{0, 1}));
  EXPECT_TRUE(m->getes_ist_was_selektiert());
  EXPECT_EQ(m->artcad, MCbewegen_);
  EXPECT_EQ(m->KNobjektnr, -1);
  EXPECT_LT(m->xsel1, m->xsel2);

  // The key does the same; with a selection layer only its objects.
  m->allesdeselektieren();
  m->aktu_auswahlebene = 2;
  // The key handler gets the letter alone, so Ctrl is simulated through the key state. It is
  // released straight afterwards so that later input is not read as a Ctrl combination.
  setKeyState(VK_CONTROL, true);
  m->wmkeydown('A', 3);
  setKeyState(VK_CONTROL, false);
  // Index 3 is on layer 2 as well but is deleted, which leaves only index 1.
  EXPECT_EQ(ausgewaehlt(), std::vector<int32_t>{1});
}

// Checks the grid switch and steps. The step fields are disabled until the grid is ticked, a step
// of 0 is raised to 0.1, and a cancel leaves the switch on.
TEST_F(Ebenen, RasterDialog) {
  m->settkoordtext("[mm]", "[cm]");
  {
    // Unticked: the steps stay.
    Skript s;
    std::string xtext;
    s.schritte = {[&](Hwnd dlg) {
      xtext = trimmeleerzeichen(mydiavemo->a[size_t(item("x"))].stri);
      EXPECT_FALSE(isWindowEnabled(el(dlg, item("x") + 1)));
      klicke(dlg, "&OK");
    }};
    befehl(127);
    EXPECT_EQ(s.titel.at(0), "Raster einstellen");
    EXPECT_EQ(xtext, "x [mm]");
  }
  EXPECT_EQ(m->mitraster, 6);
  EXPECT_EQ(m->xraster, 2.0);
  {
    Skript s;
    s.schritte = {[](Hwnd dlg) {
      klicke(dlg, "Raster &verwenden");
      tippe(dlg, "x", "0");
      tippe(dlg, "y", "0.5");
      klicke(dlg, "&OK");
    }};
    EXPECT_TRUE(m->rastereinstellen());
  }
  EXPECT_EQ(m->mitraster, 5);
  EXPECT_DOUBLE_EQ(m->xraster, 0.1);
  EXPECT_DOUBLE_EQ(m->yraster, 0.5);
  Skript s;
  s.schritte = {[](Hwnd dlg) {
    klicke(dlg, "Raster &verwenden");
    klicke(dlg, "&Abbruch");
  }};
  EXPECT_FALSE(m->rastereinstellen());
  EXPECT_EQ(m->mitraster, 5);
}

// Choosing a pen icon with a selection opens a dialog that restyles the selected objects. The text
// starts red and the line blue and 0.5 wide, so each value that changes, and each that undo brings
// back, can be told apart.
TEST_F(Ebenen, PenIconsRestyleTheSelection) {
  // Nothing selected: only the current pen.
  befehl(135);
  EXPECT_EQ(m->aktstift, 2);

  const int32_t t = text("T", 1, 1, 1);
  const int32_t l = linie(*m, 0, 0, 10, 0, 1);
  const int32_t frei = linie(*m, 0, 5, 10, 5, 1);
  o(t).texte->ro = 255;
  o(l).linie->penw = 0.5f;
  o(l).linie->myrgb = {0, 0, 255};
  for (int32_t i : {t, l}) o(i).janein = 1;
  m->setes_ist_was_selektiert(true);
  {
    // A negative width is shown again as 0; cancel then changes nothing.
    Skript s;
    std::vector<std::string> breiten;
    bool beide = false;
    s.schritte = {[&](Hwnd dlg) {
                    // A check box's control id is its item number plus 100. Both boxes are ticked
                    // on opening, so colour and width are applied together.
                    beide = isDlgButtonChecked(dlg, item("ä&ndern", 1) + 100) &&
                            isDlgButtonChecked(dlg, item("ä&ndern", 2) + 100);
                    breiten.push_back(trimmeleerzeichen(mydiavemo->a[size_t(item("Neue Breite") + 1)].stri));
                    tippe(dlg, "Neue Breite", "-1");
                    klicke(dlg, "&OK");
                  },
                  [&](Hwnd dlg) {
                    breiten.push_back(trimmeleerzeichen(mydiavemo->a[size_t(item("Neue Breite") + 1)].stri));
                    klicke(dlg, "&Abbruch");
                  }};
    befehl(136);
    EXPECT_TRUE(beide);
    EXPECT_EQ(breiten, (std::vector<std::string>{"0.50", "0.00"}));
    EXPECT_EQ(m->aktstift, 2);
    EXPECT_FLOAT_EQ(o(l).linie->penw, 0.5f);
  }
  Skript s;
  s.schritte = {[](Hwnd dlg) {
    tippe(dlg, "Neue Breite", "0.7");
    klicke(dlg, "&OK");
  }};
  m->stiftwaehlen(3);
  EXPECT_EQ(s.titel.at(0), "Farbe und Linien für selektierte Objekte");
  EXPECT_EQ(m->aktstift, 3);
  EXPECT_FLOAT_EQ(o(l).linie->penw, 0.7f);
  // The gathered colour is the line's, the last one reported.
  EXPECT_EQ(o(t).texte->ro, 0);
  EXPECT_EQ(o(t).texte->bl, 255);
  // This line was not selected and keeps the width it was drawn with.
  EXPECT_FLOAT_EQ(o(frei).linie->penw, 0.2f);
  EXPECT_FALSE(m->getes_ist_was_selektiert());
  EXPECT_FALSE(m->objektesave);
  // One undo gives each object its own values back.
  ASSERT_TRUE(m->undoausfuehren());
  EXPECT_FLOAT_EQ(o(l).linie->penw, 0.5f);
  EXPECT_EQ(o(l).linie->myrgb.b, 255);
  EXPECT_EQ(o(t).texte->ro, 255);
  EXPECT_EQ(o(t).texte->bl, 0);
  EXPECT_EQ(m->CUndoliste->Count(), 0);
}

// "Stift 1" on a selection made by Ctrl+A: a width that an object of the
// selection cannot keep (a line 10 mm, as its own dialog and the file hold
// it; a polygon's outline 1000 mm) is refused with the dialog's box for a
// number too large, the dialog staying with what was typed, and "Abbruch"
// then changes nothing; a width every object keeps is drawn, saved and read
// back as typed.
TEST_F(Ebenen, PenIconRefusesAWidthTheSelectionCannotKeep) {
  struct Fall {
    const char* name;
    bool mitlinie, mitpolygon;
    // Kept as text, because it is typed as it stands and later compared with the content of the
    // input field.
    const char* breite;
    const char* grenze;  // the maximum the box names; nullptr: taken
  };
  // The limit itself is accepted: 10 passes for a line and 10.01 does not. In a mixed selection
  // the smallest limit counts, so 15 is fine for the polygon alone but refused once a line is with
  // it.
  const std::vector<Fall> faelle = {
      {"line 15", true, false, "15", "10"},
      {"line 1e9", true, false, "1e9", "10"},
      {"line 10.01", true, false, "10.01", "10"},
      {"line 10", true, false, "10", nullptr},
      {"polygon 15", false, true, "15", nullptr},
      {"polygon 1e9", false, true, "1e9", "1000"},
      {"polygon 1000", false, true, "1000", nullptr},
      {"line and polygon 15", true, true, "15", "10"},
      {"line and text 15", true, false, "15", "10"},
  };
  const std::string datei = ordner.file("stift.mcd");
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    m->nullsetzen();
    if (f.mitlinie) linie(*m, 0, 0, 10, 0, 1);
    if (f.mitpolygon) quadrat(1);
    // The word "text" in the row's name is what adds a text object, so renaming that row would
    // change what it tests.
    if (std::string(f.name).find("text") != std::string::npos) text("T", 1, 1, 1);
    auto breiten = [&] {
      std::vector<float> v;
      for (int32_t i = 0; i < m->CObjektliste->Count(); ++i) {
        int32_t was = 0;
        float w = 0;
        rcolor_ext c{};
        // Bit 1 of was says that the object reported a width; objects without it are left out of
        // the list.
        if (o(i).getstift_farbe(was, w, c) && (was & 1)) v.push_back(w);
      }
      return v;
    };
    const std::vector<float> vorher = breiten();
    setKeyState(VK_CONTROL, true);
    m->wmkeydown('A', 3);
    setKeyState(VK_CONTROL, false);
    // Starts from a pen other than the one chosen, so an accepted width shows as a change to 1 and
    // a cancelled dialog as the 3 that stayed.
    m->aktstift = 3;
    Skript s;
    std::string titel;
    s.schritte = {[&](Hwnd dlg) {
      titel = getWindowText(dlg);
      tippe(dlg, "Neue Breite", f.breite);
      klicke(dlg, "&OK");
      if (!f.grenze) return;
      // Inside the step a failed ASSERT leaves only this lambda, not the whole test.
      ASSERT_EQ(s.boxes.size(), 1u);
      EXPECT_EQ(s.boxes[0].caption, "Reelle Zahl");
      EXPECT_EQ(s.boxes[0].text,
                std::string("Eingabefehler in Eingabebox Nr. 1 !\rZahl ist zu groß (maximal ") + f.grenze + ")");
      ASSERT_TRUE(isWindow(dlg)) << "the dialog closed";
      EXPECT_EQ(getWindowText(el(dlg, item("Neue Breite") + 1)), f.breite);
      klicke(dlg, "&Abbruch");
    }};
    befehl(134);  // "Stift 1"
    EXPECT_EQ(s.n, 1u);
    EXPECT_EQ(titel, "Farbe und Linien für selektierte Objekte");
    float typed = 0;
    // Converts the input with the program's own routine, so the expected float has the same
    // rounding as the stored width.
    ASSERT_TRUE(textzusingle(f.breite, typed, false));
    if (f.grenze) {
      EXPECT_EQ(breiten(), vorher);
      EXPECT_EQ(m->aktstift, 3) << "cancel keeps the pen";
      // Cancelling leaves the objects selected, so the selection is cleared before the next row.
      m->allesdeselektieren();
      continue;
    }
    EXPECT_TRUE(s.boxes.empty());
    EXPECT_EQ(m->aktstift, 1);
    const std::vector<float> getippt(vorher.size(), typed);
    EXPECT_EQ(breiten(), getippt);
    {
      TextFile d;
      d.create(datei);
      ASSERT_TRUE(m->save(d, false));
      d.close();
    }
    // Empties the drawing first, so the widths compared below come only from the file.
    m->nullsetzen();
    TextFile d;
    d.openRead(datei);
    ASSERT_TRUE(m->load(d, false, false, false, true));
    EXPECT_EQ(breiten(), getippt) << "read back";
  }
}

TEST_F(Ebenen, TextSizesAndExtent) {
  const int32_t steil = text("S", 20, 30, 1);
  const int32_t flach = text("F", 0, 0, 1);
  o(steil).texte->wink = 90.0f;
  o(steil).texte->gross = 4.0f;
  o(flach).texte->gross = 4.0f;
  // Records the old view size, against which the next call scales the text heights.
  m->getschriftgroessenanpassen(100, 50);
  {
    Skript s;
    s.schritte = {klicks({"&OK"})};
    m->schriftgroessenanpassen(100, 100, false);  // the view height doubled
    EXPECT_EQ(s.titel.at(0), "Neue Bild-Koordinaten");
  }
  // Text at 90 degrees is scaled by the view height: 4 * 50 / 100 = 2. Horizontal text goes by the
  // width, which stayed at 100, and keeps its 4.
  EXPECT_NEAR(o(steil).texte->gross, 2.0f, 1e-5);
  EXPECT_NEAR(o(flach).texte->gross, 4.0f, 1e-5);
  // A wheel zoom adapts without asking and stops the questions.
  m->getschriftgroessenanpassen(100, 100);
  m->schriftgroessenanpassen(50, 100, true);
  // The width went from 100 to 50, so the horizontal text grows to 4 * 100 / 50 = 8.
  EXPECT_NEAR(o(flach).texte->gross, 8.0f, 1e-5);
  EXPECT_EQ(m->neuebildkoordinatenabfragen, 6);
  EXPECT_TRUE(m->war_in_domausrad);
  // A division by a zero window changes nothing.
  m->schriftgroessenanpassen(0, 100, false);
  EXPECT_NEAR(o(flach).texte->gross, 8.0f, 1e-5);

  linie(*m, -5, 2, 10, 5, 1);
  linie(*m, -500, 0, 0, 0, 1);
  m->CUndoliste->addgeloescht(false, 3, *m->CObjektliste, *m->CRedoliste);
  // The limits start inside out, so the first object found replaces them. The deleted line
  // reaching to -500 must not count: -5 comes from the other line, 20 and 30 from the upright
  // text, and 0 from the flat one.
  double xmin = 1e20, xmax = -1e20, ymin = 1e20, ymax = -1e20;
  m->minmaxbestimmen(xmin, xmax, ymin, ymax, 0.0);
  EXPECT_EQ(xmin, -5.0);
  EXPECT_EQ(xmax, 20.0);
  EXPECT_EQ(ymin, 0.0);
  EXPECT_EQ(ymax, 30.0);
}

// Loads a file onto one chosen layer, whatever layers its objects had: those from layers 1 and 5
// both arrive on layer 3. "Hinzu laden" keeps what is there, while "Neu laden" first deletes the
// old objects of that layer.
TEST_F(Ebenen, LoadingOneLayerFromTheLayerDialog) {
  const std::string datei = ordner.file("quelle.mcd");
  {
    tmincad q("Quelle", nullptr, 3);
    linie(q, 0, 0, 1, 1, 1);
    linie(q, 0, 0, 2, 2, 5);
    TextFile f;
    f.create(datei);
    q.save(f, false);
    f.close();
  }
  linie(*m, 9, 9, 8, 8, 2);
  Skript s;
  s.dateien = {datei};
  s.schritte = {klicks({"laden"}), [](Hwnd dlg) {
                  waehle(dlg, "Ebene  1  (", 3);
                  klicke(dlg, "Hinzu laden");
                }};
  befehl(143);
  EXPECT_EQ(s.titel, (std::vector<std::string>{"Ebenen", "Bestätigen"}));
  ASSERT_EQ(m->CObjektliste->Count(), 3);
  EXPECT_EQ(o(1).ebene, 3);
  EXPECT_EQ(o(2).ebene, 3);
  EXPECT_EQ(m->aktu_zeichenebene, 1);
  // One undo takes the whole load back.
  befehl(108);
  EXPECT_FALSE(o(0).geloescht);
  EXPECT_TRUE(o(1).geloescht && o(2).geloescht);

  // Loaded anew onto layer 2: its old object goes first, in a step of its own.
  m->objektesave = true;  // else the load asks about unsaved changes first
  Skript s2;
  s2.dateien = {datei};
  s2.schritte = {klicks({"laden"}), [](Hwnd dlg) {
                   waehle(dlg, "Ebene  1  (", 2);
                   klicke(dlg, "Neu laden");
                 }};
  befehl(143);
  // Five entries: the old line, the two from the undone first load, which stay in the list as
  // deleted, and the two new ones at 3 and 4.
  ASSERT_EQ(m->CObjektliste->Count(), 5);
  EXPECT_TRUE(o(0).geloescht);
  EXPECT_EQ(o(3).ebene, 2);
  // The first undo removes only the loaded objects; it takes a second one to bring back the old
  // line.
  befehl(108);
  EXPECT_TRUE(o(3).geloescht && o(4).geloescht);
  EXPECT_TRUE(o(0).geloescht);
  befehl(108);
  EXPECT_FALSE(o(0).geloescht);
}
