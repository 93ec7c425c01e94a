// Builder dialogs run through the testing seam: the script acts as a user,
// the dialog procedure runs as it does on screen.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "dialogs/diaralo.h"
#include "dialogs/diavemo.h"
#include "testsupport.h"
#include "util/globale.h"
#include "util/zahltext.h"

using namespace plat;

namespace {

// Scripts by dialog title; nested dialogs arrive re-entrantly.
struct Skript : tvktest::Responder {
  // The script for a title is looked up first, then sonst is tried. With neither, the dialog gets
  // no input.
  std::map<std::string, std::function<void(Hwnd)>> je_titel;
  std::function<void(Hwnd)> sonst;
  std::vector<std::string> titel;
  void dialog(Hwnd dlg) override {
    std::string t = getWindowText(dlg);
    // The title is noted before the script runs, so an outer dialog stands ahead of the dialogs
    // opened from within its script.
    titel.push_back(t);
    auto it = je_titel.find(t);
    if (it != je_titel.end())
      it->second(dlg);
    else if (sonst)
      sonst(dlg);
  }
};

// Item numbers and control ids differ by 100: item 1 is control 101. The helpers take item
// numbers, as add returns them.
Hwnd el(Hwnd dlg, int nr) { return getDlgItem(dlg, nr + 100); }
std::string text(Hwnd dlg, int nr) { return getDlgItemText(dlg, nr + 100); }
bool an(Hwnd dlg, int nr) { return isDlgButtonChecked(dlg, nr + 100); }
bool aktiv(Hwnd dlg, int nr) { return isDlgItemEnabled(dlg, nr + 100); }

// The tests share the global builder that dialogmeldung also fills when it is free, which lets a
// script inspect the box's items through d. Items therefore survive from one run to the next until
// init clears them.
class Lauf : public ::testing::Test {
 protected:
  void SetUp() override {
    dialogbasisx = 8;
    dialogbasisy = 16;
    dialogoffen = false;
    d.init(nullptr, "Dialog", 1);
    d.diamaxscreenx = 1600;
    d.diamaxscreeny = 1200;
  }
  tdiavemo& d = *mydiavemo;
  Skript s;
};

}  // namespace

TEST_F(Lauf, JedeArtLaeuftUndWirdZurueckgelesen) {
  d.add(0, 0, "Statisch", 1, 1);                            // 1
  int ganz = d.add(200, 0, "5", 2, 1);                      // 2
  int reell = d.add(200, 20, "1.50", 3, 1);                 // 3
  int txt = d.add(200, 40, "abc", 4, 1);                    // 4
  int ja = d.add(0, 60, "Ja", 5, 1);                        // 5
  int nein = d.add(0, 80, "Nein", 6, 1);                    // 6
  int liste = d.addlistbox(0, 120, "eins|zwei|drei|", 80, 60, 2, 1);
  int ohne = d.addlistbox_ohne(100, 120, "x|y|", 80, 60, 1, 1);
  int combo = d.addcombo(200, 120, "rot|grün|blau|", 80, 60, 3, 1);
  int cganz = d.addcomboedit(300, 120, "10|20|", 80, 60, 2, 1, 1);
  int creell = d.addcomboedit(400, 120, "0.5|1.5|", 80, 60, 3, 2, 1);
  int ctext = d.addcomboedit(500, 120, "a|b|", 80, 60, 4, 1, 1);
  int pw = d.addlang(0, 200, "", 99, 10, 10, 1);
  // This call takes up two item numbers, one for the field and one for the button, which is why
  // later items are addressed through the returned numbers.
  d.addfarbbutton(0, 220, "Farbe", 1, "XX", 255, 0, 0, 1);
  d.add(0, 240, "", 20, 1);
  d.add(0, 260, "", 21, 1);
  d.addbitmap(0, 280, nullptr);
  d.addinfomessage(0, 300, "Info", "Näheres", 1);
  d.addumrahmung(0, 60, 20, 80, "Schalter", 1);
  int ok = d.add(0, 320, "&OK", 8, 1);
  d.add(100, 320, "&Abbruch", 7, 1);

  s.sonst = [&](Hwnd dlg) {
    EXPECT_EQ(getWindowText(dlg), "Dialog");
    EXPECT_EQ(d.gethhwnd(), dlg);
    EXPECT_EQ(text(dlg, ganz), "5");
    EXPECT_TRUE(an(dlg, ja));
    EXPECT_FALSE(an(dlg, nein));
    EXPECT_EQ(listCount(el(dlg, liste)), 3);
    EXPECT_EQ(listText(el(dlg, combo), 1), "grün");
    // The builder counts choices from 1 and the control from 0, so the preselected 2 shows up as
    // index 1. The list box without preselection shows -1 although 1 was passed.
    EXPECT_EQ(listGetCurSel(el(dlg, liste)), 1);
    EXPECT_EQ(listGetCurSel(el(dlg, ohne)), -1);
    EXPECT_EQ(listGetCurSel(el(dlg, combo)), 2);
    EXPECT_EQ(text(dlg, cganz), "10");
    EXPECT_EQ(text(dlg, creell), "1.5");
    user::typeText(el(dlg, ganz), "-17");
    user::typeText(el(dlg, reell), "2,25");
    user::typeText(el(dlg, txt), "Wand");
    user::typeText(el(dlg, pw), "pst");
    user::click(el(dlg, ja));
    user::click(el(dlg, nein));
    user::select(el(dlg, liste), 2);
    user::select(el(dlg, ohne), 1);
    user::select(el(dlg, combo), 0);
    user::typeText(el(dlg, cganz), "30");
    user::typeText(el(dlg, creell), "7.5");
    user::typeText(el(dlg, ctext), "frei");
    // Enter presses the OK button, which checks and stores the entries; doit then returns that
    // button's item number.
    user::enter(dlg);
  };
  EXPECT_EQ(d.doit(false), ok);
  EXPECT_EQ(s.boxes.size(), 0u);
  int32_t i = 0;
  d.getint(ganz, i);
  EXPECT_EQ(i, -17);
  double r = 0;
  d.getdoub(reell, r);
  // A decimal comma typed by the user is read like a point, so "2,25" gives 2.25.
  EXPECT_EQ(r, 2.25);
  EXPECT_EQ(d.gettxt(txt), "Wand");
  EXPECT_EQ(d.gettxt(pw), "pst");
  EXPECT_FALSE(d.getbool(ja));
  EXPECT_EQ(d.getbool56(nein), 5);
  // Index 2 selected in the script comes back as 3, since the read-back counts from 1 again.
  EXPECT_EQ(d.getlistcombosel(liste), 3);
  EXPECT_EQ(d.getlistcombosel(ohne), 2);
  EXPECT_EQ(d.getcombo(combo), 1);
  d.getint(cganz, i);
  EXPECT_EQ(i, 30);
  d.getdoub(creell, r);
  EXPECT_EQ(r, 7.5);
  EXPECT_EQ(d.gettxt(ctext), "frei");
  EXPECT_TRUE(d.wasgeaendert());
  // The window handle is cleared when the dialog closes, while the entries stay readable in the
  // builder.
  EXPECT_EQ(d.gethhwnd(), nullptr);
  EXPECT_FALSE(d.binaktiv());
}

