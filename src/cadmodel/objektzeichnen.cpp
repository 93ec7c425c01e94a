// Painting of drawing objects through the plotting kernel, and the light
// drawings of editing: outlines, bare geometry, grips and the node ghost.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "cadmodel/bezier.h"
#include "cadmodel/objekt.h"
#include "plot/geraetestift.h"
#include "plot/kern.h"
#include "plot/steuertext.h"
#include "plot/texte.h"
#include "plot/zeichenhilfen.h"
#include "util/mathe.h"
#include "util/stifte.h"
#include "util/zahltext.h"

namespace {

// Multiplying by it turns degrees into radians; dividing turns an angle back into the degrees that
// ctrori is given.
constexpr double grad = std::numbers::pi / 180.0;
// Symbols along one line: a paint stays bounded whatever a file holds.
constexpr int32_t symbolgrenze = 100000;
// Steps are products of the character size; a step that reaches the end up
// to rounding still counts.
double bis(double laenge, double s) { return laenge + 1e-9 * s; }

// The geometry of a symbol line: points at distance t along it, the left
// normal, and the band that clipped strokes stay inside.
struct Linienlage {
  // alpha is in radians, and (c, s) is the unit vector along the line. alpha has to stay declared
  // before c and s, as members are initialised in this order and both are computed from it. For a
  // line from (0, 0) to (10, 0), distance 4 and h = 2 give the point (4, 2); negative h lies to
  // the right.
  double x1, y1, laenge, alpha, c, s;
  Linienlage(const tlinie_mincad& l)
      : x1(l.x1), y1(l.y1), laenge(static_cast<double>(hypotenuse(l.x2 - l.x1, l.y2 - l.y1))),
        alpha(static_cast<double>(winkelxy(l.y2 - l.y1, l.x2 - l.x1))), c(std::cos(alpha)), s(std::sin(alpha)) {}
  // p(t) + h * n
  double px(double t, double h = 0.0) const { return x1 + t * c - h * s; }
  double py(double t, double h = 0.0) const { return y1 + t * s + h * c; }
};

// The stretch [von, bis] of the line's length whose symbols (reaching rand
// from their base point) can be seen: the work of a long line or a large
// drawing stays bounded by the visible part. False when none can be.
bool sichtbarestrecke(const Linienlage& g, double rand, double& von, double& bis) {
  von = 0.0;
  bis = g.laenge;
  KBounds w;
  // Distances along the line fit the window only with linear axes. With other axis modes, or
  // without a visible box, the whole line is kept.
  if (kernzustand.achsenartx != 0 || kernzustand.achsenarty != 0 || !sichtbareweltbox(w)) return true;
  // Cuts the stretch to the part where one coordinate lies between lo and hi. A line from (0, 0)
  // to (1000, 0) in a window of x 200 to 300 with rand 10 keeps 190 to 310.
  auto kappen = [&](double p0, double d, double lo, double hi) {
    // The line runs parallel to these limits: no division is possible, and it is either wholly
    // between them or not at all.
    if (std::fabs(d) < 1e-300) return p0 >= lo && p0 <= hi;
    double t1 = (lo - p0) / d, t2 = (hi - p0) / d;
    if (t1 > t2) std::swap(t1, t2);
    von = std::max(von, t1);
    bis = std::min(bis, t2);
    return von <= bis;
  };
  return kappen(g.x1, g.c, w.xmin - rand, w.xmax + rand) && kappen(g.y1, g.s, w.ymin - rand, w.ymax + rand);
}

// The first step index whose position lies at or after von.
int32_t ersterschritt(double von, double schritt) {
  // Starts one step early so that rounding can't drop a symbol: von 190 with steps of 5 gives 38 -
  // 1 = 37, which is position 185. The upper bound keeps the conversion within int32_t, and the
  // result is never negative.
  const double n = std::floor(von / schritt) - 1.0;
  return n > 0 ? static_cast<int32_t>(std::min(n, 2.0e9)) : 0;
}

// The band polygon of half-width b around the line, with the kernel's
// polygon clip on while strokes are drawn through it.
class Band {
 public:
  // Remembers the kernel's clip flag, and the destructor puts it back on every way out, including
  // the early returns of the symbol drawings. The object must therefore live as long as strokes
  // are drawn through it.
  Band(const Linienlage& g, double b) : alt(kernzustand.ohnepolyclip) {
    poly.init();
    poly.add(g.px(0, b), g.py(0, b));
    poly.add(g.px(g.laenge, b), g.py(g.laenge, b));
    poly.add(g.px(g.laenge, -b), g.py(g.laenge, -b));
    poly.add(g.px(0, -b), g.py(0, -b));
    kernzustand.ohnepolyclip = 0;
  }
  ~Band() { kernzustand.ohnepolyclip = alt; }
  void strich(double xa, double ya, double xb, double yb) { poly.myverbinde(xa, ya, xb, yb); }

