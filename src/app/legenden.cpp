/*
 * Draws the text boxes of the sheet, lets the user find, move and edit them, and saves their
 * layout. The boxes share the painting of tdateinamenlegende: rahmenpaint has zeilen() run once or
 * twice to measure, fits the box, fills its background and has zeilen() run again to draw. The
 * frame left by the last paint then serves the hit tests, the moving and the boxes painted later,
 * which keep clear of it, so the paint order matters. legendenanlegen creates the boxes and
 * connects them to the sheet and the settings file; legendenfreigeben disconnects and deletes
 * them.
 */
#include "app/legenden.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "app/blattglobale.h"
#include "app/blattzeichnen.h"
#include "app/einstellungen.h"
#include "app/legendentreffer.h"
#include "app/stiftedialog.h"
#include "app/systemlegende.h"
#include "calc/bodin1993.h"
#include "calc/din1054.h"
#include "calc/erddruck.h"
#include "calc/laermwand.h"
#include "calc/nachweisverttrag.h"
#include "calc/winddruecke.h"
#include "dialogs/diavemo.h"
#include "platform/textfile.h"
#include "platform/types.h"
#include "platform/window.h"
#include "plot/geraetestift.h"
#include "plot/kern.h"
#include "plot/steuertext.h"
#include "plot/texte.h"
#include "util/dateifelder.h"
#include "util/globale.h"
#include "util/stifte.h"
#include "util/systemabfragen.h"
#include "util/uebersetzer.h"
#include "util/zahltext.h"

// The boxes belong to this unit: legendenanlegen creates them, legendenfreigeben deletes them and
// sets the pointers back to null.
tdateinamenlegende* mydateinamenlegende = nullptr;
tergebnislegende* myergebnislegende = nullptr;
teingabedaten* myeingabedaten = nullptr;
tsummevlegende* mysummevlegende = nullptr;
tstahlbetonlegende* mystahlbetonlegende = nullptr;
twindlegende* mywindlegende = nullptr;

std::string hilfstext;

namespace {

// A value with width 1 and n decimals.
std::string z(long double x, int n) { return reellzahltext(1, n, static_cast<double>(x)); }
std::string tr(const std::string& s) { return uebersetzegraphik(s); }

// Text made of spaces only counts as empty.
bool leer(const std::string& s) { return trimmeleerzeichen(s).empty(); }

}  // namespace

// ---------------------------------------------------------------- base box

tdateinamenlegende::tdateinamenlegende() { grundwerte(); }

void tdateinamenlegende::grundwerte() {
  // This is a global and not part of the box, so creating or resetting any of the boxes sets it
  // back to 0.
  dateinamenart = 0;
  ort(tlegendenplatz::dateiname);
  boollegende = 5;
  // The frame starts as a single point; until the first paint gives it an extent it can neither be
  // hit nor stand in another box's way.
  xllegende = xrlegende = xleg;
  yolegende = yulegende = yleg;
  legrandlinks = legrandoben = 0;
  anzzeilen = 8;
  mitrahmen = 5;
  ueberschrift.clear();
}

void tdateinamenlegende::null() { grundwerte(); }

void tdateinamenlegende::ort(tlegendenplatz platz) {
  const rlegendenort o = standardort(platz, blattistbreit());
  xleg = o.x;
  yleg = o.y;
  imag_leg = o.mag;
}

// Exact comparison is enough, since ort stores the very values compared here. The text size does
// not count, and the place is that of the present sheet width, so changing the width can turn a
// standard place into a user's place.
bool tdateinamenlegende::amstandardort() const {
  const rlegendenort o = standardort(standardplatz(), blattistbreit());
  return xleg == o.x && yleg == o.y;
}

void tdateinamenlegende::schreibezeile(uint8_t wie, const std::string& s) {
  // Blank text takes no row, so callers may pass optional texts without testing them.
  if (leer(s)) return;
  positn(xleghilf, yleg);
  // The row is set from the top of the column by its index, whatever the text before it did to the
  // position.
  linefd(izeile * zeilenschritt(1.2));
  if (wie == 0)
    typecsdirekt(s);
  else
    steuertextroh(s);
  // The two spaces and the half line belong to the measured extent: they become the right and
  // lower margin of the frame.
  gspace(2.0);
  linefd(0.5);
  zeileabschliessen();
}

// The frame grows by the row just written; a full column starts the next one.
void tdateinamenlegende::zeileabschliessen() {
  getposition(xmax, ymax);
  xrlegende = std::max(xrlegende, xmax);
  yulegende = std::min(yulegende, ymax);
  // With anzzeilen = 8 the ninth row starts a second column at the top, at the right edge reached
  // so far. The margin behind the longest row thus separates the columns.
  if (++izeile >= anzzeilen) {
    xleghilf = xrlegende;
    izeile = 0;
  }
}

// Writes a row that begins with a line sample six "w" wide, followed by its text.
void tdateinamenlegende::zeichnelinie(int32_t art, int32_t ifstift, const std::string& s) {
  positn(xleghilf, yleg);
  linefd(izeile * zeilenschritt(1.2));
  // Half a line up, so that the sample lies beside the middle of the text; the same amount is
  // taken back before the text is written.
  linefd(-0.5);
  double px = 0, py = 0;
  getposition(px, py);
  gspaceprop("w", 6.0);
  double ex = 0, ey = 0;
  getposition(ex, ey);
  setzestift(ifstift);
  // A line kind outside 1 to 3 is drawn as kind 1, which keeps the index inside the tables.
  const size_t a = (art >= 1 && art <= 3) ? size_t(art) : 1;
  setstrichelung(strichart[a], strichlaenge[a]);
  positn(px, py);
  join(ex, py);
  // Dash and letter width are put back before the text, or they would carry over into it and into
  // the following rows.
  setstrichelung(0, 3.0);
  gspaceprop("w", 1.0);
  linefd(0.5);
  typecsdirekt(s);
  gspace(2.0);
  setzestift(1);
  linefd(1.5);
  zeileabschliessen();
}

