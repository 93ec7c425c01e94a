// Special functions of the editor: ready-made groups of objects built from
// one line the user draws: a north arrow (two triangles and the letter "N"),
// a measuring staff (alternately filled segments with labels) and a
// foundation section (footing with a wall stub). Their parameters live in the
// editor; each construction is one undo step.
#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <new>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/diavemo.h"
#include "minicad/mincad.h"
#include "platform/window.h"
#include "plot/kern.h"
#include "plot/texte.h"
#include "util/dateidialoge.h"
#include "util/mathe.h"
#include "util/uebersetzer.h"
#include "util/zahltext.h"

namespace {

// Most segments of one staff.
constexpr int32_t maxmesslattenabschnitte = 15;

using tpunkt = tmincad::tpunkt;

// The frame of a base line: direction u, unit normal n, length.
struct tbasis {
  // Meaningful once basis() has returned true; a refused line can leave laenge set while the other
  // fields keep these defaults.
  double ux = 0, uy = 0, nx = 1, ny = 0, laenge = 0;
};

// NaN and both infinities count as not finite. The point overload further down builds on this one,
// so results can be tested in a single call before they are handed out.
bool endlich(std::initializer_list<double> werte) {
  for (double w : werte)
    if (!std::isfinite(w)) return false;
  return true;
}

// Fills b for the line from (x1, y1) to (x2, y2), or returns false when no frame exists. Example:
// (0, 0) to (3, 4) has length 5, u = (0.6, 0.8) and n = (-4/3, 1) / (5/3) = (-0.8, 0.6).
bool basis(double x1, double y1, double x2, double y2, double r, tbasis& b) {
  const double dx = x2 - x1, dy = y2 - y1;
  b.laenge = static_cast<double>(hypotenuse(dx, dy));
  // Must precede the divisions: a zero-length line has no direction, and versetzt() divides by r.
  // The caller passes r = 0 when the y scale is zero, so that case ends here too.
  if (!endlich({dx, dy, b.laenge, r}) || b.laenge <= 0.0 || r <= 0.0) return false;
  b.ux = dx / b.laenge;
  b.uy = dy / b.laenge;
  // The normal (1, 0) of a vertical line, else (-dy / dx, 1).
  double nx = 1.0, ny = 0.0;
  // The y part of n is positive for every non-vertical line, whichever way it was drawn. (0, 0) to
  // (10, 0) and the reverse both give n = (0, 1), so the offset side depends on the axes and not
  // on the drawing direction.
  if (dx != 0.0) {
    nx = -dy / dx;
    ny = 1.0;
  }
  const double n = std::hypot(nx, ny);
  b.nx = nx / n;
  b.ny = ny / n;
  // On a nearly vertical line dy / dx can overflow; infinity divided by infinity is then NaN, and
  // the line is refused here.
  return endlich({b.nx, b.ny});
}

// p offset by s along the normal, in the editor's x / y scale ratio r.
tpunkt versetzt(const tbasis& b, tpunkt p, double s, double r) { return {p.x + b.nx * s * r, p.y + b.ny * s / r}; }
// p moved by s along the line.
tpunkt entlang(const tbasis& b, tpunkt p, double s) { return {p.x + b.ux * s, p.y + b.uy * s}; }
// p moved by s along the line with the scale ratio applied, as the letters are.
tpunkt entlangskaliert(const tbasis& b, tpunkt p, double s, double r) {
  // With r = 2, u = (1, 0) and s = -10 the point moves by -20 in x; along y the same s would be
  // divided by 2 instead.
  return {p.x + b.ux * s * r, p.y + b.uy * s / r};
}

bool endlich(std::initializer_list<tpunkt> punkte) {
  for (const tpunkt& p : punkte)
    if (!endlich({p.x, p.y})) return false;
  return true;
}

// A staff label: up to four decimals, no trailing zeros (and never "-0").
std::string beschriftung(double wert) { return reellzahltextkurz(1, 4, wert); }

// Ties a button number to the colour it edits. farbe points at the editor's own field, so a chosen
// colour needs no copying back.
struct tfarbknopf {
  int32_t nr;
  rcolor_ext* farbe;
};

// The fill-colour buttons " &1" and " &2" at (0, y) and (200, y).
std::array<tfarbknopf, 2> fuellfarbknoepfe(tdiavemo& d, int32_t y, rcolor_ext& c1, rcolor_ext& c2) {
  const std::string text = uebersetzedialog("Füllfarbe");
  return {tfarbknopf{d.addfarbbutton(0, y, text + " &1", 9, "    ", c1.r, c1.g, c1.b, 1), &c1},
          tfarbknopf{d.addfarbbutton(200, y, text + " &2", 9, "    ", c2.r, c2.g, c2.b, 1), &c2}};
}

// One showing of a parameter dialog: OK and the colour buttons take the
// values (lesen); a colour button then chooses its colour. 1 OK, 0 cancel,
// -1 show again.
int32_t durchlauf(tdiavemo& d, int32_t iok, std::initializer_list<tfarbknopf> knoepfe,
                  const std::function<void()>& lesen) {
  // The dialog's result is compared with the OK number and each colour button; farbe stays null
  // unless a colour button closed it.
  const int32_t k = d.doit(false);
  rcolor_ext* farbe = nullptr;
  for (const tfarbknopf& f : knoepfe)
    if (k == f.nr) farbe = f.farbe;
  // Cancel leaves before lesen(), so entries typed in this showing are dropped. Values stored by
  // an earlier colour button press remain.
  if (k != iok && !farbe) return 0;
  // Has to run before the colour choice as well: the caller rebuilds the dialog from the editor's
  // fields, and anything typed but not read would be lost.
  lesen();
  if (!farbe) return 1;
  farbewaehlen2(farbe->r, farbe->g, farbe->b, "", 0);
  return -1;
}

}  // namespace

