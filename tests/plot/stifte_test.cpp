// Pens, the polygon buffer and the sheet scrolling of the device layer.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/dc.h"
#include "platform/window.h"
#include "plot/kern.h"
#include "util/stifte.h"

using namespace plat;

namespace {

int g_paints = 0;
std::vector<std::pair<uint32_t, WParam>> g_scrolls;

LResult scrollProc(Hwnd w, uint32_t msg, WParam wp, LParam lp) {
  if (msg == WM_PAINT) {
    ++g_paints;
    endPaint(w, beginPaint(w));
    return 0;
  }
  if (msg == WM_VSCROLL || msg == WM_HSCROLL) g_scrolls.push_back({msg, wp});
  return defWindowProc(w, msg, wp, lp);
}

// A sheet window whose repaints are counted, with the client and screen
// sizes of the scroll arithmetic set directly.
class Scrollen : public ::testing::Test {
 protected:
  void SetUp() override {
    registerClass({"KernScrollTest", 0, scrollProc});
    frame_ = createWindow("KernScrollTest", "f", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr);
    sheet_ = createWindow("KernScrollTest", "s", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, 0, 0, 300, 200,
                          frame_);
    showWindow(frame_, SW_SHOW);
    processEvents();
    updateWindow(sheet_);
    g_paints = 0;
    g_scrolls.clear();
    alt_ = {clientbreite, clienthoehe, bildschirmhoehe, scrollposx, scrollposy};
    xlinksunten = ylinksunten = 0;
    scrolloffsetx = scrolloffsety = 0;
  }
  void TearDown() override {
    destroyWindow(frame_);
    clientbreite = alt_[0];
    clienthoehe = alt_[1];
    bildschirmhoehe = alt_[2];
    scrollposx = alt_[3];
    scrollposy = alt_[4];
    xlinksunten = ylinksunten = scrolloffsetx = scrolloffsety = 0;
  }

  // Sets the visible fractions: fy = hoehe / bildschirmhoehe, fx from the width.
  void fenster(int32_t breite, int32_t hoehe, int32_t schirmhoehe) {
    clientbreite = breite;
    clienthoehe = hoehe;
    bildschirmhoehe = schirmhoehe;
  }
  // Runs a vertical request; true when the window was repainted.
  bool vertikal(WParam anforderung) {
    g_paints = 0;
    vertikalscrollen(sheet_, xlinksunten, ylinksunten, anforderung, blatt_);
    updateWindow(sheet_);
    return g_paints > 0;
  }
  bool horizontal(WParam anforderung) {
    g_paints = 0;
    horizontalscrollen(sheet_, xlinksunten, ylinksunten, anforderung, blatt_);
    updateWindow(sheet_);
    return g_paints > 0;
  }

  Hwnd frame_ = nullptr, sheet_ = nullptr;
  std::array<int32_t, 5> alt_{};
  tblattwerte blatt_{1.0, 1.0, 297.0, 297.0, 297.0};
};

}  // namespace

TEST_F(Scrollen, FittingSheetMovesThePositionButNotTheOffset) {
  fenster(1000, 1000, 500);  // fx = fy = 2: the sheet fits both ways
  EXPECT_TRUE(vertikal(SB_LINEDOWN));
  EXPECT_EQ(scrollposy, 100);
  EXPECT_EQ(ylinksunten, 0);
  EXPECT_EQ(scrolloffsety, 0);
  EXPECT_EQ(getScrollPos(sheet_, SB_VERT), 100);

  EXPECT_FALSE(horizontal(SB_LINERIGHT));
  EXPECT_EQ(scrollposx, 1000);
  EXPECT_EQ(xlinksunten, 0);
}

