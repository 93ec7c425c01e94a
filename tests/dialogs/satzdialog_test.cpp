// The record-based builder through the testing seam: building the record,
// the focus rule, the OK check with its own messages, Escape and the close
// box, radio groups, the refused 151st item and the open-dialog test.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/diaralo.h"
#include "dialogs/satzdialog.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "testsupport.h"
#include "util/globale.h"

using namespace plat;

namespace {

// Unlike a script by pages, the same action runs for whichever dialog appears. An empty tun leaves
// the dialog without input, and the title is recorded either way.
struct Skript : tvktest::Responder {
  std::function<void(Hwnd)> tun;
  std::vector<std::string> titel;
  void dialog(Hwnd dlg) override {
    titel.push_back(getWindowText(dlg));
    if (tun) tun(dlg);
  }
};

Hwnd el(Hwnd dlg, int nr) { return getDlgItem(dlg, nr + 100); }

// The tests share the global record behind mydialog, so state would leak from one to the next if
// SetUp did not reset it.
class Satzdialog : public ::testing::Test {
 protected:
  void SetUp() override {
    // The pixel width checked for the long edit, 8 * 20 + 8, is worked out with this horizontal
    // base of 8.
    dialogbasisx = 8;
    dialogbasisy = 16;
    dialogoffen = false;
    // Set ahead of dialoginit, because satzdialogtitel is expected to hold this text right after
    // SetUp.
    satzdialogstandardtitel = "Talvernoskarde";
    r.darfnachwmpaint_global = true;
    dialoginit(r);
  }
  // Lays the items out before running the dialog. The start value -99 matches no expected result,
  // so a run that leaves ergebnis unset shows up as a failure.
  int32_t laufen() {
    dialoganordnen(r, ' ');
    int32_t ergebnis = -99;
    dialogdoit(r, ergebnis, false);
    return ergebnis;
  }
  tdialog& r = *mydialog;
  Skript s;
};

}  // namespace

TEST_F(Satzdialog, AufbauDerElemente) {
  EXPECT_EQ(satzdialogtitel, "Talvernoskarde");
  dialogtitel(r, "Neuer Datensatz", 1);
  EXPECT_EQ(satzdialogtitel, "Neuer Datensatz");
  int32_t text = dialogadd(r, 0, 0, "Bezeichnung", 1, 1);
  int32_t ganz = dialogadd(r, 200, 0, "12", 2, 1);
  // The initial text fixes the number format: "1.500" gives three decimals and myexpoformat -1,
  // while "1.5E+03" gives one decimal and myexpoformat 3.
  int32_t reell = dialogadd(r, 200, 30, "1.500", 3, 1);
  int32_t expo = dialogadd(r, 200, 60, "1.5E+03", 3, 1);
  // Kinds 16 and 15 are stored as 6 and 5, an unticked and a ticked switch. For 16 the given text
  // is replaced by a single blank.
  int32_t leer = dialogadd(r, 0, 90, "weg", 16, 1);
  int32_t an = dialogadd(r, 0, 120, "weg", 15, 1);
  // 20 is the visible width in characters and 400 the requested text length, which is cut to 253.
  int32_t lang = dialogaddlang(r, 0, 150, "Wand 1", 4, 20, 400, 1);
  EXPECT_EQ(text, 1);
  EXPECT_EQ(lang, 7);
  EXPECT_EQ(r.anz, 7);
  EXPECT_EQ(r.a[size_t(ganz)].laengestr, 2);  // not doubled for edits
  EXPECT_EQ(r.a[size_t(reell)].kommastellen, 3);
  EXPECT_EQ(r.a[size_t(reell)].myexpoformat, -1);
  EXPECT_EQ(r.a[size_t(expo)].kommastellen, 1);
  EXPECT_EQ(r.a[size_t(expo)].myexpoformat, 3);
  EXPECT_EQ(r.a[size_t(leer)].art, 6);
  EXPECT_EQ(r.a[size_t(leer)].stri, " ");
  EXPECT_FALSE(r.a[size_t(leer)].sch);
  EXPECT_EQ(r.a[size_t(an)].art, 5);
  EXPECT_TRUE(r.a[size_t(an)].sch);
  const rdialog& l = r.a[size_t(lang)];
  EXPECT_TRUE(l.istlang);
  EXPECT_EQ(l.lang_kurz_laenge, 20);
  EXPECT_EQ(l.laengestr, 253);
  EXPECT_EQ(l.x2, l.x + 8 * 20 + 8);

  dialoganordnen(r, 'x');
  EXPECT_EQ(r.xb1, 20);
  EXPECT_EQ(r.yb1, 20);
  // The right edge must lie beyond the items placed at x = 200.
  EXPECT_GT(r.xb2, 200);
  // Shifted so that the leftmost item starts inside the margin.
  EXPECT_EQ(r.a[size_t(text)].x1, r.a[size_t(leer)].x1);
  EXPECT_GE(r.a[size_t(text)].x1, 0);
}

TEST_F(Satzdialog, UeberspringenZeigtNichts) {
  dialogadd(r, 0, 0, "&OK", 8, 1);
  dialoganordnen(r, ' ');
  int32_t ergebnis = 42;
  // With true as the last argument the dialog is skipped and ergebnis keeps the caller's 42.
  dialogdoit(r, ergebnis, true);
  EXPECT_EQ(ergebnis, 42);
  EXPECT_TRUE(s.titel.empty());
}

TEST_F(Satzdialog, NurSchalterUndDialogaktiv) {
  dialogtitel(r, "Datensatzbezeichnung", 1);
  // Kind 5 starts ticked and kind 6 unticked. These two belong to no group, so each click flips
  // just its own switch.
  int32_t a = dialogadd(r, 0, 0, "Wind", 5, 1);
  int32_t b = dialogadd(r, 0, 30, "Erdbeben", 6, 1);
  int32_t ok = dialogadd(r, 0, 70, "&OK", 8, 1);
  dialogadd(r, 100, 70, "&Abbruch", 7, 1);
  bool aktiv = false;
  // Capturing by reference works because the action runs inside laufen, while these locals still
  // exist. dialogaktiv has to be sampled here, as it is false before and after the run.
  s.tun = [&](Hwnd dlg) {
    aktiv = dialogaktiv();
    EXPECT_TRUE(isDlgButtonChecked(dlg, a + 100));
    EXPECT_FALSE(isDlgButtonChecked(dlg, b + 100));
    user::click(el(dlg, a));
    user::click(el(dlg, b));
    user::click(el(dlg, ok));
  };
  EXPECT_FALSE(dialogaktiv());
  EXPECT_EQ(laufen(), ok);
  EXPECT_EQ(s.titel, std::vector<std::string>{"Datensatzbezeichnung"});
  EXPECT_TRUE(aktiv);
  EXPECT_FALSE(dialogaktiv());
  // Closing must also clear the dialog procedure and dialogoffen, otherwise a later dialog would
  // start from stale state.
  EXPECT_EQ(mydialogproc, nullptr);
  EXPECT_FALSE(r.a[size_t(a)].sch);
  EXPECT_TRUE(r.a[size_t(b)].sch);
  EXPECT_FALSE(dialogoffen);
}

TEST_F(Satzdialog, OkPruefungMitEigenenMeldungen) {
  dialogadd(r, 0, 0, "gezeigt", 12, 1);           // shown only: no ordinal, never read
  // Messages count edits, not items: this is item 2 but "Eingabebox Nr. 1", since the shown-only
  // field before it is skipped.
  int32_t ganz = dialogadd(r, 200, 0, "5", 2, 1);  // edit 1
  int32_t reell = dialogadd(r, 200, 30, "0.000", 3, 1);  // edit 2
  int32_t txt = dialogaddlang(r, 200, 60, "", 4, 20, 40, 1);  // edit 3
  // Kind 14 accepts typing, but its text is not taken over on OK: "anders" is dropped and "bleibt"
  // stays.
  int32_t nur = dialogadd(r, 200, 90, "bleibt", 14, 1);
  int32_t ok = dialogadd(r, 0, 130, "&OK", 8, 1);
  std::vector<std::string> felder;
  s.tun = [&](Hwnd dlg) {
    // Above 32767, so the first message appears and the dialog stays open for correction.
    user::typeText(el(dlg, ganz), "40000");
    user::click(el(dlg, ok));
    EXPECT_FALSE(dialogEnded(dlg));
    user::typeText(el(dlg, ganz), "abc");
    user::click(el(dlg, ok));
    // An expression is worked out on OK and its result put into the edit. No message appears, yet
    // the dialog stays open so that the user sees the 7 before confirming again.
    user::typeText(el(dlg, ganz), "2*3+1");
    user::click(el(dlg, ok));
    felder.push_back(getDlgItemText(dlg, ganz + 100));
    // The result takes the three decimals of the initial "0.000", giving "0.333".
    user::typeText(el(dlg, reell), "1/3");
    user::click(el(dlg, ok));
    felder.push_back(getDlgItemText(dlg, reell + 100));
    user::typeText(el(dlg, reell), "x");
    user::click(el(dlg, ok));
    user::typeText(el(dlg, reell), "1E40");
    user::click(el(dlg, ok));
    // A plain number is kept as typed: the record ends up with "2.5", not "2.500".
    user::typeText(el(dlg, reell), "2.5");
    user::typeText(el(dlg, txt), "Lärmschutzwand Süd");
    user::typeText(el(dlg, nur), "anders");
    user::click(el(dlg, ok));
  };
  EXPECT_EQ(laufen(), ok);
  EXPECT_EQ(felder, (std::vector<std::string>{"7", "0.333"}));
  // Six clicks on OK fail to close the dialog but only four raise a message; the two expressions
  // account for the difference.
  ASSERT_EQ(s.boxes.size(), 4u);
  EXPECT_EQ(s.boxes[0].text, "Eingabefehler in Eingabebox Nr. 1 ! Zahl ist zu groß (maximal 32767)");
  EXPECT_EQ(s.boxes[0].caption, "Ganze Zahl");
  EXPECT_EQ(s.boxes[1].text, "Eingabefehler in Eingabebox Nr. 1 !");
  EXPECT_EQ(s.boxes[2].text, "Eingabefehler in Eingabebox Nr. 2 !");
  EXPECT_EQ(s.boxes[2].caption, "Reelle Zahl");
  EXPECT_EQ(s.boxes[3].text, "Eingabefehler in Eingabebox Nr. 2 ! Zahl ist zu groß (maximal 1E38)");
  EXPECT_EQ(s.boxes[3].type, MB_OK | MB_ICONINFORMATION);
  EXPECT_EQ(r.a[size_t(ganz)].stri, "7");
  EXPECT_EQ(r.a[size_t(reell)].stri, "2.5");
  EXPECT_EQ(r.a[size_t(txt)].stri, "Lärmschutzwand Süd");
  EXPECT_EQ(r.a[size_t(nur)].stri, "bleibt");
}

TEST_F(Satzdialog, TextlaengeUndPasswort) {
  // For a plain text edit the initial text sets the limit: five characters here, so the typed
  // "fgh" is refused.
  int32_t kurz = dialogadd(r, 200, 0, "abcde", 4, 1);
  // Kind 99 is stored as 4 and is read back like other text. "geheim" fits within the limit of 8.
  int32_t pw = dialogaddlang(r, 200, 30, "", 99, 10, 8, 1);
  int32_t ok = dialogadd(r, 0, 70, "&OK", 8, 1);
  s.tun = [&](Hwnd dlg) {
    user::typeText(el(dlg, kurz), "abcdefgh");
    EXPECT_EQ(getDlgItemText(dlg, kurz + 100), "abcde");
    user::typeText(el(dlg, pw), "geheim");
    user::click(el(dlg, ok));
  };
  EXPECT_EQ(laufen(), ok);
  EXPECT_EQ(r.a[size_t(kurz)].stri, "abcde");
  EXPECT_EQ(r.a[size_t(pw)].art, 4);
  EXPECT_EQ(r.a[size_t(pw)].stri, "geheim");
}

TEST_F(Satzdialog, EscapeUndSchliessfeld) {
  int32_t ganz = dialogadd(r, 200, 0, "5", 2, 1);
  dialogadd(r, 0, 40, "&OK", 8, 1);
  int32_t abbruch = dialogadd(r, 100, 40, "&Abbruch", 7, 1);
  // Escape acts like the cancel button: its item number is returned and the typed 9 is discarded.
  s.tun = [&](Hwnd dlg) {
    user::typeText(el(dlg, ganz), "9");
    user::escape(dlg);
  };
  EXPECT_EQ(laufen(), abbruch);
  EXPECT_EQ(r.a[size_t(ganz)].stri, "5");
  EXPECT_FALSE(r.keincancelbutton);

  // Without a cancel button the close box ends the dialog with 1.
  dialoginit(r);
  dialogadd(r, 0, 0, "Text", 1, 1);
  dialogadd(r, 0, 40, "&OK", 8, 1);
  s.tun = [](Hwnd dlg) { user::escape(dlg); };
  // OK is item 2 here, so the result 1 cannot be mistaken for a press of OK.
  EXPECT_EQ(laufen(), 1);
  EXPECT_TRUE(r.keincancelbutton);

  // A right click presses the item dgwparam.
  dialoginit(r);
  dialogadd(r, 0, 0, "&OK", 8, 1);
  int32_t ohne = dialogadd(r, 100, 0, "ohne", 17, 1);
  int32_t ende = dialogadd(r, 200, 0, "&Ende", 7, 1);
  // Must name an existing button: the right click then returns its number, just as a click on it
  // would.
  r.dgwparam = ende;
  s.tun = [&](Hwnd dlg) {
    user::click(el(dlg, ohne));  // a button without any action
    EXPECT_FALSE(dialogEnded(dlg));
    user::rightClick(dlg);
  };
  EXPECT_EQ(laufen(), ende);
}

