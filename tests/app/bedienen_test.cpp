// The page editor as a user drives it: the program's real windows, only mouse
// and key events as the window system delivers them. Dialogs opened by a
// click on the sheet take the mouse, the focus comes back to the sheet after
// each of them, and every icon of the bar does what it shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "app/befehle.h"
#include "app/shellglobale.h"
#include "app/blattglobale.h"
#include "app/talvernoskarde.h"
#include "bedienung.h"
#include "cadmodel/objekt.h"
#include "dialogs/statusbar.h"
#include "dialogs/diaralo.h"
#include "cadmodel/symbolliste.h"
#include "minicad/kopcad.h"
#include "minicad/mincadklemmbrett.h"
#include "platform/clipboard.h"
#include "platform/commondlg.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "testsupport.h"
#include "util/globale.h"

namespace {

using namespace plat;
using shelltest::Bedienung;

// A user who sees the dialogs on the screen and acts on them with the mouse.
struct Nutzer : Bedienung {
  bool showDialogs() const override { return zeigen; }
  void dialog(Hwnd h) override {
    kapselbeimdialog.push_back(getCapture());
    // A dialog opened from inside a dialog's click is a fault here: it goes.
    if (++tiefe > 1) {
      user::escape(h);
    } else {
      Bedienung::dialog(h);
    }
    --tiefe;
  }
  std::string fileDialog(FileDialogRequest& r) override {
    kapselbeimdialog.push_back(getCapture());
    dateititel.push_back(r.title);
    if (dateien.empty()) return {};
    std::string d = dateien.front();
    dateien.erase(dateien.begin());
    return d;
  }
  // Clicks the control with this text with the mouse.
  static Schritt maus(const std::string& text) {
    return [text](Hwnd h) {
      for (int id = 1; id <= 400; ++id)
        if (Hwnd c = getDlgItem(h, id); c && shelltest::knopftext(getWindowText(c)) == text) {
          user::mouseClick(c);
          return;
        }
      ADD_FAILURE() << "no control " << text;
    };
  }
  // The colour dialog: the user picks this colour.
  bool colorDialog(ColorRef& c, std::array<ColorRef, 16>&, const std::string&) override {
    ++farbdialoge;
    c = farbe;
    return true;
  }
  bool zeigen = true;
  int tiefe = 0;
  int farbdialoge = 0;
  ColorRef farbe = rgb(200, 30, 10);
  std::vector<Hwnd> kapselbeimdialog;
  std::vector<std::string> dateititel;
  std::vector<std::string> dateien;
};

class Bedienen : public ::testing::Test {
 protected:
  void SetUp() override {
    // The dialogs run in their own loops: a quit of a program before must not end them.
    cancelQuit();
    ASSERT_TRUE(programmanfang());
    processEvents();
    sendMessage(hauptfenster, WM_COMMAND, bef_neu, 0);
    ASSERT_NE(mykopcad, nullptr);
    if (!mykopcad->aktiv()) sendMessage(hauptfenster, WM_COMMAND, 505, 0);
    processEvents();
    m = mykopcad;
    ASSERT_TRUE(isWindow(m->hhwndback));
    // Drawing without the Shift key, as the icon "CAD ohne Shifttaste" sets it.
    if (m->ohneshifttaste != 5) ikon(140);
    nutzer.dialoge.clear();
  }
  void TearDown() override {
    nutzer.zeigen = false;
    programmschluss();
  }
  void ikon(int id) {
    user::mouseClick(m->smarticon[size_t(id - 100)]);
    processEvents();
  }
  // A press on the sheet; the dialog it opens gets the release.
  void blattdruck(Point p) {
    user::mouseDown(blattfenster, p);
    processEvents();
  }
  void blattklick(Point p) {
    user::mouseClick(blattfenster, p);
    processEvents();
  }
  int anzahl(const std::string& titelanfang) const {
    int n = 0;
    for (const auto& d : nutzer.dialoge) n += d.titel.rfind(titelanfang, 0) == 0;
    return n;
  }
  // After a dialog the mouse is free and the keys reach the sheet.
  void danachfrei() {
    EXPECT_EQ(getCapture(), nullptr);
    EXPECT_EQ(getFocus(), blattfenster);
    for (Hwnd k : nutzer.kapselbeimdialog) EXPECT_EQ(k, nullptr) << "a dialog ran with the sheet holding the mouse";
  }
  Nutzer nutzer;
  tkopcad* m = nullptr;
};

// The release of the press that opened the dialog goes to the dialog.
Bedienung::Schritt losgelassen(Point p, Bedienung::Schritt weiter) {
  return [p, weiter](Hwnd h) {
    user::mouseUp(h, p);
    weiter(h);
  };
}

}  // namespace

