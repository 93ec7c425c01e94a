// Reading a DXF drawing of 100 000 lines and 100 000 arcs (about 24 MB,
// written by ezdxf, an independent writer, when the benchmark first runs)
// with the program's reader against the DXF library of the distribution
// (libdxflib) parsing the same file with an empty handler. DxfRatio reports
// the reader's time over the library's as the counter "ratio". Without the
// library's header the comparison is left out.
// DxfSpeicher reads the same file as the editor's import does (every record
// kept in an object list) in a child process and ezdxf reading it in another,
// and reports both peaks of resident memory and both times: the counters
// "peak_ratio" and "time_ratio" are ours over ezdxf's (goal: both <= 1).
// Where our memory goes: "reader_peak_MB" is a third child that reads the
// file and keeps no record (the file's bytes and the parse), and
// "store_B_per_record" the rest of the peak over the records kept.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "cadmodel/objektliste.h"
#include "output/dxf.h"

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
  d.dxfdateilesen(pfad);
  return d.n;
}

// As the editor's import: every record goes into an object list.
class tliste : public tdxf {
 public:
  void addieretext(const ttexte_mincad& p, int32_t f) override {
    if (!(f & ueberspringen)) l.addtext(p);
  }
  void addierelinie(const tlinie_mincad& p, int32_t f) override {
    if (!(f & ueberspringen)) l.addline(p);
  }
  void addierepolygon(const tpolygon_mincad& p, int32_t f) override {
    if (!(f & ueberspringen)) l.addpolygon(p);
  }
  void dxfmeldung() override {}
  TObjektliste l;
};

struct tmessung {
  double sekunden = 0, spitze_mb = 0, start_mb = 0;
  int64_t saetze = 0;
};

// Our import in a child process of its own, so that its peak is its own;
// without behalten the records are only counted.
tmessung unsermessen(const std::string& pfad, bool behalten = true) {
  tmessung m;
  int rohr[2];
  if (pipe(rohr) != 0) return m;
  const pid_t kind = fork();
  if (kind == 0) {
    close(rohr[0]);
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    tmessung k;
    k.start_mb = double(r.ru_maxrss) / 1024.0;
    const auto t0 = std::chrono::steady_clock::now();
    if (!behalten) {
      k.saetze = lesen(pfad);
      k.sekunden = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      getrusage(RUSAGE_SELF, &r);
      k.spitze_mb = double(r.ru_maxrss) / 1024.0;
    } else {
      tliste d;
      d.dxfdateilesen(pfad);
      k.saetze = d.l.Count();
      k.sekunden = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      getrusage(RUSAGE_SELF, &r);
      k.spitze_mb = double(r.ru_maxrss) / 1024.0;
    }
    const ssize_t n = write(rohr[1], &k, sizeof k);
    _exit(n == ssize_t(sizeof k) ? 0 : 1);
  }
  close(rohr[1]);
  if (kind > 0) {
    if (read(rohr[0], &m, sizeof m) != ssize_t(sizeof m)) m = {};
    waitpid(kind, nullptr, 0);
  }
  close(rohr[0]);
  return m;
}

// ezdxf reading the same file: its time and the peak of its process.
tmessung ezdxfmessen(const std::string& pfad) {
  tmessung m;
  const std::string befehl =
      "/usr/bin/python3 -c 'import sys, time, resource, ezdxf\n"
      "t = time.perf_counter(); d = ezdxf.readfile(sys.argv[1]); t = time.perf_counter() - t\n"
      "print(t, resource.getrusage(resource.RUSAGE_SELF).ru_maxrss, len(d.modelspace()))' '" + pfad + "'";
  FILE* p = popen(befehl.c_str(), "r");
  if (!p) return m;
  double kb = 0;
  long long n = 0;
  if (std::fscanf(p, "%lf %lf %lld", &m.sekunden, &kb, &n) == 3) {
    m.spitze_mb = kb / 1024.0;
    m.saetze = n;
  }
  pclose(p);
  return m;
}

void DxfSpeicher(benchmark::State& state) {
  const std::string& p = zeichnung();
  if (p.empty()) return state.SkipWithError("ezdxf is missing");
  tmessung wir, sie, leser;
  for (auto _ : state) {
    wir = unsermessen(p);
    sie = ezdxfmessen(p);
    leser = unsermessen(p, false);
  }
  if (wir.spitze_mb <= 0 || sie.spitze_mb <= 0 || leser.spitze_mb <= 0)
    return state.SkipWithError("a measurement failed");
  state.counters["reader_peak_MB"] = leser.spitze_mb;
  state.counters["store_B_per_record"] =
      wir.saetze > 0 ? (wir.spitze_mb - leser.spitze_mb) * 1024.0 * 1024.0 / double(wir.saetze) : 0.0;
  state.counters["records"] = double(wir.saetze);
  state.counters["peak_MB"] = wir.spitze_mb;
  state.counters["start_MB"] = wir.start_mb;
  state.counters["ezdxf_peak_MB"] = sie.spitze_mb;
  state.counters["peak_ratio"] = wir.spitze_mb / sie.spitze_mb;
  state.counters["s"] = wir.sekunden;
  state.counters["ezdxf_s"] = sie.sekunden;
  state.counters["time_ratio"] = wir.sekunden / sie.sekunden;
}
BENCHMARK(DxfSpeicher)->Unit(benchmark::kSecond)->Iterations(1);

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
