// A concave area of 1000 points hatched with lines 1 mm apart against the same
// area filled with a plain colour, both drawn through the kernel onto an
// image: what line hatching costs over a fill.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/dc.h"
#include "plot/geraetestift.h"
#include "plot/kern.h"
#include "plot/schraff.h"
#include "umgebung.h"

namespace {

constexpr int breite = 1000, hoehe = 800;

// The image shows 371.25 x 297 world units, one world unit being 1 mm on paper.
plat::Hdc bildbeginnen() {
  plat::Hdc dc = benchumgebung::bildbeginnen("schraff_bench", breite, hoehe);
  pspace(0, 1.25, 0, 1);
  map(0, 371.25, 0, 297);
  cspace(0, 1.25, 0, 1);
  setzestiftdirekt(0, 0, 0, 0.1f);
  return dc;
}

// A star of 500 spikes, 1000 points, 280 mm across.
void stern(tschraff& s) {
  s.init();
  for (int i = 0; i < 1000; ++i) {
    double w = 2 * 3.14159265358979323846 * i / 1000, r = i % 2 ? 100 : 140;
    s.add(185 + r * std::cos(w), 148 + r * std::sin(w));
  }
}

void BM_schraffieren_1mm(benchmark::State& state) {
  plat::Hdc dc = bildbeginnen();
  tschraff s;
  stern(s);
  for (auto _ : state) s.schraffieren(45, 1, 0);
  benchumgebung::bildbeenden(dc);
}

void BM_farbfuellen(benchmark::State& state) {
  plat::Hdc dc = bildbeginnen();
  tschraff s;
  stern(s);
  for (auto _ : state) s.farbfuellendirekt(200, 160, 60);
  benchumgebung::bildbeenden(dc);
}

}  // namespace

BENCHMARK(BM_schraffieren_1mm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_farbfuellen)->Unit(benchmark::kMillisecond);
