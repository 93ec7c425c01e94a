/*
 * Records drawing edits as steps and reverses the last one on request. A step's position in its
 * list gives its bit, and the objects it touched carry that bit in their mask. The add functions
 * go through neuerschritt, which opens or joins a step. anwenden reverses the last step on the
 * marked objects and has the other list record the opposite, so undo and redo feed each other.
 * Because bits follow positions, dropping the oldest step means shifting the masks as well.
 */
#include "cadmodel/undoliste.h"

#include <cmath>
#include <numbers>

#include "util/uebersetzer.h"

// A missing source payload is noticed before sorge runs, so ziel is then left as it was. Otherwise
// the values are copied and not the pointer, so an edit of one object cannot show up in the other.
// The copy dereferences ziel's payload, which is why sorge has to come first.
bool nutzlastuebernehmen(tobjekt_mincad& ziel, const tobjekt_mincad& src) {
  auto sorge = [&](auto& feld) {
    if (ziel.art != src.art || !feld) ziel.setzeart(src.art);
  };
  switch (src.art) {
    case cl_linie_:
      if (!src.linie) return false;
      sorge(ziel.linie);
      *ziel.linie = *src.linie;
      return true;
    case cl_text_:
      if (!src.texte) return false;
      sorge(ziel.texte);
      *ziel.texte = *src.texte;
      return true;
    case cl_bitmap_:
      if (!src.bittmapp) return false;
      sorge(ziel.bittmapp);
      *ziel.bittmapp = *src.bittmapp;
      return true;
    case cl_poly_:
      if (!src.polyg) return false;
      sorge(ziel.polyg);
      polygonwerteuebernehmen(*ziel.polyg, *src.polyg);
      return true;
    case cl_bezier_:
      if (!src.bezier) return false;
      sorge(ziel.bezier);
      *ziel.bezier = *src.bezier;
      return true;
    case cl_tabelle_:
      if (!src.tabelle) return false;
      sorge(ziel.tabelle);
      tabellewerteuebernehmen(*ziel.tabelle, *src.tabelle);
      return true;
    case cl_diagramm_:
      if (!src.diagramm) return false;
      sorge(ziel.diagramm);
      diagrammwerteuebernehmen(*ziel.diagramm, *src.diagramm);
      return true;
    default: return false;
  }
}

void drehwerte(double bogen, double& c, double& s) {
  // cos(pi / 2) comes out as about 6.1e-17 in double and becomes 0, while a result of 1e-15 or
  // more passes unchanged.
  auto ohnerest = [](double v) { return std::fabs(v) < 1e-15 ? 0.0 : v; };
  c = ohnerest(std::cos(bogen));
  s = ohnerest(std::sin(bogen));
}

namespace {

// x1, x2, ... of a step, in this order.
void xwerte(tundo_mincad& s, std::initializer_list<double> werte) {
  double* x[] = {&s.x1, &s.x2, &s.x3, &s.x4, &s.x5, &s.x6, &s.x7, &s.x8};
  size_t i = 0;
  for (double w : werte)
    if (i < 8) *x[i++] = w;
}

}  // namespace

// Objects are compared by address. An object without an entry gets ptr, which may be null;
// addeditorwerte uses that result to see that weitere does not hold the object yet.
const tobjekt_mincad* tundo_mincad::kopievon(const tobjekt_mincad& o) const {
  for (const auto& [objekt, kopie] : weitere)
    if (objekt == &o) return kopie.get();
  return ptr.get();
}

const tundo_mincad* TUndoliste::get(int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return schritte[static_cast<size_t>(index)].get();
}

// Makes room for one more step. With 30 steps the oldest goes, the rest take bits 0 to 28, and bit
// 29 is free for the next. Shifting the masks right drops the oldest step's mark and turns a mark
// of 4 into 2, just as the steps are renumbered. Both have to happen together, or objects would
// answer to the wrong step.
void TUndoliste::reduzierencount(TObjektliste& a) {
  while (Count() > maxschritte - 1) {
    for (int32_t k = 0; k < a.Count(); ++k) {
      int32_t& m = maske(*a.get(k));
      m = static_cast<int32_t>(static_cast<uint32_t>(m) >> 1);
    }
    schritte.erase(schritte.begin());
    for (int32_t k = 0; k < Count(); ++k) schritte[static_cast<size_t>(k)]->unredonr = 1 << k;
  }
}

