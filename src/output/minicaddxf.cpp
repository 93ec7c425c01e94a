/*
 * Appends imported DXF records to the object list of the editor shown and lets the user fit or
 * delete them. dxfladen notes in firstdxfnr where the new objects begin and starts the reader; the
 * addiere overrides append the records. dxfmeldung then shows counts and extents and applies the
 * choices in a fixed order: full fit, shift to the lower and left border, text sizes, and last the
 * undo steps with the removal of the old drawing. Objects are numbered f to n from 1, but the list
 * counts from 0, hence the i - 1.
 */
#include "output/minicaddxf.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include "cadmodel/objektliste.h"
#include "cadmodel/undoliste.h"
#include "dialogs/diavemo.h"
#include "minicad/mincad.h"
#include "platform/window.h"
#include "util/meldung.h"
#include "util/systemabfragen.h"
#include "util/zahltext.h"

tminicaddxf* myminicaddxf = nullptr;

// Common gate of the three addiere methods. A record flagged ueberspringen is dropped silently; a
// missing editor or list, or a lack of memory, clears vollstaendiggeladen, which dxfmeldung
// checks. bad_alloc ends here, so the caller can go on with the next record.
template <class F>
void tminicaddxf::anhaengen(int32_t mybits, F&& f) {
  if (mybits & ueberspringen) return;
  if (!aktmincad || !aktmincad->CObjektliste) {
    vollstaendiggeladen = false;
    return;
  }
  try {
    f(*aktmincad->CObjektliste);
  } catch (const std::bad_alloc&) {
    vollstaendiggeladen = false;
  }
}

void tminicaddxf::addieretext(const ttexte_mincad& p, int32_t mybits) {
  anhaengen(mybits, [&](TObjektliste& l) { l.addtext(p); });
}
void tminicaddxf::addierelinie(const tlinie_mincad& p, int32_t mybits) {
  anhaengen(mybits, [&](TObjektliste& l) { l.addline(p); });
}
void tminicaddxf::addierepolygon(const tpolygon_mincad& p, int32_t mybits) {
  anhaengen(mybits, [&](TObjektliste& l) { l.addpolygon(p); });
}

