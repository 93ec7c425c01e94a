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

// A sheet window whose repaints are counted, with the client size and the
// sheet's painted size of the scroll arithmetic set directly.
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
    ersteansichtbeginnen();
  }

  // The client size, and the zoom at which the 297 mm sheet is painted
  // blatthoehe pixels high; its margins add 2 × blattabstand.
  void fenster(int32_t breite, int32_t hoehe, double blatthoehe) {
    clientbreite = breite;
    clienthoehe = hoehe;
    blatt_.zoomteiler = 12768.0 / blatthoehe;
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

// Where the sheet fits, nothing moves: neither the sheet nor the thumbs,
// which stand at the start as the sheet's top and left edge are in view.
TEST_F(Scrollen, FittingSheetMovesNothing) {
  fenster(1000, 1000, 988 - 2 * blattabstand);  // 988 high and wide with the margins
  const WParam anforderungen[] = {SB_LINEDOWN, SB_PAGEUP, SB_PAGEDOWN, WParam(SB_THUMBPOSITION | (300 << 16))};
  for (WParam a : anforderungen) {
    EXPECT_FALSE(vertikal(a)) << a;
    EXPECT_EQ(scrollposy, 0);
    EXPECT_EQ(ylinksunten, 0);
    EXPECT_EQ(scrolloffsety, 0);
    EXPECT_EQ(getScrollPos(sheet_, SB_VERT), 0);
    EXPECT_FALSE(horizontal(a)) << a;
    EXPECT_EQ(scrollposx, 0);
    EXPECT_EQ(xlinksunten, 0);
    EXPECT_EQ(getScrollPos(sheet_, SB_HORZ), 0);
  }
}

// The sheet with its margins is 1000 pixels high in a window of 500: a page
// is half of it, and the offset runs from its foot at the lower edge (0) to
// its top at the window's top (500).
TEST_F(Scrollen, PageUpWalksAPageAndStopsAtTheTop) {
  fenster(400, 500, 1000 - 2 * blattabstand);
  EXPECT_TRUE(vertikal(SB_PAGEUP));
  EXPECT_EQ(scrollposy, 500);
  EXPECT_EQ(ylinksunten, 250);
  EXPECT_EQ(scrolloffsety, 250);
  EXPECT_TRUE(vertikal(SB_PAGEUP));
  EXPECT_EQ(scrollposy, 0);
  EXPECT_EQ(ylinksunten, 500);
  EXPECT_FALSE(vertikal(SB_PAGEUP));
  EXPECT_EQ(scrollposy, 0);
  EXPECT_EQ(ylinksunten, 500);
  EXPECT_TRUE(scrollgeaendert);
  EXPECT_TRUE(vertikal(SB_PAGEDOWN));
  EXPECT_TRUE(vertikal(SB_PAGEDOWN));
  EXPECT_EQ(scrollposy, 1000);
  EXPECT_EQ(ylinksunten, 0);
}

TEST_F(Scrollen, OnlyTheFinalThumbPositionScrolls) {
  fenster(400, 500, 1000 - 2 * blattabstand);
  EXPECT_FALSE(vertikal(static_cast<WParam>(SB_THUMBTRACK | (300 << 16))));
  EXPECT_EQ(scrollposy, 1000);
  EXPECT_TRUE(vertikal(static_cast<WParam>(SB_THUMBPOSITION | (300 << 16))));
  EXPECT_EQ(scrollposy, 300);
  EXPECT_EQ(ylinksunten, 350);  // 700 / 1000 of 500
  // The position is recovered from the offset by the next request.
  scrollbereichneu(sheet_, xlinksunten, ylinksunten, blatt_);
  EXPECT_EQ(scrollposy, 300);
}

TEST_F(Scrollen, HorizontalOffsetsFollowTheSheetWidth) {
  fenster(400, 500, 1000 - 2 * blattabstand);
  blatt_.blattbreite = 594.0;  // 1976 + 12 wide: 400 / 1988 in view, offsets 0..1588
  EXPECT_TRUE(horizontal(SB_PAGERIGHT));
  EXPECT_EQ(scrollposx, 201);
  EXPECT_EQ(xlinksunten, 319);  // 201 / 1000 of 1588
  EXPECT_EQ(scrolloffsetx, 319);
  scrollbereichneu(sheet_, xlinksunten, ylinksunten, blatt_);
  EXPECT_EQ(scrollposx, 201);
  for (int i = 0; i < 5; ++i) horizontal(SB_PAGERIGHT);
  EXPECT_EQ(scrollposx, 1000);
  EXPECT_EQ(xlinksunten, 1588);  // the right edge at the window's right edge
}

// Three pixels to scroll: a line step moves the sheet by one and the thumb by
// the same share of its range.
TEST_F(Scrollen, ALineStepMovesTheSheetAndTheThumbByOneShare) {
  fenster(400, 500, 503 - 2 * blattabstand);
  EXPECT_TRUE(vertikal(SB_LINEUP));
  EXPECT_EQ(ylinksunten, 1);
  EXPECT_EQ(scrollposy, 667);
  EXPECT_TRUE(vertikal(SB_LINEUP));
  EXPECT_EQ(ylinksunten, 2);
  EXPECT_EQ(scrollposy, 333);
  EXPECT_TRUE(vertikal(SB_LINEDOWN));
  EXPECT_EQ(ylinksunten, 1);
}

// The first view shows the sheet's top at the window's top; after a scroll a
// change of the window's size keeps the view within the new range.
TEST_F(Scrollen, TheViewKeepsToItsRange) {
  fenster(400, 500, 1000 - 2 * blattabstand);
  ersteansichtbeginnen();
  ansichtstellen(blatt_);
  EXPECT_EQ(scrolloffsety, 500);
  EXPECT_EQ(ylinksunten, 500);
  EXPECT_EQ(scrollposy, 0);
  EXPECT_EQ(scrolloffsetx, 0);
  EXPECT_EQ(scrollposx, 0);
  EXPECT_FALSE(vertikal(SB_LINEUP));  // at the top already; the first view ends
  clienthoehe = 900;
  ansichtstellen(blatt_);
  EXPECT_EQ(scrolloffsety, 100);
  EXPECT_EQ(scrollposy, 0);
  EXPECT_TRUE(vertikal(SB_LINEDOWN));
  clienthoehe = 1200;  // the sheet fits
  ansichtstellen(blatt_);
  EXPECT_EQ(scrolloffsety, 0);
  EXPECT_EQ(ylinksunten, 0);
  EXPECT_EQ(scrollposy, 0);
  clienthoehe = 500;
  ansichtstellen(blatt_);
  EXPECT_EQ(scrolloffsety, 0);
  EXPECT_EQ(scrollposy, 1000);
}

TEST_F(Scrollen, DegenerateSheetValuesDoNotDivideByZero) {
  fenster(400, 500, 500);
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