TEST_F(Bedienen, NewTextDialogTakesTheMouse) {
  ikon(121);
  ASSERT_EQ(m->artcad, MCtext_);
  nutzer.schritte.push_back(losgelassen({5, 5}, [](Hwnd h) {
    user::typeText(getDlgItem(h, 101), "Hallo");
    Nutzer::maus("OK")(h);
  }));
  blattdruck({300, 300});
  ASSERT_EQ(anzahl("Neuer Text"), 1);
  ASSERT_EQ(m->CObjektliste->Count(), 1);
  EXPECT_EQ(m->CObjektliste->get(0)->texte->s_s_t, "Hallo");
  danachfrei();
  // The next click is the user's next click: a second text dialog, cancelled by mouse.
  nutzer.schritte.push_back(Nutzer::maus("Abbruch"));
  blattklick({400, 200});
  EXPECT_EQ(anzahl("Neuer Text"), 2);
  EXPECT_EQ(m->CObjektliste->Count(), 1);
  danachfrei();
}

TEST_F(Bedienen, CancelledPictureLeavesTheModeUsable) {
  ikon(123);
  ASSERT_EQ(m->artcad, MCbitmap_);
  blattdruck({300, 300});  // Esc in the file dialog
  ASSERT_EQ(nutzer.dateititel.size(), 1u);
  danachfrei();
  // Clicks on the icon bar reach it, not the sheet's picture placement.
  ikon(101);
  EXPECT_EQ(m->artcad, MCbewegen_);
  ikon(110);
  EXPECT_EQ(m->artcad, MCsololinie_);
  EXPECT_EQ(nutzer.dateititel.size(), 1u);
  EXPECT_EQ(nutzer.dialoge.size(), 0u);
  // Keys reach the sheet: F5 is the sheet's, not lost on the root window.
  EXPECT_EQ(getFocus(), blattfenster);
}

TEST_F(Bedienen, PictureDialogTakesTheMouse) {
  ikon(123);
  nutzer.dateien.push_back(TVK_TEST_DATA "/imageformats/rgba.png");
  nutzer.schritte.push_back(losgelassen({5, 5}, Nutzer::maus("OK")));
  blattdruck({300, 300});
  ASSERT_EQ(anzahl("Grafik"), 1);
  ASSERT_EQ(m->CObjektliste->Count(), 1);
  EXPECT_TRUE(m->CObjektliste->get(0)->istbitmap());
  EXPECT_FALSE(m->CObjektliste->get(0)->geloescht);
  danachfrei();
}

TEST_F(Bedienen, TableAndDiagramDialogsTakeTheMouse) {
  for (int id : {124, 125}) {
    SCOPED_TRACE(id);
    ikon(id);
    const int32_t vorher = m->CObjektliste->Count();
    nutzer.schritte.push_back(losgelassen({5, 5}, Nutzer::maus("fertig")));
    blattdruck({300, 300});
    ASSERT_EQ(nutzer.dialoge.size(), 1u);
    EXPECT_EQ(m->CObjektliste->Count(), vorher + 1);
    danachfrei();
    nutzer.dialoge.clear();
  }
}

TEST_F(Bedienen, ShiftWithDeleteIconOpensTheDeleteDialog) {
  tlinie_mincad l;
  linie_mincad_vorbelegen(l);
  l.x2 = 50;
  m->CObjektliste->addline(l);
  setFocus(blattfenster);
  user::keyDown(VK_SHIFT);
  nutzer.schritte.push_back(Nutzer::maus("Abbruch"));
  ikon(103);
  user::keyUp(VK_SHIFT);
  ASSERT_EQ(anzahl("Löschen"), 1);
  EXPECT_TRUE(nutzer.dialoge[0].enthaelt("1 Linien-Objekte löschen"));
  EXPECT_FALSE(m->CObjektliste->get(0)->geloescht);
  danachfrei();
}

