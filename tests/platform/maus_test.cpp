// The mouse, the capture and the keyboard focus around anything modal, driven
// by mouse events as the window system delivers them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/commondlg.h"
#include "platform/dialog.h"
#include "platform/menu.h"
#include "platform/msgbox.h"
#include "platform/system.h"
#include "platform/window.h"
#include "testsupport.h"

using namespace plat;

namespace {

struct Nachricht {
  Hwnd w;
  uint32_t msg;
  int x, y;
};
std::vector<Nachricht> protokoll;

LResult protokollproc(Hwnd w, uint32_t msg, WParam wp, LParam lp) {
  switch (msg) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_CANCELMODE:
      protokoll.push_back({w, msg, int(int16_t(loword(uintptr_t(lp)))), int(int16_t(hiword(uintptr_t(lp))))});
      break;
    default: break;
  }
  if (msg == WM_LBUTTONDOWN) setCapture(w);
  if (msg == WM_LBUTTONUP) releaseCapture();
  return defWindowProc(w, msg, wp, lp);
}

class Maus : public ::testing::Test {
 protected:
  void SetUp() override {
    protokoll.clear();
    if (!isClassRegistered("MausTestRahmen")) registerClass({"MausTestRahmen", 0, protokollproc});
    if (!isClassRegistered("MausTestKind")) registerClass({"MausTestKind", 0, protokollproc});
    rahmen = createWindow("MausTestRahmen", "Rahmen", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 600, 400, nullptr);
    links = createWindow("MausTestKind", "", WS_CHILD | WS_VISIBLE, 0, 0, 300, 300, rahmen);
    rechts = createWindow("MausTestKind", "", WS_CHILD | WS_VISIBLE, 300, 0, 300, 300, rahmen);
    processEvents();
  }
  void TearDown() override {
    destroyWindow(rahmen);
    processEvents();
  }
  int anzahl(Hwnd w, uint32_t msg) const {
    int n = 0;
    for (const Nachricht& m : protokoll) n += m.w == w && m.msg == msg;
    return n;
  }
  Hwnd rahmen = nullptr, links = nullptr, rechts = nullptr;
};

}  // namespace

TEST_F(Maus, DragLeavesTheWindowAndStaysWithTheCapture) {
  user::mouseDown(links, {100, 100});
  EXPECT_EQ(getCapture(), links);
  user::mouseMove(rechts, {50, 60}, true);
  user::mouseUp(rechts, {50, 60});
  ASSERT_EQ(anzahl(links, WM_LBUTTONUP), 1);
  EXPECT_EQ(anzahl(rechts, WM_MOUSEMOVE) + anzahl(rechts, WM_LBUTTONUP), 0);
  // The point in the capture window's own coordinates.
  EXPECT_EQ(protokoll.back().x, 350);
  EXPECT_EQ(protokoll.back().y, 60);
  EXPECT_EQ(getCapture(), nullptr);
  // Without a button the mouse goes where it is.
  user::mouseMove(rechts, {20, 20});
  EXPECT_EQ(anzahl(rechts, WM_MOUSEMOVE), 1);
}

// Each way into something modal cancels the capture holder's mode first and
// gives the keyboard back to the window that had it.
TEST_F(Maus, AnythingModalCancelsTheCaptureAndGivesTheFocusBack) {
  struct Fall {
    const char* name;
    std::function<void(Hwnd owner)> modal;
  };
  const std::vector<Fall> faelle = {
      {"message box", [](Hwnd o) { messageBox(o, "Text", "Hinweis", MB_OK); }},
      {"popup menu",
       [](Hwnd o) {
         Hmenu m = createPopupMenu();
         appendMenu(m, MF_STRING, 7, "Eins");
         trackPopupMenu(m, 0, 10, 10, o);
         destroyMenu(m);
       }},
      {"file dialog",
       [](Hwnd o) {
         FileDialogRequest r;
         r.owner = o;
         fileDialog(r);
       }},
      {"colour dialog",
       [](Hwnd o) {
         ColorRef c = 0;
         std::array<ColorRef, 16> eigene{};
         chooseColor(o, c, eigene);
       }},
      {"dialog",
       [](Hwnd o) {
         DlgTemplate t;
         t.title = "Dialog";
         t.cx = 100;
         t.cy = 50;
         dialogBoxIndirect(t, o, [](Hwnd, uint32_t, WParam, LParam) -> LResult { return 0; }, 0);
       }},
      {"disabled window", [](Hwnd o) { enableWindow(o, false); }},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    tvktest::Responder antwort;
    protokoll.clear();
    setFocus(rechts);
    processEvents();
    user::mouseDown(links, {10, 10});
    ASSERT_EQ(getCapture(), links);
    ASSERT_EQ(getFocus(), links);
    f.modal(rahmen);
    processEvents();
    EXPECT_EQ(anzahl(links, WM_CANCELMODE), 1);
    EXPECT_EQ(getCapture(), nullptr);
    if (isWindowEnabled(rahmen)) {
      EXPECT_EQ(getFocus(), links);
    }
    enableWindow(rahmen, true);
    user::mouseUp(links, {10, 10});
    // The next press reaches the window under the pointer.
    user::mouseClick(rechts, {5, 5});
    EXPECT_EQ(anzahl(rechts, WM_LBUTTONDOWN), 1);
  }
}


