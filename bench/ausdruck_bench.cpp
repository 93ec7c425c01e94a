// Evaluator speed on inputs typical of the numeric fields.
#include <string>

#include <benchmark/benchmark.h>

#include "util/ausdruck.h"

namespace {

// Times the expression code on fixed strings: one loop evaluates a formula into a text result, the
// other reads a number through zahllesenformel. The input string is built before either loop
// starts, so its construction is not measured.
void BM_Ausdruck(benchmark::State& state, const std::string& ausdruck) {
  // Kept outside the loop so that iterations can reuse its storage.
  std::string ergebnis;
  for (auto _ : state) {
    ausdruckauswerten(ausdruck, 40, false, ergebnis);
    benchmark::DoNotOptimize(ergebnis);
  }
}

void BM_Zahllesenformel(benchmark::State& state, const std::string& text) {
  double x = 0.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(zahllesenformel(text, x, true));
  }
}

}  // namespace

BENCHMARK_CAPTURE(BM_Ausdruck, summe, std::string("1,5+2.25"));
BENCHMARK_CAPTURE(BM_Ausdruck, klammern, std::string("(2+3)*4-10/(1+1)"));
BENCHMARK_CAPTURE(BM_Ausdruck, funktionen, std::string("2*sin(30)+wurzel(16)*pi"));
BENCHMARK_CAPTURE(BM_Ausdruck, exponenten, std::string("1e15*10/3e-7+kehrwert(4)"));
BENCHMARK_CAPTURE(BM_Zahllesenformel, zahl, std::string("3,5"));
BENCHMARK_CAPTURE(BM_Zahllesenformel, formel, std::string("2*pi"));