namespace {

// What the editor holds before an icon's click, to compare with after it.
struct Stand {
  int32_t lebende = 0, undo = 0, redo = 0, stift = 0, ebene = 0, ohneshift = 0;
  bool fangen = false;
};

Stand stand(const tkopcad& m) {
  Stand s;
  for (int32_t i = 0; i < m.CObjektliste->Count(); ++i) s.lebende += !m.CObjektliste->get(i)->geloescht;
  s.undo = m.CUndoliste->Count();
  s.redo = m.CRedoliste->Count();
  s.stift = m.aktstift;
  s.ebene = m.aktu_zeichenebene;
  s.ohneshift = m.ohneshifttaste;
  s.fangen = m.einfangen;
  return s;
}

bool allemarkiert(const tkopcad& m) {
  bool eins = false;
  for (int32_t i = 0; i < m.CObjektliste->Count(); ++i) {
    const tobjekt_mincad* o = m.CObjektliste->get(i);
    if (o->geloescht) continue;
    if (o->janein != 1) return false;
    eins = true;
  }
  return eins;
}

bool zeichnungimklemmbrett() { return mymincadklemmbrett && mymincadklemmbrett->checkklemmbrett(); }

// One icon: what the editor holds before the click (a selected line in the
// selection mode, or nothing selected), and what the click must do: set a
// mode, open a dialog with this caption (closed again by a click on
// "Abbruch", or Esc where it has none) or the file dialog with this title
// (cancelled), or run a command seen in the state.
struct Ikonfall {
  int id;
  bool markiert;
  int modus;             // the mode it sets, or -1
  const char* dialog;    // the caption it opens begins so, or nullptr
  bool (*wirkung)(const tkopcad&, const Stand& vorher);
  const char* datei = nullptr;  // the title of the file dialog it opens, or nullptr
};

bool keine(const tkopcad&, const Stand&) { return true; }

const Ikonfall ikonfaelle[] = {
    {101, false, MCbewegen_, nullptr, keine},
    {102, false, MCknotmove_, nullptr, keine},
    {103, true, -1, nullptr, [](const tkopcad& m, const Stand& v) { return stand(m).lebende == v.lebende - 1; }},
    {105, true, -1, nullptr,
     [](const tkopcad& m, const Stand& v) { return stand(m).lebende == v.lebende && zeichnungimklemmbrett(); }},
    {104, true, -1, nullptr,
     [](const tkopcad& m, const Stand& v) { return stand(m).lebende == v.lebende - 1 && zeichnungimklemmbrett(); }},
    {106, false, -1, nullptr, [](const tkopcad& m, const Stand& v) { return stand(m).lebende == v.lebende + 1; }},
    {107, false, MCbewegen_, nullptr, [](const tkopcad& m, const Stand&) { return allemarkiert(m); }},
    {108, false, -1, nullptr,
     [](const tkopcad& m, const Stand& v) { return stand(m).undo == v.undo - 1 && stand(m).redo == v.redo + 1; }},
    {109, false, -1, nullptr,
     [](const tkopcad& m, const Stand& v) { return stand(m).redo == v.redo - 1 && stand(m).undo == v.undo + 1; }},
    {110, true, MCsololinie_, nullptr, keine},
    {111, true, MCxlinie_, nullptr, keine},
    {112, true, MCylinie_, nullptr, keine},
    {113, true, MCpolyline_, nullptr, [](const tkopcad& m, const Stand&) { return m.farbpolynr < 0; }},
    {114, true, MCpolyline_, nullptr, [](const tkopcad& m, const Stand&) { return m.binpolygongeschlossen; }},
    {115, true, MCKnacken_, nullptr, keine},
    {116, true, MCTrimmen_, nullptr, keine},
    {117, true, MCrechteck_, nullptr, keine},
    {118, true, MCkreis_, nullptr, keine},
    {119, true, MCpolyline_, nullptr,
     [](const tkopcad& m, const Stand&) { return m.farbpolynr >= 0 && !m.binpolygongeschlossen; }},
    {120, true, MCpolyline_, nullptr, [](const tkopcad& m, const Stand&) { return m.AktBeziernr == 0; }},
    {121, true, MCtext_, nullptr, keine},
    {122, true, -1, "Zeichensätze", keine},
    {123, true, MCbitmap_, nullptr, keine},
    {124, true, MCtabelle_, nullptr, keine},
    {125, true, MCdiagramm_, nullptr, keine},
    {126, true, -1, nullptr, [](const tkopcad& m, const Stand& v) { return m.einfangen != v.fangen; }},
    {127, true, -1, "Raster einstellen", keine},
    {128, true, -1, "Selektierte Objekte vergrößern / verkleinern", keine},
    {129, true, -1, "Objekte drehen", keine},
    {130, true, -1, "Objekte vervielfältigen", keine},
    {131, true, -1, "DXF-Import", keine},
    // An unsaved drawing: loading asks first.
    {132, true, -1, "Hinweis", keine},
    {133, false, -1, nullptr, keine, ""},
    {136, false, -1, nullptr, [](const tkopcad& m, const Stand&) { return m.aktstift == 3; }},
    {134, false, -1, nullptr, [](const tkopcad& m, const Stand&) { return m.aktstift == 1; }},
    {135, true, -1, "Farbe und Linien für selektierte Objekte", keine},
    {137, true, -1, "Stifte ändern", keine},
    {138, true, -1, "Stile ändern", keine},
    {139, true, -1, "Symbole", keine},
    {141, true, -1, "Version", keine},
    {142, true, -1, "Spezialfunktionen", [](const tkopcad& m, const Stand&) { return m.artcad == MCbewegen_; }},
    {143, true, -1, "Ebenen", keine},
    {144, true, -1, nullptr, [](const tkopcad& m, const Stand& v) { return m.aktu_zeichenebene == v.ebene + 1; }},
    {145, true, -1, nullptr, [](const tkopcad& m, const Stand& v) { return m.aktu_zeichenebene == v.ebene - 1; }},
    {140, true, -1, nullptr, [](const tkopcad& m, const Stand& v) { return m.ohneshifttaste != v.ohneshift; }},
};

}  // namespace