TEST_F(Lauf, FormelWirdAusgerechnetUndDerDialogWartet) {
  int ganz = d.add(0, 0, "0", 2, 1);
  int drittel = d.add(0, 20, "0.000", 3, 1);
  int expo = d.add(0, 40, "1.5E+03", 3, 1);
  int ok = d.add(0, 60, "&OK", 8, 1);
  s.sonst = [&](Hwnd dlg) {
    // A number before a bracket multiplies it, so 2(3+4) gives 14.
    user::typeText(el(dlg, ganz), "2(3+4)");
    user::typeText(el(dlg, drittel), "1/3");
    user::typeText(el(dlg, expo), "2*1000");
    // Each press computes the first formula left and keeps the dialog open.
    user::enter(dlg);
    EXPECT_FALSE(dialogEnded(dlg));
    EXPECT_EQ(text(dlg, ganz), "14");
    user::enter(dlg);
    EXPECT_EQ(text(dlg, drittel), "0.333");
    int s0 = 0, e0 = 0;
    editGetSel(el(dlg, drittel), s0, e0);
    // The selection ends behind the five characters of "0.333", where the user can go on typing.
    EXPECT_EQ(e0, 5);
    user::enter(dlg);
    EXPECT_EQ(text(dlg, expo), exponenttext(1, 2000.0));
    EXPECT_FALSE(dialogEnded(dlg));
    // Three formulas use up three presses; this fourth one finds plain numbers and closes the
    // dialog.
    user::enter(dlg);
  };
  EXPECT_EQ(d.doit(false), ok);
  EXPECT_TRUE(s.boxes.empty());
  int32_t i = 0;
  d.getint(ganz, i);
  EXPECT_EQ(i, 14);
  double r = 0;
  d.getdoub(drittel, r);
  // What is read back is the text in the field, rounded to the three places of its default, and
  // not the exact third.
  EXPECT_DOUBLE_EQ(r, 0.333);
}

// The four edits are items 1 to 4, so the numbers in the messages match the item numbers here.
// Each bad entry must bring exactly one box, owned by the dialog, and leave the dialog open.
TEST_F(Lauf, EingabefehlerHaltenDenDialogOffen) {
  d.add(0, 0, "x", 4, 1);            // edit 1
  int reell = d.add(0, 20, "1", 3, 1);  // edit 2
  int ganz = d.add(0, 40, "1", 2, 1);   // edit 3
  int aus = d.add(0, 60, "1", 2, 1);    // edit 4, disabled
  d.setzeaktiv(aus, false);
  int ok = d.add(0, 80, "&OK", 8, 1);
  struct Fall {
    int feld;
    const char* eingabe;
    const char* meldung;
    const char* caption;
  } faelle[] = {
      {ganz, "abc", "Eingabefehler in Eingabebox Nr. 3 !\rGanze Zahl erwartet !", "Ganze Zahl"},
      {ganz, "40000", "Eingabefehler in Eingabebox Nr. 3!\rZahl ist zu groß (maximal  32767)", "Ganze Zahl"},
      {reell, "zwei", "Eingabefehler in Eingabebox Nr. 2 !\rReelle Zahl erwartet !", "Reelle Zahl"},
      {reell, "1E39", "Eingabefehler in Eingabebox Nr. 2 !\rZahl ist zu groß (maximal 1E38)", "Reelle Zahl"},
  };
  s.sonst = [&](Hwnd dlg) {
    user::typeText(el(dlg, aus), "abc");  // a disabled edit is never checked
    for (const Fall& f : faelle) {
      size_t vorher = s.boxes.size();
      user::typeText(el(dlg, f.feld), f.eingabe);
      user::enter(dlg);
      EXPECT_FALSE(dialogEnded(dlg)) << f.eingabe;
      // A failed assertion leaves just this lambda; the test body goes on after doit returns.
      ASSERT_EQ(s.boxes.size(), vorher + 1) << f.eingabe;
      EXPECT_EQ(s.boxes.back().text, f.meldung);
      EXPECT_EQ(s.boxes.back().caption, f.caption);
      EXPECT_EQ(s.boxes.back().owner, dlg);
      EXPECT_EQ(s.boxes.back().type, MB_OK | MB_ICONINFORMATION);
      // The field is made valid again so that the next case has a single bad entry and the final
      // Enter can succeed.
      user::typeText(el(dlg, f.feld), "1");
    }
    user::enter(dlg);
  };
  EXPECT_EQ(d.doit(false), ok);
}

