/*
 * Checks how a menu bar is described, built and changed, and how a context menu is shown.
 * menueanfang starts a MenuSet, menuepopup adds popups from a text split at "|", and menueaufbauen
 * turns the set into the bar of a window and frees the records. Greying can be set before or after
 * building, check marks only after. Item ids are the popup number times 100 plus the item number.
 * The recent files come from the globals zuletztdateien and zuletztanzahl, which the fixture
 * resets for each test.
 */
#include "util/menue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/menu.h"
#include "platform/window.h"
#include "testsupport.h"
#include "util/zuletzt.h"

namespace {

plat::LResult testProc(plat::Hwnd w, uint32_t msg, plat::WParam wp, plat::LParam lp) {
  return plat::defWindowProc(w, msg, wp, lp);
}

// Ids and texts of a menu by position; separators show as "-" with their own id.
struct Eintrag {
  uint32_t id;
  std::string text;
  // Lets EXPECT_EQ compare whole vectors of entries; the stream operator below makes failures
  // readable.
  bool operator==(const Eintrag&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Eintrag& e) { return os << e.id << " '" << e.text << "'"; }

std::vector<Eintrag> eintraege(plat::Hmenu m) {
  std::vector<Eintrag> r;
  for (int pos = 0; pos < plat::getMenuItemCount(m); ++pos) {
    // With MF_BYPOSITION the number is a position, so an entry is found whatever its id.
    bool sep = plat::getMenuState(m, uint32_t(pos), plat::MF_BYPOSITION) & plat::MF_SEPARATOR;
    r.push_back({uint32_t(plat::getMenuItemId(m, pos)),
                 sep ? std::string("-") : plat::getMenuString(m, uint32_t(pos), plat::MF_BYPOSITION)});
  }
  return r;
}

// Looks the id up from the bar down into its popups, so the tests can pass the bar itself.
uint32_t zustand(plat::Hmenu m, uint32_t id) { return plat::getMenuState(m, id, plat::MF_BYCOMMAND); }

class MenueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The class stays registered after a test, so only the first one registers it.
    if (!plat::isClassRegistered("TvkMenueTest")) plat::registerClass({"TvkMenueTest", 0, testProc});
    fenster = plat::createWindow("TvkMenueTest", "Test", plat::WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr);
    ASSERT_NE(fenster, nullptr);
    menueanfang(set);
    // These are globals: entries left by another test would add items to popup 1 and upset the
    // counts.
    for (auto& z : zuletztdateien) z.clear();
    zuletztanzahl = 4;
  }
  void TearDown() override {
    // Fetch the bar before detaching it, because afterwards the window no longer returns it.
    plat::Hmenu bar = plat::getMenu(fenster);
    plat::setMenu(fenster, nullptr);
    plat::destroyMenu(bar);
    plat::destroyWindow(fenster);
    for (auto& z : zuletztdateien) z.clear();
  }
  // Builds the bar from what the test has put into set and returns it. The check is EXPECT_NE
  // because ASSERT_NE cannot be used in a function that returns a value.
  plat::Hmenu bauen() {
    menueaufbauen(fenster, set);
    plat::Hmenu bar = plat::getMenu(fenster);
    EXPECT_NE(bar, nullptr);
    return bar;
  }

  plat::Hwnd fenster = nullptr;
  MenuSet set;
};

TEST_F(MenueTest, PopupItemsArePaddedAndNumberedWithSeparators) {
  menuepopup(set, "Datei", "Neu|Laden|Sepa|Ende|");
  menuepopup(set, "Bearbeiten", "A|B");
  ASSERT_EQ(set.count, 2);
  // Popups and their items are counted from 1; index 0 stays unused.
  const rmenu& p1 = *set.popups[1];
  EXPECT_EQ(p1.titel, "Datei");
  ASSERT_EQ(p1.anzknoepfe, 4);
  // Each item gets a leading blank and is padded to the widest text: " Laden" has 6 characters, so
  // " Neu" gets two more. The title counts towards the width without a leading blank.
  EXPECT_EQ(p1.knoepfe[1], " Neu  ");
  EXPECT_EQ(p1.knoepfe[2], " Laden");
  EXPECT_EQ(p1.knoepfe[3], " Sepa ");
  EXPECT_EQ(p1.knoepfe[4], " Ende ");
  // The text after the last "|" is dropped; the title sets the width here.
  const rmenu& p2 = *set.popups[2];
  ASSERT_EQ(p2.anzknoepfe, 1);
  EXPECT_EQ(p2.knoepfe[1], " A        ");

  plat::Hmenu bar = bauen();
  ASSERT_EQ(plat::getMenuItemCount(bar), 2);
  EXPECT_EQ(plat::getMenuString(bar, 0, plat::MF_BYPOSITION), "Datei");
  EXPECT_EQ(plat::getMenuString(bar, 1, plat::MF_BYPOSITION), "Bearbeiten");
  // "Sepa" becomes a separator but keeps its number, so "Ende" has id 104 and not 103.
  EXPECT_EQ(eintraege(plat::getSubMenu(bar, 0)),
            (std::vector<Eintrag>{{101, " Neu  "}, {102, " Laden"}, {103, "-"}, {104, " Ende "}}));
  EXPECT_EQ(eintraege(plat::getSubMenu(bar, 1)), (std::vector<Eintrag>{{201, " A        "}}));
  // Building frees the records.
  EXPECT_EQ(set.popups[1], nullptr);
  EXPECT_EQ(set.popups[0], nullptr);
}

