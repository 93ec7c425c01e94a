#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/dc.h"

using namespace plat;

namespace {
constexpr ColorRef kWhite = rgb(255, 255, 255);
constexpr ColorRef kRed = rgb(255, 0, 0);

int countColor(Hdc dc, ColorRef c) {
  int n = 0;
  for (int y = 0; y < dcHeight(dc); ++y)
    for (int x = 0; x < dcWidth(dc); ++x) n += getPixel(dc, x, y) == c;
  return n;
}
}  // namespace

TEST(Dc, ThinLinesLeaveOutTheirEndPixel) {
  Hdc dc = createImageDC(20, 10);
  Hpen pen = createPen(PS_SOLID, 1, kRed);
  Hpen old = selectObject(dc, pen);
  moveToEx(dc, 2, 5);
  lineTo(dc, 12, 5);
  EXPECT_EQ(getPixel(dc, 2, 5), kRed);
  EXPECT_EQ(getPixel(dc, 11, 5), kRed);
  EXPECT_EQ(getPixel(dc, 12, 5), kWhite);
  EXPECT_EQ(countColor(dc, kRed), 10);
  EXPECT_FALSE(deleteObject(pen));  // still selected
  selectObject(dc, old);
  EXPECT_TRUE(deleteObject(pen));
  deleteDC(dc);
}

// A polyline is the same picture as its lines drawn one by one, with repeated
// points and in XOR, and leaves the current point on its last point. A wide
// pen may differ where its lines overlap, at the corners of this path: the
// polyline's edge there is smoothed once, not once per line.
TEST(Dc, PolylineDrawsAsItsLinesOneByOne) {
  const std::vector<Point> punkte = {{5, 5}, {60, 8}, {60, 8}, {70, 40}, {30, 45}, {20, 20}, {40, 25}};
  auto bild = [&](int breite, bool xorart, bool einzeln) {
    Hdc dc = createImageDC(80, 50);
    Hpen pen = createPen(PS_SOLID, breite, rgb(0, 0, 160));
    Hgdiobj alt = selectObject(dc, pen);
    if (xorart) setROP2(dc, R2_NOTXORPEN);
    if (einzeln) {
      moveToEx(dc, punkte[0].x, punkte[0].y);
      for (size_t i = 1; i < punkte.size(); ++i) lineTo(dc, punkte[i].x, punkte[i].y);
    } else {
      EXPECT_TRUE(polyline(dc, punkte));
    }
    Point wo;
    moveToEx(dc, 0, 0, &wo);
    EXPECT_EQ(wo.x, 40);
    EXPECT_EQ(wo.y, 25);
    std::vector<ColorRef> v;
    for (int y = 0; y < 50; ++y)
      for (int x = 0; x < 80; ++x) v.push_back(getPixel(dc, x, y));
    selectObject(dc, alt);
    deleteObject(pen);
    deleteDC(dc);
    return v;
  };
  for (bool xorart : {false, true}) EXPECT_EQ(bild(1, xorart, false), bild(1, xorart, true)) << xorart;
  EXPECT_EQ(bild(3, true, false), bild(3, true, true));
  const std::vector<ColorRef> breit = bild(3, false, false), breiteinzeln = bild(3, false, true);
  int anders = 0, tinte = 0;
  for (size_t i = 0; i < breit.size(); ++i) {
    tinte += breit[i] != kWhite;
    if (breit[i] == breiteinzeln[i]) continue;
    ++anders;
    int x = int(i % 80), y = int(i / 80), naechste = 1 << 30;
    for (const Point& p : punkte) naechste = std::min(naechste, (x - p.x) * (x - p.x) + (y - p.y) * (y - p.y));
    EXPECT_LE(naechste, 36) << x << ", " << y;  // within two widths of a corner
  }
  EXPECT_GT(tinte, 300);
}

