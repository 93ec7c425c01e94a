// The value form of tables and the value dialog of diagrams, driven as a
// user would through the platform's testing responder.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "cadmodel/nutzlast.h"
#include "cadmodel/textdialogteile.h"
#include "cadmodel/tabellenwerte.h"
#include "cadmodel/wertepaare.h"
#include "dialogs/diavemo.h"
#include "platform/clipboard.h"
#include "platform/dialog.h"
#include "platform/grid.h"
#include "platform/window.h"
#include "meldeprotokoll.h"
#include "testsupport.h"
#include "util/zahltext.h"

using namespace plat;

namespace {

// One script per dialog shown, in order.
struct Skript : tvktest::Responder {
  std::vector<std::function<void(Hwnd)>> seiten;
  std::vector<std::string> titel;
  void dialog(Hwnd dlg) override {
    titel.push_back(getWindowText(dlg));
    size_t n = titel.size() - 1;
    if (n < seiten.size()) seiten[n](dlg);
  }
};

int32_t item(const std::string& t) {
  const tdiavemo& d = *mydiavemo;
  for (int32_t i = 1; i <= d.getanza(); ++i)
    if (trimmeleerzeichen(d.a[static_cast<size_t>(i)].stri) == t) return i;
  return 0;
}
Hwnd el(Hwnd dlg, int32_t nr) { return getDlgItem(dlg, nr + 100); }
void druecke(Hwnd dlg, const std::string& knopf) { user::click(el(dlg, item(knopf))); }
std::string text(Hwnd dlg, int32_t nr) { return trimmeleerzeichen(getDlgItemText(dlg, nr + 100)); }

// How many items show the text t.
int32_t zaehle(const std::string& t) {
  const tdiavemo& d = *mydiavemo;
  int32_t n = 0;
  for (int32_t i = 1; i <= d.getanza(); ++i) n += trimmeleerzeichen(d.a[static_cast<size_t>(i)].stri) == t;
  return n;
}

// Every text of the builder's items, one after another.
std::string alletexte() {
  const tdiavemo& d = *mydiavemo;
  std::string alles;
  for (int32_t i = 1; i <= d.getanza(); ++i) alles += d.a[static_cast<size_t>(i)].stri + "|";
  return alles;
}

// The value numbers a page of the value dialog shows.
std::vector<int32_t> nummern() {
  std::vector<int32_t> z;
  const tdiavemo& d = *mydiavemo;
  for (int32_t i = 1; i <= d.getanza(); ++i) {
    const rdiavemo& it = d.a[static_cast<size_t>(i)];
    int32_t n = 0;
    if (it.art == 1 && pruefeganzzahltext(trimmeleerzeichen(it.stri)) == 0 &&
        textzuganzzahl(trimmeleerzeichen(it.stri), n, false))
      z.push_back(n);
  }
  return z;
}

// The item whose text begins with t (a list); 0 when none.
int32_t anfang(const std::string& t) {
  const tdiavemo& d = *mydiavemo;
  for (int32_t i = 1; i <= d.getanza(); ++i)
    if (d.a[static_cast<size_t>(i)].stri.rfind(t, 0) == 0) return i;
  return 0;
}

Hwnd gitter(Hwnd form) { return getDlgItem(form, TTUCollecabellenwerte::idtabelle); }

tucollectabelle tabelle() {
  tucollectabelle t;
  t.anzspalten = 4;
  t.anzzeilen = 3;
  t.tabuberschrift1 = {"Tiefe", "A", "B", "C", "", "", "", ""};
  const double tiefen[] = {3, 1, 2};
  for (size_t j = 1; j <= 3; ++j) {
    t.tabzeile[j].tiefe = tiefen[j - 1];
    for (size_t k = 0; k < 3; ++k) t.tabzeile[j].wert[k] = std::string(1, static_cast<char>('a' + k)) + std::to_string(j);
  }
  return t;
}

}  // namespace

TEST(Tabellenwerte, GridShowsTheTableAndOkWritesItBackSorted) {
  tucollectabelle t = tabelle();
  Skript s;
  s.seiten.push_back([](Hwnd form) {
    Hwnd g = gitter(form);
    EXPECT_EQ(getWindowText(form), "Tabellenwerte");
    EXPECT_EQ(gridRows(g), 5);
    EXPECT_EQ(gridCols(g), 5);
    EXPECT_EQ(gridCell(g, 0, 2), "A");
    EXPECT_EQ(gridCell(g, 1, 1), "[m]");
    EXPECT_EQ(gridCell(g, 2, 0), "1");
    EXPECT_EQ(trimmeleerzeichen(gridCell(g, 2, 1)), "3.000");
    EXPECT_EQ(gridCell(g, 3, 3), "b2");
    user::typeCell(g, 0, 2, "X");  // a heading cell takes no typing
    EXPECT_EQ(gridCell(g, 0, 2), "A");
    user::typeCell(g, 3, 3, "neu");
    user::typeCell(g, 4, 1, "0.5");
    user::click(getDlgItem(form, IDOK));
  });
  TUCollecabellenwerte.setzeakttab(&t);
  ASSERT_TRUE(TUCollecabellenwerte.zeigen(nullptr));
  EXPECT_TRUE(TUCollecabellenwerte.changedaten);
  // Depths 3, 1, 0.5 come back sorted with their values.
  EXPECT_EQ(t.tabzeile[1].tiefe, 0.5);
  EXPECT_EQ(t.tabzeile[1].wert[0], "a3");
  EXPECT_EQ(t.tabzeile[2].tiefe, 1);
  EXPECT_EQ(t.tabzeile[2].wert[1], "neu");
  EXPECT_EQ(t.tabzeile[3].tiefe, 3);
}

