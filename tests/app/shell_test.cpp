// The program from start to end as a user drives it: the windows, the
// commands through the frame, the keys, the mouse chain, the paint entry and
// every way out.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "app/befehle.h"
#include "app/blattglobale.h"
#include "app/datendatei.h"
#include "app/legenden.h"
#include "app/shellglobale.h"
#include "app/stahlformdialog.h"
#include "app/talvernoskarde.h"
#include "app/verschieb.h"
#include "bedienung.h"
#include "calc/bodin1993.h"
#include "calc/bodin1993_formular.h"
#include "calc/din1054.h"
#include "calc/laermwand.h"
#include "calc/nachweisverttrag.h"
#include "calc/winddruecke.h"
#include "dialogs/abbruchdialog.h"
#include "dialogs/smartik.h"
#include "dialogs/statusbar.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/menu.h"
#include "platform/system.h"
#include "platform/window.h"
#include "plot/lupe.h"
#include "util/globale.h"
#include "util/gutil.h"
#include "util/stifte.h"
#include "util/zahltext.h"
#include "util/zuletzt.h"

namespace {

using namespace plat;
using shelltest::Bedienung;

constexpr uint32_t WM_QUERYENDSESSION = 0x0011;
constexpr uint32_t WM_ENDSESSION = 0x0016;

class Programm : public ::testing::Test {
 protected:
  void SetUp() override {
    setKeyState(VK_CONTROL, false);
    ASSERT_TRUE(programmanfang());
    // The first paint of the shown windows.
    processEvents();
  }
  void TearDown() override {
    setKeyState(VK_CONTROL, false);
    programmschluss();
  }

  static LResult befehl(uint32_t id) { return sendMessage(hauptfenster, WM_COMMAND, id, 0); }
  static void taste(int vk) { sendMessage(hauptfenster, WM_KEYDOWN, WParam(vk), 0); }
  static void neuerdatensatz() { befehl(bef_neu); }
  static std::vector<std::string> popuptitel() {
    std::vector<std::string> t;
    Hmenu leiste = getMenu(hauptfenster);
    for (int k = 0; k < getMenuItemCount(leiste); ++k) t.push_back(getMenuString(leiste, uint32_t(k), MF_BYPOSITION));
    return t;
  }

  Bedienung nutzer;
};

TEST_F(Programm, VomStartUeberDieBerechnungBisZumEnde) {
  // Started: the frame with the start menu and no data set.
  EXPECT_EQ(keinedaten, 1);
  EXPECT_TRUE(isWindow(hauptfenster));
  EXPECT_TRUE(isWindow(blattfenster));
  EXPECT_EQ(getParent(blattfenster), hauptfenster);
  EXPECT_EQ(programmname, "Kestramond M DADA-Lsw 2018");
  EXPECT_EQ(getWindowText(hauptfenster), programmname);
  EXPECT_EQ(mystatusbar->holetext(1), "Menüeintrag \"Datei / neu\" wählen");
  EXPECT_EQ(popuptitel(), (std::vector<std::string>{"Datei ", "&Info"}));
  ASSERT_NE(mylaermwand, nullptr);
  ASSERT_NE(mylupe, nullptr);
  ASSERT_NE(mywinddruecke, nullptr);
  ASSERT_NE(mynachweisverttrag, nullptr);

  // The reduced key set: F5 calculates nothing yet.
  taste(VK_F5);
  EXPECT_TRUE(nutzer.dialoge.empty());
  EXPECT_EQ(berechnet, 0);

  // Datei / Neu, its dialog confirmed.
  neuerdatensatz();
  ASSERT_EQ(nutzer.mit("Neuer Datensatz").size(), 1u);
  EXPECT_EQ(keinedaten, 0);
  EXPECT_EQ(mystatusbar->holetext(1), "");
  EXPECT_EQ(popuptitel(),
            (std::vector<std::string>{"&Datei", "&Bearbeiten", "&System", "&Formblatt", "&Ansicht", "&Info"}));
  EXPECT_TRUE(isWindow(mysmarty->hhwndback));

  // Bearbeiten / Systemdaten, confirmed with OK.
  nutzer.dialoge.clear();
  befehl(bef_systemdaten);
  ASSERT_EQ(nutzer.dialoge.size(), 1u);
  EXPECT_EQ(nutzer.dialoge[0].titel, "Talvernoskarde nach M DADA");

  // F5 calculates and shows the results.
  taste(VK_F5);
  ASSERT_EQ(nutzer.mit("Eingaben und Ergebnisse").size(), 1u);
  EXPECT_EQ(berechnet, 1);
  EXPECT_EQ(bemessen, 6);
  EXPECT_GT(mylaermwand->tief, 0.0L);

  // F6 designs the bored pile.
  ASSERT_EQ(pfahlart, 5);
  const size_t vorher = nutzer.dialoge.size();
  taste(VK_F6);
  EXPECT_GT(nutzer.dialoge.size(), vorher);
  EXPECT_GT(mydin1054_neu->getanzzeilen(), 0);

  // The sheet paints its title and status texts.
  invalidateRect(blattfenster, true);
  updateWindow(blattfenster);
  std::string name = datendatei.substr(datendatei.find_last_of('/') + 1);
  EXPECT_EQ(getWindowText(hauptfenster), name);
  EXPECT_EQ(mystatusbar->holetext(2),
            ec7 == 5 ? "Teilsicherheitskonzept EC 7" : "Teilsicherheitskonzept DIN 1054:2005");
  std::filesystem::create_directories(TVK_TEST_OUTPUT);
  EXPECT_TRUE(saveWindowImage(hauptfenster, std::string(TVK_TEST_OUTPUT) + "/programm_berechnet.png"));

  // Datei / Beenden: "nein" keeps the program, "ja" ends it.
  nutzer.schritte.push_back(Bedienung::knopf("nein"));
  befehl(bef_beenden);
  ASSERT_EQ(nutzer.mit("Bestätigen").size(), 1u);
  const shelltest::Dialogbild frage = nutzer.mit("Bestätigen")[0];
  EXPECT_TRUE(frage.enthaelt("Wollen Sie wirklich abbrechen ?"));
  EXPECT_EQ(frage.enthaelt("Daten noch nicht gesichert !"), geaendert != 0);
  EXPECT_TRUE(isWindow(blattfenster));

  nutzer.schritte.push_back(Bedienung::knopf("ja"));
  befehl(bef_beenden);
  EXPECT_EQ(blattfenster, nullptr);
  // The release ran once, with the confirmation; the window's end did not repeat it.
  EXPECT_FALSE(shellprogrammende());
  programmschluss();
  EXPECT_EQ(hauptfenster, nullptr);
  EXPECT_EQ(mylaermwand, nullptr);
  EXPECT_EQ(mylupe, nullptr);
  EXPECT_EQ(mysmarty, nullptr);
}

TEST_F(Programm, StahlprofilMitNeuemProfilUndNeuerBreite) {
  neuerdatensatz();
  pfahlart = 6;
  teilsicherheitskonzept = 5;
  menueneuaufbauen();
  EXPECT_EQ(getMenuString(getMenu(hauptfenster), bef_bemessen, MF_BYCOMMAND).find(" Stahlprofile"), 0u);
  taste(VK_F5);
  ASSERT_EQ(berechnet, 1);
  // The shipped profile table (the program folder holds it under the program's title).
  t_bodin_en1993& stahl = *mybodin_en1993;
  ASSERT_TRUE(stahl.profdateilesen(std::string(TVK_TEST_DATA) + "/../../resources/Kestramond M DADA-Lsw 2018.tbw_qrv", false,
                                   stahl.anzbohltraeger_EN_1993, stahl.bohltraeger_1993));
  const rbohltraeger_1993 vorher = stahl.aktbohltraeger_1993;

  // Every dialog of the design is accepted; the width question takes the profile's width.
  nutzer.dialoge.clear();
  nutzer.standard = [](Hwnd h) {
    if (plat::getDlgItem(h, 101) && getWindowText(getDlgItem(h, 101)).find("Die eingestellte Pfahlbreite") == 0)
      Bedienung::klicke(h, "übernehmen");
    else
      user::enter(h);
  };
  taste(VK_F6);
  const rbohltraeger_1993& profil = mybodin_en1993->aktbohltraeger_1993;
  ASSERT_FALSE(t_bodin_en1993::sindgleich(profil, vorher)) << "the search found another profile";
  const std::vector<shelltest::Dialogbild> hinweise = nutzer.mit("Hinweis");
  ASSERT_EQ(hinweise.size(), 3u);
  EXPECT_TRUE(hinweise[0].enthaelt("Sie müssen nun eine neue Berechnung durchführen,"));
  EXPECT_TRUE(hinweise[0].enthaelt("da ein neue Profil gewählt wurde."));
  EXPECT_TRUE(hinweise[1].enthaelt("Die eingestellte Pfahlbreite von"));
  EXPECT_TRUE(hinweise[1].enthaelt("0.700 m entspricht nicht der Breite des gewählten"));
  EXPECT_TRUE(hinweise[1].enthaelt("Pfahls von " + reellzahltext(1, 3, profil.breite_bohle * 0.001) + " m."));
  EXPECT_TRUE(hinweise[2].enthaelt("da eine neue Pfahlbreite gewählt wurde."));
  EXPECT_DOUBLE_EQ(double(mylaermwand->pfahlbreite), profil.breite_bohle * 0.001);
  EXPECT_EQ(berechnet, 0);
}

// A weaker profile chosen in the design form fails ("M,Ed > Mpl,Rd !"): the
// steel box on the sheet ends with that line at once, while the program asks
// for a new calculation; the calculation clears it until the next design.
TEST_F(Programm, EinSchwaecheresProfilDasVersagtStehtMitSeinerFehlzeileImKasten) {
  neuerdatensatz();
  pfahlart = 6;
  teilsicherheitskonzept = 5;
  menueneuaufbauen();
  taste(VK_F5);
  ASSERT_EQ(berechnet, 1);
  t_bodin_en1993& stahl = *mybodin_en1993;
  ASSERT_TRUE(stahl.profdateilesen(std::string(TVK_TEST_DATA) + "/../../resources/Kestramond M DADA-Lsw 2018.tbw_qrv", false,
                                   stahl.anzbohltraeger_EN_1993, stahl.bohltraeger_1993));
  const rbohltraeger_1993& schwach = stahl.bohltraeger_1993[2];
  ASSERT_NE(stahl.aktbohltraeger_1993.name, schwach.name);

  // The chosen profile designed, the second smallest of the table picked in the form.
  nutzer.dialoge.clear();
  nutzer.standard = [](Hwnd h) {
    if (getWindowText(h) == "Wie bemessen ?")
      for (int id = 1; id <= 400; ++id)
        if (Hwnd c = getDlgItem(h, id); c && shelltest::knopftext(getWindowText(c)).rfind("bemessen mit", 0) == 0)
          user::click(c);
    if (Hwnd profile = getDlgItem(h, bodinsteuerid(bodinsteuer::ProfilComboBox)); profile && getWindowText(h) == "Bemessung EC 3")
      user::select(profile, 1);
    user::enter(h);
  };
  taste(VK_F6);
  ASSERT_EQ(stahl.aktbohltraeger_1993.name, schwach.name);
  ASSERT_EQ(nutzer.mit("Ergebnisse:").size(), 1u);
  ASSERT_FALSE(nutzer.boxes.empty());
  EXPECT_EQ(nutzer.boxes.back().text, "M,Ed > Mpl,Rd !");
  ASSERT_GE(nutzer.mit("Hinweis").size(), 1u);
  EXPECT_TRUE(nutzer.mit("Hinweis")[0].enthaelt("da ein neue Profil gewählt wurde."));
  EXPECT_EQ(berechnet, 0);

  // What the box writes: its texts in order, the pieces of the markup joined
  // (subscripts as plain letters: "M,Ed" is written M with "Ed" below).
  tvktest::TempDir dir;
  auto kasten = [&] {
    tvktest::stapelbeginnen(dir);
    mystahlbetonlegende->paint();
    const std::vector<std::string> z = tvktest::stapelende(dir);
    std::string texte;
    for (size_t i = 0; i + 1 < z.size(); ++i)
      if (z[i] == "typecs") texte += z[i + 1];
    return texte;
  };
  const std::string gezeigt = kasten();
  EXPECT_NE(gezeigt.find("Nachweis Stahl"), std::string::npos) << gezeigt;
  EXPECT_NE(gezeigt.find("Profil: " + schwach.name), std::string::npos) << gezeigt;
  const std::string ende = "MEd > Mpl,Rd !";
  ASSERT_GE(gezeigt.size(), ende.size());
  EXPECT_EQ(gezeigt.substr(gezeigt.size() - ende.size()), ende) << gezeigt;

  nutzer.standard = Bedienung::escape();
  taste(VK_F5);
  ASSERT_EQ(berechnet, 1);
  const std::string danach = kasten();
  EXPECT_NE(danach.find("Nachweis Stahl"), std::string::npos) << danach;
  EXPECT_EQ(danach.find("Profil"), std::string::npos) << danach;
}

TEST_F(Programm, WaehrendDerBerechnungNimmtDasFensterKeineBefehle) {
  neuerdatensatz();
  constexpr size_t ikonsystemdaten = 10;  // sends WM_COMMAND 202
  ASSERT_EQ(mysmarty->wparam[ikonsystemdaten], uint32_t(bef_systemdaten));
  const std::string titel = "Talvernoskarde nach M DADA";
  // The probe runs inside the calculation's message pump, posted when its
  // progress dialog opens.
  static std::function<void()> probe;
  registerClass({"Befehlsprobe", 0,
                 [](Hwnd w, uint32_t msg, WParam wp, LParam lp) -> LResult {
                   if (msg == WM_USER + 1 && probe) probe();
                   return defWindowProc(w, msg, wp, lp);
                 },
                 rgb(255, 255, 255)});
  Hwnd probefenster = createWindow("Befehlsprobe", "", 0, 0, 0, 10, 10, nullptr);
  // The icon lies under the mouse pointer, where a user's click would be.
  auto unterdenzeiger = [&] {
    Hwnd leiste = (mysmarty->symbolleiste & 4) ? mysmarty->hhwndback : hauptfenster;
    Point c = getCursorPos();
    Rect k = getWindowRect(mysmarty->smarticon[ikonsystemdaten]), f = getWindowRect(leiste);
    int dx = c.x - (k.left + k.right) / 2, dy = c.y - (k.top + k.bottom) / 2;
    moveWindow(leiste, f.left + dx, f.top + dy, f.right - f.left, f.bottom - f.top);
    processEvents();
  };
  unterdenzeiger();
  struct Waehrend : Bedienung {
    Hwnd ziel;
    void modelessDialog(Hwnd) override { postMessage(ziel, WM_USER + 1, 0, 0); }
  } waehrend;
  waehrend.ziel = probefenster;
  bool geprobt = false;
  probe = [&] {
    // The calculation runs: its progress dialog has just opened.
    ASSERT_TRUE(myabbruchdialog && myabbruchdialog->binaktiv());
    geprobt = true;
    EXPECT_FALSE(user::chooseMenuItem(hauptfenster, bef_systemdaten));
    EXPECT_FALSE(user::chooseMenuItem(hauptfenster, bef_neu));
    EXPECT_FALSE(isWindowEnabled(mysmarty->smarticon[ikonsystemdaten]));
    user::click(mysmarty->smarticon[ikonsystemdaten]);
    EXPECT_TRUE(waehrend.mit(titel).empty());
  };
  taste(VK_F5);
  probe = nullptr;
  destroyWindow(probefenster);
  ASSERT_TRUE(geprobt);
  EXPECT_EQ(berechnet, 1);
  EXPECT_TRUE(waehrend.mit(titel).empty());
  EXPECT_TRUE(isWindowEnabled(hauptfenster));
  EXPECT_TRUE(isWindowEnabled(blattfenster));

  // Afterwards both paths work again.
  EXPECT_TRUE(user::chooseMenuItem(hauptfenster, bef_systemdaten));
  EXPECT_EQ(waehrend.mit(titel).size(), 1u);
  EXPECT_TRUE(isWindowEnabled(mysmarty->smarticon[ikonsystemdaten]));
  unterdenzeiger();
  user::click(mysmarty->smarticon[ikonsystemdaten]);
  EXPECT_EQ(waehrend.mit(titel).size(), 2u);
}

TEST_F(Programm, EndeUeberDasFensterUndDieAbmeldung) {
  neuerdatensatz();
  // Closing the frame asks; "nein" keeps it.
  nutzer.schritte.push_back(Bedienung::knopf("nein"));
  sendMessage(hauptfenster, WM_CLOSE, 0, 0);
  EXPECT_TRUE(isWindow(hauptfenster));

  // The log-off query only answers, with the user's choice.
  nutzer.schritte.push_back(Bedienung::knopf("nein"));
  EXPECT_EQ(sendMessage(hauptfenster, WM_QUERYENDSESSION, 0, 0), 0);
  EXPECT_TRUE(isWindow(hauptfenster));
  nutzer.schritte.push_back(Bedienung::knopf("ja"));
  EXPECT_EQ(sendMessage(hauptfenster, WM_QUERYENDSESSION, 0, 0), 1);
  EXPECT_TRUE(isWindow(hauptfenster));
  EXPECT_TRUE(isWindow(blattfenster));
  EXPECT_EQ(nutzer.mit("Bestätigen").size(), 3u);

  // The session ends: both windows go, the release does not run again.
  sendMessage(hauptfenster, WM_ENDSESSION, 1, 0);
  EXPECT_EQ(hauptfenster, nullptr);
  EXPECT_EQ(blattfenster, nullptr);
  EXPECT_FALSE(shellprogrammende());
}

TEST_F(Programm, OhneDatensatzEndetBeendenSofort) {
  befehl(bef_beenden_ohnedaten);
  EXPECT_TRUE(nutzer.dialoge.empty());
  EXPECT_EQ(blattfenster, nullptr);
}

TEST_F(Programm, StrgQFragtUndEndet) {
  neuerdatensatz();
  nutzer.schritte.push_back(Bedienung::knopf("ja"));
  setKeyState(VK_CONTROL, true);
  taste('Q');
  EXPECT_EQ(blattfenster, nullptr);
  EXPECT_EQ(nutzer.mit("Bestätigen").size(), 1u);
}

TEST_F(Programm, MausAusserhalbDesFenstersBleibtVorzeichenrichtig) {
  EXPECT_EQ(mausx(makelparam(-20, 30)), -20);
  EXPECT_EQ(mausy(makelparam(20, -30)), -30);
  EXPECT_EQ(mausx(makelparam(1200, 800)), 1200);

  neuerdatensatz();
  // The area mode of the magnifier, then a drag beyond the upper-left corner.
  nutzer.schritte.push_back(nullptr);
  befehl(bef_bereich);
  ASSERT_TRUE(mylupe->bininzwischenablage());
  sendMessage(blattfenster, WM_LBUTTONDOWN, MK_LBUTTON, makelparam(40, 50));
  sendMessage(blattfenster, WM_MOUSEMOVE, MK_LBUTTON, makelparam(-20, -30));
  EXPECT_EQ(mylupe->xmaus2, -20);
  EXPECT_EQ(mylupe->ymaus2, -30);
  mylupe->setzefuerzwischenablage(false);
  mylupe->limausunten = false;
  releaseCapture();
}

TEST_F(Programm, MausOhneDatensatz) {
  // No left button, no wheel and no magnifier before the first data set.
  setKeyState(VK_CONTROL, true);
  sendMessage(blattfenster, WM_LBUTTONDOWN, MK_LBUTTON, makelparam(40, 50));
  EXPECT_FALSE(mylupe->limausunten);
  const double zoom = bildzoom;
  sendMessage(hauptfenster, WM_MOUSEWHEEL, WParam(120) << 16, makelparam(100, 100));
  EXPECT_EQ(bildzoom, zoom);
  taste(VK_ESCAPE);
  EXPECT_EQ(bildzoom, zoom);
}

TEST_F(Programm, RadzoomUndEscZurueckZumDialogfaktor) {
  neuerdatensatz();
  bildzoom_alt = 1.5;
  setKeyState(VK_CONTROL, true);
  sendMessage(hauptfenster, WM_MOUSEWHEEL, WParam(120) << 16, makelparam(100, 100));
  setKeyState(VK_CONTROL, false);
  EXPECT_NE(bildzoom, 1.0);
  scrolloffsetx = 17;
  taste(VK_ESCAPE);
  EXPECT_EQ(bildzoom, 1.5);
  EXPECT_DOUBLE_EQ(zoomteiler, grundteiler / 1.5);
  EXPECT_EQ(scrolloffsetx, 0);
}

TEST_F(Programm, KontextmenueUndFarbe) {
  // Before the full menu the context menu has no entries.
  sendMessage(blattfenster, WM_RBUTTONDOWN, MK_RBUTTON, makelparam(60, 70));
  EXPECT_TRUE(nutzer.menus.empty());

  neuerdatensatz();
  nutzer.menuAnswers.push_back(bef_kontextbasis + 4);
  sendMessage(blattfenster, WM_RBUTTONDOWN, MK_RBUTTON, makelparam(60, 70));
  ASSERT_EQ(nutzer.menus.size(), 1u);
  Hmenu m = nutzer.menus[0].menu;
  ASSERT_EQ(getMenuItemCount(m), 6);
  std::vector<int> ids;
  for (int i = 0; i < 6; ++i) ids.push_back(getMenuItemId(m, i));
  EXPECT_EQ(ids, (std::vector<int>{2001, 2002, 2003, 2004, 2005, 2006}));
  EXPECT_FALSE(getMenuState(m, 2006, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_FALSE(getMenuState(m, 2001, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_FALSE(getMenuState(m, 2004, MF_BYCOMMAND) & MF_GRAYED);
  processEvents();
  EXPECT_EQ(berechnet, 1);

  const int32_t f = farbig;
  sendMessage(blattfenster, MY_WM_FARBE, 0, 0);
  EXPECT_EQ(farbig, f == 5 ? 6 : 5);
  sendMessage(blattfenster, MY_WM_FARBE, 0, 0);
  EXPECT_EQ(farbig, f);
}

TEST_F(Programm, KeinZeichnenWaehrendEinDialogOffenIst) {
  neuerdatensatz();
  std::string titelimdialog;
  nutzer.schritte.push_back([&titelimdialog](Hwnd h) {
    setWindowText(hauptfenster, "vorher");
    sendMessage(blattfenster, WM_PAINT, 0, 0);
    titelimdialog = getWindowText(hauptfenster);
    user::escape(h);
  });
  befehl(bef_systemdaten);
  EXPECT_EQ(titelimdialog, "vorher");
  // Afterwards the sheet paints again.
  sendMessage(blattfenster, WM_PAINT, 0, 0);
  EXPECT_NE(getWindowText(hauptfenster), "vorher");
}

TEST_F(Programm, BlattformatOhneAenderungLaesstGeaendert) {
  neuerdatensatz();
  geaendert = 0;
  nutzer.dialoge.clear();
  befehl(409);
  ASSERT_EQ(nutzer.dialoge.size(), 1u);
  EXPECT_EQ(nutzer.dialoge[0].titel, "Blattformat");
  EXPECT_EQ(geaendert, 0);
  EXPECT_EQ(blattbreite, 210.0);
}

TEST_F(Programm, DoppelklickOeffnetNurDieErsteGetroffeneBox) {
  neuerdatensatz();
  // Both boxes lie over the whole sheet: the results box comes first.
  for (tdateinamenlegende* l : {static_cast<tdateinamenlegende*>(myergebnislegende), mydateinamenlegende}) {
    l->xllegende = l->yulegende = -1e6;
    l->xrlegende = l->yolegende = 1e6;
  }
  nutzer.dialoge.clear();
  nutzer.standard = Bedienung::escape();
  sendMessage(blattfenster, WM_LBUTTONDBLCLK, MK_LBUTTON, makelparam(100, 100));
  ASSERT_EQ(nutzer.dialoge.size(), 1u);
  EXPECT_EQ(nutzer.dialoge[0].titel, "Ergebnisse");

  // A hidden box is passed over; the file-name box has something to show.
  myergebnislegende->boollegende = 6;
  datensatzbezeichnung = "Wand am Hang";
  sendMessage(blattfenster, WM_LBUTTONDBLCLK, MK_LBUTTON, makelparam(100, 100));
  datensatzbezeichnung.clear();
  ASSERT_EQ(nutzer.dialoge.size(), 2u);
  EXPECT_EQ(nutzer.dialoge[1].titel, "Dateiname");
}

TEST_F(Programm, LegendenUndVerschiebemodus) {
  neuerdatensatz();
  nutzer.dialoge.clear();
  nutzer.standard = Bedienung::escape();
  struct Fall {
    uint32_t id;
    const char* titel;
  };
  for (Fall f : {Fall{401, "Dateiname"}, Fall{402, "Systemdarstellung"}, Fall{403, "Eingabedaten"},
                 Fall{404, "Ergebnisse"}, Fall{407, "Windlasten"}}) {
    befehl(f.id);
    ASSERT_FALSE(nutzer.dialoge.empty()) << f.id;
    EXPECT_EQ(nutzer.dialoge.back().titel, f.titel) << f.id;
  }

  // F11 starts the drag mode without its box; every command ends it.
  taste(VK_F11);
  EXPECT_TRUE(myverschieb->aktiv);
  befehl(bef_zoomplus);
  EXPECT_FALSE(myverschieb->aktiv);
  // The menu entry asks first.
  nutzer.standard = nullptr;
  const size_t vorher = nutzer.dialoge.size() + nutzer.boxes.size();
  befehl(bef_verschieben);
  EXPECT_EQ(nutzer.dialoge.size() + nutzer.boxes.size(), vorher + 1);
  EXPECT_TRUE(myverschieb->aktiv);
}

TEST_F(Programm, SchneidkantenSchalterUndHaken) {
  neuerdatensatz();
  Hmenu leiste = getMenu(hauptfenster);
  ASSERT_EQ(mitschneidkanten, 5);
  EXPECT_TRUE(getMenuState(leiste, bef_schneidkanten, MF_BYCOMMAND) & MF_CHECKED);
  befehl(bef_schneidkanten);
  EXPECT_EQ(mitschneidkanten, 6);
  EXPECT_FALSE(getMenuState(leiste, bef_schneidkanten, MF_BYCOMMAND) & MF_CHECKED);
  befehl(bef_schneidkanten);
  EXPECT_EQ(mitschneidkanten, 5);
}

TEST_F(Programm, ZuletztGeoeffneteDateien) {
  tvktest::TempDir dir;
  const std::string da = dir.file("da.tvk_lsw"), auchda = dir.file("auchda.tvk_lsw"), fehlt = dir.file("fehlt.tvk_lsw");
  mylaermwand->wandhoehe = 3.25L;
  datendateischreiben(da);
  mylaermwand->wandhoehe = 4.5L;
  datendateischreiben(auchda);
  zuletztdateien[1] = fehlt;
  zuletztdateien[2] = da;
  zuletztdateien[3] = auchda;

  // A missing file is named and the program stays without data.
  befehl(106);
  ASSERT_EQ(nutzer.mit("Fehler").size(), 1u);
  EXPECT_TRUE(nutzer.mit("Fehler")[0].zeigtpfad(fehlt));
  EXPECT_TRUE(nutzer.mit("Fehler")[0].enthaelt("existiert nicht !"));
  EXPECT_EQ(keinedaten, 1);

  // An existing one is loaded; the program has its data set and the full menu.
  befehl(107);
  EXPECT_EQ(keinedaten, 0);
  EXPECT_EQ(datendatei, da);
  EXPECT_EQ(mylaermwand->wandhoehe, 3.25L);
  EXPECT_EQ(datendatei_maske, dir.path().string() + "/*.tvk_lsw");
  EXPECT_EQ(zuletztdateien[1], da);
  EXPECT_EQ(getMenuItemCount(getMenu(hauptfenster)), 6);

  // With data: another recent file (now entry 3 of the full menu's list)...
  ASSERT_EQ(zuletztdateien[3], auchda);
  befehl(114);
  EXPECT_EQ(datendatei, auchda);
  EXPECT_EQ(mylaermwand->wandhoehe, 4.5L);
  // ...and one that is gone keeps the current file.
  zuletztdateien[4] = fehlt;
  befehl(115);
  EXPECT_EQ(datendatei, auchda);
  EXPECT_EQ(mylaermwand->wandhoehe, 4.5L);
}

TEST_F(Programm, InfoMitSysteminformation) {
  nutzer.schritte.push_back(Bedienung::knopf("System"));
  nutzer.schritte.push_back(nullptr);
  nutzer.schritte.push_back(nullptr);
  befehl(bef_info_ohnedaten);
  ASSERT_EQ(nutzer.dialoge.size(), 3u);
  const shelltest::Dialogbild& info = nutzer.dialoge[0];
  EXPECT_TRUE(info.enthaelt("Talvernoskarde nach"));
  EXPECT_TRUE(info.enthaelt("M DADA Lsw 2018"));
  EXPECT_TRUE(info.enthaelt("Merkblatt-Version 1.00 / 02.10.2018"));
  EXPECT_FALSE(nutzer.dialoge[1].enthaelt("Talvernoskarde nach"));
  EXPECT_TRUE(nutzer.dialoge[2].enthaelt("Talvernoskarde nach"));
}

// The program started as `talvernoskarde <name>`; the arguments are reset afterwards.
bool startemit(const std::string& name) {
  std::string prog = "talvernoskarde";
  char* argv[] = {prog.data(), const_cast<char*>(name.c_str())};
  setCommandLineArgs(2, argv);
  const bool gestartet = programmanfang();
  setCommandLineArgs(1, argv);
  return gestartet;
}

// talvernoskarde <data file>: the program starts with that data set.
TEST(Programmstart, MitDatendateiAufDerKommandozeile) {
  Bedienung nutzer;
  tvktest::TempDir dir;
  const std::string datei = dir.file("start.tvk_lsw");
  ASSERT_TRUE(programmanfang());
  mylaermwand->wandhoehe = 3.75L;
  datendateischreiben(datei);
  programmschluss();

  ASSERT_TRUE(startemit(datei));
  EXPECT_EQ(startdatei, datei);
  EXPECT_EQ(keinedaten, 0);
  EXPECT_EQ(datendatei, datei);
  EXPECT_EQ(mylaermwand->wandhoehe, 3.75L);
  EXPECT_EQ(getMenuItemCount(getMenu(hauptfenster)), 6);
  EXPECT_EQ(zuletztdateien[1], datei);
  programmschluss();
}

// A data file that cannot be read: its refusal, then the start menu.
TEST(Programmstart, UngeeigneteDatendateiLaesstDasAnfangsmenue) {
  Bedienung nutzer;
  tvktest::TempDir dir;
  const std::string datei = dir.file("kaputt.tvk_lsw");
  if (FILE* f = std::fopen(datei.c_str(), "wb")) {
    std::fputs("kein Datensatz\r\n", f);
    std::fclose(f);
  }
  ASSERT_TRUE(startemit(datei));
  EXPECT_NE(keinedaten, 0);
  ASSERT_EQ(nutzer.dialoge.size(), 1u);
  EXPECT_TRUE(nutzer.dialoge[0].enthaelt("Datei ungeeignet"));
  EXPECT_EQ(getMenuItemCount(getMenu(hauptfenster)), 2);
  programmschluss();
}

// A data file with a damaged number, given at the start: the box names the
// file as well as the line and its reason.
TEST(Programmstart, BeschaedigteDatendateiWirdGenannt) {
  tvktest::TempDir dir;
  const std::string datei = dir.file("wand am damm.tvk_lsw");
  {
    Bedienung nutzer;
    ASSERT_TRUE(programmanfang());
    sendMessage(hauptfenster, WM_COMMAND, bef_neu, 0);
    datendateischreiben(datei);
    programmschluss();
  }
  // The first line from 30 on that holds one number.
  std::vector<std::string> z = tvktest::zeilen(datei);
  size_t zeile = 29;
  double wert = 0;
  while (zeile < z.size() && !textzureell(z[zeile], wert, false)) ++zeile;
  ASSERT_LT(zeile, z.size());
  z[zeile] = "1.0xyz";
  tvktest::schreibe(datei, z);

  Bedienung nutzer;
  ASSERT_TRUE(startemit(datei));
  EXPECT_NE(keinedaten, 0);
  ASSERT_EQ(nutzer.dialoge.size(), 1u);
  const shelltest::Dialogbild& box = nutzer.dialoge[0];
  EXPECT_EQ(box.titel, "Fehler");
  EXPECT_TRUE(box.enthaelt("Datei ungeeignet !"));
  EXPECT_TRUE(box.enthaelt(pfadkuerzen(datei, 70))) << box.texte.begin()->second;
  EXPECT_TRUE(box.enthaelt("Zeile " + std::to_string(zeile + 1) + ": ")) << box.texte.begin()->second;
  EXPECT_TRUE(box.enthaelt(": \"1.0xyz\" ist keine ")) << box.texte.begin()->second;
  EXPECT_EQ(getMenuItemCount(getMenu(hauptfenster)), 2);
  programmschluss();
}

// The open dialog answered with a given name.
class Waehler : public Bedienung {
 public:
  std::string fileDialog(plat::FileDialogRequest&) override { return wahl; }
  std::string wahl;
};

// A name on the command line that is no data file, missing or a folder: the
// box Datei / Laden gives for the same name, then the start menu, and a new
// data set can be begun.
TEST(Programmstart, KeineDateiNenntDenGrundWieLaden) {
  tvktest::TempDir dir;
  const std::string fehlt = dir.file("fehlt.tvk_lsw");
  const std::string ordner = dir.file("ordner.tvk_lsw");
  std::filesystem::create_directory(ordner);
  for (const std::string& name : {fehlt, ordner}) {
    SCOPED_TRACE(name);
    shelltest::Dialogbild laden;
    {
      Waehler nutzer;
      nutzer.wahl = name;
      ASSERT_TRUE(programmanfang());
      sendMessage(hauptfenster, WM_COMMAND, bef_laden, 0);
      EXPECT_NE(keinedaten, 0);
      ASSERT_EQ(nutzer.dialoge.size(), 1u);
      laden = nutzer.dialoge[0];
      programmschluss();
    }
    EXPECT_EQ(laden.titel, "Fehler");
    EXPECT_TRUE(laden.zeigtpfad(name));

    Bedienung nutzer;
    ASSERT_TRUE(startemit(name));
    EXPECT_NE(keinedaten, 0);
    ASSERT_EQ(nutzer.dialoge.size(), 1u);
    EXPECT_EQ(nutzer.dialoge[0].titel, laden.titel);
    EXPECT_EQ(nutzer.dialoge[0].texte, laden.texte);
    EXPECT_EQ(getMenuItemCount(getMenu(hauptfenster)), 2);
    EXPECT_NE(datendatei, name);

    sendMessage(hauptfenster, WM_COMMAND, bef_neu, 0);
    EXPECT_EQ(keinedaten, 0);
    EXPECT_NE(datendatei, name);
    EXPECT_EQ(getMenuItemCount(getMenu(hauptfenster)), 6);
    programmschluss();
  }
}

}  // namespace
