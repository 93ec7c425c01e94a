// The builder without a running dialog: add operations, links and their
// limits, read-back, the layout step and the template it writes.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/diaralo.h"
#include "dialogs/diavemo.h"
#include "testsupport.h"
#include "util/globale.h"

using namespace plat;

namespace {

// Each test gets a builder of its own, so items, links and build errors cannot carry over from one
// test to the next. The expected numbers in the tests hold for base units 8 and 16.
class Aufbau : public ::testing::Test {
 protected:
  void SetUp() override {
    dialogbasisx = 8;
    dialogbasisy = 16;
    b.init(nullptr, "Test", 1);
    // An add scales positions down when the screen is small, so a large screen is set before the
    // first item is added.
    b.diamaxscreenx = 1600;
    b.diamaxscreeny = 1200;
  }
  tdiavemo b;
};

// The order is both x values, then both y values, not corner by corner; the brace lists in the
// expectations depend on it.
struct Rechteck {
  int x1, x2, y1, y2;
};
Rechteck rechteck(const rdiavemo& it) { return {it.x1, it.x2, it.y1, it.y2}; }
bool operator==(const Rechteck& p, const Rechteck& q) {
  return p.x1 == q.x1 && p.x2 == q.x2 && p.y1 == q.y1 && p.y2 == q.y2;
}
// GoogleTest finds this function by argument-dependent lookup and uses it to print both rectangles
// when a comparison fails.
void PrintTo(const Rechteck& r, std::ostream* os) { *os << r.x1 << ".." << r.x2 << " x " << r.y1 << ".." << r.y2; }

}  // namespace

// For "Länge" at (100, 50) the text is 5 * 8 = 40 wide, so x runs from 100 - 8 = 92 to 100 + 40 +
// 8 = 148, and y from 50 - 22 = 28 to 50 + 3 = 53.
TEST_F(Aufbau, TextRegelZaehltZeichenUndNichtDasKaufmannsUnd) {
  // Text width 8 per character; "&" takes no place; umlauts are one character.
  EXPECT_EQ(rechteck(b.a[size_t(b.add(100, 50, "Länge", 1, 1))]), (Rechteck{92, 148, 28, 53}));
  EXPECT_EQ(rechteck(b.a[size_t(b.add(0, 0, "&OK", 8, 1))]), (Rechteck{-8, 24, -22, 3}));
  b.setze_edit_zusatzbreite(10);
  // The extra width applies to edits added after the call: 2 * 8 for the text, 8 for the margin
  // and 10 extra give 34.
  EXPECT_EQ(rechteck(b.a[size_t(b.add(0, 0, "12", 2, 1))]), (Rechteck{-8, 34, -22, 3}));
  EXPECT_EQ(b.getanza(), 3);
}

// Blanks around the label are replaced by a single leading one, so " Option" counts 7 characters
// and x2 becomes 8 + 56 + 16 = 80. Kind 5 starts ticked and kind 6 starts clear.
TEST_F(Aufbau, KontrollkaestchenBekommtEinLeerzeichenUndSeinenZustand) {
  int n = b.add(0, 0, "  Option ", 5, 1);
  const rdiavemo& it = b.a[size_t(n)];
  EXPECT_EQ(it.stri, " Option");
  EXPECT_TRUE(it.sch);
  EXPECT_TRUE(it.sch_fest);
  EXPECT_EQ(it.x2, 0 + 8 + 7 * 8 + 16);
  EXPECT_FALSE(b.a[size_t(b.add(0, 0, "x", 6, 1))].sch);
}

