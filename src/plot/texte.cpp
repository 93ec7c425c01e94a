#include "plot/texte.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <new>
#include <span>
#include <vector>

#include "dialogs/diavemo.h"
#include "platform/codec.h"
#include "platform/msgbox.h"
#include "platform/system.h"
#include "platform/textfile.h"
#include "plot/dateigeraete.h"
#include "plot/geraetestift.h"
#include "plot/kern.h"
#include "plot/schraffghost.h"
#include "util/dateien.h"
#include "util/globale.h"
#include "util/schriftslots.h"
#include "util/stifte.h"
#include "util/uebersetzer.h"
#include "util/zahltext.h"

namespace {

tkernzustand& k = kernzustand;

// Stroke metrics for slots without a stroke font of their own when the
// standard font could not be loaded: those of the standard font.
constexpr int16_t ersatzunterlaenge = 14, ersatzmittellaenge = 28, ersatzoberlaenge = 14, ersatzmaxbreite = 40;

// True while the first picture creates the slots.
bool slotserzeugung = false;

// The Windows font ctrmag made last: slot, handle and height.
int ctrmagslot = -1;
plat::Hfont ctrmagschrift = nullptr;
int32_t ctrmaghoehe = 0;

void standardschreiber(const std::string& text) { typecs(richtextohnecodes(text), 1); }

// Nearest integer, halves to even; saturates instead of overflowing.
int32_t runde(long double v) {
  if (std::isnan(v)) return 0;
  v = std::rint(v);
  if (v >= 2147483647.0L) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483648.0L) return std::numeric_limits<int32_t>::min();
  return int32_t(v);
}

std::string ganzzahl(int32_t v) { return ganzzahltext(v, 0); }

bool stapel() { return k.ausgabegeraet == geraet_stapel; }

int slot() { return std::clamp<int>(k.aktzeichensatz, 0, schriftslotanzahl - 1); }

t_char_vec* schriftsatz() { return schriftvektor[slot()].get(); }

bool textgeraet(int32_t d) { return d == 0 || d == 2 || d == 4 || d == 10 || d == 20 || d == 40; }

bool dateigeraet() {
  return k.ausgabegeraet == geraet_dxf || k.ausgabegeraet == geraet_plotdatei || k.ausgabegeraet == geraet_mincad;
}

// The Windows-font branches apply to this slot, device and state.
bool windowsschrift() {
  const t_char_vec* v = schriftsatz();
  return v && v->artset == 1 && !zeichnenaus && textgeraet(k.ausgabegeraet);
}

// One character of a text: its code point and its UTF-8 bytes.
struct zeichen_t {
  uint32_t code;
  std::string text;
};

// Malformed UTF-8 bytes count as Windows-1252 characters, as at the file boundary.
std::vector<zeichen_t> zeichenfolge(const std::string& s) {
  std::vector<zeichen_t> r;
  size_t i = 0;
  while (i < s.size()) {
    uint8_t b = uint8_t(s[i]);
    size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    bool gut = n > 0 && i + n <= s.size();
    uint32_t cp = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
    for (size_t j = 1; gut && j < n; ++j) {
      uint8_t f = uint8_t(s[i + j]);
      if ((f & 0xC0) != 0x80) gut = false;
      cp = (cp << 6) | (f & 0x3F);
    }
    if (gut && n > 1 && (cp < (n == 2 ? 0x80u : n == 3 ? 0x800u : 0x10000u) || cp > 0x10FFFF)) gut = false;
    if (gut) {
      r.push_back({cp, s.substr(i, n)});
      i += n;
    } else {
      std::string t = plat::cp1252ToUtf8(std::string_view(s).substr(i, 1));
      r.push_back({zeichenfolge(t).front().code, t});
      ++i;
    }
  }
  return r;
}

// The glyph of a code point in a stroke font: its Windows-1252 code; 0 (the
// empty glyph) for characters outside that code page.
int glyphnr(const zeichen_t& z) {
  if (z.code < 0x80) return int(z.code);
  std::string b = plat::utf8ToCp1252(z.text);
  return b.size() == 1 && b[0] != '?' ? uint8_t(b[0]) : 0;
}

bool istsonderzeichen(const zeichen_t& z) { return z.code == uint8_t(k.sonderzeichen); }

// The fractional advance of the character at the cell height; the kernel
// places and measures with the same numbers.
double windowsbreite(const zeichen_t& z) {
  tschriftmass* b = schriftbreiten[slot()];
  return b ? b->breite(z.code) : 0.0;
}

// Kernel units per device unit of the current Windows font.
long double windowseinheit() {
  double mass = schriftmassfaktor[slot()];
  if (mass == 0) return 0;
  return k.einheitenfaktor * 0.1L * k.zeichengroesse / k.bezugslaenge / k.blattfaktor / 72.0L / mass;
}

// Sum of the widths of a Windows-font text in device units; not wrapped at
// 16 bits, since long texts in large fonts pass 65535.
long double windowstextbreite(std::span<const zeichen_t> zeichen) {
  long double w = 0;
  for (const zeichen_t& z : zeichen) w += windowsbreite(z);
  return w * schriftlaufweite;
}

void bewegen(long double d) {
  k.aktposition.x += d * k.cosw;
  k.aktposition.y += d * k.sinw;
}