tundo_mincad* TUndoliste::neuerschritt(bool nurasetzen, int32_t ncount, tcollecundoart art, TObjektliste& a,
                                       TUndoliste& b, int32_t& ergebnis, bool* gebaut) {
  // A new action makes the redo steps obsolete. The objects' redonr has to be cleared with them,
  // since leftover bits would be taken for marks of later redo steps. During a redo b.amanwenden
  // is set and the list stays.
  if (!b.binundo && b.Count() > 0 && !b.amanwenden) {
    b.Clear();
    for (int32_t k = 0; k < a.Count(); ++k) a.get(k)->redonr = 0;
  }
  ergebnis = 0;
  // A group always starts with a step of its own, even when a caller forgot
  // it; and a step holds one kind only, as it is undone by its kind.
  const bool neu = !nurasetzen || schritte.empty() || schritte.back()->myakt != art;
  if (gebaut) *gebaut = neu;
  if (neu) {
    // Trimming comes first because it lowers Count(), from which the new bit is taken: with 3
    // steps present the new one gets index 3 and the bit value 8.
    reduzierencount(a);
    auto s = std::make_unique<tundo_mincad>();
    s->myakt = art;
    s->unredonr = 1 << Count();
    ergebnis = Count();
    schritte.push_back(std::move(s));
  }
  if (tobjekt_mincad* o = a.get(ncount)) maske(*o) |= 1 << (Count() - 1);
  return schritte.back().get();
}

int32_t TUndoliste::addbewegt(bool nurasetzen, int32_t ncount, TObjektliste& a, TUndoliste& b) {
  int32_t r = 0;
  neuerschritt(nurasetzen, ncount, ud_bewegen_, a, b, r);
  return r;
}

void TUndoliste::setzebewegtdxdy(double ndx, double ndy) {
  if (schritte.empty()) return;
  schritte.back()->x1 = ndx;
  schritte.back()->x2 = ndy;
}

int32_t TUndoliste::addmitwerten(bool nurasetzen, int32_t ncount, tcollecundoart art,
                                 std::initializer_list<double> werte, TObjektliste& a, TUndoliste& b) {
  int32_t r = 0;
  bool neu = false;
  tundo_mincad* s = neuerschritt(nurasetzen, ncount, art, a, b, r, &neu);
  // Objects that join share the values of the first one and their own arguments are dropped, so a
  // group needs the same centre and factors throughout.
  if (neu) xwerte(*s, werte);
  return r;
}

int32_t TUndoliste::addgedreht(bool nurasetzen, int32_t ncount, double xm, double ym, double dreh, TObjektliste& a,
                               TUndoliste& b) {
  return addmitwerten(nurasetzen, ncount, ud_drehen_, {xm, ym, dreh}, a, b);
}

int32_t TUndoliste::addgezoomt(bool nurasetzen, int32_t ncount, double xm, double faktx, double ym, double fakty,
                               TObjektliste& a, TUndoliste& b) {
  return addmitwerten(nurasetzen, ncount, ud_zoomen_, {xm, faktx, ym, fakty}, a, b);
}

int32_t TUndoliste::addgezoomtandbewegt(bool nurasetzen, int32_t ncount, double xm, double faktx, double xd,
                                        double ym, double fakty, double yd, double faktchar, TObjektliste& a,
                                        TUndoliste& b) {
  // The stored order differs from the parameters: centres and factors fill x1 to x4, the shifts x5
  // and x6, the text factor x7. anwenden reads them by these positions.
  return addmitwerten(nurasetzen, ncount, ud_zoomandbewegt_, {xm, faktx, ym, fakty, xd, yd, faktchar}, a, b);
}

int32_t TUndoliste::addneuesobjekt(bool nurasetzen, int32_t ncount, TObjektliste& a, TUndoliste& b) {
  int32_t r = 0;
  neuerschritt(nurasetzen, ncount, ud_neuesobj_, a, b, r);
  return r;
}

int32_t TUndoliste::addgeloescht(bool nurasetzen, int32_t ncount, TObjektliste& a, TUndoliste& b) {
  int32_t r = 0;
  neuerschritt(nurasetzen, ncount, ud_loeschen_, a, b, r);
  // Not done on the redo list: there anwenden has just set the flag to false to bring the object
  // back, and this must not undo it.
  if (binundo)
    if (tobjekt_mincad* o = a.get(ncount)) o->geloescht = true;
  return r;
}

