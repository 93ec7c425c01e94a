// The hatch patterns: each kind through the batch trace (exact transcripts),
// the geometry of the line families, and a picture of every pattern drawn on
// an image for a look by eye.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/dc.h"
#include "platform/metafile.h"
#include "platform/textfile.h"
#include "plot/geraetestift.h"
#include "plot/kern.h"
#include "plot/schraff.h"
#include "plot/schraffghost.h"
#include "plot/schraffmuster.h"
#include "plot/texte.h"
#include "plot/zeichenhilfen.h"
#include "testsupport.h"
#include "util/globale.h"
#include "util/schriftslots.h"
#include "util/stifte.h"

namespace {

using Punkte = std::vector<std::pair<double, double>>;
using Zeilen = std::vector<std::string>;

const Punkte quadrat = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
const Punkte u = {{0, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}};

void fuelle(tschraff& s, const Punkte& p) {
  s.init();
  for (auto [x, y] : p) s.add(x, y);
}

using tvktest::zeilen;

// Builds an expected transcript: keyword line and argument line.
struct Spur : tvktest::Transkript<Spur> {
  // The clip bracket's start with the outline as clip polygon.
  Spur& klammer(const Punkte& p) {
    (*this)("pspace", {0, 1, 0, 1})("initpoly", "");
    for (auto [x, y] : p) (*this)("addpoly", {x, y});
    return (*this)("clippoly", "2");
  }
  Spur& strich(double x1, double y1, double x2, double y2) { return (*this)("positn", {x1, y1})("join", {x2, y2}); }
  Spur& zeichen(double x, double y, const std::string& c) {
    return (*this)("positn", {x, y})("linefd", {0.5})("tcscen", c);
  }
};

double zahl(const std::string& t) {
  size_t a = t.find_first_not_of(' ');
  double v = 0;
  std::from_chars(t.data() + a, t.data() + t.size(), v);
  return v;
}

struct Segment {
  double x1, y1, x2, y2;
};

// Every positn followed by a join in a transcript.
std::vector<Segment> segmente(const Zeilen& z) {
  std::vector<Segment> s;
  for (size_t i = 0; i + 3 < z.size(); i += 2) {
    if (z[i] != "positn" || z[i + 2] != "join") continue;
    size_t a = z[i + 1].find(' ', 1), b = z[i + 3].find(' ', 1);
    s.push_back({zahl(z[i + 1].substr(0, a)), zahl(z[i + 1].substr(a)), zahl(z[i + 3].substr(0, b)),
                 zahl(z[i + 3].substr(b))});
  }
  return s;
}

// The batch trace with 1 world unit = 1 mm on paper in both directions.
class Muster : public ::testing::Test {
 protected:
  void SetUp() override {
    programmordner = std::string(TVK_TEST_DATA) + "/../../resources/";
    zufallssaat = 12345;
    tracedatei.create(dir_.file("vorspann.stp"), false);
    grinit("", geraet_stapel, false, 1000.0, 1.0);
    pspace(0, 1, 0, 1);
    map(0, 1000, 0, 1000);
    cspace(0, 1, 0, 1);
    tracedatei.close();
  }
  void TearDown() override {
    schraffabbruchtest = rechtsklickabbruch;
    kernzustand.ausgabegeraet = geraet_bildschirm;
    kernzustand.ohnepolyclip = 1;
    myschraffghost.init();
    schriftslotsaufraeumen();
  }
  Zeilen spur(const std::function<void()>& f) {
    std::string datei = dir_.file("t" + std::to_string(++nr_) + ".stp");
    tracedatei.create(datei, false);
    f();
    tracedatei.close();
    return zeilen(datei);
  }
  tvktest::TempDir dir_;
  int nr_ = 0;
};

// A recorded picture: where each tile was painted.
class Kachel : public tschraffbild {
 public:
  Kachel(double b, double h) : b_(b), h_(h) {}
  double getrb() override { return b_; }
  double getrh() override { return h_; }
  void putrx(double v) override { rx = v; }
  void putry(double v) override { ry = v; }
  void paint(int32_t ebene) override {
    orte.push_back({rx, ry});
    ebenen += ebene;
    if (zeichnen) zeichnen(rx, ry, b_, h_);
  }
  double rx = 0, ry = 0;
  int ebenen = 0;
  std::vector<std::array<double, 2>> orte;
  std::function<void(double, double, double, double)> zeichnen;

