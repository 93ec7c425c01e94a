// Mouse editing with the left button: selection by click and rubber band,
// moving, scaling and rotating the selection by its grips, node dragging, the
// trim and break pick, the snap routine and the cursors. The drawing modes
// are in mauszeichnen.cpp.
#include <cmath>
#include <numbers>

#include "cadmodel/bezier.h"
#include "cadmodel/bittmap.h"
#include "cadmodel/ebenen.h"
#include "dialogs/statusbar.h"
#include "minicad/geisterdc.h"
#include "minicad/mincad.h"
#include "platform/bild.h"
#include "plot/geraetestift.h"
#include "plot/kern.h"
#include "util/mathe.h"
#include "util/stifte.h"
#include "util/systemabfragen.h"
#include "util/uebersetzer.h"
#include "util/zahltext.h"

// Kept as a std::function so that the routine can be swapped at run time. geladen is read after
// positioniere, so it reports the state the attempt left behind, and it is set even when the
// result is false.
std::function<bool(tbittmap& bild, int32_t& hinvor, int32_t ebene, bool& geladen)> bildpositionieren =
    [](tbittmap& bild, int32_t& hinvor, int32_t ebene, bool& geladen) {
      const bool ok = bild.positioniere(hinvor, ebene);
      geladen = bild.geladen();
      return ok;
    };

namespace {

constexpr double pi = std::numbers::pi;

// The modes in which the mouse point snaps to line ends and the raster.
bool fangmodus(MCtartcad a) { return a == MCknotmove_ || tmincad::linienmodus(a); }

// Takes the two bounds in either order and excludes both: innen(5, 8, 2) is true, innen(2, 8, 2)
// is false. Equal bounds contain nothing. griffsuchen relies on the free order because its width
// can be negative.
bool innen(double x, double a, double b) { return a < b ? (a < x && x < b) : (b < x && x < a); }

// Ties to even, as every raster rounding of the editor.
double rasterwert(double v, double r) {
  // A raster of zero, a negative one or NaN leaves the value as it is, and so does a quotient that
  // overflows. Otherwise, with r = 5, 12.5 gives 2.5 steps and goes to 10, while 17.5 gives 3.5
  // steps and goes to 20.
  if (!(r > 0.0) || !std::isfinite(v / r)) return v;
  return std::nearbyint(v / r) * r;
}

// The numbers are those griffsuchen returns: 1 to 4 corners, 5 and 7 the middles of the horizontal
// edges, 6 and 8 those of the vertical ones. A corner shows its diagonal arrow just while the key
// is held, as the drag then uses one factor for both axes. Grip 9 falls to the default.
plat::Cursor griffcursor(int32_t griff, bool taste) {
  switch (griff) {
    case 1:
    case 3: return taste ? plat::Cursor::sizeNESW : plat::Cursor::sizeAll;
    case 2:
    case 4: return taste ? plat::Cursor::sizeNWSE : plat::Cursor::sizeAll;
    case 5:
    case 7: return plat::Cursor::sizeNS;
    case 6:
    case 8: return plat::Cursor::sizeWE;
    default: return plat::Cursor::sizeAll;
  }
}

plat::Cursor achsencursor() {
  // With both keys down the x key decides the shape.
  if (xtastegedrueckt()) return plat::Cursor::sizeWE;
  if (ytastegedrueckt()) return plat::Cursor::sizeNS;
  return plat::Cursor::sizeAll;
}

}  // namespace

// ------------------------------------------------------------ shared machinery

bool tmincad::linienmodus(MCtartcad a) {
  switch (a) {
    case MCsololinie_:
    case MCxlinie_:
    case MCylinie_:
    case MCrechteck_:
    case MCkreis_:
    case MCpolyline_:
    case MCspezial_: return true;
    default: return false;
  }
}

void tmincad::setzecursor(plat::Cursor c) {
  // Runs on each mouse move, so an unchanged cursor is not set again.
  if (plat::currentCursor() != c) plat::setCursor(c);
}

void tmincad::rasterrunden(double& rx, double& ry) const {
  // The raster is switched on by the value 5; with another value the point passes through
  // unchanged.
  if (mitraster != 5) return;
  rx = rasterwert(rx, xraster);
  ry = rasterwert(ry, yraster);
}

bool tmincad::fangpunkt(int32_t& px, int32_t& py, bool constrain, double& rx, double& ry, bool& gefangen) {
  // Three stages in falling priority: the axis restriction, then a line end, then the raster. The
  // result says whether line end or raster was applied, gefangen is true for a line end alone. rx
  // and ry are filled in either case, so a caller may use them after false too.
  gefangen = false;
  // The model point of the mouse itself: the line end is looked for there.
  const double mx = modellxauspixel(px), my = modellyauspixel(py);
  rx = mx;
  ry = my;
  bool xbindung = false, ybindung = false;
  // bininsenkrechte > 0 means the line starts at the second point of the previous one, so the held
  // coordinate comes from xmaus2 or ymaus2 instead of xmaus1 or ymaus1. The y key holds x, the x
  // key holds y. Callers that pass constrain as false skip this stage.
  if (constrain && (artcad == MCsololinie_ || artcad == MCpolyline_) && AktBeziernr < 0) {
    // A restricted axis keeps the start's coordinate, in pixels and in the model.
    if (ytastegedrueckt()) {
      ybindung = true;
      px = bininsenkrechte > 0 ? xmaus2 : xmaus1;
      rx = bininsenkrechte > 0 ? xmaus2double : xmaus1double;
    } else if (xtastegedrueckt()) {
      xbindung = true;
      py = bininsenkrechte > 0 ? ymaus2 : ymaus1;
      ry = bininsenkrechte > 0 ? ymaus2double : ymaus1double;
    }
  }
  if (!fangmodus(artcad)) return false;
  if (einfangen) {
    double xn = 0, yn = 0, abstd = 1.0e20;
    if (linienendenfinden(xn, yn, abstd, mx, my)) {
      // The catch range xyfang is in pixels. Converting it and pixel 0 and taking the difference
      // cancels the origin of the view and leaves a model length; fabs is needed because an axis
      // may run against the pixels. Each axis has its own limit, so the catch area is a rectangle
      // around the line end.
      const double tx = std::fabs(modellxauspixel(xyfang) - modellxauspixel(0));
      const double ty = std::fabs(modellyauspixel(xyfang) - modellyauspixel(0));
      if (std::fabs(mx - xn) < tx && std::fabs(my - yn) < ty) {
        // A held axis keeps the start's coordinate even at a caught line end; just the free one
        // jumps. Pixel and model value are set together, or the figure drawn from pixels would
        // part from the stored geometry.
        if (!ybindung) {
          rx = xn;
          px = pixelausmodellx(xn);
        }
        if (!xbindung) {
          ry = yn;
          py = pixelausmodelly(yn);
        }
        gefangen = true;
        return true;
      }
    }
  }
  if (mitraster == 5) {
    // Rounded in copies, so that a held axis is not pulled off the start's coordinate when the
    // start itself lies beside the raster.
    double gx = rx, gy = ry;
    rasterrunden(gx, gy);
    if (!ybindung) {
      rx = gx;
      px = pixelausmodellx(gx);
    }
    if (!xbindung) {
      ry = gy;
      py = pixelausmodelly(gy);
    }
    return true;
  }
  return false;
}