void tdateinamenlegende::zeilen() {
  schreibezeile(0, datensatzbezeichnung);
  // During a multiple print the name of the file being printed goes before that of the open data
  // set.
  hilfstext = multidruckdateiname.empty() ? datendatei : multidruckdateiname;
  if (dateinamenart == 1) {
    // The text after the last separator is the short name. The colon covers a drive without a
    // folder: "C:a.erg" gives "a.erg".
    size_t p = hilfstext.find_last_of("\\/:");
    schreibezeile(0, tr("Datei: ") + (p == std::string::npos ? hilfstext : hilfstext.substr(p + 1)));
  } else if (dateinamenart == 2) {
    schreibezeile(0, tr("Datei: ") + hilfstext);
  }
}

namespace {

// A rectangle in sheet millimetres with y upwards, so yo is greater than yu.
struct trechteck {
  double xl, xr, yu, yo;
  bool nurseitlich = false;  // a place to keep left of, not to end above
};

// The boxes in the order the sheet paints them.
std::array<tdateinamenlegende*, 6> blattfolge() {
  // Must match the order in which the sheet calls the paint hooks, because hindernisse takes every
  // box before the asking one as already painted. Entries may be null before creation.
  return {mywindlegende, mystahlbetonlegende, mysummevlegende, mydateinamenlegende, myeingabedaten,
          myergebnislegende};
}

bool gezeigt(tdateinamenlegende& l) {
  // The switch is tested as well because some boxes override keineaktionfuermich without looking
  // at it.
  return !l.keineaktionfuermich() && l.boollegende != 6 && l.xrlegende > l.xllegende &&
         l.yolegende > l.yulegende;
}

// Clearance of a box from the sheet frame and from what it keeps clear of, mm;
// the results box keeps more from the input-data box.
constexpr double luft = 1.0, kastenabstand = 2.0;

// The results box is painted moved from its standard place beside the
// input-data box (ergebnisseneben).
bool ergebnisseausgewichen = false;

// The results box stands at its standard place and the input-data box is shown.
bool ergebnisseamplatz() {
  // Dereferences the results box without a test; callers make sure that it exists.
  tergebnislegende& e = *myergebnislegende;
  return e.amstandardort() && myeingabedaten && !myeingabedaten->keineaktionfuermich() &&
         myeingabedaten->boollegende != 6 && !e.keineaktionfuermich();
}

// What a box must keep clear of: the system drawing and the boxes the sheet
// paints before it (their frames of this paint). A box the user has put
// elsewhere stands where he put it, over the drawing too; it keeps within
// the sheet frame only.
std::vector<trechteck> hindernisse(const tdateinamenlegende* selbst) {
  std::vector<trechteck> r;
  // A results box moved by ergebnisseneben is off its standard place by its coordinates, yet still
  // has to keep clear; the flag says so.
  if (!selbst->amstandardort() && !(selbst == myergebnislegende && ergebnisseausgewichen)) return r;
  if (mysystemlegende && systemdarstellen == 5) {
    const tsystemlegende& s = *mysystemlegende;
    r.push_back({s.xleg, s.xleg + s.bleg, s.yleg, s.yleg + s.hleg});
  }
  // The results box at its standard place stands right of the input-data
  // box, which keeps clear of it as of a box before it: only what still
  // crosses moves the results box (ergebnisseneben).
  if (selbst == myeingabedaten && myergebnislegende && ergebnisseamplatz()) {
    double x = 0, y = 0;
    // The results box is painted after this one, so its frame is still that of the last paint. Its
    // corner is therefore worked out afresh.
    myergebnislegende->rahmenecke(x, y);
    const double weit = std::numeric_limits<double>::max();
    // Open to the right and downwards. The left edge is brought forward by 1 mm and einpassen
    // takes off another 1 mm: with the corner at x = 100 the input data end at 98, which is the
    // gap of 2 mm.
    r.push_back({x - (kastenabstand - luft), weit, -weit, y, true});
  }
  const auto folge = blattfolge();
  if (std::find(folge.begin(), folge.end(), selbst) == folge.end()) return r;
  for (tdateinamenlegende* l : folge) {
    if (l == selbst) break;
    if (l && gezeigt(*l)) r.push_back({l->xllegende, l->xrlegende, l->yulegende, l->yolegende});
  }
  return r;
}

// How far a box's text may be condensed, and made smaller where its rows
// would run out at the bottom.
constexpr double kleinstelaufweite = 0.65, kleinstegroesse = 0.8;

}  // namespace

