// Left-button editing driven by mouse messages to a host window: selection
// by click and rubber band, moving, scaling and turning by the grips, node
// drags, snapping, and drawing every kind of object, each checked on the
// objects and on undo and redo.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

#include "dialogs/statusbar.h"
#include "dialogskript.h"
#include "minicad/mincad.h"
#include "minicadtest.h"
#include "platform/bitmap.h"
#include "platform/dc.h"
#include "platform/system.h"
#include "platform/window.h"
#include "plot/kern.h"
#include "plot/texte.h"
#include "util/globale.h"
#include "util/schriftslots.h"
#include "util/stifte.h"

using namespace minicadtest;
using namespace plat;

namespace {

tmincad* g_editor = nullptr;
// What the host draws under the editor's drawing (none unless a test sets it).
std::function<void(Hdc)> g_hostgrafik;

LResult hostproc(Hwnd w, uint32_t msg, WParam wp, LParam lp) {
  const int x = static_cast<int16_t>(loword(static_cast<uintptr_t>(lp)));
  const int y = static_cast<int16_t>(hiword(static_cast<uintptr_t>(lp)));
  if (g_editor) {
    switch (msg) {
      case WM_LBUTTONDOWN: return g_editor->wmlbuttondown(x, y) ? 1 : 0;
      case WM_LBUTTONUP: return g_editor->wmlbuttonup(x, y) ? 1 : 0;
      case WM_MOUSEMOVE: return g_editor->wmmousemove(x, y) ? 1 : 0;
      case WM_KEYDOWN:
        // As the sheet: Esc and F2 paint it again, the editor has the other keys.
        if (wp == VK_ESCAPE || wp == VK_F2) {
          invalidateRect(w, true);
          return 0;
        }
        return g_editor->wmkeydown(uint32_t(wp), 0) ? 1 : 0;
      case WM_PAINT:
        if (Hdc dc = beginPaint(w)) {
          if (g_hostgrafik) g_hostgrafik(dc);
          const Hdc alt = aktdc;
          aktdc = dc;
          g_editor->paint(1);
          aktdc = alt;
          endPaint(w, dc);
        }
        return 0;
      default: break;
    }
  }
  return defWindowProc(w, msg, wp, lp);
}

class Maus : public Fenstereditor {
 protected:
  void SetUp() override {
    Editor::SetUp();
    grundteiler = zoomteiler = 1.0;
    oeffnen("Maus", true, hostproc);
    // Model 0..99.75 x 0..49.875 on 798 x 399 pixels: one pixel is 0.125.
    m->initgrundwerte("", 0, 0, 0, 99.75, 49.875, 0, 0, 0.0625, 0.03125, 1.0, 1.0, 210, 297, 0, false);
    m->setzeartcad(MCbewegen_);
    g_editor = m.get();
  }

  void TearDown() override {
    g_editor = nullptr;
    g_hostgrafik = nullptr;
    Fenstereditor::TearDown();
  }

  int32_t px(double x) const { return m->pixelausmodellx(x); }
  int32_t py(double y) const { return m->pixelausmodelly(y); }
  bool sende(uint32_t msg, int32_t x, int32_t y) {
    return sendMessage(haupt, msg, msg == WM_MOUSEMOVE ? WParam(0) : WParam(MK_LBUTTON), makelparam(x, y)) != 0;
  }
  bool druecke(double x, double y) { return sende(WM_LBUTTONDOWN, px(x), py(y)); }
  bool ziehe(double x, double y) { return sende(WM_MOUSEMOVE, px(x), py(y)); }
  bool lasse(double x, double y) { return sende(WM_LBUTTONUP, px(x), py(y)); }
  void klick(double x, double y) {
    druecke(x, y);
    lasse(x, y);
  }
  // Press, move in steps, release at the end.
  void zug(double x1, double y1, double x2, double y2) {
    druecke(x1, y1);
    for (int k = 1; k <= 4; ++k) ziehe(x1 + (x2 - x1) * k / 4, y1 + (y2 - y1) * k / 4);
    lasse(x2, y2);
  }
  bool undo() { return m->undoausfuehren(); }
  bool redo() { return m->redoausfuehren(); }
  std::vector<int32_t> ausgewaehlt() {
    std::vector<int32_t> r;
    for (int32_t i = 0; i < m->CObjektliste->Count(); ++i)
      if (o(i).janein == 1) r.push_back(i);
    return r;
  }
  void linienende(int32_t i, double x1, double y1, double x2, double y2) {
    ASSERT_TRUE(o(i).istlinie());
    EXPECT_NEAR(o(i).linie->x1, x1, 1e-9);
    EXPECT_NEAR(o(i).linie->y1, y1, 1e-9);
    EXPECT_NEAR(o(i).linie->x2, x2, 1e-9);
    EXPECT_NEAR(o(i).linie->y2, y2, 1e-9);
  }
};

using V = std::vector<int32_t>;

TEST_F(Maus, ClickAndRubberBandSelection) {
  linie(*m, 10, 10, 30, 10, 1);
  linie(*m, 50, 20, 70, 20, 2);
  linie(*m, 10, 40, 20, 45, 1);

  klick(20, 10);
  EXPECT_EQ(ausgewaehlt(), V{0});
  EXPECT_EQ(m->KNobjektnr, 1);
  // A plain click on another object outside the selection only clears it;
  // a second click selects that object.
  klick(60, 20);
  EXPECT_EQ(ausgewaehlt(), V{});
  EXPECT_FALSE(m->getes_ist_was_selektiert());
  klick(60, 20);
  EXPECT_EQ(ausgewaehlt(), V{1});
  // With the drawing key a click adds an object, and a click on a selected
  // one removes only that one.
  setKeyState(VK_LSHIFT, true);
  klick(20, 10);
  EXPECT_EQ(ausgewaehlt(), (V{0, 1}));
  klick(60, 20);
  EXPECT_EQ(ausgewaehlt(), V{0});
  setKeyState(VK_LSHIFT, false);
  klick(90, 45);
  EXPECT_EQ(ausgewaehlt(), V{});

  // The rubber band takes what lies wholly inside, on the selection layer.
  zug(5, 5, 75, 30);
  EXPECT_EQ(ausgewaehlt(), (V{0, 1}));
  EXPECT_TRUE(m->getes_ist_was_selektiert());
  klick(90, 45);
  m->aktu_auswahlebene = 2;
  zug(5, 5, 75, 30);
  EXPECT_EQ(ausgewaehlt(), V{1});
  klick(90, 45);
  m->aktu_auswahlebene = 0;

  // Without "CAD ohne Shifttaste" a drag on empty paper does nothing until
  // the drawing key is held.
  m->ohneshifttaste = 6;
  EXPECT_FALSE(druecke(5, 5));
  ziehe(75, 30);
  lasse(75, 30);
  EXPECT_EQ(ausgewaehlt(), V{});
  setKeyState(VK_LSHIFT, true);
  zug(5, 5, 75, 30);
  EXPECT_EQ(ausgewaehlt(), (V{0, 1}));
  // No click selection changed the drawing or its undo list.
  EXPECT_EQ(m->CUndoliste->Count(), 0);
}

TEST_F(Maus, MoveWithAxisRestrictionAndUndo) {
  linie(*m, 10, 10, 30, 10, 1);
  linie(*m, 50, 20, 70, 20, 1);
  zug(5, 5, 75, 30);
  ASSERT_EQ(ausgewaehlt(), (V{0, 1}));

  // The X key at button down keeps the whole move horizontal, also after it
  // is let go.
  setKeyState('X', true);
  druecke(40, 15);
  ziehe(44, 18);
  setKeyState('X', false);
  ziehe(48, 25);
  lasse(48, 25);
  linienende(0, 18, 10, 38, 10);
  linienende(1, 58, 20, 78, 20);
  EXPECT_FALSE(m->objektesave);
  ASSERT_EQ(m->CUndoliste->Count(), 1);

  // The Y key keeps it vertical; a free move follows the mouse.
  setKeyState('Y', true);
  zug(40, 15, 45, 17);
  setKeyState('Y', false);
  linienende(0, 18, 12, 38, 12);
  zug(40, 15, 41, 14);
  linienende(0, 19, 11, 39, 11);
  linienende(1, 59, 21, 79, 21);
  // A click inside the selection without moving is no step.
  klick(40, 15);
  EXPECT_EQ(m->CUndoliste->Count(), 3);

  ASSERT_TRUE(undo());
  linienende(0, 18, 12, 38, 12);
  ASSERT_TRUE(undo());
  ASSERT_TRUE(undo());
  linienende(0, 10, 10, 30, 10);
  linienende(1, 50, 20, 70, 20);
  ASSERT_TRUE(redo());
  linienende(1, 58, 20, 78, 20);

  // With the raster on the move goes in raster steps.
  m->mitraster = 5;
  m->xraster = m->yraster = 2.0;
  m->getpaint_sel_umriss(false);
  zug(40, 16, 43.25, 16.875);
  linienende(0, 22, 10, 42, 10);
}

// Grip k and the pixel offset from its reference point that lies inside its box.
struct Griff {
  int32_t nr, dx, dy;
};

TEST_F(Maus, ScaleByEachGripAndUndo) {
  const Griff griffe[] = {{1, -4, 4}, {2, -4, -4}, {3, 4, -4}, {4, 4, 4},
                          {5, 0, 4},  {6, -4, 0},  {7, 0, -4}, {8, 4, 0}};
  for (bool taste : {false, true}) {
    for (const Griff& g : griffe) {
      SCOPED_TRACE("grip " + std::to_string(g.nr) + (taste ? " with the drawing key" : ""));
      m->nullsetzen();
      linie(*m, 20, 10, 40, 20, 1);
      klick(30, 15);
      ASSERT_EQ(ausgewaehlt(), V{0});
      const double x1 = m->xsel1, x2 = m->xsel2, y1 = m->ysel1, y2 = m->ysel2;
      const double xm = (x1 + x2) / 2, ym = (y1 + y2) / 2;
      const double rx[9] = {x1, x1, x2, x2, xm, x1, xm, x2};
      const double ry[9] = {y1, y2, y2, y1, y1, ym, y2, ym};
      const double kx[9] = {x2, x2, x1, x1, xm, x2, xm, x1};
      const double ky[9] = {y2, y1, y1, y2, y2, ym, y1, ym};
      const int32_t sx = px(rx[g.nr - 1]) + g.dx, sy = py(ry[g.nr - 1]) + g.dy;
      if (taste) setKeyState(VK_LSHIFT, true);
      sende(WM_MOUSEMOVE, sx, sy);
      EXPECT_EQ(m->MoveSelKn_Move, g.nr);
      sende(WM_LBUTTONDOWN, sx, sy);
      EXPECT_EQ(m->MoveSelKn, g.nr);
      // 40 pixels right and 16 up: 5 and 2 model units.
      for (int k = 1; k <= 4; ++k) sende(WM_MOUSEMOVE, sx + 10 * k, sy - 4 * k);
      sende(WM_LBUTTONUP, sx + 40, sy - 16);
      setKeyState(VK_LSHIFT, false);
      const double mx = m->modellxauspixel(sx + 40), my = m->modellyauspixel(sy - 16);
      // The dragged sides follow the mouse; grips 5, 7 and 6, 8 keep the other axis.
      double fx = 1, fy = 1;
      if (g.nr != 5 && g.nr != 7) fx = (mx - kx[g.nr - 1]) / (rx[g.nr - 1] - kx[g.nr - 1]);
      if (g.nr != 6 && g.nr != 8) fy = (my - ky[g.nr - 1]) / (ry[g.nr - 1] - ky[g.nr - 1]);
      if (taste && g.nr <= 4) fy = fx;
      const double kxg = kx[g.nr - 1], kyg = ky[g.nr - 1];
      linienende(0, kxg + fx * (20 - kxg), kyg + fy * (10 - kyg), kxg + fx * (40 - kxg), kyg + fy * (20 - kyg));
      EXPECT_EQ(m->MoveSelKn, -1);
      ASSERT_EQ(m->CUndoliste->Count(), 1);
      ASSERT_TRUE(undo());
      EXPECT_NEAR(o(0).linie->x1, 20, 1e-9);
      EXPECT_NEAR(o(0).linie->y1, 10, 1e-9);
      EXPECT_NEAR(o(0).linie->x2, 40, 1e-9);
      EXPECT_NEAR(o(0).linie->y2, 20, 1e-9);
      m->allesdeselektieren();
    }
  }
}

TEST_F(Maus, RotateByTheGripAndUndo) {
  linie(*m, 20, 10, 40, 20, 1);
  klick(30, 15);
  const double xm = (m->xsel1 + m->xsel2) / 2, ym = (m->ysel1 + m->ysel2) / 2;
  const int32_t sx = px(xm), sy = py(m->ysel1) + 20;
  sende(WM_MOUSEMOVE, sx, sy);
  EXPECT_EQ(m->MoveSelKn_Move, 9);
  sende(WM_LBUTTONDOWN, sx, sy);
  ASSERT_EQ(m->MoveSelKn, 9);
  // Round to the right of the centre: a quarter turn to the left.
  sende(WM_MOUSEMOVE, px(xm + 10), py(ym - 10));
  sende(WM_MOUSEMOVE, px(xm + 20), py(ym));
  sende(WM_LBUTTONUP, px(xm + 20), py(ym));
  const double a = std::atan2(m->modellyauspixel(py(ym)) - ym, m->modellxauspixel(px(xm + 20)) - xm) +
                   std::numbers::pi / 2;
  auto gedreht = [&](double x, double y, double& gx, double& gy) {
    gx = xm + std::cos(a) * (x - xm) - std::sin(a) * (y - ym);
    gy = ym + std::sin(a) * (x - xm) + std::cos(a) * (y - ym);
  };
  double gx1, gy1, gx2, gy2;
  gedreht(20, 10, gx1, gy1);
  gedreht(40, 20, gx2, gy2);
  EXPECT_NEAR(a, std::numbers::pi / 2, 0.02);
  EXPECT_NEAR(o(0).linie->x1, gx1, 1e-6);
  EXPECT_NEAR(o(0).linie->y1, gy1, 1e-6);
  EXPECT_NEAR(o(0).linie->x2, gx2, 1e-6);
  EXPECT_NEAR(o(0).linie->y2, gy2, 1e-6);
  ASSERT_EQ(m->CUndoliste->Count(), 1);
  EXPECT_NEAR(m->CUndoliste->last()->x3, a, 1e-9);
  ASSERT_TRUE(undo());
  linienende(0, 20, 10, 40, 20);
  ASSERT_TRUE(redo());
  EXPECT_NEAR(o(0).linie->x2, gx2, 1e-6);
  ASSERT_TRUE(undo());

  // Round and back: released straight below the centre the turn is 0.
  m->getpaint_sel_umriss(false);
  sende(WM_MOUSEMOVE, sx, sy);
  sende(WM_LBUTTONDOWN, sx, sy);
  sende(WM_MOUSEMOVE, px(xm + 20), py(ym));
  sende(WM_MOUSEMOVE, px(xm), py(ym - 30));
  sende(WM_LBUTTONUP, px(xm), py(ym - 30));
  EXPECT_NEAR(m->CUndoliste->last()->x3, 0.0, 1e-9);
  EXPECT_NEAR(o(0).linie->x1, 20, 1e-6);
  EXPECT_NEAR(o(0).linie->y2, 20, 1e-6);
}

TEST_F(Maus, NodeDragWithSnapAndUndo) {
  linie(*m, 10, 10, 30, 10, 1);
  linie(*m, 50, 20, 70, 20, 1);
  m->setzeartcad(MCknotmove_);
  // A drag on a node of an object that is not selected does nothing; the
  // first click selects.
  zug(30, 10, 35, 15);
  linienende(0, 10, 10, 30, 10);
  EXPECT_EQ(ausgewaehlt(), V{0});
  zug(30, 10, 35, 15);
  linienende(0, 10, 10, 35, 15);
  EXPECT_EQ(m->KNobjektnr, 1);
  EXPECT_EQ(m->KNknotnr, 2);
  ASSERT_EQ(m->CUndoliste->Count(), 1);

  // With snapping on the node jumps onto the other line's end.
  m->einfangen = true;
  zug(35, 15, 50.5, 20.25);
  linienende(0, 10, 10, 50, 20);
  // Raster on, snapping off: the node lands on the raster.
  m->einfangen = false;
  m->mitraster = 5;
  m->xraster = 1.0;
  m->yraster = 0.5;
  zug(50, 20, 44.375, 31.875);
  linienende(0, 10, 10, 44, 32);
  EXPECT_EQ(m->CUndoliste->Count(), 3);
  ASSERT_TRUE(undo());
  ASSERT_TRUE(undo());
  ASSERT_TRUE(undo());
  linienende(0, 10, 10, 30, 10);
  ASSERT_TRUE(redo());
  linienende(0, 10, 10, 35, 15);
}

struct Fang {
  MCtartcad art;
  bool einfangen;
  int32_t raster;
  double x, y;
  double ex, ey;
  bool gefangen;
};

TEST_F(Maus, SnapToLineEndsAndRaster) {
  linie(*m, 10, 10, 30, 10, 1);
  m->xraster = 1.0;
  m->yraster = 0.5;
  const Fang faelle[] = {
      {MCsololinie_, true, 6, 30.5, 10.25, 30, 10, true},     // within 9 pixels of the end
      {MCsololinie_, true, 6, 31.25, 10, 31.25, 10, false},   // just outside
      {MCsololinie_, true, 5, 31.25, 10.125, 31, 10, false},  // then the raster
      {MCsololinie_, false, 5, 12.375, 7.25, 12, 7.0, false}, // halves to even
      {MCsololinie_, false, 5, 12.5, 7.25, 12, 7.0, false},
      {MCsololinie_, false, 5, 13.5, 7.375, 14, 7.5, false},
      {MCbewegen_, true, 5, 30.5, 10.25, 30.5, 10.25, false}, // no snap in the select mode
      {MCknotmove_, true, 6, 9.5, 9.875, 10, 10, true},
  };
  for (const Fang& f : faelle) {
    SCOPED_TRACE(std::to_string(f.x) + " " + std::to_string(f.y));
    m->artcad = f.art;
    m->einfangen = f.einfangen;
    m->mitraster = f.raster;
    int32_t x = px(f.x), y = py(f.y);
    double rx = 0, ry = 0;
    bool gefangen = false;
    m->fangpunkt(x, y, false, rx, ry, gefangen);
    EXPECT_NEAR(rx, f.ex, 1e-9);
    EXPECT_NEAR(ry, f.ey, 1e-9);
    EXPECT_EQ(gefangen, f.gefangen);
    EXPECT_EQ(x, px(f.ex));
    EXPECT_EQ(y, py(f.ey));
  }

  // A new line snaps at both ends.
  m->setzeartcad(MCsololinie_);
  m->einfangen = true;
  m->mitraster = 6;
  zug(30.5, 10.25, 39.75, 19.875);
  ASSERT_EQ(m->CObjektliste->Count(), 2);
  linienende(1, 30, 10, m->modellxauspixel(px(39.75)), m->modellyauspixel(py(19.875)));
  zug(40.25, 25, 9.5, 10.375);
  linienende(2, 40.25, 25, 10, 10);
  // With the raster on, both ends go onto it.
  m->einfangen = false;
  m->mitraster = 5;
  zug(12.375, 7.125, 20.625, 9.875);
  linienende(3, 12, 7, 21, 10);
}

struct Art {
  MCtartcad art;
  int32_t tuep;
  double x2, y2;  // the end of the line drawn from (10, 10) to (20, 15)
};

TEST_F(Maus, DrawEachLineKindWithItsUndoStep) {
  m->aktstift = 2;
  m->aktstrichellaenge[2] = 3.0f;
  m->aktartstrichel[2] = 1;
  m->aktrmag[2] = 12.0f;
  const Art arten[] = {{MCsololinie_, 0, 20, 15}, {MCxlinie_, 0, 20, 10}, {MCylinie_, 0, 10, 15},
                       {MCrechteck_, 1, 20, 15},  {MCkreis_, 3, 20, 15}};
  int32_t n = 0;
  for (const Art& a : arten) {
    SCOPED_TRACE(int(a.art));
    m->setzeartcad(a.art);
    // A click without dragging makes nothing.
    klick(10, 10);
    EXPECT_EQ(m->CObjektliste->Count(), n);
    zug(10, 10, 20, 15);
    ASSERT_EQ(m->CObjektliste->Count(), n + 1);
    linienende(n, 10, 10, a.x2, a.y2);
    const tlinie_mincad& l = *o(n).linie;
    EXPECT_EQ(l.tuep, a.tuep);
    EXPECT_FLOAT_EQ(l.penw, 0.35f);
    EXPECT_FLOAT_EQ(l.strichellaenge, 3.0f);
    EXPECT_EQ(l.artstrichel, 1);
    EXPECT_FLOAT_EQ(l.rmag, 12.0f);
    EXPECT_EQ(m->CUndoliste->Count(), n + 1);
    EXPECT_FALSE(m->lbuttondown());
    ++n;
  }
  // A rectangle without height makes nothing and no step.
  m->setzeartcad(MCrechteck_);
  zug(10, 10, 30, 10);
  EXPECT_EQ(m->CObjektliste->Count(), n);
  EXPECT_EQ(m->CUndoliste->Count(), n);

  ASSERT_TRUE(undo());
  EXPECT_TRUE(o(n - 1).geloescht);
  ASSERT_TRUE(redo());
  EXPECT_FALSE(o(n - 1).geloescht);

  // Without "CAD ohne Shifttaste" only the drawing key starts a drawing.
  m->ohneshifttaste = 6;
  m->setzeartcad(MCsololinie_);
  EXPECT_FALSE(druecke(50, 30));
  lasse(60, 30);
  EXPECT_EQ(m->CObjektliste->Count(), n);
  setKeyState(VK_LSHIFT, true);
  zug(50, 30, 60, 30);
  EXPECT_EQ(m->CObjektliste->Count(), n + 1);
}

TEST_F(Maus, ChainEndedByARightClick) {
  m->setzeartcad(MCpolyline_);
  klick(10, 10);
  EXPECT_TRUE(m->getpolyline());
  EXPECT_EQ(m->CObjektliste->Count(), 0);
  ziehe(20, 12);
  klick(20, 12);
  // The X key keeps the next segment horizontal.
  setKeyState('X', true);
  ziehe(30, 17);
  klick(30, 17);
  setKeyState('X', false);
  ASSERT_EQ(m->CObjektliste->Count(), 2);
  linienende(0, 10, 10, 20, 12);
  linienende(1, 20, 12, 30, 12);
  EXPECT_EQ(m->CUndoliste->Count(), 2);
  EXPECT_TRUE(m->kettebeenden(px(30), py(17), false));
  EXPECT_FALSE(m->getpolyline());
  EXPECT_FALSE(m->kettebeenden(px(30), py(17), false));
  // The next click starts a new chain.
  klick(40, 40);
  klick(45, 40);
  ASSERT_EQ(m->CObjektliste->Count(), 3);
  linienende(2, 40, 40, 45, 40);
}

TEST_F(Maus, PolygonChains) {
  auto polygonmodus = [&](bool geschlossen) {
    m->setzeartcad(MCpolyline_);
    m->farbpolynr = m->CObjektliste->Count();
    m->binpolygongeschlossen = geschlossen;
  };
  // Two segments make a polygon of three points; the segments go.
  polygonmodus(false);
  klick(10, 10);
  klick(20, 10);
  klick(20, 20);
  ASSERT_EQ(m->CObjektliste->Count(), 2);
  EXPECT_EQ(m->CUndoliste->Count(), 0);
  EXPECT_TRUE(m->kettebeenden(px(20), py(20), false));
  ASSERT_EQ(m->CObjektliste->Count(), 1);
  ASSERT_TRUE(o(0).istpolygon());
  tschraff& p = o(0).polyg->pyg;
  ASSERT_EQ(p.getanz(), 3);
  EXPECT_DOUBLE_EQ(p.getxwert(1), 10);
  EXPECT_DOUBLE_EQ(p.getxwert(2), 20);
  EXPECT_DOUBLE_EQ(p.getywert(3), 20);
  EXPECT_EQ(o(0).polyg->fuellen, m->polygon_mincad.fuellen);
  EXPECT_EQ(m->CUndoliste->Count(), 1);
  EXPECT_EQ(m->farbpolynr, 1);

  // The closed outline of icon 114 takes the current pen; the default record stays.
  m->aktstift = 3;
  polygonmodus(true);
  const uint8_t fuellen = m->polygon_mincad.fuellen;
  klick(40, 10);
  klick(50, 10);
  klick(50, 20);
  klick(40, 20);
  EXPECT_TRUE(m->kettebeenden(px(40), py(20), false));
  ASSERT_EQ(m->CObjektliste->Count(), 2);
  ASSERT_TRUE(o(1).istpolygon());
  EXPECT_EQ(o(1).polyg->pyg.getanz(), 4);
  EXPECT_EQ(o(1).polyg->fuellen, 6);
  EXPECT_EQ(o(1).polyg->mitumriss, 5);
  EXPECT_FLOAT_EQ(o(1).polyg->myumrisstift.penwidth, 0.5f);
  EXPECT_EQ(m->polygon_mincad.fuellen, fuellen);

  // One segment makes no polygon; a double click abandons the chain.
  polygonmodus(false);
  klick(60, 10);
  klick(70, 10);
  EXPECT_TRUE(m->kettebeenden(px(70), py(10), false));
  EXPECT_EQ(m->CObjektliste->Count(), 2);
  polygonmodus(false);
  klick(60, 10);
  klick(70, 10);
  klick(70, 20);
  EXPECT_TRUE(m->kettebeenden(px(70), py(20), true));
  EXPECT_EQ(m->CObjektliste->Count(), 2);
  EXPECT_FALSE(m->getpolyline());
  EXPECT_EQ(m->CUndoliste->Count(), 2);
  ASSERT_TRUE(undo());
  EXPECT_TRUE(o(1).geloescht);
}

TEST_F(Maus, BezierByFourClicks) {
  m->setzeartcad(MCpolyline_);
  m->AktBeziernr = 0;
  m->KNobjektnr = -1;
  klick(10, 10);
  EXPECT_EQ(m->AktBeziernr, 1);
  ziehe(20, 30);
  klick(20, 30);
  ziehe(40, 30);
  klick(40, 30);
  EXPECT_EQ(m->AktBeziernr, 3);
  EXPECT_EQ(m->CObjektliste->Count(), 0);
  ziehe(45, 12);
  ziehe(50, 10);
  klick(50, 10);
  ASSERT_EQ(m->CObjektliste->Count(), 1);
  ASSERT_TRUE(o(0).istbezier());
  const tucollec_bezw4& b = o(0).bezier->xy;
  const double xs[4] = {10, 20, 40, 50}, ys[4] = {10, 30, 30, 10};
  for (int k = 0; k < 4; ++k) {
    EXPECT_DOUBLE_EQ(b[0][size_t(k)], xs[k]);
    EXPECT_DOUBLE_EQ(b[1][size_t(k)], ys[k]);
  }
  EXPECT_EQ(m->AktBeziernr, 0);
  EXPECT_FALSE(m->getpolyline());
  EXPECT_EQ(m->CUndoliste->Count(), 1);

  // A right click before the fourth point drops the curve.
  klick(10, 40);
  ziehe(20, 45);
  klick(20, 45);
  EXPECT_TRUE(m->kettebeenden(px(20), py(45), false));
  EXPECT_EQ(m->AktBeziernr, 0);
  EXPECT_EQ(m->CObjektliste->Count(), 1);
}

TEST_F(Maus, TableAndDiagramByClick) {
  using namespace dialogskript;
  Skript s;
  m->mitraster = 5;
  m->xraster = 1.0;
  m->yraster = 0.5;
  m->setzeartcad(MCtabelle_);
  s.schritte.push_back([](Hwnd d) { klicke(d, "&fertig"); });
  klick(12.375, 7.375);
  ASSERT_EQ(m->CObjektliste->Count(), 1);
  ASSERT_TRUE(o(0).isttabelle());
  EXPECT_DOUBLE_EQ(o(0).tabelle->getxpos(), 12.0);
  EXPECT_DOUBLE_EQ(o(0).tabelle->getypos(), 7.5);
  EXPECT_EQ(m->CUndoliste->Count(), 1);

  // A new diagram cancelled in its dialog leaves nothing.
  m->setzeartcad(MCdiagramm_);
  s.schritte.push_back([](Hwnd d) { klicke(d, "&Abbruch"); });
  klick(60, 30);
  EXPECT_EQ(m->CObjektliste->Count(), 1);
  EXPECT_EQ(m->CUndoliste->Count(), 1);

  // A click on the table edits it: unchanged, no step; deleted, a delete step.
  m->setzeartcad(MCtabelle_);
  const double tx = o(0).tabelle->getxpos() + 0.5, ty = o(0).tabelle->getoben() - 0.25;
  s.schritte.push_back([](Hwnd d) { klicke(d, "&fertig"); });
  klick(tx, ty);
  EXPECT_EQ(s.n, 3u);
  EXPECT_EQ(m->CUndoliste->Count(), 1);
  // A changed table keeps its edit step: undo gives the old name back.
  s.schritte.push_back([](Hwnd d) { klicke(d, "&Grunddaten"); });
  s.schritte.push_back([](Hwnd d) {
    tippe(d, "Bezeichnung:", "Pfahl");
    klicke(d, "&OK");
  });
  s.schritte.push_back([](Hwnd d) { klicke(d, "&fertig"); });
  const std::string name = o(0).tabelle->myname;
  klick(tx, ty);
  EXPECT_EQ(o(0).tabelle->myname, "Pfahl");
  ASSERT_EQ(m->CUndoliste->Count(), 2);
  ASSERT_TRUE(undo());
  EXPECT_EQ(o(0).tabelle->myname, name);
  s.schritte.push_back([](Hwnd d) { klicke(d, "&löschen"); });
  klick(tx, ty);
  EXPECT_TRUE(o(0).geloescht);
  EXPECT_EQ(m->CUndoliste->Count(), 2);
  ASSERT_TRUE(undo());
  EXPECT_FALSE(o(0).geloescht);
}

}  // namespace

