// The property dialogs of drawing objects, the node dialog and the
// hatch-symbol library.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "cadmodel/objekt.h"
#include "cadmodel/objektliste.h"
#include "cadmodel/symbolliste.h"
#include "dialogs/diavemo.h"
#include "platform/dc.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "plot/kern.h"
#include "plot/texte.h"
#include "dialogskript.h"
#include "testsupport.h"
#include "util/globale.h"
#include "util/stifte.h"
#include "util/zahltext.h"

namespace {

using namespace dialogskript;

// Collects what edit() hands back through its reference parameters. hinvor starts at -1, so a
// value set by the dialog, such as the 7 in the layer case, can be told from one never set.
struct Ergebnis {
  bool r = false, loeschen = false, alsstandard = false, getstandard = false, inpolywand = false;
  int32_t hinvor = -1;
};

// Runs the property dialog modally. No script is passed in: the Skript the caller has declared
// answers the dialog and records its boxes and titles, so it must be alive during this call.
Ergebnis oeffne(tobjekt_mincad& o, double my_mx = 1, int32_t datum = 0) {
  Ergebnis e;
  e.r = o.edit(nullptr, "[m]", "[m]", my_mx, e.loeschen, e.alsstandard, e.getstandard, e.inpolywand, e.hinvor,
               datum);
  return e;
}

// tuep picks the shape: 0 is a line, 1 a rectangle, 2 a filled rectangle, 3 a circle, 4 a filled
// circle. For circles the first point is the centre and the second lies on the rim.
tobjekt_mincad linie(int32_t tuep, double x1, double y1, double x2, double y2) {
  tobjekt_mincad o;
  // The kind has to be set first, because the next lines write through o.linie.
  o.setzeart(cl_linie_);
  *o.linie = tlinie_mincad{x1, y1, x2, y2};
  o.linie->tuep = tuep;
  return o;
}

tobjekt_mincad text(const std::string& s) {
  tobjekt_mincad o;
  o.setzeart(cl_text_);
  o.texte->s_s_t = s;
  o.texte->x1 = 4;
  o.texte->y1 = 5;
  return o;
}

tobjekt_mincad polygon() {
  tobjekt_mincad o;
  o.setzeart(cl_poly_);
  // A 10 by 10 square, run counter-clockwise from the origin. The point list counts from 1, so
  // point 2 is (10, 0) and point 4 is (0, 10).
  for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}, {0.0, 10.0}}) o.polyg->pyg.add(x, y);
  return o;
}

tobjekt_mincad bezier() {
  tobjekt_mincad o;
  o.setzeart(cl_bezier_);
  // The first row holds the x values of the four control points, the second row the y values. Node
  // 2 is therefore xy[0][2] and xy[1][2], that is (4, 5).
  o.bezier->xy = {{{0, 2, 4, 6}, {1, 5, 5, 1}}};
  return o;
}

// No separator is added, so ressourcen() has to end with one.
std::string bibliothek() { return tvktest::ressourcen() + "MiniCadSymbols.syb"; }

class Objektdialog : public ::testing::Test {
 protected:
  // The same call frames each test and is repeated for each table case, because the tests write
  // globals such as mincadversion and mysymbolliste.
  void SetUp() override { ucollecstarten(); }
  void TearDown() override { ucollecstarten(); }
};

// One row of the table test: build an object, type into its dialog, check the result. pruefe runs
// for the OK round only; the cancel round is compared with the untouched copy instead.
struct Fall {
  const char* name;
  // A factory rather than an object, since the row is played twice and the second round must not
  // start from what the first one changed.
  std::function<tobjekt_mincad()> objekt;
  Schritt eingabe;
  std::function<void(const tobjekt_mincad&, const Ergebnis&)> pruefe;
  // Goes into the global mincadversion before the dialog opens. Rows that need the layer list or
  // the symbol library set it to 2.
  int32_t version = 1;
  bool mitsymbolen = false;
};

}  // namespace