TEST_F(Bedienen, EveryIconDoesWhatItShows) {
  ASSERT_EQ(m->my_anzikons, 45);
  std::vector<int> gesehen;
  for (const Ikonfall& f : ikonfaelle) gesehen.push_back(f.id);
  std::sort(gesehen.begin(), gesehen.end());
  ASSERT_EQ(gesehen.size(), 45u);
  for (int i = 0; i < 45; ++i) ASSERT_EQ(gesehen[size_t(i)], 101 + i) << "the table covers every icon once";

  for (const Ikonfall& f : ikonfaelle) {
    SCOPED_TRACE(f.id);
    // A line to act on, selected by the user (selection icon, "Alles markieren") or not.
    if (stand(*m).lebende == 0) {
      tlinie_mincad l;
      linie_mincad_vorbelegen(l);
      l.x2 = 50;
      m->CObjektliste->addline(l);
    }
    ikon(101);
    // With a selection the clipboard starts without a drawing: cut and copy must put it there.
    if (f.markiert) {
      clipboardSetText("-");
      ikon(107);
    }
    ASSERT_EQ(allemarkiert(*m), f.markiert);
    nutzer.dialoge.clear();
    nutzer.dateititel.clear();
    nutzer.boxes.clear();
    nutzer.kapselbeimdialog.clear();
    nutzer.schritte.push_back([](Hwnd h) {
      for (int id = 1; id <= 400; ++id)
        if (Hwnd c = getDlgItem(h, id); c && shelltest::knopftext(getWindowText(c)) == "Abbruch") {
          user::mouseClick(c);
          return;
        }
      user::escape(h);
    });
    const Stand vorher = stand(*m);
    ikon(f.id);

    if (f.dialog) {
      ASSERT_EQ(nutzer.dialoge.size(), 1u) << "the icon opens one dialog";
      EXPECT_EQ(nutzer.dialoge[0].titel.rfind(f.dialog, 0), 0u) << nutzer.dialoge[0].titel;
    } else {
      EXPECT_TRUE(nutzer.dialoge.empty()) << nutzer.dialoge[0].titel;
      nutzer.schritte.clear();
    }
    if (f.datei) {
      ASSERT_EQ(nutzer.dateititel.size(), 1u) << "the icon opens the file dialog";
      EXPECT_EQ(nutzer.dateititel[0], f.datei);
    } else {
      EXPECT_TRUE(nutzer.dateititel.empty()) << nutzer.dateititel[0];
    }
    for (const auto& b : nutzer.boxes) {
      ADD_FAILURE() << "box: " << b.caption << ": " << b.text;
    }
    if (f.modus >= 0) {
      EXPECT_EQ(m->artcad, f.modus);
    }
    EXPECT_TRUE(f.wirkung(*m, vorher));
    danachfrei();
  }
}

namespace {

Hwnd steuerelement(Hwnd h, const std::string& text) {
  for (int id = 1; id <= 400; ++id)
    if (Hwnd c = getDlgItem(h, id); c && shelltest::knopftext(getWindowText(c)) == text) return c;
  return nullptr;
}

// The drop-down right of its label.
Hwnd auswahlneben(Hwnd h, const std::string& beschriftung) {
  for (int id = 1; id < 400; ++id)
    if (Hwnd c = getDlgItem(h, id); c && shelltest::knopftext(getWindowText(c)) == beschriftung)
      return getDlgItem(h, id + 1);
  return nullptr;
}

// The info dialog's switches, each with the value it sets.
struct Infoschalter {
  const char* text;
  int32_t (*wert)(const tkopcad&);
  int32_t bit;  // 0: a 5 / 6 switch
};
const Infoschalter infoschalter[] = {
    {"Objektname", [](const tkopcad& m) { return m.mitzusatzkoordangabe; }, 1},
    {"x und y", [](const tkopcad& m) { return m.mitzusatzkoordangabe; }, 2},
    {"dx und dy", [](const tkopcad& m) { return m.mitzusatzkoordangabe; }, 4},
    {"Länge", [](const tkopcad& m) { return m.mitzusatzkoordangabe; }, 8},
    {"Winkel", [](const tkopcad& m) { return m.mitzusatzkoordangabe; }, 16},
    {"Nach Einfügen Objekte etwas verschieben", [](const tkopcad& m) { return m.einfuegenundverschieben; }, 0},
    {"Nach Verschieben Bildschirm neu aufbauen", [](const tkopcad& m) { return m.bildimmerneuaufbauen; }, 0},
    {"Verschobene Grafik-Dateien im Ordner der CAD-Datei suchen", [](const tkopcad&) { return grafikimcadordnersuchen; }, 0},
};

bool an(const tkopcad& m, const Infoschalter& s) {
  return s.bit ? (s.wert(m) & s.bit) != 0 : s.wert(m) == 5;
}

}  // namespace