void tminicaddxf::dxfmeldung() {
  if (!aktmincad) return;
  tmincad& m = *aktmincad;
  TObjektliste& liste = *m.CObjektliste;
  // n is the number of the last object, f that of the first imported one. With 5 old and 3 new
  // objects f = 6 and n = 8, so the loops visit list places 7 down to 5; n < f means that nothing
  // was added.
  const int32_t n = liste.Count(), f = std::max(1, m.firstdxfnr);
  m.binindxfdia = true;
  const std::string bericht = lesebericht();
  const std::string zusatz = bericht.empty() ? "" : bericht + "|";
  if (getanzbefehle() == 0) {
    dialogmeldungton("DXF-Import", "Keine DXF-Befehle gelesen !|" + zusatz, "OK      |", 1, 0);
    m.binindxfdia = false;
    return;
  }
  if (n < f) {
    dialogmeldungton("DXF-Import", "Keine Zeichnugselemente gelesen !|" + zusatz, "OK      |", 1, 0);
    m.binindxfdia = false;
    return;
  }
  if (!vollstaendiggeladen)
    dialogmeldungton("Speicherplatzmangel", "DXF-Datei konnte nicht|vollständig geladen werden !|", "OK      |", 1, 0);
  // The extent starts inverted. If no object narrows it, xmin stays above xmax and the test for
  // ausdehnung below skips fitting and shifting.
  double xmin = 1e20, ymin = 1e20, xmax = -1e20, ymax = -1e20;
  sanduhr(1);
  for (int32_t i = n; i >= f; --i) liste.get(i - 1)->minmaxbestimmen(xmin, xmax, ymin, ymax, 0.0);
  sanduhr(0);

  tdiavemo& d = *mydiavemo;
  auto z = [](double v) { return reellzahltext(1, 4, v); };
  d.init(m.hhwndmain, "DXF-Import", 0);
  d.add(0, 0, ganzzahltext(getanzbefehle(), 0) + " Befehle gelesen", 1, 1);
  // What went wrong while reading stands under the count, a line each; the
  // rest moves down by the lines.
  int32_t dy = 0;
  // Cuts the report at each bar. For "a|b" a takes the values 0 and 2 and then 4, which is past
  // the size of 3 and ends the loop with dy = 40.
  for (size_t a = 0; a <= bericht.size() && !bericht.empty(); dy += 20) {
    const size_t e = std::min(bericht.find('|', a), bericht.size());
    d.add(0, 16 + dy, bericht.substr(a, e - a), 1, 1);
    a = e + 1;
  }
  d.add(0, 48 + dy, "x(min) = " + z(xmin), 1, 1);
  d.add(200, 48 + dy, "x(max) = " + z(xmax), 1, 1);
  d.add(0, 68 + dy, "y(min) = " + z(ymin), 1, 1);
  d.add(200, 68 + dy, "y(max) = " + z(ymax), 1, 1);
  d.addumrahmung(-5, 48 + dy, 44, 68 + dy, "DXF-Datei-Daten", 0);
  d.add(0, 124 + dy, "x(min) = " + z(m.xma), 1, 1);
  d.add(200, 124 + dy, "x(max) = " + z(m.xmb), 1, 1);
  d.add(0, 144 + dy, "y(min) = " + z(m.yma), 1, 1);
  d.add(200, 144 + dy, "y(max) = " + z(m.ymb), 1, 1);
  d.addumrahmung(-5, 124 + dy, 44, 144 + dy, "Bild-Daten", 0);
  const int32_t nvoll = d.add(0, 200 + dy, "DXF-Daten voll einpassen", dxfvoll, 0);
  const int32_t nunten = d.add(0, 228 + dy, "DXF-Daten an unteren Bildrand", dxfunten, 0);
  const int32_t nlinks = d.add(0, 256 + dy, "DXF-Daten an linken Bildrand", dxflinks, 0);
  d.addumrahmung(-5, 200 + dy, 44, 256 + dy, "Veränderung DXF-Daten", 0);
  d.add(0, 304 + dy, "&OK          ", 8, 0);
  const int32_t nloeschen = d.add(150, 304 + dy, "A&lle löschen", 7, 0);
  const int32_t knopf = d.doit(false);
  m.binindxfdia = false;
  // Read back before the button is examined, so the choices are kept even when the import is
  // deleted.
  dxfvoll = d.getbool56(nvoll);
  dxfunten = d.getbool56(nunten);
  dxflinks = d.getbool56(nlinks);
  if (knopf == nloeschen) {
    for (int32_t i = n; i >= f; --i) liste.loeschen(i - 1);
    m.aendereitems();
    return;
  }
  // Without any extent there is nothing to fit.
  const bool ausdehnung = xmin <= xmax && ymin <= ymax;
  if (ausdehnung && dxfvoll == 5 && !einpassen(f, n, xmin, ymin, xmax, ymax))
    dialogmeldungton("DXF-Import", "DXF-Daten lassen sich nicht|voll einpassen !|", "OK      |", 1, 0);
  // ymin is still the value measured before the fit; the extent is not determined again.
  if (ausdehnung && dxfunten == 5)
    for (int32_t i = n; i >= f; --i) liste.get(i - 1)->add_dx_dy(0, -(ymin - m.yma));
  if (ausdehnung && dxflinks == 5)
    for (int32_t i = n; i >= f; --i) liste.get(i - 1)->add_dx_dy(-(xmin - m.xma), 0);
  // Text sizes are divided by the larger of the two factors: a size of 10 with factors 2 and 4
  // becomes 2.5. A factor of 0 or less leaves them as they are.
  const double mm = std::max(m.mx_mx, m.my_my);
  if (mm > 0)
    for (int32_t i = n; i >= f; --i)
      if (tobjekt_mincad* o = liste.get(i - 1); o->texte) o->texte->gross = float(o->texte->gross / mm);
  // Held only now: the text sizes in file units mean something only once fitted.
  for (int32_t i = n; i >= f; --i) objektwertehalten(*liste.get(i - 1));
  // Must come after the loops above: once old objects are removed from the list, f and n no longer
  // match the places of the new ones.
  alteersetzen(f, n);
  m.aendereitems();
}

