// Number texts are written for every value of a data file and read for every
// field of an input dialog.
#include <benchmark/benchmark.h>

#include <charconv>
#include <chrono>
#include <string>
#include <vector>

#include "util/zahltext.h"

namespace {

// Built on the first call and shared from then on. The set mixes signs, very large and very small
// magnitudes and a fraction without a finite decimal form, so that no single kind of number sets
// the time.
const std::vector<double>& werte() {
  static const std::vector<double> w = {297.0, 0.3, -1.5, 1234.5678, 1e-7, 6.02214076e23, -0.001, 1.0 / 3.0};
  return w;
}

void BM_reellzahltext_festkomma(benchmark::State& state) {
  const int breite = static_cast<int>(state.range(0));
  const int stellen = static_cast<int>(state.range(1));
  std::string t;
  for (auto _ : state)
    for (double v : werte()) {
      reellzahltext(breite, stellen, t, v);
      benchmark::DoNotOptimize(t.data());
    }
  // Eight values are written per iteration, so 1000 iterations count as 8000 items and the rate is
  // per number.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(werte().size()));
}
// Each pair is width, then decimals.
BENCHMARK(BM_reellzahltext_festkomma)->Args({10, 3})->Args({0, 2})->Args({0, 18});

// The fixed-point texts round the 15-digit decimal form of the value (an
// exact half away from zero); the floor is the library's fixed-point
// conversion of the binary value alone, timed in the same run over the same
// values, many of them on a half. Reports the ratio of the two.
void BM_festkomma_gegen_to_chars(benchmark::State& state) {
  // A copy, as the ten values added below must not reach the other benchmarks; 18 values are timed
  // in all.
  std::vector<double> w = werte();
  for (double v : {0.585, 1.5 * 0.39, 0.125, 1.005, 0.045, 20.25, 24.45, -0.585, 315.07, 52.6})
    w.push_back(v);
  using uhr = std::chrono::steady_clock;
  // Reused for every value, so its storage can be kept between calls, while the floor builds a new
  // string each time.
  std::string t;
  // The longest text here is 6.02214076e23 with two decimals: 24 digits, the point and 2 more make
  // 27 characters, so the conversion cannot run out of room.
  char buf[64];
  uhr::duration regel{}, boden{};
  for (auto _ : state) {
    // The clock is read around a whole pass over the values, not around each conversion, which
    // would add its own cost to such short times. The reading b ends one pass and starts the
    // other.
    auto a = uhr::now();
    for (double v : w) {
      reellzahltext(1, 2, t, v);
      benchmark::DoNotOptimize(t.data());
    }
    auto b = uhr::now();
    for (double v : w) {
      // This rounds the binary value: 0.125 is an exact half and becomes 0.12, and 1.005, stored
      // slightly below, becomes 1.00, where the decimal rule gives 0.13 and 1.01.
      auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
      std::string s(buf, r.ptr);
      benchmark::DoNotOptimize(s.data());
    }
    auto c = uhr::now();
    regel += b - a;
    boden += c - b;
  }
  // Conversions per side: 1000 iterations over 18 values make 18000, which turns both sums into
  // nanoseconds per number.
  const double n = double(state.iterations()) * double(w.size());
  state.counters["rule_ns"] = std::chrono::duration<double, std::nano>(regel).count() / n;
  state.counters["to_chars_ns"] = std::chrono::duration<double, std::nano>(boden).count() / n;
  state.counters["ratio"] = boden.count() > 0 ? double(regel.count()) / double(boden.count()) : 0;
}
BENCHMARK(BM_festkomma_gegen_to_chars);

void BM_reellzahltext_wissenschaftlich(benchmark::State& state) {
  const int breite = static_cast<int>(state.range(0));  // 0: the 23-character form
  std::string t;
  for (auto _ : state)
    for (double v : werte()) {
      // Zero decimals select the scientific form here; only the width varies between the runs.
      reellzahltext(breite, 0, t, v);
      benchmark::DoNotOptimize(t.data());
    }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(werte().size()));
}
BENCHMARK(BM_reellzahltext_wissenschaftlich)->Arg(0)->Arg(16);

void BM_reellzahltextkurz(benchmark::State& state) {
  std::string t;
  for (auto _ : state)
    for (double v : werte()) {
      reellzahltextkurz(0, 6, t, v);
      benchmark::DoNotOptimize(t.data());
    }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(werte().size()));
}
BENCHMARK(BM_reellzahltextkurz);

void BM_textzureell(benchmark::State& state) {
  std::vector<std::string> texte;
  // The texts are made before the timing, so only reading is measured. The six added by hand bring
  // surrounding blanks, a decimal comma, a missing digit before or after the point, an exponent
  // and a text that is no number.
  for (double v : werte()) texte.push_back(reellzahltext(0, 0, v));
  texte.insert(texte.end(), {" 3,5 ", ".25", "7.", "1e-3", "12345.678", "kein Wert"});
  double d = 0;
  for (auto _ : state)
    for (const auto& t : texte) {
      // Both the result and the number read are kept alive, so the compiler cannot drop the
      // conversion.
      benchmark::DoNotOptimize(textzureell(t, d, false));
      benchmark::DoNotOptimize(d);
    }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texte.size()));
}
BENCHMARK(BM_textzureell);

void BM_textzuextended(benchmark::State& state) {
  std::vector<std::string> texte;
  // Only the eight written texts, without the six extra ones of BM_textzureell, so the two rates
  // per item rest on different mixes.
  for (double v : werte()) texte.push_back(reellzahltext(0, 0, v));
  long double e = 0;
  for (auto _ : state)
    for (const auto& t : texte) {
      benchmark::DoNotOptimize(textzuextended(t, e, false));
      benchmark::DoNotOptimize(e);
    }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texte.size()));
}
BENCHMARK(BM_textzuextended);

void BM_textzuganzzahl(benchmark::State& state) {
  // 2147483646 lies one below the largest int32_t, so a text of full length is read as well as
  // short ones, one with blanks and one that is no number.
  const std::vector<std::string> texte = {"42", " -17 ", "2147483646", "300", "x"};
  int32_t z = 0;
  for (auto _ : state)
    for (const auto& t : texte) {
      benchmark::DoNotOptimize(textzuganzzahl(t, z, false));
      benchmark::DoNotOptimize(z);
    }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texte.size()));
}
BENCHMARK(BM_textzuganzzahl);

}  // namespace
