// 10 000 mixed drawing objects painted through the plotting kernel into a
// 1920 x 1080 image, against the same primitives drawn straight onto the
// platform's device context: what the object model and kernel cost.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "cadmodel/bezier.h"
#include "cadmodel/objekt.h"
#include "platform/dc.h"
#include "plot/geraetestift.h"
#include "plot/kern.h"
#include "umgebung.h"
#include "util/stifte.h"

namespace {

constexpr int breite = 1920, hoehe = 1080;
constexpr int anzahl = 10000;
const rcolor_ext farben[] = {{0, 0, 0}, {200, 0, 0}, {0, 120, 0}, {0, 0, 200}};

// Lines 40 %, rectangles, circles and filled rectangles 15 % each, polygons
// and Bezier curves 7.5 % each; world 0..192 x 0..108.
std::vector<tobjekt_mincad>& objekte() {
  static std::vector<tobjekt_mincad> v = [] {
    std::vector<tobjekt_mincad> o(anzahl);
    uint32_t z = 4711;
    auto zufall = [&z](double lo, double hi) {
      z = z * 1664525u + 1013904223u;
      return lo + (hi - lo) * (z >> 8) / double(1u << 24);
    };
    for (int i = 0; i < anzahl; ++i) {
      int art = i % 40;
      double x = zufall(0, 180), y = zufall(0, 96), w = zufall(1, 12), h = zufall(1, 12);
      const rcolor_ext& c = farben[i % 4];
      if (art < 16 || art >= 28 && art < 34) {
        int32_t tuep = art < 16 ? 0 : (art < 31 ? 1 : 2);
        if (art >= 28) tuep = art < 31 ? 1 : 2;
        o[i].setzeart(cl_linie_);
        *o[i].linie = tlinie_mincad{x, y, x + w, y + h, 0.0f, 5.0f, 0.25f, c, tuep, 0, 0};
      } else if (art < 22) {
        o[i].setzeart(cl_linie_);
        *o[i].linie = tlinie_mincad{x, y, x + w / 2, y, 0.0f, 5.0f, 0.25f, c, art < 19 ? 3 : 4, 0, 0};
      } else if (art < 25 || art >= 37) {
        o[i].setzeart(cl_poly_);
        for (int k = 0; k < 5; ++k) o[i].polyg->pyg.add(x + w * std::cos(k * 1.3), y + h * std::sin(k * 1.3));
        o[i].polyg->pyg.add(o[i].polyg->pyg.getxwert(1), o[i].polyg->pyg.getywert(1));
        o[i].polyg->schraffieren = 0;
        o[i].polyg->fuellen = 5;
        o[i].polyg->fuellfarbe = c;
      } else {
        o[i].setzeart(cl_bezier_);
        o[i].bezier->xy = {{{x, x + w, x + 2 * w, x + 3 * w}, {y, y + h, y - h, y}}};
        o[i].bezier->bezarty = 2;
        o[i].bezier->myumrisstift = {0.25f, c.r, c.g, c.b};
      }
    }
    return o;
  }();
  return v;
}

// The world 0..192 x 0..108 fills the image.
plat::Hdc bildbeginnen() {
  plat::Hdc dc = benchumgebung::bildbeginnen("objekte_bench", breite, hoehe);
  pspace(0, double(breite) / hoehe, 0, 1);
  map(0, 192, 0, 108);
  cspace(0, double(breite) / hoehe, 0, 1);
  setzestift(1);
  return dc;
}

void kernzeichnen() {
  for (tobjekt_mincad& o : objekte()) o.zeichne(1, 1, 1);
}

// The primitives of the objects in pixels, one pen and brush per object: the
// points as the kernel maps them (kernel units, then the screen's divisor),
// the pen 0.25 mm wide on the 297 mm sheet as the objects' pens are.
struct Primitiv {
  plat::ColorRef farbe;
  bool gefuellt;
  std::vector<plat::Point> punkte;
};

const std::vector<Primitiv>& primitive() {
  static std::vector<Primitiv> v = [] {
    const tkernzustand& k = kernzustand;
    auto px = [&](double x, double y) {
      double kx = (x - k.weltfenster.x1) * k.weltmassstab.x + k.bildfenster.x1;
      double ky = (y - k.weltfenster.y1) * k.weltmassstab.y + k.bildfenster.y1;
      return plat::Point{static_cast<int32_t>(std::lround(std::lround(kx) * k.kehrteiler)),
                         hoehe - static_cast<int32_t>(std::lround(std::lround(ky) * k.kehrteiler))};
    };
    std::vector<Primitiv> p;
    for (tobjekt_mincad& o : objekte()) {
      Primitiv q;
      if (o.linie) {
        const tlinie_mincad& l = *o.linie;
        q.farbe = plat::rgb(l.myrgb.r, l.myrgb.g, l.myrgb.b);
        q.gefuellt = l.tuep == 2 || l.tuep == 4;
        if (l.tuep == 0) {
          q.punkte = {px(l.x1, l.y1), px(l.x2, l.y2)};
        } else if (l.tuep <= 2) {
          q.punkte = {px(l.x1, l.y1), px(l.x1, l.y2), px(l.x2, l.y2), px(l.x2, l.y1), px(l.x1, l.y1)};
        } else {
          double r = std::hypot(l.x2 - l.x1, l.y2 - l.y1);
          for (int i = 0; i <= 49; ++i)
            q.punkte.push_back(px(l.x1 + r * std::cos(i * 2 * M_PI / 49), l.y1 + r * std::sin(i * 2 * M_PI / 49)));
        }
      } else if (o.polyg) {
        q.farbe = plat::rgb(o.polyg->fuellfarbe.r, o.polyg->fuellfarbe.g, o.polyg->fuellfarbe.b);
        q.gefuellt = true;
        for (int i = 1; i <= o.polyg->pyg.getanz(); ++i)
          q.punkte.push_back(px(o.polyg->pyg.getxwert(i), o.polyg->pyg.getywert(i)));
      } else {
        const tbezier_mincad& b = *o.bezier;
        q.farbe = plat::rgb(b.myumrisstift.r, b.myumrisstift.g, b.myumrisstift.b);
        q.gefuellt = false;
        for (int i = 0; i <= b.anzahlpunkte; ++i) {
          double x, y;
          bezierpunkt(b.xy, double(i) / b.anzahlpunkte, x, y);
          q.punkte.push_back(px(x, y));
        }
      }
      p.push_back(std::move(q));
    }
    return p;
  }();
  return v;
}

void direktzeichnen(plat::Hdc dc) {
  const int stiftpx = std::max(1, static_cast<int>(std::lround(0.25 * hoehe / 297.0)));
  for (const Primitiv& q : primitive()) {
    plat::Hpen stift = plat::createPen(0, stiftpx, q.gefuellt ? plat::rgb(0, 0, 0) : q.farbe);
    plat::Hgdiobj altstift = plat::selectObject(dc, stift);
    if (q.gefuellt) {
      plat::Hbrush pinsel = plat::createSolidBrush(q.farbe);
      plat::Hgdiobj altpinsel = plat::selectObject(dc, pinsel);
      plat::polygon(dc, q.punkte.data(), static_cast<int>(q.punkte.size()));
      plat::selectObject(dc, altpinsel);
      plat::deleteObject(pinsel);
    } else {
      plat::polyline(dc, q.punkte);
    }
    plat::selectObject(dc, altstift);
    plat::deleteObject(stift);
  }
}

void BM_objekte_kern(benchmark::State& state) {
  plat::Hdc dc = bildbeginnen();
  objekte();
  for (auto _ : state) kernzeichnen();
  state.SetItemsProcessed(state.iterations() * anzahl);
  benchumgebung::bildbeenden(dc);
}

void BM_objekte_direkt(benchmark::State& state) {
  plat::Hdc dc = bildbeginnen();
  primitive();
  for (auto _ : state) direktzeichnen(dc);
  state.SetItemsProcessed(state.iterations() * anzahl);
  benchumgebung::bildbeenden(dc);
}

double rechenzeit() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + t.tv_nsec * 1e-9;
}