// ---------------------------------------------------------------- dialogs

bool tmincad::spezialfunktionen() {
  tdiavemo& d = *mydiavemo;
  d.init(hhwndmain, uebersetzedialog("Spezialfunktionen"), 1);
  const int32_t inord = d.add(0, 0, "&Nordpfeil        ", 9, 0);
  const int32_t ilatte = d.add(0, 28, "&Messlatte        ", 9, 0);
  const int32_t ifund = d.add(0, 56, "&Fundament        ", 9, 0);
  d.add(0, 84, "&Abbruch          ", 7, 0);
  const int32_t k = d.doit(false);
  // The parameter dialogs reuse the same dialog object and call init again, so the choice is held
  // in k first. True means a function was chosen and confirmed with OK, and the user may draw its
  // line.
  if (k == inord) return nordpfeildialog();
  if (k == ilatte) return messlattedialog();
  if (k == ifund) return fundamentdialog();
  return false;
}

// Every pass builds the dialog anew from the fields, because a colour button ends the showing. OK
// stores the function code that spezialfunktionerzeugen() later reads; cancel leaves that code as
// it was.
bool tmincad::nordpfeildialog() {
  tdiavemo& d = *mydiavemo;
  for (;;) {
    d.init(hhwndmain, uebersetzedialog("Nordpfeil"), 1);
    d.add(0, 0, "Wird aus 2 Polygonen und ggf. Buchstabe \"N\" erzeugt.", 1, 0);
    d.add(0, 28, "Breite / Länge [-]:", 1, 0);
    const int32_t iverh = d.add(150, 28, groessentext(6, 3, nordpfeilverhaeltnis), 3, 1);
    d.groessepruefen(iverh, "Breite / Länge", true);
    d.add(0, 56, "Einbuchtung [-]:", 1, 0);
    const int32_t ikerbe = d.add(150, 56, reellzahltext(6, 3, nordpfeileinbuchtung), 3, 1);
    d.add(0, 84, "Stiftbreite [mm]:", 1, 0);
    const int32_t istift = d.add(150, 84, reellzahltext(6, 3, norpfeilpenwidth), 3, 1);
    const int32_t imitn = d.add(0, 112, "mit \"&N\"", nordpfeilmitN == 5 ? 5 : 6, 0);
    d.add(0, 140, "Schriftgröße [mm]:", 1, 0);
    const int32_t igross = d.add(200, 140, groessentext(4, 1, nordpfeilschriftgroesse), 3, 1);
    d.groessepruefen(igross, "Schriftgröße");
    // The starting state has to match the check box, since swapaktiv is there for later changes to
    // it.
    d.setzeaktiv(igross, nordpfeilmitN == 5);
    d.swapaktiv(imitn, igross);
    const auto farben = fuellfarbknoepfe(d, 176, nordpfeilfarbe1, nordpfeilfarbe2);
    d.add(0, 216, "Zeichnen Sie anschließend eine Linie.", 1, 0);
    const int32_t iok = d.add(0, 252, "&OK         ", 8, 0);
    d.add(150, 252, "&Abbruch    ", 7, 0);
    const int32_t r = durchlauf(d, iok, {farben[0], farben[1]}, [&] {
      d.getdoub(iverh, nordpfeilverhaeltnis);
      d.getdoub(ikerbe, nordpfeileinbuchtung);
      // The notch is a fraction of the line measured from the tail: 0 puts it on the tail, 1 on
      // the tip, where both triangles lose their area, and -1 one full length behind the tail.
      nordpfeileinbuchtung = std::clamp(nordpfeileinbuchtung, -1.0, 1.0);
      d.getsing(istift, norpfeilpenwidth);
      nordpfeilmitN = d.getbool56(imitn);
      // Without the letter the size field is inactive, so the stored size is kept for the next
      // time; the cap below applies either way.
      if (nordpfeilmitN == 5) d.getdoub(igross, nordpfeilschriftgroesse);
      nordpfeilschriftgroesse = std::min<double>(nordpfeilschriftgroesse, textgroessegrenze);
    });
    if (r < 0) continue;
    if (r == 1) welchespezialfunktion = 1;
    return r == 1;
  }
}

