// Constructions on straight lines: finders under the mouse, trimming,
// breaking and perpendiculars. Every change is an undo step of its own.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "cadmodel/bezier.h"
#include "cadmodel/ebenen.h"
#include "dialogs/diavemo.h"
#include "minicad/mincad.h"
#include "minicad/zeichnungsdatei.h"
#include "platform/msgbox.h"
#include "platform/system.h"
#include "platform/window.h"
#include "plot/kern.h"
#include "plot/schraff.h"
#include "plot/steuertext.h"
#include "plot/texte.h"
#include "util/geometrie.h"
#include "util/globale.h"
#include "util/gutil.h"
#include "util/mathe.h"
#include "util/meldesenke.h"
#include "util/meldung.h"
#include "util/stifte.h"
#include "util/uebersetzer.h"
#include "util/zahltext.h"

namespace {

// A copy of the end points by value. Callers go on using it after the line itself was moved or the
// object list has grown.
struct Strecke {
  double x1, y1, x2, y2;
  double laenge() const { return std::hypot(x2 - x1, y2 - y1); }
};

Strecke strecke(const tlinie_mincad& l) { return {l.x1, l.y1, l.x2, l.y2}; }

double abstand(double xa, double ya, double xb, double yb) { return double(hypotenuse(xa - xb, ya - yb)); }

// The crossing of two lines (segments with nurstrecken). Zero-length and
// parallel lines are refused before the slope arithmetic sees them, and a
// result that is not a finite point counts as none.
bool schnitt(const Strecke& a, const Strecke& b, bool nurstrecken, double& x, double& y) {
  // The negated comparisons are deliberate: they also refuse NaN, which a plain "la <= 0" would
  // let through.
  const double la = a.laenge(), lb = b.laenge();
  if (!(la > 0.0) || !(lb > 0.0) || !std::isfinite(la) || !std::isfinite(lb)) return false;
  const double kreuz = (a.x2 - a.x1) * (b.y2 - b.y1) - (a.y2 - a.y1) * (b.x2 - b.x1);
  // kreuz divided by la * lb is the sine of the angle between the lines, so the limit does not
  // depend on their lengths. For (0,0)-(10,0) and (0,0)-(10,10) kreuz is 100 and the product about
  // 141.4, giving 0.707, the sine of 45 degrees.
  if (!(std::fabs(kreuz) > 1e-12 * la * lb)) return false;
  const bool ok = nurstrecken ? streckenschnitt(x, y, a.x1, a.y1, a.x2, a.y2, b.x1, b.y1, b.x2, b.y2)
                              : geradenschnitt(x, y, a.x1, a.y1, a.x2, a.y2, b.x1, b.y1, b.x2, b.y2);
  return ok && std::isfinite(x) && std::isfinite(y);
}

// The edges of a polygon in the order the constructions visit them: the
// closing edge from point n to point 1 first, then 1-2, ..., (n-1)-n.
std::vector<Strecke> kanten(tschraff& p) {
  std::vector<Strecke> k;
  const int32_t n = p.getanz();
  if (n < 2) return k;
  // Points are numbered from 1, and edge i ends at point i. senkrechteerzeugen uses the same
  // numbering for the parts of a polygon. With n = 3 the edges are 3-1, 1-2, 2-3. The order
  // matters, since anpolygontrimmen and anpolygonknacken act on the first usable crossing.
  for (int32_t i = 1; i <= n; ++i) {
    const int32_t v = i == 1 ? n : i - 1;
    k.push_back({p.getxwert(v), p.getywert(v), p.getxwert(i), p.getywert(i)});
  }
  return k;
}

// A line end counts as inside when one of the four points 0.001 beside it
// diagonally is: an end lying on the outline itself still gets a side.
bool endedrin(tschraff& p, double x, double y) {
  static constexpr std::array<std::array<double, 2>, 4> versatz{{{0.001, 0.001}, {-0.001, 0.001},
                                                                 {0.001, -0.001}, {-0.001, -0.001}}};
  for (const auto& v : versatz)
    if (p.punktistdrin(x + v[0], y + v[1], true)) return true;
  return false;
}

void infobox(const std::string& text) {
  meldungbox(uebersetzedialog(text), programmname, plat::MB_OK | plat::MB_ICONINFORMATION);
}
void keinschnittpunkt() { infobox("Kein Schnittpunkt gefunden !"); }
void keinschnittpunktinfo() { dialogmeldung("Info", "Kein Schnittpunkt gefunden !|", "OK      |", 1, 0); }

// The direction of a line in degrees.
double richtung(const Strecke& s) { return double(winkelxy(s.y2 - s.y1, s.x2 - s.x1)) * 180.0 / std::numbers::pi; }

// x = x0 + r cos(w1 + w2), y = y0 + r sin(w1 + w2), angles in degrees.
void polarpunkt(double& x, double& y, double r, double winkel1, double winkel2, double y0, double x0) {
  // Mind the parameter order: y0 stands before x0. With r = 10, winkel1 = 90 and winkel2 = 0 the
  // result is x0 and y0 + 10.
  const double w = (winkel1 + winkel2) * std::numbers::pi / 180.0;
  x = x0 + r * std::cos(w);
  y = y0 + r * std::sin(w);
}

// A plain line (tuep 0) at the 1-based number, else null.
tobjekt_mincad* richtigelinie(const tmincad& m, int32_t nr) {
  tobjekt_mincad* o = m.CObjektliste->get(nr - 1);
  return o && o->istrichtigelinie() ? o : nullptr;
}

// The helpers with access to the editor's state.
struct linienkonstruktion {
  // The methods take 1-based object numbers, while the list and the undo calls take 0-based
  // indices, hence the nr - 1 throughout.
  tmincad& m;

