// Every dialog the program shows, reached as a user reaches it: each command
// of the menu bar with a data set, each icon of the drawing editor, clicks on
// the sheet in the editor's placing modes and double clicks on its objects,
// and every further button of a dialog that opens another one. Each dialog's
// layout is checked in the installed fonts (no overlap of texts as high as
// their font, everything inside its dialog and below its frame's title, every
// text within its row, every caption and drop-down entry whole) and kept as a
// picture in build/<tree>/testbilder/dialoge/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/befehle.h"
#include "app/mincadanbindung.h"
#include "app/talvernoskarde.h"
#include "bedienung.h"
#include "cadmodel/objekt.h"
#include "minicad/kopcad.h"
#include "output/dxfschreiber.h"
#include "calc/datensatz.h"
#include "platform/bitmap.h"
#include "platform/dialog.h"
#include "platform/commondlg.h"
#include "platform/menu.h"
#include "platform/system.h"
#include "platform/window.h"
#include "testsupport.h"
#include "util/globale.h"

namespace {

using namespace plat;

// Buttons that end a dialog or change what the run goes on with; every other
// push button is pressed once per dialog to reach what it opens.
bool endknopf(const std::string& t) {
  static const std::set<std::string> ende = {"OK", "Abbruch", "fertig", "löschen", "Löschen", "Ja", "Nein",
                                             "Beenden", "Hilfe", "Ende", "Weiter", "Zurück", "schließen",
                                             "Schließen", "Ok", "Cancel", "Abbrechen", "übernehmen"};
  return t.empty() || ende.count(t) > 0;
}

// The scale of a scaled run ("200" for QT_SCALE_FACTOR 2), empty otherwise:
// ctest runs these tests on scaled screens too, at the same time as the
// plain run, so each run keeps its pictures apart.
std::string skala() {
  const char* s = std::getenv("QT_SCALE_FACTOR");
  if (!s || !*s) return {};
  return std::to_string(int(std::lround(tvktest::zahlaus(s) * 100)));
}

class Pruefer : public shelltest::Bedienung {
 public:
  Pruefer() {
    // The runs on a small screen (TVK_SCHIRM=klein) keep theirs apart too.
    const char* schirm = std::getenv("TVK_SCHIRM");
    ordner = std::string(TVK_TEST_OUTPUT) + "/dialoge" + (skala().empty() ? "" : "_" + skala()) +
             (schirm && *schirm ? std::string("_") + schirm : std::string());
    std::filesystem::remove_all(ordner);
    std::filesystem::create_directories(ordner);
  }

  void dialog(Hwnd h) override {
    ++gezeigt;
    const std::string titel = getWindowText(h);
    if (gezeigt > 3000) {
      // A dialog that comes back after every Escape: no user could leave it.
      std::cerr << "endless dialog: " << titel << std::endl;
      std::abort();
    }
    std::string art = titel;
    for (int id = 1; id <= 400; ++id)
      if (Hwnd c = getDlgItem(h, id)) art += "|" + std::to_string(int(controlClass(c)));
    if (gesehen.insert(art).second) {
      for (const std::string& f : dialogLayoutFaults(h)) fehler.push_back(titel + ": " + f);
      std::string datei;
      for (unsigned char ch : titel) datei += std::isalnum(ch) ? char(ch) : '_';
      const std::string bild = ordner + "/" + std::to_string(gesehen.size()) + "_" + datei.substr(0, 40) + ".png";
      saveWindowImage(h, bild);
      // The dialogs whose frames came closest to their rows, with the gap left.
      for (const char* t : {"Eingaben und Ergebnisse", "Ergebnisse:", "Talvernoskarde nach M DADA", "Stifte ändern",
                            "Ebenen"})
        if (titel == t)
          std::cout << "[ Rahmen   ] " << titel << ": " << dialogFrameGap(h) << " device pixels below a frame line, "
                    << bild << "\n";
      // The dialogs the manual shows.
      for (const char* bild : {"Neuer Text", "Tabelle"})
        if (titel.rfind(bild, 0) == 0 && !handbuch.count(bild)) {
          handbuch.insert(bild);
          std::string n = bild;
          std::replace(n.begin(), n.end(), ' ', '_');
          saveWindowImage(h, ordner + "/handbuch_" + n + ".png");
        }
    }
    if (annehmen) {
      user::enter(h);
      return;
    }
    // Deep chains and loops end by Escape.
    if (gezeigt > 600 || tiefe >= 3) {
      user::escape(h);
      return;
    }
    for (int id = 1; id <= 400; ++id) {
      Hwnd c = getDlgItem(h, id);
      if (!c || controlClass(c) != CtlClass::button) continue;
      const uint32_t typ = controlStyle(c) & BS_TYPEMASK;
      if (typ != BS_PUSHBUTTON && typ != BS_DEFPUSHBUTTON) continue;
      const std::string t = shelltest::knopftext(getWindowText(c));
      if (endknopf(t) || !isDlgItemEnabled(h, id)) continue;
      if (!gedrueckt.insert(art + "#" + t).second) continue;
      ++tiefe;
      user::click(c);
      --tiefe;
      if (!dialogEnded(h)) user::escape(h);
      return;
    }
    user::escape(h);
  }

