#include "util/stifte.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/system.h"
#include "util/runden.h"
#include "util/zahltext.h"

plat::Hdc aktdc = nullptr;
plat::TextFile tracedatei;
bool zeichnenaus = false;
bool metafileaktiv = false;

std::array<rcolor_ext, 101> farbtabelle = [] {
  std::array<rcolor_ext, 101> t{};
  t.fill(rcolor_ext{255, 255, 255});
  return t;
}();
std::array<rstifttype_ext, 102> stifttabelle = [] {
  std::array<rstifttype_ext, 102> t{};
  t.fill(rstifttype_ext{0.2f, 0, 0, 0});
  return t;
}();
int32_t aktstift = 1;
rcolor_ext stiftfarbe{0, 0, 0};
float stiftbreite = 0.2f;
int32_t zeichenmodus = -32000;

int32_t clientlinks = 0, clientoben = 0, clientbreite = 2, clienthoehe = 2;
// Until the start-up measures the screen.
int32_t bildschirmbreite = 1024, bildschirmhoehe = 700;
int32_t scrollposx = 0, scrollposy = 1000;
int32_t scrolloffsetx = 0, scrolloffsety = 0;
bool scrollgeaendert = true;
double grundteiler = 1.0, zoomteiler = 1.0;
int32_t xlinksunten = 0, ylinksunten = 0;

namespace {

plat::Hpen grundstift = nullptr;
plat::Hrgn grundregion = nullptr;
plat::Hrgn aktuelleregion = nullptr;

// The current clip region is replaced by a new one (or the base region made
// from the first rectangle), as with pens.
void regionwechseln(int32_t l, int32_t o, int32_t r, int32_t u, bool neuistaktuell) {
  if (aktuelleregion) {
    if (grundregion) plat::selectClipRgn(aktdc, grundregion);
    plat::deleteObject(aktuelleregion);
    aktuelleregion = nullptr;
  } else if (!grundregion) {
    grundregion = plat::createRectRgn(l, o, r, u);
  }
  plat::Hrgn neu = plat::createRectRgn(l, o, r, u);
  plat::selectClipRgn(aktdc, neu);
  if (neuistaktuell)
    aktuelleregion = neu;
  else
    plat::deleteObject(neu);
}

// Pens are kept by their look: the kernel chooses the pen anew for every
// object, and making, selecting and freeing one each time costs more than
// drawing a short line.
struct Stiftvorrat {
  struct Art {
    int stil, breite;
    plat::ColorRef farbe;
    bool operator==(const Art&) const = default;
  };
  struct Streuung {
    size_t operator()(const Art& a) const {
      return std::hash<uint64_t>()(uint64_t(uint32_t(a.breite)) << 32 ^ uint64_t(uint32_t(a.stil)) << 24 ^ a.farbe);
    }
  };
  std::unordered_map<Art, plat::Hpen, Streuung> stifte;
  // A pen still selected somewhere is not freed; it stays for later.
  void leeren() {
    for (auto it = stifte.begin(); it != stifte.end();)
      it = plat::deleteObject(it->second) ? stifte.erase(it) : std::next(it);
  }
};

Stiftvorrat& stiftvorrat() {
  static Stiftvorrat v;
  return v;
}

// Fill brushes likewise, by their colour.
std::unordered_map<plat::ColorRef, plat::Hbrush>& pinselvorrat() {
  static std::unordered_map<plat::ColorRef, plat::Hbrush> v;
  return v;
}

void pinselleeren() {
  auto& v = pinselvorrat();
  for (auto it = v.begin(); it != v.end();) it = plat::deleteObject(it->second) ? v.erase(it) : std::next(it);
}

}  // namespace

// The first pen ever made becomes the base pen, which a context holds while
// the pens of the store are freed.
void stiftwechseln(int stil, int breite, plat::ColorRef farbe) {
  if (!grundstift) grundstift = plat::createPen(stil, breite, farbe);
  Stiftvorrat& v = stiftvorrat();
  const Stiftvorrat::Art art{stil, breite, farbe};
  auto it = v.stifte.find(art);
  if (it == v.stifte.end()) {
    // A drawing has a few dozen looks; one that makes ever new ones (a
    // colour ramp) starts the store afresh now and then.
    if (v.stifte.size() >= 256) {
      if (aktdc) plat::selectObject(aktdc, grundstift);
      v.leeren();
    }
    it = v.stifte.emplace(art, plat::createPen(stil, breite, farbe)).first;
  }
  plat::selectObject(aktdc, it->second);
}

