// The small state operations of the editor: clearing the drawing, the drawing
// mode, the selection rectangle and flag, the layer sets with their counts and
// status text, and the memory message.
#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>
#include <tuple>
#include <vector>

#include "cadmodel/ebenen.h"
#include "dialogs/statusbar.h"
#include "minicad/mincad.h"
#include "platform/dc.h"
#include "platform/window.h"
#include "util/gutil.h"
#include "util/meldung.h"
#include "util/stifte.h"
#include "util/uebersetzer.h"
#include "util/zahltext.h"

void tmincad::nullsetzen() {
  CObjektliste->Clear();
  CUndoliste->Clear();
  CRedoliste->Clear();
  objektesave = true;
  allesdeselektieren();
}

void tmincad::setzeartcad(MCtartcad nartcad) {
  artcad = nartcad;
  setaktiv(nartcad != MCnichts_);
  binpolygongeschlossen = false;
  farbpolynr = -1;
  lbuttonunten = false;
  setpolyline(false);
  rbuttonunten = false;
  if (arbeitefuerQRVmincad && plat::isWindow(hhwndmain)) plat::sendMessage(hhwndmain, mincadhostnachricht, 0, 0);
}

int32_t tmincad::getartcad() const {
  switch (artcad) {
    case MCxlinie_: return 4;
    case MCylinie_: return 5;
    case MCrechteck_: return 8;
    case MCkreis_: return 9;
    case MCtext_: return 10;
    case MCbitmap_: return 11;
    case MCtabelle_: return 14;
    case MCspezial_: return 15;
    case MCbewegen_: return 17;
    case MCknotmove_: return 18;
    case MCTrimmen_: return 6;
    case MCKnacken_: return 7;
    case MCpolyline_:
      if (farbpolynr >= 0) return binpolygongeschlossen ? 3 : 12;
      return KNobjektnr > 0 ? 18 : 2;
    default: return 1;
  }
}

void tmincad::setes_ist_was_selektiert(bool b) {
  fes_ist_was_selektiert = b;
  aendereitems();
}

void tmincad::allesdeselektieren() {
  for (int32_t i = 0; i < CObjektliste->Count(); ++i) CObjektliste->get(i)->janein = 0;
  KNobjektnr = 0;
  AktBeziernr = -1;
  setes_ist_was_selektiert(false);
}

void tmincad::selektionpruefen() {
  for (int32_t i = 0; i < CObjektliste->Count(); ++i) {
    const tobjekt_mincad* o = CObjektliste->get(i);
    if (o->janein == 1 && !o->geloescht) {
      getpaint_sel_umriss(false);
      return;
    }
  }
  KNobjektnr = 0;
  AktBeziernr = -1;
  allesdeselektieren();
}

bool tmincad::selektionsrechteck() {
  xsel1 = ysel1 = 1e20;
  xsel2 = ysel2 = -1e20;
  bool gefunden = false;
  // Measuring a text is slow (its font is set up and every advance added),
  // and a large selection is measured at every paint: texts come last, and
  // one whose outline cannot widen the rectangle is not measured. Its outline
  // is foretold by a text of the same look measured before, widened by its
  // own size on every side; lying strictly inside what is found so far, it
  // changes no bound, so the rectangle comes out the same.
  std::vector<const tobjekt_mincad*> texte;
  for (int32_t i = 0; i < CObjektliste->Count(); ++i) {
    const tobjekt_mincad* o = CObjektliste->get(i);
    if (o->janein != 1 || o->geloescht) continue;
    if (o->isttext())
      texte.push_back(o);
    else if (o->getumriss(xsel1, ysel1, xsel2, ysel2, mx_mx, my_my))
      gefunden = true;
  }
  struct Rand {
    double links, rechts, unten, oben;  // from the text's point
  };
  std::map<std::tuple<std::string_view, uint8_t, float, float, int32_t>, Rand> gemessen;
  for (const tobjekt_mincad* o : texte) {
    const ttexte_mincad& t = *o->texte;
    const auto schluessel = std::make_tuple(std::string_view(t.s_s_t), t.chsetnr, t.gross, t.wink, t.mytbits1);
    // A size or angle that is no number orders with nothing: always measured.
    const bool ordnbar = std::isfinite(t.gross) && std::isfinite(t.wink);
    const auto bekannt = ordnbar ? gemessen.find(schluessel) : gemessen.end();
    // The last is always measured: the kernel is left with its font, angle
    // and size as before.
    if (gefunden && bekannt != gemessen.end() && o != texte.back()) {
      const Rand& r = bekannt->second;
      const double b = r.rechts - r.links, h = r.oben - r.unten;
      const double ex = 1e-9 * (std::fabs(t.x1) + b + 1.0), ey = 1e-9 * (std::fabs(t.y1) + h + 1.0);
      const double l = t.x1 + r.links - b - ex, re = t.x1 + r.rechts + b + ex;
      const double u = t.y1 + r.unten - h - ey, ob = t.y1 + r.oben + h + ey;
      if (std::isfinite(l) && std::isfinite(re) && std::isfinite(u) && std::isfinite(ob) && xsel1 < l &&
          re < xsel2 && ysel1 < u && ob < ysel2)
        continue;
    }
    double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
    if (!o->getumriss(x0, y0, x1, y1, mx_mx, my_my)) continue;
    xsel1 = std::min(xsel1, x0);
    ysel1 = std::min(ysel1, y0);
    xsel2 = std::max(xsel2, x1);
    ysel2 = std::max(ysel2, y1);
    gefunden = true;
    const Rand r{x0 - t.x1, x1 - t.x1, y0 - t.y1, y1 - t.y1};
    if (ordnbar && bekannt == gemessen.end() && std::isfinite(r.links) && std::isfinite(r.rechts) && std::isfinite(r.unten) &&
        std::isfinite(r.oben))
      gemessen.emplace(schluessel, r);
  }
  if (xsel1 > xsel2) std::swap(xsel1, xsel2);
  if (ysel1 > ysel2) std::swap(ysel1, ysel2);
  if (gefunden) {
    // A lone horizontal or vertical line still gets a visible outline, also
    // on a mirrored axis (where a pixel step is negative in the model).
    const double m = std::fabs(0.2 * (modellxauspixel(4) - modellxauspixel(0)));
    const double n = std::fabs(0.2 * (modellyauspixel(4) - modellyauspixel(0)));
    if (std::fabs(xsel1 - xsel2) < m) {
      xsel1 -= m;
      xsel2 += m;
    }
    if (std::fabs(ysel1 - ysel2) < n) {
      ysel1 -= n;
      ysel2 += n;
    }
  }
  return gefunden;
}