 private:
  double b_, h_;
};

tschraffsymbol symbol(int32_t xra, int32_t yra, std::vector<std::array<int32_t, 4>> striche) {
  tschraffsymbol s;
  s.anzs = static_cast<int32_t>(striche.size());
  s.xra = xra;
  s.yra = yra;
  s.x1 = s.y1 = s.x2 = s.y2 = {0};
  for (auto& st : striche) {
    s.x1.push_back(st[0]);
    s.y1.push_back(st[1]);
    s.x2.push_back(st[2]);
    s.y2.push_back(st[3]);
  }
  return s;
}

}  // namespace

// Lines 8 mm apart shifted by 2 mm lie at y = 8k - 2: 6, 14, 22 and 30, the
// last along the upper edges, which have the area below them and draw
// nothing. The concave U gives two pieces per line above its floor.
TEST_F(Muster, LinesAtZeroAndNinetyDegrees) {
  tschraff s;
  fuelle(s, u);
  Spur e;
  e.strich(0, 6, 30, 6).strich(0, 14, 10, 14).strich(20, 14, 30, 14).strich(0, 22, 10, 22).strich(20, 22, 30, 22);
  EXPECT_EQ(spur([&] { s.schraffieren(0, 8, 2); }), e.z);
  EXPECT_EQ(spur([&] { s.schraffieren(180, 8, 2); }), e.z);

  Spur v;  // x = 8k - 3, drawn upwards
  v.strich(5, 0, 5, 30).strich(13, 0, 13, 10).strich(21, 0, 21, 30).strich(29, 0, 29, 30);
  EXPECT_EQ(spur([&] { s.schraffieren(90, 8, 3); }), v.z);
  // At -90 degrees the offset runs the other way: x = 8k + 3, and the lines,
  // leaning a hair the other way, are drawn downwards.
  Spur m;
  m.strich(3, 30, 3, 0).strich(11, 10, 11, 0).strich(19, 10, 19, 0).strich(27, 30, 27, 0);
  EXPECT_EQ(spur([&] { s.schraffieren(-90, 8, 3); }), m.z);
  EXPECT_EQ(kernzustand.ohnepolyclip, 1);  // restored after every line
}

TEST_F(Muster, DashedLinesAndTheirSmallVariant) {
  tschraff s;
  fuelle(s, quadrat);
  tschraffstrichelung st{1, 0, 2.5f, 8, 2};
  Spur e;
  e("setstrichelung", "1  2.50000000000000E+0000").strich(0, 6, 10, 6)("setstrichelung", "0  2.00000000000000E+0000");
  EXPECT_EQ(spur([&] { s.schraffierenmitstrichel(st); }), e.z);
  EXPECT_EQ(kernzustand.strichelart, 0);
  EXPECT_EQ(kernzustand.musterlaenge, 2.0);

  // Half the dash unit and half the distance; the offset stays 2 mm.
  Spur k;
  k("setstrichelung", "1  1.25000000000000E+0000").strich(0, 2, 10, 2).strich(0, 6, 10, 6);
  k("setstrichelung", "0  3.00000000000000E+0000");
  EXPECT_EQ(spur([&] { s.schraffierenmitstrichelklein(0.5, st); }), k.z);
}

// Not snapped: from the widened box's lower edge -0.01, offset 1, every 4.
TEST_F(Muster, OlderLinesCoverTheBoxInsideTheClipBracket) {
  tschraff s;
  fuelle(s, quadrat);
  Spur e;
  e.klammer(quadrat);
  for (double h : {-1.01, 2.99, 6.99}) e.strich(-0.01, h, 10.01001, h);
  e("pspace", {0, 1, 0, 1});
  EXPECT_EQ(spur([&] { s.schraffierenalt(0, 4, 1); }), e.z);
  EXPECT_EQ(kernzustand.ohnepolyclip, 1);

  s.setzeclippen(false);  // no clip polygon: the lines alone
  Spur o;
  for (double h : {-1.01, 2.99, 6.99}) o.strich(-0.01, h, 10.01001, h);
  EXPECT_EQ(spur([&] { s.schraffierenalt(0, 4, 1); }), o.z);
}

// Lines at y = 4k - 1; characters every 5 mm from the box's left edge -0.01,
// only where they fall inside.
TEST_F(Muster, CharactersAlongLines) {
  tschraff s;
  fuelle(s, quadrat);
  Spur e;
  e.klammer(quadrat).zeichen(4.99, 3, "x").zeichen(9.99, 3, "x").zeichen(4.99, 7, "x").zeichen(9.99, 7, "x");
  e("pspace", {0, 1, 0, 1});
  EXPECT_EQ(spur([&] { s.charschraffieren("x", 0, 4, 5, 1); }), e.z);
  EXPECT_EQ(kernzustand.ohnepolyclip, 1);
  EXPECT_EQ(myschraffghost.getanz(), 0);

  // 135 degrees takes the lines of 45, not those of -45.
  EXPECT_EQ(spur([&] { s.charschraffieren("x", 135, 3, 2, 0); }),
            spur([&] { s.charschraffieren("x", 45, 3, 2, 0); }));
  EXPECT_NE(spur([&] { s.charschraffieren("x", 135, 3, 2, 0); }),
            spur([&] { s.charschraffieren("x", -45, 3, 2, 0); }));

  // A right click ends the pattern before the next line; the bracket closes.
  int fragen = 0;
  static int* zaehler;
  zaehler = &fragen;
  schraffabbruchtest = [] { return ++*zaehler > 3; };
  Zeilen z = spur([&] { s.charschraffieren("x", 0, 4, 5, 1); });
  EXPECT_EQ(fragen, 4);
  Spur a;  // the lines y = -5 and -1 place nothing, y = 3 two characters
  a.klammer(quadrat).zeichen(4.99, 3, "x").zeichen(9.99, 3, "x")("pspace", {0, 1, 0, 1});
  EXPECT_EQ(z, a.z);
}

// Symbols every 20 mm along lines 8 mm apart: one per line (the line is
// shorter), at its start, without an inside test; 2 mm wide, so the design
// box of 10 units scales by 0.2.
TEST_F(Muster, SymbolsAlongLines) {
  tschraff s;
  fuelle(s, quadrat);
  tschraffsymbol sym = symbol(10, 10, {{0, 0, 10, 5}});
  Spur e;
  e.klammer(quadrat);
  for (double h : {-10.0, -2.0, 6.0, 14.0}) e.strich(-0.01, h, 1.99, h + 1);
  e("pspace", {0, 1, 0, 1});
  EXPECT_EQ(spur([&] { s.symbolschraffieren(sym, 2, 0, 8, 20, 2); }), e.z);
}

// A 5 mm grid over the plain bounding box 0..10: the cells whose origin lies
// strictly within the box widened by one cell, each with the design box
// stretched to the cell.
TEST_F(Muster, SymbolGrid) {
  tschraff s;
  fuelle(s, quadrat);
  tschraffsymbol sym = symbol(10, 10, {{0, 0, 10, 5}});
  Spur e;
  e.klammer(quadrat);
  for (double i : {0, 5, 10})
    for (double j : {0, 5, 10}) e.strich(i, j, i + 5, j + 2.5);
  e("pspace", {0, 1, 0, 1});
  EXPECT_EQ(spur([&] { s.symbolfuellen(sym, 5, 0); }), e.z);

  // -30 degrees lays the grid at 60: the symbol's x axis turns by 60.
  std::vector<Segment> g = segmente(spur([&] { s.symbolfuellen(sym, 5, -30); }));
  ASSERT_FALSE(g.empty());
  const double pi = 3.14159265358979323846;
  for (const Segment& t : g) {
    EXPECT_NEAR(t.x2 - t.x1, 5 * std::cos(pi / 3) - 2.5 * std::sin(pi / 3), 1e-9);
    EXPECT_NEAR(t.y2 - t.y1, 5 * std::sin(pi / 3) + 2.5 * std::cos(pi / 3), 1e-9);
  }
}

// n = |area| / d^2, at least 10; the loop places n + 1 items; the seed starts
// at 0, so every run gives the same places.
TEST_F(Muster, RandomCharactersAndSymbols) {
  tschraff s;
  fuelle(s, {{0, 0}, {40, 0}, {40, 25}, {0, 25}});
  auto anzahl = [](const Zeilen& z, const std::string& w) { return std::count(z.begin(), z.end(), w); };
  struct Fall {
    double dichte;
    long zeichen;
  };
  for (const Fall& f : std::vector<Fall>{{10, 11}, {1, 1001}, {100, 11}}) {
    Zeilen z = spur([&] { s.charzufallsschraffieren("o", f.dichte, 12); });
    EXPECT_EQ(anzahl(z, "tcscen"), f.zeichen) << f.dichte;
    ASSERT_GE(z.size(), 16u);
    Spur kopf;
    kopf.klammer({{0, 0}, {40, 0}, {40, 25}, {0, 25}})("ctrmag", {12});
    EXPECT_EQ(Zeilen(z.begin(), z.begin() + static_cast<long>(kopf.z.size())), kopf.z);
    EXPECT_EQ(Zeilen(z.end() - 2, z.end()), Spur()("pspace", {0, 1, 0, 1}).z);
    zufallssaat = 99;
    EXPECT_EQ(spur([&] { s.charzufallsschraffieren("o", f.dichte, 12); }), z);
    for (const Segment& t : segmente(z)) ADD_FAILURE() << "no strokes expected " << t.x1;
  }
  EXPECT_EQ(kernzustand.zeichengroesse, 12.0);

  // Symbols centred on their places: the design box of 4 x 2 units at 2 mm
  // wide is 2 x 1 mm, so each stroke runs from (x - 1, y - 0.5) to (x + 1, y + 0.5).
  tschraffsymbol sym = symbol(4, 2, {{0, 0, 4, 2}});
  std::vector<Segment> g = segmente(spur([&] { s.symbolzufallsschraffieren(sym, 2, 10); }));
  ASSERT_EQ(g.size(), 11u);
  for (const Segment& t : g) {
    EXPECT_NEAR(t.x2 - t.x1, 2, 1e-12);
    EXPECT_NEAR(t.y2 - t.y1, 1, 1e-12);
    EXPECT_TRUE(s.punktistdrin(t.x1 + 1, t.y1 + 0.5, false));
  }
  EXPECT_EQ(segmente(spur([&] { s.symbolzufallsschraffieren(sym, 2, 10); })).front().x1, g.front().x1);

  // An area much smaller than its box ends after 101 misses in a row.
  tschraff schmal;
  fuelle(schmal, {{0, 0}, {1000, 1000}, {1000, 1000.000001}});
  Zeilen z = spur([&] { schmal.charzufallsschraffieren("o", 0.001, 12); });
  EXPECT_LT(anzahl(z, "tcscen"), 5);
}

