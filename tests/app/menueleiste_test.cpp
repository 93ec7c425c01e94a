// The menu bar worked by the keys as the window system delivers them: after
// Escape closed a menu opened by its letter the bar shows the title it holds
// the keys at, and the sheet takes F5, F6 and the shortcuts once the keys are
// back; every menu opens by its letter wherever the pointer rests.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/befehle.h"
#include "app/talvernoskarde.h"
#include "bedienung.h"
#include "dialogs/smartik.h"
#include "dialogs/statusbar.h"
#include "minicad/kopcad.h"
#include "platform/dialog.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "programm.h"
#include "testsupport.h"
#include "util/globale.h"

namespace {

using namespace plat;
using shelltest::Bedienung;
using tvktest::altTaste;

// A user who sees the dialogs and closes each with Escape; the file dialogs
// get the file named here.
struct Zuschauer : Bedienung {
  Zuschauer() {
    standard = [](Hwnd) { user::keyPress(VK_ESCAPE); };
  }
  bool showDialogs() const override { return true; }
  std::string fileDialog(FileDialogRequest&) override { return datei; }
  std::vector<std::string> titel() const {
    std::vector<std::string> t;
    for (const auto& d : dialoge) t.push_back(d.titel);
    return t;
  }
  std::string datei;
};

class Menueleiste : public shelltest::Programm {
 protected:
  void SetUp() override {
    // The shown dialogs run in their own loops: a quit of a program before must not end them.
    cancelQuit();
    Programm::SetUp();
    processEvents();
  }
  static std::string offen() { return user::openMenuTitle(hauptfenster); }
  static std::string hervorgehoben() { return user::highlightedMenuTitle(hauptfenster); }
};

// Alt+S opens "System"; Escape closes it and the bar keeps the keys, its
// title shown highlighted (an arrow goes on from it, F5 does nothing); a
// second Escape gives the keys back: F5, F6 and Ctrl+S act.
TEST_F(Menueleiste, EscapeKeepsTheKeysAtTheShownTitleASecondGivesThemBack) {
  Zuschauer n;
  n.datei = tmp.file("menue.tvk_lsw");
  altTaste('S');
  EXPECT_EQ(offen(), "System");
  user::keyPress(VK_ESCAPE);
  EXPECT_EQ(offen(), "");
  EXPECT_EQ(hervorgehoben(), "System");
  user::keyPress(VK_F5);
  EXPECT_TRUE(n.dialoge.empty());
  user::keyPress(VK_RIGHT);
  EXPECT_EQ(offen(), "");
  EXPECT_EQ(hervorgehoben(), "Formblatt");
  user::keyPress(VK_ESCAPE);
  EXPECT_EQ(hervorgehoben(), "");

  user::keyPress(VK_F5);
  user::keyPress(VK_F6);
  const std::vector<std::string> t = n.titel();
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0], "Eingaben und Ergebnisse");
  EXPECT_EQ(t[1].rfind("Bemessung nach", 0), 0u) << t[1];
  user::keyDown(VK_CONTROL);
  user::keyPress('S');
  user::keyUp(VK_CONTROL);
  EXPECT_TRUE(std::filesystem::exists(n.datei));
  EXPECT_EQ(n.titel().size(), 2u);
}

// "Bereich kopieren / drucken" clicked and its "Info" closed with Escape, the
// pointer left on the icon, under a window manager that gives the keyboard to
// the window under the pointer: each menu opens by its letter, and the arrow
// key walks from "Datei" through all of them, the ones that open under the
// pointer too.
TEST_F(Menueleiste, MenusOpenByTheirLettersWhereThePointerRests) {
  Zuschauer n;
  int ikon = 0;
  for (int i = 1; i <= mysmarty->anzikons; ++i)
    if (mysmarty->msg[size_t(i)] == WM_COMMAND && mysmarty->wparam[size_t(i)] == bef_bereich) ikon = i;
  ASSERT_GT(ikon, 0);
  user::focusFollowsPointer(true);
  user::mouseClick(mysmarty->smarticon[size_t(ikon)]);
  processEvents();
  ASSERT_EQ(n.titel(), std::vector<std::string>{"Info"});

  const std::vector<std::pair<char, std::string>> menues = {{'D', "Datei"},     {'B', "Bearbeiten"},
                                                            {'S', "System"},    {'F', "Formblatt"},
                                                            {'A', "Ansicht"},   {'I', "Info"}};
  for (const auto& [buchstabe, titel] : menues) {
    altTaste(buchstabe);
    processEvents();
    EXPECT_EQ(offen(), titel);
    user::keyPress(VK_ESCAPE);
    user::keyPress(VK_ESCAPE);
    EXPECT_EQ(offen(), "");
  }
  altTaste('D');
  for (size_t i = 1; i < menues.size(); ++i) {
    user::keyPress(VK_RIGHT);
    processEvents();
    EXPECT_EQ(offen(), menues[i].second);
  }
  user::keyPress(VK_ESCAPE);
  user::keyPress(VK_ESCAPE);
  // The window manager took the focus from the program as menus opened under the pointer.
  EXPECT_GT(user::focusFollowsPointer(false), 0);
  EXPECT_EQ(n.titel().size(), 1u);
}