void tmincad::geiststiftan(bool schmal) {
  // Remembered for geiststiftaus, which has to follow every use. The lower limit of 1 keeps pen 0
  // from being selected there.
  geistalterstift = std::max<int32_t>(1, ::aktstift);
  const size_t s = size_t(std::clamp<int32_t>(aktstift, 1, 3));
  // Entry 101 is overwritten with a copy of one of the pens 1 to 3, so changing its width for the
  // ghost leaves the user's pen alone. Mode 3 is the XOR way of drawing: the same figure drawn
  // twice vanishes, which the dragging code uses to erase.
  stifttabelle[101] = stifte[s];
  if (schmal) stifttabelle[101].penwidth = 0.2f;
  setzestift(101);
  setzezeichenmodus(3);
}

void tmincad::geiststiftaus() {
  setzezeichenmodus(1);
  setzestift(geistalterstift);
}

int32_t tmincad::griffsuchen(double s, double p, double& fx, double& fy) const {
  // The model size of 8 pixels (y counts up in the model, down on the screen).
  const double w = 2.0 * std::fabs(griffbreitex()) * (mybaugrube_rechts ? -1.0 : 1.0);
  const double h = 2.0 * std::fabs(griffbreitey());
  const double xm = (xsel1 + xsel2) / 2.0, ym = (ysel1 + ysel2) / 2.0;
  struct Griff {
    double rx, ry, xa, xb, ya, yb, fx, fy;
  };
  // Row k belongs to grip k + 1. Each row holds the grip's reference point, the x and y range
  // around the mouse (s, p) in which it must lie, and the point that stays fixed: the opposite
  // corner, the opposite edge's middle, or for grip 9 the centre. With w = h = 2 and a selection
  // from (10, 20) to (50, 40), the mouse at (9, 19) finds x 10 in 9..11 and y 20 in 19..21: grip 1
  // with (50, 40) fixed. Grip 9 sits two to three grip heights below the lower edge.
  const Griff griffe[9] = {
      {xsel1, ysel1, s, s + w, p, p + h, xsel2, ysel2},
      {xsel1, ysel2, s, s + w, p - h, p, xsel2, ysel1},
      {xsel2, ysel2, s - w, s, p - h, p, xsel1, ysel1},
      {xsel2, ysel1, s - w, s, p, p + h, xsel1, ysel2},
      {xm, ysel1, s - w / 2, s + w / 2, p, p + h, xm, ysel2},
      {xsel1, ym, s, s + w, p - h / 2, p + h / 2, xsel2, ym},
      {xm, ysel2, s - w / 2, s + w / 2, p - h, p, xm, ysel1},
      {xsel2, ym, s - w, s, p - h / 2, p + h / 2, xsel1, ym},
      {xm, ysel1, s - w / 2, s + w / 2, p + 2 * h, p + 3 * h, xm, ym},
  };
  // The first match wins, so where grips overlap on a small selection the corners go before the
  // edges. fx and fy are written on a hit alone; 0 means no grip.
  for (int32_t k = 0; k < 9; ++k) {
    const Griff& g = griffe[k];
    if (innen(g.rx, g.xa, g.xb) && innen(g.ry, g.ya, g.yb)) {
      fx = g.fx;
      fy = g.fy;
      return k + 1;
    }
  }
  return 0;
}

namespace {

// A selection of more objects is scaled and turned with its outline only:
// drawing every object twice per mouse move would lag behind the hand.
constexpr int32_t geistobjektgrenze = 2000;
// A moved selection's picture takes objects worth this much per mouse move
// (a text as much as 100 others), so that no move waits for a large
// selection to be drawn.
constexpr int32_t geistportion = 3000;
constexpr int32_t geisttextgewicht = 100;

// Rectangles that do not meet give a reversed one: x ranges 0..10 and 20..30 yield left 20, right
// 10. Results therefore have to go through leer before their size is used.
plat::Rect schnitt(const plat::Rect& a, const plat::Rect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}
bool leer(const plat::Rect& r) { return r.left >= r.right || r.top >= r.bottom; }
bool enthaelt(const plat::Rect& a, const plat::Rect& b) {
  return a.left <= b.left && a.top <= b.top && b.right <= a.right && b.bottom <= a.bottom;
}

}  // namespace

// Call this whenever the picture no longer fits the selection; the next move then begins a new
// one. -1 in geistnaechstes means that no object is waiting to be drawn.
void tmincad::geistbildfreigeben() {
  if (geistbild) plat::deleteDC(geistbild);
  geistbild = nullptr;
  geistnaechstes = -1;
}

// The pixel distance the selection has moved since the picture was begun. Both positions are
// converted first and then subtracted, so the offset is a whole number of pixels and follows the
// same rounding as the objects' own coordinates. It works because wmmousemove shifts xsel1 and
// ysel1 together with the objects.
plat::Point tmincad::geistversatz() const {
  return {pixelausmodellx(xsel1) - pixelausmodellx(geistbildx), pixelausmodelly(ysel1) - pixelausmodelly(geistbildy)};
}