TEST_F(Bedienen, InfoDialogFunctionsByMouse) {
  tvktest::TempDir dir;
  const std::string datei = dir.file("editor.ein");
  tlinie_mincad l;
  linie_mincad_vorbelegen(l);
  l.x2 = 50;
  m->CObjektliste->addline(l);
  std::vector<bool> vorher;
  for (const auto& s : infoschalter) vorher.push_back(an(*m, s));

  // Every switch and both drop-downs by the mouse, then "Speichern": the
  // settings file is written and the dialog comes back; OK keeps the values.
  nutzer.dateien.push_back(datei);
  nutzer.schritte.push_back([](Hwnd h) {
    for (const auto& s : infoschalter) {
      Hwnd c = steuerelement(h, s.text);
      ASSERT_NE(c, nullptr) << s.text;
      user::mouseClick(c);
    }
    user::select(auswahlneben(h, "Anzahl Stellen (Koordinaten):"), 4);
    user::select(auswahlneben(h, "Anzahl Stellen (Winkel):"), 1);
    Nutzer::maus("Speichern")(h);
  });
  nutzer.schritte.push_back(Nutzer::maus("OK"));
  ikon(141);
  ASSERT_EQ(anzahl("Version"), 2);
  ASSERT_EQ(nutzer.dateititel.size(), 1u);
  for (size_t i = 0; i < std::size(infoschalter); ++i) EXPECT_NE(an(*m, infoschalter[i]), vorher[i]) << infoschalter[i].text;
  EXPECT_EQ(m->anzkoordstellen, 4);
  EXPECT_EQ(m->anzwinkstellen, 1);
  ASSERT_TRUE(std::filesystem::exists(datei));
  danachfrei();

  // Switched back and cancelled: nothing changes.
  nutzer.schritte.push_back([](Hwnd h) {
    for (const auto& s : infoschalter) user::mouseClick(steuerelement(h, s.text));
    Nutzer::maus("Abbruch")(h);
  });
  ikon(141);
  for (size_t i = 0; i < std::size(infoschalter); ++i) EXPECT_NE(an(*m, infoschalter[i]), vorher[i]) << infoschalter[i].text;
  // Switched back with OK, then "Laden" of the saved file brings them again.
  nutzer.schritte.push_back([](Hwnd h) {
    for (const auto& s : infoschalter) user::mouseClick(steuerelement(h, s.text));
    user::select(auswahlneben(h, "Anzahl Stellen (Koordinaten):"), 2);
    Nutzer::maus("OK")(h);
  });
  ikon(141);
  for (size_t i = 0; i < std::size(infoschalter); ++i) EXPECT_EQ(an(*m, infoschalter[i]), vorher[i]) << infoschalter[i].text;
  EXPECT_EQ(m->anzkoordstellen, 2);
  nutzer.dateien.push_back(datei);
  nutzer.schritte.push_back(Nutzer::maus("Laden"));
  nutzer.schritte.push_back([](Hwnd h) {
    // The dialog shows what was loaded.
    EXPECT_EQ(getWindowText(auswahlneben(h, "Anzahl Stellen (Koordinaten):")), "4");
    Nutzer::maus("OK")(h);
  });
  ikon(141);
  EXPECT_EQ(nutzer.dateititel.size(), 2u);
  for (size_t i = 0; i < std::size(infoschalter); ++i) EXPECT_NE(an(*m, infoschalter[i]), vorher[i]) << infoschalter[i].text;
  EXPECT_EQ(m->anzkoordstellen, 4);
  EXPECT_EQ(m->anzwinkstellen, 1);
  danachfrei();

  // The statistics count the drawing's objects.
  nutzer.dialoge.clear();
  nutzer.schritte.push_back(Nutzer::maus("Statistik"));
  nutzer.schritte.push_back(Nutzer::maus("OK"));
  ikon(141);
  ASSERT_EQ(nutzer.mit("Statistik").size(), 1u);
  EXPECT_TRUE(nutzer.mit("Statistik")[0].enthaelt("1 Objekte insgesamt"));
  EXPECT_TRUE(nutzer.mit("Statistik")[0].enthaelt("1 Linien-Objekte"));
  EXPECT_TRUE(nutzer.mit("Statistik")[0].enthaelt("0 Text-Objekte"));
  danachfrei();

  // A new symbol library, chosen in the file dialog, replaces the loaded one.
  const std::string bibliothek = dir.file("neu.syb");
  std::filesystem::copy_file(programmordner + "MiniCadSymbols.syb", bibliothek);
  nutzer.dateititel.clear();
  nutzer.dateien.push_back(bibliothek);
  nutzer.schritte.push_back(Nutzer::maus("Neue Symbol-Datei laden"));
  nutzer.schritte.push_back(Nutzer::maus("Abbruch"));
  ikon(141);
  EXPECT_EQ(nutzer.dateititel.size(), 1u);
  EXPECT_EQ(mysymbolliste.dataname, bibliothek);
  EXPECT_GT(mysymbolliste.count(), 0);
  danachfrei();
}

namespace {

struct Neu {
  int polygone = 0, texte = 0, andere = 0;
};

Neu neueobjekte(const tkopcad& m, int32_t ab) {
  Neu n;
  for (int32_t i = ab; i < m.CObjektliste->Count(); ++i) {
    const tobjekt_mincad* o = m.CObjektliste->get(i);
    if (o->geloescht) continue;
    if (o->istpolygon())
      ++n.polygone;
    else if (o->isttext())
      ++n.texte;
    else
      ++n.andere;
  }
  return n;
}

}  // namespace

