#include "minicad/kopcad.h"

#include "platform/window.h"
#include "plot/kern.h"
#include "util/dateifelder.h"
#include "util/globale.h"
#include "util/uebersetzer.h"

tkopcad* mykopcad = nullptr;

tkopcad::tkopcad(const std::string& pname, plat::Hwnd nhhwnd, int32_t nspalten)
    : tmincad("####" + pname, nhhwnd, nspalten, "qrv_kpf_std", "qrv_kpf_ini") {
  settkoordtext("[mm]", "[mm]");
  datname = startordner + titel + ".KPF";
  datpfad = startordner + "*.KPF";
  kennungensetzen();
  const float breiten[4] = {0.0f, 0.2f, 0.35f, 0.5f};
  for (size_t i = 1; i <= 3; ++i) {
    stifte[i].r = stifte[i].g = stifte[i].b = 0;
    stifte[i].penwidth = breiten[i];
  }
}

void tkopcad::kennungensetzen() {
  kennung_mincad01 = "KOPCAD0001";
  kennung_mincad03 = "KOPCAD0003";
  kennung_mincad04 = "KOPCAD0004";
  kennung_mincad05 = "KOPCAD0005";
  kennungkpfalt = "KOPFDATEN";
}

bool tkopcad::malenerlaubt() const {
  return !binindxfdia && !(kernzustand.ausgabegeraet == geraet_mincad && mincadebenenerhalten == 5);
}

void tkopcad::randabgleichen() {
  if (breiteinmm <= 0.0 || breiteinmm == kopfbreiteinmm) return;
  const double dx = breiteinmm - kopfbreiteinmm;
  for (int32_t i = 0; i < CObjektliste->Count(); ++i) {
    tobjekt_mincad* o = CObjektliste->get(i);
    const bool geloescht = o->geloescht;
    o->geloescht = false;
    o->add_dx_dy(dx, 0.0);
    o->geloescht = geloescht;
  }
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

void tkopcad::show(int32_t sc) {
  tmincad::show(sc);
  kennungensetzen();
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
  const bool stumm = ladenstumm;
  ladenstumm = true;
  const bool ok = load(f, false, false, false, true);
  ladenstumm = stumm;
  if (ok) return;
  // The data file's refusal names the line itself.
  std::string grund = ladefehler;
  if (grund.rfind("Zeile ", 0) == 0 && grund.find(": ") != std::string::npos) grund.erase(0, grund.find(": ") + 2);
  dateiungeeignet(grund);
}
