// The main window in the clipboard-viewer chain: changes reach the mini-CAD's
// paste icons and travel on along the chain.
#include <gtest/gtest.h>

#include <vector>

#include "dialogs/clipboa.h"
#include "platform/clipboard.h"
#include "platform/window.h"

using namespace plat;

namespace {

struct Nachricht {
  Hwnd an;
  uint32_t msg;
  WParam wp;
  LParam lp;
};
std::vector<Nachricht> g_empfangen;
int g_aenderungen = 0;
tclipboa* g_klemm = nullptr;

// A frame that forwards the chain messages as the main window does.
LResult hauptproc(Hwnd w, uint32_t msg, WParam wp, LParam lp) {
  if (msg == WM_DRAWCLIPBOARD && g_klemm) g_klemm->wmdrawclipboard(w, msg, wp, lp);
  if (msg == WM_CHANGECBCHAIN && g_klemm) g_klemm->wmchangecbchain(w, msg, wp, lp);
  return defWindowProc(w, msg, wp, lp);
}

LResult nachbarproc(Hwnd w, uint32_t msg, WParam wp, LParam lp) {
  if (msg == WM_DRAWCLIPBOARD || msg == WM_CHANGECBCHAIN) g_empfangen.push_back({w, msg, wp, lp});
  return defWindowProc(w, msg, wp, lp);
}

class Klemm : public ::testing::Test {
 protected:
  void SetUp() override {
    registerClass({"TestKlemmHaupt", 0, hauptproc});
    registerClass({"TestKlemmNachbar", 0, nachbarproc});
    haupt = createWindow("TestKlemmHaupt", "h", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr);
    n1 = createWindow("TestKlemmNachbar", "n1", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr);
    n2 = createWindow("TestKlemmNachbar", "n2", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr);
    g_empfangen.clear();
    g_aenderungen = 0;
    g_klemm = &c;
    mincadklemmbrettaendern = [] { ++g_aenderungen; };
  }
  void TearDown() override {
    mincadklemmbrettaendern = nullptr;
    g_klemm = nullptr;
    destroyWindow(haupt);
    destroyWindow(n1);
    destroyWindow(n2);
  }
  tclipboa c;
  Hwnd haupt = nullptr, n1 = nullptr, n2 = nullptr;
};

}  // namespace

TEST_F(Klemm, AenderungErreichtDieEinfuegeknoepfe) {
  c.wmcreate(haupt);
  EXPECT_EQ(c.hwndnextviewer, nullptr);
  ASSERT_TRUE(clipboardSetText("1.5"));
  processEvents();
  EXPECT_GE(g_aenderungen, 1);
  // Without a next viewer nothing is passed on.
  EXPECT_TRUE(g_empfangen.empty());

  // Once the main window has left the chain it hears nothing more.
  c.wmdestroy(haupt);
  g_aenderungen = 0;
  ASSERT_TRUE(clipboardSetText("2.5"));
  processEvents();
  EXPECT_EQ(g_aenderungen, 0);
  EXPECT_FALSE(changeClipboardChain(haupt, nullptr));
}

TEST_F(Klemm, KetteWirdWeitergereicht) {
  c.hwndnextviewer = n1;
  sendMessage(haupt, WM_DRAWCLIPBOARD, 7, 9);
  EXPECT_EQ(g_aenderungen, 1);
  ASSERT_EQ(g_empfangen.size(), 1u);
  EXPECT_EQ(g_empfangen[0].an, n1);
  EXPECT_EQ(g_empfangen[0].wp, 7u);
  EXPECT_EQ(g_empfangen[0].lp, 9);

  // Another window leaves: the message goes on, the next viewer stays.
  g_empfangen.clear();
  sendMessage(haupt, WM_CHANGECBCHAIN, WParam(n2.value()), 0);
  ASSERT_EQ(g_empfangen.size(), 1u);
  EXPECT_EQ(g_empfangen[0].msg, uint32_t(WM_CHANGECBCHAIN));
  EXPECT_EQ(c.hwndnextviewer, n1);

  // The next viewer leaves: the one after it takes its place, nothing is sent.
  g_empfangen.clear();
  sendMessage(haupt, WM_CHANGECBCHAIN, WParam(n1.value()), LParam(n2.value()));
  EXPECT_TRUE(g_empfangen.empty());
  EXPECT_EQ(c.hwndnextviewer, n2);

  // Before the mini-CAD has its clipboard object the change is only passed on.
  mincadklemmbrettaendern = nullptr;
  g_aenderungen = 0;
  sendMessage(haupt, WM_DRAWCLIPBOARD, 0, 0);
  EXPECT_EQ(g_aenderungen, 0);
  ASSERT_EQ(g_empfangen.size(), 1u);
  EXPECT_EQ(g_empfangen[0].an, n2);
}
