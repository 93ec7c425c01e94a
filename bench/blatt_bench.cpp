// The sheet after F5: one full paint at 1920 x 1080 against a raw QPainter
// replay of the same painter calls; memory over 1,000 repaints; the start of
// the program with a data file to its first painted sheet against a minimal
// Qt Widgets window, both as whole processes; a fresh process's PDF pages.
// TVK_BENCH_BILD=<file.png> keeps a picture of the painted sheet;
// TVK_BENCH_NUR_MALEN=1 leaves the replay out (for a profile of the paint).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

#include "boden.h"
#include "platform/window.h"
#include "umgebung.h"
#include "util/globale.h"

extern char** environ;

namespace {

using uhr = std::chrono::steady_clock;

double ms(uhr::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

void blattmalen() { plat::sendMessage(blattfenster, plat::WM_PAINT, 0, 0); }

void BM_Blattmalen_gegen_Wiedergabe(benchmark::State& state) {
  benchumgebung::plattform("blatt_bench");
  const plat::Rect r = benchumgebung::programmmitberechnung();
  const int breite = r.right - r.left, hoehe = r.bottom - r.top;
  blattmalen();  // the first paint after the calculation
  boden::verwerfen();
  boden::aufnehmen(true);
  blattmalen();
  boden::aufnehmen(false);
  if (const char* bild = std::getenv("TVK_BENCH_BILD")) plat::saveWindowImage(blattfenster, bild);
  std::vector<double> malen, wiedergabe;
  for (auto _ : state) {
    auto a = uhr::now();
    blattmalen();
    auto b = uhr::now();
    if (!std::getenv("TVK_BENCH_NUR_MALEN")) boden::wiedergeben(breite, hoehe);
    auto c = uhr::now();
    malen.push_back(ms(b - a));
    wiedergabe.push_back(ms(c - b));
    state.SetIterationTime(std::chrono::duration<double>(b - a).count());
  }
  const double m = median(malen), w = median(wiedergabe);
  state.counters["paint_ms"] = m;
  state.counters["replay_ms"] = w;
  state.counters["ratio"] = w > 0 ? m / w : 0;
  state.counters["painter_calls"] = double(boden::schritte());
  std::printf(
      "sheet paint on a 1920x1080 screen (sheet window %dx%d): %.2f ms, raw replay of %zu painter calls %.2f ms, "
      "ratio %.2f (goal <= 2)\n",
      breite, hoehe, m, boden::schritte(), w, w > 0 ? m / w : 0);
  boden::verwerfen();
  benchumgebung::programmende();
}
BENCHMARK(BM_Blattmalen_gegen_Wiedergabe)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

// Repaints through the window system, as a user scrolling or uncovering the
// window causes them: memory after 1,000 must equal memory after the first 10.
void BM_Neuzeichnen_Speicher(benchmark::State& state) {
  benchumgebung::plattform("blatt_bench");
  benchumgebung::programmmitberechnung();
  auto neuzeichnen = [] {
    plat::invalidateRect(blattfenster, true);
    plat::updateWindow(blattfenster);
    plat::processEvents();
  };
  long nach10 = 0, nach1000 = 0;
  for (auto _ : state) {
    for (int i = 0; i < 10; ++i) neuzeichnen();
    nach10 = benchumgebung::residentbytes();
    for (int i = 10; i < 1000; ++i) neuzeichnen();
    nach1000 = benchumgebung::residentbytes();
  }
  const double zuwachs = double(nach1000 - nach10) / 1024.0;
  state.counters["rss_after_10_kB"] = double(nach10) / 1024.0;
  state.counters["rss_after_1000_kB"] = double(nach1000) / 1024.0;
  state.counters["growth_kB"] = zuwachs;
  std::printf("1,000 repaints: resident %.0f kB after 10, %.0f kB after 1,000, growth %.0f kB (goal within 1024)\n",
              double(nach10) / 1024.0, double(nach1000) / 1024.0, zuwachs);
  benchumgebung::programmende();
}
BENCHMARK(BM_Neuzeichnen_Speicher)->Unit(benchmark::kMillisecond)->Iterations(1);

// Runs a program to its end; wall time in ms, negative when it failed.
double prozess(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  auto a = uhr::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return ms(uhr::now() - a);
}

int schriftenzahl() {
  int n = 0;
  if (FILE* p = popen("fc-list 2>/dev/null | wc -l", "r")) {
    if (std::fscanf(p, "%d", &n) != 1) n = 0;
    pclose(p);
  }
  return n;
}

void BM_Start_gegen_Qt_Fenster(benchmark::State& state) {
  benchumgebung::plattform("blatt_bench");
  const std::string datei = benchumgebung::ordner() + "/start.tvk_lsw";
  if (prozess({TVK_START_PROBE, "--schreiben", datei}) < 0) {
    state.SkipWithError("the data file could not be written");
    return;
  }
  std::vector<double> programm, qt;
  for (auto _ : state) {
    double p = prozess({TVK_START_PROBE, datei});
    double q = prozess({TVK_QT_MINIMAL});
    if (p < 0 || q < 0) {
      state.SkipWithError("a start failed");
      return;
    }
    programm.push_back(p);
    qt.push_back(q);
    state.SetIterationTime(p / 1000);
  }
  const double p = median(programm), q = median(qt);
  const int fonts = schriftenzahl();
  state.counters["start_ms"] = p;
  state.counters["qt_window_ms"] = q;
  state.counters["ratio"] = q > 0 ? p / q : 0;
  state.counters["fonts"] = fonts;
  std::printf("start to the first painted sheet: %.1f ms, minimal Qt window %.1f ms, ratio %.2f (goal <= 1.5), %d fonts\n",
              p, q, q > 0 ? p / q : 0, fonts);
}
BENCHMARK(BM_Start_gegen_Qt_Fenster)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

// A fresh process's first PDF page (an A4 page at 300 dots per inch) and the
// same page after a picture was painted; run under taskset for two cores.
void BM_PdfSeite_erste_und_nach_Malen(benchmark::State& state) {
  benchumgebung::plattform("blatt_bench");
  std::vector<double> erste, danach;
  for (auto _ : state) {
    double a = -1, b = -1;
    if (FILE* p = popen((std::string(TVK_PDF_PROBE) + " " + benchumgebung::ordner()).c_str(), "r")) {
      if (std::fscanf(p, "%lf %lf", &a, &b) != 2) a = -1;
      if (pclose(p) != 0) a = -1;
    }
    if (a < 0 || b < 0) {
      state.SkipWithError("a PDF page was not drawn");
      return;
    }
    erste.push_back(a);
    danach.push_back(b);
    state.SetIterationTime((a + b) / 1000);
  }
  state.counters["first_page_ms"] = median(erste);
  state.counters["after_paint_ms"] = median(danach);
  std::printf("A4 PDF page in a fresh process: first %.1f ms, after a painted picture %.1f ms\n", median(erste),
              median(danach));
}
BENCHMARK(BM_PdfSeite_erste_und_nach_Malen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

namespace {

// F6 on the defaults after F5: the bored pile's input dialog accepted, its
// design and its results dialog, and the repaint it asks for.
void BM_F6_Pfahlbemessung(benchmark::State& state) {
  benchumgebung::plattform("blatt_bench");
  benchumgebung::programmmitberechnung();
  for (auto _ : state) {
    plat::sendMessage(hauptfenster, plat::WM_KEYDOWN, plat::VK_F6, 0);
    plat::updateWindow(blattfenster);
  }
  benchumgebung::programmende();
}
BENCHMARK(BM_F6_Pfahlbemessung)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
