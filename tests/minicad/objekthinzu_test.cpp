// Objects added from code, the snap over all line ends and the font-set
// dialog through the testing seam, with the texts that name a removed slot.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/statusbar.h"
#include "dialogskript.h"
#include "meldeprotokoll.h"
#include "cadmodel/textdialogteile.h"
#include "platform/dc.h"
#include "minicad/mincad.h"
#include "minicadtest.h"
#include "platform/window.h"
#include "plot/texte.h"
#include "util/globale.h"
#include "util/schriftslots.h"
#include "util/stifte.h"

using namespace minicadtest;
using namespace dialogskript;
using namespace plat;

namespace {

LResult hostproc(Hwnd w, uint32_t msg, WParam wp, LParam lp) { return defWindowProc(w, msg, wp, lp); }

class Hinzu : public Editor {
 protected:
  void SetUp() override {
    Editor::SetUp();
    registerClass({"MincadTestHinzu", 0, hostproc, rgb(255, 255, 255)});
    haupt = createWindow("MincadTestHinzu", "Talvernoskarde", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 900, 700,
                         nullptr);
    hauptfenster = blattfenster = haupt;
    mincadversion = 2;
    schriftslotserzeugen();
    m = std::make_unique<tmincad>("Hinzu", haupt, 3);
    m->initgrundwerte("", 0, 0, 0, 100, 50, 0, 0, 1, 0.5, 1.0, 1.0, 210, 297, 0, false);
  }
  void TearDown() override {
    m.reset();
    for (int n = 2; n < schriftslotanzahl; ++n) schriftslotfreigeben(n);
    schriftslotsaufraeumen();
    destroyWindow(haupt);
    hauptfenster = blattfenster = nullptr;
    processEvents();
    Editor::TearDown();
  }
  tobjekt_mincad& o(int32_t i) { return *m->CObjektliste->get(i); }
  int32_t text(uint8_t slot) {
    ttexte_mincad t;
    t.s_s_t = "T";
    t.chsetnr = slot;
    return m->CObjektliste->addtext(t);
  }
  // A stroke font under its own name in the test folder, loaded into slot n.
  void strichschrift(int32_t n, const std::string& name) {
    const std::string datei = ordner.file(name);
    std::filesystem::copy_file(programmordner + "STANDARD.STZ", datei,
                               std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(zeichensatzladennr(false, n, datei));
  }
  Hwnd haupt = nullptr;
  std::unique_ptr<tmincad> m;
};

// The entries of the font drop-down of the dialog shown.
std::vector<std::string> eintraege(Hwnd dlg) {
  std::vector<std::string> e;
  const Hwnd liste = el(dlg, 2);
  for (int i = 0; i < listCount(liste); ++i) e.push_back(listText(liste, i));
  return e;
}

struct SchriftSkript : Skript {
  bool fontDialog(LogFont& lf) override {
    lf.lfFaceName = "DejaVu Sans";
    lf.lfItalic = 1;
    lf.lfWeight = 700;
    return true;
  }
};

}  // namespace

TEST_F(Hinzu, AddLineTextAndPolygon) {
  zeichenebene = 4;
  ASSERT_TRUE(m->addLinie(0, 100, 0, 50, 0.5f, 1, 2, 3, 7.5f, 2, ml_gelaende, 12.0f, 0));
  const tlinie_mincad& l = *o(0).linie;
  EXPECT_EQ(l.x1, 0.0);
  EXPECT_EQ(l.y1, 0.0);
  EXPECT_EQ(l.x2, 100.0);
  EXPECT_EQ(l.y2, 50.0);
  EXPECT_EQ(l.penw, 0.5f);
  EXPECT_EQ(l.myrgb.g, 2);
  EXPECT_EQ(l.strichellaenge, 7.5f);
  EXPECT_EQ(l.artstrichel, 2);
  EXPECT_EQ(l.mybits1, ml_gelaende);
  EXPECT_EQ(l.rmag, 12.0f);
  EXPECT_EQ(o(0).ebene, 4);
  // The template keeps the values.
  EXPECT_EQ(m->linie_mincad.x2, 100.0);
  EXPECT_EQ(m->linie_mincad.y2, 50.0);

  m->texte_mincad.chsetnr = 7;
  m->texte_mincad.mytbits1 = tb_kasten | tb_hintergrund;
  ASSERT_TRUE(m->addText(5, 6, 4.0f, 2, 9, 8, 7, 30.0f, "Wand"));
  const ttexte_mincad& t = *o(1).texte;
  EXPECT_EQ(t.x1, 5.0);
  EXPECT_EQ(t.y1, 6.0);
  EXPECT_EQ(t.gross, 4.0f);
  EXPECT_EQ(t.wink, 30.0f);
  EXPECT_EQ(t.s_s_t, "Wand");
  EXPECT_EQ(t.ro, 9);
  EXPECT_EQ(t.chsetnr, 7);
  EXPECT_EQ(gettextausrichtung(t.mytbits1), 2);
  EXPECT_EQ(gettextkasten(t.mytbits1), 6);
  EXPECT_EQ(gettexthintergrund(t.mytbits1), 6);

  tpolygon_mincad p;
  p.pyg.add(0, 0);
  p.pyg.add(1, 0);
  p.pyg.add(1, 1);
  ASSERT_TRUE(m->addPolygon(p));
  ASSERT_TRUE(o(2).istpolygon());
  EXPECT_EQ(o(2).polyg->pyg.getanz(), 3);
  EXPECT_EQ(m->CUndoliste->Count(), 0);
}

TEST_F(Hinzu, FishingBoat) {
  ASSERT_TRUE(m->addFischerboot(100, 200, 2));
  int32_t polygone = 0, linien = 0, texte = 0;
  for (int32_t i = 0; i < m->CObjektliste->Count(); ++i) {
    polygone += o(i).istpolygon();
    linien += o(i).istrichtigelinie();
    texte += o(i).isttext();
  }
  EXPECT_EQ(polygone, 5);
  EXPECT_EQ(linien, 2);
  ASSERT_EQ(texte, 1);
  const ttexte_mincad& t = *m->CObjektliste->last()->texte;
  EXPECT_EQ(gettextkasten(t.mytbits1), 5);
  EXPECT_EQ(gettexthintergrund(t.mytbits1), 5);
  const std::vector<std::string> moeglich = {"Petri Heil !", "Ahoi !", "Land in Sicht !", "Mast- und Schotbruch !"};
  EXPECT_NE(std::find(moeglich.begin(), moeglich.end(), t.s_s_t), moeglich.end());
  // The mast stands at 6 units right of x, from 3 to 12 units above y.
  const tlinie_mincad& mast = *o(5).linie;
  EXPECT_EQ(mast.x1, 112.0);
  EXPECT_EQ(mast.y1, 206.0);
  EXPECT_EQ(mast.y2, 224.0);
  EXPECT_EQ(m->CUndoliste->Count(), 0);
}

TEST_F(Hinzu, NearestLineEndSkipsTheDraggedObject) {
  double x = 0, y = 0, abstd = 1e20;
  EXPECT_FALSE(m->linienendenfinden(x, y, abstd, 0, 0));
  linie(*m, 1, 1, 50, 50, 1);
  linie(*m, 3, 0, 40, 40, 1);
  linie(*m, 0.5, 0, 40, 40, 2);
  m->mincad_ebenen_darstellen_bits = 1;  // layer 2 hidden
  ASSERT_TRUE(m->linienendenfinden(x, y, abstd, 0, 0));
  EXPECT_EQ(x, 1.0);
  EXPECT_EQ(y, 1.0);
  // Dragging a node of the first line: the second's end is the nearest.
  m->setzeartcad(MCknotmove_);
  m->KNobjektnr = 1;
  abstd = 1e20;
  ASSERT_TRUE(m->linienendenfinden(x, y, abstd, 0, 0));
  EXPECT_EQ(x, 3.0);
  EXPECT_EQ(abstd, 3.0);
  // Nothing nearer than the distance given.
  abstd = 2.0;
  EXPECT_FALSE(m->linienendenfinden(x, y, abstd, 0, 0));
}

TEST_F(Hinzu, FontListAndChoice) {
  strichschrift(2, "ZWEI.STZ");
  schriftslotstandard(25);
  schriftlogfont[25]->lfFaceName = "Symbol";
  setzeschriftslot(25, "DejaVu Sans", 1, 700);
  schriftvektor[25]->charname = "DejaVu Sans";
  Skript s;
  std::vector<std::string> liste;
  s.schritte = {[&](Hwnd dlg) {
                  liste = eintraege(dlg);
                  user::select(el(dlg, 2), 2);
                  klicke(dlg, "&OK");
                }};
  m->zeichensaetzeladen();
  // Named as the text dialogs name them; slot 25 is the Symbol slot, offered by its own name.
  int32_t sel = 0;
  const std::string texte = schriftliste(25, sel);
  ASSERT_EQ(liste.size(), 3u);
  EXPECT_EQ(texte, liste[0] + "|ZWEI.STZ|Symbol (k, f)|");
  EXPECT_EQ(m->aktchsetnr, 25);
  EXPECT_TRUE(m->objektesave);

  // With texts selected the choice goes to them; new texts fall back to slot 1.
  const int32_t a = text(1), b = text(1), c = text(3);
  m->setzeartcad(MCbewegen_);
  o(a).janein = 1;
  o(c).janein = 1;
  m->setes_ist_was_selektiert(true);
  std::string label;
  Skript s2;
  s2.schritte = {[&](Hwnd dlg) {
    label = getWindowText(el(dlg, 1));
    user::select(el(dlg, 2), 1);
    klicke(dlg, "&OK");
  }};
  m->zeichensaetzeladen();
  EXPECT_EQ(label, "Neuer Zeichensatz für sel. Objekte:");
  EXPECT_EQ(o(a).texte->chsetnr, 2);
  EXPECT_EQ(o(b).texte->chsetnr, 1);
  EXPECT_EQ(o(c).texte->chsetnr, 2);
  EXPECT_EQ(m->aktchsetnr, 1);
  EXPECT_FALSE(m->objektesave);
  // One step takes both back.
  ASSERT_EQ(m->CUndoliste->Count(), 1);
  ASSERT_TRUE(m->undoausfuehren());
  EXPECT_EQ(o(a).texte->chsetnr, 1);
  EXPECT_EQ(o(c).texte->chsetnr, 3);
}

TEST_F(Hinzu, FontDeleteMovesTheTextsThatUseIt) {
  strichschrift(2, "ZWEI.STZ");
  strichschrift(3, "DREI.STZ");
  strichschrift(4, "drei.stz");  // the same font once more
  setzeschriftslot(5, "DejaVu Sans", 0, 400);
  const int32_t a = text(3), b = text(5), c = text(5);
  o(c).geloescht = true;
  m->aktchsetnr = 3;
  tvktest::Meldeprotokoll p;
  p.antworten = {2, 1, 1};  // no, yes, yes
  Skript s;
  std::vector<bool> aktiv;
  auto loeschen = [&](int eintrag) {
    return [&, eintrag](Hwnd dlg) {
      if (eintrag > 0) user::select(el(dlg, 2), eintrag - 1);
      aktiv.push_back(isWindowEnabled(el(dlg, item("&loschen"))));
      klicke(dlg, "&loschen");
    };
  };
  s.schritte = {loeschen(0), loeschen(0), loeschen(4), [&](Hwnd dlg) {
                  aktiv.push_back(isWindowEnabled(el(dlg, item("&loschen"))));
                  klicke(dlg, "&Abbruch");
                }};
  m->zeichensaetzeladen();
  EXPECT_EQ(aktiv, (std::vector<bool>{true, true, true, false}));
  // "nein" kept slot 3; "ja" freed it and moved its text to the same font in slot 4.
  EXPECT_FALSE(schriftvektor[3]->charsetgeladen);
  EXPECT_EQ(o(a).texte->chsetnr, 4);
  // Slot 5 had no twin: its texts went to slot 1, the live one told.
  EXPECT_FALSE(schriftvektor[5]->charsetgeladen);
  EXPECT_EQ(o(b).texte->chsetnr, 1);
  EXPECT_EQ(o(c).texte->chsetnr, 1);
  ASSERT_EQ(p.meldungen.size(), 4u);
  EXPECT_EQ(p.meldungen[0].text, "Zeichensatz löschen ?|");
  EXPECT_EQ(p.meldungen[3].text, "1 Texte mit diesem Zeichensatz erhalten den Standard-Zeichensatz.");
  EXPECT_EQ(m->aktchsetnr, 1);
  EXPECT_FALSE(m->objektesave);
  EXPECT_TRUE(schriftvektor[2]->charsetgeladen);
}

TEST_F(Hinzu, FontLoadStrokeAndWindows) {
  tvktest::Meldeprotokoll p;
  p.antworten = {2, 1, 3};  // Vektor, Windows, Abbruch
  SchriftSkript s;
  s.dateien = {programmordner + "STANDARD.STZ"};
  std::vector<std::vector<std::string>> listen;
  auto neuladen = [&](Hwnd dlg) {
    listen.push_back(eintraege(dlg));
    klicke(dlg, "&neu laden");
  };
  s.schritte = {neuladen, neuladen, neuladen, [&](Hwnd dlg) {
                  listen.push_back(eintraege(dlg));
                  klicke(dlg, "&Abbruch");
                }};
  m->zeichensaetzeladen();
  ASSERT_EQ(listen.size(), 4u);
  EXPECT_EQ(listen[0].size(), 1u);
  // Entry 1 as the text dialogs name it: the face slot 0 is drawn in.
  EXPECT_EQ(listen[3], (std::vector<std::string>{fontFaceUsed("Arial"), "STANDARD.STZ", "DejaVu Sans (k, f)"}));
  EXPECT_EQ(schriftvektor[2]->artset, 0);
  EXPECT_EQ(schriftvektor[3]->artset, 1);
  EXPECT_EQ(schriftvektor[3]->charname, "DejaVu Sans");
}