TEST_F(Lauf, KombinationsfeldMitFalscherZahlMeldetBeiJedemBefehl) {
  d.addcomboedit(0, 0, "1|2|", 80, 60, 2, 1, 1);
  d.addcomboedit(100, 0, "1|2|", 80, 60, 3, 1, 1);
  int ok = d.add(0, 80, "&OK", 8, 1);
  s.sonst = [&](Hwnd dlg) {
    // Typing alone already brings the message for a combo box, without Enter; a plain edit is
    // checked when a button is pressed.
    user::typeText(el(dlg, 2), "x");
    ASSERT_FALSE(s.boxes.empty());
    EXPECT_EQ(s.boxes.back().text, "Eingabefehler in Combobox Nr. 2 !");
    EXPECT_EQ(s.boxes.back().caption, "Reelle Zahl");
    user::typeText(el(dlg, 2), "1");
    user::typeText(el(dlg, 1), "99999");
    EXPECT_EQ(s.boxes.back().text, "Eingabefehler in Combobox Nr. 1\rZahl ist zu groß (maximal  32767)");
    EXPECT_EQ(s.boxes.back().caption, "Ganze Zahl");
    user::enter(dlg);
    // Enter is refused as well while the number is too large, so a wrong combo entry cannot be
    // stored.
    EXPECT_FALSE(dialogEnded(dlg));
    user::typeText(el(dlg, 1), "7");
    user::enter(dlg);
  };
  EXPECT_EQ(d.doit(false), ok);
  int32_t i = 0;
  d.getint(1, i);
  EXPECT_EQ(i, 7);
}

TEST_F(Lauf, BereichsfehlerWerdenBeimRuecklesenKorrigiert) {
  int feld = d.add(0, 0, "5", 3, 1);
  int ok = d.add(0, 20, "&OK", 8, 1);
  // The first Enter turns 2*60 into 120 and the second closes the dialog. The field knows no
  // limits itself; 120 is cut to 100 when the caller reads it back.
  s.sonst = [&](Hwnd dlg) {
    user::typeText(el(dlg, feld), "2*60");
    user::enter(dlg);
    user::enter(dlg);
  };
  ASSERT_EQ(d.doit(false), ok);
  double wert = 0;
  d.getdoub_grenzen(feld, wert, 0, 100);
  EXPECT_EQ(wert, 100);
  ASSERT_EQ(s.boxes.size(), 1u);
  EXPECT_EQ(s.boxes[0].text, "Wert zu groß !\rNeuer Wert = 100.000");
  // The dialog is gone by the time of the read-back, so the box has no owner window.
  EXPECT_EQ(s.boxes[0].owner, nullptr);
}

TEST_F(Lauf, EscapeUndSchliessfeld) {
  int e = d.add(0, 0, "1", 2, 1);
  d.add(0, 20, "&OK", 8, 1);
  int abbruch = d.add(100, 20, "&Abbruch", 7, 1);
  s.sonst = [&](Hwnd dlg) {
    user::typeText(el(dlg, e), "99");
    user::escape(dlg);
  };
  EXPECT_EQ(d.doit(false), abbruch);
  // Cancelling does not store what was typed: the builder still holds the default, not 99.
  EXPECT_EQ(d.a[size_t(e)].stri, "1");
  EXPECT_FALSE(d.keincancelbutton);

  d.init(nullptr, "Nur OK", 1);
  d.add(0, 20, "&OK", 8, 1);
  d.add(0, 40, "&Weiter", 9, 1);
  s.sonst = [](Hwnd dlg) { user::escape(dlg); };
  // Without a cancel button Escape still ends the dialog and returns 1. OK is item 1 here too, so
  // the return value cannot tell the two apart; keincancelbutton is set so that the caller can.
  EXPECT_EQ(d.doit(false), 1);
  EXPECT_TRUE(d.keincancelbutton);

  // Without a close box Escape does nothing; the seam ends the dialog.
  d.init(nullptr, "Ohne", 1);
  d.add(0, 20, "&OK", 8, 1);
  d.setnoclosebutton();
  s.sonst = [](Hwnd dlg) {
    user::escape(dlg);
    EXPECT_FALSE(dialogEnded(dlg));
  };
  // No button was pressed, so the result is -1 rather than an item number.
  EXPECT_EQ(d.doit(false), -1);
  EXPECT_FALSE(d.keincancelbutton);
}

// Four kinds of coupling are compared. A group keeps one member ticked and ignores a click on it;
// a verkn pair hands the tick to the other when the ticked one is clicked; verknoder passes on the
// clearing of a box, and invverknoder passes on the ticking.
TEST_F(Lauf, FunkgruppenUndPaare) {
  int r1 = d.add(0, 0, "a", 5, 1), r2 = d.add(0, 20, "b", 6, 1), r3 = d.add(0, 40, "c", 6, 1);
  d.nureiner(1, 1, r1, r3);
  int p1 = d.add(100, 0, "p", 5, 1), p2 = d.add(100, 20, "q", 6, 1);
  d.verkn(p1, p2);
  int o1 = d.add(200, 0, "o", 5, 1), o2 = d.add(200, 20, "O", 5, 1);
  d.verknoder(o1, o2);
  int i1 = d.add(300, 0, "i", 6, 1), i2 = d.add(300, 20, "I", 6, 1);
  d.invverknoder(i1, i2);
  int ok = d.add(0, 80, "&OK", 8, 1);
  s.sonst = [&](Hwnd dlg) {
    user::click(el(dlg, r2));
    EXPECT_FALSE(an(dlg, r1));
    EXPECT_TRUE(an(dlg, r2));
    user::click(el(dlg, r2));  // a ticked member stays ticked
    EXPECT_TRUE(an(dlg, r2));
    EXPECT_FALSE(an(dlg, r3));
    user::click(el(dlg, p2));  // exactly one of the pair
    EXPECT_TRUE(an(dlg, p2));
    EXPECT_FALSE(an(dlg, p1));
    user::click(el(dlg, p2));
    EXPECT_TRUE(an(dlg, p1));
    user::click(el(dlg, o1));  // o1 cleared itself and clears o2
    EXPECT_FALSE(an(dlg, o2));
    user::click(el(dlg, i1));  // i1 ticked and ticks i2
    EXPECT_TRUE(an(dlg, i2));
    user::enter(dlg);
  };
  EXPECT_EQ(d.doit(false), ok);
  // The three answers are packed into one number, so 656 reads as clear, ticked, clear.
  EXPECT_EQ(d.getbool56(r1) * 100 + d.getbool56(r2) * 10 + d.getbool56(r3), 656);
}

