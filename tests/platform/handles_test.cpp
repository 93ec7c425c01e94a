// Handles are never reused: after many destroy / create cycles no handle of
// a destroyed object reaches the object that took its place.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/controls.h"
#include "platform/dc.h"
#include "platform/menu.h"
#include "platform/window.h"

using namespace plat;

namespace {

// Counts the WM_USER + 7 messages that reach a window of the test's class. The window test zeroes
// it before using stale handles, so any other value afterwards means a send got through.
int g_nachrichten = 0;

LResult zaehlproc(Hwnd w, uint32_t msg, WParam wp, LParam lp) {
  if (msg == WM_USER + 7) ++g_nachrichten;
  return defWindowProc(w, msg, wp, lp);
}

// Stale handles pile up over the rounds and each round tries all of them: with two added per
// round, the last one tries 2 * 299 = 598.
constexpr int runden = 300;

TEST(Handles, AlteFensterHandlesErreichenNieEinNeuesFenster) {
  WindowClass wc;
  wc.name = "HandleProbe";
  wc.proc = zaehlproc;
  registerClass(wc);
  std::vector<Hwnd> alte;
  std::set<uint64_t> werte;
  Hwnd eltern = createWindow("HandleProbe", "Eltern", 0, 0, 0, 200, 100, nullptr);
  for (int i = 0; i < runden; ++i) {
    Hwnd w = createWindow("HandleProbe", "neu", WS_CHILD, 0, 0, 50, 20, eltern);
    Hwnd k = createControl(w, CtlClass::button, WS_CHILD | uint32_t(BS_OWNERDRAW), 0, 0, 10, 10, 1, "");
    ASSERT_TRUE(isWindow(w));
    ASSERT_TRUE(isWindow(k));
    // The set outlives the round and holds windows and controls together, so a value handed out
    // twice fails here even if the stale calls below miss it.
    EXPECT_TRUE(werte.insert(w.value()).second);
    EXPECT_TRUE(werte.insert(k.value()).second);
    // Every stale handle fails, whatever now lives where its object lived.
    g_nachrichten = 0;
    for (Hwnd a : alte) {
      EXPECT_FALSE(isWindow(a));
      // The results of these calls are not looked at. A hit would show on the new objects instead:
      // as changed text, a disabled control or a counted message.
      setWindowText(a, "falsch");
      enableWindow(a, false);
      sendMessage(a, WM_USER + 7, 0, 0);
      EXPECT_FALSE(getParent(a));
    }
    EXPECT_EQ(g_nachrichten, 0);
    EXPECT_EQ(getWindowText(w), "neu");
    EXPECT_TRUE(isWindowEnabled(k));
    EXPECT_EQ(getParent(k), w);
    destroyWindow(w);  // the control goes with it
    EXPECT_FALSE(isWindow(k));
    // Added only after the destroy, so the loop above never meets a live handle.
    alte.push_back(w);
    alte.push_back(k);
  }
  destroyWindow(eltern);
}

TEST(Handles, AlteMenueHandlesErreichenNieEinNeuesMenue) {
  std::vector<Hmenu> alte;
  std::set<uint64_t> werte;
  for (int i = 0; i < runden; ++i) {
    Hmenu leiste = createMenu();
    Hmenu pop = createPopupMenu();
    ASSERT_TRUE(appendMenu(pop, MF_STRING, 10, "Laden"));
    // The popup's handle value travels as the item's id argument. This ties the popup to the bar,
    // which is why destroying the bar ends both.
    ASSERT_TRUE(appendMenu(leiste, MF_POPUP, uintptr_t(pop.value()), "Datei"));
    EXPECT_TRUE(werte.insert(leiste.value()).second);
    EXPECT_TRUE(werte.insert(pop.value()).second);
    for (Hmenu a : alte) {
      EXPECT_FALSE(appendMenu(a, MF_STRING, 99, "falsch"));
      // Item 10 exists in the new popup, so a stale handle that reached it would grey the item and
      // the state check below would differ.
      EXPECT_EQ(enableMenuItem(a, 10, MF_GRAYED), -1);
      EXPECT_EQ(getMenuItemCount(a), -1);
    }
    EXPECT_EQ(getMenuItemCount(pop), 1);
    EXPECT_EQ(getMenuState(leiste, 10, MF_BYCOMMAND), uint32_t(MF_STRING));
    destroyMenu(leiste);  // with its popup
    EXPECT_EQ(getMenuItemCount(pop), -1);
    alte.push_back(leiste);
    alte.push_back(pop);
  }
}

TEST(Handles, AlteGdiHandlesErreichenNieEinNeuesObjekt) {
  std::vector<Hgdiobj> alteObjekte;
  std::vector<Hdc> alteDcs;
  std::vector<Hbitmap> alteBilder;
  std::set<uint64_t> werte;
  for (int i = 0; i < runden; ++i) {
    Hdc dc = createImageDC(8, 8, rgb(255, 255, 255));
    Hpen stift = createPen(PS_SOLID, 1, rgb(255, 0, 0));
    Hbrush pinsel = createSolidBrush(rgb(0, 0, 255));
    LogFont lf;
    lf.lfHeight = -12;
    Hfont schrift = createFontIndirect(lf);
    Hrgn region = createRectRgn(0, 0, 4, 4);
    Hbitmap bild = createBitmap(3, 2, rgb(0, 255, 0));
    // Six kinds share one set, so values must differ across kinds as well as across rounds.
    for (uint64_t v : {dc.value(), stift.value(), pinsel.value(), schrift.value(), region.value(), bild.value()})
      EXPECT_TRUE(werte.insert(v).second);
    for (Hgdiobj a : alteObjekte) {
      EXPECT_FALSE(selectObject(dc, a));
      EXPECT_FALSE(deleteObject(a));
      // The rectangle covers the whole 8 x 8 image, so a brush that got through would colour the
      // pixel read below.
      EXPECT_FALSE(fillRect(dc, {0, 0, 8, 8}, a));
    }
    for (Hdc a : alteDcs) {
      EXPECT_EQ(dcWidth(a), 0);
      EXPECT_FALSE(lineTo(a, 5, 5));
      EXPECT_FALSE(selectObject(a, stift));
    }
    for (Hbitmap a : alteBilder) {
      EXPECT_EQ(bitmapSize(a).cx, 0);
      EXPECT_FALSE(stretchBitmap(dc, 0, 0, 8, 8, a));
    }
    // Nothing of the above reached the new context: it is still white.
    EXPECT_EQ(getPixel(dc, 4, 4), rgb(255, 255, 255));
    EXPECT_EQ(bitmapSize(bild).cx, 3);
    // The previous object has to be kept and selected again, because a pen still selected in a
    // context cannot be deleted.
    Hgdiobj alt = selectObject(dc, stift);
    EXPECT_TRUE(alt);
    EXPECT_FALSE(deleteObject(stift));  // selected
    selectObject(dc, alt);
    deleteDC(dc);
    for (Hgdiobj o : {stift, pinsel, schrift, region}) {
      EXPECT_TRUE(deleteObject(o));
      alteObjekte.push_back(o);
    }
    deleteBitmap(bild);
    alteDcs.push_back(dc);
    alteBilder.push_back(bild);
  }
}

TEST(Handles, FremdeArtWirdAbgewiesen) {
  // A handle value of one kind names nothing of another kind.
  Hpen stift = createPen(PS_SOLID, 1, 0);
  // The pen stays alive until the last line, so these lookups can fail only because of the kind,
  // not because the value is stale.
  Hbitmap alsBild = Hbitmap::fromValue(stift.value());
  EXPECT_EQ(bitmapSize(alsBild).cx, 0);
  EXPECT_FALSE(isWindow(Hwnd::fromValue(stift.value())));
  EXPECT_EQ(getMenuItemCount(Hmenu::fromValue(stift.value())), -1);
  EXPECT_TRUE(deleteObject(stift));
}

}  // namespace
