// Edit commands of the editor on the drawing as a whole or on the selection:
// undo and redo, delete the selection or by kind, rotate, duplicate, change
// styles, the information and settings dialog, the property dialog frame,
// and the keys. Every change is one undo step.
#include <algorithm>
#include <array>
#include <new>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "cadmodel/ebenen.h"
#include "cadmodel/objekt.h"
#include "cadmodel/symbolliste.h"
#include "cadmodel/textdialogteile.h"
#include "dialogs/diavemo.h"
#include "dialogs/statusbar.h"
#include "minicad/mincad.h"
#include "minicad/mincadklemmbrett.h"
#include "minicad/zeichnungsdatei.h"
#include "platform/system.h"
#include "platform/window.h"
#include "util/dateidialoge.h"
#include "util/meldung.h"
#include "util/stifte.h"
#include "util/systemabfragen.h"
#include "util/uebersetzer.h"
#include "util/zahltext.h"

namespace {

// The kinds the delete and statistics dialogs count, in their order.
constexpr std::array<tcollecart, 7> zaehlarten = {cl_linie_, cl_text_,  cl_bitmap_,   cl_poly_,
                                                  cl_bezier_, cl_tabelle_, cl_diagramm_};

// The clipboard keys go to the clipboard record object of all editors,
// which acts on the editor shown.
bool klemmbrettspeichern(bool ausschneiden) {
  // Without a clipboard record object the key does nothing and the result is false, so the caller
  // can treat it as not handled.
  return mymincadklemmbrett && mymincadklemmbrett->klemmbrettspeichern(ausschneiden);
}
bool klemmbrettladen() { return mymincadklemmbrett && mymincadklemmbrett->klemmbrettladen(); }

void fehler(const std::string& caption, const std::string& text) { dialogmeldungton(caption, text, "OK      |", 1, 0); }

// Counts per kind of zaehlarten, and all, of the live objects (only the
// selected ones with nurauswahl).
struct Zaehlung {
  // Counts every live object that passes the filter, also one of a kind outside zaehlarten. It can
  // therefore be larger than summe(), which adds only the seven counted kinds.
  int32_t alle = 0;
  std::array<int32_t, 7> art{};
  int32_t summe() const {
    int32_t s = 0;
    for (int32_t a : art) s += a;
    return s;
  }
};

// Deleted objects stay in the list with their flag set, so they have to be skipped here. With
// three lines of which one is deleted, and one text, alle is 3, art[0] is 2 and art[1] is 1.
Zaehlung zaehlen(const TObjektliste& l, bool nurauswahl) {
  Zaehlung z;
  for (int32_t i = 0; i < l.Count(); ++i) {
    const tobjekt_mincad* o = l.get(i);
    if (o->geloescht || (nurauswahl && o->janein != 1)) continue;
    ++z.alle;
    for (size_t k = 0; k < zaehlarten.size(); ++k)
      if (o->art == zaehlarten[k]) ++z.art[k];
  }
  return z;
}

std::string zahl(int32_t n) { return ganzzahltext(n, 0); }

}  // namespace

// ---------------------------------------------------------------- small helpers

void tmincad::hostneuzeichnen() {
  if (plat::isWindow(hhwndmain)) plat::invalidateRect(hhwndmain, true);
}

// True only while the mode is on and the bit of the object's layer is not set. With the mode off
// the layer does not matter.
bool tmincad::unterdemblatt(const tobjekt_mincad& o) const {
  return getmitmincadzuerstzuletzt() && !ebenebitgesetzt(mincad_zuzerst_zuletzt_bits, o.ebene);
}

// An object under the sheet cannot just be drawn on top of what is shown, so the whole window is
// redrawn instead. Any other object is drawn directly, which needs a device context; without one
// nothing happens.
void tmincad::objektzeigen(tobjekt_mincad& o) {
  if (unterdemblatt(o)) {
    hostneuzeichnen();
    return;
  }
  if (!aktdc) return;
  initghost(true);
  o.zeichne(mx_mx, my_my, 1);
}

// A deleted object may still carry its mark (janein 1). It does not count as selected, so callers
// may rely on at least one live object when this is true.
bool tmincad::istwasselektiert() const {
  for (int32_t i = 0; i < CObjektliste->Count(); ++i) {
    const tobjekt_mincad* o = CObjektliste->get(i);
    if (o->janein == 1 && !o->geloescht) return true;
  }
  return false;
}

// ---------------------------------------------------------------- undo and redo

bool tmincad::undoausfuehren() {
  // The redo list is handed in along with the objects, so that the step can be taken forward
  // again. If there is nothing to undo, the function leaves before the save flag, the selection or
  // the window is touched.
  if (!CUndoliste->undo(mx_mx, my_my, *CObjektliste, *CRedoliste)) return false;
  double a = 0, b = 0, c = 0, d = 0;
  if (CUndoliste->getxm1ym1xm2ym2(a, b, c, d)) tue_nochwas_fuerxm1ym1_undo(a, b, c, d);
  // The drawing differs from the saved one again.
  objektesave = false;
  // The step may have changed which objects are live, so the selection is checked first, and the
  // items and the window are brought up to date after it.
  selektionpruefen();
  aendereitems();
  hostneuzeichnen();
  return true;
}

// Mirror of undoausfuehren with the roles of the two lists exchanged. Both must keep the same
// follow-up steps, or the selection and the display would differ after a redo.
bool tmincad::redoausfuehren() {
  if (!CRedoliste->redo(mx_mx, my_my, *CObjektliste, *CUndoliste)) return false;
  double a = 0, b = 0, c = 0, d = 0;
  if (CRedoliste->getxm1ym1xm2ym2(a, b, c, d)) tue_nochwas_fuerxm1ym1_redo(a, b, c, d);
  objektesave = false;
  selektionpruefen();
  aendereitems();
  hostneuzeichnen();
  return true;
}

// ---------------------------------------------------------------- delete

