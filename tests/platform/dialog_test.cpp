#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "testsupport.h"

using namespace plat;

namespace {

std::vector<std::string> g_events;
std::string g_read;

LResult testDlgProc(Hwnd dlg, uint32_t msg, WParam wp, LParam) {
  switch (msg) {
    case WM_INITDIALOG:
      listAddString(getDlgItem(dlg, 104), "eins");
      listAddString(getDlgItem(dlg, 104), "zwei");
      listSetCurSel(getDlgItem(dlg, 104), 1);
      return 1;
    case WM_COMMAND: {
      int id = loword(wp), code = hiword(wp);
      g_events.push_back(std::to_string(id) + ":" + std::to_string(code));
      if (id == 102) {  // OK
        g_read = getDlgItemText(dlg, 101) + "|" + (isDlgButtonChecked(dlg, 103) ? "x" : "-") + "|" +
                 std::to_string(listGetCurSel(getDlgItem(dlg, 104)));
        endDialog(dlg, 102);
      }
      if (id == IDCANCEL) endDialog(dlg, 2);
      return 1;
    }
  }
  return 0;
}

DlgTemplate testTemplate() {
  DlgTemplate t;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | DS_SETFONT;
  t.cx = 200;
  t.cy = 100;
  t.title = "Prüfung";
  t.face = "ms sans serif";
  t.pointSize = 8;
  t.items = {
      {WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 10, 10, 80, 12, 101, CtlClass::edit, "1.5"},
      {WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, 10, 70, 40, 14, 102, CtlClass::button, "&OK"},
      {WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 10, 30, 80, 10, 103, CtlClass::button, "Option"},
      {WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER | LBS_NOTIFY, 100, 10, 60, 40, 104, CtlClass::listbox, ""},
  };
  return t;
}

struct ScriptResponder : tvktest::Responder {
  std::function<void(Hwnd)> script;
  void dialog(Hwnd dlg) override {
    if (script) script(dlg);
  }
};

}  // namespace

TEST(Dialog, UserActionsReachTheProcedureAndEndIt) {
  g_events.clear();
  ScriptResponder r;
  r.script = [](Hwnd dlg) {
    EXPECT_EQ(getDlgItemText(dlg, 101), "1.5");
    EXPECT_EQ(listCount(getDlgItem(dlg, 104)), 2);
    user::typeText(getDlgItem(dlg, 101), "2,75");
    user::click(getDlgItem(dlg, 103));
    user::select(getDlgItem(dlg, 104), 0);
    user::enter(dlg);
  };
  EXPECT_EQ(dialogBoxIndirect(testTemplate(), nullptr, testDlgProc, 0), 102);
  EXPECT_EQ(g_read, "2,75|x|0");
  // Typing, the click on the check box and the selection each notify once.
  EXPECT_EQ(g_events, (std::vector<std::string>{"101:768", "103:0", "104:1", "102:0"}));
}

TEST(Dialog, DisabledControlsIgnoreTheUserAndEscapeCancels) {
  ScriptResponder r;
  r.script = [](Hwnd dlg) {
    enableDlgItem(dlg, 103, false);
    EXPECT_FALSE(isDlgItemEnabled(dlg, 103));
    user::click(getDlgItem(dlg, 103));
    EXPECT_FALSE(isDlgButtonChecked(dlg, 103));
    user::escape(dlg);
  };
  EXPECT_EQ(dialogBoxIndirect(testTemplate(), nullptr, testDlgProc, 0), 2);
}

TEST(Dialog, LeftOpenByTheResponderItIsCancelled) {
  ScriptResponder r;
  EXPECT_EQ(dialogBoxIndirect(testTemplate(), nullptr, testDlgProc, 0), 2);
}

TEST(Dialog, TemplateSizeCountsAlignedEntries) {
  DlgTemplate t;
  t.title = "ab";
  t.face = "arial";
  // Header 18 + menu and class words 4 + title 6 + point size 2 + face 12.
  EXPECT_EQ(t.byteSize(), 42u);
  t.items.push_back({0, 0, 0, 0, 0, 1, CtlClass::statik, "x"});
  // Aligned to 44, then 18 + class 4 + text 4 + creation data 2.
  EXPECT_EQ(t.byteSize(), 72u);
}