TEST(Dc, XorDrawingTwiceRestoresThePicture) {
  Hdc dc = createImageDC(20, 20);
  Hpen pen = createPen(PS_SOLID, 1, rgb(0, 0, 0));
  selectObject(dc, pen);
  setROP2(dc, R2_NOTXORPEN);
  for (int pass = 0; pass < 2; ++pass) {
    moveToEx(dc, 1, 1);
    lineTo(dc, 15, 12);
  }
  EXPECT_EQ(countColor(dc, kWhite), 400);
  deleteDC(dc);
  deleteObject(pen);
}

TEST(Dc, PolygonFillAndClipRegion) {
  Hdc dc = createImageDC(40, 40);
  Hbrush brush = createSolidBrush(kRed);
  Hpen none = createPen(PS_NULL, 0, 0);
  selectObject(dc, brush);
  selectObject(dc, none);
  Hrgn clip = createRectRgn(0, 0, 20, 40);
  EXPECT_EQ(selectClipRgn(dc, clip), 1);
  deleteObject(clip);  // the context keeps its own copy
  Point square[4] = {{5, 5}, {35, 5}, {35, 35}, {5, 35}};
  polygon(dc, square, 4);
  EXPECT_EQ(getPixel(dc, 10, 10), kRed);
  EXPECT_EQ(getPixel(dc, 25, 10), kWhite);  // clipped away
  selectClipRgn(dc, nullptr);
  Hdc dc2 = createImageDC(40, 40);
  // Two overlapping rectangles in one polygon: the overlap is empty with the
  // alternate rule and filled with the winding rule.
  Point twice[8] = {{0, 0}, {20, 0}, {20, 20}, {0, 20}, {0, 0}, {20, 0}, {20, 20}, {0, 20}};
  selectObject(dc2, brush);
  selectObject(dc2, none);
  setPolyFillMode(dc2, WINDING);
  polygon(dc2, twice, 8);
  EXPECT_EQ(getPixel(dc2, 10, 10), kRed);
  deleteDC(dc);
  deleteDC(dc2);
  deleteObject(brush);
  deleteObject(none);
}

TEST(Dc, FontsMeasureAndTurn) {
  Hdc dc = createImageDC(200, 200);
  LogFont lf;
  lf.lfHeight = 40;
  lf.lfFaceName = "Arial";
  Hfont f = createFontIndirect(lf);
  selectObject(dc, f);
  TextMetric tm;
  ASSERT_TRUE(getTextMetrics(dc, tm));
  EXPECT_NEAR(tm.tmHeight, 40, 2);  // a positive height is the cell height
  Size wide = getTextExtent(dc, "WWWW");
  Size narrow = getTextExtent(dc, "iiii");
  EXPECT_GT(wide.cx, narrow.cx);
  EXPECT_EQ(getCharWidth(dc, 'W') * 4, wide.cx);
  setBkMode(dc, TRANSPARENT);
  textOut(dc, 10, 10, "H");
  // The cell's top-left is the reference point: ink lies below and right of it.
  int ink = 0;
  for (int y = 10; y < 50; ++y)
    for (int x = 10; x < 40; ++x) ink += getPixel(dc, x, y) != kWhite;
  EXPECT_GT(ink, 20);
  EXPECT_EQ(countColor(dc, kWhite) + ink, 200 * 200);

  // Turned by 90 degrees the text runs upwards from the reference point.
  Hdc up = createImageDC(200, 200);
  lf.lfEscapement = 900;
  Hfont turned = createFontIndirect(lf);
  selectObject(up, turned);
  setBkMode(up, TRANSPARENT);
  textOut(up, 100, 150, "HHHH");
  int above = 0, below = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x)
      if (getPixel(up, x, y) != kWhite) (y < 150 ? above : below)++;
  EXPECT_GT(above, 50);
  EXPECT_EQ(below, 0);
  deleteDC(dc);
  deleteDC(up);
  deleteObject(f);
  deleteObject(turned);
}