bool tmincad::auswahlloeschen(bool& geloescht) {
  // Cleared before the checks, so that a caller who gets false back never reads an old value. In
  // the loop the same flag also links the undo records.
  geloescht = false;
  if (artcad != MCbewegen_ || !istwasselektiert()) return false;
  // Runs from the last object to the first, so the indices still to be visited do not depend on
  // what happens to entries further back.
  for (int32_t i = CObjektliste->Count() - 1; i >= 0; --i) {
    const tobjekt_mincad* o = CObjektliste->get(i);
    if (o->janein != 1 || o->geloescht) continue;
    // The first call passes false and begins a new undo step; the later ones pass true and join
    // it. One undo therefore brings the whole selection back.
    CUndoliste->addgeloescht(geloescht, i, *CObjektliste, *CRedoliste);
    geloescht = true;
  }
  objektesave = false;
  allesdeselektieren();
  aendereitems();
  hostneuzeichnen();
  return true;
}

bool tmincad::loeschdialog() {
  const bool auswahl = artcad == MCbewegen_ && istwasselektiert();
  // With a live selection in move mode the dialog counts and deletes only the selected objects,
  // otherwise those of the whole drawing. The same auswahl must steer the counting here and the
  // deleting below, or the numbers shown would not match.
  const Zaehlung z = zaehlen(*CObjektliste, auswahl);
  // Tests summe() and not alle: a drawing holding only kinds outside zaehlarten offers nothing to
  // tick, so no dialog opens.
  if (z.summe() == 0) return false;
  // The order must match zaehlarten, because the same index k picks the label, the count, the box
  // and later the kind to delete.
  static const std::array<const char*, 7> namen = {
      " Linien-Objekte löschen",  " Text-Objekte löschen",     " Grafik-Objekte löschen",
      " Polygon-Objekte löschen", " Bezier-Objekte löschen",   " Tabellen-Objekte löschen",
      " Diagramm-Objekte löschen"};
  tdiavemo& d = *mydiavemo;
  d.init(hhwndmain, uebersetzedialog("Löschen"), 1);
  d.add(0, 0, zahl(z.alle) + uebersetzedialog(" Objekte insgesamt"), 1, 1);
  std::array<int32_t, 7> box{};
  for (size_t k = 0; k < box.size(); ++k) {
    // The rows are 28 apart: k = 0 lies at 32 and k = 6 at 200, which leaves room for the buttons
    // at 236. A further kind would need the buttons moved down.
    box[k] = d.add(0, 32 + 28 * static_cast<int32_t>(k), zahl(z.art[k]) + uebersetzedialog(namen[k]), 5, 1);
    if (z.art[k] == 0) d.setzeaktiv(box[k], false);
  }
  const int32_t iok = d.add(0, 236, "&OK         ", 8, 0);
  d.add(150, 236, "&Abbruch          ", 7, 0);
  if (d.doit(false) != iok) return false;
  std::array<bool, 7> gewaehlt{};
  bool irgendeine = false;
  for (size_t k = 0; k < box.size(); ++k) {
    // The count is asked as well as the box, so a kind without objects is never taken as chosen,
    // whatever its disabled box reports.
    gewaehlt[k] = z.art[k] >= 1 && d.getbool(box[k]);
    irgendeine = irgendeine || gewaehlt[k];
  }
  if (!irgendeine) return false;
  bool verbunden = false;
  for (int32_t i = CObjektliste->Count() - 1; i >= 0; --i) {
    const tobjekt_mincad* o = CObjektliste->get(i);
    // Must apply the same filter as zaehlen, so that exactly the objects counted in the dialog can
    // be deleted.
    if (o->geloescht || (auswahl && o->janein != 1)) continue;
    for (size_t k = 0; k < zaehlarten.size(); ++k) {
      if (o->art != zaehlarten[k] || !gewaehlt[k]) continue;
      CUndoliste->addgeloescht(verbunden, i, *CObjektliste, *CRedoliste);
      verbunden = true;
    }
  }
  if (verbunden) objektesave = false;
  // Selected objects of the kinds not ticked survive, so the selection stays: its outline is
  // worked out again and the flag is set from what is still live. Without a selection at the start
  // everything is deselected.
  if (auswahl) {
    getpaint_sel_umriss(false);
    setes_ist_was_selektiert(istwasselektiert());
  } else {
    allesdeselektieren();
  }
  aendereitems();
  hostneuzeichnen();
  return false;
}

// ---------------------------------------------------------------- rotate

void tmincad::objektedrehen() {
  bool markiert = false;
  // This first test looks at the mark alone, deleted objects included, and decides about the
  // message. The second test also wants move mode and a live object, and ends without a message.
  for (int32_t i = 0; i < CObjektliste->Count(); ++i) markiert = markiert || CObjektliste->get(i)->janein == 1;
  if (!markiert) {
    fehler("Fehler", "Keine Objekte !|");
    return;
  }
  if (artcad != MCbewegen_ || !istwasselektiert()) return;
  tdiavemo& d = *mydiavemo;
  d.init(hhwndmain, uebersetzedialog("Objekte drehen"), 1);
  d.add(0, 0, "Drehwinkel [°]:", 1, 0);
  const int32_t iwinkel = d.add(150, 0, reellzahltext(8, 3, drehwinkel), 3, 1);
  const int32_t iok = d.add(0, 36, "&OK         ", 8, 0);
  d.add(150, 36, "&Abbruch    ", 7, 0);
  if (d.doit(false) != iok) return;
  // Read into the member, so the next call of the dialog offers the last angle again.
  d.getdoub(iwinkel, drehwinkel);
  // Only the selected rectangles become polygons (a turned rectangle is no
  // longer one); the others keep their kind.
  zupolygonen(*this, [&](int32_t i) {
    const tobjekt_mincad* o = CObjektliste->get(i);
    return o->janein == 1 && o->istrechteck();
  });
  // The dialog works in degrees, the rotation in radians: 90 becomes about 1.5708. Both forms are
  // needed below, since drehen also takes the degrees and the undo record takes the radians.
  const double bogen = drehwinkel * std::numbers::pi / 180.0;
  double c = 0, s = 0;
  drehwerte(bogen, c, s);
  // All objects turn about the one centre of the selection frame, so they keep their places
  // relative to each other. A frame from 10 to 30 in x gives xm = 20. It is fixed before the loop,
  // because the frame is worked out again only afterwards.
  const double xm = (xsel1 + xsel2) / 2, ym = (ysel1 + ysel2) / 2;
  bool verbunden = false;
  for (int32_t i = CObjektliste->Count() - 1; i >= 0; --i) {
    tobjekt_mincad* o = CObjektliste->get(i);
    if (o->janein != 1 || o->geloescht) continue;
    o->drehen(c, s, xm, ym, drehwinkel, mx_mx, my_my);
    // Centre, then angle: the order the undo turns back with.
    CUndoliste->addgedreht(verbunden, i, xm, ym, bogen, *CObjektliste, *CRedoliste);
    verbunden = true;
  }
  objektesave = false;
  // Turning changes the extent of the selection, so its frame has to be worked out anew. A
  // following rotation takes its centre from it.
  getpaint_sel_umriss(false);
  aendereitems();
  hostneuzeichnen();
}