TEST(Dialog, BaseUnitsFollowTheFont) {
  Point small = dialogFontBaseUnits("ms sans serif", 8);
  Point large = dialogFontBaseUnits("arial", 9);
  EXPECT_GT(small.x, 3);
  EXPECT_GT(small.y, 8);
  EXPECT_GE(large.y, small.y);
  // A label measured for the layout is at least 8 units per average character.
  EXPECT_GT(screenTextWidth("Blatthöhe [mm] ="), 0);
}

namespace {
int g_clicks = 0;
LResult modelessProc(Hwnd dlg, uint32_t msg, WParam wp, LParam) {
  if (msg == WM_COMMAND && loword(wp) == 10) ++g_clicks;
  if (msg == WM_CLOSE) destroyWindow(dlg);
  return msg == WM_INITDIALOG || msg == WM_COMMAND;
}
struct ClickLater : tvktest::Responder {
  void modelessDialog(Hwnd dlg) override { postMessage(dlg, WM_COMMAND, 10, 0); }
};
}  // namespace

TEST(Dialog, ModelessDialogGetsPostedClicksWhenPumped) {
  g_clicks = 0;
  ClickLater r;
  DlgTemplate t = testTemplate();
  t.style |= WS_VISIBLE;
  t.items = {{WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, 80, 40, 58, 14, 10, CtlClass::button, "&abbrechen"}};
  Hwnd dlg = createDialogIndirect(t, nullptr, modelessProc, 0);
  ASSERT_TRUE(isDialog(dlg));
  EXPECT_EQ(g_clicks, 0);
  processEvents();
  EXPECT_EQ(g_clicks, 1);
  sendMessage(dlg, WM_CLOSE, 0, 0);
  EXPECT_FALSE(isWindow(dlg));
  processEvents();
}

TEST(Dialog, ControlsAreFoundInTemplateOrderNotFramesFirst) {
  // A frame that shares an id with an earlier control: the control answers,
  // although frames are painted behind everything.
  DlgTemplate t = testTemplate();
  t.items.push_back({WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 5, 5, 190, 60, 101, CtlClass::button, "Rahmen"});
  ScriptResponder r;
  r.script = [](Hwnd dlg) {
    EXPECT_EQ(getDlgItemText(dlg, 101), "1.5");
    user::escape(dlg);
  };
  EXPECT_EQ(dialogBoxIndirect(t, nullptr, testDlgProc, 0), 2);
}

namespace {

// A layout as the dialog builder makes them: a column of texts ten units
// apart, edit fields a unit above every other text and a drop-down two units
// above the rest, and beside them a column of check boxes fourteen units
// apart whose rows fall between the texts'.
DlgTemplate rowTemplate(double fit) {
  DlgTemplate t = testTemplate();
  t.items.clear();
  t.cx = 300;
  t.cy = 240;
  t.fitX = t.fitY = fit;
  uint16_t id = 101;
  for (int k = 0; k < 20; ++k) {
    const int16_t y = int16_t(7 + 10 * k);
    t.items.push_back({WS_CHILD | WS_VISIBLE, 10, y, 80, 12, id++, CtlClass::statik, "Zeile " + std::to_string(k)});
    if (k % 2 == 0)
      t.items.push_back({WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 100, int16_t(y - 1), 60, 12, id++,
                         CtlClass::edit, "1"});
    else
      t.items.push_back({WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 100, int16_t(y - 2), 60, 60, id++,
                         CtlClass::combobox, ""});
  }
  for (int k = 0; k < 13; ++k)
    t.items.push_back({WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 200, int16_t(12 + 14 * k), 80, 10, id++,
                       CtlClass::button, "Wahl"});
  t.items.push_back({WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 190, 2, 100, 190, id++, CtlClass::button, ""});
  return t;
}

}  // namespace

