/*
 * Moves one of seven boxes on the sheet with the mouse. info switches the mode on, a press asks
 * the boxes in a fixed order and keeps the flag, size and cursor offset of the one hit, moves
 * redraw an XOR outline, and the release hands the new corner to the flagged box and switches the
 * mode off. The position, size and offset members carry the drag from message to message in sheet
 * millimetres. The mapping from calcxppyppinmillimeter must be current before a hit test or a
 * mouse conversion.
 */
#include "app/verschieb.h"

#include <string>

#include "app/blatt.h"
#include "app/blattglobale.h"
#include "app/legenden.h"
#include "app/systemlegende.h"
#include "calc/laermwand.h"
#include "dialogs/blattdialoge.h"
#include "dialogs/statusbar.h"
#include "platform/system.h"
#include "platform/window.h"
#include "plot/geraetestift.h"
#include "plot/kern.h"
#include "plot/texte.h"
#include "util/globale.h"
#include "util/gutil.h"
#include "util/stifte.h"
#include "util/uebersetzer.h"
#include "util/zahltext.h"

tverschieb* myverschieb = nullptr;

namespace {

// The four-way cursor of a drag.
constexpr plat::Cursor vierwegecursor = plat::Cursor::sizeAll;

// Indexed by the number trefferkette returns; entry 0 is empty so that a miss clears the name in
// the status bar.
constexpr const char* boxnamen[8] = {"",
                                     "Ergebnisse",
                                     "Dateiname",
                                     "Eingabedaten",
                                     "Systemdarstellung",
                                     "Nachweis Summe V",
                                     "Nachweis Stahlbeton",
                                     "Windlasten"};

void statustext(const std::string& s, int32_t sch) {
  if (mystatusbar) mystatusbar->setzetext(s, 1, sch);
}

void cursorsetzen(plat::Cursor c) {
  if (plat::currentCursor() != c) plat::setCursor(c);
}

}  // namespace

tverschieb::~tverschieb() { dcfreigeben(); }

bool tverschieb::info(bool mit) {
  if (mit && !verschiebeninfo(uebersetzedialog("Objekte"))) return false;
  aktiv = true;
  calcxppyppinmillimeter();
  blimausunten = false;
  return true;
}

void tverschieb::reset() {
  aktiv = false;
  // A command in the middle of a drag drops the box where it was.
  if (blimausunten) {
    blimausunten = false;
    dcfreigeben();
  }
}

// Both axes get the same scale: for a sheet of 420 by 297, xpb is about 1.414 and ypb is 1, so
// fakx and faky both come to 297 / f. A zero height or grundteiler gives factors of 0 instead of a
// division by zero.
void tverschieb::calcxppyppinmillimeter() {
  xma = 0;
  xmb = blattbreite;
  yma = 0;
  ymb = blatthoehe;
  xpa = 0;
  xpb = blatthoehe != 0 ? blattbreite / blatthoehe : 0;
  ypa = 0;
  ypb = 1;
  const double f = grundteiler != 0 ? kernzustand.blattfaktor * 12768.0 / grundteiler : 0;
  xpp1 = f * xpa;
  xpp2 = f * xpb;
  ypp1 = f * ypa;
  ypp2 = f * ypb;
  fakx = xpp2 != xpp1 ? (xmb - xma) / (xpp2 - xpp1) : 0;
  faky = ypp2 != ypp1 ? (ymb - yma) / (ypp2 - ypp1) : 0;
}

// The scroll offset and client edge are applied in screen pixels, then q brings the sum to zoom 1,
// where fakx and faky hold. Client y grows downward and sheet y upward, hence clienthoehe - y.
void tverschieb::mausinmillimeter(int32_t x, int32_t y) {
  const double q = grundteiler != 0 ? zoomteiler / grundteiler : 0;
  x1 = ((static_cast<double>(x) + scrolloffsetx - clientlinks) * q - xpp1) * fakx + xma;
  y1 = ((static_cast<double>(clienthoehe) - y + scrolloffsety - clientoben) * q - ypp1) * faky + yma;
}

// All flags are cleared first, so a hit from an earlier test cannot move a second box in
// wmlbuttonup. The chain stops at the first hit, so the earlier box wins where two overlap; a box
// that does not exist counts as a miss.
int32_t tverschieb::trefferkette(int32_t x, int32_t y) {
  int32_t* flags[8] = {nullptr, &iitab1, &iitab2, &iitab3, &iitab4, &iitab5, &iitab6, &iitab7};
  for (int i = 1; i <= 7; ++i) *flags[i] = 0;
  auto frage = [&](auto* box, int32_t& itab) {
    if (box)
      box->findenfuerverschieben(itab, x1, y1, dx, dy, dxdelta, dydelta, x, y, xpa, xpb, ypa, ypb, xma, xmb, yma, ymb);
    return itab != 0;
  };
  if (frage(myergebnislegende, iitab1)) return 1;
  if (frage(mydateinamenlegende, iitab2)) return 2;
  if (frage(myeingabedaten, iitab3)) return 3;
  if (frage(mysystemlegende, iitab4)) return 4;
  if (frage(mysummevlegende, iitab5)) return 5;
  if (frage(mystahlbetonlegende, iitab6)) return 6;
  if (frage(mywindlegende, iitab7)) return 7;
  return 0;
}

