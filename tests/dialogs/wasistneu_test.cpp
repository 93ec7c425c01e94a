// The what's-new pages run through the testing seam: the script pages back
// and forth, ticks the box and closes, as a user would.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/wasistneu.h"
#include "platform/clipboard.h"
#include "platform/dialog.h"
#include "platform/settings.h"
#include "platform/system.h"
#include "platform/window.h"
#include "testsupport.h"

using namespace plat;

namespace {

struct Seite {
  std::string titel;
  std::vector<std::string> texte;  // control texts in id order
};

// Records every page and acts on it with the next step (none: Escape).
struct Skript : tvktest::Responder {
  std::deque<std::function<void(Hwnd)>> schritte;
  std::vector<Seite> seiten;
  void dialog(Hwnd h) override {
    Seite s{getWindowText(h), {}};
    for (int id = 101; id <= 200; ++id)
      if (getDlgItem(h, id)) s.texte.push_back(getDlgItemText(h, id));
    seiten.push_back(s);
    if (schritte.empty()) return;
    auto f = schritte.front();
    schritte.pop_front();
    f(h);
  }
};

// The control whose text, without surrounding blanks, is this one; nullptr if none.
Hwnd knopf(Hwnd h, const std::string& text) {
  for (int id = 101; id <= 200; ++id) {
    std::string t = getDlgItemText(h, id);
    size_t a = t.find_first_not_of(' '), e = t.find_last_not_of(' ');
    if (a != std::string::npos && t.substr(a, e - a + 1) == text) return getDlgItem(h, id);
  }
  return nullptr;
}
bool aktiv(Hwnd h, const std::string& text) { return isDlgItemEnabled(h, getDlgCtrlId(knopf(h, text))); }

const std::string zurueck = "&Zurück", vor = "&Vorwärts", schliessen = "&Schliessen", haken = "Nicht mehr anzeigen";

bool hat(const Seite& s, const std::string& text) {
  for (const std::string& t : s.texte)
    if (t == text) return true;
  return false;
}

// Three pages, the first with a single line.
void fuellen(twasistneu& w) {
  w.myadd("01.01.2015 Version 0.9");
  w.neuer();
  w.myadd("01.06.2015 Nachweis Summe V");
  w.myadd(" - Tabellen");
  w.neuer();
  w.myadd("16.08.2015 Merkblatt-Version 1.00");
  w.myadd(" - ");
}

std::optional<std::string> gespeichert(const std::string& prog) {
  return RegKey("Software\\QRV-Software\\" + prog).readString("Wasistneu");
}

}  // namespace

TEST(WasistneuTest, QuittungAusDemEinstellungsspeicher) {
  struct Fall {
    const char* gespeichert;  // nullptr: no value
    int32_t nichtmehr;
  } faelle[] = {{nullptr, 6}, {"1", 5}, {"0.9", 6}, {"", 6}};
  int n = 0;
  for (const Fall& f : faelle) {
    std::string prog = "WasistneuQuittung" + std::to_string(n++);
    if (f.gespeichert) RegKey("Software\\QRV-Software\\" + prog).writeString("Wasistneu", f.gespeichert);
    twasistneu w(prog, "1");
    EXPECT_EQ(w.nichtmehr, f.nichtmehr) << prog;
    EXPECT_EQ(w.regkennung, "Wasistneu");
    EXPECT_EQ(w.anza, 0);
    ASSERT_EQ(w.liste.size(), 1u);
    EXPECT_TRUE(w.liste[0].empty());
  }
}

