// "Neuer Datensatz" with its mode switches, driven as a user drives the
// program: the switches chosen in the dialog, the refused combination, the
// sheet and the boxes that follow, and a failed "Speichern unter".
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/befehle.h"
#include "app/blattglobale.h"
#include "app/blattzeichnen.h"
#include "app/datendatei.h"
#include "app/legenden.h"
#include "app/systemlegende.h"
#include "app/talvernoskarde.h"
#include "bedienung.h"
#include "calc/bodin1993.h"
#include "calc/din1054.h"
#include "calc/laermwand.h"
#include "calc/nachweisverttrag.h"
#include "calc/winddruecke.h"
#include "platform/commondlg.h"
#include "platform/dc.h"
#include "platform/dialog.h"
#include "platform/menu.h"
#include "platform/system.h"
#include "platform/window.h"
#include "plot/kern.h"
#include "util/globale.h"
#include "util/schriftslots.h"
#include "util/stifte.h"

namespace {

using namespace plat;
using shelltest::Bedienung;

// The control of a dialog with this text (without "&" and blanks), 0 if none.
int knopfid(Hwnd h, const std::string& text) {
  for (int id = 1; id <= 400; ++id)
    if (Hwnd c = getDlgItem(h, id); c && shelltest::knopftext(getWindowText(c)) == text) return id;
  return 0;
}

// The step for the next dialog with this title; dialogs before it (the
// what's-new pages of a first data set) are accepted.
Bedienung::Schritt imdialog(Bedienung& n, const std::string& titel, Bedienung::Schritt s) {
  return [&n, titel, s](Hwnd h) {
    if (getWindowText(h) == titel) return s(h);
    n.schritte.push_front(imdialog(n, titel, s));
    user::enter(h);
  };
}

// In "Neuer Datensatz": clicks the named radios, then OK.
Bedienung::Schritt waehle(Bedienung& n, std::vector<std::string> knoepfe) {
  return imdialog(n, "Neuer Datensatz", [knoepfe](Hwnd h) {
    for (const std::string& k : knoepfe) Bedienung::klicke(h, k);
    std::filesystem::create_directories(TVK_TEST_OUTPUT);
    saveWindowImage(h, std::string(TVK_TEST_OUTPUT) + "/dialog_neuer_datensatz.png");
    Bedienung::klicke(h, "OK");
  });
}

// A rectangle in sheet millimetres.
struct Feld {
  std::string name;
  double l, r, u, o;
};

class NeuerDatensatz : public ::testing::Test {
 protected:
  void SetUp() override {
    setKeyState(VK_CONTROL, false);
    ASSERT_TRUE(programmanfang());
    processEvents();
  }
  void TearDown() override { programmschluss(); }

  static void befehl(uint32_t id) { sendMessage(hauptfenster, WM_COMMAND, id, 0); }
  static void taste(int vk) { sendMessage(hauptfenster, WM_KEYDOWN, WParam(vk), 0); }

  // The shipped profile table, and every design dialog accepted with the
  // profile's width taken over.
  void stahlbemessungvorbereiten() {
    t_bodin_en1993& stahl = *mybodin_en1993;
    ASSERT_TRUE(stahl.profdateilesen(std::string(TVK_TEST_DATA) + "/../../resources/Kestramond M DADA-Lsw 2018.tbw_qrv",
                                     false, stahl.anzbohltraeger_EN_1993, stahl.bohltraeger_1993));
    nutzer.standard = [](Hwnd h) {
      if (getDlgItem(h, 101) && getWindowText(getDlgItem(h, 101)).find("Die eingestellte Pfahlbreite") == 0)
        Bedienung::klicke(h, "übernehmen");
      else
        user::enter(h);
    };
  }
  // Calculated and designed: a design that changes profile or width asks
  // for a new calculation, which the second round gives.
  void berechnenundbemessen() {
    for (int runde = 0; runde < 3 && !(berechnet == 1 && bemessen == 5); ++runde) {
      taste(VK_F5);
      taste(VK_F6);
    }
  }