bool tmincad::messlattedialog() {
  tdiavemo& d = *mydiavemo;
  for (;;) {
    d.init(hhwndmain, uebersetzedialog("Messlatte"), 1);
    d.add(0, 0, uebersetzedialog("Wird aus Polygonen zusammengesetzt") + " (max " + "15" + ").", 1, 1);
    d.add(0, 28, uebersetzedialog("Breite") + " " + koordtextx + ":", 1, 1);
    const int32_t ibreite = d.add(200, 28, groessentext(8, 3, messlattenbreite), 3, 1);
    d.groessepruefen(ibreite, "Breite", true);
    d.add(0, 56, uebersetzedialog("Länge der Abschnitte ") + koordtexty + ":", 1, 1);
    const int32_t ilaenge = d.add(200, 56, reellzahltext(8, 3, messlattenlaenge), 3, 1);
    const int32_t ibeschr = d.add(0, 84, "&beschriften", messlattenbeschriften == 5 ? 5 : 6, 0);
    d.add(0, 116, "Schriftgröße [mm]:", 1, 0);
    const int32_t igross = d.add(200, 116, groessentext(4, 1, messlattenschriftgroesse), 3, 1);
    d.groessepruefen(igross, "Schriftgröße");
    d.add(0, 144, uebersetzedialog("Offset ") + koordtextx, 1, 1);
    const int32_t ioffset = d.add(200, 144, reellzahltext(6, 2, messlattenoffset), 3, 1);
    // Size and offset matter just for labels, so both follow the label check box.
    for (int32_t feld : {igross, ioffset}) {
      d.setzeaktiv(feld, messlattenbeschriften == 5);
      d.swapaktiv(ibeschr, feld);
    }
    const auto farben = fuellfarbknoepfe(d, 180, messlattenfarbe1, messlattenfarbe2);
    d.add(0, 224, "Typ:", 1, 0);
    const int32_t ityp = d.addcombo(50, 224, uebersetzedialogteile("beliebig|horizontal|vertikal|"), 200, 100,
                                    std::clamp(artmesslatte, 1, 3), 1);
    const int32_t iorig = d.add(0, 256, "mit &Originalhöhen", messlatteoriginalhoehe == 5 ? 5 : 6, 0);
    // Original heights need a vertical staff, the third entry of the list; the combo box switches
    // the check box with the same value 3.
    d.setzeaktiv(iorig, std::clamp(artmesslatte, 1, 3) == 3);
    d.swapaktivlistcombo(ityp, 3, 3, iorig);
    d.add(0, 304, "Zeichnen Sie anschließend eine Linie.", 1, 0);
    const int32_t iok = d.add(0, 340, "&OK         ", 8, 0);
    d.add(150, 340, "&Abbruch    ", 7, 0);
    const int32_t r = durchlauf(d, iok, {farben[0], farben[1]}, [&] {
      d.getdoub(ibreite, messlattenbreite);
      d.getdoub(ilaenge, messlattenlaenge);
      // Written as a negated comparison so that NaN, which fails every comparison, also becomes
      // 0.2.
      if (!(messlattenlaenge >= 0.2)) messlattenlaenge = 0.2;
      messlattenbeschriften = d.getbool56(ibeschr);
      artmesslatte = std::clamp(d.getlistcombosel(ityp), 1, 3);
      // While the box is inactive its stored setting is left alone, so trying another staff type
      // does not lose it.
      if (d.nristaktiv(iorig)) messlatteoriginalhoehe = d.getbool56(iorig);
      if (messlattenbeschriften == 5) {
        d.getdoub(igross, messlattenschriftgroesse);
        messlattenschriftgroesse = std::min<double>(messlattenschriftgroesse, textgroessegrenze);
        d.getdoub(ioffset, messlattenoffset);
      }
    });
    if (r < 0) continue;
    // Types 1 to 3 become function codes 2 to 4: any direction, horizontal, vertical. Codes 1 and
    // 5 belong to the arrow and the foundation.
    if (r == 1) welchespezialfunktion = artmesslatte + 1;
    return r == 1;
  }
}