// At the unit of windowseinheit, worked out once for all the characters of
// a text.
void textvorschub(long double einheit, std::span<const zeichen_t> zeichen, double faktor) {
  faktor *= k.plottertextfaktor;
  bewegen(einheit * windowstextbreite(zeichen) * faktor);
}

void textvorschub(std::span<const zeichen_t> zeichen, double faktor) {
  textvorschub(windowseinheit(), zeichen, faktor);
}

// Kernel units per width unit of the stroke font, at the current pitch.
long double strichbreiteneinheit() { return k.zeichenbreiteeinheit * (long double)schriftlaufweite; }

int32_t strichbreite(const zeichen_t& z) {
  const t_char_vec* v = schriftsatz();
  return v ? int32_t(v->c[glyphnr(z)].breite) + v->sperrung : 0;
}

// The advance of one typed character in a stroke font; a point that would
// leave the usable range stays where it is.
void strichvorschub(const zeichen_t& z) {
  long double d = (long double)strichbreite(z) * strichbreiteneinheit();
  long double x = k.aktposition.x + d * k.cosw, y = k.aktposition.y + d * k.sinw;
  if (std::fabs(x) >= 1e30L || std::fabs(y) >= 1e30L) {
    plat::beep();
    return;
  }
  k.aktposition.x = x;
  k.aktposition.y = y;
}

// The advance after a typed character; none for the special character.
void zeichenvorschub(const zeichen_t& z) {
  if (istsonderzeichen(z)) return;
  if (windowsschrift())
    textvorschub({&z, 1}, 1.0);
  else
    strichvorschub(z);
}

// The advance of gspaceprop without its trace line.
void propvorschub(const zeichen_t& z, double n) {
  if (windowsschrift()) {
    if (!istsonderzeichen(z)) textvorschub({&z, 1}, n);
  } else {
    bewegen((long double)n * strichbreite(z) * strichbreiteneinheit());
  }
}

void propvorschub(const std::string& zeichen, double n) {
  std::vector<zeichen_t> z = zeichenfolge(zeichen);
  if (!z.empty()) propvorschub(z.front(), n);
}

void textversatzsetzen() {
  k.textversatz.x = runde(k.zeichenhoehepx * k.sinw);
  k.textversatz.y = runde(k.zeichenhoehepx * k.cosw);
}

// Capitals are 0.1 x size mm high times this factor.
double groessenfaktor() { return (k.mitwindowsschriften || k.schriftartfest) ? 1.0 : 0.75; }

void ctrmagintern(double groesse, bool erzwingen) {
  double f = groessenfaktor();
  if (stapel()) stapelzeile("ctrmag", stapelreell(groesse));
  int n = slot();
  if (windowsschrift() && schriftlogfont[n]) {
    tschriftgeraet& g = schriftgeraet[n];
    int32_t escapement = runde(10.0L * k.orientierung);
    // A screen of more pixels than coordinates (a scaled desktop) gets the
    // height in its own pixels: in whole coordinates a small text there
    // would lose up to half a coordinate, a third of a subscript.
    const double r = aktdc ? plat::pixelRatio(aktdc) : 1.0;
    const double massstab = r > 1.0 && r <= 16.0 ? 1.0 / r : 1.0;
    // The font is kept only when it is the one made here last, for a device
    // of the same pixels: setzeschriftslot and slot changes make fonts of the
    // cell height 255.
    bool eigene = n == ctrmagslot && schrifthandle[n] == ctrmagschrift && g.hoehe == ctrmaghoehe &&
                  g.massstab == massstab;
    if (erzwingen || !eigene || groesse != k.zeichengroesse || escapement != g.richtung) {
      double h = 0.1 * groesse * schrifthoehenfaktor[n] * f * k.einheitenfaktor / k.bezugslaenge / k.blattfaktor;
      if (k.ausgabegeraet == geraet_bildschirm)
        h /= k.grinitteiler;
      else
        h *= k.plottertextfaktor;
      if (k.ausgabegeraet == geraet_mincad) {
        double mx = 0, my = 0;
        getmassstab(mx, my);
        if (mx != 0) h *= my / mx;
      }
      const double hg = h / massstab, grenze = 1000.0 / massstab;
      g.hoehe = std::max(std::fabs(hg) < grenze ? runde(hg) : runde(grenze) - 1, 1);
      g.massstab = massstab;
      g.richtung = escapement;
      k.zeichenhoehepx = schriftgrundlinie[n] / 255.0 * g.hoehe * massstab;
      textversatzsetzen();
      if (aktdc) plat::setBkMode(aktdc, plat::TRANSPARENT);
      schriftslotwaehlen(n);
      ctrmagslot = n;
      ctrmagschrift = schrifthandle[n];
      ctrmaghoehe = g.hoehe;
    }
  }
  k.zeichengroesse = groesse;
  const t_char_vec* v = schriftsatz();
  double versal = v ? v->versalhoehe : 0;
  k.zeichenbreiteeinheit =
      versal > 0 ? k.einheitenfaktor * 0.1 / versal * groesse / k.bezugslaenge / k.blattfaktor * f : 0.0;
  k.zeilenhoeheeinheit = (v ? v->maxhoehe : 0) * k.zeichenbreiteeinheit;
}