// ---------------------------------------------------------------- duplicate

void tmincad::vervielfaeltigen() {
  if (!istwasselektiert()) {
    fehler("Vervielfältigen", "Kein Objekt markiert !|");
    return;
  }
  tdiavemo& d = *mydiavemo;
  // Repeats until the count lies in 1..1000. A value outside is set to the nearer limit and
  // reported, and the dialog comes back with it: 5000 returns as 1000. The fields are read into
  // members, so count and offsets are also offered at the next call.
  for (;;) {
    d.init(hhwndmain, uebersetzedialog("Objekte vervielfältigen"), 1);
    d.add(0, 0, "Anzahl Vervielfältigungen:", 1, 0);
    const int32_t ianz = d.add(210, 0, ganzzahltext(anzverv, 3), 3, 1);
    d.add(0, 28, "dx " + koordtextx + ":", 1, 1);
    const int32_t idx = d.add(150, 28, reellzahltext(10, 4, dxverv), 3, 1);
    d.add(0, 56, "dy " + koordtexty + ":", 1, 1);
    const int32_t idy = d.add(150, 56, reellzahltext(10, 4, dyverv), 3, 1);
    const int32_t iok = d.add(0, 92, "&OK        ", 8, 0);
    d.add(150, 92, "&Abbruch   ", 7, 0);
    if (d.doit(false) != iok) return;
    d.getint(ianz, anzverv);
    d.getdoub(idx, dxverv);
    d.getdoub(idy, dyverv);
    if (anzverv <= 0) {
      anzverv = 1;
      fehler("Fehler", "Anzahl <= 0 !|");
    } else if (anzverv > 1000) {
      anzverv = 1000;
      fehler("Fehler", "Anzahl > 1000 !|");
    } else {
      break;
    }
  }
  // The count before copying limits the inner loop. The copies are appended with their mark set,
  // so a loop up to the current Count() would copy the copies as well.
  const int32_t m = CObjektliste->Count();
  bool verbunden = false;
  try {
    for (int32_t k = 1; k <= anzverv; ++k) {
      for (int32_t i = 0; i < m; ++i) {
        const tobjekt_mincad* o = CObjektliste->get(i);
        if (o->janein != 1 || o->geloescht) continue;
        const int32_t n = CObjektliste->addkopie(*o);
        // A failed copy reported by a negative index takes the same way out as a failed
        // allocation. The copies made up to then stay, and they form one complete undo step.
        if (n < 0) throw std::bad_alloc();
        tobjekt_mincad* kopie = CObjektliste->get(n);
        // A picture copy reads its file itself, at the page it shows.
        if (kopie->art == cl_bitmap_ && kopie->bittmapp) {
          tbittmap& b = *kopie->bittmapp;
          b.ladedatei(b.getdateiname(), b.akt_pdf_page, b.dpi_dxf_dwg);
        }
        // Each copy is made from the original, so the offset grows with k. With dxverv = 5 and
        // three copies they lie 5, 10 and 15 away from it.
        kopie->add_dx_dy(k * dxverv, k * dyverv);
        kopie->janein = 1;
        // Recorded only after the copy has been moved and marked, so the record meets the object
        // in its finished state. All copies of all rounds are linked into one step.
        CUndoliste->addneuesobjekt(verbunden, n, *CObjektliste, *CRedoliste);
        verbunden = true;
      }
    }
  } catch (const std::bad_alloc&) {
    fehler("Fehler", "Überlauf !!!|");
  }
  // If the very first copy failed, or none was made, the drawing and the selection stay as they
  // were.
  if (!verbunden) return;
  objektesave = false;
  // Only the originals, whose indices lie below m, lose their mark. The copies keep theirs and
  // become the new selection, ready for the next command.
  for (int32_t i = 0; i < m; ++i) CObjektliste->get(i)->janein = 0;
  setes_ist_was_selektiert(true);
  getpaint_sel_umriss(false);
  aendereitems();
  hostneuzeichnen();
}

// ---------------------------------------------------------------- change styles