// Tiles 4 wide and 3 high from the widened box's corner (-0.01, -0.01):
// columns at -0.01, 3.99, 7.99, rows at -0.01, 2.99, 5.99, 8.99; the picture
// is placed by its upper edge.
TEST_F(Muster, PictureTiles) {
  tschraff s;
  fuelle(s, quadrat);
  s.setzeclippen(false);  // the picture hatching clips whatever the switch says
  Kachel k(4, 3);
  Spur e;
  e("initpoly", "");
  for (auto [x, y] : quadrat) e("addpoly", {x, y});
  e("clippoly", "2");
  EXPECT_EQ(spur([&] { s.bitmapschraffieren(&k); }), e.z);
  ASSERT_EQ(k.orte.size(), 12u);
  EXPECT_EQ(k.ebenen, 12);
  EXPECT_NEAR(k.orte[0][0], -0.01, 1e-12);
  EXPECT_NEAR(k.orte[0][1], 2.99, 1e-12);
  EXPECT_NEAR(k.orte[11][0], 7.99, 1e-12);
  EXPECT_NEAR(k.orte[11][1], 11.99, 1e-12);
  EXPECT_EQ(k.rx, k.orte[11][0]);  // left at the last tile
  EXPECT_EQ(kernzustand.ohnepolyclip, 1);
  EXPECT_EQ(myschraffghost.getanz(), 0);  // no clip polygon outlives the pattern

  // Negative height: rows from the upper edge 10.01001 downwards.
  Kachel n(4, -3);
  spur([&] { s.bitmapschraffieren(&n); });
  ASSERT_EQ(n.orte.size(), 12u);
  EXPECT_NEAR(n.orte[0][1], 10.01001 - 3, 1e-12);
  EXPECT_NEAR(n.orte[3][1], 1.01001 - 3, 1e-12);

  // Twice while drawing rubber bands; nothing without a picture or with an
  // empty one.
  Kachel g(4, 3);
  setzeghostmodus(true);
  spur([&] { s.bitmapschraffieren(&g); });
  setzeghostmodus(false);
  EXPECT_EQ(g.orte.size(), 24u);
  EXPECT_TRUE(spur([&] { s.bitmapschraffieren(nullptr); }).empty());
  Kachel leer(0, 3);
  spur([&] { s.bitmapschraffieren(&leer); });
  EXPECT_TRUE(leer.orte.empty());
}