// A depth the sheet cannot take is refused by OK, sort and swap alike, the
// box naming the range; the largest one is taken.
TEST(Tabellenwerte, DepthsBeyondTheRangeAreRefused) {
  tucollectabelle t = tabelle();
  Skript s;
  s.seiten.push_back([&](Hwnd form) {
    Hwnd g = gitter(form);
    const std::string box = "Eingabefehler (Tiefe) in Zeile 2: Tiefen von -1000000 bis 1000000 möglich";
    for (const char* tiefe : {"1e308", "1000000.001", "-2e6"}) {
      for (int knopf : {int(IDOK), TTUCollecabellenwerte::idsort, TTUCollecabellenwerte::idtauschen}) {
        s.boxes.clear();
        user::typeCell(g, 3, 1, tiefe);
        user::click(getDlgItem(form, knopf));
        ASSERT_EQ(s.boxes.size(), 1u) << tiefe << " " << knopf;
        EXPECT_EQ(s.boxes[0].text, box) << tiefe;
      }
    }
    s.boxes.clear();
    user::typeCell(g, 3, 1, "1000000");
    user::click(getDlgItem(form, IDOK));
    EXPECT_TRUE(s.boxes.empty());
  });
  TUCollecabellenwerte.setzeakttab(&t);
  ASSERT_TRUE(TUCollecabellenwerte.zeigen(nullptr));
  EXPECT_EQ(s.titel.size(), 1u);  // no swap dialog came
  EXPECT_EQ(t.tabzeile[3].tiefe, 1000000.0);
  EXPECT_EQ(t.tabzeile[3].wert[0], "a2");
}

TEST(Tabellenwerte, BadDepthSortAndCancel) {
  const tucollectabelle alt = tabelle();
  tucollectabelle t = alt;
  Skript s;
  s.seiten.push_back([&](Hwnd form) {
    Hwnd g = gitter(form);
    user::typeCell(g, 3, 1, "zwei");
    user::click(getDlgItem(form, IDOK));  // refused: the form stays
    ASSERT_EQ(s.boxes.size(), 1u);
    EXPECT_EQ(s.boxes[0].text, "Eingabefehler (Tiefe) in Zeile 2");
    user::click(getDlgItem(form, TTUCollecabellenwerte::idsort));
    EXPECT_EQ(s.boxes.size(), 2u);
    user::typeCell(g, 3, 1, "1");
    user::click(getDlgItem(form, TTUCollecabellenwerte::idsort));
    // Rows sorted by depth, the row numbers stay.
    EXPECT_EQ(trimmeleerzeichen(gridCell(g, 2, 1)), "1");
    EXPECT_EQ(gridCell(g, 2, 2), "a2");
    EXPECT_EQ(gridCell(g, 4, 2), "a1");
    EXPECT_EQ(gridCell(g, 4, 0), "3");
    user::click(getDlgItem(form, IDCANCEL));
  });
  TUCollecabellenwerte.setzeakttab(&t);
  EXPECT_FALSE(TUCollecabellenwerte.zeigen(nullptr));
  EXPECT_TRUE(t.gleich(alt));
}