void tmincad::stileaendern() {
  if (!istwasselektiert()) {
    fehler("Stile ändern", "Kein Objekt markiert !|");
    return;
  }
  // Each pointer ends on the last selected live object of its kind in list order. That object
  // supplies the values the dialog starts with, and a null pointer leaves the whole group out of
  // the dialog.
  const tobjekt_mincad *linie = nullptr, *text = nullptr, *poly = nullptr;
  for (int32_t i = 0; i < CObjektliste->Count(); ++i) {
    const tobjekt_mincad* o = CObjektliste->get(i);
    if (o->janein != 1 || o->geloescht) continue;
    if (o->istlinie()) linie = o;
    if (o->isttext()) text = o;
    if (o->istpolygon()) poly = o;
  }
  if (!linie && !text && !poly) {
    fehler("Stile ändern", "Kein geeignetes Objekt markiert !|");
    return;
  }
  // One group of pen properties (lines, polygon outlines).
  struct Stil {
    rcolor_ext farbe{};
    float breite = 0.2f, laenge = 5.0f;
    int32_t art = 0;
    std::array<bool, 4> an{};  // colour, width, dash, length
    std::array<int32_t, 4> feld{}, box{};
  };
  // The an flags start as false and are read only for groups shown in the dialog. A kind that is
  // not selected therefore can never count as changed further down.
  Stil ls, ps;
  if (linie) {
    const tlinie_mincad& l = *linie->linie;
    ls.farbe = l.myrgb;
    ls.breite = l.penw;
    ls.art = l.artstrichel;
    ls.laenge = l.strichellaenge;
  }
  if (poly) {
    const tpolygon_mincad& p = *poly->polyg;
    ps.farbe = {p.myumrisstift.r, p.myumrisstift.g, p.myumrisstift.b};
    ps.breite = p.myumrisstift.penwidth;
    ps.art = p.rahmartst;
    ps.laenge = p.rahmlstrich;
  }
  rcolor_ext tfarbe{};
  if (text) tfarbe = {text->texte->ro, text->texte->gr, text->texte->bl};
  std::array<bool, 2> tan{};  // colour, font
  int32_t schrifteintrag = 1;

  tdiavemo& d = *mydiavemo;
  // Each pass builds the dialog again from ls, ps, tfarbe and the flags. That is how a newly
  // chosen colour gets onto its button, and why all input has to be kept in these variables
  // between passes.
  for (;;) {
    d.init(hhwndmain, uebersetzedialog("Stile ändern"), 1);
    int32_t y = 0;
    // The "anwenden" box of a row enables its field.
    auto anwenden = [&](int32_t yy, bool an, int32_t feld) {
      const int32_t b = d.add(250, yy, "anwenden", an ? 5 : 6, 0);
      d.swapaktiv(b, feld);
      d.setzeaktiv(feld, an);
      return b;
    };
    // The colour row is taller than the others (its field and the button
    // below the row's line): the next row keeps clear of it.
    constexpr int32_t farbzeile = 36;
    // Appends a group at the running height y and moves y on. Starting at 0, the width row lies at
    // 56, the dash row at 84 and the length row at 112, and the next group begins at 168. Groups
    // that are missing thus leave no gap.
    auto gruppe = [&](const std::string& titel, const std::string& knopf, Stil& st) {
      d.add(0, y, titel, 1, 0);
      st.feld[0] = d.addfarbbutton(0, y + 20, knopf, 9, "    ", st.farbe.r, st.farbe.g, st.farbe.b, 0);
      st.box[0] = anwenden(y + 20, st.an[0], st.feld[0]);
      const int32_t z = y + 20 + farbzeile;
      d.add(0, z, "Stiftbreite [mm]:", 1, 0);
      st.feld[1] = d.add(120, z, groessentext(6, 2, st.breite), 3, 1);
      st.box[1] = anwenden(z, st.an[1], st.feld[1]);
      // Combo entries count from 1, the dash kind from 0, hence the + 1 here and the - 1 in lesen.
      st.feld[2] = d.addcombo(0, z + 28, uebersetzedialogteile(strichelarten), 150, 100, st.art + 1, 1);
      st.box[2] = anwenden(z + 28, st.an[2], st.feld[2]);
      d.add(0, z + 56, "Länge [mm]:", 1, 0);
      st.feld[3] = d.add(120, z + 56, groessentext(4, 1, st.laenge), 3, 1);
      st.box[3] = anwenden(z + 56, st.an[3], st.feld[3]);
      y = z + 56 + 56;
    };
    if (linie) gruppe("Linienobjekte", "Farbe", ls);
    int32_t tknopf = -1, tfbox = 0, tschrift = 0, tsbox = 0;
    if (text) {
      d.add(0, y, "Textobjekte", 1, 0);
      tknopf = d.addfarbbutton(0, y + 20, "Farbe", 9, "    ", tfarbe.r, tfarbe.g, tfarbe.b, 0);
      tfbox = anwenden(y + 20, tan[0], tknopf);
      int32_t sel = 1;
      tschrift = d.addcombo(0, y + 20 + farbzeile, schriftliste(0, sel), 200, 120, schrifteintrag, 1);
      tsbox = anwenden(y + 20 + farbzeile, tan[1], tschrift);
      y += 20 + farbzeile + 56;
    }
    if (poly) gruppe("Polygone", "Stiftfarbe", ps);
    const int32_t iok = d.add(0, y - 8, "&OK        ", 8, 0);
    d.add(150, y - 8, "&Abbruch   ", 7, 0);
    const int32_t k = d.doit(false);
    // Stays null unless a colour button closed the dialog. Null together with OK ends the loop, a
    // set pointer leads to the colour choice, and everything else counts as cancel.
    rcolor_ext* farbe = nullptr;
    if (linie && k == ls.feld[0]) farbe = &ls.farbe;
    if (text && k == tknopf) farbe = &tfarbe;
    if (poly && k == ps.feld[0]) farbe = &ps.farbe;
    // Up to here only local copies have been changed, so cancelling needs no undo, even after
    // several colours have been chosen.
    if (k != iok && !farbe) return;
    // Runs also when a colour button was pressed, since the dialog is then built anew and typed
    // values would otherwise be lost. Fields without a tick are not read and keep the value they
    // started with.
    auto lesen = [&](Stil& st) {
      for (size_t n = 0; n < 4; ++n) st.an[n] = d.getbool(st.box[n]);
      if (st.an[1]) d.getsing_grenzen(st.feld[1], st.breite, 0.0f, 6.0f);
      if (st.an[2]) st.art = std::max(0, d.getlistcombosel(st.feld[2]) - 1);
      // The lower bound of 0 covers a combo without a selection: entry 0 would otherwise give -1.
      if (st.an[3]) d.getsing_grenzen(st.feld[3], st.laenge, 0.1f, 1000.0f);
    };
    if (linie) lesen(ls);
    if (poly) lesen(ps);
    if (text) {
      tan[0] = d.getbool(tfbox);
      tan[1] = d.getbool(tsbox);
      if (tan[1]) schrifteintrag = std::max(1, d.getlistcombosel(tschrift));
    }
    if (!farbe) break;
    farbewaehlen2(farbe->r, farbe->g, farbe->b, "", 0);
  }
  const int32_t schrift = schriftausliste(schrifteintrag);
  auto irgendein = [](const auto& an) { return std::find(an.begin(), an.end(), true) != an.end(); };
  // A group without a single tick is left out altogether, so its objects do not enter the undo
  // step either.
  const bool linien = irgendein(ls.an), texte = irgendein(tan), polygone = irgendein(ps.an);
  // One undo step holds every object the change touches, each with its own
  // state before it.
  bool verbunden = false;
  try {
    for (int32_t i = 0; i < CObjektliste->Count(); ++i) {
      const tobjekt_mincad* o = CObjektliste->get(i);
      if (o->janein != 1 || o->geloescht) continue;
      // Must cover every object that the second loop writes to. A kind changed there but missing
      // here could not be undone.
      if ((o->istlinie() && linien) || (o->isttext() && texte) || (o->istpolygon() && polygone)) {
        CUndoliste->addeditorwerte(verbunden, i, *CObjektliste, *CRedoliste);
        verbunden = true;
      }
    }
  } catch (const std::bad_alloc&) {
    // Nothing is changed yet; a step begun undoes to the same values.
    fehler("Fehler", "Überlauf !!!|");
    return;
  }
  // Reached with OK but no box ticked for any selected kind. The drawing then still counts as
  // saved.
  if (!verbunden) return;
  // Second pass, after all the old states are recorded. Only ticked properties are written, so
  // objects with different styles keep their differences in everything else.
  for (int32_t i = 0; i < CObjektliste->Count(); ++i) {
    tobjekt_mincad* o = CObjektliste->get(i);
    if (o->janein != 1 || o->geloescht) continue;
    if (o->istlinie()) {
      tlinie_mincad& l = *o->linie;
      if (ls.an[0]) l.myrgb = ls.farbe;
      if (ls.an[1]) l.penw = ls.breite;
      if (ls.an[2]) l.artstrichel = ls.art;
      if (ls.an[3]) l.strichellaenge = ls.laenge;
    } else if (o->isttext()) {
      ttexte_mincad& t = *o->texte;
      if (tan[0]) {
        t.ro = tfarbe.r;
        t.gr = tfarbe.g;
        t.bl = tfarbe.b;
      }
      if (tan[1]) t.chsetnr = static_cast<uint8_t>(schrift);
    } else if (o->istpolygon()) {
      tpolygon_mincad& p = *o->polyg;
      if (ps.an[0]) {
        p.myumrisstift.r = ps.farbe.r;
        p.myumrisstift.g = ps.farbe.g;
        p.myumrisstift.b = ps.farbe.b;
      }
      if (ps.an[1]) p.myumrisstift.penwidth = ps.breite;
      if (ps.an[2]) p.rahmartst = ps.art;
      if (ps.an[3]) p.rahmlstrich = ps.laenge;
    }
  }
  objektesave = false;
  aendereitems();
  hostneuzeichnen();
}

