// The editor's icon bar stays where the user put it: switched off and on and
// after a new start, and always inside the screen's work area.
#include <gtest/gtest.h>

#include "app/befehle.h"
#include "app/talvernoskarde.h"
#include "minicad/kopcad.h"
#include "minicad/mincad.h"
#include "platform/dialog.h"
#include "platform/controls.h"
#include "platform/window.h"
#include "programm.h"
#include "util/globale.h"

namespace {

using namespace plat;
class Ikonleiste : public shelltest::Programm {};

Rect leiste() {
  EXPECT_NE(aktmincad, nullptr);
  return aktmincad ? getWindowRect(aktmincad->hhwndback) : Rect{};
}

void editor(bool an) {
  if ((aktmincad != nullptr) != an) sendMessage(hauptfenster, WM_COMMAND, bef_mincad, 0);
  processEvents();
  ASSERT_EQ(aktmincad != nullptr, an);
}

bool innen(const Rect& r, const Rect& a) {
  return r.left >= a.left && r.top >= a.top && r.right <= a.right && r.bottom <= a.bottom;
}

TEST_F(Ikonleiste, BleibtWoDerNutzerSieHinlegte) {
  editor(true);
  const Rect a = workArea();
  Rect r = leiste();
  ASSERT_GT(r.right, r.left);
  EXPECT_TRUE(innen(r, a)) << r.left << "," << r.top << " " << r.right << "," << r.bottom;
  // Wide enough for its caption.
  EXPECT_GE(r.right - r.left, captionWidth(getWindowText(aktmincad->hhwndback)));
  const int w = r.right - r.left, h = r.bottom - r.top;

  moveWindow(aktmincad->hhwndback, a.left + 100, a.top + 120, w, h);
  processEvents();
  editor(false);
  editor(true);
  r = leiste();
  EXPECT_EQ(r.left, a.left + 100);
  EXPECT_EQ(r.top, a.top + 120);

  // A new start of the program.
  editor(false);
  programmschluss();
  ASSERT_TRUE(programmanfang());
  processEvents();
  sendMessage(hauptfenster, WM_COMMAND, bef_neu, 0);
  editor(true);
  r = leiste();
  EXPECT_EQ(r.left, a.left + 100);
  EXPECT_EQ(r.top, a.top + 120);

  // Left beyond the screen's edge, it comes back inside the work area.
  moveWindow(aktmincad->hhwndback, a.right + 500, a.bottom + 500, w, h);
  editor(false);
  editor(true);
  r = leiste();
  EXPECT_TRUE(innen(r, a)) << r.left << "," << r.top << " " << r.right << "," << r.bottom;
  editor(false);
}

bool an() { return mykopcad && mykopcad->aktiv(); }

void neustart() {
  programmschluss();
  ASSERT_TRUE(programmanfang());
  processEvents();
  sendMessage(hauptfenster, WM_COMMAND, bef_neu, 0);
  processEvents();
}

// Shown or not, the bar comes back so after a new start with the first data
// set; its close box counts as not shown.
TEST_F(Ikonleiste, GezeigtOderNichtUeberDenNeustart) {
  editor(true);
  neustart();
  EXPECT_TRUE(an()) << "shown at the end, shown again";
  editor(false);
  neustart();
  EXPECT_FALSE(an()) << "switched off, stays off";
  editor(true);
  user::closeWindow(aktmincad->hhwndback);
  processEvents();
  ASSERT_FALSE(an());
  neustart();
  EXPECT_FALSE(an()) << "closed by its close box, stays closed";
}

// Where the window system places windows itself, the bar docks at the
// frame's right edge beside the sheet, with the editor's name as its title.
TEST_F(Ikonleiste, AngedocktWoDasFenstersystemPlatziert) {
  setCanPlaceWindows(0);
  for (int mal = 0; mal < 2; ++mal) {
    SCOPED_TRACE(mal);
    editor(true);
    processEvents();
    Hwnd b = aktmincad->hhwndback;
    ASSERT_TRUE(isDocked(b));
    EXPECT_EQ(getWindowText(b), "Kopf");
    const Rect r = getWindowRect(b), f = getWindowRect(hauptfenster), s = getWindowRect(blattfenster);
    EXPECT_TRUE(innen(r, f)) << r.left << "," << r.top << " " << r.right << "," << r.bottom;
    EXPECT_GE(r.left, s.right) << "not over the sheet";
    EXPECT_GE(r.right, f.right - 20) << "at the frame's right edge";
    if (mal == 0) saveWindowImage(hauptfenster, std::string(TVK_TEST_OUTPUT) + "/ikonleiste_angedockt.png");
    // The icons still work.
    user::mouseClick(aktmincad->smarticon[1]);
    processEvents();
    EXPECT_EQ(aktmincad->artcad, MCbewegen_);
    editor(false);
  }
  setCanPlaceWindows(-1);
  // Floating again, where the user left it before.
  editor(true);
  EXPECT_FALSE(isDocked(aktmincad->hhwndback));
  editor(false);
}

}  // namespace
