// The page editor as a user drives it: the program's real windows, only mouse
// and key events as the window system delivers them. Dialogs opened by a
// click on the sheet take the mouse, the focus comes back to the sheet after
// each of them, and every icon of the bar does what it shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/befehle.h"
#include "app/shellglobale.h"
#include "app/blattglobale.h"
#include "app/talvernoskarde.h"
#include "bedienung.h"
#include "cadmodel/objekt.h"
#include "dialogs/statusbar.h"
#include "dialogs/diaralo.h"
#include "minicad/kopcad.h"
#include "platform/commondlg.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "testsupport.h"
#include "util/globale.h"

namespace {

using namespace plat;
using shelltest::Bedienung;

// A user who sees the dialogs on the screen and acts on them with the mouse.
struct Nutzer : Bedienung {
  bool showDialogs() const override { return zeigen; }
  void dialog(Hwnd h) override {
    kapselbeimdialog.push_back(getCapture());
    // A dialog opened from inside a dialog's click is a fault here: it goes.
    if (++tiefe > 1) {
      user::escape(h);
    } else {
      Bedienung::dialog(h);
    }
    --tiefe;
  }
  std::string fileDialog(FileDialogRequest& r) override {
    kapselbeimdialog.push_back(getCapture());
    dateititel.push_back(r.title);
    if (dateien.empty()) return {};
    std::string d = dateien.front();
    dateien.erase(dateien.begin());
    return d;
  }
  // Clicks the control with this text with the mouse.
  static Schritt maus(const std::string& text) {
    return [text](Hwnd h) {
      for (int id = 1; id <= 400; ++id)
        if (Hwnd c = getDlgItem(h, id); c && shelltest::knopftext(getWindowText(c)) == text) {
          user::mouseClick(c);
          return;
        }
      ADD_FAILURE() << "no control " << text;
    };
  }
  bool zeigen = true;
  int tiefe = 0;
  std::vector<Hwnd> kapselbeimdialog;
  std::vector<std::string> dateititel;
  std::vector<std::string> dateien;
};

class Bedienen : public ::testing::Test {
 protected:
  void SetUp() override {
    // The dialogs run in their own loops: a quit of a program before must not end them.
    cancelQuit();
    ASSERT_TRUE(programmanfang());
    processEvents();
    sendMessage(hauptfenster, WM_COMMAND, bef_neu, 0);
    ASSERT_NE(mykopcad, nullptr);
    if (!mykopcad->aktiv()) sendMessage(hauptfenster, WM_COMMAND, 505, 0);
    processEvents();
    m = mykopcad;
    ASSERT_TRUE(isWindow(m->hhwndback));
    // Drawing without the Shift key, as the icon "CAD ohne Shifttaste" sets it.
    if (m->ohneshifttaste != 5) ikon(140);
    nutzer.dialoge.clear();
  }
  void TearDown() override {
    nutzer.zeigen = false;
    programmschluss();
  }
  void ikon(int id) {
    user::mouseClick(m->smarticon[size_t(id - 100)]);
    processEvents();
  }
  // A press on the sheet; the dialog it opens gets the release.
  void blattdruck(Point p) {
    user::mouseDown(blattfenster, p);
    processEvents();
  }
  void blattklick(Point p) {
    user::mouseClick(blattfenster, p);
    processEvents();
  }
  int anzahl(const std::string& titelanfang) const {
    int n = 0;
    for (const auto& d : nutzer.dialoge) n += d.titel.rfind(titelanfang, 0) == 0;
    return n;
  }
  // After a dialog the mouse is free and the keys reach the sheet.
  void danachfrei() {
    EXPECT_EQ(getCapture(), nullptr);
    EXPECT_EQ(getFocus(), blattfenster);
    for (Hwnd k : nutzer.kapselbeimdialog) EXPECT_EQ(k, nullptr) << "a dialog ran with the sheet holding the mouse";
  }
  Nutzer nutzer;
  tkopcad* m = nullptr;
};

// The release of the press that opened the dialog goes to the dialog.
Bedienung::Schritt losgelassen(Point p, Bedienung::Schritt weiter) {
  return [p, weiter](Hwnd h) {
    user::mouseUp(h, p);
    weiter(h);
  };
}

}  // namespace