  // The whole sheet on an image at 3 pixels a millimetre, 10 pixels off its
  // edges; the screen globals are put back afterwards.
  Hdc blattbild(const std::string& png) {
    constexpr int rand = 10;
    const int bw = int(blattbreite * 3), bh = int(blatthoehe * 3);
    const int32_t a_cl = clientlinks, a_co = clientoben, a_cb = clientbreite, a_ch = clienthoehe;
    const int32_t a_sx = scrolloffsetx, a_sy = scrolloffsety, a_bb = bildschirmbreite, a_bh = bildschirmhoehe;
    const double a_gt = grundteiler, a_zt = zoomteiler;
    const Hdc a_dc = aktdc;
    Hdc dc = createImageDC(bw + 2 * rand, bh + 2 * rand);
    aktdc = dc;
    clientlinks = clientoben = 0;
    clientbreite = bw + 2 * rand;
    clienthoehe = bh + 2 * rand;
    scrolloffsetx = scrolloffsety = -rand;
    bildschirmbreite = clientbreite;
    bildschirmhoehe = clienthoehe;
    grundteiler = zoomteiler = 12768.0 / bh;
    welchegraphik = geraet_bildschirm;
    blattzeichnen("", true);
    std::filesystem::create_directories(TVK_TEST_OUTPUT);
    EXPECT_TRUE(saveDCImage(dc, std::string(TVK_TEST_OUTPUT) + "/" + png));
    aktdc = a_dc;
    clientlinks = a_cl;
    clientoben = a_co;
    clientbreite = a_cb;
    clienthoehe = a_ch;
    scrolloffsetx = a_sx;
    scrolloffsety = a_sy;
    bildschirmbreite = a_bb;
    bildschirmhoehe = a_bh;
    grundteiler = a_gt;
    zoomteiler = a_zt;
    bildpixel = [](double xmm, double ymm) {
      return std::pair{rand + int(xmm * 3), rand + int((blatthoehe - ymm) * 3)};
    };
    return dc;
  }
  // Dark pixels inside a box's frame (its text).
  int tinte(Hdc dc, const Feld& f) {
    int n = 0;
    auto [x1, y1] = bildpixel(f.l + 1, f.o - 1);
    auto [x2, y2] = bildpixel(f.r - 1, f.u + 1);
    for (int x = x1; x <= x2; ++x)
      for (int y = y1; y <= y2; ++y) {
        const ColorRef c = getPixel(dc, x, y);
        if ((c & 0xFF) < 128 && ((c >> 8) & 0xFF) < 128 && ((c >> 16) & 0xFF) < 128) ++n;
      }
    return n;
  }

  // The frames of the boxes that show, as their last paint left them.
  static std::vector<Feld> sichtbarefelder() {
    std::vector<Feld> f;
    auto kasten = [&f](const char* name, tdateinamenlegende& l, bool zeigt) {
      if (zeigt) f.push_back({name, l.xllegende, l.xrlegende, l.yulegende, l.yolegende});
    };
    kasten("Dateiname", *mydateinamenlegende, !mydateinamenlegende->keineaktionfuermich());
    kasten("Ergebnisse", *myergebnislegende, !myergebnislegende->keineaktionfuermich());
    kasten("Eingabedaten", *myeingabedaten, !myeingabedaten->keineaktionfuermich());
    kasten("Bemessung", *mystahlbetonlegende,
           !mystahlbetonlegende->keineaktionfuermich() && mystahlbetonlegende->boollegende == 5);
    kasten("Wind", *mywindlegende, !mywindlegende->keineaktionfuermich() && mywindlegende->boollegende == 5);
    const tsystemlegende& s = *mysystemlegende;
    f.push_back({"System", s.xleg, s.xleg + s.bleg, s.yleg, s.yleg + s.hleg});
    return f;
  }
  // Every box inside the frame of the sheet and clear of the others.
  static void liegenfrei(const std::vector<Feld>& felder) {
    for (const Feld& f : felder) {
      EXPECT_GE(f.l, rand_links) << f.name;
      EXPECT_LE(f.r, blattbreite - rand_rechts) << f.name;
      EXPECT_GE(f.u, rand_unten) << f.name;
      EXPECT_LE(f.o, blatthoehe - rand_oben) << f.name;
    }
    for (size_t i = 0; i < felder.size(); ++i)
      for (size_t j = i + 1; j < felder.size(); ++j) {
        const Feld &a = felder[i], &b = felder[j];
        const bool getrennt = a.r <= b.l || b.r <= a.l || a.o <= b.u || b.o <= a.u;
        EXPECT_TRUE(getrennt) << a.name << " [" << a.l << ".." << a.r << " x " << a.u << ".." << a.o << "] / "
                              << b.name << " [" << b.l << ".." << b.r << " x " << b.u << ".." << b.o << "]";
      }
  }