// The device clip rectangle of pspace or cspace, where a context exists.
void geraeteclip(const KDevRect& r) {
  if (aktdc) geraetclipsetzen(r);
}

// Where a Windows-font character at the current point goes on the screen or
// the printer: the origin of its cell in fractional pixels, taken from the
// unrounded kernel point, so that the characters of a text lie exactly as far
// apart as the kernel measures them.
struct windowsplatz {
  bool drin = false;
  double x = 0, y = 0;
};

windowsplatz windowsplatzhier(bool sonder) {
  windowsplatz p;
  long double X = std::rint(k.aktposition.x), Y = std::rint(k.aktposition.y);
  const KBounds& g = k.clipgrenzen;
  if (!(g.xmin < X && X < g.xmax && g.ymin < Y && Y < g.ymax)) return p;
  const bool bildschirm = k.ausgabegeraet == geraet_bildschirm;
  const long double kx = k.aktposition.x, ky = k.aktposition.y;
  long double x, y;
  if (bildschirm) {
    x = kx * k.bildschirmfaktor * k.kehrteiler - (scrolloffsetx - clientlinks);
    y = clienthoehe - ky * k.bildschirmfaktor * k.kehrteiler + (scrolloffsety - clientoben);
  } else {
    x = kx - k.druckversatzpx.x;
    y = k.druckerhoehepx - ky + k.druckversatzpx.y - 1;
  }
  // From the baseline to the top of the cell; the special character is a
  // bar over the following character.
  const double hoch = sonder ? 2.1 * k.zeichenhoehepx : k.zeichenhoehepx;
  p.x = double(x - hoch * k.sinw);
  p.y = double(y - hoch * k.cosw);
  // A metafile and the printer clip their texts to the clip rectangle as the
  // screen does; the screen leaves out what lies beyond it altogether.
  if (bildschirm && !metafileaktiv) {
    const long double rx = std::rint(p.x), ry = std::rint(p.y);
    p.drin = std::fabs(rx) < bildschirmbreite && std::fabs(ry) < bildschirmhoehe;
  } else {
    p.drin = true;
  }
  return p;
}

// Windows-font text on the screen or the printer: the characters that are
// drawn go out in runs, each run in one call at the kernel's own advances;
// the clip rectangle of the text and the text colour are set once.
void windowstext(const std::vector<zeichen_t>& zeichen) {
  const bool bildschirm = k.ausgabegeraet == geraet_bildschirm;
  const bool clipwechsel = !k.clipinnen && k.ohnepolyclip;
  const bool farbwechsel = bildschirm && (k.ghostmodus || zeichenmodus == 3) && !metafileaktiv && aktdc;
  bool clipgesetzt = false, farbegesetzt = false;
  plat::ColorRef textfarbe = 0;
  const plat::Rect& clip = k.textclipbereich;

  std::string lauf;
  std::vector<double> ursprung;
  double lx = 0, ly = 0;
  // The advance of a character as zeichenvorschub makes it (the text is in a
  // Windows font throughout).
  const long double einheit = windowseinheit();
  auto ausgeben = [&] {
    if (lauf.empty()) return;
    if (clipwechsel && !clipgesetzt) {
      geraeteclip(k.clipgeraetrechteck);
      clipgesetzt = true;
    }
    if (farbwechsel && !farbegesetzt) {
      plat::ColorRef hintergrund = plat::setBkColor(aktdc, 0);
      plat::setBkColor(aktdc, hintergrund);
      textfarbe = plat::setTextColor(aktdc, hintergrund);
      farbegesetzt = true;
    }
    plat::extTextOutRun(aktdc, lx, ly, plat::ETO_CLIPPED, &clip, lauf, ursprung);
    lauf.clear();
    ursprung.clear();
  };

  for (const zeichen_t& z : zeichen) {
    if (std::fabs(k.aktposition.x) >= 2147483647.0L || std::fabs(k.aktposition.y) >= 2147483647.0L) break;
    const bool sonder = istsonderzeichen(z);
    const windowsplatz p = windowsplatzhier(sonder);
    if (!p.drin || sonder) ausgeben();
    if (p.drin) {
      if (lauf.empty()) {
        lx = p.x;
        ly = p.y;
      }
      // The distance from the run's first character along the direction
      // (pixel y grows downwards).
      ursprung.push_back((p.x - lx) * k.cosw - (p.y - ly) * k.sinw);
      lauf += sonder ? std::string("_") : z.text;
      if (sonder) ausgeben();
    }
    if (!sonder) textvorschub(einheit, {&z, 1}, 1.0);
  }
  ausgeben();
  if (farbegesetzt) plat::setTextColor(aktdc, textfarbe);
  if (clipgesetzt) geraeteclip(k.bildgeraetrechteck);
}

void windowszeichen(const zeichen_t& z) { windowstext({z}); }