// A box grows right and down from its frame's top-left corner with its text,
// in the face actually drawn. Where it would cross the sheet frame, the system
// drawing or a box painted before it, it keeps its place: its rows go smaller
// (g) until they end above what lies below, and its text narrower (c) until it
// ends left of what lies right. Both scale the rows' extent from the text
// origin; the corner and the left margin stay.
void tdateinamenlegende::einpassen(double& g, double& c) {
  g = c = 1.0;
  // Extent from the text origin, not from the frame corner, because the origin is the point that
  // stays fixed when size and width change.
  const double w = xrlegende - xleg, h = yleg - yulegende;
  if (w <= 0 || h <= 0) return;
  const std::vector<trechteck> andere = hindernisse(this);
  // Both factors depend on each other: a narrower box may pass beside something below it, a lower
  // one may end above something at its right. The second round works with the width found in the
  // first.
  for (int runde = 0; runde < 2; ++runde) {
    const double xr = xleg + g * c * w;
    double unten = rand_unten + luft;
    for (const trechteck& o : andere)
      if (!o.nurseitlich && o.yo < yolegende && o.xl < xr && o.xr > xllegende) unten = std::max(unten, o.yo + luft);
    // Text origin at 200, rows 100 high, lower limit 120: g = 80 / 100 = 0.8, the smallest
    // allowed. With still less room the box stays at 0.8 and overlaps; with a limit at or above
    // the origin it keeps full size.
    g = unten < yleg ? std::clamp((yleg - unten) / h, kleinstegroesse, 1.0) : 1.0;
    const double yu = yleg - g * h;
    double rechts = blattbreite - rand_rechts - luft;
    for (const trechteck& o : andere)
      if (o.xl > xllegende && o.yu < yolegende && o.yo > yu) rechts = std::min(rechts, o.xl - luft);
    // The width already reduced by g is the base: origin at 20, limit 72, 100 wide with g = 0.8
    // gives 52 / 80 = 0.65, the narrowest allowed.
    c = rechts > xleg ? std::clamp((rechts - xleg) / (g * w), kleinstelaufweite, 1.0) : 1.0;
  }
}

// The corner lies 1.5 lines above and one "w" left of the text origin, in the box's full size. The
// sheet mapping must be in force; the drawing position is moved, the character size is restored.
void tdateinamenlegende::rahmenecke(double& x, double& y) {
  const double groesse = getctrmag();
  ctrmag(imag_leg);
  positn(xleg, yleg);
  linefd(-1.5);
  gspaceprop("w", -1.0);
  getposition(x, y);
  if (groesse != imag_leg) ctrmag(groesse);
}

void tdateinamenlegende::zeilenmessen() {
  // Stays switched on at the end; rahmenpaint switches it off only after the background is filled.
  setzeohnedateiausgabe(true);
  izeile = 0;
  xrlegende = xleg;
  xleghilf = xleg;
  yulegende = yleg;
  zeilen();
}

void tdateinamenlegende::rahmenpaint(bool mitumriss) {
  // The height is a divisor below; without a sheet nothing is drawn.
  if (blatthoehe <= 0) return;
  setzestift(1);
  const double seite = blattbreite / blatthoehe;
  pspace(0, seite, 0, 1);
  cspace(0, seite, 0, 1);
  // One unit is one millimetre of the whole sheet here, whatever part of it the window shows. The
  // mapping of the view is put back at the end.
  map(0, blattbreite, 0, blatthoehe);
  ctrmag(imag_leg);

  rahmenecke(xllegende, yolegende);
  // Distances from the text origin to the corner, negative to the left and positive upwards.
  // xysetzen and ergebnisseneben need them to get from a frame to its origin.
  legrandlinks = xllegende - xleg;
  legrandoben = yolegende - yleg;

  // Pass 1 measures (file output off, no text drawn); where the box does not
  // fit it measures again with its rows fitted.
  zeilenmessen();
  // Needs the extent at full size and normal width, so it must follow the first measuring and
  // precede any scaling.
  einpassen(schriftfaktor, laufweite);
  if (schriftfaktor != 1.0 || laufweite != 1.0) {
    ctrmag(imag_leg * schriftfaktor);
    setzelaufweite(laufweite);
    // Measured anew and not just multiplied, so that the frame encloses the rows as they will be
    // drawn.
    zeilenmessen();
  }
  positn(xleg, yleg);
  linefd(zeilenschritt(1.2));
  double zx = 0, zy = 0;
  getposition(zx, zy);
  // The distance between two rows in millimetres, at the fitted size.
  zeilenabstand = yleg - zy;

  // The white background, still without the file outputs; then pass 2.
  const rcolor_ext alt = farbtabelle[100];
  // Colour 100 is lent for the white fill and gets its old value back right after it.
  farbtabelle[100] = rcolor_ext{255, 255, 255};
  tfillpoly poly;
  initpoly(poly);
  addpoly(poly, xllegende, yolegende);
  addpoly(poly, xrlegende, yolegende);
  addpoly(poly, xrlegende, yulegende);
  addpoly(poly, xllegende, yulegende);
  fuellepoly(poly, 100);
  farbtabelle[100] = alt;
  setzeohnedateiausgabe(false);
  setzestift(1);
  izeile = 0;
  // Must start again at the text origin: the column change takes this edge as the start of the
  // next column, and the measured full width would push the second column too far right.
  xrlegende = xleg;
  xleghilf = xleg;
  zeilen();
  // Width and size are reset, or whatever is drawn next would come out condensed or small.
  setzelaufweite(1.0);
  if (schriftfaktor != 1.0) ctrmag(imag_leg);

  if (mitumriss) {
    positn(xllegende, yolegende);
    join(xrlegende, yolegende);
    join(xrlegende, yulegende);
    join(xllegende, yulegende);
    join(xllegende, yolegende);
  }
  pspace(bildraum_xmin, bildraum_xmax, bildraum_ymin, bildraum_ymax);
  cspace(bildraum_xmin, bildraum_xmax, bildraum_ymin, bildraum_ymax);
  map(weltfenster_x1, weltfenster_x2, weltfenster_y1, weltfenster_y2);
}

void tdateinamenlegende::paint() {
  if (keineaktionfuermich()) return;
  rahmenpaint(mitrahmen == 5);
}

bool tdateinamenlegende::keineaktionfuermich() {
  // With neither a data set name nor a file name to show, the box would be empty, so it is not
  // drawn or found.
  return boollegende == 6 || (datensatzbezeichnung.empty() && dateinamenart == 0);
}