TEST_F(Muster, NothingForNonPositiveSizesOrEmptyAreas) {
  tschraff s;
  fuelle(s, quadrat);
  tschraffsymbol sym = symbol(10, 10, {{0, 0, 10, 5}});
  tschraffsymbol ohnebreite = symbol(0, 10, {{0, 0, 10, 5}});
  tschraff leer;
  leer.init();
  tschraff zwei;
  fuelle(zwei, {{0, 0}, {10, 10}});
  const std::vector<std::pair<const char*, std::function<void()>>> faelle = {
      {"lines 0 apart", [&] { s.schraffieren(45, 0, 0); }},
      {"lines -1 apart", [&] { s.schraffieren(45, -1, 0); }},
      {"older lines 0 apart", [&] { s.schraffierenalt(45, 0, 0); }},
      {"characters on lines 0 apart", [&] { s.charschraffieren("x", 0, 0, 2, 0); }},
      {"characters 0 apart on lines", [&] { s.charschraffieren("x", 0, 2, 0, 0); }},
      {"random characters of density 0", [&] { s.charzufallsschraffieren("x", 0, 12); }},
      {"symbols on lines 0 apart", [&] { s.symbolschraffieren(sym, 2, 0, 0, 2, 0); }},
      {"symbol grid of 0.01 mm", [&] { s.symbolfuellen(sym, 0.01, 0); }},
      {"random symbols of density -1", [&] { s.symbolzufallsschraffieren(sym, 2, -1); }},
      {"a symbol without width", [&] { s.symbolfuellen(ohnebreite, 5, 0); }},
      {"no points", [&] { leer.schraffieren(45, 1, 0); }},
      {"two points", [&] { zwei.symbolfuellen(sym, 5, 0); }},
      {"a spacing wider than the area", [&] { s.schraffieren(0, 100, 50); }},
      {"an angle that is no number", [&] { s.schraffieren(NAN, 1, 0); }},
  };
  for (const auto& [name, f] : faelle) {
    Zeilen z = spur(f);
    Zeilen striche;
    for (const std::string& l : z)
      if (l == "positn" || l == "join" || l == "tcscen") striche.push_back(l);
    EXPECT_TRUE(striche.empty()) << name;
  }
  // The whole line family of 90 degrees in a huge world stays finite.
  tschraff riesig;
  fuelle(riesig, {{1e17, 1e17}, {1e17 + 1e3, 1e17}, {1e17 + 1e3, 1e17 + 1e3}});
  spur([&] { riesig.schraffieren(90, 1, 0); });
}

// An area reaching ~1e12 mm below the picture (a wind block whose base
// height came from a damaged file) is patterned only where the picture can
// show it: the picture holds 1000 x 1000 mm, widened by 5 % on each side.
TEST_F(Muster, PatternsOfHugeAreasWorkOnlyOverTheVisibleBox) {
  tschraff s;
  fuelle(s, {{100, 200}, {200, 200}, {200, -9.6e11}, {100, -9.6e11}});
  auto anzahl = [](const Zeilen& z, const std::string& was) { return std::count(z.begin(), z.end(), was); };
  auto imbild = [](const Zeilen& z) {
    for (const Segment& g : segmente(z))
      for (double y : {g.y1, g.y2})
        if (y < -51 - 3 || y > 1051 + 3) return false;
    return true;
  };
  for (double winkel : {0.0, 30.0, 60.0, 90.0}) {
    Zeilen z = spur([&] { s.schraffieren(winkel, 3, 0); });
    Zeilen a = spur([&] { s.schraffierenalt(winkel, 3, 0); });
    EXPECT_GT(anzahl(z, "positn"), 10) << winkel;  // the visible part is hatched
    // Some hundred lines over the visible 1100 x 255 mm instead of 3e11.
    EXPECT_LE(anzahl(z, "positn"), 1000) << winkel;
    EXPECT_LE(anzahl(a, "positn"), 1000) << winkel;
    if (winkel == 0.0) {
      EXPECT_TRUE(imbild(z));
    }
  }
  // Characters and symbols along lines, the symbol grid and picture tiles.
  tschraffsymbol sym = symbol(10, 10, {{0, 0, 10, 5}});
  EXPECT_LE(anzahl(spur([&] { s.charschraffieren("x", 0, 3, 3, 0); }), "tcscen"), 4000);
  EXPECT_LE(anzahl(spur([&] { s.symbolschraffieren(sym, 2, 45, 3, 3, 0); }), "positn"), 20000);
  EXPECT_LE(anzahl(spur([&] { s.symbolfuellen(sym, 3, 30); }), "positn"), 20000);
  // Random places are drawn over the whole area and only the visible ones
  // drawn: of 100000 over 1e12 mm hardly any.
  EXPECT_LE(anzahl(spur([&] { s.charzufallsschraffieren("x", 3, 12); }), "tcscen"), 10);
  EXPECT_LE(anzahl(spur([&] { s.symbolzufallsschraffieren(sym, 2, 3); }), "positn"), 10);
  Kachel k(4, 3);
  spur([&] { s.bitmapschraffieren(&k); });
  EXPECT_GT(k.orte.size(), 100u);
  EXPECT_LE(k.orte.size(), 25u * 420u);
  for (auto [x, y] : k.orte) EXPECT_GT(y, -60 - 3) << x;

  // However dense the pattern, a family stops at 20000 lines and a pattern
  // at 50000 characters or symbols.
  tschraff q;
  fuelle(q, quadrat);
  EXPECT_LE(anzahl(spur([&] { q.schraffieren(0, 1e-9, 0); }), "positn"), 20000);
  EXPECT_LE(anzahl(spur([&] { q.schraffierenalt(0, 1e-9, 0); }), "positn"), 20000);
  EXPECT_LE(anzahl(spur([&] { q.charschraffieren("x", 0, 1e-6, 1e-6, 0); }), "tcscen"), 50000);
  EXPECT_LE(anzahl(spur([&] { q.symbolschraffieren(sym, 2, 0, 1e-6, 1e-6, 0); }), "positn"), 50000);
}