TEST(Dc, SymbolFaceShowsGreekLetters) {
  Hdc dc = createImageDC(10, 10);
  LogFont lf;
  lf.lfHeight = 20;
  lf.lfFaceName = "Symbol";
  Hfont f = createFontIndirect(lf);
  selectObject(dc, f);
  // The Greek letters come from the face the sheet's text is set in.
  LogFont plain = lf;
  plain.lfFaceName = "Arial";
  Hdc ref = createImageDC(10, 10);
  Hfont g = createFontIndirect(plain);
  selectObject(ref, g);
  EXPECT_EQ(getTextExtent(dc, "b").cx, getTextExtent(ref, "β").cx);
  deleteDC(dc);
  deleteDC(ref);
  deleteObject(f);
  deleteObject(g);
}

namespace {
std::vector<ColorRef> pixels(Hdc dc) {
  std::vector<ColorRef> v;
  for (int y = 0; y < dcHeight(dc); ++y)
    for (int x = 0; x < dcWidth(dc); ++x) v.push_back(getPixel(dc, x, y));
  return v;
}
// Ink outside the rectangle [l, r) x [t, b).
int inkOutside(Hdc dc, int l, int t, int r, int b) {
  int n = 0;
  for (int y = 0; y < dcHeight(dc); ++y)
    for (int x = 0; x < dcWidth(dc); ++x)
      if ((x < l || x >= r || y < t || y >= b) && getPixel(dc, x, y) != kWhite) ++n;
  return n;
}
}  // namespace

// The clip in effect for a drawing is the one selected last, however often
// clips were switched without drawing in between.
TEST(Dc, DrawingTakesTheClipSelectedLast) {
  struct Fall {
    const char* name;
    std::vector<int> folge;  // region numbers selected in turn, -1: none; the last one counts
    bool zwischendurchzeichnen;
  };
  const Rect regionen[] = {{0, 0, 10, 40}, {20, 0, 30, 40}};
  const Fall faelle[] = {
      {"A then B", {0, 1}, false},         {"A then none", {0, -1}, false}, {"A, none, A", {0, -1, 0}, false},
      {"A, B, A drawn between", {0, 1, 0}, true}, {"none, A", {-1, 0}, true},
  };
  for (const Fall& f : faelle) {
    Hdc dc = createImageDC(40, 40);
    Hbrush rot = createSolidBrush(kRed);
    Hpen keiner = createPen(PS_NULL, 0, 0);
    selectObject(dc, rot);
    selectObject(dc, keiner);
    Point punkt[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int r : f.folge) {
      if (r < 0) {
        selectClipRgn(dc, nullptr);
      } else {
        Hrgn g = createRectRgn(regionen[r].left, regionen[r].top, regionen[r].right, regionen[r].bottom);
        selectClipRgn(dc, g);
        deleteObject(g);
      }
      if (f.zwischendurchzeichnen) polygon(dc, punkt, 4);
    }
    Hbrush weiss = createSolidBrush(kWhite);
    fillRect(dc, {0, 0, 40, 40}, weiss);  // whatever was drawn between goes
    Point quadrat[4] = {{0, 0}, {40, 0}, {40, 40}, {0, 40}};
    polygon(dc, quadrat, 4);
    const int letzte = f.folge.back();
    for (int x : {5, 15, 25, 35}) {
      const bool drin = letzte < 0 || (x >= regionen[letzte].left && x < regionen[letzte].right);
      EXPECT_EQ(getPixel(dc, x, 20), drin ? kRed : kWhite) << f.name << " x " << x;
    }
    deleteDC(dc);
    deleteObject(rot);
    deleteObject(weiss);
    deleteObject(keiner);
  }
}