  // Moves end 1 or 2 of line nr to (x, y) as a node-move step.
  void endeverschieben(int32_t nr, int32_t ende, double x, double y) {
    // nr must name an existing line; nothing is checked here. Callers make sure of it with
    // istrichtigelinie or richtigelinie.
    tobjekt_mincad& o = *m.CObjektliste->get(nr - 1);
    tlinie_mincad& l = *o.linie;
    // The old position has to be read and handed to the undo list before the put calls overwrite
    // it.
    const double xalt = ende == 1 ? l.x1 : l.x2, yalt = ende == 1 ? l.y1 : l.y2;
    m.CUndoliste->addknotmove(ende, nr - 1, xalt, yalt, *m.CObjektliste, *m.CRedoliste);
    if (ende == 1) {
      o.putx1(x);
      o.puty1(y);
    } else {
      o.putx2(x);
      o.puty2(y);
    }
    m.objektesave = false;
  }

  // Appends a line with the values of l; the template of new lines stays
  // as the user left it. The new index, or -1 (after the memory message).
  int32_t linieanhaengen(const tlinie_mincad& l) {
    // addLinie overwrites linie_mincad, so the template is saved before and put back after the
    // call, whether or not it succeeded. Note that addLinie takes both x values first and then
    // both y values.
    const tlinie_mincad vorlage = m.linie_mincad;
    const bool ok = m.addLinie(l.x1, l.x2, l.y1, l.y2, l.penw, l.myrgb.r, l.myrgb.g, l.myrgb.b, l.strichellaenge,
                               l.artstrichel, l.mybits1, l.rmag, l.tuep);
    m.linie_mincad = vorlage;
    return ok ? m.CObjektliste->Count() - 1 : -1;
  }

  // Splits line nr at S: the piece from end 1 to S becomes a new line, the
  // old line keeps S..end 2. A crossing at an end of the line splits
  // nothing (it would leave a line of length 0).
  bool teilen(int32_t nr, double sx, double sy) {
    tobjekt_mincad& o = *m.CObjektliste->get(nr - 1);
    const Strecke s = strecke(*o.linie);
    // The tolerance grows with the line but never falls below 1e-9: a line of length 5000 gets
    // 5e-6, one of length 0.5 gets 1e-9.
    const double eps = 1e-9 * std::max(1.0, s.laenge());
    if (abstand(sx, sy, s.x1, s.y1) <= eps || abstand(sx, sy, s.x2, s.y2) <= eps) return false;
    // The copy is taken while the old line is still whole, so the new piece inherits pen, colour
    // and dash style. For (0,0)-(10,0) split at (4,0) the new line is (0,0)-(4,0) and the old one
    // becomes (4,0)-(10,0).
    tlinie_mincad stueck = *o.linie;
    stueck.x2 = sx;
    stueck.y2 = sy;
    m.CUndoliste->addknotmove(1, nr - 1, s.x1, s.y1, *m.CObjektliste, *m.CRedoliste);
    const int32_t neu = linieanhaengen(stueck);
    if (neu >= 0) m.CUndoliste->addneuesobjekt(false, neu, *m.CObjektliste, *m.CRedoliste);
    // The list may have grown: the old object is found again by number.
    tobjekt_mincad& alt = *m.CObjektliste->get(nr - 1);
    alt.putx1(sx);
    alt.puty1(sy);
    m.objektesave = false;
    return true;
  }

  // The dialog of the polygon trim: 0 cancel, 1 OK, 2 all lines.
  int32_t trimmdialog(const std::string& text) {
    // In these settings 5 stands for ticked and 6 for unticked, the same values the dialog takes
    // for its boxes. With the dialog switched off the answer is plain OK with the side chosen
    // last, so "all lines" can then not be reached.
    if (m.beitrimmendialogzeigen == 6) return 1;
    tdiavemo& d = *mydiavemo;
    d.init(m.hhwndmain, uebersetzedialog("Bestätigen"), 1);
    d.add(0, 0, uebersetzedialog("Linie trimmen") + " " + text, 1, 1);
    const int32_t iaussen = d.add(0, 36, "außen ", m.btrimmeninnenaussen == 5 ? 5 : 6, 0);
    const int32_t iinnen = d.add(150, 36, "innen ", m.btrimmeninnenaussen == 5 ? 6 : 5, 0);
    d.nureiner(1, 1, iaussen, iinnen);
    d.addumrahmung(0, 36, 52, 36, "Wie trimmen ?", 0);
    const int32_t izeigen = d.add(0, 84, "Dialogbox weiter zeigen", m.beitrimmendialogzeigen == 6 ? 6 : 5, 0);
    const int32_t iok = d.add(0, 120, "&OK        ", 8, 0);
    const int32_t ialle = d.add(150, 120, "&Alle      ", 9, 0);
    d.add(300, 120, "&Abbruch   ", 7, 0);
    const int32_t k = d.doit(false);
    if (k != iok && k != ialle) return 0;
    // 5 keeps what lies in the polygon and cuts the outer part off, 6 does the opposite. The
    // choice is stored for OK and for "Alle", but not on cancel.
    m.btrimmeninnenaussen = d.getbool(iaussen) ? 5 : 6;
    m.beitrimmendialogzeigen = d.getbool56(izeigen);
    return k == ialle ? 2 : 1;
  }