void tverschieb::graphinit() {
  dcholen();
  grinit("", geraet_bildschirm, true, blatthoehe_bezug, kernzustand.blattfaktor);
  setwindowsschriften(windowsschriften == 5);
  setzestift(1);
  const double r = blatthoehe != 0 ? blattbreite / blatthoehe : 0;
  pspace(0, r, 0, 1);
  cspace(0, r, 0, 1);
  blattweltsetzen();
  cursorsetzen(vierwegecursor);
}

void tverschieb::plotkasten() {
  if (dc_) aktdc = dc_;
  const double xa = x1 + dxdelta, ya = y1 + dydelta;
  positn(xa, ya);
  join(xa, ya + dy);
  join(xa + dx, ya + dy);
  join(xa + dx, ya);
  join(xa, ya);
}

bool tverschieb::wmlbuttondown(int32_t x, int32_t y) {
  if (!aktiv) return false;
  dxdelta = 0;
  dydelta = 0;
  calcxppyppinmillimeter();
  // A miss leaves the mode on and returns false, so the press can go to another handler and the
  // next press can try again.
  if (trefferkette(x, y) == 0) return false;
  blimausunten = true;
  graphinit();
  setzezeichenmodus(3);
  // A context held from press to release would shut the sheet's own paint
  // out of its picture: each move takes the context for its two outlines.
  dcfreigeben();
  return true;
}

bool tverschieb::legendenfinden(int32_t x, int32_t y) {
  if (!mystatusbar || !mystatusbar->aktiv()) return false;
  dxdelta = 0;
  dydelta = 0;
  // The sheet may have changed since the mode last started.
  calcxppyppinmillimeter();
  const int32_t nr = trefferkette(x, y);
  statustext(boxnamen[nr], 0);
  return nr != 0;
}

bool tverschieb::wmmousemove(int32_t x, int32_t y) {
  if (!aktiv) return false;
  if (!blimausunten) {
    calcxppyppinmillimeter();
    cursorsetzen(trefferkette(x, y) != 0 ? vierwegecursor : plat::Cursor::arrow);
    legendenfinden(x, y);
    return true;
  }
  cursorsetzen(vierwegecursor);
  dcholen();
  setzezeichenmodus(3);
  setzestift(1);
  // From the second move of a drag on, this outline cancels the one the previous move left. It
  // needs the old x1 and y1, so it must come before mausinmillimeter overwrites them.
  plotkasten();
  mausinmillimeter(x, y);
  statustext("x/y = " + reellzahltext(10, 3, x1) + " / " + reellzahltext(10, 3, y1), 1);
  plotkasten();
  dcfreigeben();
  return true;
}

bool tverschieb::wmlbuttonup(int32_t x, int32_t y) {
  if (!aktiv || !blimausunten) return false;
  blimausunten = false;
  dcfreigeben();
  mausinmillimeter(x, y);
  // The offset leads from the cursor to the box's corner: a cursor at 120 with dxdelta -15 puts
  // the corner at 105.
  const double nx = x1 + dxdelta, ny = y1 + dydelta;
  if (iitab1 != 0 && myergebnislegende) myergebnislegende->xysetzen(nx, ny);
  if (iitab2 != 0 && mydateinamenlegende) mydateinamenlegende->xysetzen(nx, ny);
  if (iitab3 != 0 && myeingabedaten) myeingabedaten->xysetzen(nx, ny);
  if (iitab4 != 0 && mysystemlegende) mysystemlegende->xysetzen(nx, ny);
  if (iitab5 != 0 && mysummevlegende) mysummevlegende->xysetzen(nx, ny);
  if (iitab6 != 0 && mystahlbetonlegende) mystahlbetonlegende->xysetzen(nx, ny);
  if (iitab7 != 0 && mywindlegende) mywindlegende->xysetzen(nx, ny);
  reset();
  geaendert = 1;
  if (blattfenster && plat::isWindow(blattfenster)) plat::invalidateRect(blattfenster, true);
  statustext("", 1);
  return true;
}

// Releasing first keeps a second call from losing a handle still held. Without a sheet window both
// dc_ and aktdc end up null.
void tverschieb::dcholen() {
  dcfreigeben();
  if (blattfenster) dc_ = plat::getDC(blattfenster);
  aktdc = dc_;
  // A new context: the raster mode has to be set on it whatever was set before.
  zeichenmodus = -32000;
}

// The mode is reset through aktdc, so dc_ is made current for that step and the previous context
// is put back afterwards. If that was dc_ itself, aktdc becomes null rather than a released
// handle.
void tverschieb::dcfreigeben() {
  if (!dc_) return;
  const plat::Hdc alt = aktdc;
  aktdc = dc_;
  setzezeichenmodus(1);
  plat::releaseDC(blattfenster, dc_);
  aktdc = alt == dc_ ? nullptr : alt;
  dc_ = nullptr;
}