// A clipped text is cut at its rectangle, straight and turned; a rectangle
// around the whole text changes none of its pixels.
TEST(Dc, ClippedTextsAreCutAtTheirRectangleOnly) {
  for (int winkel : {0, 300}) {
    auto bild = [&](const Rect* r, const Rect* region) {
      Hdc dc = createImageDC(160, 120);
      LogFont lf;
      lf.lfHeight = -24;
      lf.lfEscapement = winkel;
      lf.lfFaceName = "Arial";
      Hfont f = createFontIndirect(lf);
      Hgdiobj alt = selectObject(dc, f);
      if (region) {
        Hrgn g = createRectRgn(region->left, region->top, region->right, region->bottom);
        selectClipRgn(dc, g);
        deleteObject(g);
      }
      setBkMode(dc, TRANSPARENT);
      const std::string text = "Wg|Qy";
      std::vector<double> origins;
      for (size_t i = 0; i < text.size(); ++i) origins.push_back(15.0 * double(i));
      extTextOutRun(dc, 30.5, 60.25, r ? uint32_t(ETO_CLIPPED) : 0u, r, text, origins);
      selectObject(dc, alt);
      deleteObject(f);
      return dc;
    };
    const Rect weit{0, 0, 160, 120}, eng{40, 50, 70, 75}, region{0, 0, 160, 70};
    Hdc frei = bild(nullptr, nullptr), umfasst = bild(&weit, nullptr), geschnitten = bild(&eng, nullptr);
    EXPECT_GT(inkOutside(frei, eng.left, eng.top, eng.right, eng.bottom), 50) << winkel;
    EXPECT_EQ(pixels(umfasst), pixels(frei)) << winkel;
    EXPECT_EQ(inkOutside(geschnitten, eng.left, eng.top, eng.right, eng.bottom), 0) << winkel;
    EXPECT_GT(inkOutside(geschnitten, 0, 0, 0, 0), 20) << winkel;
    // Within the context's clip region the rectangle still cuts to the region.
    Hdc beides = bild(&weit, &region);
    EXPECT_EQ(inkOutside(beides, region.left, region.top, region.right, region.bottom), 0) << winkel;
    EXPECT_GT(inkOutside(beides, 0, 0, 0, 0), 20) << winkel;
    for (Hdc dc : {frei, umfasst, geschnitten, beides}) deleteDC(dc);
  }
}

// A text leaves the pen and the place of what is drawn after it as they
// were: straight and turned, on a white box or none, a clipped text and a
// text with a character its font lacks, drawn before or after a wide line
// elsewhere, gives the same picture.
TEST(Dc, TextLeavesPenAndPlaceOfLaterDrawings) {
  struct Fall {
    int winkel;
    bool deckend, geschnitten;
    std::string text;
  };
  const Fall faelle[] = {{0, false, false, "Wg|Qy"},  {300, false, false, "Wg|Qy"}, {0, true, false, "Wg|Qy"},
                         {0, false, true, "Wg|Qy"},   {0, false, false, "W\xF0\x9F\x98\x80y"}};
  for (const Fall& f : faelle) {
    auto bild = [&](bool linieerst) {
      Hdc dc = createImageDC(200, 120);
      LogFont lf;
      lf.lfHeight = -20;
      lf.lfEscapement = f.winkel;
      lf.lfFaceName = "Arial";
      Hfont font = createFontIndirect(lf);
      Hgdiobj altfont = selectObject(dc, font);
      Hpen pen = createPen(PS_SOLID, 5, kRed);
      Hgdiobj altpen = selectObject(dc, pen);
      setTextColor(dc, rgb(0, 0, 160));
      setBkMode(dc, f.deckend ? OPAQUE : TRANSPARENT);
      auto linie = [&] {
        moveToEx(dc, 20, 100);
        lineTo(dc, 180, 104);
      };
      if (linieerst) linie();
      std::vector<double> origins;
      for (size_t i = 0; i < f.text.size(); ++i) origins.push_back(14.0 * double(i));
      const Rect r{0, 0, 200, 70};
      extTextOutRun(dc, 30.5, 40.25, f.geschnitten ? uint32_t(ETO_CLIPPED) : 0u, f.geschnitten ? &r : nullptr,
                    f.text, origins);
      if (!linieerst) linie();
      selectObject(dc, altpen);
      selectObject(dc, altfont);
      deleteObject(pen);
      deleteObject(font);
      return dc;
    };
    Hdc vorher = bild(true), nachher = bild(false);
    EXPECT_GT(countColor(vorher, kRed), 500) << f.winkel << f.text;
    EXPECT_EQ(pixels(nachher), pixels(vorher)) << f.winkel << " " << f.deckend << f.geschnitten << f.text;
    deleteDC(vorher);
    deleteDC(nachher);
  }
}