plat::Hbrush pinsel(plat::ColorRef farbe) {
  auto& v = pinselvorrat();
  auto it = v.find(farbe);
  if (it != v.end()) return it->second;
  if (v.size() >= 256) pinselleeren();
  return v.emplace(farbe, plat::createSolidBrush(farbe)).first->second;
}

std::string stapelreell(double wert) { return reellzahltext(0, 0, wert); }

std::string stapelreelle(std::initializer_list<double> werte) {
  std::string s;
  for (double w : werte) {
    if (!s.empty()) s += ' ';
    s += stapelreell(w);
  }
  return s;
}

void stapelzeile(const std::string& schluessel, const std::string& argumente) {
  tracedatei.writeLine(schluessel);
  tracedatei.writeLine(argumente);
}

rstifttype_ext& stiftnr(int32_t n) { return stifttabelle[n >= 1 && n <= 101 ? n : 1]; }
rcolor_ext& farbenr(int32_t n) { return farbtabelle[n >= 1 && n <= 100 ? n : 1]; }

void nullstiftsetzen() { stiftwechseln(plat::PS_NULL, 0, plat::rgb(0, 0, 0)); }

float holestiftbreite() { return stiftnr(aktstift).penwidth; }

void holestiftwerte(uint8_t& r, uint8_t& g, uint8_t& b, float& breite) {
  const rstifttype_ext& s = stiftnr(aktstift);
  r = s.r;
  g = s.g;
  b = s.b;
  breite = s.penwidth;
}

void hundertstel(double& a, double& b) {
  a *= 0.01;
  b *= 0.01;
}

void setzezeichenmodus(int32_t modus) {
  if (zeichnenaus || modus == zeichenmodus) return;
  if (modus == 1)
    plat::setROP2(aktdc, plat::R2_COPYPEN);
  else if (modus == 3)
    plat::setROP2(aktdc, plat::R2_NOTXORPEN);
  zeichenmodus = modus;
}

void zeichnelinie(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (zeichnenaus) return;
  plat::moveToEx(aktdc, x1, y1);
  plat::lineTo(aktdc, x2, y2);
}

void setzeclipbereich(int32_t x, int32_t y, int32_t breite, int32_t hoehe, int32_t erstes) {
  if (zeichnenaus) return;
  int32_t l = x <= erstes ? erstes : x - 1;
  int32_t o = y <= erstes ? erstes : y - 1;
  int32_t r = rundegeklemmt(static_cast<long double>(x) + breite + 1);
  int32_t u = rundegeklemmt(static_cast<long double>(y) + hoehe + 1);
  regionwechseln(l, o, r, u, true);
}

void setzecliprechteckdirekt(int32_t links, int32_t oben, int32_t rechts, int32_t unten) {
  regionwechseln(links, oben, rechts, unten, false);
}

bool polygonclipsetzen(plat::Hrgn region) {
  if (!region) return false;
  bool ok;
  if (aktuelleregion) {
    plat::Hrgn schnitt = plat::createRectRgn(0, 0, 0, 0);
    ok = plat::combineRgn(schnitt, region, aktuelleregion, plat::RGN_AND) != 0 &&
         plat::selectClipRgn(aktdc, schnitt) != 0;
    plat::deleteObject(schnitt);
  } else {
    ok = plat::selectClipRgn(aktdc, region) != 0;
  }
  plat::deleteObject(region);
  return ok;
}

void stifteundregionenfreigeben() {
  stiftvorrat().leeren();
  pinselleeren();
  if (grundstift) {
    plat::deleteObject(grundstift);
    grundstift = nullptr;
  }
  for (plat::Hrgn* r : {&aktuelleregion, &grundregion}) {
    if (*r) {
      plat::deleteObject(*r);
      *r = nullptr;
    }
  }
}

