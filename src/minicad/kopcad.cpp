/*
 * Sets up a mini-CAD with its own start file, file mask and format marks, and keeps its objects in
 * step with the sheet width. The three paint entries share one path: they stop if painting is not
 * allowed, then have randabgleichen shift the objects, then hand on to tmincad. The mouse handlers
 * go through ungespiegelt, which turns the mirror flag off for the length of the base call.
 * datenblockschreiben and datenblocklesen wrap save and load, changing some state flags just for
 * that call.
 */
#include "minicad/kopcad.h"

#include "dialogs/diaralo.h"
#include "dialogs/diavemo.h"
#include "platform/system.h"
#include "platform/window.h"
#include "util/dateifelder.h"
#include "util/globale.h"
#include "util/meldung.h"
#include "util/zahltext.h"
#include "util/uebersetzer.h"

tkopcad* mykopcad = nullptr;

tkopcad::tkopcad(const std::string& pname, plat::Hwnd nhhwnd, int32_t nspalten)
    : tmincad("####" + pname, nhhwnd, nspalten, "qrv_kpf_std", "qrv_kpf_ini") {
  settkoordtext("[mm]", "[mm]");
  datname = startordner + titel + ".KPF";
  datpfad = startordner + "*.KPF";
  kennungensetzen();
  // Pens are numbered from 1, so entry 0 is only a filler that keeps index and pen number equal.
  const float breiten[4] = {0.0f, 0.2f, 0.35f, 0.5f};
  for (size_t i = 1; i <= 3; ++i) {
    stifte[i].r = stifte[i].g = stifte[i].b = 0;
    stifte[i].penwidth = breiten[i];
  }
}

// Runs in the constructor and again after tmincad::show, so these marks hold whatever the base
// call has set.
void tkopcad::kennungensetzen() {
  kennung_mincad01 = "KOPCAD0001";
  kennung_mincad03 = "KOPCAD0003";
  kennung_mincad04 = "KOPCAD0004";
  kennung_mincad05 = "KOPCAD0005";
  kennungkpfalt = "KOPFDATEN";
}

// On the mini-CAD output the paint is what writes the drawing's objects, with
// their layers or on layer 1 alike.
bool tkopcad::malenerlaubt() const { return !binindxfdia; }

void tkopcad::randabgleichen() {
  // A width that is not positive is not yet usable, and an unchanged one needs no shift. The exact
  // comparison is sound because kopfbreiteinmm is a plain copy of breiteinmm. When the sheet goes
  // from 210 to 297, every x grows by 87.
  if (breiteinmm <= 0.0 || breiteinmm == kopfbreiteinmm) return;
  const double dx = breiteinmm - kopfbreiteinmm;
  for (int32_t i = 0; i < CObjektliste->Count(); ++i) {
    tobjekt_mincad* o = CObjektliste->get(i);
    const bool geloescht = o->geloescht;
    o->geloescht = false;
    o->add_dx_dy(dx, 0.0);
    o->geloescht = geloescht;
  }
  // Must follow the loop: the next paint call then finds equal widths and does not shift a second
  // time.
  kopfbreiteinmm = breiteinmm;
}

void tkopcad::paint(int32_t mode) {
  if (!malenerlaubt()) return;
  randabgleichen();
  tmincad::paint(mode);
}

void tkopcad::paint_zuerst() {
  if (!malenerlaubt()) return;
  randabgleichen();
  tmincad::paint_zuerst();
}

void tkopcad::paint_zuletzt() {
  if (!malenerlaubt()) return;
  randabgleichen();
  tmincad::paint_zuletzt();
}

// The callers pass a lambda that names the tmincad method explicitly, so the virtual call does not
// come back here. The old flag is restored on an exception too, as other code reads it.
template <class F>
bool tkopcad::ungespiegelt(F basis) {
  const bool alt = mincadrechtsgespiegelt;
  mincadrechtsgespiegelt = false;
  bool r = false;
  try {
    r = basis();
  } catch (...) {
    mincadrechtsgespiegelt = alt;
    throw;
  }
  mincadrechtsgespiegelt = alt;
  return r;
}