 private:
  tschraff poly;
  uint8_t alt;
};

void strich(double xa, double ya, double xb, double yb) {
  positn(xa, ya);
  join(xb, yb);
}

// Overwrites the pen slot itself, and the slot keeps these values afterwards. zeichnelinie uses
// that when it selects pen 101 again after a filling.
void stiftsetzen(int32_t nr, float breite, uint8_t r, uint8_t g, uint8_t b) {
  rstifttype_ext& st = stiftnr(nr);
  st.penwidth = breite;
  st.r = r;
  st.g = g;
  st.b = b;
  setzestift(nr);
}

// The first corner is added again as the fifth point, which closes the outline.
void rechteckpunkte(tschraff& p, double x1, double y1, double x2, double y2) {
  p.init();
  p.add(x1, y1);
  p.add(x1, y2);
  p.add(x2, y2);
  p.add(x2, y1);
  p.add(x1, y1);
}

}  // namespace

// ---------------------------------------------------------------- full painting

void tobjekt_mincad::zeichne(double mx, double my, int32_t mode) {
  if (geloescht) return;
  // On this device objects go out as text records instead of strokes. Pictures are excepted
  // because textplotschreiben has no record for them; they take the normal way below.
  if (kernzustand.ausgabegeraet == geraet_mincad && art != cl_bitmap_) {
    textplotschreiben();
    return;
  }
  // Lines, texts, polygons and splines change the pen, so it is put back after each of them. A
  // current pen below 1 is replaced by 1.
  int32_t altstift = aktstift < 1 ? 1 : aktstift;
  switch (art) {
    case cl_linie_:
      if (!linie) return;
      zeichnelinie(mx, my, mode);
      setzestift(altstift);
      break;
    case cl_text_:
      if (!texte) return;
      zeichnetext(mode, true);
      setzestift(altstift);
      break;
    case cl_bitmap_:
      if (!bittmapp) return;
      // Ratio and sheet scale are set before groessehalten and paint are called. The ratio falls
      // back to 1 when my is 0.
      bittmapp->setmxmy(my != 0.0 ? mx / my : 1.0);
      bittmapp->setzeblattmassstab(my);
      bittmapp->groessehalten();  // one from a file or a paste, as the dialog holds it
      bittmapp->paint(ebene);
      break;
    case cl_poly_:
      if (!polyg) return;
      zeichnepolygon();
      setzestift(altstift);
      break;
    case cl_bezier_:
      if (!bezier) return;
      zeichnebezier(*bezier, false);
      setzestift(altstift);
      break;
    case cl_tabelle_:
      if (tabelle) tabelle->paint();
      break;
    case cl_diagramm_:
      if (diagramm) diagramm->paint();
      break;
    default: break;
  }
}