int32_t TUndoliste::addeditorwerte(bool nurasetzen, int32_t ncount, TObjektliste& a, TUndoliste& b) {
  tobjekt_mincad* o = a.get(ncount);
  if (!o) return -1;
  auto kopie = std::make_unique<tobjekt_mincad>();
  // The copy is made before neuerschritt, so an object without a payload costs neither a step nor
  // the redo list.
  if (!nutzlastuebernehmen(*kopie, *o)) return -1;
  int32_t r = 0;
  bool neu = false;
  tundo_mincad* s = neuerschritt(nurasetzen, ncount, ud_edit_, a, b, r, &neu);
  // An object recorded twice in one step keeps its first copy, the state before the whole edit;
  // the newer copy is discarded.
  if (neu || !s->ptr) {
    s->ptr = std::move(kopie);
    s->ptrobjekt = o;
  } else if (s->kopievon(*o) == s->ptr.get() && s->ptrobjekt != o) {
    // A further object of the step keeps its own state before the edit.
    s->weitere.emplace_back(o, std::move(kopie));
  }
  return nurasetzen ? -1 : r;
}

int32_t TUndoliste::addxm1ym1xm2ym2(bool nurasetzen, TObjektliste& a, TUndoliste& b) {
  if (nurasetzen) return 0;
  int32_t r = 0;
  neuerschritt(false, -1, ud_xm12ym12_, a, b, r);
  return r;
}

void TUndoliste::setzexm1ym1xm2ym2(double nxm1, double nym1, double nxm2, double nym2, double anxm1, double anym1,
                                   double anxm2, double anym2) {
  if (!schritte.empty()) xwerte(*schritte.back(), {nxm1, nym1, nxm2, nym2, anxm1, anym1, anxm2, anym2});
}

int32_t TUndoliste::addoldpos(int32_t ncount, double oldx1, double oldy1, double oldx2, double oldy2,
                              TObjektliste& a, TUndoliste& b) {
  return addmitwerten(false, ncount, ud_oldpos_, {oldx1, oldy1, oldx2, oldy2}, a, b);
}

int32_t TUndoliste::addknotmove(int32_t knotnr, int32_t ncount, double ndx, double ndy, TObjektliste& a,
                                TUndoliste& b) {
  int32_t r = 0;
  // x1 and x2 hold the coordinates the knot goes back to, not an offset: anwenden fills them from
  // getxyknot when it records the opposite step.
  tundo_mincad* s = neuerschritt(false, ncount, ud_knotmove_, a, b, r);
  s->knotmovenr = knotnr;
  s->x1 = ndx;
  s->x2 = ndy;
  return r;
}

int32_t TUndoliste::addknotdelete(int32_t knotnr, int32_t ncount, double ndx, double ndy, TObjektliste& a,
                                  TUndoliste& b) {
  int32_t r = 0;
  tundo_mincad* s = neuerschritt(false, ncount, ud_knotdelete_, a, b, r);
  s->knotmovenr = knotnr;
  s->x1 = ndx;
  s->x2 = ndy;
  return r;
}

int32_t TUndoliste::addknotinsert(int32_t knotnr, int32_t ncount, TObjektliste& a, TUndoliste& b) {
  int32_t r = 0;
  tundo_mincad* s = neuerschritt(false, ncount, ud_knotinsert_, a, b, r);
  s->knotmovenr = knotnr;
  return r;
}

bool TUndoliste::holeeditorwert(int32_t ncount, const TObjektliste& a, tobjekt_mincad& nitem) {
  const tobjekt_mincad* o = a.get(ncount);
  if (!o) return false;
  nitem.art = o->art;
  if (!nutzlastuebernehmen(nitem, *o)) return false;
  // Also false for a table or diagram, although nitem has been filled by then, so false alone does
  // not mean that nothing was copied.
  return o->art != cl_tabelle_ && o->art != cl_diagramm_;
}

void TUndoliste::undonr_ruecksetzen(bool& editorwerte_geholt, tobjekt_mincad& pl) {
  if (editorwerte_geholt && !schritte.empty()) {
    // XOR clears the bit because pl carries it from the recording. On an object without it, the
    // same line would set a mark for a step that is gone.
    maske(pl) ^= schritte.back()->unredonr;
    schritte.pop_back();
  }
  editorwerte_geholt = false;
}

bool TUndoliste::getxm1ym1xm2ym2(double& nxm1, double& nym1, double& nxm2, double& nym2) const {
  if (binundo && habexm12y12_undo_redo == 1) {
    nxm1 = myxm1u;
    nym1 = myym1u;
    nxm2 = myxm2u;
    nym2 = myym2u;
    return true;
  }
  if (!binundo && habexm12y12_undo_redo == 2) {
    nxm1 = myxm1r;
    nym1 = myym1r;
    nxm2 = myxm2r;
    nym2 = myym2r;
    return true;
  }
  return false;
}