bool tkopcad::wmlbuttondown(int32_t x, int32_t y) { return ungespiegelt([&] { return tmincad::wmlbuttondown(x, y); }); }
bool tkopcad::wmlbuttonup(int32_t x, int32_t y) { return ungespiegelt([&] { return tmincad::wmlbuttonup(x, y); }); }
bool tkopcad::wmlbuttondblclk(int32_t x, int32_t y) { return ungespiegelt([&] { return tmincad::wmlbuttondblclk(x, y); }); }
bool tkopcad::wmrbuttondown(int32_t x, int32_t y) { return ungespiegelt([&] { return tmincad::wmrbuttondown(x, y); }); }
bool tkopcad::wmrbuttonup(int32_t x, int32_t y) { return ungespiegelt([&] { return tmincad::wmrbuttonup(x, y); }); }
bool tkopcad::wmrbuttondblclk(int32_t x, int32_t y) { return ungespiegelt([&] { return tmincad::wmrbuttondblclk(x, y); }); }
bool tkopcad::wmmousemove(int32_t x, int32_t y) { return ungespiegelt([&] { return tmincad::wmmousemove(x, y); }); }

std::string tkopcad::ikonleistentitel() const { return uebersetzedialog("Kopf"); }

void tkopcad::show(int32_t sc) {
  tmincad::show(sc);
  kennungensetzen();
  if (plat::isWindow(hhwndback)) plat::setWindowText(hhwndback, ikonleistentitel());
}

void tkopcad::createikons(int32_t sc) {
  tmincad::createikons(sc);
  if (plat::isWindow(hhwndback)) plat::setWindowText(hhwndback, ikonleistentitel());
}

void tkopcad::datenblockschreiben(plat::TextFile& f) {
  // The data file holds the whole drawing, whatever is selected.
  const bool auswahl = fes_ist_was_selektiert;
  fes_ist_was_selektiert = false;
  try {
    save(f, false);
  } catch (...) {
    fes_ist_was_selektiert = auswahl;
    throw;
  }
  fes_ist_was_selektiert = auswahl;
}

void tkopcad::datenblocklesen(plat::TextFile& f) {
  if (f.eof()) {
    nullsetzen();
    return;
  }
  const bool stumm = ladenstumm;
  // ladenstumm goes back to its former value after the load, since it may already have been set by
  // a caller.
  ladenstumm = imdatenblock = true;
  const bool ok = load(f, false, false, false, true);
  ladenstumm = stumm;
  imdatenblock = false;
  if (ok) return;
  // A damaged drawing never costs the data set: the drawing stays empty and
  // the user learns which line of the data file was refused.
  nullsetzen();
  dialogmeldungton("Fehler", "Seitenzeichnung ungeeignet, sie bleibt leer !|" + ladefehler + "|", "OK      |", 1, 1);
}

void tkopcad::bewegeobjekte() {
  // The dialog object is shared, so a second use while a dialog is open is refused with a beep.
  if (dialogaktiv() || systemdialogoffen || !mydiavemo) {
    plat::beep();
    return;
  }
  tdiavemo& d = *mydiavemo;
  d.init(hhwndmain, "Kopfdaten verschieben", 0);
  d.add(0, 0, "Alle Kopfdaten verschieben", 1, 0);
  d.add(0, 28, "Verschiebung in x-Richtung =", 1, 0);
  const int32_t ix = d.add(250, 28, reellzahltext(10, 3, xmove), 3, 1);
  d.add(0, 56, "Verschiebung in y-Richtung =", 1, 0);
  const int32_t iy = d.add(250, 56, reellzahltext(10, 3, ymove), 3, 1);
  const int32_t iok = d.add(0, 90, "&OK       ", 8, 0);
  d.add(150, 90, "&Abbruch  ", 7, 0);
  if (d.doit(false) != iok) return;
  d.getdoub(ix, xmove);
  d.getdoub(iy, ymove);
  // A zero shift ends here, so that objektesave does not report a change that never happened.
  if (xmove == 0.0 && ymove == 0.0) return;
  for (int32_t i = 0; i < CObjektliste->Count(); ++i) CObjektliste->get(i)->add_dx_dy(xmove, ymove);
  objektesave = false;
  if (plat::isWindow(hhwndmain)) plat::invalidateRect(hhwndmain, true);
}