TEST_F(Scrollen, PageUpWalksHalfASheetAndStopsAtTheTop) {
  fenster(400, 500, 1000);  // fy = 0.5
  EXPECT_TRUE(vertikal(SB_PAGEUP));
  EXPECT_EQ(scrollposy, 500);
  EXPECT_EQ(ylinksunten, 250);  // 500 x (0.5 / 0.5) / 1000 x 500
  EXPECT_EQ(scrolloffsety, 250);
  EXPECT_TRUE(vertikal(SB_PAGEUP));
  EXPECT_EQ(scrollposy, 0);
  EXPECT_EQ(ylinksunten, 500);
  EXPECT_FALSE(vertikal(SB_PAGEUP));
  EXPECT_EQ(scrollposy, 0);
  EXPECT_EQ(ylinksunten, 500);
  EXPECT_TRUE(scrollgeaendert);
}

TEST_F(Scrollen, OnlyTheFinalThumbPositionScrolls) {
  fenster(400, 500, 1000);
  EXPECT_FALSE(vertikal(static_cast<WParam>(SB_THUMBTRACK | (300 << 16))));
  EXPECT_EQ(scrollposy, 1000);
  EXPECT_TRUE(vertikal(static_cast<WParam>(SB_THUMBPOSITION | (300 << 16))));
  EXPECT_EQ(scrollposy, 300);
  EXPECT_EQ(ylinksunten, 350);  // 700 x 1 / 1000 x 500
  // The position is recovered from the offset by the next request.
  scrollbereichneu(sheet_, xlinksunten, ylinksunten, blatt_);
  EXPECT_EQ(scrollposy, 300);
}

TEST_F(Scrollen, HorizontalOffsetsFollowTheSheetWidth) {
  fenster(400, 500, 1000);
  blatt_.blattbreite = 594.0;  // fx = 400 x 0.5 / 1000 = 0.2
  EXPECT_TRUE(horizontal(SB_PAGERIGHT));
  EXPECT_EQ(scrollposx, 200);
  EXPECT_EQ(xlinksunten, 320);  // 200 x (0.8 / 0.2) / 1000 x 400
  EXPECT_EQ(scrolloffsetx, 320);
  scrollbereichneu(sheet_, xlinksunten, ylinksunten, blatt_);
  EXPECT_EQ(scrollposx, 200);
}

TEST_F(Scrollen, DegenerateSheetValuesDoNotDivideByZero) {
  fenster(400, 500, 0);
  blatt_ = {0.0, 0.0, 0.0, 0.0, 297.0};
  vertikal(SB_PAGEUP);
  horizontal(SB_PAGERIGHT);
  for (int32_t p : {scrollposx, scrollposy}) {
    EXPECT_GE(p, 0);
    EXPECT_LE(p, 1000);
  }
  EXPECT_GE(ylinksunten, 0);
  EXPECT_LE(ylinksunten, clienthoehe);
  EXPECT_GE(xlinksunten, 0);
  EXPECT_LE(xlinksunten, clientbreite);
}

TEST_F(Scrollen, KeysBecomeScrollRequests) {
  struct Fall {
    int taste;
    uint32_t msg;
    WParam wp;
  };
  const Fall faelle[] = {{VK_PRIOR, WM_VSCROLL, SB_PAGEUP},   {VK_NEXT, WM_VSCROLL, SB_PAGEDOWN},
                         {VK_UP, WM_VSCROLL, SB_LINEUP},      {VK_DOWN, WM_VSCROLL, SB_LINEDOWN},
                         {VK_LEFT, WM_HSCROLL, SB_LINELEFT},  {VK_RIGHT, WM_HSCROLL, SB_LINERIGHT}};
  for (const Fall& f : faelle) {
    g_scrolls.clear();
    EXPECT_TRUE(tastescrollen(sheet_, f.taste));
    ASSERT_EQ(g_scrolls.size(), 1u) << f.taste;
    EXPECT_EQ(g_scrolls[0].first, f.msg);
    EXPECT_EQ(g_scrolls[0].second, f.wp);
  }
  g_scrolls.clear();
  EXPECT_FALSE(tastescrollen(sheet_, VK_HOME));
  EXPECT_TRUE(g_scrolls.empty());
}