namespace {

// A drawing made only with the mouse, written to build/<tree>/testbilder for
// a look by eye: a chain, a rectangle, a filled circle, a closed polygon and
// a Bezier curve, then one of them moved.
TEST_F(Maus, DrawingMadeByTheMouseAsPicture) {
  grinit("", geraet_bildschirm, false, 297.0, 1.0);
  clientbreite = 900;
  m->aktstift = 3;
  m->setzeartcad(MCrechteck_);
  zug(5, 5, 35, 25);
  m->aktkreistuep = 4;
  m->setzeartcad(MCkreis_);
  zug(60, 20, 70, 28);
  m->aktstift = 2;
  m->setzeartcad(MCpolyline_);
  for (auto [x, y] : {std::pair{5.0, 45.0}, {20.0, 35.0}, {35.0, 45.0}, {50.0, 35.0}}) klick(x, y);
  m->kettebeenden(0, 0, false);
  m->setzeartcad(MCpolyline_);
  m->farbpolynr = m->CObjektliste->Count();
  m->binpolygongeschlossen = true;
  for (auto [x, y] : {std::pair{75.0, 40.0}, {95.0, 40.0}, {85.0, 48.0}, {75.0, 40.0}}) klick(x, y);
  m->kettebeenden(0, 0, false);
  m->setzeartcad(MCpolyline_);
  m->AktBeziernr = 0;
  for (auto [x, y] : {std::pair{40.0, 5.0}, {50.0, 25.0}, {70.0, 0.0}, {90.0, 15.0}}) {
    ziehe(x, y);
    klick(x, y);
  }
  ASSERT_EQ(m->CObjektliste->Count(), 7);
  // The circle moved by a drag in the select mode.
  m->setzeartcad(MCbewegen_);
  klick(60, 20);
  zug(61, 20, 66, 18);
  EXPECT_NEAR(o(1).linie->x1, 65, 1e-9);
  invalidateRect(haupt, true);
  processEvents();
  std::filesystem::create_directories(TVK_TEST_OUTPUT);
  ASSERT_TRUE(saveWindowImage(haupt, std::string(TVK_TEST_OUTPUT) + "/mauszeichnung.png"));
}

}  // namespace