// Keys as a keyboard user gives them: "A+I" is Alt+I, "Alt" Alt alone, "Esc",
// "F10", "R" and "L" the arrows right and left, a single letter the letter alone.
void tasten(const std::string& folge) {
  std::istringstream in(folge);
  std::string t;
  while (in >> t) {
    if (t.size() == 3 && t.rfind("A+", 0) == 0) {
      altTaste(t[2]);
    } else if (t == "Alt") {
      user::keyDown(VK_MENU);
      user::keyUp(VK_MENU);
    } else if (t == "Esc") {
      user::keyPress(VK_ESCAPE);
    } else if (t == "F10") {
      user::keyPress(VK_F1 + 9);
    } else if (t == "R" || t == "L") {
      user::keyPress(t == "R" ? VK_RIGHT : VK_LEFT);
    } else {
      ASSERT_EQ(t.size(), 1u) << t;
      user::keyPress(t[0]);
    }
    processEvents();
  }
}

// Two menus opened by their letters, each closed with Escape, and a second
// Escape after the last: the keys are back at the sheet.
TEST_F(Menueleiste, AfterTwoMenusByTheirLettersEscapeGivesTheKeysBack) {
  Zuschauer n;
  tasten("A+I");
  EXPECT_EQ(offen(), "Info");
  tasten("Esc");
  EXPECT_EQ(hervorgehoben(), "Info");
  tasten("A+S");
  EXPECT_EQ(offen(), "System");
  tasten("Esc");
  EXPECT_EQ(offen(), "");
  EXPECT_EQ(hervorgehoben(), "System");
  tasten("Esc");
  EXPECT_EQ(hervorgehoben(), "");
  user::keyPress(VK_F5);
  EXPECT_EQ(n.titel(), std::vector<std::string>{"Eingaben und Ergebnisse"});
  // And again, as first met: F5's dialog closed, the same keys once more.
  tasten("A+I Esc A+S Esc");
  user::keyPress(VK_F5);
  EXPECT_EQ(n.titel().size(), 1u);
  tasten("Esc");
  user::keyPress(VK_F5);
  EXPECT_EQ(n.titel().size(), 2u);
}

// Every sequence ends either with a title shown highlighted, the bar holding
// the keys (F5 does nothing, one more Escape gives them back), or with the
// keys at the sheet, where F5 opens its dialog. A letter while a title is
// held opens its menu, as Alt with it does.
TEST_F(Menueleiste, EverySequenceEndsAtAShownTitleOrAtTheSheet) {
  struct Fall {
    std::string folge, titel;  // titel: the one shown highlighted; empty: the keys at the sheet
  };
  const std::vector<Fall> faelle = {
      {"A+I Esc A+S Esc", "System"},
      {"A+I Esc A+S Esc A+F Esc", "Formblatt"},
      {"A+I Esc A+S Esc A+F Esc Esc", ""},
      {"A+D Esc A+B Esc A+A Esc Esc", ""},
      {"A+S A+I Esc Esc", ""},
      {"A+I Esc S Esc", "System"},
      {"A+I Esc S Esc Esc", ""},
      {"A+I Esc A+S Esc I Esc Esc", ""},
      {"A+S R Esc", "Formblatt"},
      {"A+S R Esc Esc", ""},
      {"A+I Esc A+S L Esc Esc", ""},
      {"A+S Esc R", "Formblatt"},
      {"A+S Esc R R L Esc", ""},
      {"A+S Esc L", "Bearbeiten"},
      {"A+I Esc A+S Esc L Esc", ""},
      {"A+I Esc A+S Esc R A+B Esc Esc", ""},
      // Alt alone takes the keys to the first title, or gives them back where
      // the bar held them; F10 the toolkit leaves to the sheet.
      {"Alt", "Datei"},
      {"Alt R", "Bearbeiten"},
      {"Alt A+S Esc", "System"},
      {"Alt Esc", ""},
      {"A+I Esc Alt", ""},
      {"A+I Esc A+S Esc Alt", ""},
      {"A+I Esc A+S Esc Alt Alt", "Datei"},
      {"A+I Esc A+S Esc Alt Alt Esc", ""},
      {"F10", ""},
      {"A+I Esc A+S Esc F10 Esc", ""},
      {"A+S Esc Esc Esc Esc", ""},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.folge);
    // Each case from the keys at the sheet, as a click there leaves them.
    user::mouseClick(blattfenster);
    processEvents();
    Zuschauer n;
    tasten(f.folge);
    EXPECT_EQ(offen(), "");
    EXPECT_EQ(hervorgehoben(), f.titel);
    if (!f.titel.empty()) {
      user::keyPress(VK_F5);
      EXPECT_TRUE(n.dialoge.empty());
      EXPECT_EQ(hervorgehoben(), f.titel);
      tasten("Esc");
      EXPECT_EQ(hervorgehoben(), "");
    }
    user::keyPress(VK_F5);
    EXPECT_EQ(n.titel(), std::vector<std::string>{"Eingaben und Ergebnisse"});
  }
}