  // Which of the two lines to trim or break (bwaswieknacken); false on cancel.
  bool trimmknackdialog(bool knacken, const Strecke& linie2, const Strecke& linie1) {
    if (m.beitrimmendialogzeigen == 6) return true;
    const double winkel = std::fabs(richtung(linie2) - richtung(linie1));
    tdiavemo& d = *mydiavemo;
    d.init(m.hhwndmain, uebersetzedialog("Bestätigen"), 1);
    d.add(0, 0, knacken ? "Linie knacken" : "Linie trimmen", 1, 0);
    d.add(0, 28,
          uebersetzedialog("Winkel zwischen beiden Linien") + " = " + reellzahltext(0, m.anzwinkstellen, winkel) +
              " °",
          1, 1);
    // Every value other than 1 and 2 counts as "both lines", so an unset choice still ticks
    // exactly one button.
    const int32_t w = m.bwaswieknacken;
    const int32_t i1 = d.add(0, 64, "Linie 1 ", w == 1 ? 5 : 6, 0);
    d.add(100, 64, "Linie 2 ", w == 2 ? 5 : 6, 0);
    const int32_t i3 = d.add(200, 64, "beide Linien ", w != 1 && w != 2 ? 5 : 6, 0);
    d.nureiner(1, 1, i1, i3);
    d.addumrahmung(0, 64, 52, 64, knacken ? "Wie knacken ?" : "Wie trimmen ?", 0);
    const int32_t izeigen = d.add(0, 112, "Dialogbox weiter zeigen", m.beitrimmendialogzeigen == 6 ? 6 : 5, 0);
    const int32_t iok = d.add(0, 148, "&OK        ", 8, 0);
    d.add(150, 148, "&Abbruch   ", 7, 0);
    if (d.doit(false) != iok) return false;
    // Starts from "both" and is replaced if button 1 or 2 is ticked. The loop relies on the dialog
    // giving consecutive numbers to controls added one after the other.
    m.bwaswieknacken = 3;
    for (int32_t k = 1; k <= 2; ++k)
      if (d.getbool(i1 + k - 1)) m.bwaswieknacken = k;
    m.beitrimmendialogzeigen = d.getbool56(izeigen);
    return true;
  }

  // Trims every plain line at the polygon (1-based number).
  bool allelinientrimmen(int32_t polygon, const std::string& wort) {
    tschraff& p = m.CObjektliste->get(polygon - 1)->polyg->pyg;
    // Reset on each run, so that an earlier "delete too" does not carry over. The question is
    // asked only when the inner parts are to go; trimming outside deletes no whole lines.
    m.alleimtrimfensterloeschen = 6;
    bool bestaetigt = false;
    if (m.btrimmeninnenaussen == 6) {
      tdiavemo& d = *mydiavemo;
      d.init(m.hhwndmain, uebersetzedialog("Bestätigen"), 1);
      const int32_t iloeschen =
          d.add(0, 0, uebersetzedialog("Lösche auch ALLE Linien im") + " " + wort, 6, 1);
      const int32_t iok = d.add(0, 36, "&OK        ", 8, 0);
      d.add(150, 36, "&Abbruch   ", 7, 0);
      // Cancelling leaves before anything in the drawing is changed.
      if (d.doit(false) != iok) return false;
      m.alleimtrimfensterloeschen = d.getbool56(iloeschen);
      bestaetigt = true;
    }
    int32_t geloescht = 0, getrimmt = 0;
    if (m.alleimtrimfensterloeschen == 5) {
      for (int32_t i = 0; i < m.CObjektliste->Count(); ++i) {
        const tobjekt_mincad* o = m.CObjektliste->get(i);
        if (!o->istrichtigelinie()) continue;
        const tlinie_mincad& l = *o->linie;
        // Only the two ends are tested. A line whose ends both lie inside a concave polygon is
        // deleted even if its middle runs outside.
        if (!p.punktistdrin(l.x1, l.y1, true) || !p.punktistdrin(l.x2, l.y2, true)) continue;
        // The first argument is false for the first deletion and true for each later one; the
        // single deletions elsewhere in these methods pass false.
        m.CUndoliste->addgeloescht(geloescht > 0, i, *m.CObjektliste, *m.CRedoliste);
        ++geloescht;
      }
      if (geloescht > 0) m.objektesave = false;
    }
    // The edges are copied once, since the polygon does not change while the lines are trimmed.
    const std::vector<Strecke> rand = kanten(p);
    for (int32_t i = 0; i < m.CObjektliste->Count(); ++i) {
      if (!m.CObjektliste->get(i)->istrichtigelinie()) continue;
      for (const Strecke& kante : rand) {
        // The line is read afresh for each edge, because an earlier edge may have moved one of its
        // ends. With the square 0..10, outside trimming and the line (-5,5)-(15,5), the edge x = 0
        // moves end 1 to (0,5). That end now counts as inside, so the edge x = 10 moves end 2 to
        // (10,5).
        const Strecke s = strecke(*m.CObjektliste->get(i)->linie);
        double sx = 0, sy = 0;
        if (!schnitt(s, kante, true, sx, sy)) continue;
        // A crossing at an end of the line has nothing left to cut. This also keeps a line that
        // was just trimmed to a corner from being trimmed and counted again at the neighbouring
        // edge.
        if (abstand(sx, sy, s.x1, s.y1) < 0.001 || abstand(sx, sy, s.x2, s.y2) < 0.001) continue;
        const bool drin1 = endedrin(p, s.x1, s.y1), drin2 = endedrin(p, s.x2, s.y2);
        // With both ends outside, an inner cut would have to split the line in two, which moving
        // one end cannot do, so the line stays as it is.
        if (!drin1 && !drin2 && m.btrimmeninnenaussen != 5) continue;
        const int32_t ende = m.btrimmeninnenaussen == 5 ? (drin1 ? 2 : 1) : (drin2 ? 2 : 1);
        endeverschieben(i + 1, ende, sx, sy);
        ++getrimmt;
      }
    }
    std::string text;
    if (m.alleimtrimfensterloeschen == 5)
      text = ganzzahltext(geloescht) + " " + uebersetzedialog("Linien gelöscht") + "\r";
    text += ganzzahltext(getrimmt) + " " + uebersetzedialog("Linien getrimmt");
    meldungbox(text, programmname, plat::MB_OK | plat::MB_ICONINFORMATION);
    // A confirmed question counts as success even if nothing was trimmed.
    return bestaetigt || getrimmt > 0;
  }