void tmincad::geistbildbeginnen() {
  // Leaves geistbild null when there is no usable window or the image cannot be made;
  // verschiebegeist then reports false and auswahlgeist draws the objects directly.
  geistbildfreigeben();
  const int32_t b = plat::dcWidth(aktdc), h = plat::dcHeight(aktdc);
  if (!aktdc || b <= 0 || h <= 0) return;
  // The selection's area, with room for what reaches past the outline
  // (line ends, text); a selection far larger than the window is drawn for
  // the window and half a window around it.
  constexpr int32_t rand = 16;
  // Minimum and maximum are sorted after the conversion, since y counts up in the model and down
  // on the screen.
  const int32_t x1 = pixelausmodellx(xsel1), x2 = pixelausmodellx(xsel2);
  const int32_t y1 = pixelausmodelly(ysel1), y2 = pixelausmodelly(ysel2);
  geistbereich = {std::min(x1, x2) - rand, std::min(y1, y2) - rand, std::max(x1, x2) + rand, std::max(y1, y2) + rand};
  // For a window 800 pixels wide the picture reaches at most from -400 to 1200. geistbereich keeps
  // the uncut area, because geistbildvorbereiten has to find out later whether a cut-off part has
  // come into view.
  plat::Rect r = schnitt(geistbereich, {-b / 2, -h / 2, b + b / 2, h + h / 2});
  // A selection wholly out of reach still gets a picture of one pixel. Without it geistbild would
  // stay null and every move would fall back to drawing the objects one by one.
  if (leer(r)) r = {0, 0, 1, 1};
  // XOR strokes drawn on white leave a picture that, drawn the XOR way,
  // does to any drawing what the strokes would have done.
  geistbild = plat::createImageDC(r.right - r.left, r.bottom - r.top, plat::rgb(255, 255, 255));
  if (!geistbild) return;
  plat::setROP2(geistbild, plat::R2_NOTXORPEN);
  geistecke = {r.left, r.top};
  // The anchor for geistversatz: right after this the offset is 0. Objects are not drawn yet,
  // geistbildweiter adds them in portions from index 0.
  geistbildx = xsel1;
  geistbildy = ysel1;
  geistnaechstes = 0;
  geisttexte = 0;
}

void tmincad::geistbildweiter() {
  if (!geistbild || geistnaechstes < 0) return;
  // The objects have moved on since the picture was begun: they are drawn
  // shifted back to where they were then.
  const plat::Point d = geistversatz();
  // A window pixel q lands at q - geistecke - d in the picture. With geistecke.x = 100 and d.x =
  // 7, a point now at 157 goes to 50; the copy is placed at 107, so it shows at 157 again. Objects
  // added late thus fit those drawn before the move.
  plat::setViewportOrg(geistbild, -geistecke.x - d.x, -geistecke.y - d.y);
  const plat::Hdc fenster = aktdc;
  // The drawing routines write to aktdc, so it is pointed at the picture for this portion and must
  // be put back before anything else is drawn. Pen 101 is set again afterwards, with the window as
  // the target.
  aktdc = geistbild;
  zeichenmodus = 3;
  geistnaechstes = auswahlgeistzeichnen(geistnaechstes, geistportion);
  aktdc = fenster;
  setzestift(101);
}

// Must run between erasing the old ghost and drawing the new one. The picture may grow or be
// replaced here, and if that happened while it is on the screen, the second XOR copy would no
// longer cancel the first.
void tmincad::geistbildvorbereiten() {
  if (artcad != MCbewegen_ || MoveSelKn >= 1 || !aktdc) return;
  if (geistbild) {
    // What of the selection's area is in view now must lie in the picture.
    const plat::Point d = geistversatz();
    // The window in the picture's coordinates, that is shifted back by the offset. For a window
    // 800 wide and d.x = 300 it spans -300 to 500.
    const plat::Rect sicht{-d.x, -d.y, plat::dcWidth(aktdc) - d.x, plat::dcHeight(aktdc) - d.y};
    const plat::Rect noetig = schnitt(geistbereich, sicht);
    const plat::Size g = {plat::dcWidth(geistbild), plat::dcHeight(geistbild)};
    const plat::Rect bild{geistecke.x, geistecke.y, geistecke.x + g.cx, geistecke.y + g.cy};
    // Thrown away, the picture is begun anew around the present position, so the objects appear
    // again portion by portion.
    if (!leer(noetig) && !enthaelt(bild, noetig)) geistbildfreigeben();
  }
  if (!geistbild) geistbildbeginnen();
  geistbildweiter();
}

// Draws or erases the ghost of a shifted selection with a single copy: white pixels leave the
// window as it is, and a second copy at the same offset restores it. False tells auswahlgeist to
// draw the objects themselves.
bool tmincad::verschiebegeist() {
  const plat::Hdc fenster = aktdc;
  if (!fenster || plat::dcWidth(fenster) <= 0 || plat::dcHeight(fenster) <= 0) return false;
  if (!geistbild) geistbildvorbereiten();
  if (!geistbild) return false;
  const plat::Point d = geistversatz();
  return plat::bitBltRop(fenster, geistecke.x + d.x, geistecke.y + d.y, geistbild, plat::SRCNOTXOR);
}

void tmincad::auswahlgeist() {
  if (artcad == MCbewegen_ && MoveSelKn < 1) {
    if (verschiebegeist()) return;
  } else {
    // Counting stops at one past the limit, so a huge list is not walked to its end. Beyond the
    // limit nothing is drawn here, and the outline that ziehfigur adds is the whole ghost.
    int32_t n = 0;
    for (int32_t i = 0; i < CObjektliste->Count() && n <= geistobjektgrenze; ++i) {
      const tobjekt_mincad* o = CObjektliste->get(i);
      n += o->janein == 1 && !o->geloescht;
    }
    if (n > geistobjektgrenze) return;
  }
  auswahlgeistzeichnen();
}

// Draws the selected, undeleted objects from index ab on until the weight anteil is used up.
// Returns the index to go on with, or -1 when the list is done; geistbildweiter keeps that value
// for its next call.
int32_t tmincad::auswahlgeistzeichnen(int32_t ab, int32_t anteil) {
  setzestift(101);
  setzezeichenmodus(3);
  // The text count runs on across portions and starts again with the first object, so the limit of
  // 99 holds for the whole selection and not for each portion.
  if (ab == 0) geisttexte = 0;
  int32_t gezeichnet = 0;
  for (int32_t i = ab; i < CObjektliste->Count(); ++i) {
    tobjekt_mincad* o = CObjektliste->get(i);
    if (o->janein != 1 || o->geloescht) continue;
    // Texts are slow to draw: a drag shows the first 99.
    const bool text = o->isttext() && geisttexte < 99;
    // The test on gezeichnet lets the first object through whatever its weight, so each call makes
    // progress. With a share of 3000, 30 texts fit and the 31st is returned for the next call.
    // Leaving before geisttexte is raised keeps that text from being counted twice.
    if (gezeichnet > 0 && gezeichnet + (text ? geisttextgewicht : 1) > anteil) return i;
    gezeichnet += text ? geisttextgewicht : 1;
    if (o->isttext() && ++geisttexte > 99) continue;
    o->zeichneohnealles(mx_mx, my_my, 3);
    // Pen and mode are set again after each object, so the next one does not depend on what the
    // last drawing call left selected.
    setzestift(101);
    setzezeichenmodus(3);
  }
  return -1;
}