// A click where the frame takes no keys: the tool bar's grey right of its
// icons, the status line, the editor's icon bar beside its icons. The keys
// stay with the sheet: F5, F6 and Ctrl+S act after each.
TEST_F(Menueleiste, AClickWhereNoKeysAreTakenLeavesThemWithTheSheet) {
  ASSERT_TRUE(mysmarty && isWindow(mysmarty->hhwndback));
  ASSERT_TRUE(mystatusbar && isWindow(mystatusbar->hwndstatusbar));
  // A point of a bar that no icon covers, the nearest to its lower right.
  auto grau = [](Hwnd leiste, const auto& ikonen) {
    const Rect l = getWindowRect(leiste);
    for (int y = l.bottom - 3; y > l.top; y -= 2)
      for (int x = l.right - 3; x > l.left; x -= 2) {
        bool frei = true;
        for (Hwnd i : ikonen)
          if (isWindow(i)) {
            const Rect r = getWindowRect(i);
            frei = frei && !(x >= r.left && x < r.right && y >= r.top && y < r.bottom);
          }
        if (frei) return screenToClient(leiste, {x, y});
      }
    ADD_FAILURE() << "no grey beside the icons";
    return Point{0, 0};
  };
  const Point werkzeug = grau(mysmarty->hhwndback, mysmarty->smarticon);
  const Rect st = getWindowRect(mystatusbar->hwndstatusbar);
  const Point status = screenToClient(mystatusbar->hwndstatusbar, {(st.left + st.right) / 2, (st.top + st.bottom) / 2});

  // What each click leaves, proved by F5 and F6 (their dialogs closed with
  // Escape) and Ctrl+S.
  auto tastenwirken = [this](const std::string& wo) {
    SCOPED_TRACE(wo);
    Zuschauer n;
    n.datei = tmp.file("klick.tvk_lsw");
    std::filesystem::remove(n.datei);
    user::keyPress(VK_F5);
    user::keyPress(VK_F6);
    ASSERT_EQ(n.titel().size(), 2u);
    EXPECT_EQ(n.titel()[0], "Eingaben und Ergebnisse");
    EXPECT_EQ(n.titel()[1].rfind("Bemessung nach", 0), 0u) << n.titel()[1];
    user::keyDown(VK_CONTROL);
    user::keyPress('S');
    user::keyUp(VK_CONTROL);
    EXPECT_TRUE(std::filesystem::exists(n.datei));
  };
  user::mouseClick(mysmarty->hhwndback, werkzeug);
  processEvents();
  tastenwirken("the tool bar beside its icons");
  user::mouseClick(mystatusbar->hwndstatusbar, status);
  processEvents();
  tastenwirken("the status line");
  // A second click on the bar after the keys went elsewhere.
  user::mouseClick(blattfenster);
  user::mouseClick(mysmarty->hhwndback, werkzeug);
  processEvents();
  tastenwirken("the tool bar after the sheet");

  sendMessage(hauptfenster, WM_COMMAND, bef_mincad, 0);
  processEvents();
  ASSERT_TRUE(mykopcad && mykopcad->aktiv() && isWindow(mykopcad->hhwndback));
  user::mouseClick(mykopcad->hhwndback, grau(mykopcad->hhwndback, mykopcad->smarticon));
  processEvents();
  tastenwirken("the editor's icon bar");
}

}  // namespace
