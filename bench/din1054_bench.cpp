// One full design of the default pile (0.70 m bored pile under the actions
// the default wall gives after its design pass): the strain search, the
// shear design and the crack-width reinforcement, without the dialogs.
#include <benchmark/benchmark.h>

#include "calc/din1054.h"
#include "calc/rissbreiten.h"

namespace {

void BM_bemessung_standardpfahl(benchmark::State& state) {
  for (auto _ : state) {
    tdin1054_neu d;
    d.myfuerkreis = 5;
    d.hoehe = d.breite = 0.7;
    d.bohrpfahlradius = 0.35;
    d.moment = 315.07;
    d.normkr = -91.79;
    d.querkr = 78.9;
    double z = 0, zug = 0, druck = 0;
    bool ok = d.dehnungenfinden(true, z, false, zug, druck);
    d.hebelarm_stahl_schub = zug;
    d.hebelarm_beton_schub = druck;
    if (ok) d.schubbemessung(true, false, d.as2, false);
    trissbreiten_brendolk riss;
    double fct = 0;
    double as = d.as2 > 25e-4 ? d.as2 : 25e-4;
    int32_t n = riss.RissBKreis(0.7, 0.55, 0.3, as / (3.14159265358979 * 0.35 * 0.35), 14, 0.21005, -0.06799, 0.00001,
                                5, 2, fct, 2);
    benchmark::DoNotOptimize(n);
    benchmark::DoNotOptimize(d.as2);
  }
}
BENCHMARK(BM_bemessung_standardpfahl)->Unit(benchmark::kMillisecond);

}  // namespace