TEST_F(MenueTest, ShortcutTabAndSeparatorForms) {
  // The text holds a backslash and a "t", which become one tab when the bar is built. The width is
  // taken before that, with two characters: 1 + 8 + 2 + 6 = 17. "S" is the short form of a
  // separator.
  menuepopup(set, "Bearbeiten", "Kopieren\\tStrg+C|S|Einfügen\\tStrg+V|Löschen|");
  // Padding counts characters, not bytes: " Einfügen\tStrg+V" is 17 characters.
  EXPECT_EQ(set.popups[1]->knoepfe[4], " Löschen         ");
  plat::Hmenu bar = bauen();
  EXPECT_EQ(eintraege(plat::getSubMenu(bar, 0)),
            (std::vector<Eintrag>{{101, " Kopieren\tStrg+C"}, {102, "-"}, {103, " Einfügen\tStrg+V"},
                                  {104, " Löschen         "}}));
}

TEST_F(MenueTest, RecentFilesFollowPopupOne) {
  menuepopup(set, "Datei", "Neu|Ende|");
  menuepopup(set, "Hilfe", "Info|");
  zuletztanzahl = 3;
  zuletztdateien[1] = "/daten/a.lwd";
  // A gap in the list: file 2 is skipped and its id 105 stays unused, while the visible numbers
  // run on. An id therefore still tells the index of the file: 106 - 103 = 3.
  zuletztdateien[2] = "";
  zuletztdateien[3] = "/daten/c.lwd";
  plat::Hmenu bar = bauen();
  // n = 2: separator 103, file j has id 103 + j, numbered by the shown entries.
  EXPECT_EQ(eintraege(plat::getSubMenu(bar, 0)),
            (std::vector<Eintrag>{{101, " Neu "}, {102, " Ende"}, {103, "-"}, {104, "&1 /daten/a.lwd"},
                                  {106, "&2 /daten/c.lwd"}}));
  EXPECT_EQ(eintraege(plat::getSubMenu(bar, 1)), (std::vector<Eintrag>{{201, " Info"}}));
}

TEST_F(MenueTest, NoRecentFilesWhenTheFirstIsEmpty) {
  menuepopup(set, "Datei", "Neu|");
  zuletztdateien[2] = "/daten/b.lwd";
  plat::Hmenu bar = bauen();
  // Not even the separator is added; the entry at index 2 is not reached.
  EXPECT_EQ(plat::getMenuItemCount(plat::getSubMenu(bar, 0)), 1);
}

TEST_F(MenueTest, StartingASetKeepsTheRecentFiles) {
  // The list is read before the first menu is built; emptying it here would
  // lose it at the next exit.
  zuletztdateien[1] = "/daten/a.lwd";
  menueanfang(set);
  menuepopup(set, "Datei", "Neu|");
  bauen();
  menueanfang(set);
  EXPECT_EQ(zuletztdateien[1], "/daten/a.lwd");
}

TEST_F(MenueTest, GreyAndCheckBeforeAndAfterBuilding) {
  menuepopup(set, "Datei", "Neu|Laden|Ende|");
  menuepopup(set, "Ansicht", "Raster|Lupe|");
  // There is no bar yet, so the state is kept in the set and applied when the bar is built.
  menuegrau(set, 1, 2);
  menueaktiv(set, 2, 1, false);
  // The last call wins: item 1 of popup 2 was greyed just before and must be built enabled.
  menueaktiv(set, 2, 1, true);
  menuehaken(set, 1, 1, true);  // no bar yet: ignored
  menuegrau(set, 7, 1);         // no such popup: ignored
  menuegrau(set, 1, 99);

  plat::Hmenu bar = bauen();
  EXPECT_TRUE(zustand(bar, 102) & plat::MF_GRAYED);
  EXPECT_FALSE(zustand(bar, 101) & (plat::MF_GRAYED | plat::MF_CHECKED));
  EXPECT_FALSE(zustand(bar, 201) & plat::MF_GRAYED);

  menueaktiv(set, 1, 2, true);
  menuegrau(set, 2, 2);
  menuehaken(set, 1, 3, true);
  menuehaken(set, 2, 1, true);
  menuehaken(set, 2, 1, false);
  EXPECT_FALSE(zustand(bar, 102) & plat::MF_GRAYED);
  EXPECT_TRUE(zustand(bar, 202) & plat::MF_GRAYED);
  EXPECT_TRUE(zustand(bar, 103) & plat::MF_CHECKED);
  EXPECT_FALSE(zustand(bar, 201) & plat::MF_CHECKED);

  // A second build of the same bar does nothing.
  menueaufbauen(fenster, set);
  EXPECT_EQ(plat::getMenu(fenster), bar);
}