TEST_F(Lauf, SchalterVerknuepfungenUndWechseltexte) {
  // Links (5, 9) and (9, 12): item numbers as in the description.
  d.add(0, 20, "x1", 1, 1);
  // Item 1 exists already, so the loop counter equals the item number. Items 5 and 9 are ticked
  // check boxes, the others are number edits.
  for (int i = 2; i <= 12; ++i) d.add(100, 20 * i, "1", i == 5 || i == 9 ? 5 : 2, 1);
  d.swapaktiv(5, 9);
  d.swapaktiv(9, 12);
  // The negative number ties the other text to the cleared state: "aus" is shown while box 5 is
  // clear and "x1" returns when it is ticked again.
  d.setzeswaptext(1, -5, "aus");
  int ok = d.add(0, 300, "&OK", 8, 1);
  s.sonst = [&](Hwnd dlg) {
    EXPECT_EQ(text(dlg, 1), "x1");
    user::click(el(dlg, 5));  // clear 5: 9 disabled, 12 kept as 9 was just switched
    EXPECT_FALSE(aktiv(dlg, 9));
    EXPECT_TRUE(aktiv(dlg, 12));
    EXPECT_TRUE(an(dlg, 9));
    EXPECT_EQ(text(dlg, 1), "aus");
    user::click(el(dlg, 5));
    EXPECT_TRUE(aktiv(dlg, 9));
    EXPECT_EQ(text(dlg, 1), "x1");
    user::click(el(dlg, 9));  // 9 clear: 12 disabled
    EXPECT_FALSE(aktiv(dlg, 12));
    setDlgItemText(dlg, 112, "abc");  // disabled, so OK does not check it
    user::enter(dlg);
  };
  EXPECT_EQ(d.doit(false), ok);
  // The disabled state outlives the dialog, so the read-back skips item 12 and leaves the caller's
  // text as it was, despite the "abc" in the field.
  EXPECT_FALSE(d.nristaktiv(12));
  std::string t = "vorher";
  d.gettxt(12, t);
  EXPECT_EQ(t, "vorher");
}

// A text that a choice brings while the dialog runs fits where the line
// began empty; the line keeps what it shows at the start.
TEST_F(Lauf, ZeileHatPlatzFuerIhrenSpaeterenText) {
  const std::string lang = "Ein Hinweis, der erst nach einer Wahl erscheint";
  int combo = d.addcombo(0, 0, "ohne|mit|", 120, 60, 1, 1);
  int zeile = d.add(0, 40, "", 1, 1);
  // The line starts empty and would have no width of its own, so room is reserved for the longest
  // text it will show. For the second line the reserve exceeds its visible start text.
  d.setzeplatz(zeile, lang);
  int kurz = d.add(0, 68, "kurz", 1, 1);
  d.setzeplatz(kurz, lang);
  d.add(0, 100, "&OK", 8, 1);
  // The hook gets the item number, not the control id, so 100 is added before the window is
  // addressed.
  d.beiauswahl = [&](Hwnd dlg, int32_t nr) {
    if (nr == combo) setDlgItemText(dlg, zeile + 100, listGetCurSel(el(dlg, combo)) == 1 ? lang : "");
  };
  std::vector<std::string> fehler;
  std::string anfang;
  s.sonst = [&](Hwnd dlg) {
    anfang = text(dlg, zeile) + "|" + text(dlg, kurz);
    user::select(el(dlg, combo), 1);
    EXPECT_EQ(text(dlg, zeile), lang);
    setDlgItemText(dlg, kurz + 100, lang);
    // The faults are collected while both long texts are showing, since the start texts would fit
    // in any case. The result is kept and compared after the dialog has closed.
    fehler = dialogLayoutFaults(dlg);
    user::enter(dlg);
  };
  d.doit(false);
  EXPECT_EQ(anfang, "|kurz");
  EXPECT_EQ(fehler, std::vector<std::string>{});
}

TEST_F(Lauf, ListenverknuepfungSchaltetNachAuswahl) {
  for (int i = 1; i <= 3; ++i) d.add(0, 20 * i, "1", 2, 1);
  int liste = d.addlistbox(100, 20, "a|b|c|d|", 80, 80, 1, 1);
  d.add(0, 100, "1", 2, 1);
  d.add(0, 120, "1", 2, 1);
  int ziel = d.add(0, 140, "1", 2, 1);
  ASSERT_EQ(liste, 4);
  ASSERT_EQ(ziel, 7);
  // Choices 2 to 3 enable the target, counted from 1, which are the indexes 1 and 2 that the
  // script selects.
  d.swapaktivlistcombo(liste, 2, 3, ziel);
  int ok = d.add(0, 300, "&OK", 8, 1);
  s.sonst = [&](Hwnd dlg) {
    bool erwartet[] = {false, true, true, false};
    // Index 0 comes last so that the dialog closes with the target disabled and the first choice
    // selected, which is what the two read-backs below expect.
    for (int e : {1, 2, 3, 0}) {
      user::select(el(dlg, liste), e);
      EXPECT_EQ(aktiv(dlg, ziel), erwartet[e]) << e;
    }
    user::enter(dlg);
  };
  EXPECT_EQ(d.doit(false), ok);
  EXPECT_FALSE(d.nristaktiv(ziel));
  EXPECT_EQ(d.getlistcombosel(liste), 1);
}