// The default text decides how a real number is formatted later. A decimal comma counts like a
// point, digits of the exponent are not counted as places ("2.5E+03" has one), and -1 marks a text
// without an exponent.
TEST_F(Aufbau, ReelleVorgabeBestimmtStellenUndExponentformat) {
  struct Fall {
    const char* text;
    int stellen, expo;
  } faelle[] = {{"0.00", 2, -1}, {"1,5", 1, -1}, {"3", 0, -1}, {"1.250", 3, -1}, {"2.5E+03", 1, 3}, {" 1.5e-04 ", 1, 4}};
  for (const Fall& f : faelle) {
    const rdiavemo& it = b.a[size_t(b.add(0, 0, f.text, 3, 1))];
    EXPECT_EQ(it.kommastellen, f.stellen) << f.text;
    EXPECT_EQ(it.myexpoformat, f.expo) << f.text;
  }
}

// The shown width and the permitted length are separate: with a width of 20 and a length of 300,
// x2 follows from 20 * 8 + 8, while the length is cut to 253. The multi-line edit has a higher
// limit, 1480.
TEST_F(Aufbau, LaengeDerTexteingaben) {
  EXPECT_EQ(b.a[size_t(b.add(0, 0, "abc", 4, 1))].laengestr, 6);
  const rdiavemo& lang = b.a[size_t(b.addlang(0, 0, "", 4, 20, 300, 1))];
  EXPECT_EQ(lang.laengestr, 253);
  EXPECT_TRUE(lang.istlang);
  EXPECT_EQ(lang.x2, 8 * 20 + 8);
  const rdiavemo& multi = b.a[size_t(b.addmulti(0, 0, "", 4, 30, 200, 10, 1))];
  EXPECT_EQ(multi.laengestr, 1480);
  EXPECT_EQ(multi.anzmulti, 10);
}

// With a screen height of 299 the position shrinks to three quarters: 100 becomes 75 and 200
// becomes 150.
TEST_F(Aufbau, KleinerBildschirmSkaliertDieLage) {
  b.diamaxscreeny = 299;
  const rdiavemo& it = b.a[size_t(b.add(100, 200, "1", 2, 1))];
  EXPECT_EQ(it.x, 75);
  EXPECT_EQ(it.y, 150);
}

TEST_F(Aufbau, FarbfeldUndBild) {
  // One call adds two items, the colour field as item 1 and its button as item 2, and returns the
  // button's number. Callers must therefore not count calls to work out item numbers.
  int n = b.addfarbbutton(0, 20, "Farbe", 1, "XXXX", 10, 20, 30, 1);
  EXPECT_EQ(n, 2);
  const rdiavemo& feld = b.a[1];
  EXPECT_EQ(feld.art, 10);
  EXPECT_EQ(feld.laengestr, 4);
  EXPECT_EQ(feld.r + feld.g + feld.b, 60);
  // The button starts after the field's four characters plus two more, (4 + 2) * 8 = 48.
  EXPECT_EQ(b.a[2].x, (4 + 2) * 8);
  EXPECT_EQ(b.a[2].y, 27);
  plat::Hbitmap bitmap = plat::createBitmap(100, 40, plat::rgb(0, 0, 255));
  const rdiavemo& bild = b.a[size_t(b.addbitmap(10, 100, bitmap))];
  EXPECT_EQ(rechteck(bild), (Rechteck{10, 145, 150, 150}));
  // A null bitmap is accepted and takes up no room: the rectangle collapses to the point (10,
  // 100).
  EXPECT_EQ(rechteck(b.a[size_t(b.addbitmap(10, 100, nullptr))]), (Rechteck{10, 10, 100, 100}));
  plat::deleteBitmap(bitmap);
}

TEST_F(Aufbau, GruppenUndListenverknuepfungenBleibenInIhrenTabellen) {
  // Members 10 to 14 are written from slot 25 on, so slot 25 holds 10 and slot 26 holds 11, while
  // slot 24 before them stays empty.
  b.nureiner(1, 25, 10, 14);
  EXPECT_EQ(b.nn[1][25], 10);
  EXPECT_EQ(b.nn[1][26], 11);
  EXPECT_EQ(b.nn[1][24], 0);
  // The 27 calls carry the targets 3 to 29. Entry 26 comes from k = 25 and holds 28; the last call
  // is dropped, the count stays at 26, and no build error is recorded for it.
  for (int k = 0; k < 27; ++k) b.swapaktivlistcombo(1, 1, 2, 3 + k);
  EXPECT_EQ(b.anzschalterlistcombo, 26);
  EXPECT_EQ(b.cc[26].nr, 28);
  EXPECT_TRUE(b.aufbaufehler().empty());
}

