// The editor's icon bar stays where the user put it: switched off and on and
// after a new start, and always inside the screen's work area.
#include <gtest/gtest.h>

#include "app/befehle.h"
#include "app/talvernoskarde.h"
#include "minicad/mincad.h"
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

}  // namespace