std::string TUndoliste::gettext() const {
  if (schritte.empty()) return "";
  // Indexed by the tcollecundoart value, so the order has to follow the enum, and a new kind needs
  // an entry here and a higher limit below.
  static const char* const namen[] = {"",
                                      "Knoten bewegen",
                                      "Knoten löschen",
                                      "Knoten einfügen",
                                      "Objekt löschen",
                                      "Objekt drehen",
                                      "Objekt veschieben",
                                      "Objekt zoomen",
                                      "Neues Objekt",
                                      "Objekt verschieben",
                                      "Objekt veschieben/zoomen",
                                      "Editor",
                                      "Koordinaten"};
  int32_t k = schritte.back()->myakt;
  std::string name = (k >= 0 && k <= ud_xm12ym12_) ? namen[k] : "";
  std::string wort = uebersetzedialog(binundo ? "Rückgängig" : "Wiederherstellen");
  if (name.empty()) return wort;
  return wort + ": " + uebersetzedialog(name);
}

bool TUndoliste::undo(double mx, double my, TObjektliste& a, TUndoliste& b) { return anwenden(mx, my, a, b); }
bool TUndoliste::redo(double mx, double my, TObjektliste& a, TUndoliste& b) { return anwenden(mx, my, a, b); }

namespace {

// 1 / f, or false when that is no finite number (the reversal of the object
// ends there).
bool kehrwert(double f, double& k) {
  // Zero is turned away before the division. A tiny factor such as 1e-309 overflows to infinity
  // and a NaN stays NaN; isfinite rejects both.
  if (f == 0) return false;
  k = 1.0 / f;
  return std::isfinite(k);
}

}  // namespace