// Declarations beyond the fixed tables are refused: nothing is written, and
// the dialog is not shown but reported.
TEST_F(Aufbau, UeberlaufWirdVerweigertUndGemeldet) {
  // Item numbers start at 1 and add returns them, so 0 is free to mean that the item was refused.
  // The assertion stops the loop at the first number that is off.
  for (int i = 1; i <= 1000; ++i) ASSERT_EQ(b.add(0, 0, "", 1, 1), i);
  EXPECT_EQ(b.add(0, 0, "", 1, 1), 0);
  EXPECT_EQ(b.anz, 1000);
  tvktest::Responder r;
  // The refusal recorded by add comes to light here: doit returns -1 after one message box that
  // names the limit, and the builder is not left marked as running.
  EXPECT_EQ(b.doit(false), -1);
  ASSERT_EQ(r.boxes.size(), 1u);
  EXPECT_EQ(r.boxes[0].caption, "Fehler");
  EXPECT_NE(r.boxes[0].text.find("1000"), std::string::npos);
  EXPECT_FALSE(b.binaktiv());
  // init starts afresh.
  b.init(nullptr, "Test", 1);
  EXPECT_TRUE(b.aufbaufehler().empty());

  // The lambdas capture nothing, so they convert to plain function pointers, and they take the
  // base type so that a call is not tied to one of the two builders.
  struct Fall {
    const char* name;
    void (*tu)(DialogBuilder&);
  } faelle[] = {
      {"Gruppe 7", [](DialogBuilder& d) { d.nureiner(7, 1, 1, 2); }},
      {"Gruppe 0", [](DialogBuilder& d) { d.nureiner(0, 1, 1, 2); }},
      {"Mitglied 256", [](DialogBuilder& d) { d.nureiner(1, 1, 250, 256); }},
      {"Platz 0", [](DialogBuilder& d) { d.nureiner(1, 0, 1, 2); }},
      {"verkn 1001", [](DialogBuilder& d) { d.verkn(1, 1001); }},
      {"verknoder -1", [](DialogBuilder& d) { d.verknoder(-1, 1); }},
      {"setzeaktiv 5000", [](DialogBuilder& d) { d.setzeaktiv(5000, false); }},
      {"setzeswaptext 1001", [](DialogBuilder& d) { d.setzeswaptext(1001, 1, "x"); }},
  };
  // A fresh builder for each case keeps the error of one case from satisfying the next. Besides
  // the error, the tables are checked: a link such as (1, 1001) must not leave its valid half
  // behind in item 1, and a group that runs past the limit must not be entered in part.
  for (const Fall& f : faelle) {
    tdiavemo d;
    d.init(nullptr, "Test", 1);
    f.tu(d);
    EXPECT_FALSE(d.aufbaufehler().empty()) << f.name;
    EXPECT_EQ(d.a[1].verkn + d.a[1].verknoder, 0) << f.name;
    for (auto& g : d.nn)
      for (uint8_t m : g) EXPECT_EQ(m, 0) << f.name;
  }
  // The twin has five groups.
  tdiaralo t;
  t.init(nullptr, "Test", 1);
  t.nureiner(6, 1, 1, 2);
  EXPECT_FALSE(t.aufbaufehler().empty());
}

