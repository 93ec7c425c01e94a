// Triangulating point sets: uniform, grid, clustered and strip-shaped sets of
// 1e4, 1e5 and 1e6 points with the grid search, each against the Delaunay
// triangulation of the convex-hull library on the same points in the same
// run (ratio printed), with the count of overlapping triangle pairs of our
// net, and 2 000 and 10 000 random points with the plain scan of every point
// for every edge for comparison (quadratic).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#ifdef TVK_MIT_QHULL
extern "C" {
#include <libqhull_r/libqhull_r.h>
}
#endif

#include "../tests/plots3d/ueberlappung.h"
#include "plots3d/iso.h"

namespace {

enum class Art { gleich, gitter, haufen, streifen };
const char* const artname[] = {"uniform", "grid", "clustered", "strip"};

// Points 1..n (index 0 unused), without duplicates.
void menge(Art art, int32_t n, std::vector<double>& x, std::vector<double>& y) {
  std::mt19937 g(7);
  std::uniform_real_distribution<double> u(0.0, 1000.0);
  x.assign(size_t(n) + 1, 0.0);
  y.assign(size_t(n) + 1, 0.0);
  const int32_t seite = static_cast<int32_t>(std::ceil(std::sqrt(double(n))));
  // Clusters: 50 centres, normally spread points, 1 % background.
  std::vector<std::pair<double, double>> zentren;
  for (int i = 0; i < 50; ++i) zentren.emplace_back(u(g), u(g));
  std::normal_distribution<double> nv(0.0, 4.0);
  for (int32_t k = 1; k <= n; ++k) {
    double a = 0, b = 0;
    switch (art) {
      case Art::gleich: a = u(g), b = u(g); break;
      case Art::gitter: a = (k - 1) % seite, b = (k - 1) / seite; break;
      case Art::haufen:
        if (k % 100 == 0) {
          a = u(g), b = u(g);
        } else {
          const auto& z = zentren[size_t(g() % zentren.size())];
          a = z.first + nv(g), b = z.second + nv(g);
        }
        break;
      case Art::streifen: a = u(g) * 100.0, b = u(g) * 0.01; break;
    }
    x[size_t(k)] = a;
    y[size_t(k)] = b;
  }
}

// A checksum of the net, so that runs of different builds can be compared.
unsigned long long netzsumme(const std::vector<int32_t>& inz, int32_t kel) {
  unsigned long long h = 1469598103934665603ull;
  for (size_t i = 1; i <= 3 * size_t(kel); ++i) h = (h ^ static_cast<uint32_t>(inz[i])) * 1099511628211ull;
  return h;
}

double sekunden(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The Delaunay net of the convex-hull library; returns its triangle count.
long qhullnetz(const std::vector<double>& x, const std::vector<double>& y) {
#ifdef TVK_MIT_QHULL
  const size_t n = x.size() - 1;
  std::vector<coordT> p(2 * n);
  for (size_t k = 0; k < n; ++k) {
    p[2 * k] = x[k + 1];
    p[2 * k + 1] = y[k + 1];
  }
  qhT q;
  qhT* qh = &q;
  QHULL_LIB_CHECK
  qh_zero(qh, nullptr);
  char befehl[] = "qhull d Qt Qbb Qz";
  long dreiecke = -1;
  if (qh_new_qhull(qh, 2, int(n), p.data(), False, befehl, nullptr, nullptr) == 0) {
    dreiecke = 0;
    facetT* facet;
    FORALLfacets {
      if (!facet->upperdelaunay) ++dreiecke;
    }
  }
  qh_freeqhull(qh, !qh_ALL);
  int kurz, lang;
  qh_memfreeshort(qh, &kurz, &lang);
  return dreiecke;
#else
  (void)x;
  (void)y;
  return -1;
#endif
}

void gegenqhull(benchmark::State& state) {
  const Art art = static_cast<Art>(state.range(0));
  const int32_t n = static_cast<int32_t>(state.range(1));
  std::vector<double> x, y;
  menge(art, n, x, y);
  const int32_t raum = 2 * n + 10;
  std::vector<int32_t> inz(3 * size_t(raum) + 1), boa(size_t(raum) + 1);
  tiso t;
  t.mitautonetzhinweisen = 6;
  std::vector<double> wir, sie;
  int32_t kel = 0;
  long qkel = 0;
  for (auto _ : state) {
    auto a = std::chrono::steady_clock::now();
    kel = 0;
    bool ok = t.autonetz(kel, n, raum, inz.data(), x.data(), y.data(), boa.data());
    auto b = std::chrono::steady_clock::now();
    qkel = qhullnetz(x, y);
    auto c = std::chrono::steady_clock::now();
    if (!ok) state.SkipWithError("triangulation failed");
    wir.push_back(sekunden(b - a));
    sie.push_back(sekunden(c - b));
    state.SetIterationTime(sekunden(b - a));
  }
  std::vector<std::array<int32_t, 3>> dreiecke;
  for (int32_t k = 1; k <= kel; ++k) dreiecke.push_back({inz[3 * size_t(k) - 2], inz[3 * size_t(k) - 1], inz[3 * size_t(k)]});
  const long paare = ueberlappung::zaehlen(x, y, dreiecke).paare;
  std::sort(wir.begin(), wir.end());
  std::sort(sie.begin(), sie.end());
  const double w = wir[wir.size() / 2], s = sie[sie.size() / 2];
  state.counters["triangles"] = kel;
  state.counters["qhull_triangles"] = double(qkel);
  state.counters["ratio_qhull"] = s > 0 && qkel >= 0 ? w / s : 0;
  state.counters["overlapping_pairs"] = double(paare);
  std::printf(
      "triangulation %-9s n=%-8d %9.1f ms, qhull %9.1f ms (%ld triangles, ours %d, net %016llx, %ld overlapping "
      "pairs): ratio %.2f (goal <= 1.0)\n",
      artname[state.range(0)], n, w * 1e3, s * 1e3, qkel, kel, netzsumme(inz, kel), paare,
      qkel >= 0 && s > 0 ? w / s : 0.0);
}

void triangulieren(benchmark::State& state, bool mitraster) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  std::vector<double> x, y;
  menge(Art::gleich, n, x, y);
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

void BM_TriangulationGegenQhull(benchmark::State& state) { gegenqhull(state); }
void BM_TriangulationVolleSuche(benchmark::State& state) { triangulieren(state, false); }

// More runs of the small sets, whose times a busy machine scatters most.
[[maybe_unused]] const bool angemeldet = [] {
  for (int art = 0; art < 4; ++art)
    for (int n : {10000, 100000, 1000000})
      benchmark::RegisterBenchmark("BM_TriangulationGegenQhull", BM_TriangulationGegenQhull)
          ->Args({art, n})
          ->UseManualTime()
          ->Iterations(n <= 10000 ? 15 : n <= 100000 ? 5 : 3)
          ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace

BENCHMARK(BM_TriangulationVolleSuche)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);
