// Lines through the plotting kernel (mapping, dashes, clipping to the picture
// space, rounding) against the same segments drawn straight onto the device
// context: what the kernel costs per segment.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/dc.h"
#include "plot/geraetestift.h"
#include "plot/kern.h"
#include "umgebung.h"

namespace {

constexpr int breite = 1000, hoehe = 800;
constexpr int anzahl = 100000;

struct Strecke {
  double x1, y1, x2, y2;
};

// World segments in 0..100 x 0..80 and a margin around it, so that about a
// third of them cross or leave the picture space.
const std::vector<Strecke>& strecken() {
  static const std::vector<Strecke> s = [] {
    std::vector<Strecke> v;
    v.reserve(anzahl);
    uint32_t z = 12345;
    auto zufall = [&z](double lo, double hi) {
      z = z * 1664525u + 1013904223u;
      return lo + (hi - lo) * (z >> 8) / double(1u << 24);
    };
    for (int i = 0; i < anzahl; ++i) v.push_back({zufall(-15, 115), zufall(-12, 92), zufall(-15, 115), zufall(-12, 92)});
    return v;
  }();
  return s;
}

// A screen picture on an image: world 0..100 x 0..80 fills the picture
// space, which covers the image but for a margin.
plat::Hdc bildbeginnen() {
  plat::Hdc dc = benchumgebung::bildbeginnen("kern_bench", breite, hoehe);
  pspace(0.1, 1.15, 0.1, 0.9);
  map(0, 100, 0, 80);
  cspace(0.1, 1.15, 0.1, 0.9);
  setzestiftdirekt(0, 0, 0, 0.01f);
  return dc;
}

void kern(benchmark::State& state, int32_t strichelart) {
  plat::Hdc dc = bildbeginnen();
  setstrichelung(strichelart, 5.0);  // the program's default pattern unit
  for (auto _ : state)
    for (const Strecke& s : strecken()) {
      positn(s.x1, s.y1);
      join(s.x2, s.y2);
    }
  state.SetItemsProcessed(state.iterations() * anzahl);
  benchumgebung::bildbeenden(dc);
}

void BM_kern_durchgezogen(benchmark::State& state) { kern(state, 0); }
void BM_kern_gestrichelt(benchmark::State& state) { kern(state, 1); }

void BM_direkt_lineto(benchmark::State& state) {
  plat::Hdc dc = bildbeginnen();
  // The same segments in pixels, mapped once beforehand.
  const tkernzustand& k = kernzustand;
  std::vector<plat::Point> p;
  p.reserve(2 * anzahl);
  auto pixel = [&](double x, double y) {
    double kx = (x - k.weltfenster.x1) * k.weltmassstab.x + k.bildfenster.x1;
    double ky = (y - k.weltfenster.y1) * k.weltmassstab.y + k.bildfenster.y1;
    return plat::Point{static_cast<int32_t>(kx * k.kehrteiler), hoehe - static_cast<int32_t>(ky * k.kehrteiler)};
  };
  for (const Strecke& s : strecken()) {
    p.push_back(pixel(s.x1, s.y1));
    p.push_back(pixel(s.x2, s.y2));
  }
  for (auto _ : state)
    for (size_t i = 0; i < p.size(); i += 2) {
      plat::moveToEx(dc, p[i].x, p[i].y);
      plat::lineTo(dc, p[i + 1].x, p[i + 1].y);
    }
  state.SetItemsProcessed(state.iterations() * anzahl);
  benchumgebung::bildbeenden(dc);
}

}  // namespace

BENCHMARK(BM_direkt_lineto)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_kern_durchgezogen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_kern_gestrichelt)->Unit(benchmark::kMillisecond);