void bildschirmgroessebestimmen() {
  // Full-screen client area less a border, the menu and a scroll bar, with
  // the metrics of the original desktop.
  constexpr int rand = 1, rollbalken = 17, menue = 20, titel = 23;
  bildschirmbreite = std::max(2, plat::screenWidth() - rand - rollbalken);
  bildschirmhoehe = std::max(2, plat::screenHeight() - titel - rand - menue - rollbalken);
}

void holeclientbereich(plat::Hwnd fenster) {
  plat::Rect r = plat::getClientRect(fenster);
  // The sheet keeps a few pixels off the left and lower window edges, so that
  // its cut marks show at scroll position 0.
  clientlinks = r.left + blattabstand;
  clientoben = r.top + blattabstand;
  clientbreite = std::max(2, r.right - r.left);
  clienthoehe = std::max(2, r.bottom - r.top);
  bildschirmgroessebestimmen();
}

void setzescrollbalken(plat::Hwnd fenster, int32_t hpos, int32_t hmax, int32_t vpos, int32_t vmax) {
  plat::setScrollRange(fenster, plat::SB_HORZ, 0, hmax, false);
  plat::setScrollPos(fenster, plat::SB_HORZ, hpos, true);
  plat::setScrollRange(fenster, plat::SB_VERT, 0, vmax, false);
  plat::setScrollPos(fenster, plat::SB_VERT, vpos, true);
}

namespace {

// The view is at its first view: no scroll or zoom of the user since its start.
bool ersteansicht = true;

// Kernel units of the reference sheet height on the screen at zoom 1.
constexpr long double blatteinheiten = 12768.0L;

// One direction of the view, taken from the sheet as it is painted with its
// margins (blattabstand before and after it): how far the offset runs (0
// where the sheet fits the window) and the share of the sheet in view.
struct Richtung {
  int32_t spanne = 0;
  double anteil = 1.0;
};

Richtung richtung(long double blattmm, const tblattwerte& b, int32_t client) {
  const long double teiler = b.zoomteiler > 0 ? b.zoomteiler : 1.0;
  const long double gesamt =
      teilesicher(blattmm, b.bezugshoehe, 1.0L) * blatteinheiten / teiler + 2 * blattabstand;
  const long double ueber = gesamt - client;
  Richtung r;
  if (!(ueber > 0) || !std::isfinite(ueber)) return r;
  r.spanne = rundegeklemmt(std::min<long double>(ueber, 1e9L));
  if (r.spanne > 0) r.anteil = static_cast<double>(client / gesamt);
  return r;
}

struct Bereich {
  Richtung x, y;
};

Bereich bereich(const tblattwerte& b) {
  return {richtung(b.blattbreite, b, clientbreite), richtung(b.blatthoehe, b, clienthoehe)};
}

// 0..1000 along the offset's range (from the sheet's left edge or its foot).
int32_t teilausoffset(int32_t off, const Richtung& r) {
  if (r.spanne <= 0) return 0;
  return std::clamp(rundegeklemmt(static_cast<long double>(off) * 1000 / r.spanne), 0, 1000);
}

int32_t offsetausteil(int32_t teil, const Richtung& r) {
  return rundegeklemmt(static_cast<long double>(std::clamp(teil, 0, 1000)) * r.spanne / 1000);
}

// The thumbs stand where the view stands; a sheet that fits shows its left
// edge and its top, and both thumbs stand at the start.
void positionenausoffsets(int32_t offx, int32_t offy, const Bereich& b) {
  scrollposx = teilausoffset(offx, b.x);
  scrollposy = b.y.spanne > 0 ? 1000 - teilausoffset(offy, b.y) : 0;
}

// Moves one position by a scroll request; true for a line, page or thumb request.
bool schritt(int32_t& pos, plat::WParam anforderung, double f) {
  double fk = std::min(f, 1.0);
  double faktor;
  switch (plat::loword(anforderung)) {
    case plat::SB_LINEUP: faktor = -0.1; break;
    case plat::SB_LINEDOWN: faktor = 0.1; break;
    case plat::SB_PAGEUP: faktor = -1.0; break;
    case plat::SB_PAGEDOWN: faktor = 1.0; break;
    case plat::SB_THUMBPOSITION:
      pos = std::clamp<int32_t>(plat::hiword(anforderung), 0, 1000);
      return true;
    default:
      return false;
  }
  pos = std::clamp<int32_t>(pos + rundegeklemmt(faktor * fk * 1000.0), 0, 1000);
  return true;
}

// The offset of one direction after a request, from the position it moves
// to; vertically the position runs from the sheet's top (0) to its foot. A
// step that moves the position moves the sheet by a pixel at least.
int32_t verschoben(int32_t off, plat::WParam anforderung, const Richtung& r, bool senkrecht) {
  off = std::clamp(off, 0, r.spanne);
  const int32_t teil = teilausoffset(off, r);
  int32_t pos = senkrecht ? 1000 - teil : teil;
  if (r.spanne <= 0 || !schritt(pos, anforderung, r.anteil)) return off;
  const int32_t neuteil = senkrecht ? 1000 - pos : pos;
  int32_t neu = offsetausteil(neuteil, r);
  if (neu == off && neuteil != teil) neu = std::clamp(off + (neuteil > teil ? 1 : -1), 0, r.spanne);
  return neu;
}

void scrollen(plat::Hwnd fenster, int32_t& off, int32_t& scrolloffset, int32_t offx, int32_t offy, bool senkrecht,
              plat::WParam anforderung, const tblattwerte& blatt) {
  ersteansicht = false;
  const Bereich b = bereich(blatt);
  const int32_t vorher = off;
  off = verschoben(off, anforderung, senkrecht ? b.y : b.x, senkrecht);
  scrolloffset = off;
  positionenausoffsets(senkrecht ? offx : off, senkrecht ? off : offy, b);
  setzescrollbalken(fenster, scrollposx, 1000, scrollposy, 1000);
  scrollgeaendert = true;
  if (off != vorher) plat::invalidateRect(fenster, true);
}

}  // namespace