// Scales the new objects with one factor for both directions, the smaller ratio, so proportions
// stay. An extent of 200 by 50 in a view of 100 by 100 gives s = 0.5 and t = 2, hence k = 0.5. All
// checks run before the first object is changed, so false means nothing was touched.
bool tminicaddxf::einpassen(int32_t f, int32_t n, double xmin, double ymin, double xmax, double ymax) {
  tmincad& m = *aktmincad;
  TObjektliste& liste = *m.CObjektliste;
  // Halves first: the difference of two huge values of opposite sign
  // would overflow where their halves do not.
  const double b = 2.0 * (0.5 * xmax - 0.5 * xmin), h = 2.0 * (0.5 * ymax - 0.5 * ymin);
  // An extent without width or height, such as a single upright line, counts as 1 in that
  // direction to avoid dividing by 0.
  const double s = (m.xmb - m.xma) / (b == 0 ? 1.0 : b), t = (m.ymb - m.yma) / (h == 0 ? 1.0 : h);
  const double k = std::min(s, t);
  if (!std::isfinite(k) || !std::isfinite(b) || !std::isfinite(h)) return false;
  // Every point lies within the extent, so it moves to within the view; only
  // a text size could still leave the range of its field.
  for (int32_t i = n; i >= f; --i)
    if (const tobjekt_mincad* o = liste.get(i - 1);
        o->texte && !(std::fabs(double(o->texte->gross) * k) <= std::numeric_limits<float>::max()))
      return false;
  for (int32_t i = n; i >= f; --i) {
    tobjekt_mincad& o = *liste.get(i - 1);
    o.myzoomx(xmin, k, 0);
    o.myzoomy(ymin, k, 0);
    if (o.texte) o.texte->gross = float(o.texte->gross * k);
  }
  return true;
}

// The drawing before the import gives way: its deletion is one undo step,
// the new objects the next.
void tminicaddxf::alteersetzen(int32_t f, int32_t n) {
  tmincad& m = *aktmincad;
  TObjektliste& liste = *m.CObjektliste;
  // Taken and cleared at once, so that the request holds for one import only.
  const bool weg = ersetzen;
  ersetzen = false;
  // The selection goes with the drawing it was made of.
  if (weg) m.allesdeselektieren();
  if (mincadversion == 2) {
    // False for the first object and true for those after it, which joins them into one undo step;
    // i != f does the same for the new objects below.
    bool offen = false;
    if (weg)
      for (int32_t i = 0; i < f - 1; ++i) {
        if (liste.get(i)->geloescht) continue;
        m.CUndoliste->addgeloescht(offen, i, liste, *m.CRedoliste);
        offen = true;
      }
    for (int32_t i = f; i <= n; ++i) m.CUndoliste->addneuesobjekt(i != f, i - 1, liste, *m.CRedoliste);
    return;
  }
  if (!weg) return;
  // The old objects end at list place f - 2: f = 6 removes places 4 down to 0. No undo step is
  // recorded here, and both lists are emptied.
  for (int32_t i = f - 2; i >= 0; --i) liste.loeschen(i);
  m.CUndoliste->Clear();
  m.CRedoliste->Clear();
}

// Runs one import into m. An empty drawing raises no question and leaves ersetzen false; the
// importer object is made once and reused, which keeps its fit options.
void dxfladen(tmincad& m) {
  TObjektliste& liste = *m.CObjektliste;
  if (!myminicaddxf) myminicaddxf = new tminicaddxf;
  myminicaddxf->ersetzen = false;
  if (liste.Count() > 0) {
    const int32_t a = dialogmeldung("DXF-Import", "Wie laden ?|", "neu    |hinzu  |Abbruch|", 1, 0);
    if (a == 3) return;
    // The old drawing gives way only when the import adds something.
    myminicaddxf->ersetzen = a != 2;
  }
  m.binpolygongeschlossen = false;
  m.farbpolynr = m.KNobjektnr = m.MoveSelKn = m.MoveSelKn_Move = m.AktBeziernr = -1;
  m.firstdxfnr = liste.Count() + 1;
  m.binindxfdia = true;
  // The addiere methods and dxfmeldung work on aktmincad, so it points to m during the import and
  // is put back afterwards.
  tmincad* vorher = aktmincad;
  aktmincad = &m;
  if (myminicaddxf->dodxf() && liste.Count() >= m.firstdxfnr) m.objektesave = false;
  // Cleared again because an import that adds nothing never reaches alteersetzen.
  myminicaddxf->ersetzen = false;
  aktmincad = vorher;
  m.binindxfdia = false;
  if (m.hhwndmain) plat::invalidateRect(m.hhwndmain, true);
}
