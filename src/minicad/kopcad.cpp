#include "minicad/kopcad.h"

#include "platform/window.h"
#include "util/dateifelder.h"
#include "util/uebersetzer.h"

tkopcad* mykopcad = nullptr;

tkopcad::tkopcad(const std::string& pname, plat::Hwnd nhhwnd, int32_t nspalten)
    : tmincad("####" + pname, nhhwnd, nspalten, "qrv_kpf_std", "qrv_kpf_ini") {
  settkoordtext("[mm]", "[mm]");
}

void tkopcad::show(int32_t sc) {
  tmincad::show(sc);
  if (plat::isWindow(hhwndback)) plat::setWindowText(hhwndback, uebersetzedialog("Kopf"));
}

void tkopcad::createikons(int32_t sc) {
  tmincad::createikons(sc);
  if (plat::isWindow(hhwndback)) plat::setWindowText(hhwndback, uebersetzedialog("Kopf"));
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
  const bool stumm = ladenstumm, nuraktuell = nuraktuellesformat;
  ladenstumm = nuraktuellesformat = true;
  const bool ok = load(f, false, false, false, true);
  ladenstumm = stumm;
  nuraktuellesformat = nuraktuell;
  if (ok) return;
  // The data file's refusal names the line itself.
  std::string grund = ladefehler;
  if (grund.rfind("Zeile ", 0) == 0 && grund.find(": ") != std::string::npos) grund.erase(0, grund.find(": ") + 2);
  dateiungeeignet(grund);
}
