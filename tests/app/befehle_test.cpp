// Menu ids and texts, greyed entries, key bindings, the tool bar's messages
// and the quit confirmation, as values.
#include "app/befehle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/blattglobale.h"
#include "app/shellglobale.h"
#include "bedienung.h"
#include "calc/laermwand.h"
#include "calc/nachweisverttrag.h"
#include "dialogs/smartik.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "util/globale.h"
#include "util/zuletzt.h"

namespace {

using namespace plat;
using shelltest::Bedienung;

// One menu row as a value. The defaulted == compares id and text, so EXPECT_EQ can match a whole
// popup against a list, order and length included.
struct Eintrag {
  int id;
  std::string text;
  bool operator==(const Eintrag&) const = default;
};
// Lets the test library print a mismatching row readably; the quotes make blanks and empty texts
// visible.
std::ostream& operator<<(std::ostream& o, const Eintrag& e) { return o << e.id << " \"" << e.text << "\""; }

// Strips blanks only at both ends, so the tab before a key name stays: " &berechnen \tF5 " becomes
// "&berechnen \tF5". A text of blanks alone returns early, because substr with npos as its start
// would throw.
std::string ohneraender(const std::string& s) {
  size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// Handles nothing itself; the frame only has to exist and carry a menu.
LResult leerproc(Hwnd w, uint32_t m, WParam wp, LParam lp) { return defWindowProc(w, m, wp, lp); }

// A frame of its own as hauptfenster, with two recent files.
class Menues : public ::testing::Test {
 protected:
  // Each global a test may change is saved before it is overwritten, and TearDown puts it back.
  // The handle in hauptfenster must be saved before createWindow replaces it.
  void SetUp() override {
    registerClass({"BefehleTestRahmen", 0, leerproc});
    altrahmen = hauptfenster;
    hauptfenster = createWindow("BefehleTestRahmen", "t", WS_OVERLAPPEDWINDOW, 0, 0, 600, 400, nullptr);
    altzuletzt = zuletztdateien;
    altanzahl = zuletztanzahl;
    // Clears the whole list first, so that paths left from elsewhere cannot add rows to the
    // expected menus.
    zuletztdateien.fill("");
    zuletztdateien[1] = "/a/eins.tvk_lsw";
    zuletztdateien[2] = "/b/zwei.tvk_lsw";
    // The highest index of the ten-element list. Only the two filled places turn up as rows in the
    // expected menus.
    zuletztanzahl = 9;
    altpfahlart = pfahlart;
    altkonzept = teilsicherheitskonzept;
  }
  // The test's frame is destroyed while hauptfenster still names it; restoring the old handle
  // first would destroy the wrong window.
  void TearDown() override {
    destroyWindow(hauptfenster);
    hauptfenster = altrahmen;
    zuletztdateien = altzuletzt;
    zuletztanzahl = altanzahl;
    pfahlart = altpfahlart;
    teilsicherheitskonzept = altkonzept;
  }

  // Reads popup k, counted from 0, off the menu now attached to hauptfenster, so the menu must be
  // built before the call. Rows are fetched by position, not by id, so separators and their ids
  // are part of the result.
  static std::vector<Eintrag> popup(int k) {
    std::vector<Eintrag> r;
    Hmenu p = getSubMenu(getMenu(hauptfenster), k);
    for (int i = 0; i < getMenuItemCount(p); ++i) {
      int id = getMenuItemId(p, i);
      r.push_back({id, ohneraender(getMenuString(p, uint32_t(i), MF_BYPOSITION))});
    }
    return r;
  }
  // The state is a set of bits; the mask picks out greying and the conversion to bool drops the
  // others.
  static bool grau(int id) { return getMenuState(getMenu(hauptfenster), uint32_t(id), MF_BYCOMMAND) & MF_GRAYED; }

  Hwnd altrahmen = nullptr;
  std::array<std::string, 10> altzuletzt;
  int altanzahl = 4;
  int32_t altpfahlart = 5, altkonzept = 5;
};

TEST_F(Menues, Anfangsmenue) {
  anfangsmenue();
  menuezeigen(hauptfenster, hauptmenue);
  menuegrauen(false);
  // Ids follow the place in the menu: (popup + 1) * 100 + row + 1, with popup and row counted from
  // 0. Separators use up a number too, so the first recent file, row 5 of popup 0, gets 106.
  EXPECT_EQ(popup(0), (std::vector<Eintrag>{{101, "Neu"},
                                            {102, "Laden"},
                                            {103, ""},
                                            {104, "Beenden"},
                                            {105, ""},
                                            {106, "&1 /a/eins.tvk_lsw"},
                                            {107, "&2 /b/zwei.tvk_lsw"}}));
  EXPECT_EQ(popup(1), (std::vector<Eintrag>{{201, "&Copyright"}, {202, "&Hilfe"}, {203, "&QRV-Support"}}));
  // 103 and 105 are missing from the list because they are separators in this menu.
  for (int id : {101, 102, 104, 106, 107, 201, 202, 203}) EXPECT_FALSE(grau(id)) << id;
}

TEST_F(Menues, Hauptmenue) {
  // Any value but 6 keeps the row 302 out of the third popup, whatever the safety concept is.
  pfahlart = 5;
  menueneuaufbauen();
  // The longer file popup moves the recent files to 112 and 113. The ids 106 and 107, which open
  // recent files in the start menu, mean printer set-up and printing here, so an id has a meaning
  // only together with the menu shown.
  EXPECT_EQ(popup(0), (std::vector<Eintrag>{{101, "&Neu"},
                                            {102, "&Laden"},
                                            {103, "&Speichern"},
                                            {104, "Speichern &unter"},
                                            {105, ""},
                                            {106, "Drucker &einstellen"},
                                            {107, "&Drucken"},
                                            {108, "&Mehrere Dateien drucken"},
                                            {109, ""},
                                            {110, "&Beenden"},
                                            {111, ""},
                                            {112, "&1 /a/eins.tvk_lsw"},
                                            {113, "&2 /b/zwei.tvk_lsw"}}));
  EXPECT_EQ(popup(1), (std::vector<Eintrag>{{201, "&Datensatzbeschreibung"}, {202, "&Systemdaten"}}));
  EXPECT_EQ(popup(2), (std::vector<Eintrag>{{301, "&berechnen \tF5"}}));
  EXPECT_EQ(popup(3), (std::vector<Eintrag>{{401, "&Legende Dateiname"},
                                            {402, "&Systemdarstellung"},
                                            {403, "Legende &Eingabedaten"},
                                            {404, "Legende E&rgebnisse"},
                                            {405, "Legende S&umme V"},
                                            {406, "Legende S&tahlbeton"},
                                            {407, "Legende Windlasten"},
                                            {408, ""},
                                            {409, "&Blattformat"},
                                            {410, "mit Sch&neidkanten"},
                                            {411, ""},
                                            {412, "Objekte &verschieben\tF11"}}));
  EXPECT_EQ(popup(4), (std::vector<Eintrag>{{501, "&aktualisieren"},
                                            {502, "L&upe"},
                                            {503, "S&chriftart"},
                                            {504, "&Stifte + Farben"},
                                            {505, "&Mini-CAD"},
                                            {506, "S&ymbol u. Statusleiste"},
                                            {507, ""},
                                            {508, "Einstellungen &laden"},
                                            {509, "Einstellungen s&peichern"}}));
  EXPECT_EQ(popup(5), (std::vector<Eintrag>{{601, "&Copyright"},
                                            {602, "&Hilfe"},
                                            {603, "&QRV-Homepage"},
                                            {604, "&QRV-Support"},
                                            {605, "&Was ist neu"},
                                            {606, "Erddruckbeiwerte vergleichen"}}));
  EXPECT_EQ(kontextmenuetext, "&Datensatzbeschreibung|Systemdaten|S|berechnen|S|drucken|");
}

TEST_F(Menues, StahlprofileNurBeimStahlpfostenImTeilsicherheitskonzept) {
  struct Fall {
    int32_t pfahlart, konzept;
    bool mit302;
  };
  // The four combinations of the two switches. Only pfahlart 6 with concept 5 gives the second
  // row; changing either one removes it.
  for (Fall f : {Fall{6, 5, true}, Fall{6, 6, false}, Fall{5, 5, false}, Fall{5, 6, false}}) {
    pfahlart = f.pfahlart;
    teilsicherheitskonzept = f.konzept;
    // The rows depend on the globals at the time of building, so each case needs a rebuild after
    // its values are set.
    menueneuaufbauen();
    std::vector<Eintrag> erwartet{{301, "&berechnen \tF5"}};
    if (f.mit302) erwartet.push_back({302, "Stahlprofile"});
    EXPECT_EQ(popup(2), erwartet) << f.pfahlart << " " << f.konzept;
  }
}

TEST_F(Menues, GraueEintraege) {
  // The three legend entries are always greyed.
  menueneuaufbauen();
  for (int id : {405, 406, 407}) EXPECT_TRUE(grau(id)) << id;
  // Left out are the separators 105, 109, 111, 408, 411 and 507, and 302, which exists only for
  // some pile settings.
  for (int id : {101, 102, 103, 104, 106, 107, 108, 110, 112, 113, 201, 202, 301, 401, 402, 403, 404, 409,
                 410, 412, 501, 502, 503, 504, 505, 506, 508, 509, 601, 602, 603, 604, 605, 606})
    EXPECT_FALSE(grau(id)) << id;
  EXPECT_TRUE(getMenuState(getMenu(hauptfenster), bef_schneidkanten, MF_BYCOMMAND) & MF_CHECKED);
}

TEST(Befehle, Verfuegbarkeit) {
  struct Fall {
    uint32_t id;
    bool mitdaten, verfuegbar;
  };
  // 106 and 107 are asked with and without data, since they stand in both menus. Ids that belong
  // to no menu row, such as 199, 2006 or 9999, must count as available too.
  for (Fall f : {Fall{106, false, true}, Fall{107, false, true}, Fall{106, true, true}, Fall{107, true, true},
                 Fall{108, true, true}, Fall{199, true, true}, Fall{2006, true, true}, Fall{505, true, true},
                 Fall{2001, true, true}, Fall{2004, true, true}, Fall{104, true, true}, Fall{302, true, true},
                 Fall{412, true, true}, Fall{9999, true, true}, Fall{112, true, true}})
    EXPECT_EQ(befehlverfuegbar(f.id, f.mitdaten), f.verfuegbar) << f.id << " " << f.mitdaten;
}

TEST(Befehle, Tasten) {
  using A = ttastenaktion;
  struct Fall {
    int taste;
    bool strg, mitdaten;
    A aktion;
    uint32_t befehl;
  };
  // The command is 0 wherever the action is not a command. Ctrl+P yields 199, not the menu's print
  // entry 107, and both Ctrl+Q and Ctrl+W yield 110, the quit entry of the main menu.
  const Fall faelle[] = {
      // Without a data set only Ctrl+N, Ctrl+O and F1.
      {'N', true, false, A::befehl, 101},
      {'O', true, false, A::befehl, 102},
      {VK_F1, false, false, A::hilfe, 0},
      {VK_F1, true, false, A::hilfe, 0},
      {VK_F5, false, false, A::nichts, 0},
      {VK_F6, false, false, A::nichts, 0},
      {VK_ESCAPE, false, false, A::nichts, 0},
      {VK_F2, false, false, A::nichts, 0},
      {'S', true, false, A::nichts, 0},
      {'Q', true, false, A::nichts, 0},
      {'N', false, false, A::nichts, 0},
      // With a data set.
      {'S', true, true, A::befehl, 103},
      {'P', true, true, A::befehl, 199},
      {'O', true, true, A::befehl, 102},
      {'Q', true, true, A::befehl, 110},
      {'W', true, true, A::befehl, 110},
      {VK_ESCAPE, false, true, A::entzoomen, 0},
      {VK_F2, false, true, A::neuzeichnen, 0},
      {VK_F1, false, true, A::hilfe, 0},
      {VK_F1, true, true, A::hilfe, 0},
      {VK_F5, false, true, A::befehl, 301},
      {VK_F6, false, true, A::befehl, 302},
      {VK_F11, false, true, A::verschieben, 0},
      // Ctrl+N with data and plain letters go to the page mini-CAD.
      {'N', true, true, A::mincad, 0},
      {'S', false, true, A::mincad, 0},
      {'A', true, true, A::mincad, 0},
      {VK_DELETE, false, true, A::mincad, 0},
  };
  for (const Fall& f : faelle) {
    ttastenwirkung w = tastenwirkung(f.taste, f.strg, f.mitdaten);
    EXPECT_EQ(w.aktion, f.aktion) << f.taste << " " << f.strg << " " << f.mitdaten;
    EXPECT_EQ(w.befehl, f.befehl) << f.taste << " " << f.strg << " " << f.mitdaten;
  }
}

TEST_F(Menues, Symbolleiste) {
  // Declared in the test body, so it is gone before TearDown destroys its parent frame.
  tsmarty leiste("Symboltest", hauptfenster, 4);
  tsmarty* alt = mysmarty;
  // The functions under test take no tool bar as argument; they work on this global, so it has to
  // be set before filling.
  mysmarty = &leiste;
  symbolleistefuellen();
  struct Ikon {
    uint32_t msg, wparam;
    bool grau;
  };
  // In order from left to right. Escape and F11 are sent as key presses instead of commands,
  // matching the actions entzoomen and verschieben in the key table above.
  const std::vector<Ikon> erwartet = {
      {WM_COMMAND, 101, false},  {WM_COMMAND, 102, false}, {WM_COMMAND, 103, false},       {WM_COMMAND, 104, false},
      {WM_COMMAND, 107, false},  {WM_COMMAND, 106, false}, {WM_KEYDOWN, VK_ESCAPE, false}, {WM_COMMAND, 9997, false},
      {WM_COMMAND, 9998, false}, {WM_COMMAND, 202, false}, {WM_COMMAND, 301, false},       {WM_KEYDOWN, VK_F11, false},
      {WM_COMMAND, 9999, false}, {MY_WM_FARBE, 0, false},  {WM_COMMAND, 505, false},       {WM_COMMAND, 602, false},
  };
  // A wrong count ends the test here, before the loop indexes the icon arrays by the expected
  // length.
  ASSERT_EQ(leiste.anzikons, int32_t(erwartet.size()));
  symbolleistezeigen();
  for (size_t i = 0; i < erwartet.size(); ++i) {
    // The tool bar's arrays count from 1, the expected list from 0: its first icon, command 101,
    // is in msg[1], its last, 602, in msg[16].
    EXPECT_EQ(leiste.msg[i + 1], erwartet[i].msg) << i + 1;
    EXPECT_EQ(leiste.wparam[i + 1], erwartet[i].wparam) << i + 1;
    EXPECT_EQ(leiste.iconbtdisaktiv[i + 1], erwartet[i].grau) << i + 1;
  }
  mysmarty = alt;
}

TEST(Befehle, Beendenbestaetigen) {
  Bedienung nutzer;
  const uint8_t altkeine = keinedaten;
  // Without a data set there is nothing to lose: quitting is granted and no dialog may appear.
  keinedaten = 1;
  EXPECT_TRUE(beendenbestaetigen());
  EXPECT_TRUE(nutzer.dialoge.empty());

  keinedaten = 0;
  geaendert = 1;
  // The answer has to be queued before the call, because the dialog is opened and answered inside
  // it.
  nutzer.schritte.push_back(Bedienung::knopf("nein"));
  EXPECT_FALSE(beendenbestaetigen());
  ASSERT_EQ(nutzer.dialoge.size(), 1u);
  // A reference into the recorded dialogs. It must not be used after the second question below,
  // since adding a dialog can move the vector's elements.
  const shelltest::Dialogbild& d = nutzer.dialoge[0];
  EXPECT_EQ(d.titel, "Bestätigen");
  EXPECT_TRUE(d.enthaelt("Daten noch nicht gesichert !"));
  EXPECT_TRUE(d.enthaelt("Wollen Sie wirklich abbrechen ?"));
  std::vector<std::string> knoepfe;
  // The map runs in order of control id, so the comparison also fixes that "ja" has the lower id
  // of the two.
  for (const auto& [id, t] : d.texte)
    if (shelltest::knopftext(t) == "ja" || shelltest::knopftext(t) == "nein")
      knoepfe.push_back(shelltest::knopftext(t));
  EXPECT_EQ(knoepfe, (std::vector<std::string>{"ja", "nein"}));

  geaendert = 0;
  // Starts from a cleared flag, so that the check of shellprogrammende() below speaks only about
  // this call.
  shellprogrammendezuruecksetzen();
  nutzer.schritte.push_back(Bedienung::knopf("ja"));
  EXPECT_TRUE(beendenbestaetigen());
  // With unchanged data the question is still asked, as the second recorded dialog, but without
  // the warning about unsaved data.
  EXPECT_FALSE(nutzer.dialoge[1].enthaelt("Daten noch nicht gesichert !"));
  // Saying yes is reported by the return value alone; the confirmation does not set the program's
  // end flag itself.
  EXPECT_FALSE(shellprogrammende());
  shellprogrammendezuruecksetzen();
  keinedaten = altkeine;
}

}  // namespace
