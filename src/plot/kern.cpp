/*
 * Maps world coordinates through a picture space to kernel units and from there to screen pixels,
 * printer pixels or file coordinates, and draws lines, frames and filled polygons. grinit must run
 * first: it picks the device and its unit factor, then sets default windows, pen and position. map
 * and pspace together determine the scale; positn and join move a current point through it, and
 * geraetlinie sends each resulting segment to the device. Nearly all state lives in one global
 * kernel record, so a call affects everything drawn after it. Connected screen segments may be
 * held back and drawn as one polyline, which is why clipping and filling first flush them.
 */
#include "plot/kern.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/dc.h"
#include "platform/system.h"
#include "plot/ausgabegeraet.h"
#include "plot/dateigeraete.h"
#include "plot/geraetestift.h"
#include "plot/schraffghost.h"
#include "plot/texte.h"
#include "util/geometrie.h"
#include "util/runden.h"
#include "util/schriftslots.h"
#include "util/stifte.h"
#include "util/systemabfragen.h"
#include "util/zahltext.h"

tkernzustand kernzustand;

namespace {

tkernzustand& k = kernzustand;
bool schriftenerzeugt = false;

bool istgeraet(int32_t g) { return k.ausgabegeraet == g; }
bool stapel() { return istgeraet(geraet_stapel); }

bool dxfbereit() {
  const tausgabegeraet* g = ausgabegeraet(geraet_dxf);
  return g && g->bereit();
}

// Kernel units per world unit: a picture 1000 to 11000 showing world 0 to 50 gives 200. A world
// window without extent gives 0, which puts every point on the picture's corner. It must be called
// whenever either window changes.
void weltmassstabneu() {
  k.weltmassstab.x = static_cast<double>(
      teilesicher(static_cast<long double>(k.bildfenster.x2) - k.bildfenster.x1,
                  static_cast<long double>(k.weltfenster.x2) - k.weltfenster.x1, 0.0L));
  k.weltmassstab.y = static_cast<double>(
      teilesicher(static_cast<long double>(k.bildfenster.y2) - k.bildfenster.y1,
                  static_cast<long double>(k.weltfenster.y2) - k.weltfenster.y1, 0.0L));
}

// Linear mapping: with scale 200 and corner 1000, world 25 above a window start of 0 becomes 6000.
// The axis kinds that addpoly applies are not considered here.
long double kernx(double wx) {
  return (static_cast<long double>(wx) - k.weltfenster.x1) * k.weltmassstab.x + k.bildfenster.x1;
}
long double kerny(double wy) {
  return (static_cast<long double>(wy) - k.weltfenster.y1) * k.weltmassstab.y + k.bildfenster.y1;
}

// The member order changes: windows hold x1, y1, x2, y2, bounds hold both x limits and then both y
// limits.
KBounds sortiert(const KWindow& w) {
  return {std::min(w.x1, w.x2), std::max(w.x1, w.x2), std::min(w.y1, w.y2), std::max(w.y1, w.y2)};
}

// The pixel rectangle of a space given in picture-space units (x already
// times the printer's aspect ratio), clamped to the device.
KDevRect geraetrechteck(double x1, double x2, double y1, double y2) {
  int32_t links, rechts, oben, unten, bmax, hmax;
  if (istgeraet(geraet_drucker)) {
    long double e = k.einheitenfaktor;
    // Printer kernel units are already pixels, so the page offset and the flip of y remain. Each
    // edge moves one pixel outwards.
    links = rundegeklemmt(rundegeklemmt(e * x1) - static_cast<long double>(k.druckversatzpx.x) - 1);
    rechts = rundegeklemmt(rundegeklemmt(e * x2) - static_cast<long double>(k.druckversatzpx.x) + 1);
    oben = rundegeklemmt(static_cast<long double>(k.druckerhoehepx) - rundegeklemmt(e * y2) + k.druckversatzpx.y - 1);
    unten = rundegeklemmt(static_cast<long double>(k.druckerhoehepx) - rundegeklemmt(e * y1) + k.druckversatzpx.y + 1);
    bmax = k.druckerbreitepx;
    hmax = k.druckerhoehepx;
  } else {
    long double f = static_cast<long double>(k.blattfaktor) * 12768.0L * k.kehrteiler;
    auto px = [&](double x) {
      return rundegeklemmt(rundegeklemmt(x * f) - (static_cast<long double>(scrolloffsetx) - clientlinks));
    };
    auto py = [&](double y) {
      return rundegeklemmt(static_cast<long double>(clienthoehe) - rundegeklemmt(y * f) +
                           (static_cast<long double>(scrolloffsety) - clientoben));
    };
    links = px(x1);
    rechts = px(x2);
    // Device y grows downwards, so the upper picture edge y2 gives the top.
    oben = py(y2);
    unten = py(y1);
    // A metafile of a marked area may be wider than the window, and lower.
    bmax = metafileaktiv ? rundegeklemmt(static_cast<long double>(clientbreite) * k.metafilefaktor) : clientbreite;
    hmax = metafileaktiv ? aufnahmehoehe() : clienthoehe;
  }
  bmax = std::max(bmax, 0);
  hmax = std::max(hmax, 0);
  links = std::clamp(links, 0, bmax);
  rechts = std::clamp(rechts, 0, bmax);
  oben = std::clamp(oben, 0, hmax);
  unten = std::clamp(unten, 0, hmax);
  // Both edge pixels count: 10 to 20 is 11 wide. A space wholly outside has both edges clamped to
  // one value and still yields a width of 1.
  return {std::min(links, rechts), std::abs(rechts - links) + 1, std::min(oben, unten), std::abs(unten - oben) + 1};
}

void clipinnenneu() {
  const KDevRect& c = k.clipgeraetrechteck;
  const KDevRect& b = k.bildgeraetrechteck;
  // The sums are 64-bit so that position plus extent cannot overflow. pspace and cspace both call
  // this, because either rectangle may have changed.
  k.clipinnen = c.x >= b.x && int64_t(c.x) + c.breite <= int64_t(b.x) + b.breite && c.y >= b.y &&
                int64_t(c.y) + c.hoehe <= int64_t(b.y) + b.hoehe;
}

// Forgets the collected polygon and its flag; the clip region of the device itself is not touched.
void klippolygonleeren() {
  myschraffghost.init();
  k.ohnepolyclip = 1;
}

}  // namespace

int32_t aufnahmehoehe() {
  const int32_t h = k.aufnahmehoehepx;
  // A recording height of 0, or one not below the window's, counts as the full client height.
  return h > 0 && h < clienthoehe ? h : clienthoehe;
}