// Two squares side by side, anywhere: at 45 degrees every line that leaves
// the left square through the common edge goes on in the right one.
TEST_F(Muster, NeighbouringAreasContinueEachOthersLines) {
  for (auto [x0, y0] : {std::pair{0.0, 0.0}, {3.7, 1.2}, {-13.1, 7.77}}) {
    tschraff a, b;
    fuelle(a, {{x0, y0}, {x0 + 10, y0}, {x0 + 10, y0 + 10}, {x0, y0 + 10}});
    fuelle(b, {{x0 + 10, y0}, {x0 + 20, y0}, {x0 + 20, y0 + 10}, {x0 + 10, y0 + 10}});
    std::vector<Segment> sa = segmente(spur([&] { a.schraffieren(45, 1.5, 0.3); }));
    std::vector<Segment> sb = segmente(spur([&] { b.schraffieren(45, 1.5, 0.3); }));
    int paare = 0;
    for (const Segment& p : sa) {
      if (std::abs(p.x2 - (x0 + 10)) > 1e-9 || p.y2 >= y0 + 10 - 1e-9) continue;
      bool gefunden = false;
      for (const Segment& q : sb) gefunden |= std::abs(q.x1 - p.x2) < 1e-9 && std::abs(q.y1 - p.y2) < 1e-9;
      EXPECT_TRUE(gefunden) << x0 << " " << p.y2;
      ++paare;
    }
    EXPECT_GE(paare, 5);
  }
}

// x drawn at 2 world units per mm, y at 1: on paper the lines keep their
// angle and lie 5 mm apart, through the origin, in both kinds of family.
TEST_F(Muster, UnequalScalesKeepAngleAndDistanceOnPaper) {
  const double pi = 3.14159265358979323846;
  spur([] { map(0, 2000, 0, 1000); });
  tschraff s;
  fuelle(s, {{0, 0}, {200, 0}, {200, 100}, {0, 100}});
  for (double grad : {30.0, 60.0, -20.0, -70.0}) {
    std::vector<Segment> g = segmente(spur([&] { s.schraffieren(grad, 5, 0); }));
    ASSERT_GE(g.size(), 10u) << grad;
    const double w = grad * pi / 180, nx = -std::sin(w), ny = std::cos(w);
    for (const Segment& t : g) {
      double x1 = t.x1 / 2, x2 = t.x2 / 2;  // paper mm
      EXPECT_NEAR(std::atan2(t.y2 - t.y1, x2 - x1), w, 1e-9) << grad;
      double abstand = nx * x1 + ny * t.y1;
      EXPECT_NEAR(abstand / 5, std::nearbyint(abstand / 5), 1e-9) << grad;
    }
  }
  // At 0 degrees the lines lie at y = k a - d.
  std::vector<Segment> g = segmente(spur([&] { s.schraffieren(0, 7, 2); }));
  ASSERT_FALSE(g.empty());
  for (const Segment& t : g) EXPECT_NEAR((t.y1 + 2) / 7, std::nearbyint((t.y1 + 2) / 7), 1e-12);
  // 135 and -45 degrees are the same family.
  EXPECT_EQ(spur([&] { s.schraffieren(135, 5, 0); }), spur([&] { s.schraffieren(-45, 5, 0); }));
}

TEST(Zufall, GeneratorSequence) {
  zufallssaat = 0;
  EXPECT_EQ(zufallszahl(), 1.0 / 4294967296.0);
  EXPECT_EQ(zufallssaat, 1u);
  EXPECT_EQ(zufallszahl(), 134775814.0 / 4294967296.0);
  zufallssaat = 0xFFFFFFFFu;  // wraps modulo 2^32
  double r = zufallszahl();
  EXPECT_EQ(zufallssaat, static_cast<uint32_t>(0xFFFFFFFFu * 134775813u + 1u));
  EXPECT_GE(r, 0.0);
  EXPECT_LT(r, 1.0);
}