// ---------------------------------------------------------------- information and settings

void tmincad::infodialog() {
  tdiavemo& d = *mydiavemo;
  // After loading, saving or a new symbol file the dialog is shown again with the current values.
  // OK, cancel and the statistics end it.
  for (;;) {
    std::string version = "Version: 6.00 / 16.11.2001";
    if (mincadversion >= 2) version = mitpdfbildern ? "Version: 8.00 / 16.10.2017" : "Version: 7.10 / 17.02.2010";
    d.init(hhwndmain, version, 1);
    static const std::array<const char*, 6> zeilen = {
        "Informationen über die Bedeutung der Symbole erhalten Sie,",
        " wenn Sie mit der Maus einen Moment über dem Symbol verweilen.",
        "Zeichenaktionen leiten Sie ein, wenn Sie parallel zum Drücken",
        "der linken Maustaste die [Umschalt]-Taste (Shifttaste).",
        "gedrückt halten. Sie können Zeichenaktionen auch ohne",
        "Shifttaste einleiten, wenn das entsprechende Symbol aktiviert ist."};
    for (size_t i = 0; i < zeilen.size(); ++i) d.add(0, 20 * static_cast<int32_t>(i), zeilen[i], 1, 0);
    struct Bit {
      int32_t wert, x, y;
      const char* text;
    };
    // Each value is a power of two, so the choices can be added into one number: the object name
    // (1) with dx and dy (4) gives 5.
    static constexpr std::array<Bit, 5> bits = {Bit{1, 0, 156, "&Objektname"}, Bit{2, 150, 156, "&x und y"},
                                                Bit{4, 0, 184, "&dx und dy"}, Bit{8, 150, 184, "&Länge"},
                                                Bit{16, 300, 184, "&Winkel"}};
    std::array<int32_t, 5> ibits{};
    for (size_t i = 0; i < bits.size(); ++i)
      ibits[i] = d.add(bits[i].x, bits[i].y, bits[i].text, (mitzusatzkoordangabe & bits[i].wert) ? 5 : 6, 0);
    d.add(0, 212, "Anzahl Stellen (Koordinaten):", 1, 0);
    // The entries 1 to 7 stand for 0 to 6 places. The clamp keeps a stored value outside this
    // range from pointing past the list.
    const int32_t ikoord = d.addcombo(200, 212, "0|1|2|3|4|5|6|", 60, 120, std::clamp(anzkoordstellen, 0, 6) + 1, 1);
    d.add(0, 240, "Anzahl Stellen (Winkel):", 1, 0);
    const int32_t iwink = d.addcombo(200, 240, "0|1|2|3|4|5|6|", 60, 120, std::clamp(anzwinkstellen, 0, 6) + 1, 1);
    d.addumrahmung(0, 156, 52, 244, "Statusleiste mit:", 0);
    const int32_t iverschieben =
        d.add(0, 288, "Nach Einfügen Objekte etwas &verschieben", einfuegenundverschieben == 5 ? 5 : 6, 0);
    const int32_t ineu = d.add(0, 316, "Nach Verschieben Bildschirm neu aufbauen", bildimmerneuaufbauen == 5 ? 5 : 6, 0);
    const int32_t iordner =
        d.add(0, 344, "Verschobene Grafik-Dateien im Ordner der CAD-Datei suchen", grafikimcadordnersuchen == 5 ? 5 : 6, 0);
    int32_t y = 344;
    // These buttons exist only from mincadversion 2 on. Without them the -1 stays and matches no
    // result, because results of 0 or less have already returned.
    int32_t isymbol = -1, iladen = -1, isichern = -1;
    if (mincadversion >= 2) {
      isymbol = d.add(0, 392, "Neue Symbol-Datei laden", 9, 0);
      iladen = d.add(0, 448, "&Laden     ", 9, 0);
      isichern = d.add(150, 448, "&Speichern ", 9, 0);
      d.addumrahmung(0, 448, 52, 452, "Einstellungen", 0);
      // Moves the last button row below the additional ones: it lies at 496 with them and at 392
      // without.
      y = 448;
    }
    const int32_t iok = d.add(0, y + 48, "&OK         ", 8, 0);
    const int32_t iabbruch = d.add(150, y + 48, "&Abbruch    ", 7, 0);
    const int32_t istatistik = d.add(300, y + 48, "&Statistik  ", 9, 0);
    const int32_t k = d.doit(false);
    if (k == iabbruch || k <= 0) return;
    // The settings are taken over for every button except cancel, not only for OK. This has to
    // come before the branches: saving then writes what the dialog shows, and loading can replace
    // it.
    mitzusatzkoordangabe = 0;
    for (size_t i = 0; i < bits.size(); ++i)
      if (d.getbool(ibits[i])) mitzusatzkoordangabe += bits[i].wert;
    anzkoordstellen = std::clamp(d.getlistcombosel(ikoord) - 1, 0, 6);
    anzwinkstellen = std::clamp(d.getlistcombosel(iwink) - 1, 0, 6);
    einfuegenundverschieben = d.getbool56(iverschieben);
    bildimmerneuaufbauen = d.getbool56(ineu);
    grafikimcadordnersuchen = d.getbool56(iordner);
    if (k == iok) return;
    if (k == isichern) {
      einstellungensichern();
    } else if (k == iladen) {
      einstellungenladen(false);
    } else if (k == isymbol) {
      if (neuesymboldateiladen(*CObjektliste)) {
        objektesave = false;
        hostneuzeichnen();
      }
    } else if (k == istatistik) {
      // Counts the whole drawing, even if something is selected. The statistics reuse the one
      // shared dialog object, so the settings must have been read from it before this point.
      const Zaehlung z = zaehlen(*CObjektliste, false);
      static const std::array<const char*, 7> namen = {" Linien-Objekte",  " Text-Objekte",     " Grafik-Objekte",
                                                       " Polygon-Objekte", " Bezier-Objekte",   " Tabellen-Objekte",
                                                       " Diagramm-Objekte"};
      d.init(hhwndmain, uebersetzedialog("Statistik"), 1);
      d.add(0, 0, zahl(z.alle) + uebersetzedialog(" Objekte insgesamt"), 1, 1);
      for (size_t i = 0; i < namen.size(); ++i)
        d.add(0, 28 + 20 * static_cast<int32_t>(i), zahl(z.art[i]) + uebersetzedialog(namen[i]), 1, 1);
      d.add(0, 184, "&OK         ", 8, 0);
      d.doit(false);
      return;
    }
  }
}

