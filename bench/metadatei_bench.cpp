// The calculated sheet three ways in one run: painted on the screen, copied
// as a metafile (.emf) and printed to a PDF file on the PDF printer; the
// metafile and the PDF against the screen paint (goal for both: <= 5x).
// Writing files of the metafile's and the PDF's size (to a temporary file,
// synced, then renamed, as every output does) is timed alone, and once more
// without the sync, to tell the program's work from the disk's; the processor
// time of each step tells it too. The PDF is split further: the print dialog
// until the file is named, and the floors of Qt's PDF writer alone (the same
// painter calls; a page with one letter of each face the sheet
// embeds, and of the first face alone, which tells what each further face
// costs; an empty page). The floors run after the program's first print, so
// with the heap it keeps from then on; the page faults of a print tell how
// much memory it takes from the system afresh.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/befehle.h"
#include "app/blattzeichnen.h"
#include "boden.h"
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

// Minor page faults of the calling thread so far.
double seitenfehler() {
  rusage r{};
  getrusage(RUSAGE_THREAD, &r);
  return double(r.ru_minflt);
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Accepts every dialog with its defaults and names the PDF file.
class Drucker : public plat::ModalResponder {
 public:
  std::string pdf;
  uhr::time_point benannt;  // when the job asked for the file's name
  int messageBox(const plat::MessageBoxRequest& r) override { return r.defaultButton; }
  void dialog(plat::Hwnd h) override { plat::user::enter(h); }
  std::string fileDialog(plat::FileDialogRequest&) override {
    benannt = uhr::now();
    return pdf;
  }
};

// The same write as the outputs' (temporary file, renamed) without the sync:
// only to tell the sync's share.
void ohnesync(const std::string& pfad, const std::string& bytes) {
  std::string tmpl = pfad + ".~XXXXXX";
  const int fd = mkstemp(tmpl.data());
  if (fd < 0) return;
  const bool ok = ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
  ::fchmod(fd, 0644);
  ::close(fd);
  if (!ok || std::rename(tmpl.c_str(), pfad.c_str()) != 0) std::remove(tmpl.c_str());
}

// The page's size in points from the PDF's media box (A4 where none is found).
void seitengroesse(const std::string& pdf, double& breite, double& hoehe) {
  breite = 595;
  hoehe = 842;
  const size_t m = pdf.find("/MediaBox");
  if (m == std::string::npos) return;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  if (std::sscanf(pdf.c_str() + m, "/MediaBox [%lf %lf %lf %lf", &x0, &y0, &x1, &y1) == 4 && x1 > x0 && y1 > y0) {
    breite = x1 - x0;
    hoehe = y1 - y0;
  }
}

// The faces a PDF embeds, by their names in the file.
std::vector<std::string> eingebettet(const std::string& pdf) {
  std::vector<std::string> r;
  for (size_t i = pdf.find("/FontName /"); i != std::string::npos; i = pdf.find("/FontName /", i + 1)) {
    const size_t a = i + 11, e = pdf.find_first_of(" \n/>", a);
    std::string name = pdf.substr(a, e == std::string::npos ? std::string::npos : e - a);
    if (const size_t plus = name.find('+'); plus != std::string::npos) name.erase(0, plus + 1);
    r.push_back(name);
  }
  return r;
}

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
  // The painter calls of a print, kept for Qt's PDF writer alone.
  boden::verwerfen();
  boden::aufnehmen(true);
  pdf();
  boden::aufnehmen(false);
  const std::string emfbytes = plat::readFileBytes(emf), pdfbytes = plat::readFileBytes(nutzer.pdf);
  double seitebreite = 0, seitehoehe = 0;
  seitengroesse(pdfbytes, seitebreite, seitehoehe);
  const std::vector<std::string> faces = eingebettet(pdfbytes);
  // The families of the faces the sheet's PDF embeds (the file's names are
  // printed beside): its text and its Greek letters share one.
  const std::vector<std::string> familien = {"Liberation Sans"};
  const std::string kopie = benchumgebung::ordner() + "/kopie";
  // Each step by the clock and by the thread's processor time, which leaves
  // out the wait for the disk (and most of what other processes take).
  struct Zeiten {
    std::vector<double> uhr, cpu;
    void add(uhr::time_point a, uhr::time_point b, double c0, double c1) {
      uhr.push_back(ms(b - a));
      cpu.push_back(c1 - c0);
    }
  } s, e, p, we, wp, oe, op;
  std::vector<double> dialog, qtpdf, qtende, qtschriften, qteine, qtleer, fehler;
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
    const auto start = uhr::now();
    const double f0 = seitenfehler();
    schritt(pdf, p);
    fehler.push_back(seitenfehler() - f0);
    dialog.push_back(ms(nutzer.benannt - start));
    schritt([&] { plat::writeFileBytes(kopie + ".emf", emfbytes); }, we);
    schritt([&] { plat::writeFileBytes(kopie + ".pdf", pdfbytes); }, wp);
    schritt([&] { ohnesync(kopie + ".emf", emfbytes); }, oe);
    schritt([&] { ohnesync(kopie + ".pdf", pdfbytes); }, op);
    const boden::Pdfzeiten q = boden::wiedergebenpdf(seitebreite, seitehoehe, 300);
    qtpdf.push_back(q.gesamt);
    qtende.push_back(q.ende);
    qtschriften.push_back(boden::pdfschriften(familien, 300).gesamt);
    qteine.push_back(boden::pdfschriften({familien.front()}, 300).gesamt);
    qtleer.push_back(boden::pdfschriften({}, 300).gesamt);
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
  // The disk's share: the same write synced and not.
  const double sync_emf = std::max(0.0, ms_emfdatei - median(oe.uhr));
  const double sync_pdf = std::max(0.0, ms_pdfdatei - median(op.uhr));
  const double ms_dialog = median(dialog), ms_auftrag = std::max(0.0, ms_pdf - ms_dialog);
  const double ms_qt = median(qtpdf), ms_qtende = median(qtende), ms_schriften = median(qtschriften),
               ms_eine = median(qteine), ms_leer = median(qtleer);
  state.counters["emf_sync_ms"] = sync_emf;
  state.counters["pdf_sync_ms"] = sync_pdf;
  state.counters["pdf_dialog_ms"] = ms_dialog;
  state.counters["pdf_page_faults"] = median(fehler);
  state.counters["pdf_job_ratio"] = ms_auftrag / ms_schirm;
  state.counters["qt_pdf_ratio"] = ms_qt / ms_schirm;
  state.counters["qt_pdf_faces_ratio"] = ms_schriften / ms_schirm;
  state.counters["qt_pdf_one_face_ratio"] = ms_eine / ms_schirm;
  std::string namen;
  for (const std::string& f : faces) namen += (namen.empty() ? "" : ", ") + f;
  std::printf(
      "sheet %dx%d px, goal <= 5x the screen paint each:\n"
      "  screen paint %.2f ms (processor %.2f ms)\n"
      "  EMF %.2f ms = %.1fx (%zu bytes; writing such a file alone, synced, %.2f ms; without it %.2f ms = %.1fx; "
      "processor %.2f ms = %.1fx)\n"
      "  PDF %.2f ms = %.1fx (%zu bytes; writing such a file alone, synced, %.2f ms; without it %.2f ms = %.1fx; "
      "processor %.2f ms = %.1fx)\n"
      "  the sync of such a file alone: EMF %.2f ms, PDF %.2f ms (= %.1fx the screen paint)\n"
      "  PDF: print dialog until the file is named %.2f ms; the job after it %.2f ms = %.1fx; page faults %.0f\n"
      "  Qt's PDF writer alone (bytes not kept): the same %zu painter calls %.2f ms = %.1fx (ending the document "
      "%.2f ms); one letter in each of the %zu faces embedded (%s) %.2f ms = %.1fx, in %s alone %.2f ms = %.1fx; an "
      "empty page %.2f ms\n",
      clientbreite, clienthoehe, ms_schirm, cpu_schirm, ms_emf, ms_emf / ms_schirm, emfbytes.size(), ms_emfdatei,
      emf_ohne, emf_ohne / ms_schirm, cpu_emf, cpu_emf / cpu_schirm, ms_pdf, ms_pdf / ms_schirm, pdfbytes.size(),
      ms_pdfdatei, pdf_ohne, pdf_ohne / ms_schirm, cpu_pdf, cpu_pdf / cpu_schirm, sync_emf, sync_pdf,
      sync_pdf / ms_schirm, ms_dialog, ms_auftrag, ms_auftrag / ms_schirm, median(fehler), boden::schritte(), ms_qt,
      ms_qt / ms_schirm, ms_qtende, faces.size(), namen.c_str(), ms_schriften, ms_schriften / ms_schirm,
      familien.front().c_str(), ms_eine, ms_eine / ms_schirm, ms_leer);
  boden::verwerfen();
  plat::setModalResponder(nullptr);
  benchumgebung::programmende();
}
BENCHMARK(BM_Blatt_Schirm_Metadatei_Pdf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace
