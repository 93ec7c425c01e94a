/*
 * Runs the status window at the lower edge of the main window and shares out the client area when
 * that window is resized. init creates the window and sets the part edges, deinit destroys it, and
 * the methods in between test plat::isWindow first, so without a window they do nothing or return
 * an empty text or 0. Part numbers start at 1 here and become 0-based only in the platform calls.
 */
#include "dialogs/statusbar.h"

#include <algorithm>
#include <cmath>

#include "dialogs/smartik.h"
#include "platform/controls.h"
#include "platform/window.h"
#include "util/globale.h"
#include "util/uebersetzer.h"

tstatusbar* mystatusbar = nullptr;

namespace {

constexpr size_t maxtext = 500;
constexpr int statusid = 32000;

// Cuts before the lead byte of character n + 1, so no UTF-8 sequence is split: "aäb" with n = 2
// stops at the b and returns the three bytes of "aä".
std::string erstezeichen(const std::string& s, size_t n) {
  size_t gezaehlt = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (gezaehlt == n) return s.substr(0, i);
      ++gezaehlt;
    }
  }
  return s;
}

}  // namespace

tstatusbar::tstatusbar(plat::Hwnd hhwnd, int32_t nanzparts, const std::string&) {
  hwndmain = hhwnd;
  anzparts = std::clamp(nanzparts, 1, maxparts);
  breiten.fill(100);
  breiten[0] = 0;
}

tstatusbar::~tstatusbar() { deinit(); }

void tstatusbar::init() {
  // The old window has to go first, because the next line overwrites its only handle here.
  if (hwndstatusbar) deinit();
  hwndstatusbar = plat::createStatusWindow(hwndmain, statusid);
  setzeparts(anzparts);
  binaktiv = hwndstatusbar != nullptr;
}

void tstatusbar::deinit() {
  if (plat::isWindow(hwndstatusbar)) plat::destroyWindow(hwndstatusbar);
  hwndstatusbar = nullptr;
  binaktiv = false;
}

void tstatusbar::setzebreite(int32_t nr, int32_t nbreite) {
  if (nr >= 1 && nr <= maxparts) breiten[size_t(nr)] = nbreite;
}

// Each width is rounded by itself and then added up: three weights of 100 on 1000 pixels give 333
// each, so the edges are 333, 666 and 999.
std::vector<int> tstatusbar::teilraender(int32_t m, int32_t bildschirmbreite) const {
  m = std::clamp(m, 1, maxparts);
  int64_t summe = 0;
  for (int32_t i = 1; i <= m; ++i) summe += breiten[size_t(i)];
  std::vector<int> r;
  int64_t rand = 0;
  for (int32_t i = 1; i <= m; ++i) {
    // Weights that add up to nothing leave every part the same share.
    double anteil = summe != 0 ? double(breiten[size_t(i)]) / double(summe) : 1.0 / m;
    // Halves to the even neighbour (the default rounding mode).
    rand += int64_t(std::nearbyint(anteil * bildschirmbreite));
    r.push_back(int(std::clamp<int64_t>(rand, -2147483647, 2147483647)));
  }
  return r;
}

void tstatusbar::setzeparts(int32_t myanzparts) {
  if (!plat::isWindow(hwndstatusbar)) return;
  // Measured on the screen, not the window, so resizing the main window leaves the parts as they
  // are.
  plat::statusSetParts(hwndstatusbar, teilraender(myanzparts, plat::systemMetric(plat::SM_CXSCREEN)));
}

void tstatusbar::setzetext(const std::string& s, int32_t nr, int32_t sch) {
  if (!plat::isWindow(hwndstatusbar) || nr < 1 || nr > anzparts) return;
  // Translated before the cut, since the limit applies to the text shown.
  std::string text = sch != 0 ? s : uebersetzedialogteile(s);
  plat::statusSetText(hwndstatusbar, nr - 1, erstezeichen(text, maxtext));
}

std::string tstatusbar::holetext(int32_t nr) const {
  if (!plat::isWindow(hwndstatusbar) || nr < 1 || nr > anzparts) return {};
  return erstezeichen(plat::statusGetText(hwndstatusbar, nr - 1), maxtext);
}

int32_t tstatusbar::gethoehe() const {
  if (!plat::isWindow(hwndstatusbar)) return 0;
  plat::Rect r = plat::getWindowRect(hwndstatusbar);
  return r.bottom - r.top;
}

// lparam holds the client width in its low word and the height in its high word. With 800 x 600, a
// tool bar of 28 and a status bar of 20, the sheet gets y 28 and height 552, the bar y 580.
bool tstatusbar::wmsize(plat::Hwnd, plat::WParam, plat::LParam lparam) {
  const int32_t hs = gethoehe();
  const int32_t ht = mysmarty ? mysmarty->gethoehe() : 0;
  const int32_t breite = plat::loword(uintptr_t(lparam)), hoehe = plat::hiword(uintptr_t(lparam));
  if (plat::isWindow(blattfenster)) plat::moveWindow(blattfenster, 0, ht, breite, std::max(0, hoehe - ht - hs));
  if (plat::isWindow(hwndstatusbar)) plat::moveWindow(hwndstatusbar, 0, hoehe - hs, breite, hs);
  return true;
}
