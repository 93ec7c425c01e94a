// The pens-and-colours dialog and the zoom dialog through the testing seam.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/blattglobale.h"
#include "app/stiftedialog.h"
#include "calc/dialogskript.h"
#include "calc/laermwand.h"
#include "platform/dialog.h"
#include "util/globale.h"
#include "util/stifte.h"

using namespace plat;
using calctest::Skript;

namespace {

// Items of the pen dialog.
constexpr int standard = 4, breite = 5, boden = 7, pfahl = 9, wand = 11, ok = 12, abbruch = 13;

// The colour dialog answers with a fixed colour.
struct Farbskript : Skript {
  // The answer for each following colour dialog; a test may set it before the run, otherwise 1, 2,
  // 3 comes back.
  ColorRef neu = rgb(1, 2, 3);
  // For each colour dialog, the number of script dialogs recorded when it opened, which places it
  // in the order of events: 1 means after the first showing and before the second.
  std::vector<int> farbdialoge;
  bool colorDialog(ColorRef& c, std::array<ColorRef, 16>&, const std::string&) override {
    farbdialoge.push_back(int(dialoge.size()));
    c = neu;
    return true;
  }
};

// Gives each test a known pen table and system colours of its own, so that the results can be
// compared exactly.
class Stiftedialog : public ::testing::Test {
 protected:
  void SetUp() override {
    altfarben = systemfarben;
    // Width first, then red, green and blue: black pens 0.2 wide. Index 0 is left as it was.
    for (size_t i = 1; i <= 101; ++i) stifttabelle[i] = {0.2f, 0, 0, 0};
    bodenfarbe = {200, 150, 100};
    pfahlfarbe = {50, 50, 50};
    wandfarbe = {0, 100, 0};
    // The table takes pointers, so a colour chosen in the dialog lands in the fixture's own
    // members.
    systemfarben = {&bodenfarbe, &pfahlfarbe, &wandfarbe};
    geaendert = 0;
  }
  // The global table must stop pointing at these members before the fixture is destroyed, or it
  // would be left with dangling pointers.
  void TearDown() override { systemfarben = altfarben; }
  rcolor_ext bodenfarbe, pfahlfarbe, wandfarbe;
  tsystemfarben altfarben;
};

}  // namespace

// Each step serves one showing of the dialog. The ground button ends the first with 0.5 typed, the
// standard button the second, OK the third.
TEST_F(Stiftedialog, BreiteGiltVorDemFarbdialogUndOkSetztGeaendert) {
  Farbskript s;
  s.neu = rgb(10, 20, 30);
  s.schritte.push_back([](Hwnd h) {
    Skript::tippe(h, breite, "0.5");
    Skript::klicke(h, boden);
  });
  s.schritte.push_back([](Hwnd h) { Skript::klicke(h, standard); });
  s.schritte.push_back([](Hwnd h) { Skript::klicke(h, ok); });
  stiftedialog();
  ASSERT_EQ(s.dialoge.size(), 3u);
  EXPECT_EQ(s.dialoge[0].titel, "Stifte + Farben");
  EXPECT_EQ(s.dialoge[0].texte.at(100 + breite), " 0.2");  // four wide, one decimal
  // Shown again with the typed width, and the colour dialogs ran in between.
  EXPECT_EQ(s.dialoge[1].texte.at(100 + breite), " 0.5");
  EXPECT_EQ(s.farbdialoge, (std::vector<int>{1, 2}));
  EXPECT_EQ(bodenfarbe, (rcolor_ext{10, 20, 30}));
  // The width comes from the first showing and the colour from the second colour dialog, so
  // neither entry overwrote the other.
  EXPECT_EQ(stifttabelle[1], (rstifttype_ext{0.5f, 10, 20, 30}));
  EXPECT_EQ(pfahlfarbe, (rcolor_ext{50, 50, 50}));
  EXPECT_EQ(geaendert, 1);

  // OK with nothing changed still marks the data set as changed.
  geaendert = 0;
  s.schritte.push_back([](Hwnd h) { Skript::klicke(h, ok); });
  stiftedialog();
  EXPECT_EQ(geaendert, 1);
}

TEST_F(Stiftedialog, AbbruchStelltAllesWiederHer) {
  Farbskript s;
  // A pen unlike the others, which shows that cancelling does not level the table to one value.
  stifttabelle[3] = {0.3f, 0, 0, 200};
  s.schritte.push_back([](Hwnd h) {
    Skript::tippe(h, breite, "1.5");
    Skript::klicke(h, wand);
  });
  s.schritte.push_back([](Hwnd h) { Skript::klicke(h, pfahl); });
  s.schritte.push_back([](Hwnd h) {
    Skript::tippe(h, breite, "2");
    Skript::klicke(h, abbruch);
  });
  stiftedialog();
  EXPECT_EQ(s.dialoge.size(), 3u);
  EXPECT_EQ(stifttabelle[1], (rstifttype_ext{0.2f, 0, 0, 0}));
  EXPECT_EQ(stifttabelle[3], (rstifttype_ext{0.3f, 0, 0, 200}));
  EXPECT_EQ(wandfarbe, (rcolor_ext{0, 100, 0}));
  EXPECT_EQ(pfahlfarbe, (rcolor_ext{50, 50, 50}));
  // The colour buttons before it set the flag; cancel does not clear it.
  EXPECT_EQ(geaendert, 1);

  // Escape is the cancel button.
  geaendert = 0;
  s.schritte.push_back([](Hwnd h) {
    Skript::tippe(h, breite, "3");
    user::escape(h);
  });
  stiftedialog();
  EXPECT_EQ(stifttabelle[1].penwidth, 0.2f);
  EXPECT_EQ(geaendert, 0);
}

