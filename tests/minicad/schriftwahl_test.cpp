// The font drop-down of the text dialogs: every slot by a name of its own,
// and a text's own slot chosen when the dialog opens, so that a dialog
// confirmed unchanged leaves the text as it was.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "dialogskript.h"
#include "minicad/mincad.h"
#include "minicadtest.h"
#include "platform/dc.h"
#include "platform/dialog.h"
#include "plot/texte.h"
#include "util/globale.h"
#include "util/schriftslots.h"

using namespace minicadtest;
using namespace dialogskript;
using namespace plat;

namespace {

// The editor's slots: 0 the sheet's text face, 1 the stroke font, 25 the
// Symbol face (which the editor loads when it is shown).
class Schriftwahl : public Fenstereditor {
 protected:
  void SetUp() override {
    Editor::SetUp();
    schriftslotstandard(25);  // upright and regular, whatever a test before made of it
    oeffnen("Schriftwahl");
  }
  int32_t text(uint8_t slot) {
    ttexte_mincad t;
    t.s_s_t = "Wand";
    t.x1 = 10;
    t.y1 = 20;
    t.chsetnr = slot;
    return m->CObjektliste->addtext(t) + 1;
  }
};

std::vector<std::string> eintraege(Hwnd c) {
  std::vector<std::string> v;
  for (int i = 0; i < listCount(c); ++i) v.push_back(listText(c, i));
  return v;
}

// The text dialog and the property dialog of a text.
struct Dialog {
  const char* name;
  const char* fertig;
  std::function<void(tmincad&, int32_t nr)> oeffnen;
};

const std::vector<Dialog>& dialoge() {
  static const std::vector<Dialog> d = {
      {"text dialog", "&fertig",
       [](tmincad& m, int32_t nr) {
         bool loeschen = false, abgebrochen = false;
         m.textdialog(false, nr, 0, 0, loeschen, abgebrochen);
       }},
      {"property dialog", "&OK", [](tmincad& m, int32_t nr) { m.objekteditieren(nr); }},
  };
  return d;
}

TEST_F(Schriftwahl, UnchangedDialogLeavesTheTextsFont) {
  for (const Dialog& d : dialoge()) {
    for (uint8_t slot : {0, 1, 25}) {
      SCOPED_TRACE(std::string(d.name) + ", slot " + std::to_string(slot));
      m->nullsetzen();
      const int32_t nr = text(slot);
      const tobjekt_mincad vorher(o(nr - 1));
      std::vector<std::string> liste;
      Skript s;
      s.schritte = {[&](Hwnd dlg) {
        liste = eintraege(el(dlg, 2));
        klicke(dlg, d.fertig);
      }};
      d.oeffnen(*m, nr);
      EXPECT_TRUE(objektegleich(o(nr - 1), vorher)) << "now slot " << int(o(nr - 1).texte->chsetnr);
      EXPECT_EQ(m->CUndoliste->Count(), 0);
      // The Symbol face by its own name, never by the face standing in for it.
      EXPECT_EQ(liste, (std::vector<std::string>{fontFaceUsed("Arial"), "Symbol"}));
    }
  }
}

TEST_F(Schriftwahl, ChoiceStoresTheSlotOfTheEntry) {
  struct Fall {
    uint8_t slot;
    int eintrag;  // 1-based
    int32_t erwartet;
  };
  // Entry 1 stands for slot 1; a text in slot 0 keeps it only while entry 1 stays chosen.
  const std::vector<Fall> faelle = {{0, 2, 25}, {25, 1, 1}, {1, 2, 25}};
  for (const Dialog& d : dialoge()) {
    for (const Fall& f : faelle) {
      SCOPED_TRACE(std::string(d.name) + ", slot " + std::to_string(f.slot));
      m->nullsetzen();
      const int32_t nr = text(f.slot);
      Skript s;
      s.schritte = {[&](Hwnd dlg) {
        user::select(el(dlg, 2), f.eintrag - 1);
        klicke(dlg, d.fertig);
      }};
      d.oeffnen(*m, nr);
      EXPECT_EQ(o(nr - 1).texte->chsetnr, f.erwartet);
    }
  }
}

// Windows faces that are not installed are offered by the face standing in
// for them; where two would read the same, the later keeps its own name.
TEST_F(Schriftwahl, NoTwoEntriesReadTheSame) {
  for (int n : {3, 4, 5}) schriftslotstandard(n);
  setzeschriftslot(3, "", -1, 0);  // Arial, as slot 0
  schriftlogfont[4]->lfFaceName = "Helvetica";
  setzeschriftslot(4, "", -1, 0);
  schriftlogfont[5]->lfFaceName = "Symbol";
  setzeschriftslot(5, "", 1, 700);
  const int32_t nr = text(5);
  std::vector<std::string> liste;
  int gewaehlt = -1;
  Skript s;
  s.schritte = {[&](Hwnd dlg) {
    liste = eintraege(el(dlg, 2));
    gewaehlt = listGetCurSel(el(dlg, 2));
    klicke(dlg, "&Abbruch");
  }};
  bool loeschen = false, abgebrochen = false;
  m->textdialog(false, nr, 0, 0, loeschen, abgebrochen);
  ASSERT_EQ(liste.size(), 5u) << ::testing::PrintToString(liste);
  EXPECT_EQ(std::set<std::string>(liste.begin(), liste.end()).size(), liste.size()) << ::testing::PrintToString(liste);
  EXPECT_EQ(liste[3], "Symbol (k, f)");
  EXPECT_EQ(gewaehlt, 3);
}

// A face loaded into more slots than one, as "neu laden" loads it, and a
// named face of a family: the text dialog and the font-set dialog name every
// slot alike and each once, a named face by its own name with its style.
TEST_F(Schriftwahl, BeideListenNennenJedenSlotEinmal) {
  const std::string standard = fontFaceUsed("Arial");  // the face slot 0 is drawn in
  for (int n : {3, 4, 5}) schriftslotstandard(n);
  for (int n : {3, 4}) {
    schriftlogfont[n]->lfFaceName = standard;
    setzeschriftslot(n, "", -1, -1);
    schriftvektor[n]->charname = standard;
  }
  schriftlogfont[5]->lfFaceName = "DejaVu Serif Condensed";
  setzeschriftslot(5, "", 1, -1);
  const int32_t nr = text(5);
  std::vector<std::string> textdialog, zeichensaetze;
  Skript s;
  s.schritte = {[&](Hwnd dlg) {
                  textdialog = eintraege(el(dlg, 2));
                  klicke(dlg, "&Abbruch");
                },
                [&](Hwnd dlg) {
                  zeichensaetze = eintraege(el(dlg, 2));
                  klicke(dlg, "&Abbruch");
                }};
  bool loeschen = false, abgebrochen = false;
  m->textdialog(false, nr, 0, 0, loeschen, abgebrochen);
  m->zeichensaetzeladen();
  ASSERT_EQ(textdialog.size(), 5u) << ::testing::PrintToString(textdialog);
  EXPECT_EQ(zeichensaetze, textdialog);
  EXPECT_EQ(std::set<std::string>(textdialog.begin(), textdialog.end()).size(), textdialog.size())
      << ::testing::PrintToString(textdialog);
  EXPECT_EQ(textdialog[0], standard);
  EXPECT_EQ(textdialog[1], standard + " [3]");
  EXPECT_EQ(textdialog[2], standard + " [4]");
  // Where the family has the named face, the list names it so.
  if (fontFaceUsed("DejaVu Serif Condensed").starts_with("DejaVu Serif")) {
    EXPECT_EQ(textdialog[3], "DejaVu Serif Condensed (k)");
  }
  EXPECT_EQ(textdialog[4], "Symbol");
}

}  // namespace