namespace {

// The hit test of a box under a page mapping: the frame of its last paint.
bool getroffen(tdateinamenlegende& l, int32_t xmo, int32_t ymo, double pxa, double pxb, double pya, double pyb,
               double wxa, double wxb, double wya, double wyb, double& x, double& y) {
  // Turns the mouse position into sheet millimetres, then compares with the frame. The edge itself
  // does not count as inside.
  legendenpunkt(l, xmo, ymo, pxa, pxb, pya, pyb, wxa, wxb, wya, wyb, x, y);
  return l.xllegende < x && x < l.xrlegende && l.yulegende < y && y < l.yolegende;
}

}  // namespace

bool tdateinamenlegende::finden(int32_t xmo, int32_t ymo) {
  // A hidden box is not opened by a click at the place it had.
  if (boollegende == 6 || keineaktionfuermich()) return false;
  double x = 0, y = 0;
  // The mapping is that of the whole page; bildraum_xmax * blatthoehe gives back the sheet width,
  // 0.707 * 297 = 210.
  if (!getroffen(*this, xmo, ymo, 0, bildraum_xmax, 0, 1, 0, bildraum_xmax * blatthoehe, 0, blatthoehe, x, y))
    return false;
  legendeoeffnen([this] { return defmitdia(); });
  return true;
}

void tdateinamenlegende::findenfuerverschieben(int32_t& itab, double& x1, double& y1, double& dx, double& dy,
                                               double& dxdelta, double& dydelta, int32_t xmo, int32_t ymo,
                                               double nxpa, double nxpb, double nypa, double nypb, double nxma,
                                               double nxmb, double nyma, double nymb) {
  // itab is the answer: 0 for no hit, with the other results untouched, 1 for a hit.
  itab = 0;
  if (boollegende == 6 || keineaktionfuermich()) return;
  double x = 0, y = 0;
  if (!getroffen(*this, xmo, ymo, nxpa, nxpb, nypa, nypb, nxma, nxmb, nyma, nymb, x, y)) return;
  x1 = x;
  y1 = y;
  // The way from the mouse point to the lower left corner of the frame, so the box can follow the
  // mouse without jumping. dx and dy are its size.
  dxdelta = xllegende - x1;
  dydelta = yulegende - y1;
  dx = xrlegende - xllegende;
  dy = yolegende - yulegende;
  itab = 1;
}

// The reverse step: from the new lower left corner of the frame to the text origin. With ny = 100,
// a frame 50 high and legrandoben = 5 the origin comes to 145 and the top edge to 150.
void tdateinamenlegende::xysetzen(double nx, double ny) {
  xleg = nx - legrandlinks;
  yleg = std::fabs(yolegende - yulegende) + ny - legrandoben;
}

bool tdateinamenlegende::defmitdia() {
  tdiavemo& d = *mydiavemo;
  while (true) {
    const bool an = boollegende != 6;
    d.init(blattfenster, "Dateiname", 0);
    const int32_t nleg = d.add(0, 0, "Legende eintragen", an ? 5 : 6, 0);
    // Ties a field to the switch "Legende eintragen", so that it can be used only while the box is
    // shown.
    auto schalten = [&](int32_t n) {
      d.setzeswapaktiv(n, nleg, an);
      return n;
    };
    schalten(d.add(0, 32, "x [mm]:", 1, 0));
    const int32_t nx = schalten(d.add(150, 32, reellzahltext(10, 3, xleg), 3, 1));
    schalten(d.add(0, 60, "y [mm]:", 1, 0));
    const int32_t ny = schalten(d.add(150, 60, reellzahltext(10, 3, yleg), 3, 1));
    schalten(d.add(0, 88, "Schriftgröße [mm]:", 1, 0));
    // The dialog shows a tenth of the stored size: 25 appears as 2.5 and is multiplied by 10 again
    // on reading.
    const int32_t nm = schalten(d.add(150, 88, reellzahltext(5, 1, imag_leg * 0.1), 3, 1));
    const int32_t nrahmen = schalten(d.add(0, 116, "mit Rahmen", mitrahmen == 5 ? 5 : 6, 0));
    const int32_t nohne = schalten(d.add(0, 176, "ohne", dateinamenart == 0 ? 5 : 6, 0));
    const int32_t nkurz = schalten(d.add(80, 176, "kurz", dateinamenart == 1 ? 5 : 6, 0));
    const int32_t nlang = schalten(d.add(160, 176, "lang", dateinamenart == 2 ? 5 : 6, 0));
    d.nureiner(1, 1, nohne, nlang);
    d.addumrahmung(0, 176, 30, 176, "Dateiname eintragen", 0);
    const int32_t nok = d.add(0, 231, "OK         ", 8, 0);
    const int32_t nabbruch = d.add(150, 231, "Abbruch    ", 7, 0);
    const int32_t n = d.doit(false);
    // Cancelling or closing drops the input of this round only; values taken over in an earlier
    // round stay.
    if (n == nabbruch || n < 1) return false;

    boollegende = d.getbool56(nleg);
    // When the box is switched off its other values are kept, so switching it on again brings back
    // the old layout.
    if (boollegende == 5) {
      d.getdoub(nx, xleg);
      d.getdoub(ny, yleg);
      double m = imag_leg * 0.1;
      d.getdoub(nm, m);
      imag_leg = m * 10;
      mitrahmen = d.getbool56(nrahmen);
      anzzeilen = std::max(anzzeilen, 5);
      dateinamenart = d.getbool(nkurz) ? 1 : d.getbool(nlang) ? 2 : 0;
    }
    geaendert = 1;
    // Any other button that ends the dialog takes the values over and shows the dialog again with
    // them.
    if (n == nok) return true;
  }
}