TEST_F(Lauf, TexteingabeWirdAufIhreLaengeGekuerzt) {
  int t = d.addlang(0, 0, "", 4, 10, 5, 1);
  int ok = d.add(0, 20, "&OK", 8, 1);
  s.sonst = [&](Hwnd dlg) {
    // The limit of 5 counts characters, not bytes: "ä" takes two bytes in UTF-8 but one place, so
    // just the "f" is cut. The caret is put behind the fifth character, with nothing selected.
    user::typeText(el(dlg, t), "abcdäf");
    EXPECT_EQ(text(dlg, t), "abcdä");
    int a0 = 0, e0 = 0;
    editGetSel(el(dlg, t), a0, e0);
    EXPECT_EQ(a0, 5);
    EXPECT_EQ(e0, 5);
    user::enter(dlg);
  };
  EXPECT_EQ(d.doit(false), ok);
  EXPECT_EQ(d.gettxt(t), "abcdä");
}

TEST_F(Lauf, MeldeknopfRechtsklickUndKnopfArten) {
  int info = d.addinfomessage(0, 0, "Info", "Erklärung", 1);
  int fehler = d.adderrormessage(100, 0, "Fehler", "Falsch", 1);
  int warn = d.addwarningmessage(200, 0, "Warnung", "Vorsicht", 1);
  int e = d.add(0, 20, "1", 2, 1);
  int weiter = d.add(0, 40, "&Weiter", 9, 1);
  // This names the button that a right click on the dialog presses.
  d.setzeparam(weiter);
  s.sonst = [&](Hwnd dlg) {
    user::click(el(dlg, info));
    user::click(el(dlg, fehler));
    user::click(el(dlg, warn));
    // The three message buttons show their text and leave the dialog open; they are no answer to
    // it.
    EXPECT_FALSE(dialogEnded(dlg));
    user::typeText(el(dlg, e), "8");
    user::rightClick(dlg);  // presses "Weiter", which checks and stores like OK
  };
  EXPECT_EQ(d.doit(false), weiter);
  ASSERT_EQ(s.boxes.size(), 3u);
  EXPECT_EQ(s.boxes[0].caption, "Informationen");
  EXPECT_EQ(s.boxes[0].text, "Erklärung");
  EXPECT_EQ(s.boxes[1].caption, "Fehler");
  EXPECT_EQ(s.boxes[1].type, MB_OK | MB_ICONERROR);
  EXPECT_EQ(s.boxes[2].caption, "Warnung");
  EXPECT_EQ(d.gettxt(e), "8");
}

// With 120 items the ids reach 220. The samples include item 100 and a number beyond it, where a
// frame numbered from just above 100 items would be found in place of the item.
TEST_F(Lauf, RahmenAntwortenNichtFuerElementeMitIhrerNummer) {
  // More than 100 items and a frame: the frame's id lies above every item's.
  for (int i = 1; i <= 120; ++i) d.add(10 * (i % 10), 20 * (i / 10), std::to_string(i), 1, 1);
  d.addumrahmung(0, 40, 10, 100, "Rahmen", 1);
  s.sonst = [&](Hwnd dlg) {
    for (int i : {1, 21, 100, 120}) {
      Hwnd c = el(dlg, i);
      ASSERT_TRUE(c) << i;
      EXPECT_EQ(getWindowText(c), std::to_string(i)) << i;
      EXPECT_EQ(getDlgCtrlId(c), i + 100);
    }
    EXPECT_EQ(getDlgItemText(dlg, tdiavemo::maxitems + 101), " Rahmen ");
    user::escape(dlg);
  };
  d.doit(false);
  EXPECT_EQ(s.titel.size(), 1u);
}

TEST_F(Lauf, PfeiltastenImEingabegitter) {
  // Two rows of three edits.
  for (int i = 1; i <= 6; ++i) d.add(100 * ((i - 1) % 3), 20 * ((i - 1) / 3), "abc", 4, 1);
  // Items 1 to 6 form a grid three wide: 1 2 3 above 4 5 6. End and Home go to the ends of a row,
  // Up and Down move by 3.
  d.defdeltaedit(1, 6, 3);
  int vor = d.add(0, 60, "&Vor", 9, 1);
  d.setzevorbutton(vor);
  // The target has the focus and its whole text selected.
  auto ganzmarkiert = [](Hwnd dlg, int nr) {
    int a0 = 0, e0 = 0;
    editGetSel(el(dlg, nr), a0, e0);
    return a0 == 0 && e0 == 3 && getFocus() == el(dlg, nr);
  };
  s.sonst = [&](Hwnd dlg) {
    // Nothing may happen here, so the loop makes sure that no field has taken over focus and
    // selection.
    user::key(el(dlg, 3), VK_END);  // last of its row: nothing
    for (int i = 1; i <= 6; ++i) EXPECT_FALSE(ganzmarkiert(dlg, i)) << i;
    user::key(el(dlg, 1), VK_END);
    EXPECT_TRUE(ganzmarkiert(dlg, 3));
    user::key(el(dlg, 2), VK_DOWN);
    EXPECT_TRUE(ganzmarkiert(dlg, 5));
    EXPECT_EQ(getFocus(), el(dlg, 5));
    user::key(el(dlg, 6), VK_HOME);
    EXPECT_TRUE(ganzmarkiert(dlg, 4));
    // Right with the whole text selected moves on; Left does not.
    editSetSel(el(dlg, 3), 3, 3);
    editSetSel(el(dlg, 4), 0, 3);
    user::key(el(dlg, 4), VK_LEFT);
    EXPECT_FALSE(ganzmarkiert(dlg, 3));
    editSetSel(el(dlg, 4), 0, 3);
    editSetSel(el(dlg, 5), 3, 3);
    user::key(el(dlg, 4), VK_RIGHT);
    EXPECT_TRUE(ganzmarkiert(dlg, 5));
    // Down below the last row presses the "forward" button.
    user::key(el(dlg, 5), VK_DOWN);
    EXPECT_TRUE(dialogEnded(dlg));
  };
  EXPECT_EQ(d.doit(false), vor);
}

// ----- message box and number input -----

TEST_F(Lauf, DialogmeldungMitDreiKnoepfen) {
  s.sonst = [&](Hwnd dlg) {
    EXPECT_EQ(getWindowText(dlg), "Bestätigen");
    // The box is built in the shared builder, with its buttons as the last three items, so the
    // first of them is anz - 2.
    int b = d.anz - 2;
    EXPECT_EQ(d.a[size_t(b)].stri, "&löschen  ");
    EXPECT_EQ(d.a[size_t(b + 1)].stri, "&ergänzen  ");
    EXPECT_EQ(text(dlg, b + 2), "&Abbruch");
    EXPECT_EQ(d.a[size_t(b)].art, 9);
    // The default answer 2 gives the second button kind 8, the one Enter presses. The first gets
    // kind 9, and "Abbruch" gets kind 7, which answers Escape.
    EXPECT_EQ(d.a[size_t(b + 1)].art, 8);
    EXPECT_EQ(d.a[size_t(b + 2)].art, 7);
    user::escape(dlg);
  };
  // The answer is the button's position in the list, 1 to 3, not its item number.
  EXPECT_EQ(dialogmeldung("Bestätigen", "Dreiecksnetz bereits vorhanden !|", "löschen  |ergänzen  |Abbruch |", 2, 0), 3);
  s.sonst = [](Hwnd dlg) { user::enter(dlg); };
  EXPECT_EQ(dialogmeldung("Bestätigen", "Text|", "löschen|ergänzen|Abbruch|", -2, 0), 2);
  s.sonst = [&](Hwnd dlg) { user::click(el(dlg, d.anz - 2)); };
  EXPECT_EQ(dialogmeldung("Bestätigen", "Text|", "löschen|ergänzen|Abbruch|", 2, 0), 1);
}

TEST_F(Lauf, DialogmeldungZeilenUndEinzelknopf) {
  s.sonst = [&](Hwnd dlg) {
    // Four lines at most, empty ones take no place; what follows the last
    // "|" is no button.
    EXPECT_EQ(d.anz, 4);
    // Lines are 20 apart and close up over the empty one: 80, 100 and 120, with the button at 140
    // + 10.
    EXPECT_EQ(d.a[1].y, 80);
    EXPECT_EQ(d.a[3].y, 120);
    EXPECT_EQ(text(dlg, 3), "vier");
    EXPECT_EQ(text(dlg, 4), "&Ja");
    EXPECT_EQ(d.a[4].stri, "&Ja  ");
    EXPECT_EQ(d.a[4].art, 8);
    EXPECT_EQ(d.a[4].y, 140 + 10);
    user::escape(dlg);
  };
  EXPECT_EQ(dialogmeldungton("Fehler", "eins|zwei||vier|fünf|", "  Ja|Nein", 1, 0), 1);
  EXPECT_TRUE(d.keincancelbutton);
  // Without buttons only Escape ends it.
  s.sonst = [&](Hwnd dlg) {
    EXPECT_EQ(d.anz, 1);
    user::escape(dlg);
  };
  // "OK" has no closing "|" and so is no button. The box then holds one text item, and Escape
  // yields 1.
  EXPECT_EQ(dialogmeldung("Hinweis", "Nur Text|", "OK", 1, 1), 1);
}

// A line wider than a screen (a 10 MB one too) is shown shortened in the
// middle, so the box never outgrows what it can show; short lines stay whole.
TEST_F(Lauf, UeberlangeMeldungszeilenWerdenGekuerzt) {
  const std::string pfad = "/daten/" + std::string(200, 'o') + "/wand.tvk_lsw";
  const std::string riesig = "Grund " + std::string(10u << 20, 'x') + " Ende";
  // The expectations sit inside the script, so the counter proves that the box was shown at all.
  int gezeigt = 0;
  s.sonst = [&](Hwnd dlg) {
    ++gezeigt;
    EXPECT_EQ(text(dlg, 1), "Datei");
    // A line is cut to 100 characters: 49 from the front (7 + 42), the ellipsis, and 50 from the
    // end (37 + 13). The start of a path and its file name both stay readable.
    EXPECT_EQ(text(dlg, 2), "/daten/" + std::string(42, 'o') + "…" + std::string(37, 'o') + "/wand.tvk_lsw");
    EXPECT_EQ(text(dlg, 3), "Grund " + std::string(43, 'x') + "…" + std::string(45, 'x') + " Ende");
    user::escape(dlg);
  };
  EXPECT_EQ(dialogmeldungton("Fehler", "Datei|" + pfad + "|" + riesig + "|", "OK      |", 1, 1), 1);
  EXPECT_EQ(gezeigt, 1);

  // The platform's boxes likewise.
  tvktest::Responder antw;
  messageBox(nullptr, "Kopf\r" + riesig, "Fehler", MB_OK);
  ASSERT_EQ(antw.boxes.size(), 1u);
  // Here the limit is 200 characters: 6 + 93 in front, the ellipsis, and 95 + 5 behind. The
  // carriage return reaches the box as a line feed.
  EXPECT_EQ(antw.boxes[0].text, "Kopf\nGrund " + std::string(93, 'x') + "…" + std::string(95, 'x') + " Ende");
}

TEST_F(Lauf, ZahleingabePrueftGrenzenUndWiederholt) {
  int32_t wert = 5;
  int runde = 0;
  s.sonst = [&](Hwnd dlg) {
    ++runde;
    // The number is set right-aligned in four places. The second round starts from the passed
    // value again, not from the rejected 0.
    EXPECT_EQ(text(dlg, 2), "   5");  // always the value as passed
    if (runde == 1) user::typeText(el(dlg, 2), "0");
    if (runde == 2) {
      // The first Enter computes 2*5 and leaves the dialog open, and the one after this block
      // accepts the 10.
      user::typeText(el(dlg, 2), "2*5");
      user::enter(dlg);
      EXPECT_EQ(text(dlg, 2), "10");
    }
    user::enter(dlg);
  };
  EXPECT_TRUE(zahleingabe(nullptr, "Anzahl", "Wie viele ?", 1, 100, 1, 4, wert));
  EXPECT_EQ(wert, 10);
  EXPECT_EQ(runde, 2);
  ASSERT_EQ(s.boxes.size(), 1u);
  EXPECT_EQ(s.boxes[0].text, "Zahl ist zu klein !\rminimal = 1");
  EXPECT_EQ(s.boxes[0].caption, "Fehler");

  s.sonst = [](Hwnd dlg) {
    user::typeText(el(dlg, 2), "7");
    user::escape(dlg);
  };
  EXPECT_FALSE(zahleingabe(nullptr, "Anzahl", "Wie viele ?", 1, 100, 1, 4, wert));
  // Cancelling returns false and leaves the caller's variable alone, so the typed 7 is lost and
  // the 10 stays.
  EXPECT_EQ(wert, 10);
}

// ----- nested dialogs -----

namespace {

// A builder whose hook opens a twin dialog and a message box, as the "Info"
// buttons of the calculation dialogs do.
class MitHaken : public tdiavemo {
 public:
  // The builder calls dosomething when a hook button is pressed, while the dialog runs. An empty
  // function is skipped, because calling it would throw.
  std::function<void(MitHaken&)> haken;
  void dosomething() override {
    if (haken) haken(*this);
  }
};

}  // namespace

TEST_F(Lauf, ZwillingImHakenUndDialogaktiv) {
  // The outer dialog needs a builder of its own, so that both shared builders are free for the
  // dialogs opened from the hook.
  MitHaken m;
  m.init(nullptr, "Außen", 1);
  m.diamaxscreenx = 1600;
  m.diamaxscreeny = 1200;
  m.darfwmpaint(false);
  int feld = m.add(0, 0, "1", 2, 1);
  // Kind 60 runs the hook and keeps the dialog open, unlike OK or cancel.
  int hook = m.add(0, 20, "Info", 60, 1);
  int ok = m.add(100, 20, "&OK", 8, 1);
  int innenergebnis = 0, antwort = 0;
  m.haken = [&](MitHaken& self) {
    tdiaralo& z = *mydiaralo;
    z.init(self.gethhwnd(), "Innen", 1);
    z.add(0, 0, "Erklärung", 1, 1);
    z.add(0, 20, "OK", 8, 1);
    innenergebnis = z.doit();
    // The box is shown inside the running dialog and answered.
    antwort = dialogmeldung("Frage", "Wirklich ?|", "Ja|Nein|", 2, 0);
  };
  s.je_titel["Innen"] = [&](Hwnd dlg) {
    EXPECT_TRUE(dialogaktiv());
    // While the twin is open each builder type has its own current pointer, so the outer dialog
    // remains registered beside the inner one.
    EXPECT_EQ(aktdiaralo, mydiaralo);
    EXPECT_EQ(aktdiavemo, &m);
    EXPECT_TRUE(dialogoffen);
    user::enter(dlg);
  };
  s.je_titel["Frage"] = [&](Hwnd dlg) {
    EXPECT_EQ(text(dlg, 2), "&Ja");
    user::click(el(dlg, 2));
  };
  s.je_titel["Außen"] = [&](Hwnd dlg) {
    user::typeText(el(dlg, feld), "3+4");
    user::click(el(dlg, hook));
    EXPECT_FALSE(dialogEnded(dlg));
    // The outer dialog still works after the inner ones closed.
    EXPECT_TRUE(dialogaktiv());
    // Closing the inner dialogs must not reset the state of the outer one: dialogoffen stays true,
    // and just the twin's pointer is cleared.
    EXPECT_TRUE(dialogoffen);
    EXPECT_EQ(aktdiaralo, nullptr);
    // The first Enter replaces 3+4 by 7 and the second closes the dialog.
    user::enter(dlg);
    user::enter(dlg);
  };
  EXPECT_EQ(m.doit(false), ok);
  // The twin returns the item number of its OK button, 2, whereas the message box returns a button
  // position: "Ja" is item 2 but answer 1.
  EXPECT_EQ(innenergebnis, 2);
  EXPECT_EQ(antwort, 1);
  EXPECT_EQ(s.titel, (std::vector<std::string>{"Außen", "Innen", "Frage"}));
  EXPECT_EQ(m.gettxt(feld), "7");
  EXPECT_FALSE(dialogaktiv());
  EXPECT_FALSE(dialogoffen);
  EXPECT_EQ(aktdiavemo, nullptr);
}