// On the screen the device clip region clips the patterns. A character
// switches the device clip to the clip space while no clip polygon is
// active; characters straddling the outline must still be cut at it. A
// metafile records the same clip (Windows-font characters included), so
// its copy is cut at the outline too.
TEST(Schraffbildschirm, CharactersAreCutAtTheOutline) {
  programmordner = std::string(TVK_TEST_DATA) + "/../../resources/";
  for (bool metafile : {false, true})
    for (bool windows : {false, true}) {
      SCOPED_TRACE(std::string(metafile ? "metafile" : "screen") + (windows ? ", Windows font" : ", stroke font"));
      plat::Hdc dc = metafile ? plat::createMetafileDC(200, 200) : plat::createImageDC(200, 200);
      aktdc = dc;
      clientlinks = clientoben = 0;
      clientbreite = clienthoehe = 200;
      scrolloffsetx = scrolloffsety = 0;
      grundteiler = zoomteiler = 1.0;
      zeichnenaus = false;
      metafileaktiv = metafile;
      grinit("", geraet_bildschirm, false, 297.0, 200.0 / 12768.0);  // world units are pixels
      setwindowsschriften(windows);
      choosecharset(1);
      pspace(0, 1, 0, 1);
      map(0, 200, 0, 200);
      cspace(0, 1, 0, 1);
      setzestiftdirekt(0, 0, 0, 0.01f);
      tschraff s;
      fuelle(s, {{40, 40}, {160, 40}, {160, 160}, {40, 160}});
      for (int runde = 0; runde < 2; ++runde) {
        ctrmag(8);  // glyphs of about 25 pixels on lines about 21 pixels apart
        if (runde == 0)
          s.charschraffieren("X", 0, 0.5, 0.5, 0.1);
        else
          s.charzufallsschraffieren("X", 0.3, 8);
        int innen = 0, aussen = 0;
        for (int y = 0; y < 200; ++y)
          for (int x = 0; x < 200; ++x) {
            bool tinte = plat::getPixel(dc, x, y) != plat::rgb(255, 255, 255);
            if (x > 40 && x < 160 && y > 40 && y < 160)
              innen += tinte;
            else if (x < 38 || x > 162 || y < 38 || y > 162)
              aussen += tinte;
          }
        EXPECT_GT(innen, 500) << runde;
        EXPECT_EQ(aussen, 0) << runde;
        EXPECT_EQ(kernzustand.ohnepolyclip, 1);
      }
      setwindowsschriften(false);
      aktdc = nullptr;
      if (metafile) {
        // Every character of the copy carries its clip.
        std::string svg = plat::closeMetafileDC(dc).svg;
        size_t texte = 0;
        for (size_t at = svg.find("<text"); at != std::string::npos; at = svg.find("<text", at + 1)) {
          ++texte;
          EXPECT_NE(svg.substr(at, svg.find('>', at) - at).find("clip-path"), std::string::npos);
        }
        EXPECT_EQ(texte > 0, windows);
      } else {
        plat::deleteDC(dc);
      }
      metafileaktiv = false;
      stifteundregionenfreigeben();
      schriftslotsaufraeumen();
    }
}

namespace {

plat::ColorRef weiss = plat::rgb(255, 255, 255);

// A concave star of 2 x zacken points about (mx, my).
Punkte stern(double mx, double my, int zacken, double aussen, double innen) {
  Punkte p;
  for (int i = 0; i < 2 * zacken; ++i) {
    double w = 3.14159265358979323846 * i / zacken + 0.3, r = i % 2 ? innen : aussen;
    p.push_back({mx + r * std::cos(w), my + r * std::sin(w)});
  }
  return p;
}

}  // namespace

