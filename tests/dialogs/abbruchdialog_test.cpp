// The progress dialogs under long work: opened, pumped by the worker's
// polls, cancelled through a click that the testing seam posts, with and
// without the confirmation question.
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <string>
#include <vector>

#include "dialogs/abbruchdialog.h"
#include "dialogs/abbruchdialog2.h"
#include "dialogs/diaralo.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "testsupport.h"
#include "util/globale.h"

using namespace plat;

namespace {

constexpr int knopf = 10;

void klick(Hwnd dlg) { postMessage(dlg, WM_COMMAND, knopf, 0); }

// Keeps the progress dialog's handle and answers the question with the queued
// items ("&ja" is item 2, "&nein" item 3 of the question), recording its texts.
struct Benutzer : tvktest::Responder {
  Hwnd fortschritt = nullptr;
  bool sofortklicken = false;
  std::deque<int> antworten;
  std::vector<std::string> fragen, titel;

  void modelessDialog(Hwnd dlg) override {
    fortschritt = dlg;
    if (sofortklicken) klick(dlg);
  }
  void dialog(Hwnd dlg) override {
    titel.push_back(getWindowText(dlg));
    fragen.push_back(getDlgItemText(dlg, 101));
    int item = antworten.empty() ? 2 : antworten.front();
    if (!antworten.empty()) antworten.pop_front();
    user::click(getDlgItem(dlg, item + 100));
  }
};

LResult blattproc(Hwnd w, uint32_t msg, WParam wp, LParam lp) { return defWindowProc(w, msg, wp, lp); }

class Abbruchdialog : public ::testing::Test {
 protected:
  void SetUp() override {
    registerClass({"AbbruchTestBlatt", 0, blattproc, rgb(255, 255, 255)});
    blatt = createWindow("AbbruchTestBlatt", "Blatt", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr);
    blattfenster = blatt;
    myabbruchdialog = new tabbruchdialog("Talvernoskarde", "", "");
  }
  void TearDown() override {
    delete myabbruchdialog;
    delete myabbruchdialog2;
    blattfenster = nullptr;
    destroyWindow(blatt);
    processEvents();
  }
  static Rect knopfrect(Hwnd dlg) { return getWindowRect(getDlgItem(dlg, knopf)); }

  Hwnd blatt = nullptr;
  Benutzer benutzer;
};

}  // namespace

TEST_F(Abbruchdialog, LangeSchleifeEndetAmKnopfOhneFrage) {
  tabbruchdialog& d = *myabbruchdialog;
  EXPECT_FALSE(dialogaktiv());
  d.starten(2);
  ASSERT_TRUE(isDialog(benutzer.fortschritt));
  EXPECT_EQ(d.gethwnd(), benutzer.fortschritt);
  EXPECT_EQ(getWindowText(d.gethwnd()), "Talvernoskarde");
  EXPECT_EQ(getDlgItemText(d.gethwnd(), knopf), "Abbrechen");
  int gestoppt = -1;
  for (int i = 0; i < 100000; ++i) {
    d.setzetext("Tiefe = " + std::to_string(i), 1, 1);
    if (i == 500) {
      EXPECT_FALSE(isWindowEnabled(blatt));
      EXPECT_TRUE(dialogaktiv());
      klick(benutzer.fortschritt);
    }
    if (d.abbrechenohnedia()) {
      gestoppt = i;
      break;
    }
  }
  EXPECT_EQ(gestoppt, 500);
  EXPECT_EQ(d.holetext(1), "Tiefe = 500");
  EXPECT_TRUE(benutzer.fragen.empty());
  d.beenden();
  EXPECT_FALSE(isWindow(benutzer.fortschritt));
  EXPECT_TRUE(isWindowEnabled(blatt));
  // Closed: every poll is harmless, although the flag stays set.
  EXPECT_TRUE(d.babbrechen);
  EXPECT_FALSE(d.binaktiv());
  EXPECT_FALSE(d.abbrechenohnedia());
  EXPECT_FALSE(d.abbrechen());
  EXPECT_FALSE(dialogaktiv());
  EXPECT_EQ(d.holetext(1), "");
  // The next opening clears it.
  d.starten(2);
  EXPECT_FALSE(d.babbrechen);
  EXPECT_FALSE(d.abbrechenohnedia());
}

// The polls ask the event loop only every few milliseconds; a click that
// only the loop hands on, as the window system's clicks come, still stops
// the work, and a step's text is not lost meanwhile.
TEST_F(Abbruchdialog, KlickAusDerEreignisschleifeStopptDieArbeit) {
  tabbruchdialog& d = *myabbruchdialog;
  d.starten(2);
  user::mouseClickLater(getDlgItem(d.gethwnd(), knopf), 30);
  const auto anfang = std::chrono::steady_clock::now();
  long schritte = 0;
  bool gestoppt = false;
  while (!gestoppt && std::chrono::steady_clock::now() - anfang < std::chrono::seconds(20)) {
    d.setzetext("Schritt " + std::to_string(++schritte), 1, 1);
    gestoppt = d.abbrechenohnedia();
  }
  EXPECT_TRUE(gestoppt);
  EXPECT_EQ(d.holetext(1), "Schritt " + std::to_string(schritte));
  EXPECT_TRUE(benutzer.fragen.empty());
  d.beenden();
}

TEST_F(Abbruchdialog, FrageNeinArbeitetWeiterJaBricht) {
  tabbruchdialog& d = *myabbruchdialog;
  d.setzefragetext("vor dem Start verloren", 1);
  d.setzefenstertext("vor dem Start verloren", 1);
  benutzer.sofortklicken = true;
  benutzer.antworten = {3, 2};  // "&nein", then "&ja"
  d.starten(2);
  EXPECT_EQ(getWindowText(d.gethwnd()), "Talvernoskarde");
  d.setzefenstertext("DXF-Import", 1);
  EXPECT_EQ(getWindowText(d.gethwnd()), "DXF-Import");

  std::vector<int> fragen;
  int gestoppt = -1;
  for (int i = 0; i < 1000; ++i) {
    if (i == 10) {
      d.setzefragetext("DXF-Import abbrechen ?", 1);
      klick(d.gethwnd());
    }
    if (d.abbrechen()) {
      gestoppt = i;
      break;
    }
    if (benutzer.fragen.size() > fragen.size()) {
      fragen.push_back(i);
      // "no": the dialog stays, the flag is clear, the work goes on.
      EXPECT_TRUE(isDialog(d.gethwnd()));
      EXPECT_FALSE(d.babbrechen);
    }
  }
  EXPECT_EQ(fragen, std::vector<int>{0});
  EXPECT_EQ(gestoppt, 10);
  EXPECT_EQ(benutzer.fragen,
            (std::vector<std::string>{"Berechnung wirklich abbrechen ?", "DXF-Import abbrechen ?"}));
  EXPECT_EQ(benutzer.titel, (std::vector<std::string>{"Bestätigen", "Bestätigen"}));
  // The question comes back to its default with the next opening.
  d.beenden();
  d.starten(2);
  klick(d.gethwnd());
  EXPECT_TRUE(d.abbrechen());
  EXPECT_EQ(benutzer.fragen.back(), "Berechnung wirklich abbrechen ?");
}

TEST_F(Abbruchdialog, KlickZaehltNichtWaehrendEinModalerDialogOffenIst) {
  tabbruchdialog& d = *myabbruchdialog;
  d.starten(2);
  dialogoffen = true;
  klick(d.gethwnd());
  EXPECT_FALSE(d.abbrechenohnedia());
  dialogoffen = false;
  // Closing still works meanwhile: no window stays behind with the sheet disabled.
  dialogoffen = true;
  d.beenden();
  dialogoffen = false;
  EXPECT_FALSE(isWindow(benutzer.fortschritt));
  EXPECT_TRUE(isWindowEnabled(blatt));
}

TEST_F(Abbruchdialog, ZeilenzahlWaehltDieVorlage) {
  struct Fall {
    int n, zeilen, vorlage;
  };
  for (Fall f : {Fall{0, 1, 2}, Fall{1, 1, 2}, Fall{2, 2, 2}, Fall{3, 3, 3}, Fall{4, 4, 4}, Fall{7, 4, 4}}) {
    tabbruchdialog& d = *myabbruchdialog;
    d.starten(f.n);
    SCOPED_TRACE(f.n);
    EXPECT_EQ(d.anzahltextzeilen, f.zeilen);
    EXPECT_EQ(d.maxanzahltextzeilen, f.vorlage);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(getDlgItem(d.gethwnd(), i) != nullptr, i <= f.vorlage) << i;
    for (int i = 1; i <= 5; ++i) d.setzetext("Zeile " + std::to_string(i), i, 1);
    for (int i = 1; i <= 5; ++i)
      EXPECT_EQ(d.holetext(i), i <= f.zeilen ? "Zeile " + std::to_string(i) : "") << i;
    // A second start keeps the open dialog and its line count.
    Hwnd h = d.gethwnd();
    d.starten(f.n == 3 ? 4 : 3);
    EXPECT_EQ(d.gethwnd(), h);
    EXPECT_EQ(d.anzahltextzeilen, f.zeilen);
    d.beenden();
  }
  // With one line the second control keeps its template text until it is hidden;
  // hiding moves the button up by 20 pixels.
  tabbruchdialog& d = *myabbruchdialog;
  d.starten(1);
  EXPECT_EQ(getDlgItemText(d.gethwnd(), 2), "2");
  Rect vorher = knopfrect(d.gethwnd());
  d.dialog_elemente_neusetzen();
  EXPECT_EQ(knopfrect(d.gethwnd()).top, vorher.top - 20);
  EXPECT_EQ(knopfrect(d.gethwnd()).left, vorher.left);
}

TEST_F(Abbruchdialog, LangeZeileWirdAufZeichenGekuerzt) {
  tabbruchdialog& d = *myabbruchdialog;
  d.starten(2);
  std::string lang;
  for (int i = 0; i < 300; ++i) lang += "ä";
  d.setzetext(lang, 2, 1);
  std::string r = d.holetext(2);
  EXPECT_EQ(r.size(), 254u * 2);
  EXPECT_EQ(r, lang.substr(0, 254 * 2));
}

TEST_F(Abbruchdialog, NeueBreiteVerschiebtDieElementeUmDieHaelfte) {
  tabbruchdialog& d = *myabbruchdialog;
  d.starten(2);
  Hwnd h = d.gethwnd();
  int breite = getWindowRect(h).right - getWindowRect(h).left;
  Rect knopf0 = knopfrect(h), zeile0 = getWindowRect(getDlgItem(h, 1));
  d.setzeneuebreite(breite);
  EXPECT_EQ(knopfrect(h).left, knopf0.left);
  d.setzeneuebreite(breite - 41);  // -41 / 2 cuts toward zero: 20
  EXPECT_EQ(knopfrect(h).left, knopf0.left - 20);
  EXPECT_EQ(getWindowRect(getDlgItem(h, 1)).left, zeile0.left - 20);
  EXPECT_EQ(knopfrect(h).top, knopf0.top);
  d.setzeneueposition_dia_element(knopf, 5, -3);
  EXPECT_EQ(knopfrect(h).left, knopf0.left - 15);
  EXPECT_EQ(knopfrect(h).top, knopf0.top - 3);
}

TEST_F(Abbruchdialog, PositionWirdBeimSchliessenGemerkt) {
  tabbruchdialog& d = *myabbruchdialog;
  EXPECT_FALSE(d.oldpositionvorhanden());
  d.starten(2);
  d.setzeneueposition(37, 41);
  Rect r = getWindowRect(d.gethwnd());
  d.beenden();
  EXPECT_TRUE(d.oldpositionvorhanden());
  EXPECT_EQ(d.oldxpos, r.left);
  EXPECT_EQ(d.oldypos, r.top);
  d.starten(2);
  d.setzealteposition();
  EXPECT_EQ(getWindowRect(d.gethwnd()).left, r.left);
  EXPECT_EQ(getWindowRect(d.gethwnd()).top, r.top);
  EXPECT_GE(d.getxlinkszentriert(), 20);
  EXPECT_GE(d.getyobenviertelspunkt(), 20);
}

TEST_F(Abbruchdialog, FreigebenSchliesstDasFenster) {
  myabbruchdialog->starten(3);
  Hwnd h = myabbruchdialog->gethwnd();
  EXPECT_FALSE(isWindowEnabled(blatt));
  delete myabbruchdialog;
  EXPECT_EQ(myabbruchdialog, nullptr);
  EXPECT_FALSE(isWindow(h));
  EXPECT_TRUE(isWindowEnabled(blatt));
  EXPECT_FALSE(dialogaktiv());
}

TEST_F(Abbruchdialog, ZwillingMitZweiZeilen) {
  std::string lang(300, 'x');
  myabbruchdialog2 = new tabbruchdialog2("Drucken", "Drucker", lang);
  tabbruchdialog2& d = *myabbruchdialog2;
  d.setzefragetext("verloren");
  benutzer.antworten = {3, 2};
  d.starten();
  Hwnd h = d.gethwnd();
  ASSERT_TRUE(isDialog(h));
  EXPECT_EQ(getWindowText(h), "Drucken");
  EXPECT_EQ(getDlgItemText(h, 1), "Drucker");
  EXPECT_EQ(getDlgItemText(h, 2), std::string(255, 'x'));
  EXPECT_EQ(getDlgItemText(h, knopf), "&abbrechen");
  EXPECT_FALSE(isWindowEnabled(blatt));
  EXPECT_TRUE(dialogaktiv());
  d.setzetext("Datei 1", 2, 1);
  d.setzetext("nicht da", 3, 1);
  EXPECT_EQ(d.holetext(2), "Datei 1");
  EXPECT_EQ(d.holetext(3), "");

  int gestoppt = -1;
  for (int seite = 0; seite < 1000; ++seite) {
    if (seite == 3 || seite == 7) klick(h);
    if (d.abbrechen()) {
      gestoppt = seite;
      break;
    }
  }
  EXPECT_EQ(gestoppt, 7);
  EXPECT_EQ(benutzer.fragen,
            (std::vector<std::string>{"Berechnung wirklich abbrechen ?", "Berechnung wirklich abbrechen ?"}));
  d.beenden();
  EXPECT_FALSE(isWindow(h));
  EXPECT_TRUE(isWindowEnabled(blatt));
  EXPECT_FALSE(d.abbrechenohnedia());
  EXPECT_FALSE(dialogaktiv());

  d.starten();
  h = d.gethwnd();
  delete myabbruchdialog2;
  EXPECT_EQ(myabbruchdialog2, nullptr);
  EXPECT_FALSE(isWindow(h));
}

TEST_F(Abbruchdialog, SchliessfeldFragtUndNeinBehaeltDenDialogMitFokus) {
  tabbruchdialog& d = *myabbruchdialog;
  benutzer.antworten = {3, 2};  // "&nein", then "&ja"
  d.starten(2);
  Hwnd h = d.gethwnd();
  ASSERT_TRUE(isDialog(h));
  // The focus is elsewhere when the user closes the dialog by its frame; the
  // close reaches the dialog while the work polls.
  setFocus(blatt);
  postMessage(h, WM_CLOSE, 0, 0);
  EXPECT_FALSE(d.abbrechen());
  ASSERT_EQ(benutzer.fragen.size(), 1u);
  EXPECT_TRUE(isDialog(h));
  EXPECT_FALSE(d.babbrechen);
  EXPECT_FALSE(isWindowEnabled(blatt));
  processEvents();
  Hwnd fokus = getFocus();
  EXPECT_TRUE(fokus == h || getParent(fokus) == h);
  // Closed again and answered "ja": the work stops and closes the dialog.
  postMessage(h, WM_CLOSE, 0, 0);
  EXPECT_TRUE(d.abbrechen());
  d.beenden();
  EXPECT_FALSE(isWindow(h));
  EXPECT_TRUE(isWindowEnabled(blatt));
}

TEST_F(Abbruchdialog, GeschlossenOhneLaufendeArbeitGehtDasFenster) {
  // Work that ended without closing its dialog must not leave the sheet disabled.
  myabbruchdialog->starten(2);
  Hwnd h = myabbruchdialog->gethwnd();
  user::closeWindow(h);
  EXPECT_FALSE(isWindow(h));
  EXPECT_FALSE(myabbruchdialog->binaktiv());
  EXPECT_FALSE(dialogaktiv());
  EXPECT_TRUE(isWindowEnabled(blatt));
  EXPECT_FALSE(myabbruchdialog->abbrechen());
}

TEST_F(Abbruchdialog, BeideDialogeSperrenBisDerLetzteSchliesst) {
  myabbruchdialog2 = new tabbruchdialog2("Drucken", "", "");
  myabbruchdialog->starten(2);
  myabbruchdialog2->starten();
  myabbruchdialog->beenden();
  EXPECT_FALSE(isWindowEnabled(blatt));
  myabbruchdialog2->beenden();
  EXPECT_TRUE(isWindowEnabled(blatt));
}