// The glyph's strokes from the origin (X, Y) in kernel units.
void glyphezeichnen(const zeicheneintrag& e, long double X, long double Y) {
  long double s = k.zeichenbreiteeinheit, sx = strichbreiteneinheit();
  auto punkt = [&](int16_t x, int16_t y) {
    if (k.orientierunggerundet == 0) return KPointI{runde(X + x * sx), runde(Y + y * s)};
    return KPointI{runde(X + std::rint(x * k.cosw * sx) - std::rint(y * k.sinw * s)),
                   runde(Y + std::rint(y * k.cosw * s) + std::rint(x * k.sinw * sx))};
  };
  // A stroke whose ends meet on one device point draws nothing, so a dot at a
  // tiny size would vanish: it becomes a mark one device unit long, drawn once
  // per point (repeated XOR passes would wipe it out again).
  const bool bildschirm = k.ausgabegeraet == geraet_bildschirm && k.kehrteiler > 0;
  const int32_t einheit = bildschirm ? std::max<int32_t>(1, runde(1.0L / k.kehrteiler)) : 1;
  auto geraetpunkt = [&](KPointI p) {
    if (!bildschirm) return p;
    return KPointI{runde(p.x * static_cast<long double>(k.kehrteiler)), runde(p.y * static_cast<long double>(k.kehrteiler))};
  };
  std::vector<KPointI> marken;
  for (const strich& st : e.striche) {
    KPointI a = punkt(st.x2, st.y2), b = punkt(st.x1, st.y1);
    const KPointI ga = geraetpunkt(a), gb = geraetpunkt(b);
    if (ga.x == gb.x && ga.y == gb.y) {
      if (std::any_of(marken.begin(), marken.end(), [&](KPointI m) { return m.x == ga.x && m.y == ga.y; })) continue;
      marken.push_back(ga);
      b = {runde(static_cast<long double>(a.x) + einheit), a.y};
    }
    geraetlinie(a.x, a.y, b.x, b.y, k.clipgrenzen);
  }
}

// Stroke fonts, and Windows fonts on the file devices.
void strichzeichen(const zeichen_t& z) {
  bool windows = windowsschrift();
  const KBounds& g = k.clipgrenzen;
  bool drin;
  long double X = std::rint(k.aktposition.x), Y = std::rint(k.aktposition.y);
  if (windows) {
    drin = g.xmin < k.aktposition.x && k.aktposition.x < g.xmax && g.ymin < k.aktposition.y &&
           k.aktposition.y < g.ymax;
  } else {
    double zh = k.zeilenhoeheeinheit;
    drin = g.xmin < X && X < g.xmax - zh && g.ymin - zh / 2 < Y && Y < g.ymax + zh;
  }
  const t_char_vec* v = schriftsatz();
  // The file devices get the character as a text record (DXF: Windows fonts
  // only; stroke fonts reach it as strokes).
  if (drin && dateigeraet() && (windows || k.ausgabegeraet != geraet_dxf) &&
      myschraffghost.clippunktistdrin(double(k.aktposition.x), double(k.aktposition.y)) && !k.ohnedateiausgabe)
    dateigeraettext(z.text);
  if (drin && !windows && v) {
    if (k.ohnepolyclip) geraeteclip(k.clipgeraetrechteck);
    const zeicheneintrag& e = v->c[glyphnr(z)];
    // The text record stands for the strokes on the plot file and the
    // mini-CAD records; the mini-CAD records keep the bold passes as lines.
    uint8_t textplot = k.textplotaktiv;
    bool plotgeraet = k.ausgabegeraet == geraet_plotdatei || k.ausgabegeraet == geraet_mincad;
    if (plotgeraet) k.textplotaktiv = 1;
    glyphezeichnen(e, X, Y);
    if (k.grinitflag && k.strichzahl >= 2) {
      if (k.ausgabegeraet == geraet_mincad) k.textplotaktiv = textplot;
      for (int32_t i = 2; i <= k.strichzahl; ++i) {
        long double versatz = (i % 2 == 0 ? i / 2 : -(i / 2)) * 0.00070711L * k.strichabstand;
        glyphezeichnen(e, X + versatz, Y + versatz);
      }
    }
    k.textplotaktiv = textplot;
    if (k.ohnepolyclip) geraeteclip(k.bildgeraetrechteck);
  }
  zeichenvorschub(z);
}

// A whole text as one record on the file devices; false when it must go
// character by character (origin outside the clip space, stroke fonts on DXF).
bool dateitext(const std::string& t, const std::vector<zeichen_t>& zeichen) {
  if (std::fabs(k.aktposition.x) >= 2147483647.0L || std::fabs(k.aktposition.y) >= 2147483647.0L ||
      k.zeichengroesse <= 0)
    return false;
  bool windows = windowsschrift();
  if (k.ausgabegeraet == geraet_dxf && !windows) return false;
  const KBounds& g = k.clipgrenzen;
  long double x = k.aktposition.x, y = k.aktposition.y;
  bool streng = g.xmin < x && x < g.xmax && g.ymin < y && y < g.ymax;
  bool drin = streng;
  if (!windows) {
    long double X = std::rint(x), Y = std::rint(y);
    double zh = k.zeilenhoeheeinheit;
    drin = g.xmin < X && X < g.xmax - zh && g.ymin + zh < Y && Y < g.ymax - zh;
  }
  if (!drin) return false;
  if (streng && myschraffghost.clippunktistdrin(double(x), double(y)) && !k.ohnedateiausgabe) dateigeraettext(t);
  for (const zeichen_t& z : zeichen) zeichenvorschub(z);
  return true;
}