// Runs the same loop as the other two dialogs, with a single colour button, and stores code 5 on
// OK.
bool tmincad::fundamentdialog() {
  tdiavemo& d = *mydiavemo;
  for (;;) {
    d.init(hhwndmain, uebersetzedialog("Fundament"), 1);
    d.add(0, 0, uebersetzedialog("Wird aus Polygonen zusammengesetzt") + ".", 1, 1);
    d.add(0, 28, uebersetzedialog("Höhe") + " " + koordtextx + ":", 1, 1);
    const int32_t ihoehe = d.add(200, 28, groessentext(8, 3, fundamenthoehe), 3, 1);
    d.groessepruefen(ihoehe, "Höhe", true);
    d.add(0, 56, "Wandbreite/Fundamentbreite [-]:", 1, 0);
    const int32_t iwand = d.add(250, 56, reellzahltext(8, 3, fundamentwandbreite), 3, 1);
    d.add(0, 84, "Stiftbreite [mm]:", 1, 0);
    const int32_t istift = d.add(150, 84, reellzahltext(6, 3, fundamentpenwidth), 3, 1);
    const int32_t ischraff = d.add(0, 112, "&schraffieren", fundamentschraffieren == 5 ? 5 : 6, 0);
    const tfarbknopf farbe{d.addfarbbutton(0, 148, "Füllfarbe", 9, "    ", fundamentfarbe.r, fundamentfarbe.g,
                                           fundamentfarbe.b, 0),
                           &fundamentfarbe};
    d.add(0, 192, "Zeichnen Sie anschließend die Gründungssohle.", 1, 0);
    const int32_t iok = d.add(0, 228, "&OK         ", 8, 0);
    d.add(150, 228, "&Abbruch    ", 7, 0);
    const int32_t r = durchlauf(d, iok, {farbe}, [&] {
      d.getdoub(ihoehe, fundamenthoehe);
      d.getdoub(iwand, fundamentwandbreite);
      d.getsing(istift, fundamentpenwidth);
      fundamentschraffieren = d.getbool56(ischraff);
    });
    if (r < 0) continue;
    if (r == 1) welchespezialfunktion = 5;
    return r == 1;
  }
}

// ---------------------------------------------------------------- points