  // Trims one line at the first edge that gives a usable crossing, and moves one end only. The
  // dialog opens after such a crossing is found, so a line that misses the polygon brings just the
  // message at the end.
  bool anpolygontrimmen(int32_t polygon, int32_t linie, const std::string& wort, const std::string& aufwort) {
    tschraff& p = m.CObjektliste->get(polygon - 1)->polyg->pyg;
    bool zweischnitte = false;
    for (const Strecke& kante : kanten(p)) {
      const Strecke s = strecke(*m.CObjektliste->get(linie - 1)->linie);
      double sx = 0, sy = 0;
      if (!schnitt(s, kante, true, sx, sy)) continue;
      if (abstand(sx, sy, s.x1, s.y1) < 0.001 || abstand(sx, sy, s.x2, s.y2) < 0.001) continue;
      const bool drin1 = endedrin(p, s.x1, s.y1), drin2 = endedrin(p, s.x2, s.y2);
      if (!drin1 && !drin2 && m.btrimmeninnenaussen != 5) {
        // Remembered so that the closing message can tell "crosses twice" from "does not cross"; a
        // later edge may still give a usable crossing.
        zweischnitte = true;
        continue;
      }
      switch (trimmdialog(aufwort)) {
        case 0: return false;
        case 2:
          // The caller gets false, as the single trim was replaced by the run over all lines. The
          // redraw is therefore requested right here.
          allelinientrimmen(polygon, wort);
          m.hostneuzeichnen();
          return false;
        default: break;
      }
      // Worked out after the dialog, because the dialog may have switched between inside and
      // outside. Outside: the end that is not inside moves, for two outer ends end 1. Inside: the
      // inner end moves.
      const int32_t ende = m.btrimmeninnenaussen == 5 ? (drin1 ? 2 : 1) : (drin2 ? 2 : 1);
      endeverschieben(linie, ende, sx, sy);
      return true;
    }
    if (zweischnitte)
      infobox("Zwei Schnittpunkte gefunden !");
    else
      keinschnittpunkt();
    return false;
  }

  // Breaks the line at the first usable crossing only; further crossings need another call.
  bool anpolygonknacken(int32_t polygon, int32_t linie) {
    tschraff& p = m.CObjektliste->get(polygon - 1)->polyg->pyg;
    const Strecke s = strecke(*m.CObjektliste->get(linie - 1)->linie);
    for (const Strecke& kante : kanten(p)) {
      double sx = 0, sy = 0;
      if (!schnitt(s, kante, true, sx, sy)) continue;
      // The same tolerance as in teilen. Without this test the user could confirm a break that
      // teilen then refuses.
      const double eps = 1e-9 * std::max(1.0, s.laenge());
      if (abstand(sx, sy, s.x1, s.y1) <= eps || abstand(sx, sy, s.x2, s.y2) <= eps) continue;
      if (dialogmeldung("Bestätigen", uebersetzedialog("Linie knacken") + " ?|", "ja      |nein    |", 1, 1) != 1)
        return false;
      return teilen(linie, sx, sy);
    }
    keinschnittpunktinfo();
    return false;
  }
};

// A rectangle or circle as a polygon at the end of the list for the length
// of a construction; removed again (it never enters the undo list).
class Hilfspolygon {
 public:
  // nr_ stays 0 if the shape has no polygon form or the list takes no more, and callers must check
  // for that. The helper is appended, so its number is the new count.
  Hilfspolygon(tmincad& m, int32_t nr) : m_(m) {
    const tobjekt_mincad* o = m.CObjektliste->get(nr - 1);
    tpolygon_mincad p;
    if (!o || !flaechenpolygon(m, *o, p) || !m.addPolygon(p)) return;
    nr_ = m.CObjektliste->Count();
  }
  ~Hilfspolygon() { weg(); }
  // A copy would remove a second entry from the list when it is destroyed.
  Hilfspolygon(const Hilfspolygon&) = delete;
  Hilfspolygon& operator=(const Hilfspolygon&) = delete;
  int32_t nr() const { return nr_; }

 private:
  void weg() {
    // Deletes by the position noted at construction. While the helper lives, no entry before it
    // may be removed or inserted, or the wrong object would go.
    if (nr_ > 0) m_.CObjektliste->loeschen(nr_ - 1);
    nr_ = 0;
  }
  tmincad& m_;
  int32_t nr_ = 0;
};

// Polygons are left out on purpose: they need no helper polygon, and the callers treat them as a
// case of their own.
bool istflaeche(const tobjekt_mincad* o) { return o && (o->istrechteck() || o->istkreis()); }

}  // namespace

// ---------------------------------------------------------------- finders