TEST_F(Satzdialog, FunkgruppenUndPartner) {
  int32_t n1 = dialogadd(r, 0, 0, "eins", 5, 1);
  int32_t n2 = dialogadd(r, 0, 30, "zwei", 6, 1);
  int32_t n3 = dialogadd(r, 0, 60, "drei", 6, 1);
  int32_t k1 = dialogadd(r, 200, 0, "A", 6, 1);
  int32_t k2 = dialogadd(r, 200, 30, "B", 5, 1);
  int32_t p = dialogadd(r, 400, 0, "P", 5, 1);
  int32_t q = dialogadd(r, 400, 30, "Q", 6, 1);
  int32_t ok = dialogadd(r, 0, 100, "&OK", 8, 1);
  // Groups are lists of item numbers counted from 1. The cast to uint8_t loses nothing, since a
  // record holds at most 150 items.
  r.nn[1] = uint8_t(n1);
  r.nn[2] = uint8_t(n2);
  r.nn[3] = uint8_t(n3);
  r.kk[1] = uint8_t(k1);
  r.kk[2] = uint8_t(k2);
  // The link is set in both directions, so that either partner can find the other.
  r.a[size_t(p)].verkn = q;
  r.a[size_t(q)].verkn = p;
  s.tun = [&](Hwnd dlg) {
    user::click(el(dlg, n3));
    EXPECT_FALSE(isDlgButtonChecked(dlg, n1 + 100));
    user::click(el(dlg, n3));  // a ticked member stays ticked
    EXPECT_TRUE(isDlgButtonChecked(dlg, n3 + 100));
    user::click(el(dlg, k1));
    EXPECT_FALSE(isDlgButtonChecked(dlg, k2 + 100));
    // p starts ticked and q unticked; clicking p turns it off and its partner on.
    user::click(el(dlg, p));
    EXPECT_TRUE(isDlgButtonChecked(dlg, q + 100));
    user::click(el(dlg, ok));
  };
  EXPECT_EQ(laufen(), ok);
  std::vector<bool> st;
  for (int32_t i : {n1, n2, n3, k1, k2, p, q}) st.push_back(r.a[size_t(i)].sch);
  // In order n1 to n3, k1, k2, p, q: exactly one switch is left ticked in each group and in the
  // pair.
  EXPECT_EQ(st, (std::vector<bool>{false, false, true, true, false, false, true}));
}

TEST_F(Satzdialog, Element151WirdAbgelehnt) {
  for (int i = 1; i <= 150; ++i) ASSERT_EQ(dialogadd(r, 0, i * 20, "x", 1, 1), i);
  // A refused item returns 0, which is no valid item number, and leaves anz at 150.
  EXPECT_EQ(dialogadd(r, 0, 0, "zuviel", 1, 1), 0);
  EXPECT_EQ(dialogaddlang(r, 0, 0, "zuviel", 4, 5, 5, 1), 0);
  EXPECT_EQ(r.anz, 150);
  // After an overflow the dialog is not shown at all; the run yields -1. Two refused items still
  // produce a single message.
  EXPECT_EQ(laufen(), -1);
  EXPECT_TRUE(s.titel.empty());
  ASSERT_EQ(s.boxes.size(), 1u);
  EXPECT_NE(s.boxes[0].text.find("150"), std::string::npos);
  // The next init starts afresh.
  dialoginit(r);
  // Numbering restarts at 1 and the overflow no longer blocks the dialog.
  int32_t ok = dialogadd(r, 0, 0, "&OK", 8, 1);
  s.tun = [&](Hwnd dlg) { user::click(el(dlg, ok)); };
  EXPECT_EQ(laufen(), ok);
}