void typenczeichen(const zeichen_t& z) {
  if (std::fabs(k.aktposition.x) >= 2147483647.0L || std::fabs(k.aktposition.y) >= 2147483647.0L ||
      k.zeichengroesse <= 0)
    return;
  if (k.ohnedateiausgabe) {
    gspaceprop(z.text, 1);
    return;
  }
  if (stapel()) {
    stapelzeile("typenc", z.text);
    zeichenvorschub(z);
    return;
  }
  bool druckgeraet = k.ausgabegeraet == geraet_bildschirm || k.ausgabegeraet == geraet_drucker;
  if (windowsschrift() && druckgeraet)
    windowszeichen(z);
  else
    strichzeichen(z);
}

std::string uebersetzt(const std::string& text, int32_t ohneuebersetzung) {
  return ohneuebersetzung == 0 ? uebersetzetext(text, 5, 1) : text;
}

void ausgerichtet(const char* schluessel, const std::string& text, int32_t ohneuebersetzung, double anteil) {
  std::string t = uebersetzt(text, ohneuebersetzung);
  std::vector<zeichen_t> zeichen = zeichenfolge(t);
  if (stapel()) {
    stapelzeile(schluessel, t);
    for (const zeichen_t& z : zeichen) zeichenvorschub(z);
    return;
  }
  for (const zeichen_t& z : zeichen) gspaceprop(z.text, -anteil);
  typecs(t, 1);
}

// The white box: the corners found by moving the kernel point, filled in
// colour 1 set to white for the time of the fill.
class weissbox {
 public:
  weissbox() {
    getposition(startx_, starty_);
    initpoly(poly_);
  }
  void ecke() {
    double x, y;
    getposition(x, y);
    addpoly(poly_, x, y);
  }
  void fuellen() {
    rcolor_ext alt = farbtabelle[1];
    farbtabelle[1] = rcolor_ext{255, 255, 255};
    fuellepoly(poly_, 1);
    farbtabelle[1] = alt;
    positn(startx_, starty_);
  }

 private:
  double startx_ = 0, starty_ = 0;
  tfillpoly poly_;
};

void hinterlegt(const std::string& t, bool nurbox) {
  auto box = std::make_unique<weissbox>();
  linefd(0.28);
  gspaceprop("w", -0.25);
  box->ecke();
  linefd(-1.45);
  box->ecke();
  gspaceprop("w", 0.25);
  for (const zeichen_t& z : zeichenfolge(t)) gspaceprop(z.text, 1);
  gspaceprop("w", 0.5);
  box->ecke();
  linefd(1.45);
  box->ecke();
  box->fuellen();
  if (!nurbox) typecs(t, 1);
}

void boxtext(const std::string& t) {
  if (k.textboxmodus != 6) {
    auto box = std::make_unique<weissbox>();
    linefd(0.1);
    gspaceprop("w", -0.05);
    box->ecke();
    linefd(-1.15);
    box->ecke();
    gspaceprop("w", 0.05);
    for (const zeichen_t& z : zeichenfolge(t)) gspaceprop(z.text, 1);
    gspaceprop("w", 0.05);
    box->ecke();
    linefd(1.15);
    box->ecke();
    box->fuellen();
  }
  typecs(t, 1);
}

void zurueck(const std::string& t, double anteil) {
  for (const zeichen_t& z : zeichenfolge(t)) gspaceprop(z.text, -anteil);
}

void richtext(const std::string& t) {
  if (k.textboxmodus != 6) {
    auto box = std::make_unique<weissbox>();
    linefd(0.4);
    richtextvorschub("w", -0.05);
    box->ecke();
    linefd(-1.25);
    box->ecke();
    richtextvorschub("w", 0.05);
    richtextvorschub(t, 1);
    richtextvorschub("w", 0.05);
    box->ecke();
    linefd(1.15);
    box->ecke();
    box->fuellen();
  }
  richtextschreiber(t);
}

// Width of a text in kernel units.
long double kernbreite(const std::vector<zeichen_t>& zeichen) {
  if (windowsschrift()) return windowseinheit() * windowstextbreite(zeichen);
  long double w = 0;
  for (const zeichen_t& z : zeichen) w += (long double)strichbreite(z) * strichbreiteneinheit();
  return w;
}

bool istglyphendatei(const std::string& bytes, t_char_vec& v);

}  // namespace

trichtextschreiber richtextschreiber = standardschreiber;

void ctrmag(double groesse) { ctrmagintern(groesse, false); }

void ctrori(double winkel) {
  if (stapel()) stapelzeile("ctrori", stapelreell(winkel));
  k.orientierung = winkel;
  k.orientierunggerundet = runde(winkel);
  if (k.orientierunggerundet != 0) {
    double rad = 3.141592654 * winkel / 180;
    k.cosw = std::cos(rad);
    k.sinw = std::sin(rad);
  } else {
    k.cosw = 1;
    k.sinw = 0;
  }
  textversatzsetzen();
  // The font is made again for the new direction; the size stays.
  ctrmagintern(k.zeichengroesse, true);
}

double getctrmag() { return k.zeichengroesse; }

void setzelaufweite(double faktor) {
  if (!(faktor > 0) || !std::isfinite(faktor) || faktor == schriftlaufweite) return;
  if (stapel()) stapelzeile("setzelaufweite", stapelreell(faktor));
  schriftlaufweite = faktor;
  // The font is made again at the new pitch.
  ctrmagintern(k.zeichengroesse, true);
}