void tmincad::ziehfigur() {
  // Draws the figure in XOR, and so also erases it when called again with the same state. Between
  // the two calls xmaus2, ymaus2, the selection's extent and the objects must not change, which is
  // why wmmousemove calls it once before its changes and once after.
  if (!aktdc) return;
  if (artcad == MCbewegen_) {
    if (!getes_ist_was_selektiert()) {
      // The rubber band: a dotted rectangle.
      stiftwechseln(2, 0, plat::rgb(0, 0, 0));
      zeichnelinie(xmaus1, ymaus1, xmaus2, ymaus1);
      zeichnelinie(xmaus2, ymaus1, xmaus2, ymaus2);
      zeichnelinie(xmaus2, ymaus2, xmaus1, ymaus2);
      zeichnelinie(xmaus1, ymaus2, xmaus1, ymaus1);
      setzestift(101);
      return;
    }
    // While turning, a dashed line runs from the centre, which is grip 9's fixed point, to the
    // mouse.
    if (MoveSelKn == 9) {
      setstrichelung(1, 2.0);
      positn(MoveSelKnX, MoveSelKnY);
      join(xmaus2double, ymaus2double);
      setstrichelung(0, 5.0);
    }
    auswahlgeist();
    paint_sel_umriss(false, 3);
    setzestift(101);
    setzezeichenmodus(3);
    return;
  }
  // KNobjektnr counts from 1, with 0 for no object, while the list counts from 0; KNknotnr counts
  // from 0, with -1 for no node.
  if (artcad == MCknotmove_ && getes_ist_was_selektiert() && KNobjektnr > 0 && KNknotnr >= 0) {
    if (tobjekt_mincad* o = CObjektliste->get(KNobjektnr - 1)) o->paintknotmove(KNknotnr);
  }
}

// ------------------------------------------------------------ click selection

bool tmincad::selektieren(int32_t px, int32_t py) {
  // True means that the click is used up and wmlbuttondown stops there. False lets it go on: to
  // drag the selection, a grip or a node, to open the rubber band, or to start drawing.
  const double x = modellxauspixel(px), y = modellyauspixel(py);
  const bool knotmodus = artcad == MCknotmove_ || artcad == MCTrimmen_ || artcad == MCKnacken_;
  const double ebx = xmb - xma, eby = ymb - yma;
  const int32_t bits = mincad_ebenen_darstellen_bits;

  // nr counts from 1. The old outline is drawn over in mode 3 before janein changes, since
  // afterwards the selection has another extent.
  auto waehle = [&](int32_t nr) {
    if (getes_ist_was_selektiert()) paint_sel_umriss(false, 3);
    CObjektliste->get(nr - 1)->janein = 1;
    KNobjektnr = nr;
    setes_ist_was_selektiert(true);
    getpaint_sel_umriss(false);
  };
  auto abwaehle = [&](int32_t nr) {
    paint_sel_umriss(false, 3);
    CObjektliste->get(nr - 1)->janein = 0;
    KNobjektnr = 0;
    MoveSelKn = MoveSelKn_Move = -1;
    // Other objects may still be selected, so the flag is found anew from the list instead of
    // being cleared.
    setes_ist_was_selektiert(istwasselektiert());
    if (getes_ist_was_selektiert()) getpaint_sel_umriss(false);
  };

  if ((getes_ist_was_selektiert() || artcad == MCbewegen_) && !knotmodus) {
    const bool sel = getes_ist_was_selektiert();
    // Without a selection, or with the key held away from a grip, a click toggles one object. Over
    // a grip the held key means scaling with one factor instead, hence the test of MoveSelKn_Move,
    // which the last move without a button has set.
    if (!sel || (zeichentastegedrueckt() && MoveSelKn_Move < 1)) {
      initghost(true);
      // From the end of the list, so among objects on top of each other the one added last is
      // found first. Returning true means the click that selects does not also start a drag.
      for (int32_t i = CObjektliste->Count() - 1; i >= 0; --i) {
        tobjekt_mincad* o = CObjektliste->get(i);
        if (!o->finden(x, y, mx_mx, my_my, ebx, eby, bits)) continue;
        if (o->janein != 1)
          waehle(i + 1);
        else
          abwaehle(i + 1);
        return true;
      }
    } else {
      // 0 stands for moving the whole selection and holds unless a grip is hit.
      MoveSelKn = 0;
      double fx = 0, fy = 0;
      if (int32_t g = griffsuchen(x, y, fx, fy)) {
        MoveSelKn = g;
        MoveSelKnX = fx;
        MoveSelKnY = fy;
        if (g == 9) {
          // For grip 9 the two factor fields carry angles. MoveSelZoomFaktorY is the angle applied
          // so far and starts at -90 degrees, because the grip lies straight below the centre; the
          // first step of the turn is measured from there.
          MoveSelZoomFaktorX = pi / 2;
          MoveSelZoomFaktorY = -pi / 2;
          // A turned rectangle cannot stay a rectangle.
          changerechteckzupoly(0);
        }
        return false;
      }
    }
    // A click on the outline itself counts as outside. Grips also lie outside, but they have
    // returned above and do not lose the selection.
    if (getes_ist_was_selektiert() && !(xsel1 < x && x < xsel2 && ysel1 < y && y < ysel2)) {
      paint_sel_umriss(false, 3);
      allesdeselektieren();
      return true;
    }
    return false;
  }

  if (!getes_ist_was_selektiert() && !knotmodus) return false;
  const double gx = std::fabs(griffbreitex()), gy = std::fabs(griffbreitey());
  int32_t treffer = 0;
  for (int32_t i = CObjektliste->Count() - 1; i >= 0; --i) {
    tobjekt_mincad* o = CObjektliste->get(i);
    if (!o->finden(x, y, mx_mx, my_my, ebx, eby, bits) || o->isttext() || o->isttabelle() || o->istdiagramm())
      continue;
    treffer = i + 1;
    if (artcad != MCTrimmen_) break;
    // Trimming looks past the line picked first for the partner.
    if (i + 1 != KNobjektnr && (KNobjektnr < 1 || o->istrichtigelinie())) break;
  }
  // The node search below may replace treffer by another object, one whose node is near the mouse.
  // The trim check needs the object that was hit itself.
  const int32_t ersttreffer = treffer;
  bool knoten = false;
  int32_t k = 0;
  if (treffer) {
    for (int32_t i = 0; i < CObjektliste->Count(); ++i) {
      if (CObjektliste->get(i)->punktfinden(k, x, y, gx, gy, bits)) {
        treffer = i + 1;
        knoten = true;
        break;
      }
    }
  }
  if (treffer) {
    tobjekt_mincad* o = CObjektliste->get(treffer - 1);
    // First pick: nothing is chosen yet, and the mode decides which kinds are accepted. An object
    // of another kind leaves the click unused.
    if (o->janein != 1 && KNobjektnr < 1) {
      const bool erlaubt = artcad == MCknotmove_ ||
                           (artcad == MCTrimmen_ && (o->istlinie() || o->istpolygon())) ||
                           (artcad == MCKnacken_ && o->istrichtigelinie());
      if (!erlaubt) return false;
      waehle(treffer);
      return true;
    }
    // Clicking the chosen object away from its nodes drops it. On a node the code runs through to
    // the end with false, so that wmlbuttondown can start the node drag.
    if (o->janein == 1 && !knoten) {
      abwaehle(treffer);
      return true;
    }
  }
  bool bleibt = false;
  if (getes_ist_was_selektiert() && !knoten && KNobjektnr > 0) {
    if (artcad == MCknotmove_) {
      const tobjekt_mincad* gewaehlt = CObjektliste->get(KNobjektnr - 1);
      // The search above is skipped when no object was hit, so the nodes of the chosen object are
      // tested here once more.
      knoten = gewaehlt && gewaehlt->punktfinden(k, x, y, gx, gy, bits);
    } else if (!(artcad == MCTrimmen_ && ersttreffer && !CObjektliste->get(ersttreffer - 1)->istrichtigelinie())) {
      const bool trimmen = artcad == MCTrimmen_;
      if (linieanmausposition(px, py, false) || linieanmausposition(px, py, true)) {
        // Second pick: aktlinie is the partner found at the mouse. It must differ from the chosen
        // line, as a line cannot be trimmed or broken at itself.
        if (aktlinie != KNobjektnr) {
          if (trimmen)
            linientrimmen(aktlinie, KNobjektnr, bleibt);
          else
            linienknacken(aktlinie, KNobjektnr);
          hostneuzeichnen();
        }
      } else {
        // No line at the mouse: an area is looked for as the edge to work against. Rectangles are
        // searched just when no polygon was found, because the second loop ends at once if flaeche
        // is set.
        int32_t flaeche = 0;
        bool polygon = false;
        for (int32_t i = CObjektliste->Count() - 1; i >= 0 && !flaeche; --i) {
          const tobjekt_mincad* o = CObjektliste->get(i);
          if (o->istpolygon() && o->finden(x, y, mx_mx, my_my, ebx, eby, bits)) flaeche = i + 1, polygon = true;
        }
        for (int32_t i = CObjektliste->Count() - 1; i >= 0 && !flaeche; --i) {
          const tobjekt_mincad* o = CObjektliste->get(i);
          if (o->istrechteck() && o->finden(x, y, mx_mx, my_my, ebx, eby, bits)) flaeche = i + 1;
        }
        if (flaeche) {
          if (trimmen)
            linieanpolygontrimmen(flaeche, KNobjektnr, uebersetzedialog(polygon ? "Polygon" : "Rechteck"),
                                  uebersetzedialog(polygon ? "auf Polygon" : "auf Rechteck"));
          else
            linieanpolygonknacken(flaeche, KNobjektnr);
          hostneuzeichnen();
        }
      }
    }
  }
  // Apart from a hit node, the second pick ends the selection whether or not something was cut,
  // unless linientrimmen has set bleibt.
  if (!knoten) {
    paint_sel_umriss(false, 3);
    if (!bleibt) allesdeselektieren();
    return true;
  }
  return false;
}