namespace {

TEST_F(Maus, PerpendicularPlacedWithTheMouse) {
  linie(*m, 10, 10, 50, 10, 1);
  auto beginnen = [&] {
    m->setzeartcad(MCpolyline_);
    m->bininsenkrechte = 1;
    m->KNobjektnr = 1;
    m->hilfsenkx1 = 10;
    m->hilfsenky1 = 10;
    m->hilfsenkx2 = 50;
    m->hilfsenky2 = 10;
    m->winkelsenkrechte = 90;
  };
  beginnen();
  ziehe(28, 16);
  EXPECT_EQ(m->bininsenkrechte, 2);
  ziehe(30, 20);
  EXPECT_TRUE(druecke(30, 20));
  ASSERT_EQ(m->CObjektliste->Count(), 2);
  linienende(1, 30, 10, 30, 20);
  EXPECT_EQ(m->artcad, MCknotmove_);
  EXPECT_EQ(m->bininsenkrechte, 0);
  EXPECT_EQ(m->CUndoliste->Count(), 1);
  lasse(30, 20);
  // A right click cancels it.
  beginnen();
  ziehe(40, 30);
  EXPECT_TRUE(m->kettebeenden(px(40), py(30), false));
  EXPECT_EQ(m->artcad, MCknotmove_);
  EXPECT_EQ(m->KNobjektnr, 0);
  EXPECT_EQ(m->CObjektliste->Count(), 2);
}

TEST_F(Maus, TrimAndBreakPickTheirFirstObject) {
  linie(*m, 10, 10, 30, 10, 1);
  linie(*m, 40, 10, 60, 20, 1, 1);  // a rectangle
  struct Fall {
    MCtartcad art;
    double x, y;
    int32_t nr;
  };
  for (const Fall& f : {Fall{MCTrimmen_, 20, 10, 1}, Fall{MCTrimmen_, 50, 15, 2}, Fall{MCKnacken_, 20, 10, 1},
                        Fall{MCKnacken_, 50, 15, 0}}) {
    m->setzeartcad(f.art);
    m->allesdeselektieren();
    klick(f.x, f.y);
    EXPECT_EQ(m->KNobjektnr, f.nr);
    EXPECT_EQ(m->getes_ist_was_selektiert(), f.nr > 0);
  }
  // A second click away from any line ends the pick.
  m->setzeartcad(MCTrimmen_);
  m->allesdeselektieren();
  klick(20, 10);
  klick(80, 40);
  EXPECT_FALSE(m->getes_ist_was_selektiert());
}

TEST_F(Maus, PictureThroughItsDialog) {
  bool laden = true, ok = true;
  int32_t aufrufe = 0;
  const auto dialog = bildpositionieren;
  bildpositionieren = [&](tbittmap& b, int32_t& hinvor, int32_t, bool& geladen) {
    ++aufrufe;
    hinvor = 0;
    geladen = laden;
    if (laden) {
      b.dateiname = "bilder/plan.png";
      b.rb += 10;
      b.rh = 5;
    }
    return ok;
  };
  m->mitraster = 5;
  m->xraster = 1.0;
  m->yraster = 0.5;
  m->setzeartcad(MCbitmap_);
  klick(12.375, 7.375);
  ASSERT_EQ(m->CObjektliste->Count(), 1);
  ASSERT_TRUE(o(0).istbitmap());
  EXPECT_DOUBLE_EQ(o(0).bittmapp->rx, 12.0);
  EXPECT_DOUBLE_EQ(o(0).bittmapp->ry, 7.5);
  EXPECT_EQ(m->standardbitmapverzeichnis, "bilder/");
  EXPECT_EQ(m->CUndoliste->Count(), 1);
  // A click on it edits it in one step.
  const double rb = o(0).bittmapp->rb;
  klick(15, 5);
  EXPECT_EQ(aufrufe, 2);
  EXPECT_DOUBLE_EQ(o(0).bittmapp->rb, rb + 10);
  ASSERT_EQ(m->CUndoliste->Count(), 2);
  ASSERT_TRUE(undo());
  EXPECT_DOUBLE_EQ(o(0).bittmapp->rb, rb);
  // A new picture that cannot be loaded is not kept.
  laden = false;
  klick(60, 30);
  ASSERT_EQ(m->CObjektliste->Count(), 2);
  EXPECT_TRUE(o(1).geloescht);
  EXPECT_EQ(o(1).art, cl_nichts_);
  // A placed one whose file cannot be shown now (a placeholder) stays, its
  // dialog cancelled or given a file that cannot be read.
  ok = false;
  klick(15, 5);
  EXPECT_EQ(aufrufe, 4);
  ASSERT_TRUE(o(0).istbitmap());
  EXPECT_FALSE(o(0).geloescht);
  EXPECT_EQ(o(0).bittmapp->dateiname, "bilder/plan.png");
  EXPECT_EQ(m->CUndoliste->Count(), 1);
  bildpositionieren = dialog;
}

TEST_F(Maus, SpecialFunctionsFromTheirBaseLine) {
  int32_t n = 0;
  for (int32_t w : {1, 3, 5}) {
    SCOPED_TRACE(w);
    m->allesdeselektieren();
    m->setzeartcad(MCspezial_);
    m->welchespezialfunktion = w;
    klick(10, 10);
    EXPECT_EQ(m->CObjektliste->Count(), n);
    zug(10, 10, 20, 15);
    EXPECT_GT(m->CObjektliste->Count(), n);
    n = m->CObjektliste->Count();
  }
  // Each base line is one step; the line itself is no object.
  EXPECT_EQ(m->CUndoliste->Count(), 3);
  for (int32_t i = 0; i < n; ++i) EXPECT_FALSE(o(i).istrichtigelinie());
}

TEST_F(Maus, CursorsWhileHoveringAndDragging) {
  linie(*m, 20, 10, 40, 20, 1);
  klick(30, 15);
  struct Fall {
    int32_t dx, dy;  // pixels from the selection's upper-right corner
    bool taste;
    Cursor c;
  };
  const int32_t ex = px(m->xsel2), ey = py(m->ysel2);
  for (const Fall& f : {Fall{4, -4, false, Cursor::sizeAll}, Fall{4, -4, true, Cursor::sizeNESW},
                        Fall{-40, 20, false, Cursor::sizeAll}, Fall{200, -100, false, Cursor::arrow}}) {
    setKeyState(VK_LSHIFT, f.taste);
    sende(WM_MOUSEMOVE, ex + f.dx, ey + f.dy);
    EXPECT_EQ(currentCursor(), f.c);
  }
  setKeyState(VK_LSHIFT, false);
  // Inside the selection with the X key: the move cursor of the x axis.
  setKeyState('X', true);
  ziehe(30, 15);
  EXPECT_EQ(currentCursor(), Cursor::sizeWE);
  setKeyState('X', false);
  // Drawing with snapping on shows the snap cursor.
  m->allesdeselektieren();
  m->setzeartcad(MCsololinie_);
  m->einfangen = true;
  ziehe(60, 30);
  EXPECT_EQ(currentCursor(), Cursor::crossBox);
  druecke(60, 30);
  EXPECT_EQ(currentCursor(), Cursor::crossBox);
  ziehe(70, 30);
  lasse(70, 30);
  EXPECT_EQ(m->CObjektliste->Count(), 2);
}

}  // namespace