TEST_F(Aufbau, RueckleseGrenzenMitIhrenMeldungen) {
  tvktest::Responder r;
  int n12 = b.add(0, 0, "12", 3, 1);
  int nminus = b.add(0, 0, "-5", 3, 1);
  double d = 99;
  // The limits are put in order first, so 10 and 0 mean 0 to 10 and the entry 12 becomes 10. The
  // target takes the corrected value, and the message shows it with three decimals.
  b.getdoub_grenzen(n12, d, 10, 0);  // limits swapped
  EXPECT_EQ(d, 10);
  ASSERT_EQ(r.boxes.size(), 1u);
  EXPECT_EQ(r.boxes[0].text, "Wert zu groß !\rNeuer Wert = 10.000");
  EXPECT_EQ(r.boxes[0].caption, "Fehler");
  EXPECT_EQ(r.boxes[0].type, MB_OK | MB_ICONERROR);
  b.getdoub_groessergleich_min(nminus, d, 1.5);
  EXPECT_EQ(d, 1.5);
  EXPECT_EQ(r.boxes.back().text, "Wert zu klein !\rNeuer Wert = 1.500");
  b.getdoub_groessergleich_null(nminus, d);
  EXPECT_EQ(d, 0.0);
  EXPECT_EQ(r.boxes.back().text, "Wert < 0.0 !\r");
  size_t boxen = r.boxes.size();
  float f = 0;
  // The float variant corrects in the same way but without a box: 20 and 15 mean 15 to 20, so 12
  // becomes 15.
  b.getsing_grenzen(n12, f, 20, 15);
  EXPECT_EQ(f, 15.0f);
  EXPECT_EQ(r.boxes.size(), boxen);  // silently
  // A value inside the limits passes unchanged and without a message.
  b.getdoub_grenzen(n12, d, 0, 100);
  EXPECT_EQ(d, 12);
  EXPECT_EQ(r.boxes.size(), boxen);
}

TEST_F(Aufbau, RueckleseAusgeschalteterElementeLaesstDasZielStehen) {
  int n = b.add(0, 0, "12a", 4, 1);
  // Starting at 7 shows that getint really writes: a text that is no whole number yields 0 instead
  // of leaving the target alone.
  int32_t i = 7;
  b.getint(n, i);
  EXPECT_EQ(i, 0);
  int k = b.add(0, 0, "42", 2, 1);
  // From here the item is disabled. Its 42 is not read, so the integer keeps the 0 from before,
  // and the text and the real number keep their old values as well.
  b.setzeaktiv(k, false);
  b.getint(k, i);
  EXPECT_EQ(i, 0);
  std::string s = "bleibt";
  b.gettxt(k, s);
  EXPECT_EQ(s, "bleibt");
  double d = 3;
  b.getdoub(k, d);
  EXPECT_EQ(d, 3);
  int c = b.add(0, 0, "x", 5, 1);
  EXPECT_TRUE(b.getbool(c));
  // getbool56 answers in item kinds, 5 for ticked and 6 for clear. A disabled check box reads as 6
  // although it is still ticked.
  EXPECT_EQ(b.getbool56(c), 5);
  b.setzeaktiv(c, false);
  EXPECT_EQ(b.getbool56(c), 6);
  // A number that names no item changes nothing either.
  b.getint(0, i);
  b.getint(1001, i);
  b.gettxt(-3, s);
  EXPECT_EQ(s, "bleibt");
  EXPECT_EQ(b.getlistcombosel(5000), 0);
}

// Every change is taken back before the next one is made, so the edit, the check box and the list
// box are each shown to count on their own. Trailing blanks in an edit are no change.
TEST_F(Aufbau, WasGeaendertVergleichtMitDerVorgabe) {
  int e = b.add(0, 0, "1.5", 3, 1);
  int c = b.add(0, 0, "x", 6, 1);
  int l = b.addlistbox(0, 0, "a|b|", 50, 50, 2, 1);
  b.a[size_t(l)].nrsel = 2;
  EXPECT_FALSE(b.wasgeaendert());
  b.a[size_t(e)].stri = "1.5   ";
  EXPECT_FALSE(b.wasgeaendert());
  b.a[size_t(e)].stri = "1.6";
  EXPECT_TRUE(b.wasgeaendert());
  b.a[size_t(e)].stri = "1.5";
  b.a[size_t(c)].sch = true;
  EXPECT_TRUE(b.wasgeaendert());
  b.a[size_t(c)].sch = false;
  b.a[size_t(l)].nrsel = 1;
  EXPECT_TRUE(b.wasgeaendert());
}