TEST_F(MenueTest, RebuildStartsUnbuilt) {
  menuepopup(set, "Datei", "Neu|");
  // The old bar must be taken off the window and destroyed here, because menueanfang gets only the
  // set and does not know the window.
  plat::Hmenu alt = bauen();
  plat::setMenu(fenster, nullptr);
  plat::destroyMenu(alt);

  menueanfang(set);
  menuepopup(set, "Datei", "Neu|Ende|");
  menuehaken(set, 1, 1, true);  // before the new bar: ignored
  plat::Hmenu bar = bauen();
  EXPECT_EQ(plat::getMenuItemCount(plat::getSubMenu(bar, 0)), 2);
  // The early check mark was dropped, not kept for the build as greying is.
  EXPECT_FALSE(zustand(bar, 101) & plat::MF_CHECKED);
}

TEST_F(MenueTest, LimitsAreKept) {
  std::string viele;
  for (int i = 1; i <= 35; ++i) viele += "P" + std::to_string(i) + "|";
  // Two popups more than fit and 35 items in each: what exceeds the limits is dropped, and the
  // count stops at the maximum.
  for (int k = 1; k <= menuepopupsmax + 2; ++k) menuepopup(set, "T" + std::to_string(k), viele);
  EXPECT_EQ(set.count, menuepopupsmax);
  EXPECT_EQ(set.popups[1]->anzknoepfe, menueknoepfemax);
  EXPECT_EQ(set.popups[1]->knoepfe[30], " P30");

  // Starting again also discards popups that were never built; the bar below has just one.
  menueanfang(set);
  std::string lang(300, 'x');
  menuepopup(set, lang, "ä" + lang + "|kurz|");
  const rmenu& p = *set.popups[1];
  EXPECT_EQ(p.titel, std::string(255, 'x'));
  // A cut never splits a character: " ä" and 253 x.
  EXPECT_EQ(p.knoepfe[1], " ä" + std::string(253, 'x'));
  EXPECT_EQ(p.knoepfe[2], " kurz" + std::string(250, ' '));

  plat::Hmenu bar = bauen();
  ASSERT_EQ(plat::getMenuItemCount(bar), 1);
  EXPECT_EQ(plat::getMenuItemCount(plat::getSubMenu(bar, 0)), 2);
}

// Adds a Responder that records each context menu with its owner and position, so that a test
// needs no user to close it.
class KontextTest : public MenueTest {
 protected:
  tvktest::Responder responder;
};

TEST_F(KontextTest, EntriesIdsGreyingAndBackslash) {
  // Ids count from the base: 2000 + 1 for the first entry. "~" greys an entry and turns into a
  // blank, and the text from the backslash on is not shown.
  kontextmenue(fenster, 2000, 10, 20, "Kopieren|~Einfügen|S|Löschen\\Entf|");
  ASSERT_EQ(responder.menus.size(), 1u);
  plat::Hmenu m = responder.menus[0].menu;
  EXPECT_EQ(responder.menus[0].owner, fenster);
  // The position is passed in client coordinates but the menu opens in screen coordinates.
  plat::Point p = plat::clientToScreen(fenster, {10, 20});
  EXPECT_EQ(responder.menus[0].x, p.x);
  EXPECT_EQ(responder.menus[0].y, p.y);

  EXPECT_EQ(eintraege(m), (std::vector<Eintrag>{{2001, "Kopieren"}, {2002, " Einfügen"}, {2003, "-"},
                                                {2004, "Löschen"}}));
  EXPECT_FALSE(zustand(m, 2001) & plat::MF_GRAYED);
  EXPECT_TRUE(zustand(m, 2002) & plat::MF_GRAYED);
  EXPECT_FALSE(zustand(m, 2004) & plat::MF_GRAYED);
}

TEST_F(KontextTest, EdgeTextsAndReplacement) {
  kontextmenue(fenster, 2000, 0, 0, "");
  EXPECT_TRUE(responder.menus.empty());

  std::string lang(600, 'y');
  // The second entry is longer than the limit and is cut to 500 characters.
  kontextmenue(fenster, 100, 0, 0, "\\Wurzel|" + lang + "|a~b~c|Rest");
  ASSERT_EQ(responder.menus.size(), 1u);
  plat::Hmenu erste = responder.menus[0].menu;
  // A leading backslash stays; only the first "~" becomes a blank; text after the last "|" is dropped.
  EXPECT_EQ(eintraege(erste),
            (std::vector<Eintrag>{{101, "\\Wurzel"}, {102, std::string(500, 'y')}, {103, "a b~c"}}));

  // The next context menu replaces the previous popup.
  kontextmenue(fenster, 3000, 0, 0, "Eins|");
  ASSERT_EQ(responder.menus.size(), 2u);
  EXPECT_EQ(plat::getMenuItemCount(erste), -1);  // destroyed
  EXPECT_EQ(eintraege(responder.menus[1].menu), (std::vector<Eintrag>{{3001, "Eins"}}));
}

}  // namespace