  // A picture file dialog gets a picture, so that the picture's own dialog
  // follows; every other file dialog is cancelled.
  std::string fileDialog(FileDialogRequest& req) override {
    if (req.save || req.filter.find("*.png") == std::string::npos) return {};
    return tvktest::ressourcen() + "MIKONMOVE.png";
  }

  std::string ordner;
  std::set<std::string> gesehen;
  std::set<std::string> gedrueckt;
  std::set<std::string> handbuch;
  std::vector<std::string> fehler;
  int gezeigt = 0;
  int tiefe = 0;
  bool annehmen = false;  // accept with Enter instead of exploring
};

class Dialoggeometrie : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(programmanfang());
    processEvents();
  }
  void TearDown() override {
    setKeyState(VK_LSHIFT, false);
    setKeyState(VK_SHIFT, false);
    // Switched off, so that it does not come back with the next test's data set.
    if (mincadaktiv()) befehl(bef_mincad);
    programmschluss();
  }
  static void befehl(uint32_t id) { sendMessage(hauptfenster, WM_COMMAND, id, 0); }
  void menueundausgabe(Pruefer& p);
  void editor(Pruefer& p);
  static void bericht(const Pruefer& p) {
    for (const std::string& f : p.fehler) ADD_FAILURE() << f;
    std::cout << "[ Dialoge  ] " << p.gesehen.size() << " dialogs checked (" << p.gezeigt << " shown)\n";
  }
};

}  // namespace

TEST_F(Dialoggeometrie, JederDialogPasstInDieInstalliertenSchriften) {
  Pruefer p;
  menueundausgabe(p);
  if (HasFatalFailure()) return;
  editor(p);
  bericht(p);
  EXPECT_GE(p.gesehen.size(), 60u);
}

// The scaled runs at 125 and 150 % check the dialogs of the menu bar (the
// run at 200 % checks them all, as the plain run does); on a screen smaller
// than the dialogs every scaled run checks them all.
TEST_F(Dialoggeometrie, MenueDialogeAufSkaliertemSchirm) {
  if (skala().empty()) GTEST_SKIP() << "for the scaled runs";
  Pruefer p;
  menueundausgabe(p);
  bericht(p);
  EXPECT_GE(p.gesehen.size(), 30u);
}

void Dialoggeometrie::menueundausgabe(Pruefer& p) {
  p.annehmen = true;
  befehl(bef_neu);
  p.annehmen = false;
  // The menu bar with a data set: every command but those that end the
  // program, switch the editor or open recent files.
  Hmenu leiste = getMenu(hauptfenster);
  std::vector<int> befehle;
  for (int k = 0; k < getMenuItemCount(leiste); ++k) {
    Hmenu popup = getSubMenu(leiste, k);
    for (int i = 0; i < getMenuItemCount(popup); ++i)
      if (int id = getMenuItemId(popup, i); id > 0) befehle.push_back(id);
  }
  ASSERT_GT(befehle.size(), 20u);
  for (int id : befehle) {
    if (id == int(bef_beenden) || id == int(bef_mincad) || (id >= 112 && id <= 120)) continue;
    befehl(uint32_t(id));
    processEvents();
  }

  // The calculation and the member design of both pile kinds, and the DXF
  // export's settings (reached from the output chooser).
  for (int32_t art : {5, 6}) {
    pfahlart = art;
    befehl(bef_berechnen);
    befehl(bef_bemessen);
    // Once more accepted as offered, to the design's results.
    p.annehmen = true;
    befehl(bef_bemessen);
    p.annehmen = false;
  }
  {
    toutdxf dxf;
    dxf.dxfdodialog();
  }
}