  Bedienung nutzer;
  std::function<std::pair<int, int>(double, double)> bildpixel;
};

TEST_F(NeuerDatensatz, StahlprofilNachMDadaBerechnetUndBemessen) {
  ASSERT_EQ(modus_mebgs, 6);
  ASSERT_EQ(pfahlart, 5);
  nutzer.schritte.push_back(waehle(nutzer, {"M DADA-Lsw 2018", "Stahlprofil"}));
  befehl(bef_neu);
  ASSERT_EQ(nutzer.mit("Neuer Datensatz").size(), 1u);
  const shelltest::Dialogbild dialog = nutzer.mit("Neuer Datensatz")[0];
  for (const char* t : {"Teilsicherheitskonzept", "Globalsicherheitskonzept", "EC 7", "DIN 1054:2005", "M DADA-Lsw 2018",
                        "ZTV-Lsw 88", "Bohrpfahl", "Stahlprofil", "freie Eingabe", "Regelquerschnitt"})
    EXPECT_TRUE(dialog.enthaelt(t)) << t;
  EXPECT_EQ(keinedaten, 0);
  EXPECT_EQ(modus_mebgs, 5);
  EXPECT_EQ(pfahlart, 6);
  EXPECT_EQ(teilsicherheitskonzept, 5);
  // The rule set brings its A3 sheet and the layout that belongs to it.
  EXPECT_EQ(blattbreite, 420.0);
  EXPECT_EQ(mysystemlegende->xleg, 215.0);
  // The steel design is offered in the menu.
  EXPECT_NE(getMenuString(getMenu(hauptfenster), bef_bemessen, MF_BYCOMMAND), "");

  stahlbemessungvorbereiten();
  berechnenundbemessen();
  ASSERT_EQ(berechnet, 1);
  ASSERT_EQ(bemessen, 5);
  EXPECT_GT(mybodin_en1993->getanztextzeilen(), 0);
  EXPECT_GT(mywinddruecke->getanzahlergebnistexte(), 0) << "wind loads of the M DADA mode";

  datensatzbezeichnung = "Lärmschutzwand BW 12, Achse 40 bis 52";
  dateinamenart = 1;
  std::filesystem::create_directories(TVK_TEST_OUTPUT);
  invalidateRect(blattfenster, true);
  updateWindow(blattfenster);
  EXPECT_TRUE(saveWindowImage(hauptfenster, std::string(TVK_TEST_OUTPUT) + "/neu_stahl_mdada_fenster.png"));
  Hdc dc = blattbild("neu_stahl_mdada_blatt.png");
  const std::vector<Feld> felder = sichtbarefelder();
  liegenfrei(felder);
  for (const char* name : {"Bemessung", "Wind"}) {
    auto f = std::find_if(felder.begin(), felder.end(), [name](const Feld& x) { return x.name == name; });
    ASSERT_NE(f, felder.end()) << name << " box not shown";
    EXPECT_GT(tinte(dc, *f), 200) << name << " box has no text on the sheet";
  }
  deleteDC(dc);
}

TEST_F(NeuerDatensatz, GlobalsicherheitMitMDadaWirdAbgelehnt) {
  bool ztvgewaehlt = false;
  nutzer.schritte.push_back(waehle(nutzer, {"Globalsicherheitskonzept", "M DADA-Lsw 2018"}));
  nutzer.schritte.push_back(imdialog(nutzer, "Neuer Datensatz", [&ztvgewaehlt](Hwnd h) {
    ztvgewaehlt = isDlgButtonChecked(h, knopfid(h, "ZTV-Lsw 88")) &&
                  !isDlgButtonChecked(h, knopfid(h, "M DADA-Lsw 2018")) &&
                  isDlgButtonChecked(h, knopfid(h, "Globalsicherheitskonzept"));
    Bedienung::klicke(h, "OK");
  }));
  befehl(bef_neu);
  ASSERT_EQ(nutzer.boxes.size(), 1u);
  EXPECT_EQ(nutzer.boxes[0].text.rfind("Globalsicherheitskonzept und M DADA geht nicht !", 0), 0u)
      << nutzer.boxes[0].text;
  // The dialog again, now with the ZTV rule set.
  EXPECT_EQ(nutzer.mit("Neuer Datensatz").size(), 2u);
  EXPECT_TRUE(ztvgewaehlt);
  EXPECT_EQ(teilsicherheitskonzept, 6);
  EXPECT_EQ(modus_mebgs, 6);
  EXPECT_EQ(blattbreite, 210.0);
  EXPECT_EQ(keinedaten, 0);
  // No member design in the global safety concept.
  EXPECT_EQ(getMenuString(getMenu(hauptfenster), bef_bemessen, MF_BYCOMMAND), "");
}

TEST_F(NeuerDatensatz, AbbruchLaesstDieSchalterUndBeschreibungOhneSchalter) {
  befehl(bef_neu);
  datensatzbezeichnung = "alt";
  geaendert = 0;
  const int32_t pfahl = pfahlart, modus = modus_mebgs, teil = teilsicherheitskonzept, norm = ec7, frei = freieeingabe;
  nutzer.schritte.push_back([](Hwnd h) {
    Bedienung::klicke(h, "Stahlprofil");
    Bedienung::klicke(h, "Regelquerschnitt");
    Bedienung::klicke(h, "DIN 1054:2005");
    Bedienung::klicke(h, "Abbruch");
  });
  befehl(bef_neu);
  EXPECT_EQ(pfahlart, pfahl);
  EXPECT_EQ(modus_mebgs, modus);
  EXPECT_EQ(teilsicherheitskonzept, teil);
  EXPECT_EQ(ec7, norm);
  EXPECT_EQ(freieeingabe, frei);
  EXPECT_EQ(datensatzbezeichnung, "alt");

  // The description alone offers no switches and changes none.
  nutzer.dialoge.clear();
  befehl(bef_datensatzbeschreibung);
  ASSERT_EQ(nutzer.mit("Datensatzbezeichnung").size(), 1u);
  EXPECT_FALSE(nutzer.mit("Datensatzbezeichnung")[0].enthaelt("Stahlprofil"));
  EXPECT_EQ(pfahlart, pfahl);
  EXPECT_EQ(geaendert, 0);
}

TEST_F(NeuerDatensatz, RegelquerschnittRechnetDieLastenNeu) {
  befehl(bef_neu);
  mylaermwand->nrregelquerschnitt = 3;
  mylaermwand->hkraft_eingabe_verke = 0;
  mylaermwand->moment_eingabe_verke = 0;
  berechnet = 1;
  nutzer.schritte.push_back(waehle(nutzer, {"Regelquerschnitt"}));
  befehl(bef_neu);
  EXPECT_EQ(freieeingabe, 6);
  long double h = 0, m = 0;
  mylaermwand->hkraft_moment_berechnen(h, m, false);
  EXPECT_GT(h, 0.0L);
  EXPECT_EQ(mylaermwand->hkraft_eingabe_verke, h);
  EXPECT_EQ(mylaermwand->moment_eingabe_verke, m);
  EXPECT_EQ(berechnet, 0);
  EXPECT_EQ(geaendert, 1);
  // The sheet stays as it was: only the rule set brings another.
  EXPECT_EQ(blattbreite, 210.0);
}

// Both sheets with every box that can show, calculated and designed: each box
// inside the margins and clear of the others; boxes read from a file stay
// where the file puts them.
TEST_F(NeuerDatensatz, StandardlageAufBeidenBlaettern) {
  stahlbemessungvorbereiten();
  datensatzbezeichnung = "Lärmschutzwand BW 12, Achse 40 bis 52";
  dateinamenart = 1;
  for (const auto& [knoepfe, bild] :
       {std::pair{std::vector<std::string>{"ZTV-Lsw 88", "Bohrpfahl"}, "lage_ztv_bohrpfahl.png"},
        {std::vector<std::string>{"ZTV-Lsw 88", "Stahlprofil"}, "lage_ztv_stahl.png"},
        {std::vector<std::string>{"M DADA-Lsw 2018", "Bohrpfahl"}, "lage_mdada_bohrpfahl.png"},
        {std::vector<std::string>{"M DADA-Lsw 2018", "Stahlprofil"}, "lage_mdada_stahl.png"}}) {
    SCOPED_TRACE(bild);
    geaendert = 0;
    nutzer.schritte.push_back(waehle(nutzer, knoepfe));
    befehl(bef_neu);
    // A bored pile of the usual diameter (the steel post before took its profile's width).
    if (pfahlart == 5) mylaermwand->pfahlbreite = 0.7L;
    berechnenundbemessen();
    ASSERT_EQ(bemessen, 5);
    Hdc dc = blattbild(bild);
    deleteDC(dc);
    const std::vector<Feld> felder = sichtbarefelder();
    EXPECT_GE(felder.size(), modus_mebgs == 5 ? 6u : 5u);
    liegenfrei(felder);
  }

  // A file's own places are kept.
  tvktest::TempDir dir;
  mydateinamenlegende->xleg = 123.0;
  mystahlbetonlegende->yleg = 111.0;
  const std::string datei = dir.file("lage.tvk_lsw");
  datendateischreiben(datei);
  nutzer.schritte.push_back(waehle(nutzer, {"ZTV-Lsw 88"}));
  befehl(bef_neu);
  EXPECT_NE(mydateinamenlegende->xleg, 123.0);
  ASSERT_TRUE(datendateilesen(datei));
  EXPECT_EQ(mydateinamenlegende->xleg, 123.0);
  EXPECT_EQ(mystahlbetonlegende->yleg, 111.0);
  EXPECT_EQ(blattbreite, 420.0);
}

// A responder that answers the save dialog with a file that cannot be written.
class Speichernunter : public Bedienung {
 public:
  std::string fileDialog(FileDialogRequest&) override { return ziel; }
  std::string ziel;
};

TEST_F(NeuerDatensatz, MisslungenesSpeichernUnterBehaeltNameUndTitel) {
  befehl(bef_neu);
  tvktest::TempDir dir;
  Speichernunter speicher;
  speicher.ziel = dir.file("gut.tvk_lsw");
  befehl(bef_speichernunter);
  ASSERT_EQ(datendatei, speicher.ziel);
  const std::string titel = getWindowText(hauptfenster);
  EXPECT_EQ(titel, "gut.tvk_lsw");

  speicher.ziel = dir.file("fehlt/nicht.tvk_lsw");
  befehl(bef_speichernunter);
  ASSERT_EQ(speicher.mit("Fehler").size(), 1u) << "the write error is reported";
  EXPECT_EQ(datendatei, dir.file("gut.tvk_lsw"));
  EXPECT_EQ(getWindowText(hauptfenster), titel);
  EXPECT_FALSE(std::filesystem::exists(speicher.ziel));
}

}  // namespace