bool tmincad::nordpfeilpunkte(double x1, double y1, double x2, double y2, double r, tpunkt& spitze, tpunkt& links,
                              tpunkt& kerbe, tpunkt& rechts, tpunkt& buchstabe) const {
  tbasis b;
  if (!basis(x1, y1, x2, y2, r, b)) return false;
  // w is the distance from the line to each tail corner, so the tail spans 2w: a ratio of 0.3 on a
  // line of length 10 gives 3 to each side.
  const double w = nordpfeilverhaeltnis * b.laenge;
  const tpunkt a{x1, y1};
  spitze = {x2, y2};
  links = versetzt(b, a, w, r);
  rechts = versetzt(b, a, -w, r);
  kerbe = {x1 + (x2 - x1) * nordpfeileinbuchtung, y1 + (y2 - y1) * nordpfeileinbuchtung};
  // The letter stands behind the tail, clear of a notch that reaches back.
  const double f = 3.0 * getzeilenhoehe();
  // A notch behind the tail pushes the letter three line heights beyond it. Otherwise the letter
  // sits one and a half line heights behind the midpoint of the two tail corners.
  if (nordpfeileinbuchtung < 0.0)
    buchstabe = entlangskaliert(b, kerbe, -f, r);
  else
    buchstabe = entlangskaliert(b, {(links.x + rechts.x) / 2.0, (links.y + rechts.y) / 2.0}, -f / 2.0, r);
  return endlich({spitze, links, kerbe, rechts, buchstabe});
}

bool tmincad::messlattenabschnitt(double x1, double y1, double x2, double y2, double r, double t, tpunkt& a0,
                                  tpunkt& a1, tpunkt& b1, tpunkt& b0, tpunkt& beschriftung1,
                                  tpunkt& beschriftung2) const {
  tbasis b;
  if (!basis(x1, y1, x2, y2, r, b)) return false;
  const tpunkt a{x1, y1};
  // t is the distance of the segment's start from (x1, y1). The points ending in 0 lie on the
  // drawn line, those ending in 1 across the width, so a0, a1, b1, b0 runs round the outline
  // without crossing.
  a0 = entlang(b, a, t);
  b0 = entlang(b, a, t + messlattenlaenge);
  a1 = versetzt(b, a0, -messlattenbreite, r);
  b1 = versetzt(b, b0, -messlattenbreite, r);
  const double f = 0.65 * getzeilenhoehe();
  // Labels go to the +n side while the body extends to -n, so with a positive width they stay off
  // the filled segments.
  beschriftung1 = versetzt(b, a0, f, r);
  beschriftung2 = versetzt(b, b0, f, r);
  return endlich({a0, a1, b1, b0, beschriftung1, beschriftung2});
}

bool tmincad::fundamentpunkte(double x1, double y1, double x2, double y2, double, std::array<tpunkt, 4>& ecken) const {
  const double h = fundamenthoehe;
  // Both upper corners take their height from y1, which relies on the caller having levelled the
  // base line. The order is start, end, above end, above start.
  ecken = {tpunkt{x1, y1}, tpunkt{x2, y2}, tpunkt{x2, y1 + h}, tpunkt{x1, y1 + h}};
  return endlich({ecken[0], ecken[1], ecken[2], ecken[3]});
}

// ---------------------------------------------------------------- objects