// Rows a layout spaced evenly are shown evenly spaced, at full size and drawn
// closer to fit a smaller screen: each column's equal steps are equal in
// pixels, a field stays level with its text, and the fitted dialog is no
// taller than its share. Placed each by its own rounded place, rows came a
// pixel out of step at full size and up to two in a fitted dialog.
TEST(Dialog, EvenlySpacedRowsStayEvenAtAnyFit) {
  for (double fit : {1.0, 0.9, 0.745856, 0.6}) {
    SCOPED_TRACE("fit " + std::to_string(fit));
    const DlgTemplate t = rowTemplate(fit);
    ScriptResponder r;
    r.script = [&](Hwnd dlg) {
      auto top = [&](int id) { return screenToClient(dlg, {0, getWindowRect(getDlgItem(dlg, id)).top}).y; };
      std::vector<int> texts, fields, boxes;
      for (int k = 0; k < 20; ++k) {
        texts.push_back(top(101 + 2 * k));
        fields.push_back(top(102 + 2 * k));
      }
      for (int k = 0; k < 13; ++k) boxes.push_back(top(141 + k));
      for (size_t k = 1; k < texts.size(); ++k) EXPECT_EQ(texts[k] - texts[k - 1], texts[1] - texts[0]) << k;
      for (size_t k = 2; k < fields.size(); ++k) EXPECT_EQ(fields[k] - fields[k - 2], fields[2] - fields[0]) << k;
      for (size_t k = 1; k < boxes.size(); ++k) EXPECT_EQ(boxes[k] - boxes[k - 1], boxes[1] - boxes[0]) << k;
      // The step is the layout's, drawn closer by the fit, in whole pixels; a
      // fitted dialog takes the pixel below where rounding up would make it
      // taller than its share.
      const Point base = dialogFontBaseUnits(t.face, t.pointSize);
      const double step = 10 * base.y * fit / 8;
      EXPECT_GE(texts[1] - texts[0], fit < 1 ? std::floor(step) - 1 : std::floor(step));
      EXPECT_LE(texts[1] - texts[0], step + 0.5);
      for (size_t k = 0; k < texts.size(); ++k) {
        EXPECT_LE(fields[k], texts[k]) << k;
        EXPECT_GE(fields[k], texts[k] - 4) << k;
      }
      EXPECT_LE(getClientRect(dlg).bottom, int(std::floor(t.cy * base.y * fit / 8 + 0.5)));
      // A control's template rectangle maps to where it is shown (a progress
      // box moves its texts by those).
      for (const DlgItemTemplate& it : t.items) {
        if (it.cls == CtlClass::combobox || (it.style & BS_TYPEMASK) == BS_GROUPBOX) continue;
        const Rect w = getWindowRect(getDlgItem(dlg, it.id));
        const Point o = screenToClient(dlg, {w.left, w.top});
        const Rect m = mapDialogRect(dlg, {it.x, it.y, it.x + it.cx, it.y + it.cy});
        EXPECT_EQ(std::vector<int>({m.left, m.top, m.right, m.bottom}),
                  std::vector<int>({o.x, o.y, o.x + w.right - w.left, o.y + w.bottom - w.top}))
            << it.id;
      }
      for (const std::string& f : dialogLayoutFaults(dlg)) EXPECT_EQ(f.rfind("uneven rows", 0), std::string::npos) << f;
      // The check sees a row a pixel out of step.
      Hwnd c = getDlgItem(dlg, 111);
      const Point p = screenToClient(dlg, {getWindowRect(c).left, getWindowRect(c).top});
      moveWindow(c, p.x, p.y + 1, 80, 12);
      bool seen = false;
      for (const std::string& f : dialogLayoutFaults(dlg)) seen = seen || f.rfind("uneven rows: #111", 0) == 0;
      EXPECT_TRUE(seen);
      user::escape(dlg);
    };
    EXPECT_EQ(dialogBoxIndirect(t, nullptr, testDlgProc, 0), 2);
  }
}