TEST_F(Lauf, DialogmeldungImLaufendenDialogVonMydiavemo) {
  // mydiavemo itself runs: the box is shown and answered without touching its
  // items, and a number input on mydiavemo is refused with a message.
  int feld = d.add(0, 0, "1", 2, 1);
  int ok = d.add(100, 20, "&OK", 8, 1);
  int antwort = 0;
  s.je_titel["Dialog"] = [&](Hwnd dlg) {
    user::typeText(el(dlg, feld), "12");
    antwort = dialogmeldung("Achtung", "Text|", "OK|Abbruch|", 1, 0);
    int32_t z = 3;
    // The refused input returns false at once, leaves z at 3 and reports through the message box
    // counted below.
    EXPECT_FALSE(zahleingabe(dlg, "Zahl", "Zahl", 1, 10, 0, 2, z));
    EXPECT_EQ(z, 3);
    user::enter(dlg);
  };
  s.je_titel["Achtung"] = [](Hwnd dlg) { user::escape(dlg); };
  EXPECT_EQ(d.doit(false), ok);
  EXPECT_EQ(antwort, 2);
  EXPECT_EQ(d.gettxt(feld), "12");
  // Still two items: the message box did not build its texts and buttons into the running dialog.
  EXPECT_EQ(d.anz, 2);
  EXPECT_EQ(s.titel, (std::vector<std::string>{"Dialog", "Achtung"}));
  ASSERT_EQ(s.boxes.size(), 1u);
  EXPECT_EQ(s.boxes[0].caption, "Fehler");
}

// Texts a file keeps are taken, once every entry is sound, as the Windows-1252
// file will hold them: the fields show it, and one box over the dialog names
// every character replaced. A date typed as text is left to its own check.
TEST_F(Lauf, TexteWerdenZuDemWasDieDateiHaelt) {
  int kurz = d.addlang(0, 0, "", 4, 20, 40, 1);
  int lang = d.addlang(0, 20, "", 4, 20, 40, 1);
  int datum = d.addlang(0, 40, "", 4, 20, 40, 1);
  // This takes the date field out of the conversion, so its "Ω" is stored as typed.
  d.keindateitext(datum);
  int zahl = d.add(0, 60, "1", 3, 1);
  int ok = d.add(0, 80, "&OK", 8, 1);
  std::vector<std::string> hinweis;
  // The notice is itself a builder dialog and not a platform message box, so it is recorded in
  // titel and its lines are read from the controls.
  s.je_titel["Hinweis"] = [&](Hwnd dlg) {
    for (int id = 101; id <= 110; ++id)
      if (getDlgItem(dlg, id)) hinweis.push_back(getDlgItemText(dlg, id));
    user::enter(dlg);
  };
  s.je_titel["Dialog"] = [&](Hwnd dlg) {
    user::typeText(el(dlg, kurz), "Ω ≥ 2 €");
    user::typeText(el(dlg, lang), "γ = 19 kN/m³ Ω");
    user::typeText(el(dlg, datum), "Ω");
    user::typeText(el(dlg, zahl), "x");
    user::enter(dlg);  // the number is refused: the texts stay as typed
    EXPECT_EQ(text(dlg, kurz), "Ω ≥ 2 €");
    EXPECT_TRUE(hinweis.empty());
    user::typeText(el(dlg, zahl), "2");
    // The texts are converted once the number is valid too. Enter shows the notice, whose own
    // script closes it, and then this same press ends the dialog.
    user::enter(dlg);
    EXPECT_EQ(text(dlg, kurz), "? ? 2 €");
    EXPECT_EQ(text(dlg, lang), "? = 19 kN/m³ ?");
  };
  EXPECT_EQ(d.doit(false), ok);
  EXPECT_EQ(s.titel, (std::vector<std::string>{"Dialog", "Hinweis"}));
  ASSERT_EQ(s.boxes.size(), 1u);  // the refused number
  EXPECT_EQ(d.gettxt(kurz), "? ? 2 €");
  EXPECT_EQ(d.gettxt(lang), "? = 19 kN/m³ ?");
  EXPECT_EQ(d.gettxt(datum), "Ω");
  // Characters are listed in the order they first occur, across all fields: Ω and ≥ from the
  // first, γ from the second. The second Ω is not repeated, and € and ³ pass because Windows-1252
  // has them.
  EXPECT_EQ(hinweis, (std::vector<std::string>{"Die Zeichen „Ω ≥ γ“ kann die Datei nicht aufnehmen;",
                                               "sie werden durch „?“ ersetzt.", "&OK"}));

  // What the file holds passes without a word; one character is named alone.
  s.titel.clear();
  hinweis.clear();
  s.je_titel["Dialog"] = [&](Hwnd dlg) {
    user::typeText(el(dlg, kurz), "ä ö ü ß € – ² °");
    user::typeText(el(dlg, lang), "Maß");
    user::enter(dlg);
  };
  EXPECT_EQ(d.doit(false), ok);
  EXPECT_EQ(d.gettxt(kurz), "ä ö ü ß € – ² °");
  EXPECT_EQ(s.titel, (std::vector<std::string>{"Dialog"}));
  s.je_titel["Dialog"] = [&](Hwnd dlg) {
    user::typeText(el(dlg, kurz), "σ");
    user::typeText(el(dlg, lang), "σ");
    user::enter(dlg);
  };
  EXPECT_EQ(d.doit(false), ok);
  // The same character in two fields is named once, and the sentence changes to the singular.
  EXPECT_EQ(hinweis, (std::vector<std::string>{"Das Zeichen „σ“ kann die Datei nicht aufnehmen;",
                                               "es wird durch „?“ ersetzt.", "&OK"}));
}