bool tmincad::textanmausposition(int32_t px, int32_t py, bool nurfinden) {
  // Searches from the end of the list, so of overlapping texts the one added last wins. The hit
  // test uses the box around the text, turned with it, not the letters. With nurfinden the method
  // stops at the find; otherwise it opens the text dialog and sorts out the undo step afterwards.
  akttext = 0;
  const double x = modellxauspixel(px), y = modellyauspixel(py);
  initghost(false);
  for (int32_t i = CObjektliste->Count() - 1; i >= 0 && akttext == 0; --i) {
    const tobjekt_mincad* o = CObjektliste->get(i);
    if (!o->isttext() || !ebenebitgesetzt(mincad_ebenen_darstellen_bits, o->ebene)) continue;
    const ttexte_mincad& t = *o->texte;
    // textrechteck receives neither character set, size nor angle, so these have to be set for
    // each text before it measures. Character set and angle are put back after the loop.
    choosecharset(textzeichensatz(t));
    ctrmag(10.0 * t.gross);
    ctrori(t.wink);
    KPointD start;
    std::array<KPointD, 4> ecken{};
    textrechteck(t.x1, t.y1, t.s_s_t, gettextausrichtung(t.mytbits1), start, ecken);
    tschraff kasten;
    for (const KPointD& e : ecken) kasten.add(e.x, e.y);
    if (kasten.punktistdrin(x, y, true)) akttext = i + 1;
  }
  choosecharset(1);
  ctrori(0);
  if (akttext == 0) return false;
  tobjekt_mincad* o = CObjektliste->get(akttext - 1);
  if (nurfinden) {
    // The distance from the text's anchor to the mouse, so that the text can later be placed
    // without jumping to the pointer.
    xakttext = x - o->texte->x1;
    yakttext = y - o->texte->y1;
    return true;
  }
  tobjekt_mincad kopie;
  bool geholt = false;
  // The undo step has to be taken before the dialog changes the text. It is withdrawn again below
  // if the user cancels, changes nothing or deletes the text; in the last case only the deletion
  // remains as a step.
  if (mincadversion >= 2 && TUndoliste::holeeditorwert(akttext - 1, *CObjektliste, kopie))
    geholt = CUndoliste->addeditorwerte(false, akttext - 1, *CObjektliste, *CRedoliste) >= 0;
  bool loeschen = false, abgebrochen = false;
  textdialog(false, akttext, o->texte->x1, o->texte->y1, loeschen, abgebrochen);
  // The dialog may have moved the text in the list order.
  const int32_t nr = CObjektliste->Indexof(o) + 1;
  if (loeschen) {
    CUndoliste->undonr_ruecksetzen(geholt, *o);
    CUndoliste->addgeloescht(false, nr - 1, *CObjektliste, *CRedoliste);
    objektesave = false;
    aendereitems();
    hostneuzeichnen();
  } else if (abgebrochen || (geholt && objektegleich(*o, kopie))) {
    CUndoliste->undonr_ruecksetzen(geholt, *o);
  }
  return true;
}

namespace {

// Whether some part of the segment lies in the closed box (clipped in
// double precision, so that no model coordinate can overflow).
bool streckeinbox(const Strecke& s, double xmin, double xmax, double ymin, double ymax) {
  // t0..t1 is the part of the segment still inside, as fractions from end 1 to end 2; each side of
  // the box narrows it. For (0,0)-(10,0) and the box x 4..6, y -1..1 the left side raises t0 to
  // 0.4, the right side lowers t1 to 0.6, and the segment hits.
  double t0 = 0.0, t1 = 1.0;
  const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
  const std::array<std::pair<double, double>, 4> seiten{
      {{-dx, s.x1 - xmin}, {dx, xmax - s.x1}, {-dy, s.y1 - ymin}, {dy, ymax - s.y1}}};
  for (const auto& [p, q] : seiten) {
    if (!std::isfinite(p) || !std::isfinite(q)) return false;
    // The segment runs parallel to this side: it is either wholly beyond it or not limited by it.
    // A segment of length 0 takes this branch four times and becomes a plain test of a point in
    // the box.
    if (p == 0.0) {
      if (q < 0.0) return false;
      continue;
    }
    const double r = q / p;
    // p < 0 means the segment enters across this side, p > 0 that it leaves there.
    if (p < 0.0)
      t0 = std::max(t0, r);
    else
      t1 = std::min(t1, r);
    if (t0 > t1) return false;
  }
  return true;
}

}  // namespace

bool tmincad::linieanmausposition(int32_t px, int32_t py, bool auchflaechen) {
  // Looks for plain lines first and for rectangles and circles only in a second pass, so a line
  // inside a shape can be picked even if the shape lies later in the list. The result is left in
  // aktlinie as a 1-based number, 0 for none.
  aktlinie = 0;
  neuzeichnen = false;
  const double x = modellxauspixel(px), y = modellyauspixel(py);
  const double zoom = grundteiler != 0 ? zoomteiler / grundteiler : 1.0;
  // The catch range is one percent of the drawing range to each side, scaled by the zoom. With xma
  // = 0, xmb = 200 and a zoom factor of 1, hx is 2.
  const double hx = std::fabs((xmb - xma) / 100.0 * zoom), hy = std::fabs((ymb - yma) / 100.0 * zoom);
  for (int32_t i = CObjektliste->Count() - 1; i >= 0; --i) {
    const tobjekt_mincad* o = CObjektliste->get(i);
    if (!o->istrichtigelinie() || !ebenebitgesetzt(mincad_ebenen_darstellen_bits, o->ebene)) continue;
    const Strecke s = strecke(*o->linie);
    if (!streckeinbox(s, x - hx, x + hx, y - hy, y + hy)) continue;
    aktlinie = i + 1;
    // True when end 1 is the nearer one. A line end moves as a whole, so both flags are equal
    // here; for shapes they differ when a mixed corner is nearest.
    linieanfendx = linieanfendy = abstand(x, y, s.x2, s.y2) > abstand(x, y, s.x1, s.y1);
    return true;
  }
  if (!auchflaechen) return false;
  // Works with the bounds in either order, since the corners of a shape may be stored in any
  // direction. A point exactly on a bound is not between.
  auto zwischen = [](double v, double a, double b) { return (v > a && v < b) || (v > b && v < a); };
  for (int32_t i = CObjektliste->Count() - 1; i >= 0; --i) {
    const tobjekt_mincad* o = CObjektliste->get(i);
    if (!istflaeche(o)) continue;
    const tlinie_mincad& l = *o->linie;
    const bool trifft = o->istrechteck()
                            ? zwischen(x, l.x1, l.x2) && zwischen(y, l.y1, l.y2)
                            : abstandvergleich(x, y, l.x1, l.y1, l.x2, l.y2, mx_mx != 0 ? my_my / mx_mx : 1.0);
    if (!trifft) continue;
    aktlinie = i + 1;
    linieanfendx = std::fabs(l.x2 - x) > std::fabs(l.x1 - x);
    linieanfendy = std::fabs(l.y2 - y) > std::fabs(l.y1 - y);
    neuzeichnen = l.tuep == 2 || l.tuep == 4;
    return true;
  }
  return false;
}