namespace {

// A user who sees the dialog and acts on it with the keyboard.
struct Tastatur : tvktest::Responder {
  bool showDialogs() const override { return true; }
  void dialog(Hwnd) override {
    if (schritt) schritt();
  }
  std::function<void()> schritt;
};

}  // namespace

// Shift, Ctrl or Alt let go while a dialog has the keyboard: the release
// goes to the dialog, and afterwards the key reads as up all the same. A key
// held on through the dialog, or pressed in it, reads as down.
TEST_F(Maus, ModifierKeysAfterADialogAreWhatTheKeyboardHolds) {
  struct Fall {
    const char* name;
    int vk;
    bool vorher, danach;  // held before the dialog, and after it
  };
  const std::vector<Fall> faelle = {
      {"Shift let go in the dialog", VK_SHIFT, true, false},
      {"Shift held through the dialog", VK_SHIFT, true, true},
      {"Shift pressed in the dialog", VK_SHIFT, false, true},
      {"Ctrl let go in the dialog", VK_CONTROL, true, false},
      {"Alt let go in the dialog", VK_MENU, true, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    setFocus(links);
    processEvents();
    if (f.vorher) user::keyDown(f.vk);
    ASSERT_EQ(keyDown(f.vk), f.vorher);
    if (f.vk == VK_SHIFT) {
      ASSERT_EQ(keyDown(VK_LSHIFT), f.vorher);
    }
    Tastatur nutzer;
    nutzer.schritt = [&] {
      if (f.vorher != f.danach) f.vorher ? user::keyUp(f.vk) : user::keyDown(f.vk);
      user::keyPress(VK_ESCAPE);
    };
    DlgTemplate t;
    t.title = "Dialog";
    t.cx = 100;
    t.cy = 50;
    dialogBoxIndirect(t, rahmen, [](Hwnd, uint32_t, WParam, LParam) -> LResult { return 0; }, 0);
    processEvents();
    EXPECT_EQ(keyDown(f.vk), f.danach);
    if (f.vk == VK_SHIFT && !f.danach) {
      EXPECT_FALSE(keyDown(VK_LSHIFT));
    }
    if (f.danach) user::keyUp(f.vk);
    EXPECT_FALSE(keyDown(f.vk));
  }
}

// The same when another window had the keyboard and the program's window is
// activated again.
TEST_F(Maus, ShiftLetGoInAnotherWindowReadsAsUpOnActivation) {
  setFocus(links);
  processEvents();
  user::keyDown(VK_SHIFT);
  ASSERT_TRUE(keyDown(VK_LSHIFT));
  DlgTemplate t;
  t.title = "Werkzeug";
  t.cx = 100;
  t.cy = 50;
  tvktest::Responder antwort;
  Hwnd anderes = createDialogIndirect(t, nullptr, [](Hwnd, uint32_t, WParam, LParam) -> LResult { return 0; }, 0);
  ASSERT_TRUE(isWindow(anderes));
  showWindow(anderes, SW_SHOW);
  setFocus(anderes);
  processEvents();
  user::keyUp(VK_SHIFT);
  setFocus(links);
  processEvents();
  EXPECT_FALSE(keyDown(VK_SHIFT));
  EXPECT_FALSE(keyDown(VK_LSHIFT));
  destroyWindow(anderes);
}
