/*
 * Sets up an editor with its defaults, shows and hides it, converts between pixels and model
 * coordinates, and paints its objects, rubber figures and selection grips. One editor at a time is
 * shown through aktmincad, and showing another hides the former. initgrundwerte has to supply the
 * sheet mapping before the conversions mean anything; painting and the rubber code then build on
 * them. Rubber figures and grips are erased by drawing them again in mode 3, so their stored
 * points must not change between the two drawings. The clipboard object is shared by the editors
 * and lives from the first to the last of them.
 */
#include "minicad/mincad.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "cadmodel/bezier.h"
#include "cadmodel/ebenen.h"
#include "dialogs/smartik.h"
#include "dialogs/statusbar.h"
#include "dialogs/clipboa.h"
#include "minicad/ikonleiste.h"
#include "minicad/mincadklemmbrett.h"
#include "platform/dc.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "plot/geraetestift.h"
#include "plot/kern.h"
#include "plot/texte.h"
#include "plot/zeichenhilfen.h"
#include "util/gutil.h"
#include "util/globale.h"
#include "util/mathe.h"
#include "util/schriftslots.h"
#include "util/stifte.h"
#include "util/uebersetzer.h"

tmincad* aktmincad = nullptr;
tmincad* mymincad = nullptr;

namespace {

// Changes the letters A to Z only; other bytes, such as umlauts, pass unchanged. That is enough
// for comparing with the plain name "symbol" in show.
std::string kleinschreibung(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

}  // namespace

// Does nothing without a status bar or with a field number of 0 or less, so callers need not check
// either.
void mincadstatustext(int32_t feld, const std::string& text) {
  if (mystatusbar && feld > 0) mystatusbar->setzetext(text, feld, 1);
}

// Fixed widths by pen number. Pen 1 gives 0.1 here while anlegen starts it with 0.2, so the two
// tables are not interchangeable. Unknown numbers give 0.
float altestiftbreite(int32_t nr) {
  switch (nr) {
    case 0: return -1.0f;
    case 1: return 0.1f;
    case 2: return 0.35f;
    case 3: return 0.5f;
    default: return 0.0f;
  }
}

// ------------------------------------------------------------ life

tmincad::tmincad(const std::string& pname, plat::Hwnd nhhwnd, int32_t nspalten) {
  anlegen(pname, nhhwnd, nspalten, "qrv_mcd_std", "qrv_mcd_ini");
}

tmincad::tmincad(const std::string& pname, plat::Hwnd nhhwnd, int32_t nspalten, const std::string& stdext,
                 const std::string& einstext) {
  anlegen(pname, nhhwnd, nspalten, stdext, einstext);
}

namespace {
// The editors alive: the clipboard record object lives as long as one does.
int32_t editoranzahl = 0;
}  // namespace

// Common body of both constructors. Defaults come first and the stored settings last, so that
// loading can replace what was preset.
void tmincad::anlegen(const std::string& pname, plat::Hwnd nhhwnd, int32_t nspalten, const std::string& stdext,
                      const std::string& einstext) {
  aktu_loeschebenen.fill(6);
  for (size_t i = 1; i <= 3; ++i) {
    aktrmag[i] = 20.0f;
    aktstrichellaenge[i] = 5.0f;
    aktmybits1[i] = 0;
    aktartstrichel[i] = 0;
  }
  mincad_zuzerst_zuletzt_bits = mincad_ebenen_darstellen_bits = 0;
  for (int32_t n = 1; n <= ebenenanzahl; ++n) {
    bitsetzen(mincad_zuzerst_zuletzt_bits, n, true);
    bitsetzen(mincad_ebenen_darstellen_bits, n, true);
    // One bit for each layer, counted from 1: layer 1 gets 1, layer 4 gets 8.
    ebenenbits[size_t(n)] = int32_t(1) << (n - 1);
  }
  cladebittmap = std::make_unique<tbittmap>();
  ctooltip = std::make_unique<tmytooltip>();
  // The first editor creates the shared clipboard object and its callback; the destructor of the
  // last one removes both.
  if (editoranzahl++ == 0) {
    mymincadklemmbrett = new tMincadKlemmbrett();
    mincadklemmbrettaendern = [] { mymincadklemmbrett->aendereitems(); };
  }
  binindxfdia = false;
  spalten = nspalten;
  hhwndmain = nhhwnd;

  // Names are strings of any length: no cut to fixed buffers.
  std::string name = pname;
  size_t p = name.find("####");
  // Takes out the first "####" only, so "ab####c" becomes "abc". Window title, class name and file
  // names below are all built from the shortened name.
  if (p != std::string::npos) name.erase(p, 4);
  titel = fname = name;
  deskname = "MINCADCLASS" + name;
  // The bar's class is shared by the editors of one name; it is made once,
  // also when the editor that shares it comes first.
  ikonklasseregistrieren(deskname);

  CObjektliste = std::make_unique<TObjektliste>();
  CUndoliste = std::make_unique<TUndoliste>(true);
  CRedoliste = std::make_unique<TUndoliste>(false);
  smarticon.fill(nullptr);

  // The names are only put together here; whether the files exist is not checked.
  datname = startordner + titel + ".mcd";
  datpfad = startordner + "*.mcd";
  stdname = stdpfad = startordner + titel + "." + stdext;
  einstname = einstpfad = startordner + titel + "." + einstext;

  aktstift = 1;
  nullsetzen();
  hhwndback = nullptr;
  neuzeichnen = false;
  setaktiv(false);
  objektesave = true;
  setes_ist_was_selektiert(false);
  lbuttonunten = rbuttonunten = false;
  setpolyline(false);

  const float breiten[4] = {0.0f, 0.2f, 0.35f, 0.5f};
  for (size_t i = 1; i <= 3; ++i) stifte[i] = {breiten[i], 0, 0, 0};

  linie_mincad_vorbelegen(linie_mincad);
  texte_mincad_vorbelegen(texte_mincad);
  polygon_mincad.pyg.init();
  polygon_mincad_vorbelegen(polygon_mincad);
  bezier_mincad_vorbelegen(bezier_mincad);
  tabstyledaten_vorbelegen(tabstyledaten);
  diagrammstyledaten_vorbelegen(diastyledaten);

  // With an older version number the loading is left to setversion2, which raises the number and
  // then loads.
  if (mincadversion > 1) {
    standardwerteladen(true);
    einstellungenladen(true);
  }
}

tmincad::~tmincad() {
  // The host may already be gone.
  aktivgeaendert = nullptr;
  geistbildfreigeben();
  setaktiv(false);
  destroyfenster();
  if (aktmincad == this) aktmincad = nullptr;
  ikonenfreigeben();
  if (--editoranzahl == 0) {
    // The callback uses the clipboard pointer without a check, so it is taken away before the
    // object is deleted.
    mincadklemmbrettaendern = nullptr;
    delete mymincadklemmbrett;
    mymincadklemmbrett = nullptr;
  }
}

// Calls the host only on a real change, and after the new value is stored, so a host that asks
// back sees the new state.
void tmincad::setaktiv(bool b) {
  if (b == fbinaktiv) return;
  fbinaktiv = b;
  if (aktivgeaendert) aktivgeaendert();
}

// With nsetzen false the call has no effect at all. Otherwise the settings are read here, as the
// constructor skips them for lower version numbers.
void tmincad::setversion2(bool nsetzen, int32_t mynrstatusbar, bool mymitmincadzuerstzuletzt,
                          bool mymitmincad_ebenen_darstellen) {
  if (!nsetzen) return;
  mincadversion = 2;
  mincadstatusbarfeld = mynrstatusbar;
  mitmincadzuerstzuletzt = mymitmincadzuerstzuletzt;
  mitmincadebenendarstellen = mymitmincad_ebenen_darstellen;
  standardwerteladen(true);
  einstellungenladen(true);
}

// True leaves both masks empty; false gives every layer its bit in both, the same state that
// anlegen sets up.
void tmincad::setmitmincadzuerstzuletzt(bool mymincadzuerst) {
  mincad_zuzerst_zuletzt_bits = mincad_ebenen_darstellen_bits = 0;
  if (mymincadzuerst) return;
  for (int32_t n = 1; n <= ebenenanzahl; ++n) {
    bitsetzen(mincad_zuzerst_zuletzt_bits, n, true);
    bitsetzen(mincad_ebenen_darstellen_bits, n, true);
  }
}

// ------------------------------------------------------------ showing

void tmincad::show(int32_t sc) {
  // hide clears aktmincad, so the former editor has to be hidden before this one is entered.
  if (aktmincad && aktmincad != this) aktmincad->hide();
  aktmincad = this;
  horizontalverschieben = vertikalverschieben = false;
  aktchsetnr = 1;
  zeichenebene = aktu_zeichenebene;
  auswahlebene = aktu_auswahlebene;
  kennung_mincad01 = "MINCAD0001";
  kennung_mincad02 = "MINCAD0002";
  kennung_mincad03 = "MINCAD0003";
  kennung_mincad04 = "MINCAD0004";
  kennung_mincad05 = "MINCAD0005";
  createikons(sc);
  if (plat::isWindow(hhwndmain)) plat::setFocus(hhwndmain);
  // Checked after createikons: the editor counts as active only if the window hhwndback exists by
  // now.
  setaktiv(plat::isWindow(hhwndback));
  if (getaktiv()) ikonleistegezeigtmerken(*this, true);
  lbuttonunten = rbuttonunten = false;
  setpolyline(false);
  scrollgeaendert = false;
  setes_ist_was_selektiert(false);
  // Looks through the loaded fonts from slot 2 on, ignoring case, and fills slot 25 only if none
  // of them is Symbol.
  bool symbol = false;
  for (int n = 2; n < schriftslotanzahl; ++n) {
    const auto& v = schriftvektor[size_t(n)];
    if (v && v->charsetgeladen && kleinschreibung(v->charname) == "symbol") symbol = true;
  }
  if (!symbol) setzeschriftart(25, "Symbol");  // the face name goes into the slot's font too
  mincadstatustext(mincadstatusbarfeld, getebenentext());
}

// Does nothing more than clear aktmincad if the editor is neither active nor has a window, so a
// second call is harmless. Otherwise the state of the icon bar is noted before the windows go.
void tmincad::hide() {
  if (!getaktiv() && !plat::isWindow(hhwndback)) {
    if (aktmincad == this) aktmincad = nullptr;
    return;
  }
  ikonleistegezeigtmerken(*this, false);
  destroyfenster();
  artcad = MCnichts_;
  setaktiv(false);
  lbuttonunten = rbuttonunten = false;
  setpolyline(false);
  myitemStructhdc = nullptr;
  if (aktmincad == this) aktmincad = nullptr;
  mincadstatustext(mincadstatusbarfeld, "");
}

std::string tmincad::objektname() const {
  if (!getaktiv()) return {};
  switch (artcad) {
    case MCsololinie_: return "einzelne Linie  ";
    case MCxlinie_: return "X-Linie  ";
    case MCylinie_: return "Y-Linie  ";
    case MCrechteck_: return "Rechteck  ";
    case MCtext_: return "Text  ";
    case MCbitmap_: return "Graphikdatei";
    case MCkreis_: return "Kreis  ";
    case MCpolyline_:
      // Perpendicular, curve and polygon share one mode. The perpendicular is asked first; a curve
      // needs AktBeziernr at 0 or above and no polygon being collected.
      if (bininsenkrechte > 0) return "Senkrechte  ";
      if (farbpolynr < 0 && AktBeziernr >= 0) return "Bezierspline   ";
      return "Polygon  ";
    case MCbewegen_: return "Objekte markieren ";
    case MCknotmove_: return "Knoten verschieben ";
    case MCtabelle_: return "Tabelle";
    case MCdiagramm_: return "Diagramm";
    case MCspezial_:
      if (welchespezialfunktion == 1) return "Nordpfeil";
      if (welchespezialfunktion >= 2 && welchespezialfunktion <= 4) return "Messlatte";
      if (welchespezialfunktion == 5) return "Fundament";
      return {};
    case MCTrimmen_:
    case MCKnacken_:
      if (binintrimmenknacken == 1) return "Linie trimmen";
      if (binintrimmenknacken == 2) return "Linie knacken";
      return {};
    default: return {};
  }
}

// Equal units are written once: "m" and "m" give "m", "m" and "kN" give "m/kN".
std::string tmincad::getkoordtextsum() const {
  return koordtextx == koordtexty ? koordtextx : koordtextx + "/" + koordtexty;
}

void tmincad::settkoordtext(const std::string& nsx, const std::string& nsy) {
  koordtextx = nsx;
  koordtexty = nsy;
}

// The flag is handed on to the table and diagram dialogs; the x unit becomes "[-]".
void tmincad::setze_x_datum() {
  x_als_datum = 5;
  koordtextx = "[-]";
}

void tmincad::setxyraster(double dx, double dy) {
  xraster = dx;
  yraster = dy;
}

std::string tmincad::getmincadzusertinfo_zeile1() const {
  return uebersetzedialog("Jetzt in Mini-CAD für jede Ebene einstellbar");
}

std::string tmincad::getmincadzusertinfo_zeile2() const {
  return uebersetzedialog("Ebenendialog in Mini-CAD / Knopf \"Darstellung\"");
}

void tmincad::getmincadzusertinfo() {
  plat::messageBox(hauptfenster, getmincadzusertinfo_zeile1() + "\r (" + getmincadzusertinfo_zeile2() + ")",
                   programmname, plat::MB_OK | plat::MB_ICONINFORMATION);
}

// Ends a running input: chain, held button and selection. The parameter has no influence.
void tmincad::setzeundo(bool) {
  if (getpolyline()) {
    setpolyline(false);
    if (plat::isWindow(hhwndmain)) plat::invalidateRect(hhwndmain, true);
  }
  lbuttonunten = false;
  if (getes_ist_was_selektiert()) {
    // The grips must be erased before deselecting, because umrissloeschen returns at once when
    // nothing is selected.
    umrissloeschen();
    allesdeselektieren();
  }
}

// Draws the grips once more in mode 3, which takes them off the screen. It may run outside a
// paint, so it borrows a device context of the window and puts the former aktdc back even if none
// was obtained.
void tmincad::umrissloeschen() {
  if (!getes_ist_was_selektiert() || !plat::isWindow(hhwndmain)) return;
  plat::Hdc alt = aktdc;
  if (plat::Hdc dc = plat::getDC(hhwndmain)) {
    aktdc = dc;
    paint_sel_umriss(false, 3);
    plat::releaseDC(hhwndmain, dc);
  }
  aktdc = alt;
}


bool tmincad::zeichnenerlaubt() const { return zeichentastegedrueckt() || ohneshifttaste == 5; }

// ------------------------------------------------------------ mapping

void tmincad::initgrundwerte(const std::string& plotname, int32_t welchegraphik, double xm1, double ym1, double xm2,
                             double ym2, double xp1, double yp1, double xp2, double yp2, double verhaeltnis,
                             double pel, double blattbreite, double blatthoehe, int32_t windschr,
                             bool nmybaugrube_rechts) {
  plotnamen = plotname;
  mybaugrube_rechts = nmybaugrube_rechts;
  mincadrechtsgespiegelt = nmybaugrube_rechts;
  welchegraph = welchegraphik;
  windschrift = windschr;
  verhaelt = verhaeltnis;
  pel_pel = pel;
  breiteinmm = blattbreite;
  hoeheinmm = blatthoehe;
  // Model units per millimetre of sheet; both axes are measured against the sheet height. With a
  // height of 200, a model range of 10 on a part of 0.5 gives 10 / (0.5 * 200) = 0.1. Zero and
  // non-finite results become 1, so later divisions by the scale work.
  auto massstab = [&](double m, double p) {
    double v = p * blatthoehe != 0.0 ? m / (p * blatthoehe) : 0.0;
    return (v == 0.0 || !std::isfinite(v)) ? 1.0 : v;
  };
  mx_mx = massstab(xm2 - xm1, xp2 - xp1);
  my_my = massstab(ym2 - ym1, yp2 - yp1);
  xma = xm1;
  yma = ym1;
  xmb = xm2;
  ymb = ym2;
  xpa = xp1;
  ypa = yp1;
  xpb = xp2;
  ypb = yp2;
  const double g = grundteiler != 0.0 ? grundteiler : 1.0;
  xpp1 = verhaelt * xpa * 12768.0 / g;
  xpp2 = verhaelt * xpb * 12768.0 / g;
  ypp1 = verhaelt * ypa * 12768.0 / g;
  ypp2 = verhaelt * ypb * 12768.0 / g;
  // Model units per unit of the scaled sheet range; an empty range gives 1 instead of a division
  // by zero.
  fakx = xpp2 != xpp1 ? (xmb - xma) / (xpp2 - xpp1) : 1.0;
  faky = ypp2 != ypp1 ? (ymb - yma) / (ypp2 - ypp1) : 1.0;
  polylinieghostzeichnen();
}

// Removes the client offset and scrolling, undoes the zoom, then maps linearly. With xpp1 = 100,
// fakx = 0.01 and xma = 5, a value u of 300 gives (300 - 100) * 0.01 + 5 = 7.
double tmincad::modellxauspixel(int32_t px) const {
  const double u = (double(px) + scrolloffsetx - clientlinks) * zoomteiler / grundteiler;
  return (u - xpp1) * fakx + xma;
}

// Like the x version, but measured from the bottom of the client area, since pixels count
// downwards and model values upwards.
double tmincad::modellyauspixel(int32_t py) const {
  const double v = (double(clienthoehe) - py + scrolloffsety - clientoben) * zoomteiler / grundteiler;
  return (v - ypp1) * faky + yma;
}

int32_t tmincad::pixelausmodellx(double wx) const {
  return weltzumausx(clientlinks, scrolloffsetx, zoomteiler, grundteiler, xpp1, fakx, xma, wx);
}

int32_t tmincad::pixelausmodelly(double wy) const {
  return weltzumausy(clientoben, clienthoehe, scrolloffsety, zoomteiler, grundteiler, ypp1, faky, yma, wy);
}

// Half of an 8 pixel grip in model units, matching the size that paint_sel_umriss draws. Pixel 8
// lies below pixel 0, so the y version comes out negative when faky and the zoom are positive.
double tmincad::griffbreitex() const { return (modellxauspixel(8) - modellxauspixel(0)) / 2.0; }
double tmincad::griffbreitey() const { return (modellyauspixel(8) - modellyauspixel(0)) / 2.0; }

// Sets the mapping of the drawing kernel to this editor's sheet. The font slot is chosen only on
// request.
void tmincad::initghost(bool fuertext) {
  pspace(xpa, xpb, ypa, ypb);
  map(xma, xmb, yma, ymb);
  if (fuertext) schriftslotwaehlen(0);
}

// ------------------------------------------------------------ rubber drawings

bool tmincad::polylinieghostzeichnen() {
  if (!getaktiv() || !getpolyline() || !aktdc) return false;
  setzestift(101);
  setzezeichenmodus(3);
  // After scrolling the stored pixels are out of date; they are rebuilt from the model points so
  // that the figure stays at its place in the drawing.
  if (scrollgeaendert) {
    xmaus1 = pixelausmodellx(xmaus1double);
    ymaus1 = pixelausmodelly(ymaus1double);
    xmaus2 = pixelausmodellx(xmaus2double);
    ymaus2 = pixelausmodelly(ymaus2double);
  }
  if (AktBeziernr == 3) zeichnebezier(bezier_mincad, true);
  zeichnelinie(xmaus1, ymaus1, xmaus2, ymaus2);
  setzezeichenmodus(1);
  scrollgeaendert = false;
  return true;
}

// Centre and a point on the circle, in pixels: centre (100, 100) and point (130, 140) give r = 50
// and the box 50 to 150.
void tmincad::ghostkreiszeichnen(double xm, double ym, double x2, double y2) {
  const double r = std::sqrt((x2 - xm) * (x2 - xm) + (y2 - ym) * (y2 - ym));
  const double werte[4] = {xm + r, ym + r, xm - r, ym - r};
  // Checked before rounding, since a corner outside the 32 bit range cannot be turned into an int.
  // Such a circle is simply not drawn, and not erased either, as the same points give the same
  // answer.
  for (double w : werte)
    if (!std::isfinite(w) || std::fabs(w) >= 2147483647.0) return;
  if (!aktdc) return;
  plat::ellipse(aktdc, int(std::lround(xm - r)), int(std::lround(ym - r)), int(std::lround(xm + r)),
                int(std::lround(ym + r)));
}

// Draws the n - 1 segments between points 1 to n; slot 0 of bezwi4 is not used. Fewer than two
// points draw nothing, and n is cut to 5.
void tmincad::bezierpolygonzeichnen(int32_t n) {
  if (n < 2) return;
  n = std::min<int32_t>(n, 5);
  for (int32_t i = 2; i <= n; ++i)
    zeichnelinie(bezwi4[0][size_t(i - 1)], bezwi4[1][size_t(i - 1)], bezwi4[0][size_t(i)], bezwi4[1][size_t(i)]);
}

// Finds the point on the line through a and b that is met from p at the angle winkelsenkrechte. It
// may lie beyond either end. If a and b coincide it returns false and leaves xf and yf as they
// were.
bool tmincad::fusspunktberechnen(double& xf, double& yf, long double px, long double py, long double ax,
                                 long double ay, long double bx, long double by) {
  const long double l = hypotenuse(bx - ax, by - ay);
  if (!(l > 0.0L)) return false;
  const long double alpha = winkelxy(by - ay, bx - ax);
  const long double beta = winkelxy(py - ay, px - ax);
  const long double d = hypotenuse(px - ax, py - ay);
  // Signed distance from a along the line. For a line from (0, 0) to (10, 0) and p = (4, 3), d is
  // 5 and m is 4, so the foot is (4, 0) and r below is 3.
  long double m = d * std::cos(alpha - beta);
  long double fx = ax + (bx - ax) / l * m, fy = ay + (by - ay) / l * m;
  const long double r = hypotenuse(px - fx, py - fy);
  if (r > 0.0L) {
    // At 90 degrees the shift is zero. At 45 degrees m drops by r, in the example from 4 to 1. As
    // r has no sign, the shift goes the same way along the line whichever side p is on.
    m -= r * tangens((90.0L - (long double)winkelsenkrechte) * 3.14159265358979323846L / 180.0L);
    fx = ax + (bx - ax) / l * m;
    fy = ay + (by - ay) / l * m;
  }
  xf = double(fx);
  yf = double(fy);
  return true;
}

// ------------------------------------------------------------ painting

bool tmincad::getmitmincadzuerstzuletzt() const { return mitmincadzuerstzuletzt; }

// Paints the list from front to back, so later objects lie on top. schritt selects all objects or
// one half of the layers; the selection is drawn only in the step that comes last.
void tmincad::ebenengemalt(int32_t mode, int32_t schritt) {
  if (binindxfdia) return;
  // The objects' own colours go through the scratch colour: handed back.
  const rcolor_ext kratzfarbe = farbtabelle[100];
  initghost(true);
  for (int32_t i = 0; i < CObjektliste->Count(); ++i) {
    tobjekt_mincad* o = CObjektliste->get(i);
    if (!o || o->geloescht || o->art == cl_nichts_) continue;
    if (mitmincadebenendarstellen && !ebenebitgesetzt(mincad_ebenen_darstellen_bits, o->ebene)) continue;
    // The two halves exclude each other: a layer with its bit set belongs to malezuletzt, one
    // without to malezuerst. Calling both steps therefore paints no object twice.
    if (schritt != malealle && ebenebitgesetzt(mincad_zuzerst_zuletzt_bits, o->ebene) != (schritt == malezuletzt))
      continue;
    // A right click stops the loop; the remaining objects are left out, but selection and clean-up
    // below still run.
    if (rechtsklickabbruch()) break;
    o->zeichne(mx_mx, my_my, mode);
  }
  if (schritt != malezuerst) {
    selektionsrechteck();
    // The grips are taken away by drawing them once more the XOR way (a
    // click beside the selection, a mode chosen): a paint puts them on the
    // way they are taken away, else they leave dots and gaps behind.
    if (getes_ist_was_selektiert()) paint_sel_umriss(true, 3);
    aendereitems();
    // A paint of the screen wipes a rubber figure drawn over it (a key such
    // as Esc repaints the sheet in the middle of a drag): the next move must
    // not erase it once more, which would draw it back as a stray figure.
    if (kernzustand.ausgabegeraet == geraet_bildschirm) geistsichtbar = false;
  }
  ctrori(0);
  farbtabelle[100] = kratzfarbe;
}

void tmincad::paint(int32_t mode) { ebenengemalt(mode, malealle); }
void tmincad::paint_zuerst() { paint_zuerstzuletzt(true); }
void tmincad::paint_zuletzt() { paint_zuerstzuletzt(false); }
void tmincad::paint_zuerstzuletzt(bool zuerst) { ebenengemalt(1, zuerst ? malezuerst : malezuletzt); }

// Draws nine square grips of w by h pixels around a box given in model units. It takes the mapping
// from aktmincad, so that must point to the editor concerned, and it draws on the screen only.
void umrissgriffezeichnen(int32_t w, int32_t h, double hoehe, double breite, double y, double x) {
  const tmincad* m = aktmincad;
  if (!m || !aktdc || kernzustand.ausgabegeraet != geraet_bildschirm || w <= 0 || h <= 0) return;
  const double px[2] = {double(m->pixelausmodellx(x)), double(m->pixelausmodellx(x + breite))};
  const double py[2] = {double(m->pixelausmodelly(y)), double(m->pixelausmodelly(y + hoehe))};
  // The limit keeps the int32_t casts and the additions of w and h below from overflowing.
  for (double v : {px[0], px[1], py[0], py[1]})
    if (!std::isfinite(v) || std::fabs(v) > 1.0e9) return;
  // Sorted, because a larger model y gives a smaller pixel y and the selection may have been
  // pulled in any direction.
  int32_t l = int32_t(std::min(px[0], px[1])), r = int32_t(std::max(px[0], px[1]));
  int32_t o = int32_t(std::min(py[0], py[1])), u = int32_t(std::max(py[0], py[1]));
  // A hair-thin selection still gets grips that do not overlap.
  if (r - l < w / 4) r = l + std::max(1, w / 4);
  if (u - o < h / 4) u = o + std::max(1, h / 4);
  const int32_t mx = (l + r) / 2 - w / 2, my = (o + u) / 2 - h / 2;
  // Four corners, four side middles and a ninth grip further down, all outside the box. For 100 to
  // 200 by 50 to 90 and 8 pixel grips, the upper left one starts at (92, 42) and the ninth at
  // (146, 106).
  const int32_t ecken[9][2] = {{l - w, o - h}, {r, o - h},     {l - w, u},  {r, u},        {mx, o - h},
                               {mx, u},        {l - w, my},    {r, my},     {mx, u + 2 * h}};
  setzestiftdirekt(0, 0, 0, 0.0f);
  for (const auto& e : ecken) {
    zeichnelinie(e[0], e[1], e[0] + w, e[1]);
    zeichnelinie(e[0] + w, e[1], e[0] + w, e[1] + h);
    zeichnelinie(e[0] + w, e[1] + h, e[0], e[1] + h);
    zeichnelinie(e[0], e[1] + h, e[0], e[1]);
  }
}

// Draws the grips in the given mode; in mode 3 a second call erases them. Within a paint the
// mapping is already set, so fuerpaint skips it. Pen and scratch colour are put back at the end.
void tmincad::paint_sel_umriss(bool fuerpaint, int32_t mode) {
  if (binindxfdia || !aktdc) return;
  if (!fuerpaint) initghost(true);
  // The global pen of the drawing kernel, not the editor's member of the same name.
  const int32_t alterstift = ::aktstift;
  const rcolor_ext kratzfarbe = farbtabelle[100];
  setzezeichenmodus(mode);
  if (artcad == MCknotmove_ || artcad == MCTrimmen_ || artcad == MCKnacken_) {
    // KNobjektnr counts from 1, with 0 for none, so the list index is one less. The upper check
    // covers a list that has become shorter.
    if (KNobjektnr > 0 && KNobjektnr <= CObjektliste->Count())
      CObjektliste->get(KNobjektnr - 1)->paintgriffe();
  } else {
    // umrissgriffezeichnen reads aktmincad, so this editor is entered there for the call, even if
    // another one is shown.
    tmincad* alt = aktmincad;
    aktmincad = this;
    umrissgriffezeichnen(8, 8, ysel2 - ysel1, xsel2 - xsel1, ysel1, xsel1);
    aktmincad = alt;
  }
  setzezeichenmodus(1);
  setzestift(alterstift < 1 ? 1 : alterstift);
  farbtabelle[100] = kratzfarbe;
}