// Every pattern in a cell of its own: a concave star hatched, outlined and
// captioned. Written to testbilder/schraffmuster.png.
TEST(Schraffbild, JedesMuster) {
  programmordner = std::string(TVK_TEST_DATA) + "/../../resources/";
  const int breite = 1200, hoehe = 900;
  plat::Hdc dc = plat::createImageDC(breite, hoehe);
  aktdc = dc;
  clientlinks = clientoben = 0;
  clientbreite = breite;
  clienthoehe = hoehe;
  scrolloffsetx = scrolloffsety = 0;
  bildschirmbreite = 1920;
  bildschirmhoehe = 1080;
  grundteiler = zoomteiler = 12768.0 / hoehe;  // 3 pixels per world unit
  zeichnenaus = metafileaktiv = false;
  const auto farbenalt = farbtabelle;
  grinit("", geraet_bildschirm, false, 297.0, 1.0);
  pspace(0.0, 4.0 / 3.0, 0.0, 1.0);
  map(0, 400, 0, 300);
  cspace(0.0, 4.0 / 3.0, 0.0, 1.0);

  const tschraffsymbol dreieck = symbol(10, 10, {{0, 0, 10, 0}, {10, 0, 5, 9}, {5, 9, 0, 0}});
  const tschraffsymbol kreuz = symbol(10, 10, {{1, 1, 9, 9}, {1, 9, 9, 1}});
  struct Zelle {
    const char* name;
    std::function<void(tschraff&)> muster;
  };
  Kachel bild(14, 10);
  bild.zeichnen = [](double x, double y, double b, double h) {
    farbtabelle[7] = {120, 180, 240};
    tfillpoly p;
    initpoly(p);
    for (auto [px, py] : Punkte{{x + 1, y - h + 1}, {x + b - 1, y - h + 1}, {x + b - 1, y - 4}, {x + b / 2, y - 1},
                                {x + 1, y - 4}})
      addpoly(p, px, py);
    fuellepoly(p, 7);
    positn(x + 1, y - h + 1);
    join(x + b - 1, y - 4);
  };
  const std::vector<Zelle> zellen = {
      {"Linien 45", [](tschraff& s) { s.schraffieren(45, 3, 0); }},
      {"Linien 0 und 90",
       [](tschraff& s) {
         s.schraffieren(0, 4, 0);
         s.schraffieren(90, 4, 0);
       }},
      {"gestrichelt -30",
       [](tschraff& s) {
         setzestiftdirekt(160, 0, 0, 0.3f);
         s.schraffierenmitstrichel({1, -30, 2.0f, 4, 0});
       }},
      {"alt 60", [](tschraff& s) { s.schraffierenalt(60, 4, 0); }},
      {"Zeichen", [](tschraff& s) {
         ctrmag(40);
         s.charschraffieren("+", 20, 6, 6, 0);
       }},
      {"Zufallszeichen", [](tschraff& s) { s.charzufallsschraffieren("x", 8, 60); }},
      {"Symbole", [&](tschraff& s) { s.symbolschraffieren(dreieck, 4, 0, 7, 7, 0); }},
      {"Symbolraster 30", [&](tschraff& s) { s.symbolfuellen(kreuz, 6, 30); }},
      {"Zufallssymbole", [&](tschraff& s) { s.symbolzufallsschraffieren(dreieck, 5, 9); }},
      {"Bild", [&](tschraff& s) { s.bitmapschraffieren(&bild); }},
      {"Farbe", [](tschraff& s) { s.farbfuellendirekt(250, 200, 60); }},
      {"klein gestrichelt",
       [](tschraff& s) {
         setzestiftdirekt(0, 0, 160, 0.3f);
         s.schraffierenmitstrichelklein(0.5, {2, 75, 4.0f, 6, 0});
       }},
  };
  std::vector<std::pair<tschraff, Punkte>> flaechen;
  for (size_t i = 0; i < zellen.size(); ++i) {
    double x0 = 100.0 * (i % 4), y0 = 200.0 - 100.0 * (i / 4);
    Punkte p = stern(x0 + 50, y0 + 55, 5, 42, 18);
    tschraff s;
    fuelle(s, p);
    setzestiftdirekt(0, 0, 0, 0.2f);
    setstrichelung(0, 5.0);
    zellen[i].muster(s);
    setzestiftdirekt(0, 0, 0, 0.35f);
    setstrichelung(0, 5.0);
    s.umrahmen();
    ctrmag(30);
    positn(x0 + 3, y0 + 3);
    typecs(zellen[i].name, 1);
    flaechen.push_back({s, p});
  }
  std::filesystem::create_directories(TVK_TEST_OUTPUT);
  EXPECT_TRUE(plat::saveDCImage(dc, std::string(TVK_TEST_OUTPUT) + "/schraffmuster.png"));

  // Each pattern left ink inside its star and none outside it (beyond the
  // outline's stroke and the characters' half size), nor in the captions' cells.
  for (size_t i = 0; i < flaechen.size(); ++i) {
    tschraff& s = flaechen[i].first;
    int innen = 0, aussen = 0;
    for (int py = 0; py < hoehe; py += 2)
      for (int px = 0; px < breite; px += 2) {
        double wx = px / 3.0, wy = (hoehe - py) / 3.0;
        double x0 = 100.0 * (i % 4), y0 = 200.0 - 100.0 * (i / 4);
        if (wx < x0 || wx >= x0 + 100 || wy < y0 + 12 || wy >= y0 + 100) continue;
        bool tinte = plat::getPixel(dc, px, py) != weiss;
        if (s.punktistdrin(wx, wy, false) && s.calcpunktabstand(wx, wy) > 2)
          innen += tinte;
        else if (!s.punktistdrin(wx, wy, false) && s.calcpunktabstand(wx, wy) > 3)
          aussen += tinte;
      }
    EXPECT_GT(innen, 40) << zellen[i].name;
    EXPECT_EQ(aussen, 0) << zellen[i].name;
  }
  farbtabelle = farbenalt;
  aktdc = nullptr;
  plat::deleteDC(dc);
  stifteundregionenfreigeben();
  schriftslotsaufraeumen();
}