void Dialoggeometrie::editor(Pruefer&) {
  // The editor: every icon with a drawing to act on, then a click on the
  // sheet in each placing mode and a double click on each kind of object.
  befehl(bef_mincad);
  ASSERT_TRUE(mykopcad && mykopcad->aktiv());
  // The sheet with the editor on, for the manual.
  processEvents();
  if (skala().empty()) saveWindowImage(hauptfenster, std::string(TVK_TEST_OUTPUT) + "/handbuch_editor.png");
  tkopcad& m = *mykopcad;
  std::vector<std::pair<double, double>> treffer;
  auto zeichnung = [&] {
    treffer.clear();
    for (int32_t tuep : {0, 1, 3}) {
      tlinie_mincad l;
      linie_mincad_vorbelegen(l);
      l.x1 = 40 + 40 * tuep;
      l.y1 = 150;
      l.x2 = l.x1 + 20;
      l.y2 = 170;
      l.tuep = tuep;
      m.CObjektliste->addline(l);
      treffer.push_back({tuep == 3 ? l.x1 + std::hypot(20.0, 20.0) : l.x1, l.y1});
    }
    ttexte_mincad t;
    texte_mincad_vorbelegen(t);
    t.x1 = 60;
    t.y1 = 200;
    t.s_s_t = "Text";
    m.CObjektliste->addtext(t);
  };
  zeichnung();
  processEvents();
  // All selected first (the style dialog while lines and texts are selected);
  // the icons that take the drawing away come last.
  std::vector<int> ikonen = {107, 138};
  for (int id = 108; id <= 145; ++id) ikonen.push_back(id);
  for (int id : {101, 102, 106, 105, 104, 103}) ikonen.push_back(id);
  for (int id : ikonen) {
    sendMessage(mykopcad->hhwndback, WM_COMMAND, WParam(id), 0);
    processEvents();
  }
  // The drawing once more, nothing selected, for the objects' own dialogs.
  m.allesdeselektieren();
  zeichnung();
  const Rect r = getClientRect(blattfenster);
  const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
  // Shift held on the keyboard, so that it stays held through the dialogs.
  setFocus(blattfenster);
  user::keyDown(VK_SHIFT);
  for (int icon : {121, 124, 125, 123, 142}) {
    sendMessage(mykopcad->hhwndback, WM_COMMAND, WParam(icon), 0);
    sendMessage(blattfenster, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, makelparam(x, y));
    sendMessage(blattfenster, WM_LBUTTONUP, MK_SHIFT, makelparam(x, y));
    processEvents();
  }
  user::keyUp(VK_SHIFT);
  setKeyState(VK_LSHIFT, false);
  setKeyState(VK_SHIFT, false);
  sendMessage(mykopcad->hhwndback, WM_COMMAND, WParam(101), 0);
  for (auto [mx, my] : treffer) {
    sendMessage(blattfenster, WM_LBUTTONDBLCLK, MK_LBUTTON, makelparam(m.pixelausmodellx(mx), m.pixelausmodelly(my)));
    processEvents();
  }
  sendMessage(blattfenster, WM_LBUTTONDBLCLK, MK_LBUTTON, makelparam(x, y));
  processEvents();
}

// The start picture the program draws itself shows its whole title inside
// the frame: no ink of the title touches the left or right border strip.
TEST(Startbild, TitelGanzImRahmen) {
  std::filesystem::create_directories(TVK_TEST_OUTPUT);
  const std::string png = std::string(TVK_TEST_OUTPUT) + "/startbild.png";
  ASSERT_TRUE(saveStartPicture("Kestramond M DADA-Lsw 2018 – Lärmschutzwände", png));
  int w = 0, h = 0;
  std::vector<uint32_t> argb;
  ASSERT_TRUE(readImagePixels(png, w, h, argb));
  ASSERT_GT(w, 20);
  // Columns 6..24 from either edge, away from the frame line: background only.
  int tinte = 0, innen = 0;
  for (int y = 10; y < h - 10; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t c = argb[size_t(y) * size_t(w) + size_t(x)] & 0xFFFFFF;
      const bool dunkel = (c & 0xFF) < 160;
      if (x >= 6 && (x < 24 || x >= w - 24) && x < w - 6) tinte += dunkel;
      innen += dunkel;
    }
  EXPECT_EQ(tinte, 0);
  EXPECT_GT(innen, 500);
}