void scrollbereichneu(plat::Hwnd, int32_t offx, int32_t offy, const tblattwerte& blatt) {
  positionenausoffsets(offx, offy, bereich(blatt));
  scrollgeaendert = true;
}

void vertikalscrollen(plat::Hwnd fenster, int32_t& offx, int32_t& offy, plat::WParam anforderung,
                      const tblattwerte& blatt) {
  scrollen(fenster, offy, scrolloffsety, offx, offy, true, anforderung, blatt);
}

void horizontalscrollen(plat::Hwnd fenster, int32_t& offx, int32_t& offy, plat::WParam anforderung,
                        const tblattwerte& blatt) {
  scrollen(fenster, offx, scrolloffsetx, offx, offy, false, anforderung, blatt);
}

void ersteansichtbeginnen() { ersteansicht = true; }
void ersteansichtbeenden() { ersteansicht = false; }

void ansichtstellen(const tblattwerte& blatt) {
  const Bereich b = bereich(blatt);
  if (ersteansicht) {
    // The sheet's left edge, and its top at the window's top (at offset 0,
    // its foot at the lower edge, where it fits).
    scrolloffsetx = 0;
    scrolloffsety = b.y.spanne;
  } else {
    scrolloffsetx = std::clamp(scrolloffsetx, 0, b.x.spanne);
    scrolloffsety = std::clamp(scrolloffsety, 0, b.y.spanne);
  }
  xlinksunten = scrolloffsetx;
  ylinksunten = scrolloffsety;
  positionenausoffsets(scrolloffsetx, scrolloffsety, b);
}

bool tastescrollen(plat::Hwnd fenster, int taste) {
  switch (taste) {
    case plat::VK_PRIOR: plat::sendMessage(fenster, plat::WM_VSCROLL, plat::SB_PAGEUP, 0); return true;
    case plat::VK_NEXT: plat::sendMessage(fenster, plat::WM_VSCROLL, plat::SB_PAGEDOWN, 0); return true;
    case plat::VK_UP: plat::sendMessage(fenster, plat::WM_VSCROLL, plat::SB_LINEUP, 0); return true;
    case plat::VK_DOWN: plat::sendMessage(fenster, plat::WM_VSCROLL, plat::SB_LINEDOWN, 0); return true;
    case plat::VK_LEFT: plat::sendMessage(fenster, plat::WM_HSCROLL, plat::SB_LINELEFT, 0); return true;
    case plat::VK_RIGHT: plat::sendMessage(fenster, plat::WM_HSCROLL, plat::SB_LINERIGHT, 0); return true;
    default: return false;
  }
}