// Swapping value columns: with headings or without, refused for equal or
// too few columns; cancel after a swap leaves headings and values as they
// were, together.
TEST(Tabellenwerte, ColumnSwap) {
  const tucollectabelle alt = tabelle();
  struct Fall {
    bool ueberschriften, ok;
  };
  for (Fall f : {Fall{true, false}, Fall{true, true}, Fall{false, true}, Fall{false, false}}) {
    tucollectabelle t = alt;
    Skript s;
    s.seiten.push_back([&](Hwnd form) {
      Hwnd g = gitter(form);
      user::click(getDlgItem(form, TTUCollecabellenwerte::idtauschen));
      EXPECT_EQ(gridCell(g, 0, 2), f.ueberschriften ? "C" : "A");
      EXPECT_EQ(gridCell(g, 2, 2), "c1");
      EXPECT_EQ(gridCell(g, 2, 4), "a1");
      user::click(getDlgItem(form, f.ok ? IDOK : IDCANCEL));
    });
    s.seiten.push_back([&](Hwnd dlg) {
      EXPECT_EQ(getWindowText(dlg), "Spalten tauschen");
      user::select(el(dlg, item("Spalte B") + 1), 2);  // column 3
      if (!f.ueberschriften) user::click(el(dlg, item("Ü&berschriften auch tauschen")));
      druecke(dlg, "&OK");
    });
    TUCollecabellenwerte.setzeakttab(&t);
    EXPECT_EQ(TUCollecabellenwerte.zeigen(nullptr), f.ok);
    if (!f.ok) {
      EXPECT_TRUE(t.gleich(alt));
      EXPECT_EQ(t.tabuberschrift1[1], "A");
      EXPECT_EQ(t.tabuberschrift1[3], "C");
      EXPECT_EQ(t.tabzeile[1].wert[0], "a1");
      continue;
    }
    EXPECT_EQ(t.tabuberschrift1[1], f.ueberschriften ? "C" : "A");
    EXPECT_EQ(t.tabuberschrift1[3], f.ueberschriften ? "A" : "C");
    EXPECT_EQ(t.tabzeile[1].wert[0], "c2");  // row of depth 1 first after the sort
    EXPECT_EQ(t.tabzeile[1].wert[2], "a2");
  }

  // Equal columns and a table of one value column are refused.
  tucollectabelle t = alt;
  Skript s;
  s.seiten.push_back([&](Hwnd form) {
    user::click(getDlgItem(form, TTUCollecabellenwerte::idtauschen));
    user::click(getDlgItem(form, IDCANCEL));
  });
  s.seiten.push_back([](Hwnd dlg) {
    user::select(el(dlg, item("Spalte B") + 1), 0);
    druecke(dlg, "&OK");
  });
  TUCollecabellenwerte.setzeakttab(&t);
  EXPECT_FALSE(TUCollecabellenwerte.zeigen(nullptr));
  ASSERT_EQ(s.boxes.size(), 1u);
  EXPECT_EQ(s.boxes[0].text, "Nichts zum Tauschen! Angegebene Spaltennumern sind gleich !");
  t.anzspalten = 2;
  s.titel.clear();
  s.boxes.clear();
  s.seiten = {[&](Hwnd form) {
    user::click(getDlgItem(form, TTUCollecabellenwerte::idtauschen));
    user::click(getDlgItem(form, IDCANCEL));
  }};
  TUCollecabellenwerte.setzeakttab(&t);
  EXPECT_FALSE(TUCollecabellenwerte.zeigen(nullptr));
  ASSERT_EQ(s.boxes.size(), 1u);
  EXPECT_EQ(s.boxes[0].text, "Nichts zum tauschen! Nur eine Spalte vorhanden !");
  EXPECT_EQ(s.titel.size(), 1u);
}

// The way a user goes: "Werte ändern", a swap with headings, "Abbruch" in
// the values and "fertig": the table stands as before, headings over their
// own values.
TEST(Tabellenwerte, CancelledSwapThenFertigKeepsTheTable) {
  const tucollectabelle alt = tabelle();
  tucollectabelle t = alt;
  bool loeschen = false, std1 = false, std2 = false;
  int32_t hinvor = 0;
  Skript s;
  s.seiten.push_back([](Hwnd dlg) { druecke(dlg, "&Werte ändern"); });
  s.seiten.push_back([](Hwnd form) {
    user::click(getDlgItem(form, TTUCollecabellenwerte::idtauschen));
    EXPECT_EQ(gridCell(gitter(form), 0, 2), "B");
    EXPECT_EQ(gridCell(gitter(form), 2, 2), "b1");
    user::click(getDlgItem(form, IDCANCEL));
  });
  s.seiten.push_back([](Hwnd dlg) {
    EXPECT_EQ(getWindowText(dlg), "Spalten tauschen");
    druecke(dlg, "&OK");  // as preset: A = 1, B = 2, headings too
  });
  s.seiten.push_back([](Hwnd dlg) { druecke(dlg, "&fertig"); });
  EXPECT_TRUE(t.myedit(false, nullptr, "[m]", "[m]", 1.0, loeschen, std1, std2, hinvor, 1, 0));
  EXPECT_EQ(s.titel.size(), 4u);
  EXPECT_FALSE(loeschen);
  EXPECT_TRUE(t.gleich(alt));
  EXPECT_EQ(t.tabuberschrift1[1], "A");
  EXPECT_EQ(t.tabuberschrift1[2], "B");
  EXPECT_EQ(t.tabzeile[1].wert[0], "a1");
  EXPECT_EQ(t.tabzeile[1].wert[1], "b1");
}

