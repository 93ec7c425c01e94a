// The line printer's dialogs in the running program: the font size held to
// 3..20, the page format and the header texts set through their dialogs, and
// the window target ending in the text window.
#include <gtest/gtest.h>

#include <string>

#include "bedienung.h"
#include "output/zeilendrucker.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "programm.h"

namespace {

using namespace plat;
using shelltest::Bedienung;
using shelltest::knopftext;

Hwnd feld(Hwnd h, const std::string& label) {
  for (int id = 1; id <= 400; ++id)
    if (Hwnd c = getDlgItem(h, id); c && knopftext(getWindowText(c)) == label) return getDlgItem(h, id + 1);
  ADD_FAILURE() << "kein Feld " << label;
  return nullptr;
}

Bedienung::Schritt tippeundklicke(const std::string& label, const std::string& text, const std::string& knopf) {
  return [=](Hwnd h) {
    user::typeText(feld(h, label), text);
    Bedienung::klicke(h, knopf);
  };
}

class Zeilendruckdialog : public shelltest::Programm {
 protected:
  void TearDown() override {
    textdruckstandardwerte(80);
    textdruckschriftgroesse = 8;
    for (std::string& t : kopffusstexte) t.clear();
    textdruckausgabeart = 0;
    textdruckfenstermoeglich = false;
    textdruckdialogschalter = 0;
    Programm::TearDown();
  }
};

TEST_F(Zeilendruckdialog, FensterausgabeNachSeitenformatUndKopftext) {
  textdruckfenstermoeglich = true;
  Bedienung n;
  n.schritte = {tippeundklicke("Schriftgröße (pts):", "30", "Seitenformat"),
                tippeundklicke("Zeilen pro Seite", "30", "OK"),
                Bedienung::knopf("Kopf-/Fußtext"),
                tippeundklicke("Kopftext 1:", "Seite #", "OK"),
                tippeundklicke("Schriftgröße (pts):", "1", "Fenster"),
                nullptr};  // the text window: Enter closes it
  std::string pfad, name;
  ASSERT_TRUE(textdruckdialog(pfad, name, true));
  EXPECT_EQ(n.mit("Drucken").size(), 3u);
  ASSERT_EQ(n.mit("Ränder").size(), 1u);
  ASSERT_EQ(n.mit("Kopftexte und Fußtext").size(), 1u);
  EXPECT_EQ(textdruckausgabeart, 2);
  EXPECT_EQ(textdruckschriftgroesse, 3);  // 30 became 20, then 1 became 3
  EXPECT_EQ(zeilenproseite, 30);
  EXPECT_EQ(kopffusstexte[1], "Seite #");
  EXPECT_TRUE(n.mit("Drucken")[1].enthaelt("20"));  // the size shown after 30 was typed
  textzeiledrucken("Erste Zeile", true);
  textdruckbeenden("x");
  uprintdateiladen();
  ASSERT_EQ(n.mit("Ergebnisse").size(), 1u);
  EXPECT_TRUE(n.mit("Ergebnisse")[0].enthaelt("Seite 1"));
  EXPECT_TRUE(n.mit("Ergebnisse")[0].enthaelt("Erste Zeile"));
  EXPECT_FALSE(textdruckfenstermoeglich);
}

TEST_F(Zeilendruckdialog, AbbruchSetztDenDrucker) {
  textdruckausgabeart = 1;
  Bedienung n;
  n.schritte = {Bedienung::knopf("Abbruch")};
  std::string pfad, name;
  EXPECT_FALSE(textdruckdialog(pfad, name, true));
  EXPECT_EQ(textdruckausgabeart, 0);
  // Without the window target the printer is the default button.
  ASSERT_EQ(n.mit("Drucken").size(), 1u);
  EXPECT_FALSE(n.mit("Drucken")[0].enthaelt("Fenster"));
}

}  // namespace