TEST_F(Bedienen, NewTextDialogTakesTheMouse) {
  ikon(121);
  ASSERT_EQ(m->artcad, MCtext_);
  nutzer.schritte.push_back(losgelassen({5, 5}, [](Hwnd h) {
    user::typeText(getDlgItem(h, 101), "Hallo");
    Nutzer::maus("OK")(h);
  }));
  blattdruck({300, 300});
  ASSERT_EQ(anzahl("Neuer Text"), 1);
  ASSERT_EQ(m->CObjektliste->Count(), 1);
  EXPECT_EQ(m->CObjektliste->get(0)->texte->s_s_t, "Hallo");
  danachfrei();
  // The next click is the user's next click: a second text dialog, cancelled by mouse.
  nutzer.schritte.push_back(Nutzer::maus("Abbruch"));
  blattklick({400, 200});
  EXPECT_EQ(anzahl("Neuer Text"), 2);
  EXPECT_EQ(m->CObjektliste->Count(), 1);
  danachfrei();
}

TEST_F(Bedienen, CancelledPictureLeavesTheModeUsable) {
  ikon(123);
  ASSERT_EQ(m->artcad, MCbitmap_);
  blattdruck({300, 300});  // Esc in the file dialog
  ASSERT_EQ(nutzer.dateititel.size(), 1u);
  danachfrei();
  // Clicks on the icon bar reach it, not the sheet's picture placement.
  ikon(101);
  EXPECT_EQ(m->artcad, MCbewegen_);
  ikon(110);
  EXPECT_EQ(m->artcad, MCsololinie_);
  EXPECT_EQ(nutzer.dateititel.size(), 1u);
  EXPECT_EQ(nutzer.dialoge.size(), 0u);
  // Keys reach the sheet: F5 is the sheet's, not lost on the root window.
  EXPECT_EQ(getFocus(), blattfenster);
}

TEST_F(Bedienen, PictureDialogTakesTheMouse) {
  ikon(123);
  nutzer.dateien.push_back(TVK_TEST_DATA "/imageformats/rgba.png");
  nutzer.schritte.push_back(losgelassen({5, 5}, Nutzer::maus("OK")));
  blattdruck({300, 300});
  ASSERT_EQ(anzahl("Grafik"), 1);
  ASSERT_EQ(m->CObjektliste->Count(), 1);
  EXPECT_TRUE(m->CObjektliste->get(0)->istbitmap());
  EXPECT_FALSE(m->CObjektliste->get(0)->geloescht);
  danachfrei();
}

TEST_F(Bedienen, TableAndDiagramDialogsTakeTheMouse) {
  for (int id : {124, 125}) {
    SCOPED_TRACE(id);
    ikon(id);
    const int32_t vorher = m->CObjektliste->Count();
    nutzer.schritte.push_back(losgelassen({5, 5}, Nutzer::maus("fertig")));
    blattdruck({300, 300});
    ASSERT_EQ(nutzer.dialoge.size(), 1u);
    EXPECT_EQ(m->CObjektliste->Count(), vorher + 1);
    danachfrei();
    nutzer.dialoge.clear();
  }
}

TEST_F(Bedienen, ShiftWithDeleteIconOpensTheDeleteDialog) {
  tlinie_mincad l;
  linie_mincad_vorbelegen(l);
  l.x2 = 50;
  m->CObjektliste->addline(l);
  setFocus(blattfenster);
  user::keyDown(VK_SHIFT);
  nutzer.schritte.push_back(Nutzer::maus("Abbruch"));
  ikon(103);
  user::keyUp(VK_SHIFT);
  ASSERT_EQ(anzahl("Löschen"), 1);
  EXPECT_TRUE(nutzer.dialoge[0].enthaelt("1 Linien-Objekte löschen"));
  EXPECT_FALSE(m->CObjektliste->get(0)->geloescht);
  danachfrei();
}