// ---------------------------------------------------------------- property dialog frame

namespace {

// The editor's template style into the object (getstandard) or the object's
// style into the template (alsstandard). Points and text stay.
void stiltauschen(tmincad& m, tobjekt_mincad& o, bool insobjekt) {
  // A reference into the pen table: writing to it below changes the active pen itself, so objects
  // drawn next with this pen take the style too.
  rstifttype_ext& stift = m.stifte[static_cast<size_t>(m.aktstift)];
  const size_t s = static_cast<size_t>(m.aktstift);
  if (o.istlinie()) {
    tlinie_mincad& l = *o.linie;
    tlinie_mincad& v = m.linie_mincad;
    if (insobjekt) {
      l.rmag = v.rmag;
      l.penw = v.penw;
      l.strichellaenge = v.strichellaenge;
      l.myrgb = v.myrgb;
      l.mybits1 = v.mybits1;
      l.artstrichel = v.artstrichel;
      // The shape class of the object is kept: 1 and 2 can only become the current
      // aktrechtecktuep, 3 and 4 the current aktkreistuep. A 3 with aktkreistuep 4 becomes 4, and
      // any other tuep is left alone.
      if (l.tuep == 1 || l.tuep == 2) l.tuep = m.aktrechtecktuep;
      if (l.tuep == 3 || l.tuep == 4) l.tuep = m.aktkreistuep;
    } else {
      v.rmag = l.rmag;
      v.penw = l.penw;
      v.strichellaenge = l.strichellaenge;
      v.myrgb = l.myrgb;
      v.mybits1 = l.mybits1;
      v.artstrichel = l.artstrichel;
      // The style goes to three places: the template object, the active pen and the per-pen tables
      // indexed by s. They have to be changed together, or the template and the pen would show
      // different styles.
      stift.penwidth = l.penw;
      stift.r = l.myrgb.r;
      stift.g = l.myrgb.g;
      stift.b = l.myrgb.b;
      m.aktstrichellaenge[s] = l.strichellaenge;
      m.aktartstrichel[s] = l.artstrichel;
      m.aktmybits1[s] = l.mybits1;
      m.aktrmag[s] = l.rmag;
      if (l.tuep == 1 || l.tuep == 2) m.aktrechtecktuep = l.tuep;
      if (l.tuep == 3 || l.tuep == 4) m.aktkreistuep = l.tuep;
    }
  } else if (o.isttext()) {
    ttexte_mincad& t = *o.texte;
    // Towards the object, the text values come from the current editor values and the active pen,
    // not from texte_mincad. The other direction therefore has to write both.
    if (insobjekt) {
      t.gross = static_cast<float>(m.aktgross);
      t.wink = static_cast<float>(m.aktwink);
      t.mytbits1 = m.aktlmytbis1;
      t.ro = stift.r;
      t.gr = stift.g;
      t.bl = stift.b;
      t.chsetnr = static_cast<uint8_t>(m.aktchsetnr);
    } else {
      m.texte_mincad.gross = t.gross;
      m.texte_mincad.wink = t.wink;
      m.texte_mincad.mytbits1 = t.mytbits1;
      m.texte_mincad.ro = t.ro;
      m.texte_mincad.gr = t.gr;
      m.texte_mincad.bl = t.bl;
      stift.r = t.ro;
      stift.g = t.gr;
      stift.b = t.bl;
      m.aktgross = t.gross;
      m.aktwink = t.wink;
      m.aktlmytbis1 = t.mytbits1;
      m.aktchsetnr = t.chsetnr;
    }
  } else if (o.istpolygon()) {
    tpolygon_mincad& p = *o.polyg;
    tpolygon_mincad& v = m.polygon_mincad;
    // Source and target are chosen once, so one list of assignments serves both directions. The
    // polygon's points are missing from it on purpose of the rule above; a new style field has to
    // be added to the list to be exchanged.
    tpolygon_mincad& ziel = insobjekt ? p : v;
    const tpolygon_mincad& quelle = insobjekt ? v : p;
    ziel.fuellfarbe = quelle.fuellfarbe;
    ziel.myumrisstift = quelle.myumrisstift;
    ziel.myschraffstift = quelle.myschraffstift;
    ziel.rahmartst = quelle.rahmartst;
    ziel.rahmlstrich = quelle.rahmlstrich;
    ziel.mitumriss = quelle.mitumriss;
    ziel.fuellen = quelle.fuellen;
    ziel.schraffieren = quelle.schraffieren;
    ziel.symbolnr = quelle.symbolnr;
    ziel.mychar = quelle.mychar;
    ziel.rmag = quelle.rmag;
    ziel.schraffstrichelung = quelle.schraffstrichelung;
    ziel.schliessen = quelle.schliessen;
  } else if (o.istbezier()) {
    tbezier_mincad& b = *o.bezier;
    tbezier_mincad& v = m.bezier_mincad;
    tbezier_mincad& ziel = insobjekt ? b : v;
    const tbezier_mincad& quelle = insobjekt ? v : b;
    // The whole object is assigned here, points included, so the points of the target are put
    // aside first and put back afterwards. New style fields are carried along without a change.
    const tucollec_bezw4 punkte = ziel.xy;
    ziel = quelle;
    ziel.xy = punkte;
  } else if (o.isttabelle()) {
    if (insobjekt) o.tabelle->a = m.tabstyledaten;
    else m.tabstyledaten = o.tabelle->a;
  } else if (o.istdiagramm()) {
    if (insobjekt) o.diagramm->a = m.diastyledaten;
    else m.diastyledaten = o.diagramm->a;
  }
}

}  // namespace