namespace {

// The status-bar display on every move refreshes the mapping: it must be
// the one the mouse is converted with, also at a sheet scale other than 1.
TEST_F(Maus, MappingKeptByTheCoordinateDisplay) {
  m->initgrundwerte("", 0, 0, 0, 49.875, 24.9375, 0, 0, 0.0625, 0.03125, 0.5, 1.0, 210, 297, 0, false);
  const double fy = m->faky;
  m->setzeartcad(MCsololinie_);
  zug(10, 10, 20, 15);
  EXPECT_DOUBLE_EQ(m->faky, fy);
  ASSERT_EQ(m->CObjektliste->Count(), 1);
  linienende(0, 10, 10, 20, 15);
}

}  // namespace

namespace {

// What the window shows now, and what a full repaint of the drawing shows.
std::vector<ColorRef> fensterbild(Hwnd w) {
  std::vector<ColorRef> b;
  const Hdc dc = getDC(w);
  for (int y = 0; y < dcHeight(dc); ++y)
    for (int x = 0; x < dcWidth(dc); ++x) b.push_back(getPixel(dc, x, y));
  releaseDC(w, dc);
  return b;
}

// A circle drawn by press, drag and release leaves on the screen exactly what
// the drawing is: no rubber circle, no radius line, before and after a click.
TEST_F(Maus, DrawnCircleLeavesNoRubberOnTheScreen) {
  grinit("", geraet_bildschirm, false, 297.0, 1.0);
  invalidateRect(haupt, true);
  processEvents();
  m->aktstift = 2;
  m->aktkreistuep = 3;
  m->setzeartcad(MCkreis_);
  for (int k = 1; k <= 2; ++k) {
    SCOPED_TRACE(k);
    ziehe(30 + k * 20, 25);
    zug(30 + k * 20, 25, 38 + k * 20, 30);
    ziehe(45 + k * 20, 10);
    klick(45 + k * 20, 10);  // a second click without dragging makes nothing
    ziehe(47 + k * 20, 12);
    ASSERT_EQ(m->CObjektliste->Count(), k);
    const std::vector<ColorRef> gezeigt = fensterbild(haupt);
    invalidateRect(haupt, true);
    processEvents();
    const std::vector<ColorRef> neu = fensterbild(haupt);
    ASSERT_EQ(gezeigt.size(), neu.size());
    size_t anders = 0;
    for (size_t i = 0; i < neu.size(); ++i) anders += gezeigt[i] != neu[i];
    EXPECT_EQ(anders, 0u);
  }
}

// The window's pixels (0xAARRGGBB, rows top down), read in one go through a
// picture file in the folder given.
std::vector<uint32_t> schirmpixel(Hwnd w, const std::filesystem::path& ordner) {
  const std::string png = (ordner / "schirm.png").string();
  const Hdc dc = getDC(w);
  EXPECT_TRUE(saveDCImage(dc, png));
  releaseDC(w, dc);
  int b = 0, h = 0;
  std::vector<uint32_t> px;
  EXPECT_TRUE(readImagePixels(png, b, h, px));
  return px;
}

// Pixels in which the window differs from a fresh paint of it, once what
// waits to be painted was painted. The window is left showing what it
// showed, so that what comes next meets the screen as the user has it.
size_t spurenamschirm(Hwnd w, const std::filesystem::path& ordner) {
  processEvents();
  const std::vector<uint32_t> gezeigt = schirmpixel(w, ordner);
  sendMessage(w, WM_PAINT, 0, 0);
  const std::vector<uint32_t> neu = schirmpixel(w, ordner);
  const Hdc dc = getDC(w);
  const int b = dcWidth(dc), h = dcHeight(dc);
  if (gezeigt.size() == size_t(b) * size_t(h)) {
    const Hbitmap bild = createBitmapFromPixels(b, h, gezeigt.data());
    stretchBitmap(dc, 0, 0, b, h, bild);
    deleteBitmap(bild);
  }
  releaseDC(w, dc);
  if (gezeigt.size() != neu.size()) return SIZE_MAX;
  size_t anders = 0;
  for (size_t i = 0; i < neu.size(); ++i) anders += gezeigt[i] != neu[i];
  return anders;
}

// However a selection was made and however it ends, the screen shows what a
// fresh paint shows: its grips leave neither dots nor gaps in the lines of
// the sheet under them. A selection a key left standing ends by a click on
// the empty sheet after it.
TEST_F(Maus, SelectionGripsLeaveNoTraceOnTheScreen) {
  // What the drawing and its grips take of the screen, and a margin: every
  // look at the screen reads all of it.
  moveWindow(haupt, 20, 20, 660, 420);
  clientbreite = 660;
  grinit("", geraet_bildschirm, false, 297.0, 1.0);
  // The sheet's own lines, a grid any grip crosses.
  g_hostgrafik = [](Hdc dc) {
    const Hpen stift = createPen(PS_SOLID, 1, rgb(0, 0, 0));
    const Hgdiobj alt = selectObject(dc, stift);
    for (int k = 3; k < 660; k += 7) {
      moveToEx(dc, k, 0);
      lineTo(dc, k, 660);
      moveToEx(dc, 0, k);
      lineTo(dc, 660, k);
    }
    selectObject(dc, alt);
    deleteObject(stift);
  };
  auto befehl = [&](int32_t id) { sendMessage(m->hhwndback, WM_COMMAND, WParam(id), 0); };
  auto taste = [&](uint32_t vk, std::initializer_list<int> gehalten) {
    for (int g : gehalten) setKeyState(g, true);
    sendMessage(haupt, WM_KEYDOWN, WParam(vk), 0);
    for (int g : gehalten) setKeyState(g, false);
  };
  auto stile = [&] {
    dialogskript::Skript s;
    s.schritte = {[](Hwnd dlg) {
      dialogskript::klicke(dlg, "anwenden", 2);  // pen width
      dialogskript::tippe(dlg, "Stiftbreite", "0.7");
      dialogskript::klicke(dlg, "&OK");
    }};
    befehl(138);
    ASSERT_EQ(s.n, 1u);
  };
  struct Weg {
    const char* name;
    std::function<void()> tun;
  };
  const Weg auswahlen[] = {
      {"click", [&] { klick(30, 10); }},
      {"frame", [&] { zug(5, 5, 80, 44); }},
      {"select all by icon", [&] { befehl(107); }},
      {"select all by Ctrl+A", [&] { taste('A', {VK_CONTROL}); }},
      {"frame, then styles changed", [&] { zug(5, 5, 80, 44), stile(); }},
      {"frame, styles changed and undone", [&] { zug(5, 5, 80, 44), stile(), taste(VK_BACK, {VK_MENU}); }},
  };
  const Weg enden[] = {
      {"click on the empty sheet", [&] { klick(5, 46); }},
      {"Esc", [&] { taste(VK_ESCAPE, {}); }},
      {"mode change", [&] { befehl(110); }},
      {"delete", [&] { taste(VK_DELETE, {}); }},
      {"undo", [&] { befehl(108); }},
      {"redo", [&] { befehl(109); }},
      {"layer dialog", [&] {
         dialogskript::Skript s;
         s.schritte = {[](Hwnd dlg) {
           dialogskript::waehle(dlg, "Alle Ebenen|", 2);  // selection layer 1
           dialogskript::klicke(dlg, "&OK");
         }};
         befehl(143);
         ASSERT_EQ(s.n, 1u);
       }},
  };
  for (const Weg& a : auswahlen) {
    for (const Weg& e : enden) {
      SCOPED_TRACE(std::string(a.name) + " / " + e.name);
      m->nullsetzen();
      m->allesdeselektieren();
      m->aktu_auswahlebene = auswahlebene = 0;
      befehl(101);
      linie(*m, 20, 10, 40, 10, 1);
      linie(*m, 50, 15, 70, 35, 1);
      linie(*m, 25, 30, 45, 38, 1);
      // Steps to undo and redo: two lines drawn, the second taken back.
      for (double y : {42.0, 44.0}) {
        const int32_t i = linie(*m, 60, y, 75, y, 1);
        m->CUndoliste->addneuesobjekt(false, i, *m->CObjektliste, *m->CRedoliste);
      }
      ASSERT_TRUE(undo());
      processEvents();  // painted afresh
      a.tun();
      processEvents();  // what it painted, before the user goes on
      ASSERT_TRUE(m->getes_ist_was_selektiert());
      // The grips as a paint puts them on.
      if (&e == enden) {
        EXPECT_EQ(spurenamschirm(haupt, ordner.path()), 0u) << "selected";
      }
      e.tun();
      EXPECT_EQ(spurenamschirm(haupt, ordner.path()), 0u) << "ended";
      if (m->getes_ist_was_selektiert()) {
        klick(5, 46);
        EXPECT_FALSE(m->getes_ist_was_selektiert());
        EXPECT_EQ(spurenamschirm(haupt, ordner.path()), 0u) << "then a click on the empty sheet";
      }
    }
  }
}

}  // namespace