bool tmincad::spezialfunktionerzeugen(double x1, double y1, double x2, double y2) {
  const int32_t welche = welchespezialfunktion;
  if (welche < 1 || welche > 5) return false;
  // The line is forced level or upright before the length test below. A purely vertical drag for a
  // horizontal staff thus shrinks to a point and is rejected.
  if (welche == 3 || welche == 5) y2 = y1;
  if (welche == 4) x2 = x1;
  if (!endlich({x1, y1, x2, y2}) || (x1 == x2 && y1 == y2)) return false;
  // Zero marks an unusable scale: basis() then refuses the arrow and the staff, while the
  // foundation does not use the ratio.
  const double r = my_my != 0.0 ? mx_mx / my_my : 0.0;
  // The line height below is the kernel's, in the editor's mapping.
  initghost(true);
  std::vector<int32_t> neu;
  // Adds one filled polygon and records its index in neu, which later drives undo and selection. A
  // negative index means nothing was added, so callers must test it before using the object.
  auto polygon = [&](std::initializer_list<tpunkt> punkte, rcolor_ext fuellung, float stiftbreite) {
    tpolygon_mincad p;
    polygon_mincad_vorbelegen(p);
    for (const tpunkt& q : punkte) p.pyg.add(q.x, q.y);
    p.rahmartst = 0;
    p.rahmlstrich = 2.0f;
    p.schraffieren = 0;
    p.fuellen = 5;
    p.fuellfarbe = fuellung;
    p.myumrisstift.penwidth = stiftbreite;
    const int32_t i = CObjektliste->addpolygon(p);
    if (i >= 0) neu.push_back(i);
    return i;
  };
  // A black text from the editor's text template (its font stays).
  auto text = [&](tpunkt q, double gross, int32_t ausrichtung, double winkel, const std::string& s) {
    // Works on a copy, so position, size and colour set here do not leak into the template.
    ttexte_mincad t = texte_mincad;
    t.x1 = q.x;
    t.y1 = q.y;
    t.gross = static_cast<float>(gross);
    t.wink = static_cast<float>(winkel);
    t.s_s_t = s;
    t.ro = t.gr = t.bl = 0;
    t.mytbits1 = ausrichtung;
    const int32_t i = CObjektliste->addtext(t);
    if (i >= 0) neu.push_back(i);
  };
  // The fallback deselects everything, so this has to run before the new objects are marked as
  // selected at the end.
  auto auswahlmodus = [&] {
    if (plat::isWindow(hhwndback)) {
      plat::sendMessage(hhwndback, plat::WM_COMMAND, 101, 0);
    } else {
      allesdeselektieren();
      setzeartcad(MCbewegen_);
    }
  };
  // Computed before the ends of an original-height staff are swapped; that is harmless to its
  // labels, which are written at angle 0.
  const double linienwinkel = static_cast<double>(winkelxy((y2 - y1) * r, x2 - x1)) * 180.0 / std::numbers::pi;
  bool auswaehlen = false;
  try {
    if (welche == 1) {
      tpunkt spitze, links, kerbe, rechts, buchstabe;
      if (!nordpfeilpunkte(x1, y1, x2, y2, r, spitze, links, kerbe, rechts, buchstabe)) return false;
      const bool mitn = nordpfeilmitN == 5;
      if (mitn) auswahlmodus();
      // Both triangles share the edge from tip to notch, which gives the arrow its two-coloured
      // halves.
      polygon({spitze, links, kerbe}, nordpfeilfarbe1, norpfeilpenwidth);
      polygon({spitze, kerbe, rechts}, nordpfeilfarbe2, norpfeilpenwidth);
      if (mitn) {
        ctrmag(nordpfeilschriftgroesse * 10.0);
        text(buchstabe, nordpfeilschriftgroesse, 1, linienwinkel + 90.0, "N");
      }
      auswaehlen = mitn;
    } else if (welche <= 4) {
      // As the dialog keeps it: a shorter segment would pile up labels.
      if (!(messlattenlaenge >= 0.2)) messlattenlaenge = 0.2;
      if (welche == 4 && messlatteoriginalhoehe == 5) {
        // The staff runs down from the drawn end at whole segments of the model heights.
        const double l = messlattenlaenge;
        // Rounds both ends to multiples of the segment length: with l = 0.5, 2.3 becomes 2.5 and
        // 9.9 becomes 10. If both ends round to the same height, the loop below makes no segment
        // and the function returns false.
        y1 = std::nearbyint(y1 / l) * l;
        y2 = std::nearbyint(y2 / l) * l;
        std::swap(x1, x2);
        std::swap(y1, y2);
        if (!endlich({y1, y2})) return false;
      }
      // Measured after the rounding, so the segment count fits the adjusted ends.
      const double gesamt = static_cast<double>(hypotenuse(x2 - x1, y2 - y1));
      const float standardstift = tpolygon_mincad().myumrisstift.penwidth;
      // Set before the loop, because messlattenabschnitt() reads the line height to place the
      // labels.
      ctrmag(messlattenschriftgroesse * 10.0);
      std::vector<tpunkt> marken;
      for (int32_t i = 0; i < maxmesslattenabschnitte; ++i) {
        const double t = i * messlattenlaenge;
        // A segment is made whenever its start lies before the end of the line, and it keeps its
        // full length. A line of 2.5 with segments of 1 starts them at 0, 1 and 2, so the staff
        // reaches 3.
        if (!(t < gesamt)) break;
        tpunkt a0, a1, b1, b0, p1, p2;
        if (!messlattenabschnitt(x1, y1, x2, y2, r, t, a0, a1, b1, b0, p1, p2)) break;
        polygon({a0, a1, b1, b0}, i % 2 == 0 ? messlattenfarbe1 : messlattenfarbe2, standardstift);
        // Neighbouring segments share a boundary, so just the first adds its start: three segments
        // give four marks.
        if (marken.empty()) marken.push_back(p1);
        marken.push_back(p2);
      }
      if (messlattenbeschriften == 5) {
        for (size_t j = 0; j < marken.size(); ++j) {
          // Mark j lies j segments from the start: with length 0.5 and offset 100, mark 2 reads
          // 101. Original heights print the mark's own y instead, which works because the normal
          // of a vertical line has no y part.
          const double wert = static_cast<double>(j) * messlattenlaenge + messlattenoffset;
          if (welche == 4)
            text(marken[j], messlattenschriftgroesse, 0, 0.0,
                 beschriftung(messlatteoriginalhoehe == 5 ? marken[j].y : wert));
          else
            text(marken[j], messlattenschriftgroesse, 1, linienwinkel, beschriftung(wert));
        }
      }
      // Switched after the loop, so a staff without a single segment leaves the current mode
      // alone.
      if (!neu.empty()) auswahlmodus();
      auswaehlen = true;
    } else {
      std::array<tpunkt, 4> e;
      if (!fundamentpunkte(x1, y1, x2, y2, r, e)) return false;
      const double h = fundamenthoehe, m = (x1 + x2) / 2.0;
      // Half the wall width. A base from x = 0 to 4 with ratio 0.5 gives c = 1, so the wall stands
      // from x = 1 to 3.
      const double c = std::fabs(x2 - x1) * fundamentwandbreite / 2.0;
      if (!endlich({m + c, m - c, y1 + 2.0 * h})) return false;
      // One outline of eight corners: the footing rises to h, the wall stub from there to 2h, both
      // as a single polygon so that filling and hatching cover them without a seam.
      const int32_t i = polygon({e[0], e[1], e[2], {m + c, y1 + h}, {m + c, y1 + 2.0 * h}, {m - c, y1 + 2.0 * h},
                                 {m - c, y1 + h}, e[3]},
                                fundamentfarbe, fundamentpenwidth);
      // Set on the stored object, since the polygon helper switches hatching off for everything it
      // creates.
      if (i >= 0 && fundamentschraffieren == 5) CObjektliste->get(i)->polyg->schraffieren = 1;
    }
  } catch (const std::bad_alloc&) {
    // No return here: objects already recorded in neu still go through the steps below, so a
    // partly built group can be undone.
    meldungspeicherplatzmangel();
  }
  if (neu.empty()) return false;
  for (size_t k = 0; k < neu.size(); ++k) {
    // The first object passes false and the rest true, which joins the whole group into one undo
    // step.
    CUndoliste->addneuesobjekt(k > 0, neu[k], *CObjektliste, *CRedoliste);
    if (auswaehlen) CObjektliste->get(neu[k])->janein = 1;
  }
  objektesave = false;
  // Selection state and outline are updated after all the marks are set. The foundation, and an
  // arrow without its letter, skip this and stay unselected.
  if (auswaehlen) {
    setes_ist_was_selektiert(true);
    getpaint_sel_umriss(false);
  }
  aendereitems();
  hostneuzeichnen();
  return true;
}