// Each case: typed values, then OK applies them; the same values, then
// "Abbruch", leave the object exactly as it was.
TEST_F(Objektdialog, TypedValuesApplyOnOkAndCancelRestores) {
  // Out-of-range entries are corrected silently, not refused. A plain line's pen is held to 0 to
  // 10, so 12 gives 10 and -3 gives 0. A filled rectangle may keep a negative width: -3 stays,
  // while -7 becomes -1.
  const std::vector<Fall> faelle = {
      {"pen width 12 on a line becomes 10", [] { return linie(0, 0, 0, 3, 4); },
       [](plat::Hwnd h) { tippe(h, "Stiftbreite", "12"); },
       [](const tobjekt_mincad& o, const Ergebnis&) { EXPECT_EQ(o.linie->penw, 10.0f); }},
      {"pen width -3 on a line becomes 0", [] { return linie(0, 0, 0, 3, 4); },
       [](plat::Hwnd h) { tippe(h, "Stiftbreite", "-3"); },
       [](const tobjekt_mincad& o, const Ergebnis&) { EXPECT_EQ(o.linie->penw, 0.0f); }},
      {"pen width -3 on a filled rectangle stays", [] { return linie(2, 0, 0, 3, 4); },
       [](plat::Hwnd h) { tippe(h, "Stiftbreite", "-3"); },
       [](const tobjekt_mincad& o, const Ergebnis&) { EXPECT_EQ(o.linie->penw, -3.0f); }},
      {"pen width -7 on a filled rectangle becomes -1", [] { return linie(2, 0, 0, 3, 4); },
       [](plat::Hwnd h) { tippe(h, "Stiftbreite", "-7"); },
       [](const tobjekt_mincad& o, const Ergebnis&) { EXPECT_EQ(o.linie->penw, -1.0f); }},
      {"circle radius with my_mx 2", [] { return linie(3, 0, 0, 1, 0); },
       [](plat::Hwnd h) {
         tippe(h, "xm", "10");
         tippe(h, "ym", "5");
         tippe(h, "Radius", "4");
       },
       [](const tobjekt_mincad& o, const Ergebnis&) {
         // The rim point is placed to the right of the centre, and the typed radius is divided by
         // my_mx, which the loop below sets to 2: 10 + 4 / 2 = 12, with y left at the centre's 5.
         EXPECT_EQ(o.linie->x2, 12);
         EXPECT_EQ(o.linie->y2, 5);
       }},
      {"fill ticked on a rectangle", [] { return linie(1, 0, 0, 3, 4); }, [](plat::Hwnd h) { klicke(h, "&füllen"); },
       [](const tobjekt_mincad& o, const Ergebnis&) { EXPECT_EQ(o.linie->tuep, 2); }},
      {"fill unticked on a filled circle", [] { return linie(4, 0, 0, 3, 4); },
       [](plat::Hwnd h) { klicke(h, "&füllen"); },
       [](const tobjekt_mincad& o, const Ergebnis&) { EXPECT_EQ(o.linie->tuep, 3); }},
      {"dash length 0 resets the dashes", [] { auto o = linie(0, 0, 0, 3, 4); o.linie->artstrichel = 2; return o; },
       [](plat::Hwnd h) { tippe(h, "Länge", "0"); },
       [](const tobjekt_mincad& o, const Ergebnis&) {
         // The object starts with dash kind 2; a length of 0 switches the kind back to 0 as well,
         // so no dash kind is left without a length.
         EXPECT_EQ(o.linie->artstrichel, 0);
         EXPECT_EQ(o.linie->strichellaenge, 0.0f);
       }},
      {"the grass line, its entry in quotation marks as in the pen dialog", [] { return linie(0, 0, 0, 3, 4); },
       [](plat::Hwnd h) {
         // The list is found by the entry it shows at the moment, so this lookup and the waehle
         // call below work only while "normale Linie" is still selected.
         const plat::Hwnd liste = el(h, item("normale Linie"));
         // A failing ASSERT leaves just this lambda; the caller still clicks OK or cancel, so the
         // dialog does not hang.
         ASSERT_EQ(plat::listCount(liste), 15);
         EXPECT_EQ(plat::listText(liste, 12), "\"Graslinie\"");
         // waehle counts entries from 1 while listText counts from 0, so entry 13 is the text read
         // at index 12.
         waehle(h, "normale Linie", 13);
         tippe(h, "Größe", "2");
       },
       [](const tobjekt_mincad& o, const Ergebnis&) { EXPECT_EQ(o.linie->mybits1, ml_gras); }},
      {"line end points and a dimension kind", [] { return linie(0, 0, 0, 3, 4); },
       [](plat::Hwnd h) {
         tippe(h, "x2", "7.5");
         tippe(h, "y1", "-2");
         waehle(h, "normale Linie", 3);
         tippe(h, "Größe", "2.5");
       },
       [](const tobjekt_mincad& o, const Ergebnis&) {
         EXPECT_EQ(o.linie->x2, 7.5);
         EXPECT_EQ(o.linie->y1, -2);
         // The stored kind is one less than the entry number: entry 3 gives 2.
         EXPECT_EQ(getlinienart(o.linie->mybits1), 2);
         // The size is stored as ten times the typed figure: 2.5 becomes 25.
         EXPECT_EQ(o.linie->rmag, 25.0f);
       }},
      {"layer 3 gives hinvor 7", [] { return linie(0, 0, 0, 3, 4); },
       [](plat::Hwnd h) { waehle(h, "nicht bewegen", 8); },
       [](const tobjekt_mincad&, const Ergebnis& e) { EXPECT_EQ(e.hinvor, 7); }, 2},
      {"text size 40 becomes 33, trailing blanks go", [] { return text("a"); },
       [](plat::Hwnd h) {
         // The text field is reached by its control number. The blanks on both sides show that
         // only the trailing ones are cut and the indent stays.
         plat::user::typeText(el(h, 1), "  zwei Worte   ");
         tippe(h, "Schriftgröße", "40");
         klicke(h, "&rechtsbündig");
         klicke(h, "mit &Kasten");
       },
       [](const tobjekt_mincad& o, const Ergebnis&) {
         EXPECT_EQ(o.texte->gross, 33.0f);
         EXPECT_EQ(o.texte->s_s_t, "  zwei Worte");
         EXPECT_EQ(gettextausrichtung(o.texte->mytbits1), 2);
         EXPECT_EQ(gettextkasten(o.texte->mytbits1), 5);
       }},
      {"polygon hatch spacing and dash length at their least, pens 0", [] { return polygon(); },
       [](plat::Hwnd h) {
         tippe(h, "Abstand", "0.1");
         tippe(h, "Länge", "0.1");
         tippe(h, "Stiftbreite", "-2");
         // The last argument picks the occurrence of a label that appears more than once: the
         // first "Stiftbreite" belongs to the hatch pen, the second to the outline pen.
         tippe(h, "Stiftbreite", "-2", 2);
       },
       [](const tobjekt_mincad& o, const Ergebnis&) {
         EXPECT_EQ(o.polyg->schraffstrichelung.abstd, 0.1);
         EXPECT_EQ(o.polyg->schraffstrichelung.lstrich, 0.1f);
         EXPECT_EQ(o.polyg->myschraffstift.penwidth, 0.0f);
         EXPECT_EQ(o.polyg->myumrisstift.penwidth, 0.0f);
       }},
      {"polygon letters of size 0", [] { return polygon(); },
       [](plat::Hwnd h) {
         waehle(h, "ohne Schraffur", 3);
         tippe(h, "Größe", "0");
         // The input field is the control right after its label, hence the + 1. The leading blank
         // is skipped, so the stored letter is x.
         plat::user::typeText(el(h, item("Buchstabe") + 1), " x");
       },
       [](const tobjekt_mincad& o, const Ergebnis&) {
         EXPECT_EQ(o.polyg->schraffieren, 2);
         EXPECT_EQ(o.polyg->rmag, 0.1f);
         EXPECT_EQ(o.polyg->mychar, u'x');
       }},
      {"polygon outline unticked keeps its values", [] { return polygon(); },
       [](plat::Hwnd h) {
         // The click takes the tick away, after which the width 3 typed below is ignored and the
         // outline pen keeps the 0.2 it was created with.
         klicke(h, "Polygon &umrahmen");
         tippe(h, "Stiftbreite", "3", 2);
       },
       [](const tobjekt_mincad& o, const Ergebnis&) {
         EXPECT_EQ(o.polyg->mitumriss, 6);
         EXPECT_EQ(o.polyg->myumrisstift.penwidth, 0.2f);
       }},
      {"polygon symbol kind 5 without a library becomes 0",
       [] { auto o = polygon(); o.polyg->schraffieren = 5; return o; }, [](plat::Hwnd) {},
       [](const tobjekt_mincad& o, const Ergebnis&) { EXPECT_EQ(o.polyg->schraffieren, 0); }},
      {"polygon symbol from the library", [] { return polygon(); },
       [](plat::Hwnd h) {
         // Entry 7 is hatch kind 6, a symbol from the library. The second list then shows "Boden"
         // and is looked up by that text; its entry number is the symbol number, as symbols count
         // from 1.
         waehle(h, "ohne Schraffur", 7);
         waehle(h, "Boden", 5);
       },
       [](const tobjekt_mincad& o, const Ergebnis&) {
         EXPECT_EQ(o.polyg->schraffieren, 6);
         EXPECT_EQ(o.polyg->symbolnr, 5);
       },
       2, true},
      {"Bezier points 3 become 6", [] { return bezier(); }, [](plat::Hwnd h) { tippe(h, "Anzahl", "3"); },
       [](const tobjekt_mincad& o, const Ergebnis&) { EXPECT_EQ(o.bezier->anzahlpunkte, 6); }},
      {"Bezier points 500 become 200, pens 0", [] { return bezier(); },
       [](plat::Hwnd h) {
         // The point count is held to 6 to 200: 500 gives 200 here, and the case above turns 3
         // into 6.
         tippe(h, "Anzahl", "500");
         waehle(h, "ohne Schraffur", 2);
         tippe(h, "Stiftbreite", "-1");
         tippe(h, "Stiftbreite", "-1", 2);
         tippe(h, "Länge", "0.1", 2);
       },
       [](const tobjekt_mincad& o, const Ergebnis&) {
         EXPECT_EQ(o.bezier->anzahlpunkte, 200);
         EXPECT_EQ(o.bezier->myschraffstift.penwidth, 0.0f);
         EXPECT_EQ(o.bezier->myumrisstift.penwidth, 0.0f);
         EXPECT_EQ(o.bezier->strichellaenge, 0.1f);
       }},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    // Has to come before the version and the library are set for this case; otherwise a library
    // loaded for one row could still be there for the next.
    ucollecstarten();
    mincadversion = f.version;
    if (f.mitsymbolen) {
      ASSERT_TRUE(mysymbolliste.laden(bibliothek()));
    }
    for (bool ok : {true, false}) {
      tobjekt_mincad o = f.objekt();
      // Taken before the dialog runs, so the cancel round can compare the whole object and not
      // just the fields that were typed.
      const tobjekt_mincad vorher = o;
      Skript s;
      // Capturing by reference is fine here, as the step runs inside oeffne while f, ok and the
      // object are still in scope.
      s.schritte = {[&](plat::Hwnd h) {
        f.eingabe(h);
        klicke(h, ok ? "&OK" : "&Abbruch");
      }};
      Ergebnis e = oeffne(o, 2);
      // Exactly one showing: had the dialog come up again after the click, the count would be
      // higher.
      EXPECT_EQ(s.n, 1u);
      EXPECT_EQ(e.r, ok);
      if (ok) {
        f.pruefe(o, e);
      } else {
        EXPECT_TRUE(objektegleich(o, vorher));
      }
      // None of these entries should raise a message box, so one that appears fails the case and
      // is quoted with its caption and text.
      for (const auto& b : s.boxes) ADD_FAILURE() << b.caption << ": " << b.text;
    }
  }
}

