// Scaling, turning and extents of drawing objects, and their point tables.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "cadmodel/objekt.h"
#include "dialogs/diavemo.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "testsupport.h"
#include "util/zahltext.h"

namespace {

using Punkte = std::vector<std::pair<double, double>>;

class Umformen : public ::testing::Test {
 protected:
  void SetUp() override { ucollecstarten(); }
  void TearDown() override { ucollecstarten(); }
};

// One object of every kind with a payload.
std::vector<tobjekt_mincad> jedeart() {
  std::vector<tobjekt_mincad> v(8);
  v[0].setzeart(cl_linie_);
  *v[0].linie = tlinie_mincad{1, 2, 7, -3};
  v[1].setzeart(cl_linie_);
  *v[1].linie = tlinie_mincad{4, 4, 4, 9};
  v[1].linie->tuep = 3;
  v[2].setzeart(cl_text_);
  v[2].texte->x1 = 3;
  v[2].texte->y1 = 6;
  v[2].texte->wink = 10;
  v[3].setzeart(cl_bitmap_);
  v[3].bittmapp->rx = 2;
  v[3].bittmapp->ry = 8;
  v[3].bittmapp->rb = 5;
  v[3].bittmapp->rh = 3;
  v[4].setzeart(cl_poly_);
  for (auto [x, y] : Punkte{{0, 0}, {6, 1}, {5, 7}}) v[4].polyg->pyg.add(x, y);
  v[5].setzeart(cl_bezier_);
  v[5].bezier->xy = {{{0, 2, 4, 6}, {1, 5, 5, 1}}};
  v[5].bezier->bezarty = 2;
  v[6].setzeart(cl_tabelle_);
  v[6].tabelle->xleg = 12;
  v[6].tabelle->yleg = 14;
  v[7].setzeart(cl_diagramm_);
  v[7].diagramm->links = -2;
  v[7].diagramm->oben = 9;
  v[7].diagramm->breite = 4;
  v[7].diagramm->tiefe = 6;
  return v;
}

// The points that both turn and scale.
Punkte anker(const tobjekt_mincad& o) {
  switch (o.art) {
    case cl_linie_: return {{o.linie->x1, o.linie->y1}, {o.linie->x2, o.linie->y2}};
    case cl_text_: return {{o.texte->x1, o.texte->y1}};
    case cl_bitmap_: return {{o.bittmapp->rx, o.bittmapp->ry}};
    case cl_poly_: {
      Punkte p;
      tschraff& s = const_cast<tschraff&>(o.polyg->pyg);
      for (int32_t i = 1; i <= s.getanz(); ++i) p.emplace_back(s.getxwert(i), s.getywert(i));
      return p;
    }
    case cl_bezier_: {
      Punkte p;
      for (size_t k = 0; k < 4; ++k) p.emplace_back(o.bezier->xy[0][k], o.bezier->xy[1][k]);
      return p;
    }
    case cl_tabelle_: return {{o.tabelle->xleg, o.tabelle->yleg}};
    case cl_diagramm_: return {{o.diagramm->links, o.diagramm->oben}};
    default: return {};
  }
}

// Width and height where a kind has them (picture, diagram), else 0.
std::pair<double, double> groesse(const tobjekt_mincad& o) {
  if (o.bittmapp) return {o.bittmapp->rb, o.bittmapp->rh};
  if (o.diagramm) return {o.diagramm->breite, o.diagramm->tiefe};
  return {0, 0};
}

}  // namespace