// Takes the number counted from 1, while the list counts from 0, hence nr - 1 throughout. The
// result is false when there is no live object or the dialog was cancelled.
bool tmincad::objekteditieren(int32_t nr) {
  tobjekt_mincad* o = CObjektliste->get(nr - 1);
  if (!o || o->geloescht) return false;
  // holeeditorwert does not count tables and diagrams but copies them too:
  // their edit is a step like any other.
  tobjekt_mincad kopie;
  // Tells whether an undo record was made before the dialog. It stays false below mincadversion 2
  // or if the record failed, and goes along to undonr_ruecksetzen so that only an existing record
  // is taken back.
  bool geholt = false;
  if (mincadversion >= 2) {
    // The state before the dialog is needed twice: in the undo list for going back, and in kopie
    // to find out afterwards whether the edit changed anything at all.
    TUndoliste::holeeditorwert(nr - 1, *CObjektliste, kopie);
    geholt = CUndoliste->addeditorwerte(false, nr - 1, *CObjektliste, *CRedoliste) >= 0;
  }
  bool loeschen = false, alsstandard = false, getstandard = false, inpolywand = false;
  int32_t hinvor = 0;
  bool ok = false;
  if (o->art == cl_bitmap_) {
    if (!o->bittmapp) {
      CUndoliste->undonr_ruecksetzen(geholt, *o);
      return false;
    }
    o->bittmapp->setzeblattmassstab(my_my);
    ok = o->bittmapp->positioniere(hinvor, o->ebene);
    if (ok && !o->bittmapp->geladen()) {
      // Deleted in its dialog: a delete step of its own, so undo brings it
      // back. A cancelled dialog leaves a placeholder (a picture whose file
      // cannot be shown now) as it was.
      CUndoliste->undonr_ruecksetzen(geholt, *o);
      CUndoliste->addgeloescht(false, nr - 1, *CObjektliste, *CRedoliste);
      objektesave = false;
      aendereitems();
      hostneuzeichnen();
      return ok;
    }
  } else {
    // The dialog works on the object itself, which is why its old state had to be recorded first.
    // Further wishes come back through the flags and hinvor and are carried out below.
    ok = o->edit(hhwndmain, getkoordtextx(), getkoordtexty(), my_my / mx_mx, loeschen, alsstandard, getstandard,
                 inpolywand, hinvor, x_als_datum);
  }
  if (!ok) {
    CUndoliste->undonr_ruecksetzen(geholt, *o);
    return false;
  }
  objektesave = false;
  // Done before deleting or converting, so a style can be kept as the template even if its object
  // goes. With both flags set the object's style is stored first and then fetched back, which
  // leaves it unchanged.
  if (alsstandard) stiltauschen(*this, *o, false);
  if (getstandard) stiltauschen(*this, *o, true);
  if (loeschen) {
    // The edit record gives way to the delete record. With both in the list, one delete in the
    // dialog would take two undos.
    CUndoliste->undonr_ruecksetzen(geholt, *o);
    CUndoliste->addgeloescht(false, nr - 1, *CObjektliste, *CRedoliste);
  } else if (inpolywand) {
    // The edit record is dropped here as well before the conversion. Both calls take the number
    // counted from 1, unlike the list functions around them.
    CUndoliste->undonr_ruecksetzen(geholt, *o);
    changerechteckzupoly(nr);
    changekreiszupoly(nr);
  } else {
    // A move in the order or onto a layer leaves the payload as it was and
    // is no undo step of its own.
    if (geholt && objektegleich(*o, kopie)) CUndoliste->undonr_ruecksetzen(geholt, *o);
    // Comes last, because after a swap nr - 1 may name another object. The values 1 to 4 move the
    // object in the drawing order, 0 means no move, and everything else goes to handleswapebene.
    switch (hinvor) {
      case 0: break;
      case 1: CObjektliste->swapnachhinten(nr - 1); break;
      case 2: CObjektliste->swapnachvorne(nr - 1); break;
      case 3: CObjektliste->swapzur(nr - 1); break;
      case 4: CObjektliste->swapvor(nr - 1); break;
      default: CObjektliste->handleswapebene(hinvor, o); break;
    }
  }
  aendereitems();
  hostneuzeichnen();
  return true;
}