// ---------------------------------------------------------------- trimming

bool tmincad::linientrimmen(int32_t zweite, int32_t erste, bool& aufflaeche) {
  // Mind the order of the arguments: the object picked second comes first. Polygons, rectangles
  // and circles go to linieanpolygontrimmen, two plain lines are trimmed against each other here.
  aufflaeche = false;
  const tobjekt_mincad* a = CObjektliste->get(erste - 1);
  const tobjekt_mincad* b = CObjektliste->get(zweite - 1);
  if (!a || !b || a->geloescht || b->geloescht || erste == zweite) return false;
  if (a->istpolygon()) {
    aufflaeche = true;
    linieanpolygontrimmen(erste, zweite, uebersetzedialog("Polygon"), uebersetzedialog("auf Polygon"));
    return true;
  }
  // The shape may have been picked first or second.
  if (istflaeche(a) || istflaeche(b)) {
    if (!istflaeche(a)) {
      // From here on erste is the shape and zweite the line. If both are shapes,
      // linieanpolygontrimmen refuses, because it asks for a plain line.
      std::swap(erste, zweite);
      std::swap(a, b);
    }
    aufflaeche = true;
    const bool kreis = a->istkreis();
    return linieanpolygontrimmen(erste, zweite, uebersetzedialog(kreis ? "Kreis" : "Rechteck"),
                                 uebersetzedialog(kreis ? "auf Kreis" : "auf Rechteck"));
  }
  if (!a->istrichtigelinie() || !b->istrichtigelinie()) return false;
  // Both lines are copied before either is changed, so the second trim still works with the
  // original ends.
  const Strecke s1 = strecke(*a->linie), s2 = strecke(*b->linie);
  double sx = 0, sy = 0;
  // The lines are crossed as endless ones, so trimming can also lengthen a line up to the
  // crossing.
  if (!schnitt(s2, s1, false, sx, sy)) {
    keinschnittpunkt();
    return false;
  }
  linienkonstruktion k{*this};
  if (!k.trimmknackdialog(false, s2, s1)) return false;
  auto trimmen = [&](int32_t nr, const Strecke& s) {
    const double d1 = abstand(s.x1, s.y1, sx, sy), d2 = abstand(s.x2, s.y2, sx, sy);
    // The nearer end goes to the crossing, end 1 if both are equally far. For (0,0)-(10,0) and a
    // crossing at (8,0) the distances are 8 and 2, so end 2 moves and the line is shortened; a
    // crossing at (12,0) moves end 2 as well and lengthens it.
    k.endeverschieben(nr, d1 > d2 ? 2 : 1, sx, sy);
  };
  if (bwaswieknacken == 2 || bwaswieknacken == 3) trimmen(zweite, s2);
  if (bwaswieknacken == 1 || bwaswieknacken == 3) trimmen(erste, s1);
  objektesave = false;
  return true;
}

bool tmincad::linieanpolygontrimmen(int32_t polygon, int32_t linie, const std::string& wort,
                                    const std::string& aufwort) {
  const tobjekt_mincad* p = CObjektliste->get(polygon - 1);
  if (!richtigelinie(*this, linie) || !p) return false;
  if (istflaeche(p)) {
    // The call repeats itself once with the helper's number; that object is a real polygon, so
    // there is no further recursion. The helper must outlive the inner call, which reads its
    // points.
    Hilfspolygon hilf(*this, polygon);
    return hilf.nr() > 0 && linieanpolygontrimmen(hilf.nr(), linie, wort, aufwort);
  }
  if (!p->istpolygon()) return false;
  return linienkonstruktion{*this}.anpolygontrimmen(polygon, linie, wort, aufwort);
}

// ---------------------------------------------------------------- breaking

bool tmincad::linienknacken(int32_t zweite, int32_t erste) {
  const tobjekt_mincad* a = CObjektliste->get(erste - 1);
  const tobjekt_mincad* b = CObjektliste->get(zweite - 1);
  if (!a || !b || a->geloescht || b->geloescht || erste == zweite) return false;
  if (istflaeche(b)) return linieanpolygonknacken(zweite, erste);
  double sx = 0, sy = 0;
  // Unlike trimming, breaking needs a crossing that lies on both segments: a point beyond the ends
  // has nothing to split.
  if (!a->istrichtigelinie() || !b->istrichtigelinie() ||
      !schnitt(strecke(*b->linie), strecke(*a->linie), true, sx, sy)) {
    keinschnittpunktinfo();
    return false;
  }
  linienkonstruktion k{*this};
  if (!k.trimmknackdialog(true, strecke(*b->linie), strecke(*a->linie))) return false;
  bool geteilt = false;
  // teilen stands before the || so that it runs even if the other line was already split. Both
  // numbers stay valid in between, since teilen only appends to the list.
  if (bwaswieknacken == 2 || bwaswieknacken == 3) geteilt = k.teilen(zweite, sx, sy) || geteilt;
  if (bwaswieknacken == 1 || bwaswieknacken == 3) geteilt = k.teilen(erste, sx, sy) || geteilt;
  return geteilt;
}

bool tmincad::linieanpolygonknacken(int32_t polygon, int32_t linie) {
  const tobjekt_mincad* p = CObjektliste->get(polygon - 1);
  if (!richtigelinie(*this, linie) || !p) return false;
  if (istflaeche(p)) {
    Hilfspolygon hilf(*this, polygon);
    return hilf.nr() > 0 && linieanpolygonknacken(hilf.nr(), linie);
  }
  if (!p->istpolygon()) return false;
  return linienkonstruktion{*this}.anpolygonknacken(polygon, linie);
}