// A polygon's or Bezier curve's hatch or outline pen wider than the file
// keeps (1000 mm) is refused with the box for a number too large, the dialog
// open; the limit itself is taken.
TEST_F(Objektdialog, PenWiderThanTheFileKeepsIsRefused) {
  for (bool mitbezier : {false, true}) {
    // feld is the occurrence of "Stiftbreite" in the dialog, 1 for the hatch pen and 2 for the
    // outline pen, and later selects the matching member to check.
    for (int feld : {1, 2}) {
      SCOPED_TRACE(std::string(mitbezier ? "Bezier" : "polygon") + (feld == 1 ? " hatch pen" : " outline pen"));
      ucollecstarten();
      tobjekt_mincad o = mitbezier ? bezier() : polygon();
      Skript s;
      size_t boxen = 0;
      bool offen = false;
      s.schritte = {[&](plat::Hwnd h) {
        waehle(h, "ohne Schraffur", 2);
        tippe(h, "Stiftbreite", "1000.5", feld);
        klicke(h, "&OK");
        // Box count and window state are noted between the two OK clicks. After oeffne returns,
        // the dialog is closed either way and the count would no longer show which click raised
        // the box.
        boxen = s.boxes.size();
        offen = plat::isWindow(h);
        tippe(h, "Stiftbreite", "1000", feld);
        klicke(h, "&OK");
      }};
      Ergebnis e = oeffne(o);
      EXPECT_TRUE(e.r);
      // Must be an ASSERT, because the lines below index s.boxes[0].
      ASSERT_EQ(boxen, 1u);
      EXPECT_TRUE(offen) << "the dialog closed";
      EXPECT_EQ(s.boxes[0].caption, "Reelle Zahl");
      EXPECT_NE(s.boxes[0].text.find("Zahl ist zu groß (maximal 1000)"), std::string::npos) << s.boxes[0].text;
      const rstifttype_ext& stift = mitbezier ? (feld == 1 ? o.bezier->myschraffstift : o.bezier->myumrisstift)
                                              : (feld == 1 ? o.polyg->myschraffstift : o.polyg->myumrisstift);
      EXPECT_EQ(stift.penwidth, 1000.0f);
    }
  }
}

// Colour choices and sub-dialogs show the dialog again; cancel afterwards
// restores the state before the first showing.
TEST_F(Objektdialog, LoopOfColoursAndSubDialogs) {
  tobjekt_mincad l = linie(0, 0, 0, 3, 4);
  const tobjekt_mincad vorher = l;
  Skript s;
  // The answers for the colour dialog, one for each click on "Far&be". They are used up in the
  // first run, so the second run fills the list again.
  s.farben = {plat::rgb(255, 0, 0), plat::rgb(0, 255, 0)};
  s.schritte = {[](plat::Hwnd h) { klicke(h, "Far&be"); }, [](plat::Hwnd h) { klicke(h, "Far&be"); },
                [](plat::Hwnd h) {
                  waehle(h, "normale Linie", 8);
                  tippe(h, "Größe", "2");  // an arrow needs a size
                  klicke(h, "&umdrehen");
                }, [](plat::Hwnd h) { klicke(h, "&Abbruch"); }};
  EXPECT_FALSE(oeffne(l).r);
  // Four showings: two after colour choices, one for the swap, one that is cancelled. The cancel
  // undoes the work of all the earlier showings, not just the last one.
  EXPECT_EQ(s.n, 4u);
  EXPECT_TRUE(objektegleich(l, vorher));
  // The same with OK keeps the second colour and the swapped ends.
  s.n = 0;
  s.farben = {plat::rgb(255, 0, 0), plat::rgb(0, 255, 0)};
  s.schritte.back() = [](plat::Hwnd h) { klicke(h, "&OK"); };
  EXPECT_TRUE(oeffne(l).r);
  EXPECT_EQ(l.linie->myrgb, (rcolor_ext{0, 255, 0}));
  EXPECT_EQ(l.linie->x1, 3);
  // Titles pile up over both runs, so index 0 is the first showing of the first run: from (0, 0)
  // to (3, 4) the length is 5 and the angle atan(4/3) = 53.13 degrees.
  EXPECT_EQ(s.titel[0], "Linie (L = 5.0000 / W = 53.13 °)[m]");

  // Polygon: points moved in the point table, then cancel.
  tobjekt_mincad p = polygon();
  const tobjekt_mincad pv = p;
  s.n = 0;
  // Cleared so that index 1 below is the point table opened from the polygon dialog.
  s.titel.clear();
  s.schritte = {[](plat::Hwnd h) { klicke(h, "&Koordinaten"); },
                [](plat::Hwnd h) {
                  tippe(h, "2", "99");
                  klicke(h, "&OK");
                },
                [](plat::Hwnd h) {
                  // Point 2 now lies at (99, 0). The shoelace sum is 99 * 10 + 10 * 10 = 1090,
                  // half of it 545. item() gives 0 when no control has the text.
                  EXPECT_NE(item("A = 545"), 0);  // the area of the moved points
                  klicke(h, "&Abbruch");
                }};
  EXPECT_FALSE(oeffne(p).r);
  EXPECT_EQ(s.titel[1], "Koordinaten Polygon");
  EXPECT_TRUE(objektegleich(p, pv));
  EXPECT_EQ(p.polyg->pyg.getxwert(2), 10);
}

// "löschen" sets loeschen and leaves the object, but a Bezier curve takes
// its type, closing and point count first.
TEST_F(Objektdialog, DeleteButton) {
  // Each object gets a valid entry in one field before the delete click; comparing with the copy
  // shows that the entry was dropped.
  for (auto fall : std::vector<std::pair<tobjekt_mincad, std::string>>{
           {linie(0, 0, 0, 1, 1), "Stiftbreite"}, {text("t"), "Schriftgröße"}, {polygon(), "Abstand"}}) {
    tobjekt_mincad& o = fall.first;
    const std::string& feld = fall.second;
    const tobjekt_mincad v = o;
    Skript s;
    s.schritte = {[&](plat::Hwnd h) {
      tippe(h, feld, "3");
      klicke(h, "&löschen");
    }};
    Ergebnis e = oeffne(o);
    EXPECT_TRUE(e.r && e.loeschen);
    EXPECT_TRUE(objektegleich(o, v));
  }
  tobjekt_mincad b = bezier();
  Skript s;
  s.schritte = {[](plat::Hwnd h) {
    tippe(h, "Anzahl", "50");
    tippe(h, "Stiftbreite", "3");
    klicke(h, "&löschen");
  }};
  Ergebnis e = oeffne(b);
  EXPECT_TRUE(e.r && e.loeschen);
  EXPECT_EQ(b.bezier->anzahlpunkte, 50);
  // The pen width typed in the same showing is not taken, unlike the point count, so the pen is
  // still at its initial 0.2.
  EXPECT_EQ(b.bezier->myumrisstift.penwidth, 0.2f);

  // Deleted objects and pictures show nothing.
  tobjekt_mincad g = linie(0, 0, 0, 1, 1);
  g.geloescht = true;
  tobjekt_mincad bild;
  bild.setzeart(cl_bitmap_);
  EXPECT_FALSE(oeffne(g).r);
  EXPECT_FALSE(oeffne(bild).r);
  // The script is still active, so a dialog for either object would have raised the count above
  // the one showing of the Bezier curve.
  EXPECT_EQ(s.n, 1u);
}

TEST_F(Objektdialog, DatesInTheXFields) {
  tobjekt_mincad l = linie(0, 45000.5, 0, 45001, 1);
  Skript s;
  s.schritte = {[](plat::Hwnd h) {
                  // Dates are day numbers with the time as a fraction: 45000 is 15.03.2023 and .5
                  // is noon. The fifth of the date kinds passed as datum makes the x fields show
                  // them this way.
                  EXPECT_EQ(plat::getWindowText(el(h, item("x1:") + 1)), "15.03.2023 12:00:00");
                  plat::user::typeText(el(h, item("x1:") + 1), "31.02.2023");
                  klicke(h, "&OK");
                },
                [](plat::Hwnd h) {
                  plat::user::typeText(el(h, item("x1:") + 1), "1.1.2024 6:30");
                  klicke(h, "&OK");
                }};
  EXPECT_TRUE(oeffne(l, 1, 5).r);
  ASSERT_EQ(s.boxes.size(), 1u);
  EXPECT_EQ(trimmeleerzeichen(s.boxes[0].text), "Datum fehlerhaft");
  // The impossible date brings one box and a further showing; the second entry is then taken.
  // 1.1.2024 is day 45292, and 6:30 is 6.5 / 24 of a day.
  EXPECT_DOUBLE_EQ(l.linie->x1, 45292.0 + 6.5 / 24);
}

// The node dialog of lines, polygons and Bezier curves, and node insertion.
TEST_F(Objektdialog, NodeDialogAndInsertion) {
  mincadversion = 2;
  Skript s;
  tobjekt_mincad b = bezier();
  s.schritte = {[](plat::Hwnd h) {
    tippe(h, "y", "7");
    klicke(h, "&OK");
  }};
  // Bezier nodes count from 0 here, so node 2 appears as number 3 in the title. The result 2
  // stands for a changed node.
  EXPECT_EQ(b.editknot(nullptr, 2, "[m]", "[m]", 0), 2);
  EXPECT_EQ(b.bezier->xy[1][2], 7);
  EXPECT_EQ(s.titel.back(), "Bezier-Nr. 3   #1");

  tobjekt_mincad p = polygon();
  // There is no node 0 in a polygon: the call returns 0 and uses up no script step.
  EXPECT_EQ(p.editknot(nullptr, 0, "", "", 0), 0);
  s.schritte.push_back([](plat::Hwnd h) { klicke(h, "einfügen"); });
  // The result 3 reports an insertion. The new point lies midway between the node and its
  // predecessor; for node 1 that is the last point, so (0, 10) and (0, 0) give (0, 5), which
  // becomes the new node 1.
  EXPECT_EQ(p.editknot(nullptr, 1, "", "", 0), 3);
  EXPECT_EQ(p.polyg->pyg.getanz(), 5);
  EXPECT_EQ(p.polyg->pyg.getxwert(1), 0);
  EXPECT_EQ(p.polyg->pyg.getywert(1), 5);
  s.schritte.push_back([](plat::Hwnd h) { klicke(h, "löschen"); });
  // The result 4 reports a deletion; it removes the point just inserted and brings the square back
  // to four points.
  EXPECT_EQ(p.editknot(nullptr, 1, "", "", 0), 4);
  EXPECT_EQ(p.polyg->pyg.getanz(), 4);
  s.schritte.push_back([](plat::Hwnd h) { klicke(h, "&OK"); });
  // OK with nothing changed returns 1, the same as cancel on a polygon.
  EXPECT_EQ(p.editknot(nullptr, 2, "", "", 0), 1);

  tobjekt_mincad d;
  d.setzeart(cl_poly_);
  for (int i = 0; i < 3; ++i) d.polyg->pyg.add(i, i * i);
  s.schritte.push_back([](plat::Hwnd h) {
    // A polygon needs three points, so with three left the button is disabled, and deleteknot
    // below refuses as well.
    EXPECT_FALSE(plat::isWindowEnabled(el(h, item("löschen"))));
    klicke(h, "&Abbruch");
  });
  EXPECT_EQ(d.editknot(nullptr, 1, "", "", 0), 1);
  EXPECT_FALSE(d.deleteknot(1));
  EXPECT_EQ(d.polyg->pyg.getanz(), 3);

  tobjekt_mincad r = linie(1, 0, 0, 3, 4);
  s.schritte.push_back([](plat::Hwnd h) { klicke(h, "&Abbruch"); });
  // For a rectangle a cancelled dialog returns 0, not 1 as for a polygon.
  EXPECT_EQ(r.editknot(nullptr, 2, "", "", 0), 0);
  tobjekt_mincad l = linie(0, 0, 0, 3, 4);
  s.schritte.push_back([](plat::Hwnd h) {
    tippe(h, "x", "1");
    klicke(h, "&OK");
  });
  EXPECT_EQ(l.editknot(nullptr, 2, "", "", 0), 2);
  EXPECT_EQ(l.linie->x2, 1);
  // The steps were appended to one script, so equal counts mean that each expected dialog appeared
  // and no other did.
  EXPECT_EQ(s.n, s.schritte.size());
}

// ---------------------------------------------------------------- library

TEST_F(Objektdialog, ShippedLibraryAndDamagedFiles) {
  std::vector<tcollecschraffsymbol> v;
  int64_t zeile = 0;
  ASSERT_EQ(symboldateilesen(bibliothek(), v, zeile), tsymbollesefehler::keiner);
  ASSERT_GE(v.size(), 12u);
  for (const char* name : {"Beton", "Kies", "Gras", "Wasser", "Sand", "Ton", "Fels"}) {
    bool da = false;
    for (const auto& e : v) da |= e.name == name;
    EXPECT_TRUE(da) << name;
  }
  for (const auto& e : v) {
    EXPECT_GT(e.sym.anzs, 0);
    // The arrays have one element more than the symbol has strokes, so an empty symbol still has
    // size 1, as "leer" shows below.
    EXPECT_EQ(e.sym.x1.size(), size_t(e.sym.anzs) + 1);
  }

  const std::string gut = "Symbol V. 1\r\n2\r\nA  \r\n10 10\r\n1\r\n0 0 10 10\r\nleer\r\n5 5\r\n0\r\n";
  ASSERT_EQ(symboltextlesen(gut, v, zeile), tsymbollesefehler::keiner);
  ASSERT_EQ(v.size(), 2u);
  // The reader keeps trailing blanks in a name; they are ignored only when names are matched on
  // reloading.
  EXPECT_EQ(v[0].name, "A  ");
  EXPECT_EQ(v[1].sym.x1.size(), 1u);
  struct Kaputt {
    std::string text;
    tsymbollesefehler f;
    int64_t zeile;
  };
  for (const Kaputt& k : std::vector<Kaputt>{{"Symbol V. 3\n0\n", tsymbollesefehler::kopf, 1},
                                             {"symbol V. 1\n0\n", tsymbollesefehler::kopf, 1},
                                             {"Symbol V. 1 \n0\n", tsymbollesefehler::kopf, 1},
                                             {"Symbol V. 1\nzwei\n", tsymbollesefehler::inhalt, 2},
                                             {"Symbol V. 1\n2\nA\n10 10\n1\n0 0 10\n", tsymbollesefehler::inhalt, 6},
                                             {"Symbol V. 1\n1\nA\n10 10\n2\n0 0 1 1\n", tsymbollesefehler::inhalt, 7},
                                             {"Symbol V. 1\n-1\n", tsymbollesefehler::inhalt, 2},
                                             {"Symbol V. 1\n1\nA\n10\n", tsymbollesefehler::inhalt, 4},
                                             {"Symbol V. 1\n1\nA\n1 1\n2000000000\n", tsymbollesefehler::inhalt, 5},
                                             {"Symbol V. 1\n1\n" + std::string(10u << 20, 'N') + "\n1 1\n0\n",
                                              tsymbollesefehler::inhalt, 3}}) {
    SCOPED_TRACE(k.text.substr(0, 40));
    EXPECT_EQ(symboltextlesen(k.text, v, zeile), k.f);
    EXPECT_EQ(zeile, k.zeile);
    // v still held the two symbols of the good text before the first round, so a failed read has
    // to empty it.
    EXPECT_TRUE(v.empty());
  }

  // A damaged file leaves the loaded library as it was.
  tvktest::TempDir dir;
  // Three symbols are announced, and the only stroke line has three numbers instead of four.
  plat::writeFileBytes(dir.file("kaputt.syb"), "Symbol V. 2\r\n3\r\nA\r\n10 10\r\n1\r\n0 0 1\r\n");
  ASSERT_TRUE(mysymbolliste.laden(bibliothek()));
  const int32_t n = mysymbolliste.count();
  EXPECT_FALSE(mysymbolliste.laden(dir.file("kaputt.syb")));
  EXPECT_FALSE(mysymbolliste.laden(dir.file("fehlt.syb")));
  // A name no dialog's list could show: refused at its line, as a file.
  plat::writeFileBytes(dir.file("lang.syb"), "Symbol V. 2\r\n1\r\n" + std::string(1501, 'N') + "\r\n1 1\r\n0\r\n");
  EXPECT_EQ(symboldateilesen(dir.file("lang.syb"), v, zeile), tsymbollesefehler::inhalt);
  EXPECT_EQ(zeile, 3);
  EXPECT_FALSE(mysymbolliste.laden(dir.file("lang.syb")));
  EXPECT_EQ(mysymbolliste.count(), n);
}

// The start-up search finds the library in the program folder; reloading
// renumbers the symbols of polygons and Bezier curves by name.
TEST_F(Objektdialog, CreateReloadAndRenumber) {
  // programmordner is a global, so its value is put back once create() has run.
  const std::string alt = programmordner;
  mysymbolliste.create();
  EXPECT_FALSE(mysymbolliste.datapfad.empty());
  programmordner = alt;

  tvktest::TempDir dir;
  // The numbers follow the file order: Kies 1, Sand 2, Ton 3 here, and Ton 1, Sand 2 in b.syb.
  // "Sand " and " Sand" must still match, so blanks at the ends do not count.
  tvktest::schreibe(dir.file("a.syb"), {"Symbol V. 1", "3", "Kies", "1 1", "0", "Sand ", "1 1", "0", "Ton", "1 1",
                                        "0"});
  tvktest::schreibe(dir.file("b.syb"), {"Symbol V. 2", "2", "Ton", "1 1", "0", " Sand", "1 1", "0"});
  tvktest::schreibe(dir.file("c.syb"), {"Symbol V. 2", "2", "Ton", "1 1", "x"});
  ASSERT_TRUE(mysymbolliste.laden(dir.file("a.syb")));
  // Set by hand as the starting point; the successful reload at the end has to replace it with the
  // path of b.syb.
  mysymbolliste.dataname = dir.file("a.syb");
  TObjektliste liste;
  auto poly = [&](uint8_t art, int32_t nr) {
    tobjekt_mincad p = polygon();
    p.polyg->schraffieren = art;
    p.polyg->symbolnr = nr;
    liste.addpolygon(*p.polyg);
  };
  poly(4, 2);  // Sand -> 2
  poly(6, 1);  // Kies is gone -> no hatching
  poly(1, 3);  // lines -> symbol 0
  tobjekt_mincad b = bezier();
  b.bezier->bezschraffieren = 5;
  b.bezier->symbolnr = 3;  // Ton -> 1
  liste.addbezier(*b.bezier);

  Skript s;
  // s.dateien is still empty, which the script plays as a file dialog closed without a choice.
  EXPECT_FALSE(neuesymboldateiladen(liste));  // cancelled
  EXPECT_EQ(mysymbolliste.count(), 3);
  s.dateien = {dir.file("c.syb")};
  EXPECT_FALSE(neuesymboldateiladen(liste));  // damaged: a message, the old list
  ASSERT_EQ(s.boxes.size(), 1u);
  EXPECT_NE(s.boxes[0].text.find("Zeile 5"), std::string::npos);
  EXPECT_EQ(mysymbolliste.count(), 3);
  s.dateien = {dir.file("b.syb")};
  ASSERT_TRUE(neuesymboldateiladen(liste));
  EXPECT_EQ(mysymbolliste.count(), 2);
  EXPECT_EQ(liste.get(0)->polyg->symbolnr, 2);
  EXPECT_EQ(liste.get(0)->polyg->schraffieren, 4);
  EXPECT_EQ(liste.get(1)->polyg->symbolnr, 0);
  EXPECT_EQ(liste.get(1)->polyg->schraffieren, 0);
  EXPECT_EQ(liste.get(2)->polyg->symbolnr, 0);
  // Line hatching uses no symbol, so its kind 1 survives and only the leftover number 3 is reset.
  // The polygon above loses its hatching because its symbol is gone.
  EXPECT_EQ(liste.get(2)->polyg->schraffieren, 1);
  EXPECT_EQ(liste.get(3)->bezier->symbolnr, 1);
  EXPECT_EQ(liste.get(3)->bezier->bezschraffieren, 5);
  EXPECT_EQ(mysymbolliste.dataname, dir.file("b.syb"));
}