// ----- layout and template -----

TEST_F(Aufbau, TabelleAusDreiSpaltenUndZweiZeilen) {
  int kopf[3];
  for (int c = 0; c < 3; ++c) kopf[c] = b.add(0, 0, "Kopf", 2, 1);
  int first = b.add(0, 40, "1", 2, 1);
  for (int i = 0; i < 5; ++i) b.add(0, 40, "12345", 2, 1);
  int last = first + 5;
  // Items 4 to 9 form two rows of three cells and items 1 to 3 are the header. The cells are all
  // added at the same place, so their final positions come from the table step alone.
  b.deftabelle(first, last, 2, 3, 1);
  // Before the shift to the origin every item starts at x1 = -8, y1 = 18.
  b.anordnen();
  auto& a = b.a;
  for (int r = 0; r < 2; ++r)
    for (int c = 1; c < 3; ++c) {
      // Cells are numbered row by row, so the left neighbour is i - 1 and the cell below is i + 3.
      // Neighbours overlap by 1 sideways and by 2 downwards.
      int i = first + 3 * r + c;
      EXPECT_EQ(a[size_t(i)].x1, a[size_t(i - 1)].x2 - 1) << i;
      EXPECT_EQ(a[size_t(i)].x2 - a[size_t(i)].x1, 8 + 8 + (i == first ? 8 : 40)) << i;
    }
  for (int c = 0; c < 3; ++c) {
    EXPECT_EQ(a[size_t(first + 3 + c)].y1, a[size_t(first + c)].y2 - 2);
    EXPECT_EQ(a[size_t(first + c)].y1, a[size_t(first)].y1);
  }
  // Header cells: left edge of the cell below in the last row plus half the
  // base unit, own width, own height.
  for (int c = 0; c < 3; ++c) {
    const rdiavemo& k = a[size_t(kopf[c])];
    EXPECT_EQ(k.x1, a[size_t(last - 2 + c)].x1 + 4);
    EXPECT_EQ(k.x2 - k.x1, 16 + 32);
    EXPECT_EQ(k.y2 - k.y1, 25);
  }
}

TEST_F(Aufbau, KastenUndVorlageEinerEingabe) {
  int n = b.add(40, 30, "12", 2, 1);
  b.anordnen();
  EXPECT_EQ(b.xb1, 20);
  EXPECT_EQ(b.yb1, 20);
  EXPECT_EQ(b.xb2, 68);  // 40 .. 40 + 16, 16 on each side, plus 20
  EXPECT_EQ(b.yb2, 52);  // one line: 16 above and below
  // The item spanned 32..64 by 8..33 when it was added. The layout step moves it by -24 and -14
  // and keeps its size of 32 by 25.
  EXPECT_EQ(rechteck(b.a[size_t(n)]), (Rechteck{8, 40, -6, 19}));
  DlgTemplate t = b.vorlage(false);
  EXPECT_EQ(t.x, 20);
  EXPECT_EQ(t.y, 20);
  EXPECT_EQ(t.cx, 37);
  EXPECT_EQ(t.cy, 29);
  ASSERT_EQ(t.items.size(), 1u);
  const DlgItemTemplate& e = t.items[0];
  EXPECT_EQ(e.id, 101);
  EXPECT_EQ(e.cls, CtlClass::edit);
  EXPECT_EQ(e.style, uint32_t(WS_CHILD | WS_VISIBLE) | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL);
  // Template numbers are half the layout units, with the box origin of 20 added first: (8 + 20) /
  // 2 = 14, and for y (-6 + 20 - 2) / 2 = 6.
  EXPECT_EQ(e.x, 14);
  EXPECT_EQ(e.y, 6);  // raised 2 layout units
  EXPECT_EQ(e.cx, 16);
  EXPECT_EQ(e.cy, 12);
  EXPECT_EQ(e.text, "12");
  EXPECT_EQ(b.editakt, n);

  // Smaller base units scale every number, halves to the even neighbour.
  dialogbasisx = 6;
  dialogbasisy = 13;
  // The template can be written again for other base units without a new layout step, because the
  // stored places stay in layout units: 20 * 6 / 8 = 15.
  DlgTemplate k = b.vorlage(false);
  EXPECT_EQ(k.items[0].x, 10);   // 14 * 6 / 8 = 10.5
  EXPECT_EQ(k.items[0].y, 5);    // 6 * 13 / 16 = 4.875
  EXPECT_EQ(k.items[0].cx, 12);
  EXPECT_EQ(k.items[0].cy, 10);  // 9.75
  EXPECT_EQ(k.x, 15);
  EXPECT_EQ(k.y, 16);            // 16.25
}

