// The calculated sheet three ways in one run: painted on the screen, copied
// as a metafile (.emf) and printed to a PDF file on the PDF printer; the
// metafile and the PDF against the screen paint (goal for both: <= 5x).
// Writing a file of the metafile's size (to a temporary file, synced, then
// renamed, as every output does) is timed alone, to tell the recording from
// the disk.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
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
  const std::string emfbytes = plat::readFileBytes(emf), kopie = benchumgebung::ordner() + "/kopie.emf";
  std::vector<double> s, e, p, w;
  for (auto _ : state) {
    auto a = uhr::now();
    schirm();
    auto b = uhr::now();
    metadatei();
    auto c = uhr::now();
    pdf();
    auto d = uhr::now();
    plat::writeFileBytes(kopie, emfbytes);
    auto f = uhr::now();
    s.push_back(ms(b - a));
    e.push_back(ms(c - b));
    p.push_back(ms(d - c));
    w.push_back(ms(f - d));
    state.SetIterationTime(std::chrono::duration<double>(c - b).count());
  }
  const double ms_schirm = median(s), ms_emf = median(e), ms_pdf = median(p), ms_datei = median(w);
  std::error_code ec;
  const auto pdfbytes = std::filesystem::file_size(nutzer.pdf, ec);
  state.counters["screen_ms"] = ms_schirm;
  state.counters["emf_ms"] = ms_emf;
  state.counters["pdf_ms"] = ms_pdf;
  state.counters["emf_ratio"] = ms_emf / ms_schirm;
  state.counters["pdf_ratio"] = ms_pdf / ms_schirm;
  state.counters["file_write_ms"] = ms_datei;
  const double aufnahme = std::max(0.0, ms_emf - ms_datei);
  state.counters["emf_recording_ratio"] = aufnahme / ms_schirm;
  std::printf(
      "sheet %dx%d px: screen paint %.2f ms, EMF %.2f ms (%.1fx, %zu bytes; writing such a file alone %.2f ms, "
      "the recording without it %.2f ms = %.1fx), PDF %.2f ms (%.1fx, %llu bytes); goal <= 5x each\n",
      clientbreite, clienthoehe, ms_schirm, ms_emf, ms_emf / ms_schirm, emfbytes.size(), ms_datei, aufnahme,
      aufnahme / ms_schirm, ms_pdf, ms_pdf / ms_schirm, static_cast<unsigned long long>(pdfbytes));
  plat::setModalResponder(nullptr);
  benchumgebung::programmende();
}
BENCHMARK(BM_Blatt_Schirm_Metadatei_Pdf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace
