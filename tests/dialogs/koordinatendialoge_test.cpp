// The coordinate dialogs of drawing objects, driven as a user would.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/diavemo.h"
#include "dialogs/koordinatendialoge.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "testsupport.h"
#include "util/zahltext.h"

using namespace plat;

namespace {

// One script per dialog shown, in order.
struct Skript : tvktest::Responder {
  // Entry n runs for the n-th dialog shown, counting from 0 since titel was last emptied.
  std::vector<std::function<void(Hwnd)>> seiten;
  // Doubles as the position in the script: clearing it restarts at seiten[0], so a new list of
  // pages needs a cleared titel.
  std::vector<std::string> titel;
  void dialog(Hwnd dlg) override {
    titel.push_back(getWindowText(dlg));
    size_t n = titel.size() - 1;
    // A dialog beyond the end of the script has its title recorded but gets no input.
    if (n < seiten.size()) seiten[n](dlg);
  }
};

// The item whose text, trimmed, is t; 0 when none.
int32_t item(const std::string& t) {
  // Reads the global record, so the answer belongs to the dialog being shown at that moment. Items
  // count from 1. The match is exact after trimming, so "1" does not find "12".
  const tdiavemo& d = *mydiavemo;
  for (int32_t i = 1; i <= d.getanza(); ++i)
    if (trimmeleerzeichen(d.a[static_cast<size_t>(i)].stri) == t) return i;
  return 0;
}
// Control ids are the item number plus 100. Callers reach an edit as its label's number plus 1, so
// a label that is not found (0) would silently address item 1.
Hwnd el(Hwnd dlg, int32_t nr) { return getDlgItem(dlg, nr + 100); }
std::string text(Hwnd dlg, int32_t nr) { return trimmeleerzeichen(getDlgItemText(dlg, nr + 100)); }
void druecke(Hwnd dlg, const std::string& knopf) { user::click(el(dlg, item(knopf))); }

// The point numbers of the rows shown.
std::vector<int32_t> zeilen() {
  std::vector<int32_t> z;
  const tdiavemo& d = *mydiavemo;
  for (int32_t i = 1; i <= d.getanza(); ++i) {
    const rdiavemo& it = d.a[static_cast<size_t>(i)];
    int32_t n = 0;
    // Both filters matter: art 1 restricts the search to one kind of item, and the integer check
    // drops captions such as "30 Wertepaare".
    if (it.art == 1 && pruefeganzzahltext(it.stri) == 0 && textzuganzzahl(it.stri, n, false)) z.push_back(n);
  }
  return z;
}

std::vector<int32_t> von_bis(int32_t a, int32_t e) {
  std::vector<int32_t> z;
  for (int32_t i = a; i <= e; ++i) z.push_back(i);
  return z;
}

}  // namespace

TEST(Koordinatendialoge, UnitTextNamesBothUnitsWhenTheyDiffer) {
  std::string s;
  einheitentext("[m]", "[m]", s);
  EXPECT_EQ(s, "[m]");
  einheitentext("[m]", "[cm]", s);
  EXPECT_EQ(s, "[m]/[cm]");
}

TEST(Koordinatendialoge, PolarAndDeltaSetTheEndPoint) {
  // One script serves all four calls. Titles keep accumulating, so each page pushed later lines up
  // with the next dialog.
  Skript s;
  // The differences are 3 and 4, hence radius 5 and angle 53.130 degrees.
  double x1 = 0.1234567, y1 = 0, x2 = 3.1234567, y2 = 4;
  // Shown rounded, kept exact when nothing is typed.
  s.seiten.push_back([](Hwnd dlg) {
    EXPECT_EQ(text(dlg, item("Radius [m]") + 1), "5.000");
    EXPECT_EQ(text(dlg, item("Winkel [°]:") + 1), "53.130");
    EXPECT_NE(item("x [m]:"), 0);
    druecke(dlg, "&OK");
  });
  ASSERT_TRUE(polarkoordinatendialog(x1, x2, y1, y2, "[m]"));
  // Exact equality is deliberate: recomputing from the displayed 5.000 and 53.130 would move x2 by
  // about 0.000007.
  EXPECT_EQ(x2, 3.1234567);
  EXPECT_EQ(y2, 4);
  s.seiten.push_back([](Hwnd dlg) {
    user::typeText(el(dlg, item("Radius [m]") + 1), "10");
    user::typeText(el(dlg, item("Winkel [°]:") + 1), "90");
    user::typeText(el(dlg, item("x [m]:") + 1), "1");
    druecke(dlg, "&OK");
  });
  ASSERT_TRUE(polarkoordinatendialog(x1, x2, y1, y2, "[m]"));
  EXPECT_EQ(x1, 1);
  // The end point follows the moved start: 1 + 10 * cos 90° and 0 + 10 * sin 90°. The tolerance is
  // there because the cosine of a rounded right angle is not exactly zero.
  EXPECT_NEAR(x2, 1, 1e-12);
  EXPECT_NEAR(y2, 10, 1e-12);
  s.seiten.push_back([](Hwnd dlg) {
    user::typeText(el(dlg, item("Radius [m]") + 1), "99");
    druecke(dlg, "&Abbruch");
  });
  EXPECT_FALSE(polarkoordinatendialog(x1, x2, y1, y2, "[m]"));
  EXPECT_NEAR(y2, 10, 1e-12);

  x1 = 1, y1 = 2, x2 = 4, y2 = 6.000001;
  s.seiten.push_back([](Hwnd dlg) {
    EXPECT_EQ(text(dlg, item("dx [m]:") + 1), "3.0000");
    user::typeText(el(dlg, item("dx [m]:") + 1), "5");
    user::typeText(el(dlg, item("x [m]:") + 1), "10");
    druecke(dlg, "&OK");
  });
  ASSERT_TRUE(deltakoordinatendialog(x1, x2, y1, y2, "[m]"));
  // New start 10 plus new dx 5.
  EXPECT_EQ(x2, 15);
  EXPECT_EQ(y2, 6.000001);  // dy untouched: not rounded to 4 decimals
  EXPECT_EQ(s.titel, (std::vector<std::string>{"Polarkoordinaten", "Polarkoordinaten", "Polarkoordinaten",
                                               "Delta Koordinaten"}));
}

TEST(Koordinatendialoge, ThirtyPointsArePagedByTwelve) {
  std::vector<std::pair<double, double>> p;
  // Nine decimals, while the edits show five: writing back a field nobody typed in would change
  // the point and break the comparison with alt.
  for (int i = 1; i <= 30; ++i) p.emplace_back(i + 0.123456789, -i);
  const auto alt = p;
  Skript s;
  // The expected rows are captured by value because the returned lambda runs long after this call
  // has ended.
  auto vor = [](std::vector<int32_t> erwartet) {
    return [erwartet](Hwnd dlg) {
      EXPECT_EQ(zeilen(), erwartet);
      EXPECT_EQ(mydiavemo->deltaedit, 3);  // the edits are chained row by row
      druecke(dlg, "&vor");
    };
  };
  // The last page is kept full: it starts at 30 - 12 + 1 = 19 instead of 25. Going back from it
  // leads to 13, the start of the page before, not to 19 - 12 = 7.
  s.seiten = {vor(von_bis(1, 12)), vor(von_bis(13, 24)), [](Hwnd dlg) {
                EXPECT_EQ(zeilen(), von_bis(19, 30));
                EXPECT_NE(item("30 Wertepaare"), 0);
                // Typed on the third page and confirmed on the second, so edits must survive a
                // page change. A row is its number, then x, then y, hence +1 here and +2 for y.
                user::typeText(el(dlg, item("25") + 1), "99");
                druecke(dlg, "&zurück");
              },
              [](Hwnd dlg) {
                EXPECT_EQ(zeilen(), von_bis(13, 24));
                EXPECT_EQ(text(dlg, item("13") + 2), "-13.00000");
                druecke(dlg, "&OK");
              }};
  ASSERT_TRUE(punktkoordinatendialog("Koordinaten Polygon", "[m]", "[m]", p, 12));
  EXPECT_EQ(p[24].first, 99);
  // Undo the one intended change, then compare the whole list at once.
  p[24].first = alt[24].first;
  EXPECT_EQ(p, alt);  // every other point exactly as it was

  // Cancel on a later page drops the changes of every page.
  s.titel.clear();
  s.seiten = {[](Hwnd dlg) {
                user::typeText(el(dlg, item("1") + 1), "7");
                druecke(dlg, "&vor");
              },
              [](Hwnd dlg) { druecke(dlg, "&Abbruch"); }};
  EXPECT_FALSE(punktkoordinatendialog("Koordinaten Polygon", "[m]", "[m]", p, 12));
  EXPECT_EQ(p, alt);
  // Turning a page shows a new dialog, so two pages give two titles.
  EXPECT_EQ(s.titel.size(), 2u);

  // Twelve points fit one page: no paging buttons.
  p.resize(12);
  s.titel.clear();
  s.seiten = {[](Hwnd dlg) {
    // The boundary case: a count equal to the page size must not start paging.
    EXPECT_EQ(item("&vor"), 0);
    EXPECT_EQ(zeilen(), von_bis(1, 12));
    druecke(dlg, "&OK");
  }};
  EXPECT_TRUE(punktkoordinatendialog("Koordinaten Polygon", "[m]", "[m]", p, 12));
}