// Three items side by side share one line, so the box is as high as for a single edit: 20 + 16 +
// 16 = 52.
TEST_F(Aufbau, ZeilenOhneListenUndBilderGebenYb2Gleich52) {
  b.add(0, 0, "Text", 1, 1);
  b.add(100, 0, "1", 2, 1);
  b.add(200, 0, "&OK", 8, 1);
  b.anordnen();
  EXPECT_EQ(b.yb1, 20);
  EXPECT_EQ(b.yb2, 52);
}

TEST_F(Aufbau, MehrzeiligeEingabeIstHoeherUndTrenntZeilen) {
  int eins = b.add(0, 0, "x", 4, 1);
  int drei = b.addmulti(0, 40, "zwei|Wörter", 4, 20, 20, 3, 1);
  b.anordnen();
  DlgTemplate t = b.vorlage(false);
  const DlgItemTemplate& e1 = t.items[size_t(eins - 1)];
  const DlgItemTemplate& e3 = t.items[size_t(drei - 1)];
  // Two extra lines add 12 dialog units, 6 for each line. The "|" in the default text becomes a
  // line break in the template.
  EXPECT_EQ(e3.cy - e1.cy, 12);
  EXPECT_TRUE(e3.style & ES_MULTILINE);
  EXPECT_TRUE(e3.style & ES_WANTRETURN);
  EXPECT_EQ(e3.text, "zwei\r\nWörter");
  EXPECT_TRUE(b.anzmultivorhanden);
}

TEST_F(Aufbau, ZuBreitWirdAufDenBildschirmGestaucht) {
  b.add(0, 0, "1", 2, 1);
  int breit = b.addlang(100, 0, "", 4, 200, 200, 1);
  b.diamaxscreenx = 800;
  b.anordnen();
  int vorher = b.xb2;
  // These values must be taken before vorlage runs, since it rewrites both the box and the item
  // coordinates when it squeezes the dialog. The assertion below makes sure that the dialog really
  // is too wide.
  int x2vorher = b.a[size_t(breit)].x2, x1vorher = b.a[size_t(breit)].x1;
  ASSERT_GT(vorher, 800);
  const plat::DlgTemplate t = b.vorlage(false);
  EXPECT_EQ(b.xb2, 800);
  double fx = 800.0 / vorher;
  // The template keeps the full places; the dialog draws them closer in one step.
  EXPECT_DOUBLE_EQ(t.fitX, fx);
  EXPECT_EQ(t.fitY, 1.0);
  EXPECT_EQ(t.items[size_t(breit - 1)].cx, (x2vorher - x1vorher) / 2 * dialogbasisx / 8);
  // Stored coordinates are whole numbers, so the squeezed edge may be off by up to half a unit.
  EXPECT_NEAR(b.a[size_t(breit)].x2, x2vorher * fx, 0.5);
  EXPECT_EQ(b.a[size_t(breit)].y2, 3 + 16);  // heights unchanged
}