namespace {

// At scroll position 0 the sheet keeps clear of the window's left and lower
// edges: its cut marks are inside the client area and drawn.
TEST_F(NeuerDatensatz, SchneidkantenBeiBildlaufNullSichtbar) {
  befehl(bef_neu);
  ASSERT_EQ(mitschneidkanten, 5);
  taste(VK_ESCAPE);
  ASSERT_EQ(scrolloffsetx, 0);
  ASSERT_EQ(scrolloffsety, 0);
  holeclientbereich(blattfenster);
  const Hdc a_dc = aktdc;
  Hdc dc = createImageDC(clientbreite, clienthoehe);
  aktdc = dc;
  welchegraphik = geraet_bildschirm;
  blattzeichnen("", true);
  aktdc = a_dc;
  std::filesystem::create_directories(TVK_TEST_OUTPUT);
  EXPECT_TRUE(saveDCImage(dc, std::string(TVK_TEST_OUTPUT) + "/blatt_bildlauf_null.png"));
  auto dunkel = [dc](int x, int y) { return (getPixel(dc, x, y) & 0xFF) < 160; };
  // Rows of the left edge and columns of the lower edge that carry ink.
  int links = 0, unten = 0;
  for (int y = 0; y < clienthoehe; ++y)
    for (int x = 0; x <= 2 * blattabstand; ++x)
      if (dunkel(x, y)) {
        ++links;
        break;
      }
  for (int x = 0; x < clientbreite; ++x)
    for (int y = clienthoehe - 1 - 2 * blattabstand; y < clienthoehe; ++y)
      if (dunkel(x, y)) {
        ++unten;
        break;
      }
  EXPECT_GT(links, clienthoehe / 2) << "left cut mark";
  EXPECT_GT(unten, clientbreite / 3) << "lower cut mark";
  // Nothing at the very window edge: the sheet starts a few pixels in.
  EXPECT_FALSE(dunkel(0, clienthoehe / 2));
  EXPECT_FALSE(dunkel(clientbreite / 2, clienthoehe - 1));
  deleteDC(dc);
}

// The user of the table below also answers the font and the file dialogs.
class Aenderer : public Bedienung {
 public:
  bool fontDialog(LogFont& lf) override {
    if (schrift) schrift(lf);
    return true;
  }
  std::string fileDialog(FileDialogRequest&) override { return datei; }
  std::function<void(LogFont&)> schrift;
  std::string datei;
};

// In the description dialog: the text typed, then OK.
Bedienung::Schritt beschreibung(const std::string& text) {
  return [text](Hwnd h) {
    for (int id = 1; id <= 400; ++id)
      if (Hwnd c = getDlgItem(h, id); c && getWindowText(c) == datensatzbezeichnung) user::typeText(c, text);
    Bedienung::klicke(h, "OK");
  };
}

// Every change of what the data file stores marks the data set changed, so
// that "Neu" asks before it goes; a dialog confirmed without a change leaves
// the mark as it was.
TEST_F(NeuerDatensatz, JedeGespeicherteAenderungFragtVorNeu) {
  befehl(bef_neu);
  Aenderer n;
  tvktest::TempDir dir;
  const std::string einstellungen = dir.file("blatt.alg");
  // The chosen entry arrives as a posted command.
  auto kontextbeschreibung = [] {
    sendMessage(blattfenster, WM_RBUTTONDOWN, MK_RBUTTON, makelparam(60, 70));
    processEvents();
  };
  struct Fall {
    const char* name;
    std::function<void()> aendern;  // a real change
    std::function<void()> gleich;   // the same way without a change (none: every use changes)
  };
  const Fall faelle[] = {
      {"Datensatzbeschreibung",
       [&] {
         n.schritte.push_back(beschreibung("Wand am Hang"));
         befehl(bef_datensatzbeschreibung);
       },
       [&] { befehl(bef_datensatzbeschreibung); }},
      {"Datensatzbeschreibung im Kontextmenü",
       [&] {
         n.menuAnswers.push_back(bef_kontextbasis + 1);
         n.schritte.push_back(beschreibung("Wand im Tal"));
         kontextbeschreibung();
       },
       [&] {
         n.menuAnswers.push_back(bef_kontextbasis + 1);
         kontextbeschreibung();
       }},
      {"mit Schneidkanten", [] { befehl(bef_schneidkanten); }, nullptr},
      {"Farbe ein/aus", [] { sendMessage(blattfenster, 0x800, 0, 0); }, nullptr},
      {"Schriftart",
       [&] {
         n.schrift = [](LogFont& lf) { lf.lfWeight = lf.lfWeight == 700 ? 400 : 700; };
         befehl(503);
       },
       [&] {
         n.schrift = nullptr;
         befehl(503);
       }},
      {"Einstellungen laden",
       [&] {
         n.datei = einstellungen;
         const double breite = blattbreite;
         blattbreite = breite + 100;
         befehl(509);
         blattbreite = breite;
         befehl(508);
         EXPECT_EQ(blattbreite, breite + 100);
       },
       [&] {
         n.datei = einstellungen;
         befehl(508);
       }},
  };
  // Neu with the question answered "nein": the data set stays.
  auto fragtneu = [&] {
    n.dialoge.clear();
    n.standard = [](Hwnd h) {
      if (getWindowText(h) == "Bestätigen")
        Bedienung::klicke(h, "nein");
      else
        user::escape(h);
    };
    befehl(bef_neu);
    n.standard = nullptr;
    return n.mit("Bestätigen").size() == 1;
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    geaendert = 0;
    f.aendern();
    EXPECT_EQ(geaendert, 1);
    EXPECT_TRUE(fragtneu());
    if (!f.gleich) continue;
    geaendert = 0;
    f.gleich();
    EXPECT_EQ(geaendert, 0);
    EXPECT_FALSE(fragtneu());
  }
  EXPECT_EQ(datensatzbezeichnung, "Wand im Tal");
}

}  // namespace