// Needs a line payload, which zeichne has checked. tuep chooses the shape: 0 is a line whose bits
// add arrows, symbols or a dimension text, 1 and 2 are rectangles, 3 and 4 circles, with 2 and 4
// filled.
void tobjekt_mincad::zeichnelinie(double mx, double my, int32_t mode) {
  const tlinie_mincad& l = *linie;
  bool gefuellt = l.tuep == 2 || l.tuep == 4;
  // Filled shapes put their colour in slot 100 for the area, and pen 101 becomes black for the
  // outline. Otherwise the pen itself takes the colour.
  if (gefuellt) {
    farbenr(100) = l.myrgb;
    stiftsetzen(101, l.penw, 0, 0, 0);
  } else {
    stiftsetzen(101, l.penw, l.myrgb.r, l.myrgb.g, l.myrgb.b);
  }
  setstrichelung(l.artstrichel, l.strichellaenge);
  if (mode == 3) setzeghostmodus(true);
  const int32_t bits = l.mybits1;
  switch (l.tuep) {
    case 0:
      if (bits == 0) {
        strich(l.x1, l.y1, l.x2, l.y2);
      } else if (bits & (ml_pfeilanfang | ml_pfeilende | ml_zweipfeile)) {
        // The line's rmag is set before the factor is asked for, here and in the branches below,
        // so that arrows and symbols follow the line's own size.
        ctrmag(l.rmag);
        long double s = zeichengroessefaktor();
        auto pfeil = [&](double xa, double ya, double xb, double yb) {
          positn(xa, ya);
          joinpfeil(xb, yb, s, 0.5L, false, true, l.myrgb.r, l.myrgb.g, l.myrgb.b, false);
        };
        if (bits & ml_pfeilanfang) {
          // The head sits where the stroke ends, so an arrow at the start is drawn from the end
          // back to the start. With two arrows both strokes run outwards from the middle.
          pfeil(l.x2, l.y2, l.x1, l.y1);
        } else if (bits & ml_pfeilende) {
          pfeil(l.x1, l.y1, l.x2, l.y2);
        } else {
          double xm = (l.x1 + l.x2) / 2.0, ym = (l.y1 + l.y2) / 2.0;
          pfeil(xm, ym, l.x1, l.y1);
          pfeil(xm, ym, l.x2, l.y2);
        }
      } else if (bits & (ml_gelaende | ml_boeschung | ml_schraffur | ml_gras | ml_hoehe | ml_gw)) {
        // The base line is drawn first, with the line's own pen and dashes. Only then come solid
        // strokes and the thin 0.2 pen, which are meant for the symbols alone.
        strich(l.x1, l.y1, l.x2, l.y2);
        ctrmag(l.rmag);
        setstrichelung(0, 2.0);
        setzestiftdirekt(l.myrgb.r, l.myrgb.g, l.myrgb.b, 0.2f);
        double s = zeichengroessefaktor();
        if (bits & ml_gelaende)
          zeichnegelaendelinie(s);
        else if (bits & ml_boeschung)
          zeichneboeschungslinie(s);
        else if (bits & ml_schraffur)
          zeichneschraffurlinie(s);
        else if (bits & ml_gras)
          zeichnegraslinie(s);
        else if (bits & ml_hoehe)
          zeichnehoehensymbol(s);
        else
          zeichnegwsymbol(s);
      } else if (bits > 0 && bits < ml_gw) {
        // The remaining bits make a dimension line. Its text is the length in world units, with as
        // many decimals as getlinienart returns.
        ctrmag(l.rmag);
        long double a = (bits & ml_ohnepfeil) ? 0.0L : static_cast<long double>(zeichengroessefaktor());
        double f = my != 0.0 ? mx / my : 1.0;
        // The text angle must follow the line as it appears when the scales differ, so the y
        // difference is stretched by mx / my first. For a line from (0, 0) to (1, 1) a ratio of 2
        // gives about 63.4 degrees instead of 45.
        ctrori(static_cast<double>(winkelxy((l.y2 - l.y1) * f, l.x2 - l.x1)) / grad);
        std::string text =
            reellzahltext(1, getlinienart(bits), static_cast<double>(hypotenuse(l.x2 - l.x1, l.y2 - l.y1)));
        masslinie(l.x1, l.y1, l.x2, l.y2, a, 0.5L, true, false, l.myrgb.r, l.myrgb.g, l.myrgb.b, true,
                  (bits & ml_mitstrich) != 0, 0, text);
        ctrori(0);
      }
      break;
    case 1: rechteckzeichnen(0, l.x1, l.x2, l.y1, l.y2); break;
    case 2: {
      tschraff flaeche;
      rechteckpunkte(flaeche, l.x1, l.y1, l.x2, l.y2);
      flaeche.farbfuellenmitfarbe(100);
      // A negative pen width means a filled area without outline, for rectangles and circles
      // alike.
      if (l.penw >= 0) {
        setzestift(101);
        flaeche.umrahmen();
      }
      break;
    }
    case 3: kreiszeichnen(mx, my, l.x1, l.x2, l.y1, l.y2); break;
    case 4:
      kreisfuellen(mx, my, l.x1, l.x2, l.y1, l.y2);
      if (l.penw >= 0) {
        setzestift(101);
        kreiszeichnen(mx, my, l.x1, l.x2, l.y1, l.y2);
      }
      break;
    default: break;
  }
  // Every case ends in a break, so dashes and ghost mode are always reset here and don't carry
  // over to the next object.
  setstrichelung(0, 2.0);
  setzeghostmodus(false);
}