// The common dialog of the boxes with a heading. The heading is passed by reference because the
// member design box keeps two of them and chooses by pile type; mitnorm adds the two switches
// needed by the input data only.
bool tdateinamenlegende::legendendialog(const std::string& titel, std::string& heading, int32_t mindestzeilen,
                                        bool mitnorm) {
  tdiavemo& d = *mydiavemo;
  while (true) {
    const bool an = boollegende != 6;
    d.init(blattfenster, titel, 0);
    const int32_t nleg = d.add(0, 0, "Legende eintragen", an ? 5 : 6, 0);
    auto schalten = [&](int32_t n) {
      d.setzeswapaktiv(n, nleg, an);
      return n;
    };
    schalten(d.add(0, 32, "Überschrift:", 1, 0));
    const int32_t nue = schalten(d.addlang(0, 60, heading, 4, 30, 100, 1));
    schalten(d.add(0, 88, "x [mm]:", 1, 0));
    const int32_t nx = schalten(d.add(150, 88, reellzahltext(10, 3, xleg), 3, 1));
    schalten(d.add(0, 116, "y [mm]:", 1, 0));
    const int32_t ny = schalten(d.add(150, 116, reellzahltext(10, 3, yleg), 3, 1));
    schalten(d.add(0, 144, "Schriftgröße [mm]:", 1, 0));
    const int32_t nm = schalten(d.add(150, 144, reellzahltext(5, 1, imag_leg * 0.1), 3, 1));
    schalten(d.add(0, 172, "max. Anzahl Zeilen", 1, 0));
    const int32_t nz = schalten(d.add(150, 172, ganzzahltext(anzzeilen, 2), 2, 1));
    int32_t nprog = 0, nnorm = 0;
    if (mitnorm) {
      nprog = schalten(d.add(0, 200, "Programmname und Version eintragen", programmnameeintragen == 5 ? 5 : 6, 0));
      nnorm = schalten(d.add(0, 228, "Norm eintragen", normeintragen == 5 ? 5 : 6, 0));
    }
    const int32_t yk = mitnorm ? 264 : 208;
    const int32_t nok = d.add(0, yk, "OK         ", 8, 0);
    const int32_t nabbruch = d.add(150, yk, "Abbruch    ", 7, 0);
    const int32_t n = d.doit(false);
    if (n == nabbruch || n < 1) return false;

    boollegende = d.getbool56(nleg);
    if (boollegende == 5) {
      heading = d.gettxt(nue);
      d.getdoub(nx, xleg);
      d.getdoub(ny, yleg);
      double m = imag_leg * 0.1;
      d.getdoub(nm, m);
      imag_leg = m * 10;
      d.getint(nz, anzzeilen);
      // Each box names its own lower limit of rows per column.
      anzzeilen = std::max(anzzeilen, mindestzeilen);
      if (mitnorm) {
        normeintragen = d.getbool56(nnorm);
        programmnameeintragen = d.getbool56(nprog);
      }
    }
    geaendert = 1;
    if (n == nok) return true;
  }
}

namespace {

// The eight layout lines of a box; the dialog takes any number for position
// and size, the file keeps them on a sheet of at most 100 m.
struct tlayout {
  std::string ueberschrift;
  double imag_leg = 0, xleg = 0, yleg = 0;
  int32_t boollegende = 5, anzzeilen = 1, mitrahmen = 5, dateinamenart = 0;

  // Used for writing and reading alike, so the order of the calls is the file format.
  tfelder felder() {
    tfelder t;
    t.text(ueberschrift, "Überschrift")
        .reell(imag_leg, "Schriftgröße", 0.0, blattgrenze)
        .schalter(boollegende, "Legende eintragen")
        .reell(xleg, "x", -blattgrenze, blattgrenze)
        .reell(yleg, "y", -blattgrenze, blattgrenze)
        .ganz(anzzeilen, "Anzahl der Zeilen", 1, 1000)
        .schalter(mitrahmen, "mit Rahmen")
        .ganz(dateinamenart, "Art des Dateinamens", 0, 2);
    return t;
  }
};

tlayout layout(const tdateinamenlegende& l) {
  // dateinamenart is the global, so every box writes the same value into its block. When several
  // blocks are put in place, the last one decides.
  return {l.ueberschrift, l.imag_leg, l.xleg, l.yleg, l.boollegende, l.anzzeilen, l.mitrahmen, dateinamenart};
}

}  // namespace

void tdateinamenlegende::save(plat::TextFile& f) { layout(*this).felder().schreiben(f); }

std::function<void()> tdateinamenlegende::laden(plat::TextFile& f) {
  // Starts from the present layout and reads into a copy. The returned function holds the copy by
  // value but the box by pointer, so the box must still exist when it is called.
  tlayout n = layout(*this);
  n.felder().lesen(f);
  return [this, n] {
    ueberschrift = n.ueberschrift;
    imag_leg = n.imag_leg;
    boollegende = n.boollegende;
    xleg = n.xleg;
    yleg = n.yleg;
    anzzeilen = n.anzzeilen;
    mitrahmen = n.mitrahmen;
    dateinamenart = n.dateinamenart;
  };
}

// Reads and applies in one go; if reading raises, the second call is not reached and the layout
// stays.
void tdateinamenlegende::load(plat::TextFile& f) { laden(f)(); }

// ---------------------------------------------------------------- text boxes

tkastenlegende::tkastenlegende(const Vorgaben& v) : vorgaben(v) { null(); }

// Puts the box's own defaults over the general ones. The heading is translated here, once; a box
// without a default heading starts with an empty one.
void tkastenlegende::null() {
  grundwerte();
  ort(vorgaben.platz);
  anzzeilen = vorgaben.zeilen;
  ueberschrift = vorgaben.ueberschrift ? tr(vorgaben.ueberschrift) : std::string();
}

bool tkastenlegende::keineaktionfuermich() { return boollegende == 6; }