// ------------------------------------------------------------ the handlers

bool tmincad::wmlbuttondown(int32_t xmo, int32_t ymo) {
  lbuttonunten = false;
  horizontalverschieben = vertikalverschieben = false;
  if (!getaktiv()) return false;
  if (rbuttonunten) return true;
  if (artcad == MCpolyline_ && bininsenkrechte > 0) return senkrechtebeenden();
  {
    // The block ends the dc's life before zeichnenbeginnen or the drag setup below runs.
    tgeisterdc dc(*this);
    if (selektieren(xmo, ymo)) return true;
  }
  // A running chain or a selection needs no key. Otherwise the setting 5 starts on a plain click,
  // and another value asks for the drawing key; Ctrl blocks the start in both cases.
  if (!getes_ist_was_selektiert() && !getpolyline()) {
    const bool darf = ohneshifttaste == 5 ? !strggedrueckt() : zeichentastegedrueckt() && !strggedrueckt();
    if (!darf) return false;
  }
  if (artcad != MCbewegen_ && artcad != MCknotmove_) return zeichnenbeginnen(xmo, ymo);

  setpolyline(false);
  // Nothing is on the screen yet. If this were still true, the first mouse move would draw a ghost
  // where it means to erase one.
  geistsichtbar = false;
  geistbildfreigeben();
  xmaus1 = xmaus2 = xmo;
  ymaus1 = ymaus2 = ymo;
  double x = xmaus1double = xmaus2double = modellxauspixel(xmo);
  double y = ymaus1double = ymaus2double = modellyauspixel(ymo);
  const bool sel = getes_ist_was_selektiert();
  plat::Cursor cursor = plat::Cursor::sizeAll;
  if (artcad == MCknotmove_ && sel) {
    // The pick is undone and the node looked up again among the selected objects alone. If none is
    // near, KNobjektnr stays 0 and the following moves change nothing. The old node position is
    // kept for the undo entry, the slope is passed on with each step of the drag.
    KNobjektnr = 0;
    MoveSelKn = MoveSelKn_Move = -1;
    KNknotnr = -1;
    const double gx = std::fabs(griffbreitex()), gy = std::fabs(griffbreitey());
    for (int32_t i = 0; i < CObjektliste->Count(); ++i) {
      tobjekt_mincad* o = CObjektliste->get(i);
      int32_t k = -1;
      if (o->janein != 1 || o->geloescht || !o->punktfinden(k, x, y, gx, gy, mincad_ebenen_darstellen_bits))
        continue;
      KNobjektnr = i + 1;
      KNknotnr = k;
      neigungderlinie = o->getneigunglinie();
      o->getxyknot(k, knotaltx, knotalty);
      break;
    }
    aendereitems();
    cursor = einfangen ? plat::Cursor::crossBox : achsencursor();
  } else if (artcad == MCbewegen_ && sel) {
    // Rounding the start as well makes each shift a multiple of the raster: with raster 10, a
    // press at 23 counts as 20, and the mouse at 38 gives 40, a shift of 20.
    rasterrunden(x, y);
    if (MoveSelKn < 1 && mincadversion > 1) {
      if (xtastegedrueckt())
        horizontalverschieben = true;
      else if (ytastegedrueckt())
        vertikalverschieben = true;
    }
    // xbeweg and ybeweg follow the drag, xbewegpos1 and ybewegpos1 stay at the start; their
    // difference is the shift entered for undo when the button goes up.
    xbeweg = xbewegpos1 = x;
    ybeweg = ybewegpos1 = y;
    if (MoveSelKn >= 1) {
      // The size at the press. The moves scale step by step, so the total factor for the status
      // bar and for undo can be had from this alone.
      Seldxundo = xsel2 - xsel1;
      Seldyundo = ysel2 - ysel1;
      shifttastewargedrueckt = zeichentastegedrueckt();
      // Grip 9 is left out because selektieren has already put its starting angles into these
      // fields.
      if (MoveSelKn <= 8) MoveSelZoomFaktorX = MoveSelZoomFaktorY = 1.0;
      cursor = griffcursor(MoveSelKn, shifttastewargedrueckt);
    } else {
      cursor = horizontalverschieben ? plat::Cursor::sizeWE
               : vertikalverschieben ? plat::Cursor::sizeNS
                                     : plat::Cursor::sizeAll;
    }
  } else if (artcad == MCbewegen_) {
    allesdeselektieren();
    cursor = plat::Cursor::cross;
  }
  setzecursor(cursor);
  lbuttonunten = true;
  setpolyline(artcad == MCpolyline_);
  return true;
}