// The trailing numbers are the item numbers the expectations use; addfarbbutton takes two of them,
// 9 and 10. Template entry n - 1 belongs to item n, and frames follow after the last item.
TEST_F(Aufbau, KlassenUndStileJeArt) {
  b.add(0, 0, "Text", 1, 1);                // 1
  b.add(0, 20, "1", 2, 1);                  // 2
  b.add(0, 40, "geheim", 99, 1);            // 3
  b.add(0, 60, "a", 5, 1);                  // 4
  b.add(0, 80, "b", 6, 1);                  // 5
  b.add(0, 100, "c", 6, 1);                 // 6
  b.nureiner(2, 1, 5, 6);
  b.add(0, 120, "&OK", 8, 1);               // 7
  b.add(0, 140, "&Abbruch", 7, 1);          // 8
  b.addfarbbutton(0, 160, "", 1, "XX", 1, 2, 3, 1);  // 9, 10
  b.add(0, 180, "", 20, 1);                 // 11
  b.add(0, 200, "", 21, 1);                 // 12
  b.addlistbox(0, 220, "a|b|", 80, 60, 1, 1);         // 13
  b.addlistbox_ohne(0, 300, "a|b|", 80, 60, 1, 1);    // 14
  b.addcombo(0, 380, "a|b|", 80, 60, 1, 1);           // 15
  b.addcomboedit(0, 400, "1|2|", 80, 60, 2, 1, 1);    // 16
  b.add(0, 420, "weg", 77, 1);              // 17: no class of its own
  b.addumrahmung(0, 60, 10, 100, "Rahmen", 1);
  b.setnoclosebutton();
  b.anordnen();
  DlgTemplate t = b.vorlage(true);
  EXPECT_EQ(t.face, "arial");
  EXPECT_EQ(t.pointSize, 9);
  EXPECT_FALSE(t.style & WS_SYSMENU);
  ASSERT_EQ(t.items.size(), 18u);
  // The low 16 bits hold the styles special to a control class, while general ones such as
  // WS_TABSTOP lie above them and are masked off here.
  auto stil = [&](int n) { return t.items[size_t(n - 1)].style & 0xFFFF; };
  auto klasse = [&](int n) { return t.items[size_t(n - 1)].cls; };
  EXPECT_EQ(klasse(1), CtlClass::statik);
  EXPECT_EQ(klasse(3), CtlClass::edit);
  EXPECT_EQ(stil(3), uint32_t(ES_PASSWORD));
  // Kind 99 is turned into an ordinary text edit, kind 4, once its password style has been
  // settled.
  EXPECT_EQ(b.a[3].art, 4);
  EXPECT_EQ(stil(4), uint32_t(BS_AUTOCHECKBOX));
  EXPECT_EQ(stil(5), uint32_t(BS_RADIOBUTTON));
  EXPECT_EQ(stil(7), uint32_t(BS_DEFPUSHBUTTON));
  EXPECT_EQ(stil(8), uint32_t(BS_PUSHBUTTON));
  // Push buttons are raised by 2 layout units, one dialog unit.
  EXPECT_EQ(t.items[6].y, (b.a[7].y1 + 20 - 2) / 2);
  EXPECT_EQ(klasse(9), CtlClass::statik);
  EXPECT_EQ(t.items[8].cx, 0);
  EXPECT_EQ(t.items[8].cy, 0);
  EXPECT_EQ(t.items[8].text, "");
  EXPECT_EQ(klasse(11), CtlClass::scrollbar);
  EXPECT_EQ(stil(12), uint32_t(SBS_VERT));
  EXPECT_EQ(klasse(13), CtlClass::listbox);
  EXPECT_EQ(klasse(14), CtlClass::listbox);
  EXPECT_EQ(stil(13), uint32_t(LBS_NOTIFY));
  EXPECT_EQ(klasse(15), CtlClass::combobox);
  EXPECT_EQ(stil(15), uint32_t(CBS_DROPDOWNLIST));
  EXPECT_EQ(stil(16), uint32_t(CBS_DROPDOWN));
  EXPECT_EQ(klasse(17), CtlClass::statik);
  EXPECT_EQ(t.items[16].text, "");
  EXPECT_EQ(t.items[16].cx, 0);
  for (int n = 1; n <= 17; ++n) {
    EXPECT_EQ(t.items[size_t(n - 1)].id, n + 100);
    // Just the two edits, items 2 and 3, are tab stops.
    EXPECT_EQ(bool(t.items[size_t(n - 1)].style & WS_TABSTOP), n == 2 || n == 3) << n;
  }
  // Frames are numbered above the largest possible item id, so looking up an item cannot find a
  // frame.
  EXPECT_EQ(t.items[17].id, tdiavemo::maxitems + 101);
  EXPECT_EQ(t.items[17].cls, CtlClass::button);
  EXPECT_EQ(t.items[17].style & 0xF, uint32_t(BS_GROUPBOX));
  EXPECT_EQ(t.items[17].text, " Rahmen ");
  EXPECT_EQ(b.editakt, 2);

  // The twin has no list box without preselection: a kind 31 is an empty static.
  tdiaralo z;
  z.init(nullptr, "Test", 1);
  z.add(0, 0, "a|b|", 31, 1);
  z.anordnen();
  DlgTemplate tz = z.vorlage(false);
  EXPECT_EQ(tz.items[0].cls, CtlClass::statik);
  EXPECT_EQ(tz.items[0].text, "");
  EXPECT_TRUE(tz.style & WS_SYSMENU);
}