double getlaufweite() { return schriftlaufweite; }
double getctrori() { return k.orientierung; }

void setwindowsschriften(bool an) {
  if (stapel()) stapelzeile("setwindowsschriften", an ? "5" : "6");
  k.mitwindowsschriften = an;
  if (!k.schriftartfest) {
    if (an && k.aktzeichensatz == 1) k.aktzeichensatz = 0;
    if (!an && k.aktzeichensatz == 0) k.aktzeichensatz = 1;
  }
}

bool choosecharset(int32_t nr) {
  if (nr < 0 || nr >= schriftslotanzahl) return false;
  auto windowsslot = [](int32_t n) {
    const t_char_vec* v = schriftvektor[n].get();
    return v && v->artset == 1 && v->charsetgeladen;
  };
  auto auswaehlen = [&](int32_t n) {
    if (windowsslot(n) && n != k.aktzeichensatz) setzeschriftslot(n, schriftvektor[n]->charname, -1, 0);
  };
  if (stapel()) {
    if (!k.schriftartfest && nr == 1 && k.mitwindowsschriften) nr = 0;
    auswaehlen(nr);
    k.aktzeichensatz = nr;
    const t_char_vec* v = schriftvektor[nr].get();
    stapelzeile("choosecharset",
                ganzzahl(nr) + " " + ganzzahl(v ? v->artset : 0) + " " + (v ? v->charname : std::string()));
    ctrmagintern(k.zeichengroesse, true);
    return true;
  }
  if (nr == k.aktzeichensatz) return false;
  if (!k.schriftartfest && nr == 1 && k.mitwindowsschriften) nr = 0;
  const t_char_vec* v = schriftvektor[nr].get();
  if (!v || !v->charsetgeladen) {
    dialogmeldungton("Fehler", "Zeichensatz " + ganzzahl(nr) + " nicht geladen !|", "OK        |", 1, 0);
    return false;
  }
  auswaehlen(nr);
  k.aktzeichensatz = nr;
  ctrmagintern(k.zeichengroesse, true);
  return true;
}

void setzeschriftart(int32_t nr, const std::string& name) {
  if (nr < 0 || nr >= schriftslotanzahl) return;
  std::string kurz = schriftnamekurz(name);
  if (!schriftlogfont[nr]) schriftslotstandard(nr);
  // A new face needs new widths even within one picture.
  if (schriftlogfont[nr]->lfFaceName != kurz) schriftvermessen[nr] = false;
  schriftlogfont[nr]->lfFaceName = kurz;
  setzeschriftslot(nr, name, -1, 0);
  if (schriftvektor[nr]) schriftvektor[nr]->charname = name;
}

bool zeichensatzladen(bool meldung, int32_t nr, const std::string& datei) {
  if (nr < 0 || nr >= schriftslotanzahl) return false;
  auto nachricht = [&](const char* text) { plat::messageBox(blattfenster, text, datei, plat::MB_ICONQUESTION); };
  std::string bytes;
  bool gelesen = false;
  if (dateiexistiert(datei)) {
    try {
      bytes = plat::readFileBytes(datei);
      gelesen = true;
    } catch (const plat::IoError&) {
    }
  }
  if (!gelesen) {
    if (meldung)
      nachricht(slotserzeugung ? "Datei mit dem Standardzeichensatz nicht gefunden !" : "Zeichensatz nicht gefunden !");
    return false;
  }
  if (!schriftvektor[nr]) schriftvektor[nr] = std::make_unique<t_char_vec>();
  t_char_vec& v = *schriftvektor[nr];
  try {
    // Read into a new set, so that a damaged file leaves the slot as it was.
    auto neu = std::make_unique<t_char_vec>();
    if (!istglyphendatei(bytes, *neu)) {
      nachricht("Zeichensatz fehlerhaft !");
      return false;
    }
    v.sperrung = neu->sperrung;
    v.unterlaenge = neu->unterlaenge;
    v.mittellaenge = neu->mittellaenge;
    v.oberlaenge = neu->oberlaenge;
    v.versalhoehe = neu->versalhoehe;
    v.maxhoehe = neu->maxhoehe;
    v.maxbreite = neu->maxbreite;
    v.c = std::move(neu->c);
  } catch (const std::bad_alloc&) {
    for (zeicheneintrag& e : v.c) e = zeicheneintrag{};
    dialogmeldungton("Fehler", "Speicherplatzmangel !|Laden abgebrochen!|", "  OK  |", 1, 0);
    return false;
  }
  v.charname = datei;
  v.charsetgeladen = true;
  v.nurname = false;
  v.artset = 0;
  return true;
}