bool tmincad::wmmousemove(int32_t xmo, int32_t ymo) {
  if (rbuttonunten) return rechtsziehen(xmo, ymo);
  if (!getaktiv() || strggedrueckt()) return false;
  showkoord(xmo, ymo);
  if (artcad == MCTrimmen_ || artcad == MCKnacken_) return false;
  // A chain keeps its rubber figure following the mouse between clicks, with no button held.
  const bool ziehen = lbuttonunten || getpolyline() || (artcad == MCpolyline_ && bininsenkrechte > 0);
  const double mx = modellxauspixel(xmo), my = modellyauspixel(ymo);
  const bool sel = getes_ist_was_selektiert();

  if (!ziehen) {
    if (ohneshifttaste == 5 && artcad == MCbewegen_) {
      // Found anew on each move without a button and read by selektieren at the next press.
      MoveSelKn_Move = 0;
      double fx = 0, fy = 0;
      if (sel)
        if (int32_t g = griffsuchen(mx, my, fx, fy)) MoveSelKn_Move = g;
      if (MoveSelKn_Move > 0)
        setzecursor(griffcursor(MoveSelKn_Move, zeichentastegedrueckt()));
      else if (sel && xsel1 < mx && mx < xsel2 && ysel1 < my && my < ysel2)
        setzecursor(achsencursor());
      else
        setzecursor(plat::Cursor::arrow);
    } else if (ohneshifttaste == 5 && artcad == MCknotmove_ && KNobjektnr > 0) {
      int32_t k = 0;
      const tobjekt_mincad* o = CObjektliste->get(KNobjektnr - 1);
      if (o && o->punktfinden(k, mx, my, std::fabs(griffbreitex()), std::fabs(griffbreitey()),
                              mincad_ebenen_darstellen_bits)) {
        setzecursor(achsencursor());
        return true;
      }
      setzecursor(plat::Cursor::arrow);
    } else if (ohneshifttaste == 5) {
      if (einfangen && fangmodus(artcad))
        setzecursor(plat::Cursor::crossBox);
      else if (artcad != MCknotmove_ && artcad != MCtext_)
        setzecursor(plat::Cursor::cross);
    } else if (linienmodus(artcad) && zeichnenerlaubt()) {
      setzecursor(einfangen ? plat::Cursor::crossBox : plat::Cursor::cross);
    } else {
      setzecursor(plat::Cursor::arrow);
    }
    return false;
  }

  tgeisterdc dc(*this);
  geiststiftan(artcad == MCbewegen_);
  initghost(artcad == MCtext_);
  // In the drawing modes gummifigur does both the erasing and the redrawing.
  if (artcad != MCbewegen_ && artcad != MCknotmove_) {
    gummifigur(xmo, ymo);
    geiststiftaus();
    return true;
  }
  // Erases the last figure, and has to come before the end point, the selection or an object
  // changes, since ziehfigur builds it from just these.
  if (geistsichtbar) ziehfigur();
  int32_t px = xmo, py = ymo;
  double x = 0, y = 0;
  bool gefangen = false;
  const bool bewegt = fangpunkt(px, py, true, x, y, gefangen);
  xmaus2 = px;
  ymaus2 = py;
  xmaus2double = x;
  ymaus2double = y;
  if (artcad == MCbewegen_ && sel) {
    if (MoveSelKn < 1) {
      rasterrunden(x, y);
      // The step since the last move, not since the press, because the objects have already taken
      // the earlier steps. On a locked axis the step is 0 and xbeweg or ybeweg stays at the start,
      // so the total for undo is 0 there as well.
      double dx = x - xbeweg, dy = y - ybeweg;
      if (horizontalverschieben) dy = 0;
      if (vertikalverschieben) dx = 0;
      xsel1 += dx;
      xsel2 += dx;
      ysel1 += dy;
      ysel2 += dy;
      for (int32_t i = 0; i < CObjektliste->Count(); ++i) {
        tobjekt_mincad* o = CObjektliste->get(i);
        if (o->janein == 1 && !o->geloescht) o->add_dx_dy(dx, dy);
      }
      xbeweg += dx;
      ybeweg += dy;
      setzecursor(horizontalverschieben ? plat::Cursor::sizeWE
                  : vertikalverschieben ? plat::Cursor::sizeNS
                                        : plat::Cursor::sizeAll);
    } else if (MoveSelKn <= 8) {
      const double w = xsel2 - xsel1, h = ysel2 - ysel1;
      const int32_t g = MoveSelKn;
      // A selection without width or height keeps that axis: no division
      // by zero and no mirroring.
      double fx = 1.0, fy = 1.0;
      // The factor also refers to the last step. Grip 3 with the fixed x at 10 and xsel2 at 50:
      // the mouse at 70 gives 60 / 40 = 1.5 and xsel2 becomes 70. With the mouse at -10 the factor
      // is -0.5, and the selection is mirrored across the fixed point.
      if (w != 0.0) {
        if (g == 1 || g == 2 || g == 6) fx = (MoveSelKnX - x) / w;
        if (g == 3 || g == 4 || g == 8) fx = (x - MoveSelKnX) / w;
      }
      if (h != 0.0) {
        if (g == 1 || g == 4 || g == 5) fy = (MoveSelKnY - y) / h;
        if (g == 2 || g == 3 || g == 7) fy = (y - MoveSelKnY) / h;
      }
      const bool gebunden = shifttastewargedrueckt && g <= 4;
      // One factor for both axes, taken from x, keeps the proportions at a corner grip. The key
      // counts as it was at the press; releasing it during the drag changes nothing.
      if (gebunden) fy = fx;
      if (!std::isfinite(fx)) fx = 1.0;
      if (!std::isfinite(fy)) fy = 1.0;
      xsel1 = MoveSelKnX + fx * (xsel1 - MoveSelKnX);
      xsel2 = MoveSelKnX + fx * (xsel2 - MoveSelKnX);
      ysel1 = MoveSelKnY + fy * (ysel1 - MoveSelKnY);
      ysel2 = MoveSelKnY + fy * (ysel2 - MoveSelKnY);
      MoveSelZoomFaktorX = fx;
      MoveSelZoomFaktorY = fy;
      // Measured against the size at the press: 40 wide then and 60 now shows 150 %.
      const double px100 = Seldxundo != 0.0 ? 100.0 * (xsel2 - xsel1) / Seldxundo : 100.0;
      const double py100 = gebunden ? px100 : Seldyundo != 0.0 ? 100.0 * (ysel2 - ysel1) / Seldyundo : 100.0;
      if (mystatusbar)
        mystatusbar->setzetext("dx = " + reellzahltext(1, 2, px100) + " %  /  dy = " + reellzahltext(1, 2, py100) +
                                   " %",
                               1, 0);
      for (int32_t i = 0; i < CObjektliste->Count(); ++i) {
        tobjekt_mincad* o = CObjektliste->get(i);
        if (o->janein != 1 || o->geloescht) continue;
        o->myzoomx(MoveSelKnX, fx, 0);
        o->myzoomy(MoveSelKnY, fy, 0);
      }
    } else {
      const double a = double(winkelxy(y - MoveSelKnY, x - MoveSelKnX));
      MoveSelZoomFaktorX = a;
      if (mystatusbar)
        mystatusbar->setzetext("Drehwinkel = " + reellzahltext(1, 2, a * 180.0 / pi + 90.0) + " °", 1, 0);
      // Just the difference to the last angle is applied. From the start at -90 degrees an angle
      // of -60 turns by 30 degrees, and the status bar shows 30; a next angle of -50 adds 10.
      const double d = a - MoveSelZoomFaktorY;
      MoveSelZoomFaktorY = a;
      for (int32_t i = 0; i < CObjektliste->Count(); ++i) {
        tobjekt_mincad* o = CObjektliste->get(i);
        if (o->janein == 1 && !o->geloescht)
          o->drehen(std::cos(d), std::sin(d), MoveSelKnX, MoveSelKnY, d * 180.0 / pi, mx_mx, my_my);
      }
    }
  } else if (artcad == MCknotmove_ && sel && KNobjektnr > 0 && KNknotnr >= 0) {
    if (!gefangen && !bewegt) rasterrunden(x, y);
    // The node is set to the position itself, not shifted by a step, so no error adds up over the
    // drag.
    if (tobjekt_mincad* o = CObjektliste->get(KNobjektnr - 1)) o->setze_x_y_1pkt(KNknotnr, x, y, neigungderlinie);
    setzecursor(einfangen ? plat::Cursor::crossBox : achsencursor());
  }
  // The old ghost is erased and the objects are shifted by now, so the picture may take its next
  // portion before ziehfigur shows it.
  if (artcad == MCbewegen_ && sel) geistbildvorbereiten();
  ziehfigur();
  geistsichtbar = true;
  geiststiftaus();
  return true;
}

bool tmincad::wmlbuttonup(int32_t xmo, int32_t ymo) {
  if (!getaktiv() || !(lbuttonunten || getpolyline())) return false;
  if (!getpolyline()) setzecursor(plat::Cursor::arrow);
  if (artcad != MCbewegen_ && artcad != MCknotmove_ && artcad != MCTrimmen_ && artcad != MCKnacken_)
    return zeichnenbeenden(xmo, ymo);

  tgeisterdc dc(*this);
  const bool warselektiert = getes_ist_was_selektiert();
  // Compares the start with the point of the last mouse move. The position passed with the release
  // goes to zeichnenbeenden alone.
  const bool bewegt = xmaus1 != xmaus2 || ymaus1 != ymaus2;
  bool geaendert = false;
  if (bewegt) {
    geiststiftan(true);
    initghost(true);
    if (artcad == MCbewegen_ && !warselektiert && geistsichtbar) ziehfigur();
    if (artcad == MCbewegen_ && warselektiert && MoveSelKn >= 1) {
      if (geistsichtbar) ziehfigur();
      // The first argument of the undo calls is false for the first object and true for those
      // after it.
      bool erstes = true;
      for (int32_t i = 0; i < CObjektliste->Count(); ++i) {
        const tobjekt_mincad* o = CObjektliste->get(i);
        if (o->janein != 1 || o->geloescht) continue;
        if (MoveSelKn == 9) {
          // The turn as applied: the sum of the steps since the grip was taken.
          CUndoliste->addgedreht(!erstes, i, MoveSelKnX, MoveSelKnY, MoveSelZoomFaktorY + pi / 2, *CObjektliste,
                                 *CRedoliste);
        } else {
          // The total factor since the press, not MoveSelZoomFaktorX, which holds the last step. A
          // width of 40 grown to 60 is entered as 1.5. A side without extent is entered as 1.0, as
          // it was not scaled either.
          const double fx = Seldxundo != 0.0 ? (xsel2 - xsel1) / Seldxundo : 1.0;
          const double fy = shifttastewargedrueckt && MoveSelKn <= 4 ? fx
                            : Seldyundo != 0.0                        ? (ysel2 - ysel1) / Seldyundo
                                                                      : 1.0;
          CUndoliste->addgezoomt(!erstes, i, MoveSelKnX, fx, MoveSelKnY, fy, *CObjektliste, *CRedoliste);
        }
        erstes = false;
      }
      geaendert = !erstes;
      aendereitems();
      MoveSelKn = MoveSelKn_Move = -1;
      getpaint_sel_umriss(false);
    }
    if (artcad == MCbewegen_ && !warselektiert) {
      // The rubber band selects what lies inside it.
      x1old = xmaus1double;
      y1old = ymaus1double;
      x2old = xmaus2double;
      y2old = ymaus2double;
      bool einer = false;
      for (int32_t i = 0; i < CObjektliste->Count(); ++i) {
        tobjekt_mincad* o = CObjektliste->get(i);
        // An object must pass both tests: inside the band, and on the layer aktu_auswahlebene,
        // where 0 admits objects of any layer.
        if (!o->istdrin(x1old, y1old, x2old, y2old, mincad_ebenen_darstellen_bits)) continue;
        if (aktu_auswahlebene != 0 && o->ebene != aktu_auswahlebene) continue;
        o->janein = 1;
        einer = true;
      }
      if (einer) {
        setes_ist_was_selektiert(true);
        getpaint_sel_umriss(false);
      }
    }
    xmaus1 = xmaus2;
    ymaus1 = ymaus2;
    xmaus1double = xmaus2double;
    ymaus1double = ymaus2double;
    geiststiftan(true);
    geiststiftaus();
  }
  geistsichtbar = false;
  geistbildfreigeben();
  if (warselektiert && artcad == MCbewegen_) {
    // After a grip drag MoveSelKn is already back at -1 and this branch runs too. It enters
    // nothing then, because scaling and turning leave xbeweg and ybeweg at their start, so dx and
    // dy are 0.
    if (MoveSelKn < 1) {
      // The shift as applied (a restricted axis never moved).
      const double dx = xbeweg - xbewegpos1, dy = ybeweg - ybewegpos1;
      // A click without a move is no step.
      if (dx != 0.0 || dy != 0.0) {
        bool erstes = true;
        for (int32_t i = 0; i < CObjektliste->Count(); ++i) {
          const tobjekt_mincad* o = CObjektliste->get(i);
          if (o->janein != 1 || o->geloescht) continue;
          CUndoliste->addbewegt(!erstes, i, *CObjektliste, *CRedoliste);
          erstes = false;
        }
        // The shift is the same for all the entries, so it is set once, after the last of them.
        if (!erstes) CUndoliste->setzebewegtdxdy(dx, dy);
        geaendert = !erstes;
        aendereitems();
      }
      MoveSelKn = MoveSelKn_Move = -1;
    }
    if (geaendert) objektesave = false;
    horizontalverschieben = vertikalverschieben = false;
    lbuttonunten = false;
    if (geaendert) {
      // Drawing the changed objects over the present picture is enough unless one of them is
      // reported by unterdemblatt, every change is to rebuild the picture, or there is no dc; then
      // the whole view is drawn again.
      bool unten = false;
      for (int32_t i = 0; i < CObjektliste->Count() && !unten; ++i) {
        const tobjekt_mincad* o = CObjektliste->get(i);
        unten = o->janein == 1 && !o->geloescht && unterdemblatt(*o);
      }
      if (bildimmerneuaufbauen == 5 || !aktdc || unten) {
        hostneuzeichnen();
      } else {
        initghost(true);
        for (int32_t i = 0; i < CObjektliste->Count(); ++i) {
          tobjekt_mincad* o = CObjektliste->get(i);
          if (o->janein == 1 && !o->geloescht) o->zeichne(mx_mx, my_my, 1);
        }
      }
    }
  } else if ((artcad == MCknotmove_ || artcad == MCTrimmen_ || artcad == MCKnacken_) && warselektiert) {
    if (KNobjektnr >= 1 && lbuttonunten) {
      // Undo needs the node's position from before the drag, which wmlbuttondown stored. A press
      // without a move adds no entry.
      if (artcad == MCknotmove_ && bewegt && KNknotnr >= 0)
        CUndoliste->addknotmove(KNknotnr, KNobjektnr - 1, knotaltx, knotalty, *CObjektliste, *CRedoliste);
      if (bewegt) objektesave = false;
      aendereitems();
      lbuttonunten = false;
      hostneuzeichnen();
    }
  } else {
    lbuttonunten = false;
  }
  return true;
}