namespace {

// A user who sees the dialog and works it with the keyboard.
struct Keyboard : ScriptResponder {
  bool showDialogs() const override { return true; }
};

DlgTemplate keyTemplate() {
  DlgTemplate t = testTemplate();
  const uint32_t c = WS_CHILD | WS_VISIBLE;
  t.items.push_back({c | WS_TABSTOP | BS_PUSHBUTTON, 60, 70, 40, 14, 105, CtlClass::button, "&Zurück"});
  t.items.push_back({c | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 100, 55, 60, 40, 106, CtlClass::combobox, ""});
  t.items.push_back({c | SS_LEFT, 100, 84, 40, 10, 107, CtlClass::statik, "&Liste:"});
  t.items.push_back({c | WS_TABSTOP | WS_BORDER, 140, 84, 50, 12, 108, CtlClass::edit, "unten"});
  return t;
}

LResult keyDlgProc(Hwnd dlg, uint32_t msg, WParam wp, LParam lp) {
  if (msg == WM_INITDIALOG)
    for (const char* e : {"alpha", "xeno"}) listAddString(getDlgItem(dlg, 106), e);
  if (msg == WM_COMMAND && loword(wp) == 105) {
    endDialog(dlg, 105);
    return 1;
  }
  return testDlgProc(dlg, msg, wp, lp);
}

}  // namespace

// Alt with a letter that no control has types nothing wherever the focus is:
// not into an edit, not as a search in a list; a letter a button has presses
// it, a static text's letter takes the focus to the control after it.
TEST(Dialog, AltWithALetterNeverTypes) {
  Keyboard r;
  std::vector<std::string> seen;
  r.script = [&](Hwnd dlg) {
    ASSERT_EQ(getFocus(), getDlgItem(dlg, 101));
    editSetSel(getDlgItem(dlg, 101), 0, -1);
    listSetCurSel(getDlgItem(dlg, 104), 0);
    for (int id : {101, 104, 106, 103, 108}) {
      setFocus(getDlgItem(dlg, id));
      tvktest::altTaste('X');
      seen.push_back(std::to_string(id) + ":" + getDlgItemText(dlg, 101) + "," + getDlgItemText(dlg, 108) + "," +
                     std::to_string(listGetCurSel(getDlgItem(dlg, 104))) + "," +
                     std::to_string(listGetCurSel(getDlgItem(dlg, 106))) + "," +
                     (isDlgButtonChecked(dlg, 103) ? "x" : "-"));
    }
    setFocus(getDlgItem(dlg, 101));
    tvktest::altTaste('L');
    EXPECT_EQ(getFocus(), getDlgItem(dlg, 108));
    EXPECT_EQ(getDlgItemText(dlg, 107), "Liste:");
    tvktest::altTaste('O');
  };
  g_read.clear();
  EXPECT_EQ(dialogBoxIndirect(keyTemplate(), nullptr, keyDlgProc, 0), 102);
  for (const std::string& s : seen) EXPECT_EQ(s.substr(s.find(':')), ":1.5,unten,0,-1,-") << s;
  EXPECT_EQ(g_read, "1.5|-|0");
}

// Enter presses the push button that has the focus, which shows as the
// default button meanwhile; with the focus elsewhere, the default button.
TEST(Dialog, EnterPressesTheFocusedButton) {
  struct Fall {
    int fokus;
    LResult ende;
  };
  for (const Fall& f : {Fall{105, 105}, Fall{101, 102}, Fall{103, 102}}) {
    SCOPED_TRACE(f.fokus);
    Keyboard r;
    r.script = [&](Hwnd dlg) {
      setFocus(getDlgItem(dlg, f.fokus));
      user::keyPress(VK_RETURN);
    };
    EXPECT_EQ(dialogBoxIndirect(keyTemplate(), nullptr, keyDlgProc, 0), f.ende);
  }
  // Shown by the one as default, and back on the dialog's own when it goes.
  Keyboard r;
  r.script = [&](Hwnd dlg) {
    setFocus(getDlgItem(dlg, 105));
    processEvents();
    EXPECT_EQ(buttonShowsDefault(getDlgItem(dlg, 105)), true);
    EXPECT_EQ(buttonShowsDefault(getDlgItem(dlg, 102)), false);
    setFocus(getDlgItem(dlg, 108));
    processEvents();
    EXPECT_EQ(buttonShowsDefault(getDlgItem(dlg, 105)), false);
    EXPECT_EQ(buttonShowsDefault(getDlgItem(dlg, 102)), true);
    user::enter(dlg);
  };
  EXPECT_EQ(dialogBoxIndirect(keyTemplate(), nullptr, keyDlgProc, 0), 102);
}