// ---------------------------------------------------------------- perpendicular

bool tmincad::senkrechteerzeugen(int32_t objekt, int32_t teil) {
  // Fetches the chosen side as reference line r, asks for length, angle and position, and then
  // either adds the new line itself or leaves the drawing of it to the mouse.
  const tobjekt_mincad* o = CObjektliste->get(objekt - 1);
  if (!o || o->geloescht) return false;
  Strecke r{0, 0, 0, 0};
  if (o->istrechteck()) {
    if (teil < 1 || teil > 4) return false;
    o->getrechteckseite(teil, r.x1, r.y1, r.x2, r.y2);
  } else if (o->istkreis()) {
    if (teil < 1 || teil > 49) return false;
    o->getkreisseite(teil, r.x1, r.y1, r.x2, r.y2, mx_mx, my_my);
  } else if (o->istpolygon()) {
    tschraff& p = o->polyg->pyg;
    const int32_t n = p.getanz();
    if (n < 2 || teil < 1 || teil > n) return false;
    // Side teil ends at point teil, so side 1 is the closing edge from point n to point 1, as in
    // kanten.
    const int32_t v = teil == 1 ? n : teil - 1;
    r = {p.getxwert(v), p.getywert(v), p.getxwert(teil), p.getywert(teil)};
  } else if (o->istlinie()) {
    r = strecke(*o->linie);
  } else {
    return false;
  }
  // Stored even if the dialog is cancelled later.
  hilfsenkx1 = r.x1;
  hilfsenky1 = r.y1;
  hilfsenkx2 = r.x2;
  hilfsenky2 = r.y2;
  const bool kreis = o->istkreis();
  const std::string einheit = getkoordtext();
  const double richtungsgrad = richtung(r);

  tdiavemo& d = *mydiavemo;
  d.init(hhwndmain, "\"" + uebersetzedialog("Senkrechte") + "\"" + uebersetzedialog(" erzeugen"), 1);
  int32_t y = 0;
  // With different scales in x and y an angle of 90 degrees in the model does not look like one on
  // the screen, so the user is told.
  if (std::fabs(mx_mx - my_my) > 1e-5) {
    d.add(0, y, "Maßstäbe in x und y sind unterschiedlich", 1, 0);
    d.addumrahmung(0, y, 52, y, "Hinweis", 0);
    y += 48;
  }
  const int32_t yaktuell = y;
  d.add(0, y, uebersetzedialog("Länge") + " " + einheit + " = " + reellzahltext(0, anzkoordstellen, r.laenge()), 1,
        1);
  d.add(0, y + 24, uebersetzedialog("Winkel") + " [°] = " + reellzahltext(0, anzwinkstellen, richtungsgrad), 1, 1);
  d.add(0, y + 48,
        "xa / ya " + einheit + " = " + reellzahltext(0, anzkoordstellen, r.x1) + " / " +
            reellzahltext(0, anzkoordstellen, r.y1),
        1, 1);
  d.add(0, y + 72,
        "xb / yb " + einheit + " = " + reellzahltext(0, anzkoordstellen, r.x2) + " / " +
            reellzahltext(0, anzkoordstellen, r.y2),
        1, 1);
  d.addumrahmung(0, yaktuell, 52, y + 72, "Aktuelle Linie", 0);
  y += 120;
  const int32_t ysenk = y;
  d.add(0, y, uebersetzedialog("Länge") + " " + einheit + " = ", 1, 1);
  const int32_t ilaenge = d.add(150, y, reellzahltext(8, anzkoordstellen + 1, laengesenkrechte), 3, 1);
  d.add(0, y + 28, uebersetzedialog("Winkel") + " [°] = ", 1, 1);
  const int32_t iwinkel = d.add(150, y + 28, reellzahltext(8, anzwinkstellen + 1, winkelsenkrechte), 3, 1);
  d.addumrahmung(0, ysenk, 52, y + 28, "\"" + uebersetzedialog("Senkrechte") + "\"", 1);
  y += 76;
  // A value outside 1..4 falls back to "mit Maus". For a circle only the middle of the side or the
  // mouse is offered, so start and end become 2; their buttons are disabled below.
  int32_t wo = wosenkrechteansetzen < 1 || wosenkrechteansetzen > 4 ? 4 : wosenkrechteansetzen;
  if (kreis && wo != 4) wo = 2;
  static constexpr std::array<const char*, 4> orte = {"Anfang ", "Mitte ", "Ende ", "mit Maus "};
  std::array<int32_t, 4> iort{};
  for (int32_t k = 0; k < 4; ++k) iort[size_t(k)] = d.add(100 * k, y, orte[size_t(k)], wo == k + 1 ? 5 : 6, 0);
  d.nureiner(1, 1, iort[0], iort[3]);
  d.addumrahmung(0, y, 52, y, "Wo positionieren", 0);
  if (kreis) {
    d.setzeaktiv(iort[0], false);
    d.setzeaktiv(iort[2], false);
  }
  // The length is given by the mouse while "mit Maus" is on.
  d.swapaktiv(-iort[3], ilaenge);
  d.setzeaktiv(ilaenge, wo != 4);
  y += 48;
  const int32_t iok = d.add(0, y, "&OK         ", 8, 0);
  d.add(150, y, "&Abbruch    ", 7, 0);
  if (d.doit(false) != iok) return false;

  wosenkrechteansetzen = 4;
  for (int32_t k = 0; k < 4; ++k)
    if (d.getbool(iort[size_t(k)])) wosenkrechteansetzen = k + 1;
  d.getdoub(iwinkel, winkelsenkrechte);
  // The angle's size is held between 5 and 185 degrees with its sign kept: 3 becomes 5, -200
  // becomes -185.
  if (std::fabs(winkelsenkrechte) < 5) winkelsenkrechte = vorzeichen(winkelsenkrechte) * 5;
  if (std::fabs(winkelsenkrechte) > 185) winkelsenkrechte = vorzeichen(winkelsenkrechte) * 185;
  // Nothing is added to the list on this path. The length field is not read either, as the mouse
  // will give the length.
  if (wosenkrechteansetzen == 4) {
    bininsenkrechte = 1;
    setzeartcad(MCpolyline_);
    lbuttonunten = true;
    return true;
  }
  d.getdoub_groessergleich_min(ilaenge, laengesenkrechte, 0.01);
  // Written as a negation so that a NaN also ends up at 0.01.
  if (!(laengesenkrechte >= 0.01)) laengesenkrechte = 0.01;
  double xa = r.x1, ya = r.y1;
  if (wosenkrechteansetzen == 2) {
    xa = (r.x1 + r.x2) / 2;
    ya = (r.y1 + r.y2) / 2;
  } else if (wosenkrechteansetzen == 3) {
    xa = r.x2;
    ya = r.y2;
  }
  double xe = 0, ye = 0;
  // The angle counts from the direction of the reference line. For (0,0)-(10,0), position middle,
  // length 5 and angle 90 the line runs from (5,0) to (5,5). ya is passed before xa, as polarpunkt
  // expects.
  polarpunkt(xe, ye, laengesenkrechte, winkelsenkrechte, richtungsgrad, ya, xa);
  tlinie_mincad l;
  linie_mincad_vorbelegen(l);
  // The new line looks like its source. A polygon has no line record of its own, so pen and dash
  // come from its outline, and rmag from the current pen, held to 1..3.
  if (o->istpolygon()) {
    const tpolygon_mincad& p = *o->polyg;
    l.penw = p.myumrisstift.penwidth;
    l.myrgb = {p.myumrisstift.r, p.myumrisstift.g, p.myumrisstift.b};
    l.artstrichel = p.rahmartst;
    l.strichellaenge = p.rahmlstrich;
    l.mybits1 = 0;
    l.rmag = aktrmag[size_t(std::clamp(aktstift, 1, 3))];
  } else {
    l = *o->linie;
  }
  l.x1 = xa;
  l.y1 = ya;
  l.x2 = xe;
  l.y2 = ye;
  // Makes it a plain line even if the values were copied from a rectangle or circle.
  l.tuep = 0;
  const int32_t neu = linienkonstruktion{*this}.linieanhaengen(l);
  if (neu < 0) return false;
  CUndoliste->addneuesobjekt(false, neu, *CObjektliste, *CRedoliste);
  objektesave = false;
  aendereitems();
  hostneuzeichnen();
  return true;
}