namespace {

// A moved selection's ghost is drawn once per drag and then shifted: after
// a path of moves the window shows what one move to the same place shows
// (each shift took the last one away exactly), and after the button is let
// go and the window repainted nothing of it is left.
TEST_F(Maus, MovedSelectionGhostIsShiftedAndTakenAwayExactly) {
  clientbreite = 900;  // the kernel draws within the client area
  grinit("", geraet_bildschirm, false, 297.0, 1.0);
  linie(*m, 10, 10, 30, 10, 1);
  linie(*m, 40, 20, 44, 20, 1, 3);
  linie(*m, 50, 30, 60, 38, 1, 2);
  zug(5, 5, 75, 45);
  ASSERT_EQ(ausgewaehlt(), (V{0, 1, 2}));
  auto neuzeichnen = [&] { sendMessage(haupt, WM_PAINT, 0, 0); };
  neuzeichnen();
  const std::vector<ColorRef> vorher = fensterbild(haupt);

  druecke(30, 30);
  ziehe(41, 34.5);
  const std::vector<ColorRef> einzug = fensterbild(haupt);
  lasse(41, 34.5);
  linienende(0, 21, 14.5, 41, 14.5);
  ASSERT_TRUE(undo());
  linienende(0, 10, 10, 30, 10);
  neuzeichnen();
  ASSERT_EQ(fensterbild(haupt), vorher);

  druecke(30, 30);
  for (auto [x, y] : {std::pair{32.0, 31.0}, {36.5, 39.25}, {22.0, 23.0}, {41.0, 34.5}}) ziehe(x, y);
  const std::vector<ColorRef> weg = fensterbild(haupt);
  ASSERT_EQ(weg.size(), einzug.size());
  size_t geist = 0, anders = 0;
  for (size_t i = 0; i < weg.size(); ++i) {
    geist += einzug[i] != vorher[i];
    anders += weg[i] != einzug[i];
  }
  EXPECT_GT(geist, 200u);  // the three objects at their new place, and the grips
  // The moved line's ghost lies where the line now is.
  const Hdc fdc = getDC(haupt);
  const int b = dcWidth(fdc);
  releaseDC(haupt, fdc);
  for (double x : {25.0, 31.0, 37.0}) {
    const size_t i = size_t(py(14.5)) * size_t(b) + size_t(px(x));
    EXPECT_EQ(vorher[i], rgb(255, 255, 255));
    EXPECT_NE(einzug[i], rgb(255, 255, 255)) << x;
  }
  EXPECT_EQ(anders, 0u);
  lasse(41, 34.5);
  linienende(0, 21, 14.5, 41, 14.5);
  neuzeichnen();
  const std::vector<ColorRef> danach = fensterbild(haupt);
  neuzeichnen();
  EXPECT_EQ(fensterbild(haupt), danach);
  EXPECT_NE(danach, vorher);
}

// The sheet scrolled so that part of a selection lies left of the window
// when the drag begins: as the selection is moved into view, its ghost shows
// those objects too; after the release and a repaint nothing of it is left.
TEST_F(Maus, GhostShowsObjectsThatWereOutsideTheWindowWhenTheDragBegan) {
  clientbreite = 900;
  scrolloffsetx = 200;  // 25 model units of the sheet lie left of the window
  grinit("", geraet_bildschirm, false, 297.0, 1.0);
  linie(*m, 2, 20, 20, 20, 1);   // wholly outside
  linie(*m, 10, 35, 40, 35, 1);  // partly outside
  linie(*m, 50, 30, 60, 30, 1);
  ASSERT_LT(px(20), 0);
  ASSERT_LT(px(10), 0);
  m->allesmarkieren();
  ASSERT_EQ(ausgewaehlt(), (V{0, 1, 2}));
  auto neuzeichnen = [&] { sendMessage(haupt, WM_PAINT, 0, 0); };
  neuzeichnen();
  const std::vector<ColorRef> vorher = fensterbild(haupt);
  const Hdc fdc = getDC(haupt);
  const int b = dcWidth(fdc);
  releaseDC(haupt, fdc);
  auto pixel = [&](const std::vector<ColorRef>& bild, double x, double y) {
    return bild[size_t(py(y)) * size_t(b) + size_t(px(x))];
  };

  druecke(45, 25);
  for (double x : {52.0, 60.0, 68.0, 75.0}) ziehe(x, 25);
  // Shifted by 30: the lines now run 32..50 at y 20 and 40..70 at y 35.
  const std::vector<ColorRef> gezogen = fensterbild(haupt);
  for (auto [x, y] : {std::pair{34.0, 20.0}, {41.0, 20.0}, {48.0, 20.0}, {42.0, 35.0}, {50.0, 35.0}, {65.0, 35.0}}) {
    EXPECT_EQ(pixel(vorher, x, y), rgb(255, 255, 255)) << x << " " << y;
    EXPECT_NE(pixel(gezogen, x, y), rgb(255, 255, 255)) << x << " " << y;
  }
  lasse(75, 25);
  linienende(0, 32, 20, 50, 20);
  neuzeichnen();
  const std::vector<ColorRef> danach = fensterbild(haupt);
  neuzeichnen();
  EXPECT_EQ(fensterbild(haupt), danach);
  ASSERT_TRUE(undo());
  neuzeichnen();
  EXPECT_EQ(fensterbild(haupt), vorher);
}

// A selection too large to draw at one mouse move has its ghost drawn over
// the following moves: once it is whole, two different paths to the same
// place show the same picture (every shift took the last one away exactly),
// and every object shows at its new place.
TEST_F(Maus, LargeSelectionGhostGrowsOverTheMovesAndIsTakenAwayExactly) {
  clientbreite = 900;
  grinit("", geraet_bildschirm, false, 297.0, 1.0);
  // 3200 short lines on a grid of 80 x 40 cells of 1 x 1.
  for (int i = 0; i < 3200; ++i) {
    const double x = 5 + (i % 80) * 1.0, y = 4 + (i / 80) * 1.0;
    linie(*m, x, y, x + 0.5, y, 1);
  }
  m->allesmarkieren();
  auto neuzeichnen = [&] { sendMessage(haupt, WM_PAINT, 0, 0); };
  neuzeichnen();
  const std::vector<ColorRef> vorher = fensterbild(haupt);
  const Hdc fdc = getDC(haupt);
  const int b = dcWidth(fdc);
  releaseDC(haupt, fdc);

  druecke(40, 20);
  for (auto [x, y] : {std::pair{41.0, 21.0}, {46.0, 19.0}, {42.0, 23.0}, {43.0, 22.5}}) ziehe(x, y);
  const std::vector<ColorRef> erster = fensterbild(haupt);
  lasse(43, 22.5);
  ASSERT_TRUE(undo());
  neuzeichnen();
  druecke(40, 20);
  for (auto [x, y] : {std::pair{43.0, 22.5}, {44.0, 22.5}, {43.0, 22.5}, {39.0, 18.5}, {43.0, 22.5}}) ziehe(x, y);
  const std::vector<ColorRef> zweiter = fensterbild(haupt);
  EXPECT_EQ(zweiter, erster);
  // Shifted by (3, 2.5) off the drawing (and the grips): the middles of the
  // last line of the second row and of a line of the last row.
  for (auto [x, y] : {std::pair{87.25, 7.5}, {28.25, 45.5}}) {
    const size_t i = size_t(py(y)) * size_t(b) + size_t(px(x));
    EXPECT_EQ(vorher[i], rgb(255, 255, 255)) << x;
    EXPECT_NE(erster[i], rgb(255, 255, 255)) << x;
  }
  lasse(43, 22.5);
}

// The selection's rectangle (its grips) of a drawing with many texts of a
// few looks is that of every selected object's own outline, also where a
// text of a look met before sticks out past all the rest on any side,
// turned, right-aligned or centred, in another font, or alone.
TEST_F(Maus, SelectionRectangleOfManyTextsIsEveryOutlines) {
  grinit("", geraet_bildschirm, false, 297.0, 1.0);
  auto text = [&](double x, double y, const char* s, float gross, float wink, int32_t bits, uint8_t satz) {
    ttexte_mincad t;
    texte_mincad_vorbelegen(t);
    t.x1 = x;
    t.y1 = y;
    t.s_s_t = s;
    t.gross = gross;
    t.wink = wink;
    t.mytbits1 = bits;
    t.chsetnr = satz;
    m->CObjektliste->addtext(t);
  };
  // A grid of texts in a few looks, repeated many times inside the lines' span.
  auto gitter = [&] {
    for (int i = 0; i < 60; ++i)
      text(20 + (i % 10) * 5, 15 + (i / 10) * 3, i % 3 ? "Wand 12" : "Pfahl", 2.0f, i % 4 ? 0.0f : 30.0f, i % 2,
           uint8_t(i % 5 ? 0 : 1));
  };
  // A text of the same look inside first, then the one at the edge.
  auto bekannt = [&](double x, double y, const char* s, float wink, int32_t bits, uint8_t satz) {
    text(50, 30, s, 2.0f, wink, bits, satz);
    text(x, y, s, 2.0f, wink, bits, satz);
  };
  struct Fall {
    const char* name;
    std::function<void()> aufbauen;
  };
  const Fall faelle[] = {
      {"texts inside lines", [&] { linie(*m, 10, 5, 90, 45, 1), gitter(); }},
      {"texts only", [&] { gitter(); }},
      {"a known text past the right edge",
       [&] { linie(*m, 10, 5, 70, 45, 1), gitter(), bekannt(69.99, 20, "Wand 12", 0.0f, 0, 0); }},
      {"a known text past the left edge, right-aligned",
       [&] { linie(*m, 15, 5, 90, 45, 1), gitter(), bekannt(15.01, 20, "Wand 12", 0.0f, 2, 0); }},
      {"a known text over the top, turned",
       [&] { linie(*m, 10, 5, 90, 45, 1), gitter(), bekannt(50, 44.99, "Wand 12", 90.0f, 1, 0); }},
      {"a known text below, centred, in the second font",
       [&] { linie(*m, 10, 14, 90, 45, 1), gitter(), bekannt(50, 14.005, "Pfahl", 180.0f, 1, 1); }},
      {"a known text far outside the view",
       [&] { linie(*m, 10, 5, 90, 45, 1), gitter(), bekannt(400, -300, "Pfahl", 0.0f, 1, 0); }},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    m->nullsetzen();
    f.aufbauen();
    m->allesmarkieren();
    ASSERT_TRUE(m->selektionsrechteck());
    const auto zustand = [] {
      const tkernzustand& k = kernzustand;
      return std::make_tuple(k.aktposition.x, k.aktposition.y, k.orientierung, k.zeichengroesse, k.aktzeichensatz);
    };
    const auto danach = zustand();
    double x1 = 1e20, y1 = 1e20, x2 = -1e20, y2 = -1e20;
    for (int32_t i = 0; i < m->CObjektliste->Count(); ++i) o(i).getumriss(x1, y1, x2, y2, m->mx_mx, m->my_my);
    // The kernel is left as measuring every outline leaves it.
    EXPECT_TRUE(danach == zustand());
    EXPECT_EQ(m->xsel1, x1);
    EXPECT_EQ(m->ysel1, y1);
    EXPECT_EQ(m->xsel2, x2);
    EXPECT_EQ(m->ysel2, y2);
    // Where a text was put past an edge, it is the one that sets that bound.
    if (std::string(f.name).find("known") != std::string::npos) {
      double a1 = 1e20, b1 = 1e20, a2 = -1e20, b2 = -1e20;
      for (int32_t i = 0; i + 1 < m->CObjektliste->Count(); ++i) o(i).getumriss(a1, b1, a2, b2, m->mx_mx, m->my_my);
      EXPECT_FALSE(a1 == x1 && b1 == y1 && a2 == x2 && b2 == y2);
    }
  }
}

}  // namespace