// ---------------------------------------------------------------- line symbols

void tobjekt_mincad::zeichnegelaendelinie(double s) {
  if (geloescht || !linie) return;
  // Written as a negation so that NaN gets the default too. The other symbol drawings do the same;
  // a step of zero would keep their loops from advancing.
  if (!(s > 0)) s = 0.1;
  Linienlage g(*linie);
  double w = 2.5 * s;
  Band band(g, w);
  // A vector of length w turned 225 degrees from the line: it points backwards and to the right.
  // With s = 1 on a horizontal line it is about (-1.77, -1.77).
  double dx = w * std::cos(g.alpha + 225.0 * grad), dy = w * std::sin(g.alpha + 225.0 * grad);
  double von = 0.0, ende = 0.0;
  if (!sichtbarestrecke(g, 10.0 * s, von, ende)) return;
  int32_t anzahl = 0;
  // The pattern repeats every 5 s. With s = 1 and a fully visible line of length 12 the bound is
  // 17, so groups start at 0, 5 and 10. The last one has strokes at 13 and 14; as they lean back,
  // parts of them still fall on the line, and the band cuts off the rest.
  for (int32_t gruppe = ersterschritt(von, 5.0 * s);
       (5 * double(gruppe) + 4) * s <= bis(std::min(g.laenge + 9.0 * s, ende + 5.0 * s), s) && anzahl < symbolgrenze;
       ++gruppe, ++anzahl) {
    double t0 = 5 * gruppe * s;
    auto ax = [&](int k, double f) { return g.px(t0 + k * s) + f * dx; };
    auto ay = [&](int k, double f) { return g.py(t0 + k * s) + f * dy; };
    // Each group has slanted strokes at 0, 3 and 4, and between the first two a pair of parallels
    // to the line at one and two thirds of their depth.
    band.strich(ax(0, 0), ay(0, 0), ax(0, 1), ay(0, 1));
    band.strich(ax(0, 1.0 / 3.0), ay(0, 1.0 / 3.0), ax(3, 1.0 / 3.0), ay(3, 1.0 / 3.0));
    band.strich(ax(0, 2.0 / 3.0), ay(0, 2.0 / 3.0), ax(3, 2.0 / 3.0), ay(3, 2.0 / 3.0));
    band.strich(ax(3, 0), ay(3, 0), ax(3, 1), ay(3, 1));
    band.strich(ax(4, 0), ay(4, 0), ax(4, 1), ay(4, 1));
  }
}

void tobjekt_mincad::zeichneboeschungslinie(double s) {
  if (geloescht || !linie) return;
  if (!(s > 0)) s = 0.1;
  Linienlage g(*linie);
  double von = 0.0, ende = 0.0;
  // The margin of 5 s is more than the longest tick of 4 s, so a tick whose foot is just outside
  // the window is still drawn.
  if (!sichtbarestrecke(g, 5.0 * s, von, ende)) return;
  int32_t i = ersterschritt(von, s);
  const int32_t erstes = i;
  // i counts from the start of the line, not from the visible part, so long and short ticks keep
  // their places when the view moves. With s = 1 a line of length 3 gets ticks at 0, 1, 2 and 3
  // with heights 4, 2, 4 and 2; bis makes sure that the last one isn't lost to rounding.
  for (double t = i * s; t <= bis(std::min(g.laenge, ende + s), s) && i - erstes < symbolgrenze; t = (++i) * s) {
    double h = (i % 2 == 0) ? 4.0 * s : 2.0 * s;
    strich(g.px(t), g.py(t), g.px(t, h), g.py(t, h));
  }
}

void tobjekt_mincad::zeichneschraffurlinie(double s) {
  if (geloescht || !linie) return;
  if (!(s > 0)) s = 0.1;
  Linienlage g(*linie);
  double d = 3.0 * s, w = 0.4 * d;
  // The band is a hundredth wider than the strokes reach, so their ends don't lie exactly on its
  // edge.
  Band band(g, 1.01 * w);
  double von = 0.0, ende = 0.0;
  if (!sichtbarestrecke(g, 2.0 * d, von, ende)) return;
  int32_t i = ersterschritt(von, d);
  const int32_t erstes = i;
  // Each stroke runs one step forward and w to the right: with s = 1 from (0, 0) to (3, -1.2), and
  // the next starts at (3, 0). A stroke that begins near the end of the line runs past it and is
  // cut by the band.
  for (double t = i * d; t <= bis(std::min(g.laenge, ende + d), d) && i - erstes < symbolgrenze; t = (++i) * d)
    band.strich(g.px(t), g.py(t), g.px(t + d, -w), g.py(t + d, -w));
}