namespace {

// The stroke-font file: every count and stroke is checked against the file
// size and every coordinate against the 16-bit range after the baseline shift.
bool istglyphendatei(const std::string& bytes, t_char_vec& v) {
  size_t pos = 0;
  auto lesen = [&](int16_t& wert) {
    if (bytes.size() - pos < 2) return false;
    wert = int16_t(uint16_t(uint8_t(bytes[pos])) | uint16_t(uint8_t(bytes[pos + 1]) << 8));
    pos += 2;
    return true;
  };
  int16_t m1, m2, m3, unter, mittel, ober;
  if (!lesen(m1) || !lesen(m2) || !lesen(m3) || m1 != 12 || m2 != 7 || m3 != 83) return false;
  if (!lesen(v.sperrung) || !lesen(unter) || !lesen(mittel) || !lesen(ober)) return false;
  int32_t versal = int32_t(mittel) + ober, maxh = versal + unter;
  if (versal <= 0 || versal > INT16_MAX || maxh <= 0 || maxh > INT16_MAX) return false;
  v.unterlaenge = unter;
  v.mittellaenge = mittel;
  v.oberlaenge = ober;
  v.versalhoehe = int16_t(versal);
  v.maxhoehe = int16_t(maxh);
  v.maxbreite = 0;
  for (int code = 1; code <= 255; ++code) {
    zeicheneintrag& e = v.c[code];
    int16_t anzahl, breite;
    if (!lesen(anzahl) || !lesen(breite) || anzahl < 0) return false;
    if ((bytes.size() - pos) / 8 < size_t(anzahl)) return false;
    e.breite = breite;
    e.striche.resize(size_t(anzahl));
    for (strich& s : e.striche) {
      int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      lesen(x1);
      lesen(y1);
      lesen(x2);
      lesen(y2);
      int32_t ya = int32_t(y1) - unter, yb = int32_t(y2) - unter;
      if (ya < INT16_MIN || ya > INT16_MAX || yb < INT16_MIN || yb > INT16_MAX) return false;
      s = strich{x1, int16_t(ya), x2, int16_t(yb)};
    }
    e.anzahl = anzahl;
    v.maxbreite = std::max(v.maxbreite, breite);
  }
  return true;
}

}  // namespace

bool zeichensatzladennr(bool meldung, int32_t nr, const std::string& datei) {
  bool ok = zeichensatzladen(meldung, nr, datei);
  if (ok && nr == k.aktzeichensatz) ctrmag(k.zeichengroesse);
  return ok;
}

int32_t zeichensatzslotderdatei(const std::string& datei) {
  for (int32_t n = 2; n < schriftslotanzahl; ++n) {
    const t_char_vec* v = schriftvektor[n].get();
    if (!v || !v->charsetgeladen || v->artset != 0) continue;
    std::error_code ec;
    if (v->charname == datei || std::filesystem::equivalent(v->charname, datei, ec)) return n;
  }
  return -1;
}

void schriftslotserzeugen() {
  for (auto& v : schriftvektor) v = std::make_unique<t_char_vec>();
  if (!schriftlogfont[0]) schriftslotstandard(0);
  setzeschriftslot(0, schriftlogfont[0]->lfFaceName, -1, 0);
  slotserzeugung = true;
  bool geladen = zeichensatzladen(true, 1, programmordner + "STANDARD.STZ");
  slotserzeugung = false;
  t_char_vec& eins = *schriftvektor[1];
  if (!geladen) {
    // Without the standard stroke font the program goes on with a Windows
    // font in its place; the box above has told the user.
    schriftslotstandard(1);
    setzeschriftslot(1, "", -1, 0);
    eins.artset = 1;
    eins.charsetgeladen = true;
    if (eins.charname.empty()) eins.charname = schriftlogfont[1]->lfFaceName;
    eins.unterlaenge = ersatzunterlaenge;
    eins.mittellaenge = ersatzmittellaenge;
    eins.oberlaenge = ersatzoberlaenge;
    eins.versalhoehe = ersatzmittellaenge + ersatzoberlaenge;
    eins.maxhoehe = ersatzunterlaenge + ersatzmittellaenge + ersatzoberlaenge;
    eins.maxbreite = ersatzmaxbreite;
  }
  t_char_vec& null = *schriftvektor[0];
  null.artset = 1;
  null.charsetgeladen = true;
  for (int n = 0; n < schriftslotanzahl; ++n) {
    if (n == 1) continue;
    schriftvektor[n]->versalhoehe = eins.versalhoehe;
    schriftvektor[n]->maxhoehe = eins.maxhoehe;
  }
  k.aktzeichensatz = 0;
}

void typenc(const std::string& zeichen) {
  std::vector<zeichen_t> z = zeichenfolge(zeichen);
  if (!z.empty()) typenczeichen(z.front());
}

void typecs(const std::string& text, int32_t ohneuebersetzung) {
  std::string t = uebersetzt(text, ohneuebersetzung);
  std::vector<zeichen_t> zeichen = zeichenfolge(t);
  if (stapel()) {
    stapelzeile("typecs", t);
    for (const zeichen_t& z : zeichen) zeichenvorschub(z);
    return;
  }
  if (dateigeraet() && dateitext(t, zeichen)) return;
  const bool druckgeraet = k.ausgabegeraet == geraet_bildschirm || k.ausgabegeraet == geraet_drucker;
  if (druckgeraet && windowsschrift() && !k.ohnedateiausgabe && k.zeichengroesse > 0) {
    windowstext(zeichen);
    return;
  }
  for (const zeichen_t& z : zeichen) typenczeichen(z);
}

void tcscen(const std::string& text, int32_t ohneuebersetzung) { ausgerichtet("tcscen", text, ohneuebersetzung, 0.5); }
void tcsend(const std::string& text, int32_t ohneuebersetzung) { ausgerichtet("tcsend", text, ohneuebersetzung, 1.0); }
void typecsdirekt(const std::string& text) { typecs(text, 1); }
void tcscendirekt(const std::string& text) { tcscen(text, 1); }
void tcsenddirekt(const std::string& text) { tcsend(text, 1); }