TEST_F(Bedienen, SpecialSymbolsByMouse) {
  // The base line as a user drags it on the sheet.
  auto basislinie = [&](Point a, Point b) {
    user::mouseDown(blattfenster, a);
    for (int k = 1; k <= 4; ++k)
      user::mouseMove(blattfenster, {a.x + (b.x - a.x) * k / 4, a.y + (b.y - a.y) * k / 4}, true);
    user::mouseUp(blattfenster, b);
    processEvents();
  };

  // North arrow: a fill colour chosen in the colour dialog, the letter switched off.
  nutzer.schritte.push_back(Nutzer::maus("Nordpfeil"));
  nutzer.schritte.push_back(Nutzer::maus("Füllfarbe 1"));
  nutzer.schritte.push_back([](Hwnd h) {
    Nutzer::maus("mit \"N\"")(h);
    Nutzer::maus("OK")(h);
  });
  ikon(142);
  ASSERT_EQ(anzahl("Nordpfeil"), 2);
  EXPECT_EQ(nutzer.farbdialoge, 1);
  EXPECT_EQ(m->artcad, MCspezial_);
  EXPECT_EQ(m->welchespezialfunktion, 1);
  EXPECT_EQ(m->nordpfeilmitN, 6);
  EXPECT_EQ(m->nordpfeilfarbe1.r, 200);
  danachfrei();
  int32_t n = m->CObjektliste->Count();
  basislinie({300, 300}, {300, 200});
  Neu neu = neueobjekte(*m, n);
  EXPECT_EQ(neu.polygone, 2);
  EXPECT_EQ(neu.texte, 0);
  EXPECT_EQ(neu.andere, 0);
  EXPECT_EQ(m->CObjektliste->get(n)->polyg->fuellfarbe.r, 200);
  danachfrei();

  // Measuring staff, labelled, horizontal: its segments and their labels.
  nutzer.dialoge.clear();
  nutzer.schritte.push_back(Nutzer::maus("Messlatte"));
  nutzer.schritte.push_back([](Hwnd h) {
    user::select(auswahlneben(h, "Typ:"), 1);
    if (!isWindowEnabled(auswahlneben(h, "Schriftgröße [mm]:"))) Nutzer::maus("beschriften")(h);
    Nutzer::maus("OK")(h);
  });
  ikon(142);
  ASSERT_EQ(anzahl("Messlatte"), 1);
  EXPECT_EQ(m->artcad, MCspezial_);
  EXPECT_EQ(m->artmesslatte, 2);
  EXPECT_EQ(m->welchespezialfunktion, 3);
  n = m->CObjektliste->Count();
  basislinie({200, 400}, {500, 380});
  neu = neueobjekte(*m, n);
  EXPECT_GE(neu.polygone, 1);
  EXPECT_EQ(neu.texte, neu.polygone + 1);
  EXPECT_EQ(neu.andere, 0);
  danachfrei();

  // Foundation without hatching: one polygon.
  nutzer.dialoge.clear();
  nutzer.schritte.push_back(Nutzer::maus("Fundament"));
  nutzer.schritte.push_back([](Hwnd h) {
    Nutzer::maus("schraffieren")(h);
    Nutzer::maus("OK")(h);
  });
  const int32_t schraffur = m->fundamentschraffieren;
  ikon(142);
  ASSERT_EQ(anzahl("Fundament"), 1);
  EXPECT_NE(m->fundamentschraffieren, schraffur);
  EXPECT_EQ(m->welchespezialfunktion, 5);
  n = m->CObjektliste->Count();
  basislinie({200, 500}, {400, 500});
  neu = neueobjekte(*m, n);
  ASSERT_EQ(neu.polygone, 1);
  EXPECT_EQ(neu.texte + neu.andere, 0);
  EXPECT_EQ(m->CObjektliste->get(n)->polyg->schraffieren != 0, m->fundamentschraffieren == 5);
  danachfrei();

  // Cancelled in a parameter dialog: the mode before stays.
  ikon(110);
  nutzer.dialoge.clear();
  nutzer.schritte.push_back(Nutzer::maus("Messlatte"));
  nutzer.schritte.push_back(Nutzer::maus("Abbruch"));
  ikon(142);
  EXPECT_EQ(nutzer.dialoge.size(), 2u);
  EXPECT_EQ(m->artcad, MCsololinie_);
  danachfrei();
}