TEST(WasistneuTest, SeitenFuellen) {
  twasistneu w("WasistneuSeiten", "1");
  w.myaddqrv("nur mit Umschalttaste");
  EXPECT_EQ(w.anza, 0);
  w.myadd("a");
  setKeyState(VK_SHIFT, true);
  w.myaddqrv("b");
  setKeyState(VK_SHIFT, false);
  w.neuer();
  w.neuer();
  w.myadd("c");
  ASSERT_EQ(w.anza, 3);
  EXPECT_EQ(w.liste[1], (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(w.liste[2].empty());
  EXPECT_EQ(w.liste[3], (std::vector<std::string>{"c"}));
}

TEST(WasistneuTest, BlaetternAnkreuzenUndQuittieren) {
  const std::string prog = "WasistneuBlaettern";
  twasistneu w(prog, "1");
  w.neueversionvorhanden(true);
  fuellen(w);
  Skript s;
  // Page 3: only back. Page 2: tick the box, go back. Page 1: close.
  s.schritte.push_back([](Hwnd h) {
    EXPECT_TRUE(aktiv(h, zurueck));
    EXPECT_FALSE(aktiv(h, vor));
    EXPECT_FALSE(isDlgButtonChecked(h, getDlgCtrlId(knopf(h, haken))));
    user::click(knopf(h, zurueck));
  });
  s.schritte.push_back([](Hwnd h) {
    EXPECT_TRUE(aktiv(h, zurueck));
    EXPECT_TRUE(aktiv(h, vor));
    user::click(knopf(h, haken));
    user::click(knopf(h, zurueck));
  });
  s.schritte.push_back([](Hwnd h) {
    EXPECT_FALSE(aktiv(h, zurueck));
    // The tick survives the page change.
    EXPECT_TRUE(isDlgButtonChecked(h, getDlgCtrlId(knopf(h, haken))));
    user::click(knopf(h, schliessen));
  });
  w.whatsnew(false);
  EXPECT_TRUE(s.boxes.empty());
  ASSERT_EQ(s.seiten.size(), 3u);
  EXPECT_EQ(s.seiten[0].titel, "Was ist neu ? (Nr 3 von 3)");
  EXPECT_TRUE(hat(s.seiten[0], "16.08.2015 Merkblatt-Version 1.00"));
  EXPECT_EQ(s.seiten[1].titel, "Was ist neu ? (Nr 2 von 3)");
  EXPECT_EQ(s.seiten[2].titel, "Was ist neu ? (Nr 1 von 3)");
  EXPECT_TRUE(hat(s.seiten[2], "- Allgemeine Kosmetik"));
  EXPECT_FALSE(hat(s.seiten[1], "- Allgemeine Kosmetik"));
  EXPECT_EQ(w.nichtmehr, 5);
  EXPECT_EQ(gespeichert(prog).value_or(""), "1");

  // Acknowledged: nothing at start-up; from the menu the pages without the box.
  Skript t;
  w.whatsnew(false);
  EXPECT_TRUE(t.seiten.empty());
  w.whatsnew(true);
  ASSERT_EQ(t.seiten.size(), 1u);
  EXPECT_FALSE(hat(t.seiten[0], " " + haken));

  // A new version text makes the stored value differ: the pages show again.
  twasistneu neu(prog, "2");
  neu.myadd("x");
  Skript u;
  neu.whatsnew(false);
  EXPECT_EQ(u.seiten.size(), 1u);
}

TEST(WasistneuTest, EscapeSpeichertNichts) {
  const std::string prog = "WasistneuEscape";
  twasistneu w(prog, "1");
  fuellen(w);
  Skript s;
  s.schritte.push_back([](Hwnd h) {
    user::click(knopf(h, haken));
    user::escape(h);
  });
  w.whatsnew(false);
  EXPECT_EQ(s.seiten.size(), 1u);
  EXPECT_EQ(w.nichtmehr, 6);
  EXPECT_FALSE(gespeichert(prog).has_value());

  // Without pages nothing opens.
  twasistneu leer("WasistneuLeer", "1");
  leer.whatsnew(true);
  EXPECT_EQ(s.seiten.size(), 1u);
}

TEST(WasistneuTest, HinweisAufNeueVersion) {
  twasistneu w("WasistneuAlt", "1");
  w.neueversionvorhanden(false);
  Skript s;
  w.whatsnew(false);  // no pages: only the notice
  ASSERT_EQ(s.boxes.size(), 1u);
  EXPECT_NE(s.boxes[0].text.find("Sie arbeiten mit einer alten Programmversion!"), std::string::npos);
  EXPECT_NE(s.boxes[0].text.find(versionsinfoadresse), std::string::npos);
  EXPECT_NE(s.boxes[0].text.find(downloadadresse), std::string::npos);
  EXPECT_FALSE(w.esgibteineneueversion);
  // At the next start-up not again; from the menu it is.
  w.whatsnew(false);
  EXPECT_EQ(s.boxes.size(), 1u);
  w.whatsnew(true);
  EXPECT_EQ(s.boxes.size(), 2u);
}

TEST(WasistneuTest, InsKlemmbrettKopiertAlleZeilen) {
  const std::string prog = "WasistneuKlemmbrett";
  twasistneu w(prog, "1");
  w.tarskdateivorhanden = true;
  fuellen(w);
  Skript s;
  s.schritte.push_back([](Hwnd h) {
    user::click(knopf(h, haken));
    user::click(knopf(h, "Ins Klemmbrett"));
  });
  w.whatsnew(false);
  ASSERT_EQ(s.seiten.size(), 1u);
  EXPECT_EQ(clipboardGet(CF_TEXT).value_or(""),
            "01.01.2015 Version 0.9\r\n01.06.2015 Nachweis Summe V\r\n - Tabellen\r\n"
            "16.08.2015 Merkblatt-Version 1.00\r\n - \r\n");
  ASSERT_EQ(s.boxes.size(), 1u);
  EXPECT_NE(s.boxes[0].text.find("Ins Klemmbrett kopiert."), std::string::npos);
  // Then as "Schliessen".
  EXPECT_EQ(w.nichtmehr, 5);
  EXPECT_EQ(gespeichert(prog).value_or(""), "1");
}