// Pixels of the kernel's picture, per thousand, whose colour the direct
// picture has nowhere within one pixel: the two paths must draw the same
// picture for their times to compare (edges may lie one pixel apart and be
// smoothed differently; a pen of another width or a missing object may not).
// Colours of an edge drawn with or without smoothing count as alike.
int farbabstand(plat::ColorRef a, plat::ColorRef b) {
  int d = 0;
  for (int s = 0; s < 24; s += 8) d = std::max(d, std::abs(int((a >> s) & 0xff) - int((b >> s) & 0xff)));
  return d;
}

double abweichung() {
  auto pixel = [](plat::Hdc dc) {
    std::vector<plat::ColorRef> p(size_t(breite) * hoehe);
    for (int y = 0; y < hoehe; ++y)
      for (int x = 0; x < breite; ++x) p[size_t(y) * breite + x] = plat::getPixel(dc, x, y);
    return p;
  };
  plat::Hdc dc = bildbeginnen();
  kernzeichnen();
  const std::vector<plat::ColorRef> kern = pixel(dc);
  benchumgebung::bildbeenden(dc);
  plat::Hdc d = plat::createImageDC(breite, hoehe);
  direktzeichnen(d);
  const std::vector<plat::ColorRef> direkt = pixel(d);
  plat::deleteDC(d);
  long anders = 0;
  for (int y = 0; y < hoehe; ++y)
    for (int x = 0; x < breite; ++x) {
      bool gefunden = false;
      const plat::ColorRef k = kern[size_t(y) * breite + x];
      for (int j = std::max(0, y - 1); j <= std::min(hoehe - 1, y + 1) && !gefunden; ++j)
        for (int i = std::max(0, x - 1); i <= std::min(breite - 1, x + 1) && !gefunden; ++i)
          gefunden = farbabstand(direkt[size_t(j) * breite + i], k) <= 96;
      anders += !gefunden;
    }
  return 1000.0 * anders / (double(breite) * hoehe);
}

// Both in turn, timed alike by the thread's processor time; the ratio of the
// fastest round of each (the one least disturbed by other work on the
// machine) is reported and printed.
void BM_objekte_verhaeltnis(benchmark::State& state) {
  plat::Hdc dc = bildbeginnen();
  primitive();
  double kern = 1e30, direkt = 1e30;
  for (auto _ : state) {
    double t0 = rechenzeit();
    kernzeichnen();
    double t1 = rechenzeit();
    direktzeichnen(dc);
    double t2 = rechenzeit();
    kern = std::min(kern, t1 - t0);
    direkt = std::min(direkt, t2 - t1);
  }
  benchumgebung::bildbeenden(dc);
  double v = direkt > 0 && direkt < 1e30 ? kern / direkt : 0;
  double a = abweichung();
  state.counters["kern_zu_direkt"] = v;
  state.counters["abweichende_pixel_promille"] = a;
  std::fprintf(stderr, "Zeichenobjekte: Kern / direkt = %.2f (Ziel <= 1.5), abweichende Pixel %.2f %%o\n", v, a);
}

}  // namespace

BENCHMARK(BM_objekte_direkt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_objekte_kern)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_objekte_verhaeltnis)->Unit(benchmark::kMillisecond)->Iterations(15);