// ---------------------------------------------------------------- delete and new text under the mouse

bool tmincad::objektanmausloeschen() {
  if (!plat::isWindow(hhwndmain)) return false;
  const plat::Point p = plat::screenToClient(hhwndmain, plat::getCursorPos());
  int32_t nr = 0;
  // The active tool decides which kind of object can be hit. The text finder is called in
  // find-only mode, otherwise it would open the dialog.
  switch (artcad) {
    case MCtext_:
      if (textanmausposition(p.x, p.y, true)) nr = akttext;
      break;
    case MCbitmap_:
      if (bildfinden(p.x, p.y)) nr = aktbitmap;
      break;
    case MCsololinie_:
    case MCxlinie_:
    case MCylinie_:
    case MCrechteck_:
    case MCkreis_:
    case MCpolyline_:
    case MCspezial_:
      if (linieanmausposition(p.x, p.y, true)) nr = aktlinie;
      break;
    default: break;
  }
  // nr is still 0 if nothing was hit; the index is then -1, and the null test on the next line is
  // relied on to catch it.
  tobjekt_mincad* o = CObjektliste->get(nr - 1);
  if (!o || o->geloescht) return false;
  if (o->isttext() || (o->istlinie() && !o->istgefuelltesobjekt())) {
    // Drawn once more in the raster mode of rubber bands, it leaves the screen.
    plat::Hdc alt = aktdc;
    if (plat::Hdc dc = plat::getDC(hhwndmain)) {
      // Drawing goes through aktdc, so it is pointed at the window for this one call and put back
      // afterwards, also when no device context could be had.
      aktdc = dc;
      initghost(true);
      o->zeichne(mx_mx, my_my, 3);
      ctrori(0);
      plat::releaseDC(hhwndmain, dc);
    }
    aktdc = alt;
  } else {
    hostneuzeichnen();
  }
  CUndoliste->addgeloescht(false, nr - 1, *CObjektliste, *CRedoliste);
  objektesave = false;
  aendereitems();
  return true;
}

void tmincad::neuertextanmausposition(int32_t px, int32_t py) {
  double x = modellxauspixel(px), y = modellyauspixel(py);
  if (mitraster == 5) {
    // Snaps to the nearest grid point; a spacing of 0 would divide by zero and leaves the value
    // alone. With a spacing of 5, 12.4 gives round(2.48) = 2 and so 10.
    if (xraster != 0) x = std::round(x / xraster) * xraster;
    if (yraster != 0) y = std::round(y / yraster) * yraster;
  }
  auto zwischen = [](double v, double a, double b) { return (v > a && v < b) || (v > b && v < a); };
  // Tested after snapping, because rounding can carry a point over the border. Points on the
  // border itself are refused too.
  if (!zwischen(x, xma, xmb) || !zwischen(y, yma, ymb)) return;
  // Has to be counted before the dialog, which may add the first text.
  const bool ohnetext = CObjektliste->gettextcount() == 0;
  bool loeschen = false, abgebrochen = false;
  textdialog(true, 0, x, y, loeschen, abgebrochen);
  if (ohnetext) hostneuzeichnen();
}