// ---------------------------------------------------------------- pictures

// The property dialogs and polygons hatched with every shipped symbol,
// written to testbilder for a look by eye.
TEST_F(Objektdialog, Bilder) {
  std::filesystem::create_directories(TVK_TEST_OUTPUT);
  dialogbasisx = 8;
  dialogbasisy = 16;
  mincadversion = 2;
  ASSERT_TRUE(mysymbolliste.laden(bibliothek()));
  const std::string aus = std::string(TVK_TEST_OUTPUT) + "/";
  struct Bild {
    const char* datei;
    tobjekt_mincad o;
  };
  tobjekt_mincad hp = polygon();
  hp.polyg->schraffieren = 4;
  std::vector<Bild> bilder = {{"objektdialog_linie.png", linie(0, 0, 0, 3, 4)},
                              {"objektdialog_rechteck.png", linie(2, 0, 0, 3, 4)},
                              {"objektdialog_kreis.png", linie(3, 0, 0, 3, 4)},
                              {"objektdialog_text.png", text("Beschriftung")},
                              {"objektdialog_polygon.png", hp},
                              {"objektdialog_bezier.png", bezier()}};
  tobjekt_mincad knoten = polygon();
  {
    // The inner block ends this script before the loop below declares its own.
    Skript s;
    s.schritte = {[&](plat::Hwnd h) {
      EXPECT_TRUE(plat::saveWindowImage(h, aus + "knotendialog_polygon.png"));
      klicke(h, "&Abbruch");
    }};
    EXPECT_EQ(knoten.editknot(nullptr, 2, "[m]", "[m]", 0), 1);
  }
  for (Bild& b : bilder) {
    Skript s;
    s.schritte = {[&](plat::Hwnd h) {
      EXPECT_TRUE(plat::saveWindowImage(h, aus + b.datei));
      klicke(h, "&Abbruch");
    }};
    oeffne(b.o);
    EXPECT_EQ(s.n, 1u) << b.datei;
  }

  // Every symbol filling a polygon, by name.
  programmordner = tvktest::ressourcen();
  // Rounds up to whole rows: 12 symbols in 5 columns give (12 + 4) / 5 = 3 rows, and with 220
  // pixels a row the image is 660 high.
  const int spalten = 5, zeilen = (mysymbolliste.count() + spalten - 1) / spalten;
  const int breite = 1000, hoehe = 220 * zeilen;
  plat::Hdc dc = plat::createImageDC(breite, hoehe);
  // The drawing code works through globals, so the image takes the place of a window of the same
  // size, unscrolled. They are filled in before grinit is called.
  aktdc = dc;
  clientlinks = clientoben = 0;
  clientbreite = breite;
  clienthoehe = hoehe;
  scrolloffsetx = scrolloffsety = 0;
  bildschirmbreite = 1920;
  bildschirmhoehe = 1080;
  grundteiler = zoomteiler = 12768.0 / hoehe;
  zeichenmodus = 0;
  grinit("", geraet_bildschirm, false, 297.0, 1.0);
  const double wb = 100.0 * spalten;
  pspace(0.0, double(breite) / hoehe, 0.0, 1.0);
  // The world is 500 units wide, and its height follows the image's proportions, so a unit is
  // equally long in x and y. At 3 rows that is 330 high, and zh below comes to 110.
  map(0, wb, 0, wb * hoehe / breite);
  cspace(0.0, double(breite) / hoehe, 0.0, 1.0);
  const double zh = wb * hoehe / breite / zeilen;
  for (int32_t k = 1; k <= mysymbolliste.count(); ++k) {
    // The first row gets the largest y0 and so lies at the top. With 3 rows, symbol 7 falls in
    // column 1 of the middle row: x0 = 100, y0 = 110.
    const double x0 = 100.0 * ((k - 1) % spalten), y0 = zh * (zeilen - 1 - (k - 1) / spalten);
    tobjekt_mincad p;
    p.setzeart(cl_poly_);
    // A house shape, with slanted edges as well as straight ones for the symbols to be cut at. It
    // starts 12 units above the cell's bottom, leaving a strip for the name written at y0 + 3.
    for (auto [x, y] : {std::pair{10.0, 12.0}, {90.0, 12.0}, {90.0, zh - 20}, {50.0, zh - 8}, {10.0, zh - 20}})
      p.polyg->pyg.add(x0 + x, y0 + y);
    p.polyg->schraffieren = 6;
    p.polyg->symbolnr = k;
    p.polyg->rmag = 10;
    p.polyg->schraffstrichelung.neig = 0;
    p.polyg->fuellen = 6;
    p.zeichne(1, 1, 1);
    ctrmag(30);
    positn(x0 + 10, y0 + 3);
    typecs(mysymbolliste.name(k), 1);
  }
  EXPECT_TRUE(plat::saveDCImage(dc, aus + "symbolbibliothek.png"));
  plat::deleteDC(dc);
  // The context has just been deleted, and the global must not go on pointing to it.
  aktdc = nullptr;
}