void tobjekt_mincad::zeichnegraslinie(double s) {
  if (geloescht || !linie) return;
  if (!(s > 0)) s = 0.1;
  Linienlage g(*linie);
  double d = 3.0 * s, h = 0.4 * d;
  Band band(g, 1.01 * h);
  double von = 0.0, ende = 0.0;
  if (!sichtbarestrecke(g, 2.0 * d, von, ende)) return;
  int32_t i = ersterschritt(von, d);
  const int32_t erstes = i;
  // The tufts stand a tenth of a step after each multiple of d, so with s = 1 their feet are at
  // 0.3, 3.3, 6.3 and so on.
  for (double t = (0.1 + i) * d; t <= bis(std::min(g.laenge + 5.0 * d, ende + d), d) && i - erstes < symbolgrenze;
       t = (0.1 + (++i)) * d) {
    // Every second tuft is mirrored. With s = 1 the first one, at 0.3, has blade tips at 0 (height
    // 0.96), 0.9 (height 0.84) and 0.3 (height 1.2).
    double sigma = (i % 2 == 0) ? 1.0 : -1.0;
    double x0 = g.px(t), y0 = g.py(t);
    band.strich(x0, y0, g.px(t - 0.1 * sigma * d, 0.8 * h), g.py(t - 0.1 * sigma * d, 0.8 * h));
    band.strich(x0, y0, g.px(t + 0.2 * sigma * d, 0.7 * h), g.py(t + 0.2 * sigma * d, 0.7 * h));
    band.strich(x0, y0, g.px(t, h), g.py(t, h));
  }
}

namespace {
// The tip touches the line at distance m and the triangle opens to the left of the line. On a
// horizontal line m = 5 and h = 2 give the corners (5, 0), (3, 2) and (7, 2).
void hoehendreieck(const Linienlage& g, double m, double h) {
  positn(g.px(m), g.py(m));
  join(g.px(m - h, h), g.py(m - h, h));
  join(g.px(m + h, h), g.py(m + h, h));
  join(g.px(m), g.py(m));
}
}  // namespace

void tobjekt_mincad::zeichnehoehensymbol(double s) {
  if (geloescht || !linie) return;
  if (!(s > 0)) s = 0.1;
  Linienlage g(*linie);
  hoehendreieck(g, g.laenge / 2.0, 2.0 * s);
}

void tobjekt_mincad::zeichnegwsymbol(double s) {
  if (geloescht || !linie) return;
  if (!(s > 0)) s = 0.1;
  Linienlage g(*linie);
  double h = 2.0 * s, m = g.laenge / 2.0;
  hoehendreieck(g, m, h);
  // Four strokes on the other side of the line, each shorter than the one before: with s = 1 their
  // half-widths are 4, 2.8, 1.6 and 0.4 at distances 0.5, 1, 1.5 and 2.
  for (int i = 1; i <= 4; ++i) {
    double wi = (2.0 - 0.6 * (i - 1)) * h, q = -0.25 * i * h;
    strich(g.px(m - wi, q), g.py(m - wi, q), g.px(m + wi, q), g.py(m + wi, q));
  }
}

// ---------------------------------------------------------------- texts and polygons

void tobjekt_mincad::zeichnetext(int32_t mode, bool voll) {
  const ttexte_mincad& t = *texte;
  if (voll) stiftsetzen(101, 0.2f, t.ro, t.gr, t.bl);
  // An empty slot is drawn with slot 0; the stored slot stays.
  choosecharset(textzeichensatz(t));
  // Character set, angle and size are set before textrechteck is called, which is given none of
  // them as an argument.
  ctrori(t.wink);
  ctrmag(10.0 * t.gross);
  if (mode == 3) setzeghostmodus(true);
  int32_t ausrichtung = gettextausrichtung(t.mytbits1);
  if (voll && (t.mytbits1 & (tb_kasten | tb_hintergrund))) {
    KPointD start;
    std::array<KPointD, 4> ecken;
    textrechteck(t.x1, t.y1, t.s_s_t, ausrichtung, start, ecken);
    tschraff kasten;
    kasten.init();
    for (const KPointD& e : ecken) kasten.add(e.x, e.y);
    // Background first, then frame, then text, so that the white area covers neither of the other
    // two.
    if (t.mytbits1 & tb_hintergrund) kasten.farbfuellendirekt(255, 255, 255);
    if (t.mytbits1 & tb_kasten) {
      setzestift(101);
      kasten.umrahmen();
    }
  }
  if (ausrichtung == 1)
    tcscenanpunkt(t.x1, t.y1, t.s_s_t, 1);
  else if (ausrichtung == 2)
    tcsendanpunkt(t.x1, t.y1, t.s_s_t, 1);
  else
    typecsanpunkt(t.x1, t.y1, t.s_s_t, 1);
  // Angle, character set and ghost mode are reset for whatever is drawn next; the magnification
  // set above stays.
  ctrori(0);
  choosecharset(1);
  setzeghostmodus(false);
}