bool TUndoliste::anwenden(double mx, double my, TObjektliste& a, TUndoliste& o) {
  if (schritte.empty()) return false;
  habexm12y12_undo_redo = 0;
  amanwenden = true;
  // The step stays in the list until the end: the records made on o may not clear it.
  const tundo_mincad& s = *schritte.back();
  const int32_t bit = s.unredonr;
  const tcollecundoart art = s.myakt;
  bool verbunden = false, geaendert = false;

  if (art == ud_xm12ym12_) {
    if (binundo) {
      habexm12y12_undo_redo = 1;
      myxm1u = s.x1;
      myym1u = s.x2;
      myxm2u = s.x3;
      myym2u = s.x4;
    } else {
      habexm12y12_undo_redo = 2;
      myxm1r = s.x5;
      myym1r = s.x6;
      myxm2r = s.x7;
      myym2r = s.x8;
    }
    o.addxm1ym1xm2ym2(false, a, *this);
    // The eight values keep their order in the opposite step, as each list picks its own half:
    // undo takes x1 to x4, redo x5 to x8.
    o.setzexm1ym1xm2ym2(s.x1, s.x2, s.x3, s.x4, s.x5, s.x6, s.x7, s.x8);
    geaendert = true;
  } else if (art != ud_nichts_) {
    bool absteigend = art == ud_neuesobj_ || art == ud_oldpos_ || art == ud_edit_;
    double dc = 0, ds = 0;
    // x3 is in radians. A turn of +90 degrees on the undo list is reversed by -90 and recorded as
    // -90 for redo, whose reversal turns by +90 again.
    drehwerte(-s.x3, dc, ds);
    int32_t n = a.Count();
    for (int32_t j = 0; j < n; ++j) {
      int32_t k = absteigend ? n - 1 - j : j;
      tobjekt_mincad& ob = *a.get(k);
      if ((maske(ob) & bit) == 0) continue;
      bool aufgezeichnet = true;  // an add was called on o for this object
      switch (art) {
        case ud_loeschen_:
          ob.geloescht = !binundo;
          // A restored picture reads its file again; it comes back whether or not that succeeds.
          if (binundo && ob.art == cl_bitmap_ && ob.bittmapp && !ob.bittmapp->geladen())
            ob.bittmapp->ladedatei(ob.bittmapp->getdateiname(), ob.bittmapp->akt_pdf_page, 100);
          o.addgeloescht(verbunden, k, a, *this);
          break;
        case ud_neuesobj_:
          ob.geloescht = binundo;
          o.addneuesobjekt(verbunden, k, a, *this);
          break;
        case ud_bewegen_:
          ob.add_dx_dy(-s.x1, -s.x2);
          o.addbewegt(verbunden, k, a, *this);
          o.setzebewegtdxdy(-s.x1, -s.x2);
          break;
        case ud_knotmove_: {
          double xs = 0, ys = 0;
          ob.getxyknot(s.knotmovenr, xs, ys);
          ob.setze_x_y_1pkt(s.knotmovenr, s.x1, s.x2, 0);
          o.addknotmove(s.knotmovenr, k, xs, ys, a, *this);
          break;
        }
        case ud_knotdelete_:
          if (ob.art == cl_poly_ && ob.polyg && ob.polyg->pyg.knotenhinzufuegen(s.knotmovenr))
            ob.setze_x_y_1pkt(s.knotmovenr, s.x1, s.x2, 0);
          o.addknotinsert(s.knotmovenr, k, a, *this);
          break;
        case ud_knotinsert_: {
          double xs = 0, ys = 0;
          ob.getxyknot(s.knotmovenr, xs, ys);
          ob.deleteknot(s.knotmovenr);
          o.addknotdelete(s.knotmovenr, k, xs, ys, a, *this);
          break;
        }
        case ud_oldpos_: {
          double ox1 = ob.getx1(), oy1 = ob.gety1(), ox2 = ob.getx2(), oy2 = ob.gety2();
          ob.putx1(s.x1);
          ob.puty1(s.x2);
          ob.putx2(s.x3);
          ob.puty2(s.x4);
          o.addoldpos(k, ox1, oy1, ox2, oy2, a, *this);
          break;
        }
        case ud_edit_:
          // Recorded before the copy is written back, so the opposite step gets the state after
          // the edit. The other way round it would store the restored state.
          o.addeditorwerte(verbunden, k, a, *this);
          if (const tobjekt_mincad* kopie = s.kopievon(ob)) nutzlastuebernehmen(ob, *kopie);
          break;
        case ud_drehen_:
          ob.drehen(dc, ds, s.x1, s.x2, -s.x3 * 180.0 / std::numbers::pi, mx, my);
          o.addgedreht(verbunden, k, s.x1, s.x2, -s.x3, a, *this);
          break;
        case ud_zoomen_: {
          double fx = 0, fy = 0;
          bool gx = s.x2 != 0, gy = s.x4 != 0;
          aufgezeichnet = false;
          if (gx && gy) {
            if (!kehrwert(s.x2, fx) || !kehrwert(s.x4, fy)) break;
            o.addgezoomt(verbunden, k, s.x1, fx, s.x3, fy, a, *this);
            aufgezeichnet = true;
          }
          if (gx) {
            if (!kehrwert(s.x2, fx)) break;
            ob.myzoomx(s.x1, fx, 0);
          }
          if (gy && kehrwert(s.x4, fy)) ob.myzoomy(s.x3, fy, 0);
          break;
        }
        case ud_zoomandbewegt_: {
          double fx = 0, fy = 0, fc = 0;
          // The reverse step first: a factor without inverse leaves the object as it is.
          if (!kehrwert(s.x2, fx) || !kehrwert(s.x4, fy) || !kehrwert(s.x7, fc)) {
            aufgezeichnet = false;
            break;
          }
          o.addgezoomtandbewegt(verbunden, k, s.x1, fx, -s.x5, s.x3, fy, -s.x6, fc, a, *this);
          // Undo has to take the shift off before it scales back. With factor 2 and shift 10 it
          // passes -10 first and then 0.5. The redo step holds 0.5 and -10, so redo passes factor
          // 2 and shift 10 in one call.
          if (binundo) {
            ob.myzoomx(s.x1, 1, -s.x5);
            ob.myzoomx(s.x1, fx, 0);
            ob.myzoomy(s.x3, 1, -s.x6);
            ob.myzoomy(s.x3, fy, 0);
          } else {
            ob.myzoomx(s.x1, fx, -s.x5);
            ob.myzoomy(s.x3, fy, -s.x6);
          }
          // A text factor below 0 with the x axis mirrored mirrored the alignment: it is mirrored back.
          ob.myzoomchar(fc, s.x2 < 0 ? 1 : 0);
          break;
        }
        default: break;
      }
      // Stays false until an object was recorded, so that the next one opens a step of its own
      // instead of joining an older step of the same kind in o.
      if (aufgezeichnet) verbunden = true;
      // The bit goes even where a factor had no inverse: the step is popped below, and the next
      // step at this position uses the same bit again.
      maske(ob) ^= bit;
      geaendert = true;
    }
  }
  schritte.pop_back();
  amanwenden = false;
  return geaendert;
}