// With null pointers there is nothing for the ground, pile and wall buttons to change; the
// standard button works on the pen table and stays enabled.
TEST_F(Stiftedialog, OhneSystemzeichnungSindIhreFarbenGrau) {
  systemfarben = {};
  Skript s;
  std::vector<bool> aktiv;
  s.schritte.push_back([&](Hwnd h) {
    // The control id is the item number plus 100.
    for (int nr : {standard, boden, pfahl, wand}) aktiv.push_back(isDlgItemEnabled(h, nr + 100));
    Skript::klicke(h, ok);
  });
  stiftedialog();
  EXPECT_EQ(aktiv, (std::vector<bool>{true, false, false, false}));
}

// Items of the zoom dialog.
namespace {
constexpr int zedit = 2, znehmen = 3, zerster = 4, zabbruch = 12;
// Turns a preset's label into its item number: "2.5" stands at index 5 and gives 4 + 5 = 9. The
// eight presets fill items 4 to 11, just below the cancel button. An unknown label gives 0, which
// the cases below read as Escape.
int knopf(const char* text) {
  const char* t[] = {"0.4", "0.6", "0.8", "1.0", "1.5", "2.5", "4.0", "8.0"};
  for (int i = 0; i < 8; ++i)
    if (std::string(t[i]) == text) return zerster + i;
  return 0;
}
}  // namespace

TEST(Zoomdialog, NurDerGenommeneWertWirdGeprueft) {
  // One way of leaving the dialog: the text typed, the item clicked, and the return value, zoom
  // and error box expected. Where the dialog returns false, the expected zoom is the starting 1.5.
  struct Fall {
    const char* was;
    const char* eingabe;
    int element;  // 0: Escape
    bool ergebnis;
    double zoom;
    bool fehler;
  };
  const std::vector<Fall> faelle = {
      // A preset is taken whatever stale text the edit holds.
      {"preset beside an edit of 20", "20", knopf("2.5"), true, 2.5, false},
      {"preset beside an edit that is no number", "abc", knopf("0.4"), true, 0.4, false},
      {"preset 8.0", "1.000", knopf("8.0"), true, 8.0, false},
      {"typed value", "3.25", znehmen, true, 3.25, false},
      {"typed formula", "2*2", znehmen, true, 4.0, false},
      {"typed value at the upper limit", "16", znehmen, true, 16.0, false},
      {"typed value above 16", "20", znehmen, false, 1.5, true},
      {"typed value below 0.4", "0.3", znehmen, false, 1.5, true},
      {"typed text that is no number", "abc", znehmen, false, 1.5, true},
      {"cancel", "3", zabbruch, false, 1.5, false},
      {"escape", "3", 0, false, 1.5, false},
  };
  for (const Fall& f : faelle) {
    // The globals outlive a case, so each one starts afresh. The divisor 20 fits the starting
    // zoom: 30 / 1.5.
    bildzoom = bildzoom_alt = 1.5;
    grundteiler = 30.0;
    zoomteiler = 20.0;
    scrolloffsetx = scrolloffsety = 77;
    Skript s;
    std::string gezeigt;
    s.schritte.push_back([&](Hwnd h) {
      // Read before typing, so it holds what the dialog itself put in the edit.
      gezeigt = getDlgItemText(h, zedit + 100);
      Skript::tippe(h, zedit, f.eingabe);
      if (f.element)
        Skript::klicke(h, f.element);
      else
        user::escape(h);
    });
    EXPECT_EQ(zoomdialog(false), f.ergebnis) << f.was;
    // A refused value adds the error box as a second dialog; the zoom dialog is not shown again
    // after it.
    ASSERT_EQ(s.dialoge.size(), f.fehler ? 2u : 1u) << f.was;
    EXPECT_EQ(s.dialoge[0].titel, "Zoom");
    EXPECT_EQ(gezeigt, "  1.500") << f.was;
    EXPECT_EQ(bildzoom, f.zoom) << f.was;
    EXPECT_EQ(bildzoom_alt, f.zoom) << f.was;
    if (f.fehler) {
      EXPECT_EQ(s.dialoge[1].titel, "Fehler");
      EXPECT_EQ(s.dialoge[1].zeilen().front(), "Zoomfaktor < 0.4 bzw. > 16.0 !");
    }
    if (f.ergebnis) {
      // An accepted zoom rescales the divisor, for example 30 / 2.5 = 12, and sets the scroll
      // position back to the origin; otherwise both stay.
      EXPECT_EQ(zoomteiler, 30.0 / f.zoom) << f.was;
      EXPECT_EQ(scrolloffsetx + scrolloffsety, 0) << f.was;
    } else {
      EXPECT_EQ(zoomteiler, 20.0) << f.was;
      EXPECT_EQ(scrolloffsetx, 77) << f.was;
    }
  }
}

TEST(Zoomdialog, OhneAbbruchknopf) {
  bildzoom = bildzoom_alt = 1.0;
  Skript s;
  // Starts as true so that the test fails if the step never runs.
  bool hatabbruch = true;
  s.schritte.push_back([&](Hwnd h) {
    hatabbruch = getDlgItem(h, zabbruch + 100) != nullptr;
    user::escape(h);
  });
  // Escape still leaves the dialog without the button, with false and the zoom unchanged.
  EXPECT_FALSE(zoomdialog(true));
  EXPECT_FALSE(hatabbruch);
  EXPECT_EQ(bildzoom, 1.0);
  EXPECT_EQ(s.dialoge.size(), 1u);
}
