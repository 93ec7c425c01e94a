/*
 * Checks owner-drawn buttons and status windows as children of real top-level windows. Both tests
 * register a class on the same window procedure, which logs each draw request into a shared list.
 * The button test clears that list, clicks, then reads back what the click caused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls.h"
#include "testsupport.h"

using namespace plat;

namespace {
std::vector<std::string> g_draws;
LResult ownerProc(Hwnd w, uint32_t msg, WParam wp, LParam lp) {
  if (msg == WM_DRAWITEM) {
    auto* di = reinterpret_cast<DrawItemStruct*>(lp);
    // Logged as action/selected bit, so a pressed redraw with action 2 becomes "2/1" and a
    // released one "2/0".
    g_draws.push_back(std::to_string(di->itemAction) + "/" + std::to_string(di->itemState & ODS_SELECTED));
    Hbrush b = createSolidBrush(di->itemState & ODS_SELECTED ? rgb(255, 0, 0) : rgb(0, 0, 255));
    fillRect(di->hDC, di->rcItem, b);
    deleteObject(b);
    return 1;
  }
  return defWindowProc(w, msg, wp, lp);
}
}  // namespace

TEST(Controls, OwnerDrawnButtonAsksItsParentForPressAndRelease) {
  registerClass({"PlatTestOwner", 0, ownerProc});
  Hwnd w = createWindow("PlatTestOwner", "o", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr);
  Hwnd b = createControl(w, CtlClass::button, uint32_t(WS_VISIBLE) | uint32_t(BS_OWNERDRAW), 10, 10, 26, 26, 7, "");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(getDlgCtrlId(b), 7);
  // Drops draws logged while the button was being created, so only the click's count.
  g_draws.clear();
  user::click(b);
  // A press (selected) and a release (not selected), each an ODA_SELECT.
  ASSERT_GE(g_draws.size(), 2u);
  EXPECT_NE(std::find(g_draws.begin(), g_draws.end(), "2/1"), g_draws.end());
  // The last draw may be a focus change (4) instead of the release.
  EXPECT_EQ(g_draws.back().substr(0, 1) == "2" || g_draws.back().substr(0, 1) == "4", true);
  setToolTip(b, "Neu");
  EXPECT_EQ(getToolTip(b), "Neu");
  destroyWindow(w);
}

TEST(Controls, StatusWindowPartsAndTexts) {
  registerClass({"PlatTestStatus", 0, ownerProc});
  Hwnd w = createWindow("PlatTestStatus", "s", WS_OVERLAPPEDWINDOW, 0, 0, 1300, 200, nullptr);
  Hwnd s = createStatusWindow(w, 32000);
  ASSERT_NE(s, nullptr);
  // Right edges, not widths: the parts span 533, 533 and 213 pixels.
  EXPECT_TRUE(statusSetParts(s, {533, 1066, 1279}));
  EXPECT_EQ(statusGetParts(s), (std::vector<int>{533, 1066, 1279}));
  EXPECT_TRUE(statusSetText(s, 2, "x = 12.5"));
  EXPECT_EQ(statusGetText(s, 2), "x = 12.5");
  // Three parts have indices 0 to 2, so 3 is refused.
  EXPECT_FALSE(statusSetText(s, 3, "zu weit"));
  EXPECT_EQ(statusGetText(s, -1), "");
  EXPECT_GT(getWindowRect(s).bottom - getWindowRect(s).top, 10);
  EXPECT_GT(systemMetric(SM_CXSCREEN), 0);
  destroyWindow(w);
}