namespace {

// Half the current pen's width in device pixels, rounded up: a line of it
// whose centre lies this far inside an edge lies whole on that side.
int32_t halberstift() { return std::max<int32_t>(1, (int64_t(k.stiftbreitepx) + 1) / 2); }

// Kernel units to screen pixels (the formula of the device segments).
bool bildschirmpunkt(long double x, long double y, int32_t& px, int32_t& py) {
  int32_t sx = 0, sy = 0;
  // On overflow the result is false and the output pixels keep their old values.
  if (!rundeint32(x * k.kehrteiler, sx) || !rundeint32(y * k.kehrteiler, sy)) return false;
  int64_t ex = int64_t(sx) - scrolloffsetx + clientlinks;
  int64_t ey = int64_t(clienthoehe) - sy + scrolloffsety - clientoben;
  // A thin line on the marked area's edge goes onto the recorded picture's
  // outer pixels rather than just beyond them; a line wide enough to reach
  // inside from where it is keeps its place, and the picture holds the part
  // of it that the mark holds.
  if (const int64_t u = k.aufnahmeueberhangpx; metafileaktiv && u > 0) {
    const int64_t h = halberstift();
    const int64_t rechts = int64_t(rundegeklemmt(static_cast<long double>(clientbreite) * k.metafilefaktor)) - 1;
    const int64_t unten = int64_t(aufnahmehoehe()) - 1;
    // With a pen 5 wide h is 3. With an overhang of 4, columns -4 and -3 move to 0, -2 stays
    // because the pen already reaches inside, and -5 stays outside.
    if (ex <= -h && ex >= -u) ex = 0;
    if (ex >= rechts + h && ex <= rechts + u) ex = std::max<int64_t>(rechts, 0);
    if (ey <= -h && ey >= -u) ey = 0;
    if (ey >= unten + h && ey <= unten + u) ey = std::max<int64_t>(unten, 0);
  }
  if (ex < INT32_MIN || ex > INT32_MAX || ey < INT32_MIN || ey > INT32_MAX) return false;
  px = static_cast<int32_t>(ex);
  py = static_cast<int32_t>(ey);
  return true;
}

bool druckerpunkt(long double x, long double y, int32_t& px, int32_t& py) {
  long double ex = x - k.druckversatzpx.x + 1;
  long double ey = static_cast<long double>(k.druckerhoehepx) - y + k.druckversatzpx.y - 1;
  // The picture's edges go half the pen inside the edges of the pages that
  // hold them (its left and bottom on the first column and row, its far edge
  // on a page that ends it), so that a line along each of the four lies as
  // whole on the paper as the others at every zoom and resolution. On the
  // far edges this also takes in the paper's rounding (the overhang); points
  // that only meet another page's edge stay where they are.
  const long double s = halberstift();
  const long double breite = k.druckerbreitepx, hoehe = k.druckerhoehepx;
  if (k.druckversatzpx.x == 0 && ex < s && ex > -s) ex = s;
  // On a page 1000 wide with s = 3 and an overhang of 2, positions above 997 and up to 1001 all go
  // to 997.
  if (k.druckueberhangpx.x > 0 && ex > breite - s && ex <= breite - 1 + k.druckueberhangpx.x) ex = breite - s;
  if (k.druckversatzpx.y == 0 && ey > hoehe - s && ey < hoehe + s) ey = hoehe - s;
  if (k.druckueberhangpx.y > 0 && ey < s && ey >= -static_cast<long double>(k.druckueberhangpx.y)) ey = s;
  return rundeint32(ex, px) && rundeint32(ey, py);
}

// The first pixel row and column a clip region may take: the printer's page
// and a recording begin at 0, the screen keeps its first pixel free.
int32_t ersterclippixel() { return istgeraet(geraet_drucker) || metafileaktiv ? 0 : 1; }

// The open run of connected screen segments (points in pixels) while a
// KLinienzug lives.
struct Linienzug {
  // Nesting depth; at 0 segments are drawn at once.
  int32_t tiefe = 0;
  plat::Hdc dc = nullptr;
  // n connected segments need n + 1 points, so a valid run holds at least two.
  std::vector<plat::Point> punkte;
};
Linienzug lauf;

void linienzugzeichnen() {
  if (lauf.punkte.size() >= 2) plat::polyline(lauf.dc, lauf.punkte);
  lauf.punkte.clear();
}

bool clippolygonaktiv() { return k.ohnepolyclip == 0 && myschraffghost.getanz() >= 3; }

void strecke(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  // Where myverbinde returns true nothing more is drawn; otherwise the segment goes out in one
  // piece.
  if (!myschraffghost.myverbinde(x1, y1, x2, y2)) {
    plat::moveToEx(aktdc, x1, y1);
    plat::lineTo(aktdc, x2, y2);
  }
}

// Length factor and pen state of the next dash element.
double strichmusterschritt() {
  double f;
  bool unten;
  switch (k.strichelart) {
    case 1:
      unten = k.strichphase % 2 == 0;
      f = unten ? 1.3 : 0.7;
      break;
    case 2: {
      static constexpr double laengen[4] = {0.9, 0.5, 0.1, 0.5};
      int32_t p = k.strichphase % 4;
      f = laengen[p];
      unten = p % 2 == 0;
      break;
    }
    default:
      unten = k.strichphase % 2 == 0;
      f = unten ? 0.1 : 0.5;
      break;
  }
  k.stiftunten = unten ? 1 : 0;
  ++k.strichphase;
  // Wraps at 32766, which join allows for when it advances the counter by several periods.
  if (k.strichphase > 32765) k.strichphase = 0;
  return f;
}

void strichelungzuruecksetzen() {
  k.strichphase = 0;
  // 1.0 means that the next element is drawn at its full length.
  k.strichrest = 1.0;
  k.stiftunten = 1;
}

// Dash elements one join draws at most.
constexpr int64_t maxstrichelemente = 100000;

// The stretch [sein, saus] (distances from the start) of the segment that
// lies in the visible kernel box widened by rand; sein = saus = length when
// none does.
void sichtbarestrecke(long double x1, long double y1, long double x2, long double y2, long double rand,
                      long double& sein, long double& saus) {
  const KBounds b = sichtbarekernbox();
  const long double l = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
  long double t0 = 0, t1 = 1;
  auto kante = [&](long double p, long double q) {  // Liang-Barsky: p t <= q
    // Parallel to this edge there is no crossing; the segment is in or out as a whole.
    if (p == 0) return q >= 0;
    long double t = q / p;
    if (p < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    return t0 <= t1;
  };
  // Each call narrows [t0, t1]. A horizontal line from 0 to 1000 against a box of 200 to 500 with
  // rand 50 ends with 0.15 and 0.55, that is sein 150 and saus 550.
  bool drin = kante(-(x2 - x1), x1 - (b.xmin - rand)) && kante(x2 - x1, (b.xmax + rand) - x1) &&
              kante(-(y2 - y1), y1 - (b.ymin - rand)) && kante(y2 - y1, (b.ymax + rand) - y1);
  if (!drin) {
    // With sein at the full length, join treats the entire segment as lying before the visible
    // part and may step over it.
    sein = saus = l;
    return;
  }
  sein = t0 * l;
  saus = t1 * l;
}

void segmentmitbreite(long double x1, long double y1, long double x2, long double y2) {
  int32_t a = rundegeklemmt(x1), b = rundegeklemmt(y1), c = rundegeklemmt(x2), d = rundegeklemmt(y2);
  geraetlinie(a, b, c, d, k.bildgrenzen);
  // The parallel strokes start from the unrounded ends. The two file devices receive just the
  // centre stroke, since their records carry the pen width.
  if (k.strichzahl > 1 && !istgeraet(geraet_plotdatei) && !istgeraet(geraet_mincad))
    breitelinie(static_cast<double>(x1), static_cast<double>(y1), static_cast<double>(x2),
                static_cast<double>(y2), k.bildgrenzen);
}

}  // namespace

void grinit(const std::string& dateiname, int32_t geraet, bool flag, double bezugslaenge, double blattfaktor) {
  if (!schriftenerzeugt) {
    schriftenerzeugt = true;
    schriftslotserzeugen();
  }
  // Set first, because nearly everything called below branches on the device.
  k.ausgabegeraet = geraet;
  k.textboxmodus = 6;
  k.ohnedateiausgabe = 0;
  k.textplotaktiv = 0;
  schriftlaufweite = 1.0;
  klippolygonleeren();

  if (geraet == geraet_bildschirm) k.plottertextfaktor = 1.0;
  if (geraet == geraet_bildschirm || geraet == geraet_plotdatei || geraet == geraet_drucker ||
      geraet == geraet_mincad)
    plat::setBkMode(aktdc, plat::OPAQUE);
  // pspace and cspace multiply x by this ratio. The printer keeps the value it was given before
  // the call.
  if (geraet != geraet_drucker) k.druckerseitenverhaeltnis = 1.0;

  k.dateiname = dateiname;
  k.grinitflag = flag ? 1 : 0;
  k.bezugslaenge = bezugslaenge;
  k.blattfaktor = blattfaktor;
  k.achsenartx = k.achsenarty = 0;

  if (schriftlogfont[0]) setzeschriftslot(0, schriftlogfont[0]->lfFaceName, -1, 0);

  // Device set-up.
  k.druckversatzpx = {0, 0};
  long double standard = static_cast<long double>(blattfaktor) * 12768.0L;
  switch (geraet) {
    case geraet_bildschirm:
    case geraet_plotdatei:
    case geraet_stapel:
      k.einheitenfaktor = rundegeklemmt(standard);
      break;
    case geraet_dxf:
      // Without a ready DXF writer the unit factor of the previous device stays.
      if (dxfbereit()) k.einheitenfaktor = rundegeklemmt(static_cast<long double>(blattfaktor) * 14270.0L);
      break;
    case geraet_drucker:
      if (k.druckerhoehemm != 0)
        k.einheitenfaktor = rundegeklemmt(static_cast<long double>(k.druckerhoehepx) * k.druckmassstab *
                                          bezugslaenge * blattfaktor / k.druckerhoehemm);
      if (k.druckerbreitemm != 0 && k.druckerhoehemm != 0)
        k.druckversatzpx = {
            rundegeklemmt(static_cast<long double>(k.druckversatz.x) / k.druckerbreitemm * k.druckerbreitepx),
            rundegeklemmt(static_cast<long double>(k.druckversatz.y) / k.druckerhoehemm * k.druckerhoehepx)};
      break;
    case geraet_mincad:
      // Hundredths of a millimetre, which mincadx and mincady rely on when they multiply by 0.01.
      k.einheitenfaktor = rundegeklemmt(100.0L * blattfaktor * bezugslaenge);
      break;
    default:
      break;
  }
  // A zero unit factor would divide the picture away.
  if (k.einheitenfaktor == 0) k.einheitenfaktor = 1;
  if (geraet == geraet_dxf || geraet == geraet_plotdatei || geraet == geraet_stapel) sanduhr(1);
  // Needs the file name stored above and must precede any drawing, so that the file head comes
  // before the records.
  if (geraet == geraet_plotdatei) plotdateioeffnen();

  // The setters below write trace lines of their own, so this one has to come before them.
  if (geraet == geraet_stapel) stapelzeile("grinit", stapelreelle({bezugslaenge, blattfaktor}));

  setstrichelung(0, 5.0);
  k.ghostmodus = 0;
  setzezeichenmodus(1);

  k.bildschirmfaktor = static_cast<double>(teilesicher(standard, k.einheitenfaktor, 1.0L));
  k.grinitteiler = zoomteiler;
  // Pixels per kernel unit, or 1 with a zero zoom divider. pspace below turns its edges into
  // screen pixels with it, so it has to be set by then.
  k.kehrteiler = static_cast<double>(teilesicher(1.0L, zoomteiler, 1.0L));
  // pspace works out the scale before map has run, so a world window with extent must already
  // stand here.
  k.weltfenster = {0.0, 0.0, 1.0, 1.0};
  k.letzterendpunkt = {-32760, -32760};

  k.aktzeichensatz = 1;
  k.zeichengroesse = 1.0;
  k.mitwindowsschriften = 0;
  ctrmag(20.0);

  // The order matters: positn maps its point with the scale that pspace and map have just set.
  pspace(0.1, 0.95, 0.1, 0.95);
  map(0.0, 1.0, 0.0, 1.0);
  positn(-10.0, -10.0);
  cspace(0.0, 10.0, 0.0, 10.0);
  ctrori(0.0);
  newpene(1);
}

void map(double x1, double x2, double y1, double y2) {
  k.achsenartx = k.achsenarty = 0;
  // The arguments are kept as given, so getmap returns equal ends unchanged although the window is
  // widened below.
  k.mapwerte = {x1, x2, y1, y2};
  // Equal ends would leave no extent to divide by: 5 to 5 becomes 5 to 5.01.
  double ax2 = x1 == x2 ? x1 + 0.01 : x2;
  double ay2 = y1 == y2 ? y1 + 0.01 : y2;
  k.weltfenster = {x1, y1, ax2, ay2};
  weltmassstabneu();
  if (stapel()) stapelzeile("map", stapelreelle({x1, x2, y1, y2}));
}

void pspace(double x1, double x2, double y1, double y2) {
  k.pspacewerte = {x1, x2, y1, y2};
  // The aspect ratio applies to x alone; y is used as given.
  double sx1 = x1 * k.druckerseitenverhaeltnis, sx2 = x2 * k.druckerseitenverhaeltnis;
  double e = k.einheitenfaktor;
  k.bildfenster = {e * sx1, e * y1, e * sx2, e * y2};
  weltmassstabneu();
  // The batch trace has no device rectangle, so bildgrenzen and the clip stay as they were.
  if (stapel()) {
    stapelzeile("pspace", stapelreelle({x1, x2, y1, y2}));
    return;
  }
  k.bildgrenzen = sortiert(k.bildfenster);
  k.bildgeraetrechteck = geraetrechteck(sx1, sx2, y1, y2);
  // The picture space becomes the device's clip, and the polygon clip that it replaces is
  // forgotten right after.
  geraetclipsetzen(k.bildgeraetrechteck);
  klippolygonleeren();
  clipinnenneu();
}

// Runs the stored arguments through pspace again, so that the pixel rectangle follows scroll
// offsets and client sizes that have changed since.
void pspaceerneuern() {
  const KArgs w = k.pspacewerte;
  pspace(w.x1, w.x2, w.y1, w.y2);
  klippolygonleeren();
}

// Computes the clip space without putting it on the device; kernclipwiederherstellen does that.
// Unlike pspace, it updates its sorted bounds on the batch trace too.
void cspace(double x1, double x2, double y1, double y2) {
  k.cspacewerte = {x1, x2, y1, y2};
  double sx1 = x1 * k.druckerseitenverhaeltnis, sx2 = x2 * k.druckerseitenverhaeltnis;
  double e = k.einheitenfaktor;
  k.clipfenster = {e * sx1, e * y1, e * sx2, e * y2};
  k.clipgrenzen = sortiert(k.clipfenster);
  if (stapel()) {
    stapelzeile("cspace", stapelreelle({x1, x2, y1, y2}));
    return;
  }
  k.clipgeraetrechteck = geraetrechteck(sx1, sx2, y1, y2);
  const KDevRect& r = k.clipgeraetrechteck;
  int32_t oben = r.y, unten = rundegeklemmt(static_cast<long double>(r.y) + r.hoehe);
  if (oben > unten) std::swap(oben, unten);
  // Right and bottom are start plus extent, hence one past the last pixel.
  k.textclipbereich = {r.x, oben, rundegeklemmt(static_cast<long double>(r.x) + r.breite), unten};
  clipinnenneu();
}

void getpspace(double& x1, double& x2, double& y1, double& y2) {
  x1 = k.pspacewerte.x1;
  x2 = k.pspacewerte.x2;
  y1 = k.pspacewerte.y1;
  y2 = k.pspacewerte.y2;
}

void getcspace(double& x1, double& x2, double& y1, double& y2) {
  x1 = k.cspacewerte.x1;
  x2 = k.cspacewerte.x2;
  y1 = k.cspacewerte.y1;
  y2 = k.cspacewerte.y2;
}

void getmap(double& x1, double& x2, double& y1, double& y2) {
  x1 = k.mapwerte.x1;
  x2 = k.mapwerte.x2;
  y1 = k.mapwerte.y1;
  y2 = k.mapwerte.y2;
}

void getposition(double& x, double& y) {
  // With a picture space of no extent every world point maps to its corner.
  x = static_cast<double>(teilesicher(k.aktposition.x - k.bildfenster.x1, k.weltmassstab.x, 0.0L) +
                          k.weltfenster.x1);
  y = static_cast<double>(teilesicher(k.aktposition.y - k.bildfenster.y1, k.weltmassstab.y, 0.0L) +
                          k.weltfenster.y1);
}

void getmassstab(double& mx, double& my) {
  auto massstab = [](double w1, double w2, double p1, double p2, double& ziel) {
    long double nenner = (static_cast<long double>(p2) - p1) * k.blattfaktor * k.bezugslaenge;
    // Without extent the output argument keeps its value, so the caller should set it beforehand.
    if (nenner == 0.0L) return;
    // World units per metre of paper: 50 world units on half of a 200 mm reference cover 100 mm
    // and give 500. The sign of a reversed axis is dropped.
    long double m = std::abs((static_cast<long double>(w2) - w1) / nenner * 1000.0L);
    if (std::isfinite(m)) ziel = static_cast<double>(m);
  };
  massstab(k.mapwerte.x1, k.mapwerte.x2, k.pspacewerte.x1, k.pspacewerte.x2, mx);
  massstab(k.mapwerte.y1, k.mapwerte.y2, k.pspacewerte.y1, k.pspacewerte.y2, my);
}

static double pixelinwelt(long double p, double verg, double versatz, int32_t client, double p1, double p2,
                          double w1, double w2) {
  if (grundteiler == 0.0) return w1;
  long double l = static_cast<long double>(k.blattfaktor) * p1 * 12768.0L / grundteiler;
  long double r = static_cast<long double>(k.blattfaktor) * p2 * 12768.0L / grundteiler;
  // The share of the picture's width at which the pixel lies. If verg equals grundteiler and the
  // picture spans pixels 100 to 900, position 500 gives 0.5 and so the middle of the world window.
  // A picture without extent gives 0 and thus w1.
  long double anteil = teilesicher((p + versatz - client) * verg / grundteiler - l, r - l, 0.0L);
  return static_cast<double>(w1 + anteil * (static_cast<long double>(w2) - w1));
}

double pixelinweltx(int32_t px, double verg, double versatz) {
  return pixelinwelt(px, verg, versatz, clientlinks, k.pspacewerte.x1, k.pspacewerte.x2, k.weltfenster.x1,
                     k.weltfenster.x2);
}

double pixelinwelty(int32_t py, double verg, double versatz) {
  // Counted upwards from the bottom of the window, because world y grows upwards.
  return pixelinwelt(static_cast<long double>(clienthoehe) - py, verg, versatz, clientoben, k.pspacewerte.y1,
                     k.pspacewerte.y2, k.weltfenster.y1, k.weltfenster.y2);
}

KBounds sichtbarekernbox() {
  KBounds b = sortiert(k.bildfenster), c = sortiert(k.clipfenster);
  // The picture and clip spaces are joined, so that whatever either of them admits is covered.
  b = {std::min(b.xmin, c.xmin), std::max(b.xmax, c.xmax), std::min(b.ymin, c.ymin), std::max(b.ymax, c.ymax)};
  // A recording is not limited to the window, because it may be larger than the client area.
  if (istgeraet(geraet_bildschirm) && !metafileaktiv && clientbreite > 0 && clienthoehe > 0 && k.kehrteiler > 0) {
    // Screen pixels back to kernel units (the inverse of bildschirmpunkt).
    const double t = k.kehrteiler;
    const double x0 = (double(scrolloffsetx) - clientlinks) / t, x1 = (double(clientbreite) + scrolloffsetx - clientlinks) / t;
    const double y0 = (double(scrolloffsety) - clientoben) / t, y1 = (double(clienthoehe) + scrolloffsety - clientoben) / t;
    // One extra kernel unit on each side takes up rounding. A picture scrolled out of the window
    // can leave the lower bound above the upper one.
    b = {std::max(b.xmin, x0 - 1), std::min(b.xmax, x1 + 1), std::max(b.ymin, y0 - 1), std::min(b.ymax, y1 + 1)};
  }
  return b;
}

bool sichtbareweltbox(KBounds& w) {
  const double mx = k.weltmassstab.x, my = k.weltmassstab.y;
  // Zero or non-finite scales cannot be inverted; w is left untouched then.
  if (!(mx != 0) || !(my != 0) || !std::isfinite(mx) || !std::isfinite(my)) return false;
  const KBounds b = sichtbarekernbox();
  const double xa = (b.xmin - k.bildfenster.x1) / mx + k.weltfenster.x1;
  const double xb = (b.xmax - k.bildfenster.x1) / mx + k.weltfenster.x1;
  const double ya = (b.ymin - k.bildfenster.y1) / my + k.weltfenster.y1;
  const double yb = (b.ymax - k.bildfenster.y1) / my + k.weltfenster.y1;
  // A reversed axis has a negative scale and swaps the ends, so they are sorted again.
  w = {std::min(xa, xb), std::max(xa, xb), std::min(ya, yb), std::max(ya, yb)};
  return std::isfinite(w.xmin) && std::isfinite(w.xmax) && std::isfinite(w.ymin) && std::isfinite(w.ymax);
}

void positn(double x, double y) {
  // A new start begins the dash pattern afresh, whereas consecutive joins carry it on around
  // corners.
  strichelungzuruecksetzen();
  if (stapel()) stapelzeile("positn", stapelreelle({x, y}));
  k.aktposition = {kernx(x), kerny(y)};
  k.weltposition = {x, y};
}

void join(double x, double y) {
  if (stapel()) stapelzeile("join", stapelreelle({x, y}));
  // The start is mapped again from the world position, so a map or pspace between two joins moves
  // it along with the target.
  long double ax = kernx(k.weltposition.x), ay = kerny(k.weltposition.y);
  long double zx = kernx(x), zy = kerny(y);
  int32_t x1, y1, x2, y2;
  // All four coordinates must fit 32 bits, or the segment is not drawn. The current point still
  // moves on at the end.
  bool zeichnen = rundeint32(ax, x1) && rundeint32(ay, y1) && rundeint32(zx, x2) && rundeint32(zy, y2) &&
                  std::abs(ax) <= 2147483647.0L && std::abs(ay) <= 2147483647.0L &&
                  std::abs(zx) <= 2147483647.0L && std::abs(zy) <= 2147483647.0L;
  if (zeichnen && !stapel()) {
    if (k.strichelart == 0) {
      geraetlinie(x1, y1, x2, y2, k.bildgrenzen);
      if (k.strichzahl > 1 && !istgeraet(geraet_plotdatei) && !istgeraet(geraet_mincad))
        breitelinie(x1, y1, x2, y2, k.bildgrenzen);
    } else {
      // Pattern length in kernel units: 12768 / 200 * 5 is 319.2.
      long double d = teilesicher(k.einheitenfaktor, k.bezugslaenge, 0.0L) * k.musterlaenge;
      long double dx = static_cast<long double>(x2) - x1, dy = static_cast<long double>(y2) - y1;
      long double l = std::sqrt(dx * dx + dy * dy);
      if (l > 0 && d > 0) {
        // The step vector for one pattern length d; the dash factors are multiplied onto it.
        long double ux = d * dx / l, uy = d * dy / l;
        long double px = x1, py = y1, s = 0;
        // Outside the visible stretch whole pattern periods are stepped over
        // at once, so a line far longer than the device costs no more than
        // its visible part and the pattern stays where it would be.
        const int32_t glieder = k.strichelart == 2 ? 4 : 2;
        const long double periode = (k.strichelart == 1 || k.strichelart == 2 ? 2.0L : 0.6L) * d;
        long double sein = 0, saus = l;
        // The margin of two periods, plus the spread of parallel strokes, keeps dashes that reach
        // into the view from being stepped over.
        sichtbarestrecke(x1, y1, x2, y2, periode * 2 + 2 + k.strichzahl * (k.strichabstand / 1000.0L), sein, saus);
        int64_t elemente = 0;
        while (s < l) {
          // Skipping is possible at the start of a whole period with nothing owed from the last
          // join; anywhere else it would shift the pattern.
          if (k.strichrest == 1.0 && k.strichphase % glieder == 0 && (s < sein || s > saus)) {
            const long double ziel = s < sein ? sein : l;
            // The phase counter wraps at 32766, which is no whole number of periods.
            long double n = std::min(std::floor((ziel - s) / periode) - 1,
                                     std::floor(static_cast<long double>(32765 - k.strichphase) / glieder) - 1);
            if (n >= 1) {
              s += n * periode;
              px += n * periode / d * ux;
              py += n * periode / d * uy;
              k.strichphase += static_cast<int32_t>(n) * glieder;
              continue;
            }
          }
          // However the mapping came about, one join draws at most this many dashes.
          if (++elemente > maxstrichelemente) {
            strichelungzuruecksetzen();
            break;
          }
          long double f = strichmusterschritt();
          // strichrest shortens an element that a previous join has already begun.
          long double sx = f * ux * k.strichrest, sy = f * uy * k.strichrest;
          long double laenge = std::sqrt(sx * sx + sy * sy);
          if (!(laenge > 0)) break;
          s += laenge;
          if (s > l) {
            // The element reaches past the target: the rest is owed to the next join.
            sx = x2 - px;
            sy = y2 - py;
            // If 40 of an element's 100 units fit before the target, 0.6 is left. The phase then
            // steps back, so that the next join resumes the same element at that fraction.
            double rest = k.strichrest - static_cast<double>(std::sqrt(sx * sx + sy * sy) / (f * d));
            // A rest lost in rounding would stall the pattern on a zero-length element.
            if (rest > 1e-9) {
              k.strichrest = rest;
              k.strichphase = std::max(0, k.strichphase - 1);
            } else {
              k.strichrest = 1.0;
            }
          } else {
            k.strichrest = 1.0;
          }
          // Gaps advance the position without drawing.
          if (k.stiftunten) segmentmitbreite(px, py, px + sx, py + sy);
          px += sx;
          py += sy;
        }
      }
    }
  }
  // Moved even when nothing was drawn, so the next join starts from the requested point.
  k.weltposition = {x, y};
  k.aktposition = {zx, zy};
}

void geraetlinie(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const KBounds& grenzen) {
  switch (k.ausgabegeraet) {
    case geraet_bildschirm: {
      int32_t a, b, c, d;
      if (!bildschirmpunkt(x1, y1, a, b) || !bildschirmpunkt(x2, y2, c, d)) return;
      // A recording keeps a line whose pen reaches into the picture; the
      // picture's edges cut it.
      if (metafileaktiv) {
        const int32_t h = halberstift();
        // Clips to the picture grown by half the pen on each side and shortens the pixel ends in
        // place.
        if (!linieclippen(a, c, b, d, -h,
                          rundegeklemmt(static_cast<long double>(clientbreite) * k.metafilefaktor + h), -h,
                          rundegeklemmt(static_cast<long double>(aufnahmehoehe()) + h)))
          return;
      }
      // Ghost mode draws each segment twice and a clip polygon may split it, so neither can be
      // gathered into a polyline.
      if (lauf.tiefe > 0 && !k.ghostmodus && !clippolygonaktiv()) {
        // A segment that does not start at the run's last point, or belongs to another context,
        // closes the run and begins a new one.
        if (lauf.punkte.empty() || lauf.dc != aktdc || lauf.punkte.back().x != a || lauf.punkte.back().y != b) {
          linienzugzeichnen();
          lauf.dc = aktdc;
          lauf.punkte.push_back({a, b});
        }
        lauf.punkte.push_back({c, d});
        return;
      }
      // Waiting segments go first, so that the drawing order is that of the calls.
      linienzugzeichnen();
      strecke(a, b, c, d);
      if (k.ghostmodus) {
        setzezeichenmodus(3);
        plat::moveToEx(aktdc, a, b);
        plat::lineTo(aktdc, c, d);
        setzezeichenmodus(1);
      }
      return;
    }
    case geraet_drucker: {
      int32_t a, b, c, d;
      if (druckerpunkt(x1, y1, a, b) && druckerpunkt(x2, y2, c, d)) strecke(a, b, c, d);
      break;
    }
    case geraet_dxf:
    case geraet_plotdatei:
    case geraet_mincad: {
      // The conditions run in order: clipping shortens the coordinates, myverbinde sees the
      // shortened line, and the output switch is tested last, so myverbinde is called even with
      // file output off.
      if (linieclippen(x1, x2, y1, y2, rundegeklemmt(grenzen.xmin), rundegeklemmt(grenzen.xmax),
                       rundegeklemmt(grenzen.ymin), rundegeklemmt(grenzen.ymax)) &&
          !myschraffghost.myverbinde(x1, y1, x2, y2) && !k.ohnedateiausgabe)
        dateigeraetlinie(x1, y1, x2, y2);
      break;
    }
    default:
      break;
  }
  // The screen branch returns by itself, so the end point is recorded for the other devices. For
  // file devices it can be the clipped end.
  k.letzterendpunkt = {x2, y2};
}

KLinienzug::KLinienzug() { ++lauf.tiefe; }

KLinienzug::~KLinienzug() {
  // Objects may be nested; the run is drawn when the outermost one ends.
  if (--lauf.tiefe == 0) linienzugzeichnen();
}

void breitelinie(double x1, double y1, double x2, double y2, const KBounds& grenzen) {
  long double dx = static_cast<long double>(x1) - x2, dy = static_cast<long double>(y1) - y2;
  long double nx = 0, ny = 0;
  if (dx != 0) {
    // (-dy/dx, 1) is perpendicular to (dx, dy). The vertical case is separate because dx would be
    // the divisor. A point has no normal, and its strokes all fall on itself.
    nx = -dy / dx;
    ny = 1;
  } else if (dy != 0) {
    nx = 1;
    ny = -dx / dy;
  }
  long double len = std::sqrt(nx * nx + ny * ny);
  if (len > 0) {
    // strichabstand is in thousandths of a kernel unit; dividing by len gives the normal exactly
    // that length.
    long double f = k.strichabstand / 1000.0L / len;
    nx *= f;
    ny *= f;
  }
  int32_t sx = rundegeklemmt(x1), sy = rundegeklemmt(y1), ex = rundegeklemmt(x2), ey = rundegeklemmt(y2);
  for (int32_t i = 2; i <= k.strichzahl; ++i) {
    // Strokes alternate around the centre: i = 2, 3, 4, 5 gives offsets 1, -1, 2, -2.
    int32_t kf = i % 2 == 0 ? i / 2 : -(i / 2);
    int32_t nsx = rundegeklemmt(kf * nx + x1), nsy = rundegeklemmt(kf * ny + y1);
    int32_t nex = rundegeklemmt(kf * nx + x2), ney = rundegeklemmt(kf * ny + y2);
    if (i % 2 == 0) {
      // Even strokes start from the end and run back, odd ones start from the beginning and run
      // forward. Each thus begins where the previous one stopped, and a screen run stays
      // connected.
      geraetlinie(ex, ey, nex, ney, grenzen);
      geraetlinie(nex, ney, nsx, nsy, grenzen);
    } else {
      geraetlinie(sx, sy, nsx, nsy, grenzen);
      geraetlinie(nsx, nsy, nex, ney, grenzen);
    }
    sx = nsx;
    sy = nsy;
    ex = nex;
    ey = ney;
  }
  // With an even count the last stroke ended on the starting side; drawing it again finishes on
  // the far side.
  if (k.strichzahl > 1 && k.strichzahl % 2 == 0) geraetlinie(sx, sy, ex, ey, grenzen);
}

// Clips a line to a rectangle and returns whether anything is left. Mind the argument order: both
// x values come before both y values. The coordinates are changed in place and can differ even
// when the result is false.
bool linieclippen(int32_t& x1, int32_t& x2, int32_t& y1, int32_t& y2, int32_t xmin, int32_t xmax, int32_t ymin,
                  int32_t ymax) {
  auto code = [&](int64_t x, int64_t y) {
    int c = 0;
    if (x < xmin)
      c |= 1;
    else if (x > xmax)
      c |= 2;
    if (y < ymin)
      c |= 4;
    else if (y > ymax)
      c |= 8;
    return c;
  };
  // Halves truncate toward zero, as integer division does.
  auto mitte = [](int64_t a, int64_t b) { return (a + b) / 2; };
  int c1 = code(x1, y1), c2 = code(x2, y2);
  if (c1 == 0 && c2 == 0) return true;
  // Both ends lie beyond the same edge, so no part can be inside.
  if (c1 & c2) return false;
  int cm = code(mitte(x1, x2), mitte(y1, y2));
  // If the midpoint shares an outer side with each end, both halves lie outside and the bisection
  // is not needed.
  if ((cm & c1) && (cm & c2)) return false;
  // Moves end b onto the boundary by halving toward end a.
  auto schieben = [&](int64_t ax, int64_t ay, int64_t& bx, int64_t& by) {
    for (int n = 0; n < 200; ++n) {
      int64_t mx = mitte(ax, bx), my = mitte(ay, by);
      bool gleich = (mx == ax && my == ay) || (mx == bx && my == by);
      // While the middle is beyond an edge that b is beyond too, b moves in; otherwise a moves
      // out. With a = 0, b = 1000 and xmax = 100, b passes 500, 250 and 125, and the two meet at
      // 100. 32-bit coordinates need far fewer than 200 halvings.
      if (code(mx, my) & code(bx, by)) {
        bx = mx;
        by = my;
      } else {
        ax = mx;
        ay = my;
      }
      if (gleich) {
        bx = mx;
        by = my;
        return;
      }
    }
  };
  int64_t ax = x1, ay = y1, bx = x2, by = y2;
  if (c1 != 0) schieben(bx, by, ax, ay);
  // Uses the first end as already moved, so both searches stay on the same line.
  if (c2 != 0) schieben(ax, ay, bx, by);
  x1 = static_cast<int32_t>(ax);
  y1 = static_cast<int32_t>(ay);
  x2 = static_cast<int32_t>(bx);
  y2 = static_cast<int32_t>(by);
  // A line passing a corner closely can still have both ends beyond one edge here.
  return (code(ax, ay) & code(bx, by)) == 0;
}

namespace {

// The frame's lines lie on the picture space's clip edges: for them the clip
// reaches half the pen beyond each line's centre, alike on all four sides,
// so that each is as thick as the others. False when the clip stays (other
// devices, a clip polygon in force).
bool rahmenclipsetzen(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (zeichnenaus || clippolygonaktiv() || !aktdc) return false;
  int32_t p[4];
  bool ok;
  if (istgeraet(geraet_drucker))
    ok = druckerpunkt(x1, y1, p[0], p[1]) && druckerpunkt(x2, y2, p[2], p[3]);
  else if (istgeraet(geraet_bildschirm))
    ok = bildschirmpunkt(x1, y1, p[0], p[1]) && bildschirmpunkt(x2, y2, p[2], p[3]);
  else
    return false;
  if (!ok) return false;
  // A pen drawn as parallel strokes spreads them half their count to each side.
  long double spreizung = k.strichzahl > 1 ? (k.strichzahl / 2 + 1) * (k.strichabstand / 1000.0L) : 0.0L;
  // Printer kernel units are pixels already; screen units still need scaling.
  if (istgeraet(geraet_bildschirm)) spreizung *= k.kehrteiler;
  // The cap keeps the conversion to an integer in range, and adding 0.999 rounds a fraction up.
  const int64_t s = halberstift() + (std::isfinite(spreizung) ? int64_t(std::min(spreizung, 1e6L) + 0.999L) : 0);
  const int64_t erstes = ersterclippixel();
  auto klemme = [](int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
  setzecliprechteckdirekt(klemme(std::max(erstes, std::min(p[0], p[2]) - s)),
                          klemme(std::max(erstes, std::min(p[1], p[3]) - s)), klemme(std::max(p[0], p[2]) + s + 1),
                          klemme(std::max(p[1], p[3]) + s + 1));
  return true;
}

}  // namespace

void border() {
  if (stapel()) {
    stapelzeile("border", "");
    return;
  }
  // Mini-CAD output in world coordinates gets no frame.
  if (k.plotmodus == 5 && istgeraet(geraet_mincad)) return;
  int32_t x1 = rundegeklemmt(k.bildfenster.x1), y1 = rundegeklemmt(k.bildfenster.y1);
  int32_t x2 = rundegeklemmt(k.bildfenster.x2), y2 = rundegeklemmt(k.bildfenster.y2);
  // Each side starts where the previous one ended and the last returns to the first corner, so the
  // frame can form one closed run.
  const int32_t seiten[4][4] = {{x1, y1, x2, y1}, {x2, y1, x2, y2}, {x2, y2, x1, y2}, {x1, y2, x1, y1}};
  const bool rahmenclip = rahmenclipsetzen(x1, y1, x2, y2);
  {
    // Its destructor draws the collected run, so the block must end before the clip is put back
    // below; otherwise the frame would be cut by the narrower clip.
    KLinienzug zug;
    for (const auto& s : seiten) {
      geraetlinie(s[0], s[1], s[2], s[3], k.bildgrenzen);
      if (k.strichzahl > 1) breitelinie(s[0], s[1], s[2], s[3], k.bildgrenzen);
    }
  }
  if (rahmenclip) geraetclipsetzen(k.bildgeraetrechteck);
}

void newpene(int32_t nr) {
  if (stapel()) stapelzeile("newpene", ganzzahltext(nr));
  // A pen of width 0 takes its thickness from nr parallel strokes, any other from its own width.
  if (stiftnr(aktstift).penwidth == 0.0f) {
    k.strichzahl = nr;
    k.letztepene = 0;
  } else {
    k.strichzahl = 0;
    if (nr != k.letztepene) setzestift(aktstift);
    // Set after setzestift, which clears it. A repeated call with the same number then does not
    // select the pen again.
    k.letztepene = nr;
  }
}

void newpenbreite(float breite) {
  if (stapel()) stapelzeile("newpenbreite", stapelreell(breite));
  k.strichzahl = 0;
  // Forgetting the last number lets a later newpene return from this width to that of the numbered
  // pen.
  k.letztepene = 0;
  setzestiftdirekt(stiftfarbe.r, stiftfarbe.g, stiftfarbe.b, breite);
}

void dyp_strich(double a, double b) {
  if (stapel()) stapelzeile("dyp_strich", stapelreelle({a, b}));
  // In thousandths of a kernel unit: a and b one apart with factor 12768 and blattfaktor 1 give
  // 6384, a spacing of about 6.4 units.
  k.strichabstand =
      static_cast<double>(teilesicher(static_cast<long double>(k.einheitenfaktor) * std::abs(b - a) / 2.0L,
                                      k.blattfaktor, 0.0L));
}

void setstrichelung(int32_t art, double laenge) {
  if (stapel()) stapelzeile("setstrichelung", ganzzahltext(art) + " " + stapelreell(laenge));
  k.strichelart = art;
  k.musterlaenge = laenge;
  // A changed pattern starts with its first element, even in the middle of a line.
  strichelungzuruecksetzen();
}

void setzeghostmodus(bool an) { k.ghostmodus = an ? 1 : 0; }

void setzeohnedateiausgabe(bool an) { k.ohnedateiausgabe = an ? 1 : 0; }

bool clippoly(const tfillpoly& poly, int32_t modus) {
  // Segments collected so far belong to the old clip and must be drawn before it changes.
  linienzugzeichnen();
  int32_t n = std::min(poly.anz, tfillpoly::maxpunkte);
  // Fewer than three points enclose nothing; the clip in force stays and the call counts as
  // successful.
  if (n < 3) return true;
  myschraffghost.init();
  for (int32_t i = 1; i <= n; ++i) myschraffghost.add(poly.poly[i].X, poly.poly[i].Y);
  k.ohnepolyclip = 0;
  if (stapel()) {
    stapelzeile("clippoly", ganzzahltext(modus));
    return true;
  }
  if (zeichnenaus || (!istgeraet(geraet_bildschirm) && !istgeraet(geraet_drucker))) return true;
  std::vector<plat::Point> punkte;
  punkte.reserve(static_cast<size_t>(n));
  for (int32_t i = 1; i <= n; ++i) punkte.push_back({poly.poly[i].X, poly.poly[i].Y});
  if (istgeraet(geraet_drucker)) {
    // Points from addpoly are already pixels on the screen but kernel units on the printer, so
    // there the stored polygon is rebuilt from converted points.
    myschraffghost.init();
    for (plat::Point& p : punkte) {
      int32_t px, py;
      if (!druckerpunkt(p.x, p.y, px, py)) px = p.x, py = p.y;
      p = {px, py};
      myschraffghost.add(px, py);
    }
  }
  // With self-crossing outlines mode 2 keeps doubly enclosed areas, while alternate filling leaves
  // them out.
  return polygonclipsetzen(plat::createPolygonRgn(punkte, modus == 2 ? plat::WINDING : plat::ALTERNATE));
}

void fuellepoly(tfillpoly& poly, int32_t farbnr) {
  // Waiting lines are drawn first so that the fill covers them, as the order of calls demands.
  linienzugzeichnen();
  const rcolor_ext farbe = farbenr(farbnr);
  switch (k.ausgabegeraet) {
    case geraet_stapel:
      stapelzeile("fuellepoly",
                  ganzzahltext(farbe.r) + " " + ganzzahltext(farbe.g) + " " + ganzzahltext(farbe.b));
      return;
    case geraet_dxf:
    case geraet_plotdatei:
    case geraet_mincad:
      dateipolygon(poly, farbnr);
      return;
    case geraet_bildschirm:
    case geraet_drucker:
      break;
    default:
      return;
  }
  poly.anz = std::clamp(poly.anz, 0, tfillpoly::maxpunkte);
  if (istgeraet(geraet_bildschirm) && metafileaktiv) {
    // Cuts the polygon to the recorded picture; this changes the caller's points and can leave
    // none.
    polygonabschneiden(poly, 0, 0, rundegeklemmt(static_cast<long double>(clientbreite) * k.metafilefaktor),
                       aufnahmehoehe());
    if (poly.anz <= 0) return;
  }
  plat::Hgdiobj alt =
      plat::selectObject(aktdc, pinsel(k.ghostmodus ? plat::rgb(255, 255, 255) : plat::rgb(farbe.r, farbe.g, farbe.b)));
  if (istgeraet(geraet_drucker)) {
    for (int32_t i = 1; i <= poly.anz; ++i) {
      int32_t px, py;
      // The page coordinates replace the kernel units in the caller's polygon, so it should not be
      // filled a second time without being built again.
      if (druckerpunkt(poly.poly[i].X, poly.poly[i].Y, px, py)) poly.poly[i] = {px, py};
    }
  }
  plat::setPolyFillMode(aktdc, plat::WINDING);
  // Without an outline pen the polygon does not grow by the width of the current one.
  if (!zeichnenaus) nullstiftsetzen();
  std::vector<plat::Point> punkte;
  punkte.reserve(static_cast<size_t>(poly.anz));
  for (int32_t i = 1; i <= poly.anz; ++i) punkte.push_back({poly.poly[i].X, poly.poly[i].Y});
  if (!punkte.empty()) plat::polygon(aktdc, punkte.data(), static_cast<int>(punkte.size()));
  // Brings back the pen that the null pen replaced. It also resets strichzahl, so lines in
  // parallel strokes need another newpene after a fill.
  if (!zeichnenaus) setzestiftdirekt(stiftfarbe.r, stiftfarbe.g, stiftfarbe.b, stiftbreite);
  // The previous brush goes back into the context once the fill is done.
  if (alt) plat::selectObject(aktdc, alt);
}

bool weltzupixel(double wx, double wy, int32_t& px, int32_t& py) {
  if (istgeraet(geraet_bildschirm)) return bildschirmpunkt(kernx(wx), kerny(wy), px, py);
  if (istgeraet(geraet_drucker)) return druckerpunkt(kernx(wx), kerny(wy), px, py);
  // File and batch devices have no pixels; the outputs are left as they were.
  return false;
}

void kernclipwiederherstellen() { geraetclipsetzen(k.clipgeraetrechteck); }

void geraetclipsetzen(const KDevRect& r) { setzeclipbereich(r.x, r.y, r.breite, r.hoehe, ersterclippixel()); }

void tmycanvas::setcliprect(double cx1, double cy1, double cx2, double cy2) {
  if (zeichnenaus) return;
  // std::clamp needs ordered limits, and a reversed world window would break that without sorting.
  KBounds w = sortiert(k.weltfenster);
  double xa = std::clamp(std::min(cx1, cx2), w.xmin, w.xmax), xb = std::clamp(std::max(cx1, cx2), w.xmin, w.xmax);
  double ya = std::clamp(std::min(cy1, cy2), w.ymin, w.ymax), yb = std::clamp(std::max(cy1, cy2), w.ymin, w.ymax);
  int32_t p[4];
  bool ok = istgeraet(geraet_bildschirm)
                ? bildschirmpunkt(kernx(xa), kerny(ya), p[0], p[1]) && bildschirmpunkt(kernx(xb), kerny(yb), p[2], p[3])
                : druckerpunkt(kernx(xa), kerny(ya), p[0], p[1]) && druckerpunkt(kernx(xb), kerny(yb), p[2], p[3]);
  if (!ok) return;
  const int32_t erstes = ersterclippixel();
  // Axis directions may turn the corners around, so the smaller pixel is taken first. The
  // rectangle is one pixel larger on each side, and adding 1.0L in long double keeps the right
  // edge from overflowing.
  int32_t links = std::max(erstes, std::min(p[0], p[2]) - 1), rechts = rundegeklemmt(std::max(p[0], p[2]) + 1.0L);
  int32_t oben = std::max(erstes, std::min(p[1], p[3]) - 1), unten = rundegeklemmt(std::max(p[1], p[3]) + 1.0L);
  setzecliprechteckdirekt(links, oben, rechts, unten);
}
