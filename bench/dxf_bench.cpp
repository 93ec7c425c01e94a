// Reading a DXF drawing of 100 000 lines and 100 000 arcs (about 24 MB,
// written by ezdxf, an independent writer, when the benchmark first runs)
// with the program's reader against the DXF library of the distribution
// (libdxflib) parsing the same file with an empty handler. DxfRatio reports
// the reader's time over the library's as the counter "ratio". Without the
// library's header the comparison is left out.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "output/dxf.h"
#include "platform/textfile.h"

#ifdef TVK_MIT_DXFLIB
#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>
#endif

namespace {

// The drawing, made once and kept in the temporary folder; empty when ezdxf is missing.
const std::string& zeichnung() {
  static const std::string pfad = [] {
    const std::string p = (std::filesystem::temp_directory_path() / "tvk_dxf_bench_100000.dxf").string();
    if (std::filesystem::exists(p) && std::filesystem::file_size(p) > 1000000) return p;
    const std::string tmp = p + ".neu";
    const std::string befehl = "/usr/bin/python3 " TVK_BENCH_TESTDATA "/dxfleserfixtur.py --gross '" + tmp +
                               "' 100000 >/dev/null 2>&1";
    if (std::system(befehl.c_str()) != 0) return std::string();
    std::filesystem::rename(tmp, p);
    return p;
  }();
  return pfad;
}

class tleer : public tdxf {
 public:
  void addieretext(const ttexte_mincad&, int32_t) override { ++n; }
  void addierelinie(const tlinie_mincad&, int32_t) override { ++n; }
  void addierepolygon(const tpolygon_mincad&, int32_t) override { ++n; }
  int64_t n = 0;
};

int64_t lesen(const std::string& pfad) {
  tleer d;
  d.dxfbyteslesen(plat::readFileBytes(pfad));
  return d.n;
}

#ifdef TVK_MIT_DXFLIB
struct tleerhandler : DL_CreationAdapter {
  void addLine(const DL_LineData&) override { ++n; }
  void addArc(const DL_ArcData&) override { ++n; }
  int64_t n = 0;
};

int64_t bibliothek(const std::string& pfad) {
  DL_Dxf dxf;
  tleerhandler h;
  dxf.in(pfad, &h);
  return h.n;
}
#endif

void DxfLeser(benchmark::State& state) {
  const std::string& p = zeichnung();
  if (p.empty()) return state.SkipWithError("ezdxf is missing");
  int64_t n = 0;
  for (auto _ : state) benchmark::DoNotOptimize(n = lesen(p));
  state.counters["records"] = double(n);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(std::filesystem::file_size(p)));
}
BENCHMARK(DxfLeser)->Unit(benchmark::kMillisecond);

#ifdef TVK_MIT_DXFLIB
void DxfBibliothek(benchmark::State& state) {
  const std::string& p = zeichnung();
  if (p.empty()) return state.SkipWithError("ezdxf is missing");
  int64_t n = 0;
  for (auto _ : state) benchmark::DoNotOptimize(n = bibliothek(p));
  state.counters["entities"] = double(n);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(std::filesystem::file_size(p)));
}
BENCHMARK(DxfBibliothek)->Unit(benchmark::kMillisecond);

// Both in turn on the same file; the ratio of the total times.
void DxfRatio(benchmark::State& state) {
  const std::string& p = zeichnung();
  if (p.empty()) return state.SkipWithError("ezdxf is missing");
  using uhr = std::chrono::steady_clock;
  double wir = 0, sie = 0;
  for (auto _ : state) {
    auto t0 = uhr::now();
    benchmark::DoNotOptimize(lesen(p));
    auto t1 = uhr::now();
    benchmark::DoNotOptimize(bibliothek(p));
    auto t2 = uhr::now();
    wir += std::chrono::duration<double>(t1 - t0).count();
    sie += std::chrono::duration<double>(t2 - t1).count();
  }
  state.counters["ratio"] = sie > 0 ? wir / sie : 0.0;
}
BENCHMARK(DxfRatio)->Unit(benchmark::kMillisecond)->Iterations(5);
#endif

}  // namespace