TEST_F(Aufbau, UnsinnigeTabellenangabenBewegenNichts) {
  for (int i = 0; i < 4; ++i) b.add(0, 0, "1", 2, 1);
  // This is the largest 32-bit value, so a plain sum of first item, rows and columns would
  // overflow. The cases cover a range past the last item, a negative start, too many rows, and a
  // start behind the end.
  const int32_t g = 2147483647;
  int32_t faelle[][5] = {{g - 1, g, g, g, g}, {-g, g, 2, 2, g}, {1, 4, g, 2, 1}, {3, 1, 2, 2, 2}};
  for (auto& f : faelle) {
    tdiavemo d;
    d.init(nullptr, "Test", 1);
    for (int i = 0; i < 4; ++i) d.add(0, 0, "1", 2, 1);
    d.deftabelle(f[0], f[1], f[2], f[3], f[4]);
    d.anordnen();
    d.vorlage(false);
    EXPECT_EQ(d.anz, 4);
  }
}

// Adding the 30 texts of 1000 characters is accepted; it is doit that refuses the finished
// template, with -1 and one message, and no dialog counts as active afterwards.
TEST_F(Aufbau, ZuGrosseVorlageDesZwillingsWirdVerweigert) {
  tdiaralo z;
  z.init(nullptr, "Test", 1);
  for (int i = 0; i < 30; ++i) z.add(0, 20 * i, std::string(1000, 'x'), 4, 1);
  tvktest::Responder r;
  EXPECT_EQ(z.doit(), -1);
  ASSERT_EQ(r.boxes.size(), 1u);
  EXPECT_NE(r.boxes[0].text.find("zu groß"), std::string::npos);
  EXPECT_FALSE(dialogaktiv());
}

namespace {
// The registered check is a plain function without arguments, so its answer has to come from a
// variable at namespace scope.
bool fortschrittoffen = false;
bool fortschritt() { return fortschrittoffen; }
}  // namespace

TEST(Dialogaktiv, FragtDieAngemeldetenPruefungen) {
  EXPECT_FALSE(dialogaktiv());
  registerDialogActiveCheck(fortschritt);
  registerDialogActiveCheck(fortschritt);
  fortschrittoffen = true;
  EXPECT_TRUE(dialogaktiv());
  // The registration is not undone in this test, so the flag must end up false; otherwise
  // dialogaktiv would report an open dialog to later tests.
  fortschrittoffen = false;
  EXPECT_FALSE(dialogaktiv());
}