void tkastenlegende::paint() {
  // The second test is needed for boxes whose own keineaktionfuermich does not look at the switch.
  // The outline is drawn here regardless of mitrahmen.
  if (keineaktionfuermich() || boollegende == 6) return;
  rahmenpaint(true);
}

// ---------------------------------------------------------------- results

tergebnislegende::tergebnislegende() : tkastenlegende({tlegendenplatz::ergebnisse, 20, "Ergebnisse:"}) {}

void tergebnislegende::zeilen() {
  schreibezeile(0, ueberschrift);
  // Without results only the heading remains, so the box keeps its place on the sheet.
  if (berechnet == 0 || !mylaermwand) return;
  const tlaermwand& w = *mylaermwand;
  // Rows with control codes need mode 1; mode 0 would print the codes as text.
  schreibezeile(1, tr("Gleitflächenwinkel") + " \\2J\\e [°]: " + z(w.theta, 2));
  schreibezeile(0, tr("Fugenlänge l [m]: ") + z(w.fugenlaenge, 2));
  schreibezeile(0, tr("Fläche A [m²]: ") + z(w.flaeche, 2));
  if (w.mitkorrektur == 5 && w.korrektur_reib != 1 && w.korrektur_kkoh != 1) {
    schreibezeile(0, "Erdwiderstand korrigiert");
    schreibezeile(0, "Reibung: " + z(w.korrektur_reib, 3));
    if (w.kohaesion != 0) schreibezeile(0, "Kohäsion: " + z(w.korrektur_kkoh, 3));
  }
  if (w.mitkorrektur == 5 && !erdwiderstandskorrektur_anwendbar(w, static_cast<double>(w.boeschungsneigung)))
    schreibezeile(0, tr(korrektur_nichtangewendet));
  schreibezeile(1, tr("Erdwiderstand") + " E\\tph,d\\e / E\\tph,k\\e [kN]: " + z(w.eph_d, 1) + " / " + z(w.eph_k, 1));
  // The angle is in degrees and std::tan needs radians. The vertical part is then tan(delta) times
  // the horizontal one: 30° and 100 kN give 57.7 kN.
  const long double delta = w.wandreibungswinkel() * std::numbers::pi_v<long double> / 180;
  schreibezeile(1, tr("Erdwiderstand") + " E\\tpv,k\\e [kN]: " + z(std::tan(delta) * w.eph_k, 1));
  schreibezeile(1, tr("Gleichgewichtskraft") + " E\\tph2,d\\e /  E\\tph2,k\\e [kN]: " + z(w.eph2_d, 1) + " / " +
                       z(w.eph2_k, 1));
  schreibezeile(1, "\\2D\\et " + tr("für Summe H [m]: ") + z(w.deltatief, 2));
  schreibezeile(0, tr("Drehpunkttiefe [m]: ") + z(w.tief, 2));
  if (teilsicherheitskonzept == 5)
    schreibezeile(1, tr("Moment") + " M\\td\\e [kN·m]: " + z(w.max_moment, 1));
  else
    schreibezeile(0, tr("max. Moment") + " M [kN·m]: " + z(w.max_moment, 1));
  schreibezeile(0, tr("in einer Tiefe von") + " [m]: " + z(w.x0, 2));
  // The pile length is the depth of the pivot plus the addition for the sum of H: 3.20 + 0.64 =
  // 3.84 m.
  schreibezeile(0, tr("Erforderliche Pfahllänge [m]: ") + z(w.tief + w.deltatief, 2));
}

bool tergebnislegende::defmitdia() { return legendendialog("Ergebnisse", ueberschrift, 2, false); }

// ---------------------------------------------------------------- input data

teingabedaten::teingabedaten() : tkastenlegende({tlegendenplatz::eingabedaten, 14, "Eingabedaten:"}) {}

void teingabedaten::zeilen() {
  if (programmnameeintragen == 5) schreibezeile(0, versionstext);
  schreibezeile(0, ueberschrift);
  if (!mylaermwand) return;
  const tlaermwand& w = *mylaermwand;
  const bool teil = teilsicherheitskonzept == 5;
  if (normeintragen == 5) {
    // The safety concept decides first: with global safety ec7 has no influence on the name of the
    // standard.
    std::string norm = !teil ? tr("DIN 1054 (alt)") : ec7 == 5 ? std::string("EC 7") : tr("DIN 1054:2005");
    schreibezeile(0, tr("Norm:") + "  " + norm);
  }
  schreibezeile(0, w.mitseiten == 5 ? tr("mit Seitenkräften") : tr("ohne Seitenkräfte"));
  schreibezeile(1, tr("Böschungsneigung") + " \\2b\\e [°]: " + z(w.boeschungsneigung, 2));
  schreibezeile(1, tr("Reibungswinkel") + " \\2j\\e [°]: " + z(w.reibungswinkel, 2));
  schreibezeile(0, tr("Kohäsion") + " c [kN/m²]: " + z(w.kohaesion, 2));
  if (!teil) schreibezeile(0, tr("Faktor Kohäsion [-]: ") + z(w.faktorkohaesion, 2));
  schreibezeile(1, tr("Wichte") + " \\2g\\e [kN/m³]: " + z(w.wichtedesbodens, 2));
  schreibezeile(1, tr("Wandreibungswinkel") + " \\2d\\e [°]: " + z(w.wandreibungswinkel(), 1));
  if (pfahlart == 5) {
    schreibezeile(0, tr("D Bohrpfahl [m]: ") + z(w.pfahlbreite, 3));
  } else if (mybodin_en1993) {
    const rbohltraeger_1993& p = mybodin_en1993->aktbohltraeger_1993;
    // Both widths are compared as texts with three decimals, so a difference that would not show
    // does not bring up the extra row. The profile is in millimetres: 300 becomes 0.300.
    const std::string profilbreite = z(p.breite_bohle / 1000, 3), rechenbreite = z(w.pfahlbreite, 3);
    schreibezeile(0, p.name + " (b = " + profilbreite + " m)");
    // The earth resistance comes from the system width; a kept profile of
    // another width must not pass for the one the results were computed with.
    if (rechenbreite != profilbreite) schreibezeile(0, tr("Berechnung mit") + " b = " + rechenbreite + " m");
  }
  if (teil) {
    // The factor for permanent loads appears only when a permanent moment or force was entered.
    if (w.moment_eingabe_staen != 0 || w.hkraft_eingabe_staen != 0)
      schreibezeile(1, "\\2g\\e\\tg\\e [-]: " + z(w.gamma_g, 2));
    schreibezeile(1, "\\2g\\e\\tq\\e [-]: " + z(w.gamma_q, 2));
    schreibezeile(1, "\\2g\\e\\tEp\\e [-]: " + z(w.eta_erdwider, 2));
  } else {
    schreibezeile(0, tr("Sicherheit [-]: ") + z(w.eta_erdwider, 2));
  }
  if (freieeingabe == 6 && modus_mebgs == 6) schreibezeile(0, w.getregelquerschnitttext());
  // A permanent share puts both values in one row, variable / permanent; without it the row names
  // the variable force alone.
  if (w.hkraft_eingabe_staen != 0)
    schreibezeile(1, "H\\tq,k\\e / H\\tg,k\\e [kN]: " + z(w.hkraft_eingabe_verke, 2) + " / " +
                         z(w.hkraft_eingabe_staen, 2));
  else
    schreibezeile(1, tr("Horizontalkraft") + " H\\tq,k\\e [kN]: " + z(w.hkraft_eingabe_verke, 2));
  if (w.moment_eingabe_staen != 0)
    schreibezeile(1, "M\\tq,k\\e / M\\tg,k\\e [kN·m]: " + z(w.moment_eingabe_verke, 2) + " / " +
                         z(w.moment_eingabe_staen, 2));
  else
    schreibezeile(1, tr("Moment") + " M\\tq,k\\e [kN·m]: " + z(w.moment_eingabe_verke, 2));
}

bool teingabedaten::defmitdia() { return legendendialog("Eingabedaten", ueberschrift, 1, true); }

// ---------------------------------------------------------------- Summe V

tsummevlegende::tsummevlegende() : tkastenlegende({tlegendenplatz::summev, 25, "Nachweise Summe V"}) {}

// This box is never painted, found by a click or counted as an obstacle. Its layout still passes
// through the files, which keeps their order of lines.
bool tsummevlegende::keineaktionfuermich() { return true; }

void tsummevlegende::paint() {}

bool tsummevlegende::defmitdia() { return legendendialog("Nachweis Summe V", ueberschrift, 2, false); }

// ---------------------------------------------------------------- member design

tstahlbetonlegende::tstahlbetonlegende() : tkastenlegende({tlegendenplatz::bemessung, 13, nullptr}) { null(); }

void tstahlbetonlegende::null() {
  // The base constructor runs only its own null(), as the derived part does not exist yet. The
  // constructor of this class therefore calls null() again to set the two headings.
  tkastenlegende::null();
  ueberschrift_beton = tr("Nachweis Beton");
  ueberschrift_stahl = tr("Nachweis Stahl");
}

bool tstahlbetonlegende::keineaktionfuermich() {
  // No member design is shown with global safety. The switch of the box is not tested here; paint,
  // finden and gezeigt do that themselves.
  if (teilsicherheitskonzept == 6) return true;
  if (pfahlart == 5) return !mydin1054_neu || mydin1054_neu->getanzzeilen() == 0;
  return !mybodin_en1993 || mybodin_en1993->getanztextzeilen() == 0;
}

void tstahlbetonlegende::schreibeformatzeile(const std::string& s, int32_t uebersetzen) {
  if (leer(s)) return;
  schreibezeile(1, uebersetzen == 1 ? tr(s) : s);
}

void tstahlbetonlegende::zeilen() {
  // Empty by default and then without a row; the heading the user edits is the one for the pile
  // type, written below.
  schreibezeile(0, ueberschrift);
  if (pfahlart == 5) {
    schreibezeile(0, ueberschrift_beton);
    // The concrete rows appear only after a calculation, unlike the steel rows in the other
    // branch.
    if (berechnet != 0 && bemessen == 5 && mydin1054_neu)
      for (int32_t i = 1, n = mydin1054_neu->getanzzeilen(); i <= n; ++i) schreibezeile(0, mydin1054_neu->gettext(i));
  } else {
    schreibezeile(0, ueberschrift_stahl);
    // The design of a profile other than the calculated one asks for a new
    // calculation; until the next calculation the box shows what the design
    // found, its failing line too.
    if (bemessen == 5 && mybodin_en1993)
      for (int32_t i = 1, n = mybodin_en1993->getanztextzeilen(); i <= n; ++i)
        schreibeformatzeile(mybodin_en1993->gettext(i, true), 1);
  }
}

bool tstahlbetonlegende::defmitdia() {
  if (pfahlart == 5) return legendendialog("Nachweis Beton", ueberschrift_beton, 2, false);
  return legendendialog("Nachweis Stahl", ueberschrift_stahl, 2, false);
}

// ---------------------------------------------------------------- wind

twindlegende::twindlegende() : tkastenlegende({tlegendenplatz::wind, 20, "Windlasten DIN EN 1991-1-4:2010-12"}) {}

// Wind loads belong to M DADA only. As in the member design box, the switch is left to the
// callers.
bool twindlegende::keineaktionfuermich() { return modus_mebgs == 6; }