TEST_F(Umformen, EveryKindScalesAndTurnsItsPoints) {
  struct Fall {
    const char* name;
    std::function<void(tobjekt_mincad&)> tun;
    std::function<std::pair<double, double>(double, double)> punkt;
    double fb, fh;  // factors of width and height
    float wink;     // the text's angle afterwards (10 before)
  };
  const std::vector<Fall> faelle{
      {"x about 10 by 2, shifted 1", [](tobjekt_mincad& o) { o.myzoomx(10, 2, 1); },
       [](double x, double y) { return std::pair{10 + 2 * (x - 10) + 1, y}; }, 2, 1, 10},
      {"y mirrored about -4, shifted 3", [](tobjekt_mincad& o) { o.myzoomy(-4, -1, 3); },
       [](double x, double y) { return std::pair{x, -4 - (y + 4) + 3}; }, 1, -1, 10},
      {"quarter turn about (5, 5)", [](tobjekt_mincad& o) { o.drehen(0, 1, 5, 5, 90, 3, 7); },
       [](double x, double y) { return std::pair{5 - (y - 5), 5 + (x - 5)}; }, 1, 1, 100},
  };
  for (const Fall& f : faelle) {
    std::vector<tobjekt_mincad> v = jedeart();
    for (tobjekt_mincad& o : v) {
      SCOPED_TRACE(std::string(f.name) + ", kind " + std::to_string(o.art));
      Punkte vorher = anker(o);
      auto [b, h] = groesse(o);
      tobjekt_mincad geloescht = o;
      geloescht.geloescht = true;
      f.tun(o);
      f.tun(geloescht);
      geloescht.geloescht = false;
      EXPECT_EQ(anker(geloescht), vorher);  // a deleted object stays as it is
      Punkte nachher = anker(o);
      ASSERT_EQ(nachher.size(), vorher.size());
      for (size_t i = 0; i < vorher.size(); ++i) EXPECT_EQ(nachher[i], f.punkt(vorher[i].first, vorher[i].second));
      EXPECT_EQ(groesse(o), (std::pair{f.fb * b, f.fh * h}));
      if (o.texte) {
        EXPECT_EQ(o.texte->wink, f.wink);
        EXPECT_EQ(o.texte->gross, 3.0f);
      }
    }
  }
  // A table keeps its width; a mirrored host turns texts the other way.
  std::vector<tobjekt_mincad> v = jedeart();
  v[6].myzoomx(0, 3, 0);
  EXPECT_EQ(v[6].tabelle->mybreite, 1);
  mincadrechtsgespiegelt = true;
  v[2].drehen(0, 1, 0, 0, 90, 1, 1);
  EXPECT_EQ(v[2].texte->wink, -80);
}

TEST_F(Umformen, TextSizeAndMirroredAlignment) {
  struct Fall {
    int32_t ausrichtung;
    double faktor;
    int32_t x_oder_y;
    int32_t danach;
    float gross;
  };
  for (const Fall& f : {Fall{0, -1, 1, 2, 3}, Fall{2, -1, 1, 0, 3}, Fall{1, -2, 1, 1, 6}, Fall{0, -1, 2, 0, 3},
                        Fall{0, 0.5, 1, 0, 1.5f}, Fall{2, -0.5, 0, 2, 1.5f}}) {
    tobjekt_mincad t;
    t.setzeart(cl_text_);
    setzetextausrichtung(t.texte->mytbits1, f.ausrichtung);
    t.myzoomchar(f.faktor, f.x_oder_y);
    EXPECT_EQ(gettextausrichtung(t.texte->mytbits1), f.danach) << f.ausrichtung << " " << f.faktor;
    EXPECT_EQ(t.texte->gross, f.gross);
  }
  tobjekt_mincad l;
  l.setzeart(cl_linie_);
  l.myzoomchar(2, 1);  // only texts
  EXPECT_EQ(l.linie->x1, 0);
}

TEST_F(Umformen, ExtentsTakePointsMinusTheTextHeight) {
  struct Fall {
    const char* name;
    size_t art;
    double abshoehe;
    double xmin, xmax, ymin, ymax;
  };
  tobjekt_mincad kreis;
  kreis.setzeart(cl_linie_);
  *kreis.linie = tlinie_mincad{0, 0, 3, 4};
  kreis.linie->tuep = 3;
  std::vector<tobjekt_mincad> v = jedeart();
  v.push_back(kreis);
  v[6].tabelle->mybreite = 5;
  v[6].tabelle->anzzeilen = 2;
  v[6].tabelle->mygetzeilenhoehe = 1.5;
  const std::vector<Fall> faelle{
      {"line", 0, 0, 1, 7, -3, 2},           {"circle about its centre", 8, 1, -5, 5, -6, 4},
      {"text anchor only", 2, 0, 3, 3, 6, 6}, {"picture", 3, 0, 2, 7, 5, 8},
      {"polygon", 4, 2, 0, 6, -2, 5},        {"Bezier curve points", 5, 0, 0, 6, 1, 4},
      {"table", 6, 0, 12, 17, 11, 14},       {"diagram", 7, 0, -2, 2, 3, 9},
  };
  for (const Fall& f : faelle) {
    double xmin = 1e20, xmax = -1e20, ymin = 1e20, ymax = -1e20;
    v[f.art].minmaxbestimmen(xmin, xmax, ymin, ymax, f.abshoehe);
    EXPECT_DOUBLE_EQ(xmin, f.xmin) << f.name;
    EXPECT_DOUBLE_EQ(xmax, f.xmax) << f.name;
    EXPECT_DOUBLE_EQ(ymin, f.ymin) << f.name;
    EXPECT_DOUBLE_EQ(ymax, f.ymax) << f.name;
  }
  double xmin = 0, xmax = 1, ymin = 0, ymax = 1;
  v[0].geloescht = true;
  v[0].minmaxbestimmen(xmin, xmax, ymin, ymax, 0);
  EXPECT_EQ(xmax, 1);
}

namespace {

// Answers the point dialog: types into the row of point nr, then presses a button.
struct Punktantwort : tvktest::Responder {
  std::vector<std::function<void(plat::Hwnd)>> seiten;
  std::vector<std::string> titel;
  size_t n = 0;
  void dialog(plat::Hwnd dlg) override {
    titel.push_back(plat::getWindowText(dlg));
    if (n < seiten.size()) seiten[n++](dlg);
  }
};

// The item whose text, trimmed, is t; 0 when none.
int32_t item(const std::string& t) {
  const tdiavemo& d = *mydiavemo;
  for (int32_t i = 1; i <= d.getanza(); ++i)
    if (trimmeleerzeichen(d.a[static_cast<size_t>(i)].stri) == t) return i;
  return 0;
}

plat::Hwnd el(plat::Hwnd dlg, int32_t nr) { return plat::getDlgItem(dlg, nr + 100); }

}  // namespace

TEST_F(Umformen, PointTablesOfBezierCurvesAndPolygons) {
  tobjekt_mincad b;
  b.setzeart(cl_bezier_);
  b.bezier->xy = {{{0.123456789, 2, 4, 6}, {1, 5, 5, 1}}};
  Punktantwort s;
  s.seiten.push_back([](plat::Hwnd dlg) {
    EXPECT_EQ(item("&vor"), 0);  // four rows need no pages
    EXPECT_EQ(item("x [m]"), 2);
    plat::user::typeText(el(dlg, item("4") + 2), "-7");
    plat::user::click(el(dlg, item("&OK")));
  });
  ASSERT_TRUE(b.bezierkoordinaten("[m]", "[cm]"));
  EXPECT_EQ(s.titel, std::vector<std::string>{"Koordinaten Bezierspline"});
  EXPECT_EQ(b.bezier->xy[1][3], -7);
  EXPECT_EQ(b.bezier->xy[0][0], 0.123456789);  // shown with 5 decimals, kept exact

  tobjekt_mincad p;
  p.setzeart(cl_poly_);
  for (int i = 1; i <= 3; ++i) p.polyg->pyg.add(i, 2 * i);
  s.seiten.push_back([](plat::Hwnd dlg) { plat::user::click(el(dlg, item("&Abbruch"))); });
  EXPECT_FALSE(p.polygonkoordinaten("[m]", "[m]"));
  s.seiten.push_back([](plat::Hwnd dlg) {
    plat::user::typeText(el(dlg, item("2") + 1), "9.5");
    plat::user::click(el(dlg, item("&OK")));
  });
  ASSERT_TRUE(p.polygonkoordinaten("[m]", "[m]"));
  EXPECT_EQ(s.titel.back(), "Koordinaten Polygon");
  EXPECT_EQ(p.polyg->pyg.getxwert(2), 9.5);
  EXPECT_EQ(p.polyg->pyg.getywert(2), 4);
  EXPECT_EQ(p.polyg->pyg.getanz(), 3);

  // Other kinds have no table.
  tobjekt_mincad l;
  l.setzeart(cl_linie_);
  EXPECT_FALSE(l.polygonkoordinaten("", ""));
  EXPECT_FALSE(p.bezierkoordinaten("", ""));
  EXPECT_EQ(s.titel.size(), 3u);
}