void tmincad::cancelmode() {
  // An interrupted edit ends as if the buttons had been released at the last known point, so what
  // was dragged so far stays and gets its undo entry.
  if (rbuttonunten) wmrbuttonup(xmaus2, ymaus2);
  if (!lbuttonunten) return;
  if (artcad == MCbewegen_ || artcad == MCknotmove_ || artcad == MCTrimmen_ || artcad == MCKnacken_) {
    wmlbuttonup(xmaus2, ymaus2);
    return;
  }
  // In the drawing modes the rubber figure is drawn a second time to remove it, and the object
  // begun is not created.
  if (geistsichtbar) {
    tgeisterdc dc(*this);
    initghost(false);
    geiststiftan(false);
    gummizeichnen();
    geiststiftaus();
  }
  geistsichtbar = false;
  lbuttonunten = false;
  // A running chain keeps its end point to go on from; otherwise the figure shrinks to its start.
  if (!getpolyline()) {
    xmaus2 = xmaus1;
    ymaus2 = ymaus1;
    xmaus2double = xmaus1double;
    ymaus2double = ymaus1double;
  }
}

bool tmincad::kettebeenden(int32_t, int32_t, bool doppelklick) {
  if (!getaktiv()) return false;
  // Ending the perpendicular mode is a case of its own: it switches to node editing and leaves no
  // chain to close.
  if (!doppelklick && artcad == MCpolyline_ && bininsenkrechte > 0) {
    bininsenkrechte = 0;
    setzeartcad(MCknotmove_);
    KNobjektnr = 0;
    hostneuzeichnen();
    return true;
  }
  const bool kette = getpolyline();
  const bool bezier = AktBeziernr > 0;
  // farbpolynr is the list index of the polygon's first segment, and its segments reach from there
  // to the end of the list. An index at the end means that no segment exists yet.
  const bool polygon = farbpolynr >= 0 && farbpolynr < CObjektliste->Count();
  if (!kette && !(doppelklick && (bezier || polygon))) return false;
  tgeisterdc dc(*this);
  setzecursor(plat::Cursor::arrow);
  if (!doppelklick) {
    initghost(false);
    geiststiftan(false);
    bininsenkrechte = 0;
    // The rubber figure goes: at three Bezier points the curve, else the line.
    if (geistsichtbar && AktBeziernr == 3)
      zeichnebezier(bezier_mincad, true);
    else if (geistsichtbar)
      zeichnelinie(xmaus1, ymaus1, xmaus2, ymaus2);
    if (AktBeziernr > 0) {
      bezierpolygonzeichnen(AktBeziernr);
      AktBeziernr = 0;
    }
    geiststiftaus();
    // Without a double click the polygon begun is completed; the other branch throws it away.
    if (farbpolynr >= 0) polygonabschliessen();
  } else {
    if (AktBeziernr > 0) AktBeziernr = 0;
    if (polygon) {
      // A double click abandons the polygon: its segments go.
      initghost(true);
      geiststiftan(false);
      // Backwards, so that deleting leaves the indices still to be visited valid. Each segment is
      // drawn in mode 3 first, while the object still exists.
      for (int32_t i = CObjektliste->Count() - 1; i >= farbpolynr; --i) {
        CObjektliste->get(i)->zeichne(mx_mx, my_my, 3);
        CObjektliste->loeschen(i);
      }
      geiststiftaus();
      // Now one past the last object, which is the index the next segment will get.
      farbpolynr = CObjektliste->Count();
      hostneuzeichnen();
    }
  }
  geistsichtbar = false;
  lbuttonunten = false;
  setpolyline(false);
  return kette || doppelklick;
}
