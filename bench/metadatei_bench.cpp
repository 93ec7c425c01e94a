// The calculated sheet three ways in one run: painted on the screen, copied
// as a metafile (.emf) and printed to a PDF file on the PDF printer; the
// metafile and the PDF against the screen paint (goal for both: <= 5x).
// Writing files of the metafile's and the PDF's size (to a temporary file,
// synced, then renamed, as every output does) is timed alone, to tell the
// program's work from the disk's; the processor time of each step tells it too.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "app/befehle.h"
#include "app/blattzeichnen.h"
#include "output/metadatei.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/printer.h"
#include "platform/textfile.h"
#include "platform/window.h"
#include "umgebung.h"
#include "util/globale.h"
#include "util/stifte.h"
#include "util/systemabfragen.h"

namespace {

using uhr = std::chrono::steady_clock;

double ms(uhr::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Processor time of the calling thread in ms.
double cpums() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Accepts every dialog with its defaults and names the PDF file.
class Drucker : public plat::ModalResponder {
 public:
  std::string pdf;
  int messageBox(const plat::MessageBoxRequest& r) override { return r.defaultButton; }
  void dialog(plat::Hwnd h) override { plat::user::enter(h); }
  std::string fileDialog(plat::FileDialogRequest&) override { return pdf; }
};

void BM_Blatt_Schirm_Metadatei_Pdf(benchmark::State& state) {
  benchumgebung::plattform("metadatei_bench");
  benchumgebung::programmmitberechnung();
  Drucker nutzer;
  nutzer.pdf = benchumgebung::ordner() + "/blatt.pdf";
  plat::setModalResponder(&nutzer);
  plat::DevMode m;
  plat::DevNames n;
  if (plat::printerSelection(plat::pdfPrinterName, m, n)) {
    druckerdevmode = m;
    druckerdevnames = n;
  }
  const std::string emf = benchumgebung::ordner() + "/blatt.emf";
  auto schirm = [] { plat::sendMessage(blattfenster, plat::WM_PAINT, 0, 0); };
  auto metadatei = [&] { metadateiausgabe(blattzeichnen, emf, 0); };
  auto pdf = [] { plat::sendMessage(hauptfenster, plat::WM_COMMAND, bef_grafikdrucken, 0); };
  schirm();
  metadatei();
  pdf();
  const std::string emfbytes = plat::readFileBytes(emf), pdfbytes = plat::readFileBytes(nutzer.pdf);
  const std::string kopie = benchumgebung::ordner() + "/kopie";
  // Each step by the clock and by the thread's processor time, which leaves
  // out the wait for the disk (and most of what other processes take).
  struct Zeiten {
    std::vector<double> uhr, cpu;
    void add(uhr::time_point a, uhr::time_point b, double c0, double c1) {
      uhr.push_back(ms(b - a));
      cpu.push_back(c1 - c0);
    }
  } s, e, p, we, wp;
  auto schritt = [](auto&& f, Zeiten& z) {
    const double c0 = cpums();
    const auto a = uhr::now();
    f();
    const auto b = uhr::now();
    z.add(a, b, c0, cpums());
    return b - a;
  };
  for (auto _ : state) {
    schritt(schirm, s);
    const auto d = schritt(metadatei, e);
    schritt(pdf, p);
    schritt([&] { plat::writeFileBytes(kopie + ".emf", emfbytes); }, we);
    schritt([&] { plat::writeFileBytes(kopie + ".pdf", pdfbytes); }, wp);
    state.SetIterationTime(std::chrono::duration<double>(d).count());
  }
  const double ms_schirm = median(s.uhr), ms_emf = median(e.uhr), ms_pdf = median(p.uhr);
  const double ms_emfdatei = median(we.uhr), ms_pdfdatei = median(wp.uhr);
  const double cpu_schirm = median(s.cpu), cpu_emf = median(e.cpu), cpu_pdf = median(p.cpu);
  // The output without the write of its file (synced, then renamed), timed alone.
  const double emf_ohne = std::max(0.0, ms_emf - ms_emfdatei), pdf_ohne = std::max(0.0, ms_pdf - ms_pdfdatei);
  state.counters["screen_ms"] = ms_schirm;
  state.counters["emf_ms"] = ms_emf;
  state.counters["pdf_ms"] = ms_pdf;
  state.counters["emf_ratio"] = ms_emf / ms_schirm;
  state.counters["pdf_ratio"] = ms_pdf / ms_schirm;
  state.counters["emf_file_write_ms"] = ms_emfdatei;
  state.counters["pdf_file_write_ms"] = ms_pdfdatei;
  state.counters["emf_without_write_ratio"] = emf_ohne / ms_schirm;
  state.counters["pdf_without_write_ratio"] = pdf_ohne / ms_schirm;
  state.counters["emf_cpu_ratio"] = cpu_emf / cpu_schirm;
  state.counters["pdf_cpu_ratio"] = cpu_pdf / cpu_schirm;
  std::printf(
      "sheet %dx%d px, goal <= 5x the screen paint each:\n"
      "  screen paint %.2f ms (processor %.2f ms)\n"
      "  EMF %.2f ms = %.1fx (%zu bytes; writing such a file alone, synced, %.2f ms; without it %.2f ms = %.1fx; "
      "processor %.2f ms = %.1fx)\n"
      "  PDF %.2f ms = %.1fx (%zu bytes; writing such a file alone, synced, %.2f ms; without it %.2f ms = %.1fx; "
      "processor %.2f ms = %.1fx)\n",
      clientbreite, clienthoehe, ms_schirm, cpu_schirm, ms_emf, ms_emf / ms_schirm, emfbytes.size(), ms_emfdatei,
      emf_ohne, emf_ohne / ms_schirm, cpu_emf, cpu_emf / cpu_schirm, ms_pdf, ms_pdf / ms_schirm, pdfbytes.size(),
      ms_pdfdatei, pdf_ohne, pdf_ohne / ms_schirm, cpu_pdf, cpu_pdf / cpu_schirm);
  plat::setModalResponder(nullptr);
  benchumgebung::programmende();
}
BENCHMARK(BM_Blatt_Schirm_Metadatei_Pdf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace
