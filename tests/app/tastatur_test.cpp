// The program's dialogs worked with the keyboard alone, as the window system
// delivers the keys: Alt with a letter types nothing, Enter presses the
// focused button, the several-files print chooses no file for the user, and
// the printer set-up and the new data set's switches are reached by Tab and
// their letters.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/befehle.h"
#include "app/datendatei.h"
#include "app/blattglobale.h"
#include "app/mehrfachdruck.h"
#include "app/talvernoskarde.h"
#include "bedienung.h"
#include "calc/datensatz.h"
#include "calc/laermwand.h"
#include "minicad/kopcad.h"
#include "output/allesdrucken.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "programm.h"
#include "testsupport.h"
#include "util/globale.h"

namespace {

using namespace plat;
using shelltest::Bedienung;
using shelltest::knopftext;
using tvktest::altTaste;

// A user who sees the dialogs and works them with the keyboard; dialogs
// before the one a step is meant for are accepted.
struct Tastatur : Bedienung {
  bool showDialogs() const override { return true; }
  std::string fileDialog(FileDialogRequest&) override { return datei; }
  bool colorDialog(ColorRef&, std::array<ColorRef, 16>&, const std::string& caption) override {
    farbdialoge.push_back(caption);
    return false;
  }
  void im(const std::string& titelanfang, Schritt s) { schritte.push_back(warte(titelanfang, s)); }
  Schritt warte(const std::string& titelanfang, Schritt s) {
    return [this, titelanfang, s](Hwnd h) {
      if (getWindowText(h).rfind(titelanfang, 0) == 0) return s(h);
      schritte.push_front(warte(titelanfang, s));
      user::enter(h);
    };
  }
  std::string datei;
  std::vector<std::string> farbdialoge;
};

// The control with this text (without "&" and blanks).
Hwnd knopf(Hwnd h, const std::string& text) {
  for (int id = 1; id <= 400; ++id)
    if (Hwnd c = getDlgItem(h, id); c && knopftext(getWindowText(c)) == text) return c;
  ADD_FAILURE() << "no control " << text;
  return nullptr;
}
// The control after the one with this text (an edit or list after its label).
Hwnd nach(Hwnd h, const std::string& text) {
  Hwnd c = knopf(h, text);
  return c ? getDlgItem(h, getDlgCtrlId(c) + 1) : nullptr;
}

// Alt with the letter until the focus is on the control (a letter several
// controls share moves the focus among them).
void altbis(int vk, Hwnd ziel) {
  for (int i = 0; i < 4 && getFocus() != ziel; ++i) altTaste(vk);
  ASSERT_EQ(getFocus(), ziel);
}

class Tasten : public shelltest::Programm {
 protected:
  void SetUp() override {
    // The shown dialogs run in their own loops: a quit of a program before must not end them.
    cancelQuit();
    Programm::SetUp();
  }
  void befehl(uint32_t id) { sendMessage(hauptfenster, WM_COMMAND, id, 0); }
};

// "Bearbeiten / Datensatzbeschreibung": Alt+O, looking for an OK that has
// no letter, leaves the description as it was; Enter then stores it.
TEST_F(Tasten, AltWithoutAMatchTypesNothing) {
  datensatzbezeichnung = "Test";
  Tastatur n;
  std::string gezeigt;
  n.im("Datensatzbezeichnung", [&](Hwnd) {
    Hwnd feld = getFocus();
    ASSERT_EQ(controlClass(feld), CtlClass::edit);
    altTaste('O');
    gezeigt = getWindowText(feld);
    user::keyPress(VK_RETURN);
  });
  befehl(bef_datensatzbeschreibung);
  EXPECT_EQ(gezeigt, "Test");
  EXPECT_EQ(datensatzbezeichnung, "Test");
  EXPECT_TRUE(n.boxes.empty());
}

// Enter with the focus on a button presses that button: "Abbruch" of the
// editor's "Symbole" changes nothing, "DXF-Datei" of "Ausgabe" opens the
// DXF export, where Alt+W presses "Weiße Farbflächen".
TEST_F(Tasten, EnterPressesTheFocusedButton) {
  sendMessage(hauptfenster, WM_COMMAND, bef_mincad, 0);
  ASSERT_TRUE(mykopcad && mykopcad->aktiv());
  const int32_t spalten = mykopcad->spalten;
  {
    Tastatur n;
    n.im("Symbole", [&](Hwnd h) {
      user::typeText(nach(h, "Spalten ="), std::to_string(spalten + 1));
      altbis('A', knopf(h, "Abbruch"));
      EXPECT_TRUE(buttonShowsDefault(knopf(h, "Abbruch")));
      EXPECT_FALSE(buttonShowsDefault(knopf(h, "OK")));
      user::keyPress(VK_RETURN);
    });
    mykopcad->setikonleiste();
    EXPECT_EQ(n.mit("Symbole").size(), 1u);
  }
  EXPECT_EQ(mykopcad->spalten, spalten);

  Tastatur n;
  n.datei = tmp.file("tasten.dxf");
  n.im("Ausgabe", [&](Hwnd h) {
    altbis('D', knopf(h, "DXF-Datei"));
    user::keyPress(VK_RETURN);
  });
  n.im("DXF-Export einstellen", [](Hwnd h) {
    EXPECT_EQ(getWindowText(knopf(h, "\"Weiße Farbflächen\"")), "\"&Weiße Farbflächen\"");
    altTaste('W');
  });
  n.im("DXF-Export einstellen", Bedienung::escape());
  befehl(bef_drucken);
  std::vector<std::string> titel;
  for (const auto& d : n.dialoge) titel.push_back(d.titel);
  EXPECT_EQ(titel, (std::vector<std::string>{"Ausgabe", "DXF-Export einstellen", "DXF-Export einstellen"}));
  EXPECT_EQ(n.farbdialoge, std::vector<std::string>{"Farbe: Weißer Hintergrund"});
}

// "Mehrere Dateien drucken" opens with no line chosen, and again after each
// "Hinzufügen"; "Löschen" then removes nothing. Tab and the first arrow key
// choose the first line, and "Löschen" removes that one.
TEST_F(Tasten, SeveralFilesChooseNoLineForTheUser) {
  tallesdrucken& m = *myallesdrucken;
  m.alleloeschen();
  for (const char* s : {"x1", "x2", "x3"}) tvktest::schreibe(tmp.file(s), {datendateikennung});
  m.hinzufuegen({tmp.file("x1"), tmp.file("x2")});
  Tastatur n;
  n.datei = tmp.file("x3");
  std::vector<int> gewaehlt;
  auto liste = [](Hwnd h) { return nach(h, "Datei-Liste:"); };
  n.im("Mehrere Dateien drucken", [&](Hwnd h) {
    gewaehlt.push_back(listGetCurSel(liste(h)));
    altTaste('H');
  });
  n.im("Mehrere Dateien drucken", [&](Hwnd h) {
    gewaehlt.push_back(listGetCurSel(liste(h)));
    altTaste('L');
  });
  n.im("Mehrere Dateien drucken", [&](Hwnd h) {
    gewaehlt.push_back(listGetCurSel(liste(h)));
    EXPECT_EQ(listCount(liste(h)), 3);
    if (getFocus() != liste(h)) user::keyPress(VK_TAB);
    ASSERT_EQ(getFocus(), liste(h));
    user::keyPress(VK_DOWN);
    gewaehlt.push_back(listGetCurSel(liste(h)));
    altTaste('L');
  });
  n.im("Mehrere Dateien drucken", Bedienung::escape());
  befehl(bef_mehreredrucken);
  ASSERT_EQ(gewaehlt.size(), 4u);
  EXPECT_EQ(gewaehlt[0], -1);
  EXPECT_EQ(gewaehlt[1], -1);
  EXPECT_EQ(gewaehlt[2], -1);
  // The first arrow key chooses the first line.
  EXPECT_EQ(gewaehlt[3], 0);
  EXPECT_EQ(m.anzahl(), 2);
  EXPECT_EQ(m.getname(1), tmp.file("x2"));
  EXPECT_EQ(m.getname(2), tmp.file("x3"));
  m.alleloeschen();
}

// "Drucker einrichten" opens with the focus on the printer list, shown there;
// Tab goes on to the paper list and the orientation, the labels' letters go
// back.
TEST_F(Tasten, PrinterSetUpByKeys) {
  Tastatur n;
  n.im("Drucker einrichten", [&](Hwnd h) {
    Hwnd drucker = nach(h, "Drucker:"), papier = nach(h, "Papier:");
    EXPECT_EQ(getFocus(), drucker);
    EXPECT_TRUE(user::focusShown(drucker));
    user::keyPress(VK_TAB);
    EXPECT_EQ(getFocus(), papier);
    for (int i = 0; i < 3 && getFocus() != knopf(h, "Hochformat"); ++i) user::keyPress(VK_TAB);
    EXPECT_EQ(getFocus(), knopf(h, "Hochformat"));
    user::keyPress(VK_TAB);
    user::keyPress(VK_TAB);
    EXPECT_EQ(getFocus(), knopf(h, "OK"));
    altTaste('D');
    EXPECT_EQ(getFocus(), drucker);
    altTaste('P');
    EXPECT_EQ(getFocus(), papier);
    user::escape(h);
  });
  befehl(bef_druckereinstellen);
  EXPECT_EQ(n.mit("Drucker einrichten").size(), 1u);
}

// A dialog shows from its start where the keyboard is: the printer's list,
// a list without a chosen line, a push button.
TEST_F(Tasten, TheFocusIsShownWhereTheDialogStarts) {
  tallesdrucken& m = *myallesdrucken;
  m.alleloeschen();
  struct Fall {
    uint32_t befehl;
    std::string titel;
    CtlClass art;
  };
  for (const Fall& f : {Fall{bef_druckereinstellen, "Drucker einrichten", CtlClass::combobox},
                        Fall{bef_mehreredrucken, "Mehrere Dateien drucken", CtlClass::listbox},
                        Fall{605, "Was ist neu ?", CtlClass::button}}) {
    SCOPED_TRACE(f.titel);
    Tastatur n;
    bool geprueft = false;
    n.im(f.titel, [&](Hwnd h) {
      Hwnd fokus = getFocus();
      ASSERT_TRUE(isWindow(fokus));
      EXPECT_EQ(getParent(fokus), h);
      EXPECT_EQ(controlClass(fokus), f.art);
      EXPECT_TRUE(user::focusShown(fokus));
      geprueft = true;
      user::escape(h);
    });
    befehl(f.befehl);
    EXPECT_TRUE(geprueft);
  }
}

// "Neuer Datensatz": each switch has a letter that no other control of the
// dialog has, and Tab reaches them from the description.
TEST_F(Tasten, NewDataSetSwitchesByTheirLetters) {
  struct Fall {
    std::string tasten;
    int32_t teil, norm, regel, pfahl, lasten;
  };
  for (const Fall& f : {Fall{"GDSR", 6, 6, 6, 6, 6}, Fall{"TEMBF", 5, 5, 5, 5, 5}}) {
    SCOPED_TRACE(f.tasten);
    geaendert = 0;
    Tastatur n;
    std::map<char, int> buchstaben;
    n.im("Neuer Datensatz", [&](Hwnd h) {
      for (int id = 1; id <= 400; ++id)
        if (Hwnd c = getDlgItem(h, id)) {
          const std::string t = getWindowText(c);
          const size_t a = t.find('&');
          if (a != std::string::npos && a + 1 < t.size()) ++buchstaben[char(std::toupper(t[a + 1]))];
        }
      ASSERT_EQ(controlClass(getFocus()), CtlClass::edit);
      user::keyPress(VK_TAB);
      EXPECT_EQ(getFocus(), knopf(h, "Teilsicherheitskonzept"));
      for (char c : f.tasten) altTaste(c);
      user::keyPress(VK_RETURN);
    });
    befehl(bef_neu);
    EXPECT_EQ(buchstaben.size(), 10u);
    for (const auto& [b, anzahl] : buchstaben) EXPECT_EQ(anzahl, 1) << b;
    EXPECT_EQ(teilsicherheitskonzept, f.teil);
    EXPECT_EQ(ec7, f.norm);
    EXPECT_EQ(modus_mebgs, f.regel);
    EXPECT_EQ(pfahlart, f.pfahl);
    EXPECT_EQ(freieeingabe, f.lasten);
  }
}

}  // namespace