// ---------------------------------------------------------------- keys

namespace {

// The mouse cursor in client pixels of the host window.
plat::Point mauspunkt(const tmincad& m) { return plat::screenToClient(m.hhwndmain, plat::getCursorPos()); }

// Layer n stepped by one within 1..20 (with null within 0..20), wrapping round.
int32_t ebeneweiter(int32_t n, int32_t schritt, bool mitnull) {
  // Going up from 20 leads to the lowest layer, going down from the lowest to 20: without null 1 -
  // 1 gives 20, with null it gives 0. The wrap drops any remainder, so it suits steps of one.
  const int32_t unten = mitnull ? 0 : 1;
  n += schritt;
  if (n > 20) n = unten;
  if (n < unten) n = 20;
  return n;
}

}  // namespace

bool tmincad::wmkeydown(uint32_t parameter, int32_t mynrstatusbar) {
  if (!getaktiv() || !plat::isWindow(hhwndback)) return false;
  const int32_t taste = static_cast<int32_t>(parameter);
  if (mynrstatusbar > 0 && mystatusbar != nullptr && (taste == plat::VK_F11 || taste == plat::VK_F12)) {
    const int32_t schritt = taste == plat::VK_F11 ? 1 : -1;
    // F11 steps up and F12 down. Without the drawing key, or when the selection layer follows, the
    // drawing layer changes; otherwise the selection layer does, and only that one may become 0.
    if (!zeichentastegedrueckt() || auswahlfolgtzeichenebene) {
      aktu_zeichenebene = ebeneweiter(aktu_zeichenebene, schritt, false);
      zeichenebene = aktu_zeichenebene;
      if (auswahlfolgtzeichenebene) {
        aktu_auswahlebene = aktu_zeichenebene;
        auswahlebene = aktu_auswahlebene;
      }
    } else {
      aktu_auswahlebene = ebeneweiter(aktu_auswahlebene, schritt, true);
      auswahlebene = aktu_auswahlebene;
      // The objects were selected under the old selection layer, so the selection is dropped when
      // that layer changes.
      if (getes_ist_was_selektiert()) {
        allesdeselektieren();
        hostneuzeichnen();
      }
    }
    mincadstatustext(mynrstatusbar, getebenentext());
  }
  // Node editing needs a released left button, so no node is changed in the middle of a drag.
  // KNobjektnr counts from 1 and is checked against the list before it is used as an index.
  if (artcad == MCknotmove_ && !lbuttonunten && KNobjektnr >= 1 && KNobjektnr <= CObjektliste->Count() &&
      (taste == plat::VK_DELETE || taste == plat::VK_INSERT)) {
    tobjekt_mincad* o = CObjektliste->get(KNobjektnr - 1);
    const plat::Point p = mauspunkt(*this);
    // Turns the catch distance from pixels into model units. Taking the difference of two
    // positions cancels the origin, and fabs covers an axis running the other way: 5 pixels at 0.5
    // units each give 2.5.
    const double dx = std::fabs(modellxauspixel(xyfang) - modellxauspixel(0));
    const double dy = std::fabs(modellyauspixel(xyfang) - modellyauspixel(0));
    int32_t knoten = 0;
    // If no node lies within reach of the cursor, the key is not used up and goes on to the
    // general handling below.
    if (o->punktfinden(knoten, modellxauspixel(p.x), modellyauspixel(p.y), dx, dy, alleebenen)) {
      if (taste == plat::VK_DELETE) {
        // The position has to be read before the node is removed. The undo record needs it to put
        // the node back in its place.
        double xa = 0, ya = 0;
        o->getxyknot(knoten, xa, ya);
        if (o->deleteknot(knoten))
          CUndoliste->addknotdelete(knoten, KNobjektnr - 1, xa, ya, *CObjektliste, *CRedoliste);
      } else {
        // After the node: before its successor, after the last before the first.
        const int32_t neu = o->istpolygon() && knoten < o->polyg->pyg.getanz() ? knoten + 1 : 1;
        // In a polygon of four nodes, node 2 gives the new index 3 and node 4 gives 1. The record
        // is made only if the insertion succeeded.
        if (o->insertknot(neu)) CUndoliste->addknotinsert(neu, KNobjektnr - 1, *CObjektliste, *CRedoliste);
      }
      objektesave = false;
      aendereitems();
      hostneuzeichnen();
      return true;
    }
  }
  // Ctrl is tested before the drawing key, so with both held the Ctrl meaning wins. The commands
  // run here, yet the result is false for each of them.
  if (strggedrueckt()) {
    switch (taste) {
      case 'X': klemmbrettspeichern(true); break;
      case 'C': klemmbrettspeichern(false); break;
      case 'V': klemmbrettladen(); break;
      case 'A': allesmarkieren(); break;
      case plat::VK_INSERT: klemmbrettspeichern(false); break;
      case plat::VK_DELETE: klemmbrettspeichern(true); break;
      default: break;
    }
    return false;
  }
  // This block returns in every case. Redo (with Alt and Backspace) must therefore stand here,
  // ahead of the undo below, which asks only for Alt and Backspace and would otherwise catch it.
  if (zeichentastegedrueckt()) {
    if (taste == plat::VK_INSERT) return klemmbrettladen();
    if (taste == plat::VK_DELETE) return klemmbrettspeichern(true);
    if (taste == plat::VK_BACK && altgedrueckt()) return redoausfuehren();
    return false;
  }
  if (taste == plat::VK_BACK && altgedrueckt()) return undoausfuehren();
  if (taste == plat::VK_DELETE) {
    bool geloescht = false;
    // The selection comes first. Only if auswahlloeschen refuses, for lack of a selection or of
    // move mode, does the key go on to objektanmausloeschen.
    if (auswahlloeschen(geloescht)) return geloescht;
    return objektanmausloeschen();
  }
  return false;
}