// In these switches 5 means on. Area, hatching and outline are painted in this order, so the
// outline ends up on top. The pen is left changed here; zeichne puts it back.
void tobjekt_mincad::zeichnepolygon() {
  tpolygon_mincad& p = *polyg;
  if (p.fuellen == 5) p.pyg.farbfuellen(p.fuellfarbe);
  const rstifttype_ext& hs = p.myschraffstift;
  setzestiftdirekt(hs.r, hs.g, hs.b, hs.penwidth);
  schraffurzeichnen(p.pyg, p.schraffieren, p.mychar, p.rmag, p.symbolnr, p.schraffstrichelung);
  if (p.mitumriss == 5) {
    if (p.rahmartst > 0) setstrichelung(p.rahmartst, p.rahmlstrich);
    const rstifttype_ext& us = p.myumrisstift;
    setzestiftdirekt(us.r, us.g, us.b, us.penwidth);
    // Only a closed polygon gets the full outline; otherwise umrahmen_ohne_1 draws it.
    if (p.schliessen == 5)
      p.pyg.umrahmen();
    else
      p.pyg.umrahmen_ohne_1();
    if (p.rahmartst > 0) setstrichelung(0, 2.0);
  }
}

// ---------------------------------------------------------------- editing drawings

void tobjekt_mincad::zeichnenurlinien(double mx, double my, double rx, double ry) {
  // Draws the shape shifted by (rx, ry) while the object keeps its place. Filled shapes appear as
  // outlines only, and texts have no case here, so nothing is drawn for them.
  if (geloescht) return;
  switch (art) {
    case cl_linie_: {
      if (!linie) return;
      const tlinie_mincad& l = *linie;
      if (l.tuep == 0)
        strich(l.x1 + rx, l.y1 + ry, l.x2 + rx, l.y2 + ry);
      else if (l.tuep == 1 || l.tuep == 2)
        rechteckzeichnen(0, l.x1 + rx, l.x2 + rx, l.y1 + ry, l.y2 + ry);
      else if (l.tuep == 3 || l.tuep == 4)
        kreiszeichnen(mx, my, l.x1 + rx, l.x2 + rx, l.y1 + ry, l.y2 + ry);
      break;
    }
    case cl_bitmap_:
      if (bittmapp) bittmapp->verschieberahmen(rx, ry, my != 0.0 ? mx / my : 1.0);
      break;
    case cl_poly_:
      if (polyg) polyg->pyg.verschieberahmen(rx, ry);
      break;
    case cl_bezier_:
      if (bezier) {
        // The shift is applied to a copy, so the stored control points don't move.
        tbezier_mincad b = *bezier;
        for (double& x : b.xy[0]) x += rx;
        for (double& y : b.xy[1]) y += ry;
        zeichnebezier(b, true);
      }
      break;
    case cl_tabelle_:
      if (tabelle) tabelle->verschieberahmen(rx, ry);
      break;
    case cl_diagramm_:
      if (diagramm) diagramm->verschieberahmen(rx, ry);
      break;
    default: break;
  }
}

void tobjekt_mincad::zeichneohnealles(double mx, double my, int32_t mode) {
  if (geloescht) return;
  switch (art) {
    // Uses the shifted outline drawing with a shift of zero.
    case cl_linie_: zeichnenurlinien(mx, my, 0.0, 0.0); break;
    case cl_text_:
      if (texte) zeichnetext(mode, false);
      break;
    case cl_bitmap_:
      if (bittmapp) {
        bittmapp->setmxmy(my != 0.0 ? mx / my : 1.0);
        bittmapp->rahmen();
      }
      break;
    case cl_poly_:
      if (polyg) polyg->pyg.umrahmen();
      break;
    case cl_bezier_:
      if (bezier) zeichnebezier(*bezier, true);
      break;
    case cl_tabelle_:
      if (tabelle) tabelle->rahmen();
      break;
    case cl_diagramm_:
      if (diagramm) diagramm->rahmen();
      break;
    default: break;
  }
}