TEST(Wertepaare, SeparatorsBadLinesAndLimit) {
  struct Fall {
    std::string text;
    int32_t grenze;
    std::vector<std::pair<double, double>> paare;
    std::vector<int32_t> fehl;
    int32_t paaranzahl;
    bool abgeschnitten;
  };
  const std::vector<Fall> faelle = {
      {"1\t5\r\n2\t6\r\n3\t7\r\n", 100, {{1, 5}, {2, 6}, {3, 7}}, {}, 3, false},
      {"1;5\n  2  ;  6 \n\n;;\n-3.5 1E+0002\n", 100, {{1, 5}, {2, 6}, {-3.5, 100}}, {}, 3, false},
      {"x\ty\n1\t2\n1,5\t3\n4\n5 6 7\n1e400 1\n8 9", 100, {{1, 2}, {1.5, 3}, {8, 9}}, {1, 4, 5, 6}, 3, false},
      // Past the limit the text is still read to its end: every pair and
      // every line that was none is counted.
      {"1 1\n2 2\n3 3\n", 2, {{1, 1}, {2, 2}}, {}, 3, true},
      {"1 1\n2 2\n3 3\n1.000,5 4\n5 5\n", 2, {{1, 1}, {2, 2}}, {4}, 4, true},
      {"", 100, {}, {}, 0, false},
  };
  for (const Fall& f : faelle) {
    const twertepaare r = wertepaarelesen(f.text, f.grenze);
    EXPECT_EQ(r.paare, f.paare) << f.text;
    EXPECT_EQ(r.fehlzeilen, f.fehl) << f.text;
    EXPECT_EQ(r.fehlzeilenanzahl, static_cast<int32_t>(f.fehl.size())) << f.text;
    EXPECT_EQ(r.paaranzahl, f.paaranzahl) << f.text;
    EXPECT_EQ(r.abgeschnitten, f.abgeschnitten) << f.text;
  }
  std::string viele;
  for (int i = 0; i < 50; ++i) viele += "a b\n";
  const twertepaare r = wertepaarelesen(viele, 100);
  EXPECT_EQ(r.fehlzeilenanzahl, 50);
  EXPECT_EQ(r.fehlzeilen.size(), twertepaare::maxfehlzeilen);
}