// "Ansicht" / "Schriftart" through the toolkit's own font dialog: confirmed as
// it opens, the saved data file names the sheet font it named before, also
// where another family stands in for it on this machine; a family the user
// picks is saved by the name picked.
TEST_F(NeuerDatensatz, SchriftartUnveraendertBehaeltDenNamenDerDatei) {
  befehl(bef_neu);
  struct Schriftnutzer : Bedienung {
    bool showFontDialog() const override { return true; }
    void fontDialogShown(FontDialogView& v) override {
      v.pick = waehle;
      v.ok = true;
    }
    std::string waehle;
  } n;
  tvktest::TempDir dir;
  const std::string datei = dir.file("schrift.tvk_lsw");
  { std::ofstream(datei) << "alt\n"; }
  // The face name of the sheet font's record in the saved file.
  auto gespeichert = [&] {
    datendatei = datei;
    EXPECT_TRUE(datenspeichern(false, false));
    std::ifstream f(datei);
    std::vector<std::string> z;
    for (std::string s; std::getline(f, s);) z.push_back(s.substr(0, s.find('\r')));
    for (size_t i = 0; i + 2 < z.size(); ++i)
      if (z[i] == "ZOVUVIZ Vers. 3.11") return z[i + 2];
    ADD_FAILURE() << "no font record";
    return std::string();
  };
  schriftlogfont[0]->lfFaceName = "Arial";
  befehl(503);
  EXPECT_EQ(gespeichert(), "Arial");
  // Nowhere else either: the editor's slot 0 names it as well.
  std::ifstream f(datei);
  const std::string inhalt((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  EXPECT_EQ(inhalt.find("Liberation"), std::string::npos);
  EXPECT_EQ(schriftlogfont[0]->lfFaceName, "Arial");
  // Another installed family, picked in the dialog.
  schriftenliste();
  std::string anderer;
  for (const std::string& name : schriftnamen)
    if (name.find("Serif") != std::string::npos) anderer = name;
  ASSERT_FALSE(anderer.empty());
  n.waehle = anderer;
  befehl(503);
  EXPECT_EQ(gespeichert(), anderer);
  n.waehle.clear();
  befehl(503);
  EXPECT_EQ(gespeichert(), anderer);
}