// Marks the points by which an object can be taken hold of. Texts have no case and get no grips.
void tobjekt_mincad::paintgriffe() {
  if (geloescht) return;
  auto griff = [](double x, double y) { markezeichnen(8, 8, x, y); };
  switch (art) {
    case cl_linie_:
      if (linie) {
        griff(linie->x1, linie->y1);
        griff(linie->x2, linie->y2);
      }
      break;
    case cl_bitmap_:
      if (bittmapp) {
        griff(bittmapp->rx, bittmapp->ry);
        griff(bittmapp->rechterand(), bittmapp->ry - bittmapp->rh);
      }
      break;
    case cl_poly_:
      if (polyg) {
        tschraff& p = polyg->pyg;
        int32_t n = p.getanz();
        // A closed polygon may store its first point again at the end. That repeat gets no second
        // grip: a square stored with five points shows four.
        if (n > 1 && p.getxwert(n) == p.getxwert(1) && p.getywert(n) == p.getywert(1)) --n;
        for (int32_t i = 1; i <= n; ++i) griff(p.getxwert(i), p.getywert(i));
      }
      break;
    case cl_bezier_:
      if (bezier) {
        const tucollec_bezw4& xy = bezier->xy;
        for (int i = 0; i < 4; ++i) griff(xy[0][i], xy[1][i]);
        // Joins the four control points in order, which shows which grip belongs to which end of
        // the curve.
        positn(xy[0][0], xy[1][0]);
        for (int i = 1; i < 4; ++i) join(xy[0][i], xy[1][i]);
      }
      break;
    case cl_tabelle_:
      if (tabelle) {
        // The upper grip lies above yleg by mysumhoehe, while the lower one is measured downwards
        // from yleg.
        griff(tabelle->xleg, tabelle->yleg + tabelle->mysumhoehe);
        griff(tabelle->xleg + tabelle->mybreite, tabelle->yleg - tabelle->gettabellenhoehe());
      }
      break;
    case cl_diagramm_:
      if (diagramm) {
        griff(diagramm->getxpos(), diagramm->getypos());
        griff(diagramm->getxpos() + diagramm->getbreite(), diagramm->getypos() - diagramm->gettiefe());
      }
      break;
    default: break;
  }
}

// inr is the 1-based number of the point being moved. The drawing reads the object's current
// coordinates, so the point must already have its new place.
void tobjekt_mincad::paintknotmove(int32_t inr) {
  if (geloescht) return;
  switch (art) {
    case cl_linie_: {
      if (!linie) return;
      const tlinie_mincad& l = *linie;
      // Rectangles are drawn whole, whichever corner moves. The other shapes show one stroke from
      // the fixed point to the moved one, and nothing for numbers other than 1 and 2.
      if (l.tuep == 1 || l.tuep == 2)
        rechteckzeichnen(0, l.x1, l.x2, l.y1, l.y2);
      else if (inr == 1)
        strich(l.x2, l.y2, l.x1, l.y1);
      else if (inr == 2)
        strich(l.x1, l.y1, l.x2, l.y2);
      break;
    }
    case cl_bitmap_:
      if (bittmapp) bittmapp->rahmen();
      break;
    case cl_poly_: {
      if (!polyg) return;
      tschraff& p = polyg->pyg;
      int32_t n = p.getanz();
      if (inr < 1 || inr > n) return;
      // Neighbours wrap round the ends: of 5 points, number 1 lies between 5 and 2, and number 5
      // between 4 and 1.
      int32_t vor = inr == 1 ? n : inr - 1, nach = inr == n ? 1 : inr + 1;
      positn(p.getxwert(vor), p.getywert(vor));
      join(p.getxwert(inr), p.getywert(inr));
      join(p.getxwert(nach), p.getywert(nach));
      break;
    }
    case cl_bezier_:
      // The whole curve depends on each control point, so it is drawn complete and inr isn't used.
      if (bezier) zeichnebezier(*bezier, true);
      break;
    default: break;
  }
}