TEST(Diagrammwerte, CountPagesEditSortAndFertig) {
  tucollecmesswert m;
  Skript s;
  // A new diagram has no values; five give the preset depths 1..5.
  s.seiten.push_back([](Hwnd dlg) {
    EXPECT_TRUE(nummern().empty());
    druecke(dlg, "0 Messwerte ändern");
  });
  s.seiten.push_back([](Hwnd dlg) {
    user::typeText(el(dlg, 2), "5");
    user::enter(dlg);
  });
  s.seiten.push_back([](Hwnd dlg) {
    EXPECT_EQ(nummern(), (std::vector<int32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(text(dlg, item("3") + 1), "3.0000");  // depth
    EXPECT_EQ(text(dlg, item("3") + 2), "0.0000");  // value
    user::typeText(el(dlg, item("2") + 1), "9");    // depth 9: sorted last on leaving
    user::typeText(el(dlg, item("2") + 2), "4.5");
    druecke(dlg, "&fertig");
  });
  ASSERT_TRUE(m.werteaendern());
  EXPECT_EQ(m.anzwerte, 5);
  EXPECT_EQ(m.mwy[4], 9);
  EXPECT_EQ(m.mwx[4], 4.5);
  EXPECT_EQ(m.mwy[1], 3);

  // 45 values: 1..40 (21 left, 19 right), then 6..45.
  m.anzwerte = 45;
  s.titel.clear();
  s.seiten = {[](Hwnd dlg) {
                std::vector<int32_t> z;
                for (int32_t i = 1; i <= 40; ++i) z.push_back(i);
                EXPECT_EQ(nummern(), z);
                // Both blocks under their own headings, nothing over another.
                for (const char* kopf : {"Nr", "Tiefe", "Messwert"}) EXPECT_EQ(zaehle(kopf), 2) << kopf;
                EXPECT_EQ(dialogLayoutFaults(dlg), std::vector<std::string>{});
                EXPECT_FALSE(isDlgItemEnabled(dlg, item("&zurück") + 100));
                druecke(dlg, "&vor");
              },
              [](Hwnd dlg) {
                EXPECT_EQ(nummern().front(), 6);
                EXPECT_EQ(nummern().back(), 45);
                druecke(dlg, "&fertig");
              }};
  EXPECT_TRUE(m.werteaendern());
  EXPECT_EQ(s.titel, (std::vector<std::string>{"Diagramm", "Diagramm"}));
}

// "Abbruch" of the value list drops only what was typed in its last pass:
// a confirmed paste, a new count and the earlier passes stay, sorted.
TEST(Diagrammwerte, ConfirmedPasteSurvivesCancel) {
  // As the user meets it: the diagram's dialog, "Werte ändern", a paste of
  // two pairs confirmed, "Abbruch" of the list, and "Werte ändern" again.
  {
    tucollecmesswert m;
    bool loeschen = false, std1 = false, std2 = false;
    int32_t hinvor = 0;
    ASSERT_TRUE(clipboardSetText("1\t5\r\n2\t6\r\n"));
    Skript s;
    s.seiten = {[](Hwnd dlg) { druecke(dlg, "&Werte ändern"); },
                [](Hwnd dlg) { druecke(dlg, "Klemmbrett lesen"); },
                [](Hwnd dlg) {
                  EXPECT_EQ(getWindowText(dlg), "Bestätigen");
                  user::enter(dlg);
                },
                [](Hwnd dlg) { druecke(dlg, "&Abbruch"); },
                [](Hwnd dlg) { druecke(dlg, "&Werte ändern"); },
                [](Hwnd dlg) {
                  EXPECT_EQ(nummern(), (std::vector<int32_t>{1, 2}));
                  EXPECT_NE(item("2 Messwerte ändern"), 0) << alletexte();
                  druecke(dlg, "&fertig");
                },
                [](Hwnd dlg) { druecke(dlg, "&fertig"); }};
    ASSERT_TRUE(m.myedit(true, nullptr, "[m]", "[m]", 1.0, loeschen, std1, std2, hinvor, 1, 6));
    EXPECT_FALSE(loeschen);
    EXPECT_EQ(s.titel.size(), 7u);
    EXPECT_EQ(m.anzwerte, 2);
    EXPECT_EQ((std::vector<double>{m.mwy[0], m.mwx[0], m.mwy[1], m.mwx[1]}), (std::vector<double>{5, 1, 6, 2}));
  }

  tucollecmesswert m;
  m.a.artdesdiagramms = 3;
  m.anzwerte = 3;
  m.mwx[0] = 10, m.mwx[1] = 20, m.mwx[2] = 30;
  m.mwy[0] = 3, m.mwy[1] = 1, m.mwy[2] = 2;
  ASSERT_TRUE(clipboardSetText("1\t15\r\n2 ; 16\r\nkein Paar\r\n3 17\r\n"));
  Skript s;
  s.seiten.push_back([](Hwnd dlg) { druecke(dlg, "Klemmbrett lesen"); });
  s.seiten.push_back([](Hwnd dlg) {
    // The question names the line that was no pair.
    EXPECT_NE(alletexte().find("3 Wertepaare vorhanden."), std::string::npos) << alletexte();
    EXPECT_NE(alletexte().find("Nicht lesbare Zeilen: 3|"), std::string::npos) << alletexte();
    user::enter(dlg);
  });
  s.seiten.push_back([](Hwnd dlg) {
    EXPECT_EQ(nummern(), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(text(dlg, item("2") + 1), "2.0000");   // x
    EXPECT_EQ(text(dlg, item("2") + 2), "16.0000");  // y
    user::typeText(el(dlg, item("2") + 1), "2.5");   // taken by the next button
    druecke(dlg, "nach y &sortieren");
  });
  s.seiten.push_back([](Hwnd dlg) { druecke(dlg, "3 Messwerte ändern"); });
  s.seiten.push_back([](Hwnd dlg) {
    user::typeText(el(dlg, 2), "7");
    user::enter(dlg);
  });
  s.seiten.push_back([](Hwnd dlg) {
    EXPECT_EQ(nummern().size(), 7u);
    user::typeText(el(dlg, item("1") + 1), "99");  // this pass: dropped
    druecke(dlg, "&Abbruch");
  });
  EXPECT_FALSE(m.werteaendern());
  // The pasted pairs with the edit of the earlier pass, the preset depths
  // of the new count, all ordered by y.
  ASSERT_EQ(m.anzwerte, 7);
  const std::vector<double> x(m.mwx.begin(), m.mwx.begin() + 7), y(m.mwy.begin(), m.mwy.begin() + 7);
  EXPECT_EQ(y, (std::vector<double>{4, 5, 6, 7, 15, 16, 17}));
  EXPECT_EQ(x, (std::vector<double>{0, 0, 0, 0, 1, 2.5, 3}));

  // A paste not confirmed and too few pairs leave the values; "Abbruch"
  // still leaves them ordered by y.
  m.anzwerte = 3;
  m.mwx[0] = 10, m.mwx[1] = 20, m.mwx[2] = 30;
  m.mwy[0] = 3, m.mwy[1] = 1, m.mwy[2] = 2;
  ASSERT_TRUE(clipboardSetText("8 9\n10 11\n"));
  s.titel.clear();
  s.seiten = {[](Hwnd dlg) { druecke(dlg, "Klemmbrett lesen"); },
              [](Hwnd dlg) {
                EXPECT_EQ(getWindowText(dlg), "Bestätigen");
                druecke(dlg, "Abbruch");
              },
              [](Hwnd dlg) { druecke(dlg, "&Abbruch"); }};
  EXPECT_FALSE(m.werteaendern());
  EXPECT_EQ(s.titel.size(), 3u);
  EXPECT_EQ(m.anzwerte, 3);
  EXPECT_EQ((std::vector<double>{m.mwx[0], m.mwx[1], m.mwx[2]}), (std::vector<double>{20, 30, 10}));
  ASSERT_TRUE(clipboardSetText("1 2\nx y\n"));
  s.titel.clear();
  s.seiten = {[](Hwnd dlg) { druecke(dlg, "Klemmbrett lesen"); },
              [](Hwnd dlg) {
                EXPECT_EQ(getWindowText(dlg), "Fehler");
                user::enter(dlg);
              },
              [](Hwnd dlg) { druecke(dlg, "&fertig"); }};
  EXPECT_TRUE(m.werteaendern());
  EXPECT_EQ(m.anzwerte, 3);
  EXPECT_EQ((std::vector<double>{m.mwx[0], m.mwx[1], m.mwx[2]}), (std::vector<double>{20, 30, 10}));
}

// The question before a paste says how many pairs the text holds, how many
// are taken, and how many lines were no pairs, also past the limit and past
// the lines it names.
TEST(Diagrammwerte, PasteQuestionCountsEveryPairAndLine) {
  auto zeilen = [](int32_t n) {
    std::string t;
    for (int32_t i = 1; i <= n; ++i) t += ganzzahltext(i) + "\t" + ganzzahltext(2 * i) + "\r\n";
    return t;
  };
  // Ten lines of text above the data, and a refused number (a thousands
  // separator) among the pairs and after the tenth line.
  std::string fehl;
  for (int32_t i = 1; i <= 10; ++i) fehl += "Messung " + ganzzahltext(i) + "\r\n";
  fehl += "1\t2\r\n1.000,5\t3\r\n2\t4\r\n1.000,5\t3\r\n1.000,5\t3\r\n1.000,5\t3\r\n1.000,5\t3\r\n";
  struct Fall {
    std::string name, text;
    std::vector<std::string> gesagt, nicht;
    int32_t genommen;
  };
  const std::vector<Fall> faelle = {
      {"150", zeilen(150), {"150 Wertepaare vorhanden.|", "Nur die ersten 100 werden übernommen.|"}, {"Nicht lesbare"}, 100},
      {"10000", zeilen(10000), {"10000 Wertepaare vorhanden.|", "Nur die ersten 100 werden übernommen.|"}, {"Nicht lesbare"}, 100},
      {"15 unreadable", fehl,
       {"2 Wertepaare vorhanden.|", "Nicht lesbare Zeilen: 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, ... (15 Zeilen)|"},
       {"Nur die ersten"}, 2},
      {"100", zeilen(100), {"100 Wertepaare vorhanden.|"}, {"Nur die ersten", "Nicht lesbare"}, 100},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    tucollecmesswert m;
    ASSERT_TRUE(clipboardSetText(f.text));
    std::string frage;
    Skript s;
    s.seiten = {[](Hwnd dlg) { druecke(dlg, "Klemmbrett lesen"); },
                [&frage](Hwnd dlg) {
                  frage = alletexte();
                  user::enter(dlg);
                },
                [](Hwnd dlg) { druecke(dlg, "&fertig"); }};
    EXPECT_TRUE(m.werteaendern());
    ASSERT_EQ(s.titel.size(), 3u);
    EXPECT_EQ(s.titel[1], "Bestätigen");
    for (const std::string& t : f.gesagt) EXPECT_NE(frage.find(t), std::string::npos) << t << "\n" << frage;
    for (const std::string& t : f.nicht) EXPECT_EQ(frage.find(t), std::string::npos) << t << "\n" << frage;
    // The first pairs are taken.
    EXPECT_EQ(m.anzwerte, f.genommen);
    EXPECT_EQ(m.mwx[static_cast<size_t>(f.genommen - 1)], f.genommen);
  }
}

// Numbers beyond the range of the list's edits are not pasted: their lines
// are named with the ones that were no pairs, the rest is taken, and
// "fertig" closes the list without a word about a field nobody typed into.
TEST(Diagrammwerte, PasteRefusesNumbersBeyondTheEditsRange) {
  tucollecmesswert m;
  m.a.artdesdiagramms = 3;
  ASSERT_TRUE(clipboardSetText("1\t5\r\n1e308\t6\r\n2\t-1e308\r\n1e300 3\r\n3\t7\r\n"
                               "1e38\t-1e38\r\n4 1E39\r\n"));
  std::string frage;
  std::vector<std::string> gezeigt;
  Skript s;
  s.seiten = {[](Hwnd dlg) { druecke(dlg, "Klemmbrett lesen"); },
              [&frage](Hwnd dlg) {
                frage = alletexte();
                user::enter(dlg);
              },
              [&gezeigt](Hwnd dlg) {
                gezeigt = {text(dlg, item("2") + 1), text(dlg, item("2") + 2)};
                druecke(dlg, "&fertig");
              }};
  EXPECT_TRUE(m.werteaendern());
  EXPECT_EQ(s.titel, (std::vector<std::string>{"Diagramm", "Bestätigen", "Diagramm"}));
  EXPECT_NE(frage.find("3 Wertepaare vorhanden.|"), std::string::npos) << frage;
  EXPECT_NE(frage.find("Nicht lesbare Zeilen: 2, 3, 4, 7|"), std::string::npos) << frage;
  ASSERT_EQ(m.anzwerte, 3);
  // Ordered by y on leaving.
  EXPECT_EQ((std::vector<double>{m.mwx[0], m.mwx[1], m.mwx[2]}), (std::vector<double>{1e38, 1, 3}));
  EXPECT_EQ((std::vector<double>{m.mwy[0], m.mwy[1], m.mwy[2]}), (std::vector<double>{-1e38, 5, 7}));
  EXPECT_EQ(gezeigt, (std::vector<std::string>{"3.0000", "7.0000"}));
}

// The table dialog: sub-dialogs change the table at once, cancel of an
// existing table gives everything back, cancel of a new one deletes it.
TEST(Tabellendialog, BasicDataHeadingsAndCancel) {
  tucollectabelle t = tabelle();
  const tucollectabelle alt = t;
  bool loeschen = true, std1 = true, std2 = true;
  int32_t hinvor = -1;
  Skript s;
  s.seiten.push_back([](Hwnd dlg) { druecke(dlg, "&Grunddaten"); });
  s.seiten.push_back([](Hwnd dlg) {
    user::typeText(el(dlg, item("Bezeichnung:") + 1), "Schichten");
    user::typeText(el(dlg, item("Schriftgröße (Tabelle) [mm]:") + 1), "0.1");  // the least size
    user::select(el(dlg, item("Anzahl Zeilen:") + 1), 4);                          // 5 rows
    druecke(dlg, "&OK");
  });
  s.seiten.push_back([](Hwnd dlg) { druecke(dlg, "&Spaltenüberschriften"); });
  s.seiten.push_back([](Hwnd dlg) {
    EXPECT_EQ(text(dlg, item("Tiefe") + 1), "Tiefe");
    user::typeText(el(dlg, item("Tiefe") + 1), "z");
    druecke(dlg, "&OK");
  });
  s.seiten.push_back([&](Hwnd dlg) {
    EXPECT_EQ(t.myname, "Schichten");
    EXPECT_EQ(t.rmagtab, 1.0);
    EXPECT_EQ(t.anzzeilen, 5);
    EXPECT_EQ(t.tabuberschrift1[0], "z");
    druecke(dlg, "&Abbruch");
  });
  EXPECT_TRUE(t.myedit(false, nullptr, "[m]", "[m]", 1.0, loeschen, std1, std2, hinvor, 1, 0));
  EXPECT_TRUE(t.gleich(alt));
  EXPECT_FALSE(loeschen || std1 || std2);
  EXPECT_EQ(hinvor, 0);

  s.titel.clear();
  s.seiten = {[](Hwnd dlg) {
    EXPECT_EQ(item("&löschen"), 0);
    druecke(dlg, "&Abbruch");
  }};
  t.myedit(true, nullptr, "[m]", "[m]", 1.0, loeschen, std1, std2, hinvor, 1, 0);
  EXPECT_TRUE(loeschen);
}

// The diagram dialog follows the chosen kind; dimensions keep the axes drawable.
TEST(Diagrammdialog, KindsDimensionsAndCancel) {
  tucollecmesswert m;
  bool loeschen = true, std1 = true, std2 = true;
  int32_t hinvor = -1;
  Skript s;
  s.seiten.push_back([](Hwnd dlg) {
    // A bar chart: no y title, no line pen.
    EXPECT_FALSE(isDlgItemEnabled(dlg, item("Bez. Messwert (y)") + 101));
    EXPECT_FALSE(isDlgItemEnabled(dlg, item("Linienbreite [mm]:") + 101));
    EXPECT_TRUE(isDlgItemEnabled(dlg, item("Messwertachse:") + 101));
    user::select(el(dlg, anfang("Balkendiagramm|")), 3);  // x-y with fit
    EXPECT_TRUE(isDlgItemEnabled(dlg, item("Bez. Messwert (y)") + 101));
    EXPECT_FALSE(isDlgItemEnabled(dlg, item("Messwertachse:") + 101));
    user::typeText(el(dlg, item("Schriftgröße [mm]") + 1), "12");  // limited to 9 mm
    druecke(dlg, "A&bmessungen");
  });
  s.seiten.push_back([](Hwnd dlg) {
    EXPECT_EQ(getWindowText(dlg), "Messwertdiagramm: Diagramm");
    user::typeText(el(dlg, item("Delta") + 1), "-1");
    user::typeText(el(dlg, item("minimal") + 1), "50");
    druecke(dlg, "&OK");
  });
  s.seiten.push_back([&](Hwnd dlg) {
    EXPECT_EQ(m.a.artdesdiagramms, 4);
    EXPECT_EQ(m.a.rmag, 90);
    EXPECT_EQ(m.d_xmesswert, 0.001);
    EXPECT_EQ(m.max_xmesswert, 50.001);
    EXPECT_TRUE(m.achsenfehler().empty());
    druecke(dlg, "&fertig");
  });
  EXPECT_TRUE(m.myedit(false, nullptr, "[m]", "[m]", 1.0, loeschen, std1, std2, hinvor, 1, 0));
  EXPECT_FALSE(loeschen);

  // Cancel of an existing diagram gives back the state before it opened.
  const tucollecmesswert alt = m;
  s.titel.clear();
  s.seiten = {[](Hwnd dlg) {
                user::typeText(el(dlg, item("Bezeichnung") + 1), "anders");
                druecke(dlg, "A&bmessungen");
              },
              [](Hwnd dlg) {
                user::typeText(el(dlg, item("Breite [m]") + 1), "77");
                druecke(dlg, "&OK");
              },
              [](Hwnd dlg) { druecke(dlg, "&Abbruch"); }};
  m.myedit(false, nullptr, "[m]", "[m]", 1.0, loeschen, std1, std2, hinvor, 1, 0);
  EXPECT_TRUE(m.gleich(alt));
}

// In the date mode the basic data of a table and the dimensions of a depth
// chart show x as date and time and read it back; a text that is no date
// keeps the old x and says so.
TEST(Tabellendialog, DateModeShowsAndReadsXAsDate) {
  tvktest::Meldeprotokoll p;
  double weihnachten = 0, februar = 0;
  ASSERT_TRUE(textzudatumzeit("24.12.2020 12:30:00", weihnachten));
  ASSERT_TRUE(textzudatumzeit("1.2.2021", februar));
  struct Fall {
    const char* name;
    std::string eingabe;
    double erwartet;
    size_t meldungen;
  };
  const std::vector<Fall> faelle = {{"date typed", "1.2.2021", februar, 0},
                                    {"no date", "31.2.2021", weihnachten, 1},
                                    {"unchanged", "24.12.2020 12:30:00", weihnachten, 0}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    p.meldungen.clear();
    tucollectabelle t = tabelle();
    t.xleg = weihnachten;
    t.yleg = 4;
    std::string gezeigt;
    Skript s;
    s.seiten.push_back([&](Hwnd dlg) {
      gezeigt = text(dlg, item("x [-]:") + 1);
      // The wider date text moves the y items to the right.
      EXPECT_EQ(mydiavemo->a[size_t(item("y [m]:"))].x, 275);
      user::typeText(el(dlg, item("x [-]:") + 1), f.eingabe);
      druecke(dlg, "&OK");
    });
    t.grunddaten("[-]", "[m]", 5);
    EXPECT_EQ(gezeigt, "24.12.2020 12:30:00");
    EXPECT_EQ(t.xleg, f.erwartet);
    EXPECT_EQ(t.yleg, 4.0);
    ASSERT_EQ(p.meldungen.size(), f.meldungen);
    if (f.meldungen) {
      EXPECT_EQ(trimmeleerzeichen(p.meldungen[0].text), "Datum fehlerhaft");
    }

    p.meldungen.clear();
    tucollecmesswert m;
    m.links = weihnachten;
    s.titel.clear();
    s.seiten = {[&](Hwnd dlg) {
      gezeigt = text(dlg, item("x [-]:") + 1);
      user::typeText(el(dlg, item("x [-]:") + 1), f.eingabe);
      user::typeText(el(dlg, item("Breite [m]") + 1), "3");
      druecke(dlg, "&OK");
    }};
    m.abmessungen("[-]", "[m]", 5);
    EXPECT_EQ(gezeigt, "24.12.2020 12:30:00");
    EXPECT_EQ(m.links, f.erwartet);
    EXPECT_EQ(m.breite, 3.0);
    EXPECT_EQ(p.meldungen.size(), f.meldungen);
  }
  // x-y charts and other modes keep the number.
  tucollecmesswert xy;
  xy.a.artdesdiagramms = 3;
  xy.links = 2.5;
  std::string gezeigt;
  Skript s;
  s.seiten = {[&](Hwnd dlg) {
    gezeigt = text(dlg, item("x [-]:") + 1);
    druecke(dlg, "&OK");
  }};
  xy.abmessungen("[-]", "[m]", 5);
  EXPECT_EQ(gezeigt, "2.500");
}