void typecsanpunkt(double x, double y, const std::string& text, int32_t ohneuebersetzung) {
  positn(x, y);
  typecs(text, ohneuebersetzung);
}
void tcscenanpunkt(double x, double y, const std::string& text, int32_t ohneuebersetzung) {
  positn(x, y);
  tcscen(text, ohneuebersetzung);
}
void tcsendanpunkt(double x, double y, const std::string& text, int32_t ohneuebersetzung) {
  positn(x, y);
  tcsend(text, ohneuebersetzung);
}

void typeganzzahlcen(int32_t n) { tcscen(ganzzahl(n), 1); }

void zahlanpunkt(double x, double y, int32_t n) {
  positn(x, y);
  typeganzzahlcen(n);
}

void typecshinterlegt(const std::string& text, int32_t ohneuebersetzung, bool nurbox) {
  hinterlegt(uebersetzt(text, ohneuebersetzung), nurbox);
}

void tcsendhinterlegt(const std::string& text, int32_t ohneuebersetzung, bool nurbox) {
  std::string t = uebersetzt(text, ohneuebersetzung);
  zurueck(t, 1.0);
  hinterlegt(t, nurbox);
}

void typecshinterlegtdirekt(const std::string& text, bool nurbox) { typecshinterlegt(text, 1, nurbox); }
void tcsendhinterlegtdirekt(const std::string& text, bool nurbox) { tcsendhinterlegt(text, 1, nurbox); }

void typecsbox(const std::string& text, int32_t ohneuebersetzung) { boxtext(uebersetzt(text, ohneuebersetzung)); }

void tcsendbox(const std::string& text, int32_t ohneuebersetzung) {
  std::string t = uebersetzt(text, ohneuebersetzung);
  zurueck(t, 1.0);
  boxtext(t);
}

void tcscenbox(const std::string& text, int32_t ohneuebersetzung) {
  std::string t = uebersetzt(text, ohneuebersetzung);
  zurueck(t, 0.5);
  boxtext(t);
}

void richtextbox(const std::string& text, int32_t ohneuebersetzung) { richtext(uebersetzt(text, ohneuebersetzung)); }

void richtextboxcen(const std::string& text, int32_t ohneuebersetzung) {
  std::string t = uebersetzt(text, ohneuebersetzung);
  richtextvorschub(t, -0.5);
  richtext(t);
}

void gspace(double n) {
  if (stapel()) stapelzeile("gspace", stapelreell(n));
  if (windowsschrift()) {
    textvorschub(zeichenfolge("8"), n);
  } else {
    const t_char_vec* v = schriftsatz();
    if (v) bewegen((long double)n * (int32_t(v->maxbreite) + v->sperrung) * strichbreiteneinheit());
  }
}

void gspaceprop(const std::string& zeichen, double n) {
  if (stapel()) stapelzeile("gspaceprop", stapelreell(n) + " " + zeichen);
  propvorschub(zeichen, n);
}

void linefd(double n) {
  n *= k.plottertextfaktor;
  if (stapel()) stapelzeile("linefd", stapelreell(n));
  long double d;
  if (windowsschrift())
    d = windowseinheit() * schriftascent[slot()] * n;
  else
    d = n * (long double)k.zeilenhoeheeinheit;
  k.aktposition.x += d * k.sinw;
  k.aktposition.y -= d * k.cosw;
}

void halbzeile(double n) { linefd(n / 2); }

double textmasse(const std::string& text) {
  long double w = kernbreite(zeichenfolge(text));
  long double r = 0;
  if (k.weltmassstab.x != 0) r += w / k.weltmassstab.x * k.plottertextfaktor * std::fabs(k.cosw);
  if (k.weltmassstab.y != 0) r += w / k.weltmassstab.y * k.plottertextfaktor * std::fabs(k.sinw);
  return double(std::fabs(r));
}

double gettextbreite(const std::string& text) { return textmasse(text); }

std::string richtextohnecodes(const std::string& text) {
  std::string r;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      r += text[i];
      continue;
    }
    if (i + 1 < text.size()) {
      char c = text[i + 1];
      if ((c >= '1' && c <= '9') || c == 'e' || c == 'h' || c == 't') ++i;
    }
  }
  return r;
}

double getrichtextbreite(const std::string& text) { return textmasse(richtextohnecodes(text)); }

void richtextvorschub(const std::string& text, double faktor) {
  std::vector<zeichen_t> zeichen = zeichenfolge(richtextohnecodes(text));
  if (windowsschrift())
    textvorschub(zeichen, faktor);
  else
    for (const zeichen_t& z : zeichen) bewegen((long double)faktor * strichbreite(z) * strichbreiteneinheit());
}

double getzeilenhoehe() {
  double x0, y0, x1, y1;
  getposition(x0, y0);
  linefd(1);
  getposition(x1, y1);
  positn(x0, y0);
  return std::hypot(x1 - x0, y1 - y0);
}

double ctrmagfuerhoehe(double hoehe_mm) { return 10.0 * hoehe_mm / groessenfaktor(); }