void tmincad::getpaint_sel_umriss(bool mitgethdc) {
  plat::Hdc alt = aktdc, dc = nullptr;
  if (mitgethdc && plat::isWindow(hhwndmain)) {
    dc = plat::getDC(hhwndmain);
    aktdc = dc;
  }
  if (selektionsrechteck() && aktdc) paint_sel_umriss(false, 3);
  if (dc) {
    plat::releaseDC(hhwndmain, dc);
    aktdc = alt;
  }
}

void tmincad::objekteproebenezaehlen() {
  anzobjekteproebene.fill(0);
  for (int32_t i = 0; i < CObjektliste->Count(); ++i) {
    const tobjekt_mincad* o = CObjektliste->get(i);
    if (!o->geloescht && o->art != cl_nichts_ && o->ebene >= 1 && o->ebene <= ebenenanzahl)
      ++anzobjekteproebene[size_t(o->ebene)];
  }
}

bool tmincad::ebenevorhanden(int32_t ieb) {
  objekteproebenezaehlen();
  return ieb >= 1 && ieb <= ebenenanzahl && anzobjekteproebene[size_t(ieb)] > 0;
}

std::string tmincad::getebenentext() const {
  if (!getaktiv()) return {};
  std::string auswahl;
  if (auswahlfolgtzeichenebene)
    auswahl = ganzzahltext(aktu_zeichenebene, 0);
  else if (aktu_auswahlebene == 0)
    auswahl = uebersetzedialog("Alle ");
  else
    auswahl = ganzzahltext(aktu_auswahlebene, 0);
  return uebersetzedialog("CAD-Ebenen:") + " " + ganzzahltext(aktu_zeichenebene, 0) + " / " + auswahl;
}

void tmincad::set_mincad_ebenen_darstellen_bits(int32_t nbits) {
  if (mitmincadebenendarstellen) {
    mincad_ebenen_darstellen_bits = nbits;
    return;
  }
  for (int32_t n = 1; n <= ebenenanzahl; ++n) bitsetzen(mincad_ebenen_darstellen_bits, n, true);
}

void tmincad::mincad_ebenen_darstellen_bits_allesetzen() {
  for (int32_t n = 1; n <= ebenenanzahl; ++n) bitsetzen(mincad_ebenen_darstellen_bits, n, true);
}

void tmincad::meldungspeicherplatzmangel() {
  dialogmeldungton("Speicherplatzmangel", "Keine weiteren Objekte !|", "OK      |", 1, 0);
}

bool tmincad::allesloeschen() {
  bool erstes = true;
  for (int32_t i = 0; i < CObjektliste->Count(); ++i) {
    if (CObjektliste->get(i)->geloescht) continue;
    CUndoliste->addgeloescht(!erstes, i, *CObjektliste, *CRedoliste);
    erstes = false;
  }
  if (erstes) return false;
  allesdeselektieren();
  objektesave = false;
  aendereitems();
  return true;
}