void twindlegende::zeilen() {
  schreibezeile(0, ueberschrift);
  if (!mywinddruecke) return;
  for (int32_t i = 1, n = mywinddruecke->getanzahlergebnistexte(); i <= n; ++i)
    schreibezeile(1, mywinddruecke->getergebnistext(i));
}

bool twindlegende::defmitdia() { return legendendialog("Windlasten", ueberschrift, 2, false); }

// ---------------------------------------------------------------- creation

namespace {

// At its standard place the results box stands right of the input-data box,
// whose width follows the face its texts are drawn in: there it keeps a gap
// to that box's frame of this paint. A box the user placed stays put.
void ergebnisseneben() {
  tergebnislegende& e = *myergebnislegende;
  teingabedaten& d = *myeingabedaten;
  // The move holds for this paint alone. If it stayed in xleg, the box would no longer count as
  // standing at its standard place and the moved position would be saved.
  const double x = e.xleg;
  if (ergebnisseamplatz() && d.xrlegende > d.xllegende) {
    // The distance from the frame's left edge to the text origin. Before the first paint it is
    // unknown and 3 mm are assumed.
    const double rand = e.legrandlinks < 0 ? -e.legrandlinks : 3.0;
    // A box fitted to it has come within rounding of the gap.
    if (d.xrlegende + kastenabstand + rand > e.xleg + 1e-6) {
      // With the input data ending at 100 and a margin of 3 the text starts at 105 and the frame
      // at 102, 2 mm away.
      e.xleg = d.xrlegende + kastenabstand + rand;
      ergebnisseausgewichen = true;
    }
  }
  e.paint();
  e.xleg = x;
  ergebnisseausgewichen = false;
}

}  // namespace

void legendenanlegen() {
  // Boxes of an earlier call are removed first, so a second call neither leaks them nor leaves
  // hooks on them.
  legendenfreigeben();
  mysystemlegende = new tsystemlegende();
  mydateinamenlegende = new tdateinamenlegende();
  myergebnislegende = new tergebnislegende();
  myeingabedaten = new teingabedaten();
  mysummevlegende = new tsummevlegende();
  mystahlbetonlegende = new tstahlbetonlegende();
  mywindlegende = new twindlegende();

  // The hooks capture nothing and read the global pointers at each call, so they may only be set
  // while the boxes exist.
  blatthooks.windlegende = [] { mywindlegende->paint(); };
  blatthooks.stahlbetonlegende = [] { mystahlbetonlegende->paint(); };
  blatthooks.summevlegende = [] { mysummevlegende->paint(); };
  blatthooks.systemlegende_neu = [] { mysystemlegende->paint_neu(); };
  blatthooks.systemlegende_alt = [] { mysystemlegende->paint_alt(); };
  blatthooks.dateinamenlegende = [] { mydateinamenlegende->paint(); };
  blatthooks.eingabedaten = [] { myeingabedaten->paint(); };
  blatthooks.ergebnislegende = [] { ergebnisseneben(); };

  auto& b = einstellungsbloecke;
  // The slots are plain function pointers, which is why these functions have no capture and reach
  // the box through its global.
  b[eb_ergebnislegende] = {[](plat::TextFile& f) { myergebnislegende->save(f); },
                           [](plat::TextFile& f) { return myergebnislegende->laden(f); }};
  b[eb_eingabedaten] = {[](plat::TextFile& f) { myeingabedaten->save(f); },
                        [](plat::TextFile& f) { return myeingabedaten->laden(f); }};
  b[eb_summevlegende] = {[](plat::TextFile& f) { mysummevlegende->save(f); },
                         [](plat::TextFile& f) { return mysummevlegende->laden(f); }};
  b[eb_stahlbetonlegende] = {[](plat::TextFile& f) { mystahlbetonlegende->save(f); },
                             [](plat::TextFile& f) { return mystahlbetonlegende->laden(f); }};
  b[eb_windlegende] = {[](plat::TextFile& f) { mywindlegende->save(f); },
                       [](plat::TextFile& f) { return mywindlegende->laden(f); }};
  b[eb_systemlegende] = {[](plat::TextFile& f) { mysystemlegende->save(f); },
                         [](plat::TextFile& f) { return mysystemlegende->laden(f, 4); }};
  b[eb_dateinamenlegende] = {[](plat::TextFile& f) { mydateinamenlegende->save(f); },
                             [](plat::TextFile& f) { return mydateinamenlegende->laden(f); }};

  // These pointers lead into the system drawing object and must be cleared before it is deleted.
  systemfarben = {&mysystemlegende->bodenstift, &mysystemlegende->pfahlstift, &mysystemlegende->wandstift};
}

void legendenfreigeben() {
  // Everything that refers to the boxes is disconnected first, then they are deleted, so no paint
  // or save can reach a deleted box.
  blatthooks.windlegende = blatthooks.stahlbetonlegende = blatthooks.summevlegende = nullptr;
  blatthooks.systemlegende_neu = blatthooks.systemlegende_alt = nullptr;
  blatthooks.dateinamenlegende = blatthooks.eingabedaten = blatthooks.ergebnislegende = nullptr;
  einstellungsbloecke = {};
  systemfarben = {};
  delete mywindlegende;
  delete mystahlbetonlegende;
  delete mysummevlegende;
  delete myeingabedaten;
  delete myergebnislegende;
  delete mydateinamenlegende;
  delete mysystemlegende;
  // Needed for the next call: deleting a null pointer does nothing, deleting an old one a second
  // time would be an error.
  mywindlegende = nullptr;
  mystahlbetonlegende = nullptr;
  mysummevlegende = nullptr;
  myeingabedaten = nullptr;
  myergebnislegende = nullptr;
  mydateinamenlegende = nullptr;
  mysystemlegende = nullptr;
}
