// Triangulating random points in general position: 10 000 and 100 000 with
// the grid search (the time per point shows the growth, near n log n), and
// 2 000 and 10 000 with the plain scan of every point for every edge for
// comparison (quadratic).
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "plots3d/iso.h"

namespace {

void triangulieren(benchmark::State& state, bool mitraster) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  std::mt19937 g(7);
  std::uniform_real_distribution<double> u(0.0, 1000.0);
  std::vector<double> x(size_t(n) + 1), y(size_t(n) + 1);
  for (int32_t k = 1; k <= n; ++k) {
    x[size_t(k)] = u(g);
    y[size_t(k)] = u(g);
  }
  const int32_t raum = 2 * n;
  std::vector<int32_t> inz(3 * size_t(raum) + 1), boa(size_t(raum) + 1);
  tiso t;
  t.mitautonetzhinweisen = 6;
  t.mitraster = mitraster;
  for (auto _ : state) {
    int32_t kel = 0;
    bool ok = t.autonetz(kel, n, raum, inz.data(), x.data(), y.data(), boa.data());
    benchmark::DoNotOptimize(ok);
    if (!ok || kel < n) state.SkipWithError("triangulation failed");
  }
  // Microseconds per point.
  state.counters["us_per_point"] =
      benchmark::Counter(double(n) * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_TriangulationRaster(benchmark::State& state) { triangulieren(state, true); }
void BM_TriangulationVolleSuche(benchmark::State& state) { triangulieren(state, false); }

}  // namespace

BENCHMARK(BM_TriangulationRaster)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TriangulationVolleSuche)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);
