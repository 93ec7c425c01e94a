// Printers on Qt Print Support: the system's printers (CUPS) and a printer
// that writes PDF files. A job paints on the QPrinter through an ordinary
// device context; the PDF printer writes into a file beside the target and
// moves it into place only when the job ends, so that a cancelled or failed
// job leaves nothing behind.
#include "platform/printer.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QString>

#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include "platform/commondlg.h"
#include "platform/system.h"

namespace plat {

Hdc makeDeviceDc(QPaintDevice* device, std::function<void()> onDelete);
bool beginDevicePaint(Hdc dc);
void restoreDevicePaint(Hdc dc);
void endDevicePaint(Hdc dc);
QPaintDevice* deviceOfDc(Hdc dc);

namespace {

constexpr const char* pdfPort = "PDF:";
constexpr int pdfResolution = 300;

struct Job {
  std::unique_ptr<QPrinter> printer;
  bool pdf = false;
  AbortProc abort = nullptr;
  bool started = false, pageOpen = false, pageDone = false;
  int pages = 0;
  std::string target, partial;  // the PDF file and the file written meanwhile

  void discard() {
    if (!partial.empty()) QFile::remove(QString::fromStdString(partial));
    partial.clear();
  }
};

std::map<Hdc, std::unique_ptr<Job>>& jobs() {
  static std::map<Hdc, std::unique_ptr<Job>> m;
  return m;
}

void deletePrinterJob(Hdc dc);

Job* jobOf(Hdc dc) {
  auto it = jobs().find(dc);
  return it == jobs().end() ? nullptr : it->second.get();
}

bool systemPrinter(const std::string& device, QPrinterInfo& info) {
  if (device.empty()) return false;
  info = QPrinterInfo::printerInfo(QString::fromStdString(device));
  return !info.isNull();
}

}  // namespace

std::vector<std::string> printerNames() {
  std::vector<std::string> names;
  const QString standard = QPrinterInfo::defaultPrinterName();
  if (!standard.isEmpty()) names.push_back(standard.toStdString());
  for (const QString& n : QPrinterInfo::availablePrinterNames())
    if (n != standard) names.push_back(n.toStdString());
  names.push_back(pdfPrinterName);
  return names;
}

bool printerSelection(const std::string& device, DevMode& mode, DevNames& names) {
  if (device == pdfPrinterName) {
    names = {"PDF", device, pdfPort};
    mode = DevMode{};
    mode.device = device;
    return true;
  }
  QPrinterInfo info;
  if (!systemPrinter(device, info)) return false;
  names = {"CUPS", device, "CUPS:" + device};
  mode = DevMode{};
  mode.device = device;
  if (info.defaultPageSize().isValid()) {
    QSizeF s = info.defaultPageSize().size(QPageSize::Millimeter);
    mode.orientation = s.width() > s.height() ? 2 : 1;
  }
  return true;
}

bool defaultPrinter(DevMode& mode, DevNames& names) {
  const QString standard = QPrinterInfo::defaultPrinterName();
  if (!standard.isEmpty() && printerSelection(standard.toStdString(), mode, names)) return true;
  return printerSelection(pdfPrinterName, mode, names);
}

Hdc createPrinterDC(const DevNames& names, const DevMode* mode) {
  auto job = std::make_unique<Job>();
  if (names.device == pdfPrinterName) {
    job->pdf = true;
    job->printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    job->printer->setOutputFormat(QPrinter::PdfFormat);
    job->printer->setResolution(pdfResolution);
    job->printer->setPageSize(QPageSize(QPageSize::A4));
    job->printer->setFullPage(true);
    job->printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  } else {
    QPrinterInfo info;
    if (!systemPrinter(names.device, info)) return nullptr;
    job->printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    if (!job->printer->isValid()) return nullptr;
  }
  if (mode) {
    job->printer->setPageOrientation(mode->orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    job->printer->setCopyCount(std::max<int>(1, mode->copies));
  }
  QPrinter* printer = job->printer.get();
  auto self = std::make_shared<Hdc>();
  Hdc dc = makeDeviceDc(printer, [self] { deletePrinterJob(*self); });
  if (!dc) return nullptr;
  *self = dc;
  jobs()[dc] = std::move(job);
  return dc;
}

int getDeviceCaps(Hdc dc, int index) {
  QPaintDevice* d = deviceOfDc(dc);
  const bool printer = d != nullptr;
  const int w = dc ? dcWidth(dc) : screenWidth(), h = dc ? dcHeight(dc) : screenHeight();
  // Screens and images: 96 pixels per inch.
  auto mm = [](int px, double dpi) { return int(std::lround(px * 25.4 / dpi)); };
  switch (index) {
    case TECHNOLOGY: return printer ? DT_RASPRINTER : DT_RASDISPLAY;
    case HORZRES: return w;
    case VERTRES: return h;
    case HORZSIZE: return printer ? d->widthMM() : mm(w, 96);
    case VERTSIZE: return printer ? d->heightMM() : mm(h, 96);
    case LOGPIXELSX: return printer ? d->logicalDpiX() : 96;
    case LOGPIXELSY: return printer ? d->logicalDpiY() : 96;
    case ASPECTX: return printer ? d->logicalDpiY() : 96;
    case ASPECTY: return printer ? d->logicalDpiX() : 96;
    default: return 0;
  }
}

int deviceCopies(const std::string& device, const std::string& port) {
  (void)port;
  if (device == pdfPrinterName) return 1;
  QPrinterInfo info;
  if (!systemPrinter(device, info)) return -1;
  QPrinter p(info);
  return p.supportsMultipleCopies() ? 999 : 1;
}

void setAbortProc(Hdc dc, AbortProc proc) {
  if (Job* j = jobOf(dc)) j->abort = proc;
}

int startDoc(Hdc dc, const std::string& docName) {
  Job* j = jobOf(dc);
  if (!j || j->started) return -1;
  QPrinter& p = *j->printer;
  p.setDocName(QString::fromStdString(docName));
  if (j->pdf) {
    FileDialogRequest req;
    req.save = true;
    req.title = "Druckausgabe speichern unter";
    req.filter = "PDF-Dateien (*.pdf)|*.pdf|";
    req.defaultExt = "pdf";
    std::string name = docName;
    if (size_t punkt = name.find_last_of('.'); punkt != std::string::npos && punkt > 0) name.resize(punkt);
    req.file = (name.empty() ? std::string("Ausgabe") : name) + ".pdf";
    req.overwritePrompt = true;
    std::optional<std::string> ziel = fileDialog(req);
    if (!ziel || ziel->empty()) return -1;
    j->target = *ziel;
    j->partial = *ziel + ".part";
    p.setOutputFileName(QString::fromStdString(j->partial));
  }
  if (!beginDevicePaint(dc)) {
    j->discard();
    return -1;
  }
  j->started = true;
  j->pageOpen = false;
  j->pageDone = false;
  j->pages = 0;
  return 1;
}

int startPage(Hdc dc) {
  Job* j = jobOf(dc);
  if (!j || !j->started) return -1;
  if (j->pageOpen) return 1;
  // The painter's first page is open from the start of the job.
  if (j->pageDone) {
    if (!j->printer->newPage()) return -1;
    restoreDevicePaint(dc);
  }
  j->pageOpen = true;
  return 1;
}

int endPage(Hdc dc) {
  Job* j = jobOf(dc);
  if (!j || !j->started || !j->pageOpen) return -1;
  j->pageOpen = false;
  j->pageDone = true;
  ++j->pages;
  if (j->abort && !j->abort(dc, 0)) return -1;
  return 1;
}

int endDoc(Hdc dc) {
  Job* j = jobOf(dc);
  if (!j || !j->started) return -1;
  j->started = false;
  endDevicePaint(dc);
  if (j->printer->printerState() == QPrinter::Error) {
    j->discard();
    return -1;
  }
  if (j->pdf) {
    const QString ziel = QString::fromStdString(j->target);
    QFile::remove(ziel);
    if (!QFile::rename(QString::fromStdString(j->partial), ziel)) {
      j->discard();
      return -1;
    }
    j->partial.clear();
  }
  return 1;
}

int scalingFactor(Hdc dc, Point& factor) {
  factor = {0, 0};
  return jobOf(dc) ? 1 : 0;
}

// A printer context that is deleted ends its job: an unfinished job is thrown away.
namespace {
void deletePrinterJob(Hdc dc) {
  auto it = jobs().find(dc);
  if (it == jobs().end()) return;
  std::unique_ptr<Job> j = std::move(it->second);
  jobs().erase(it);
  if (j->started) {
    j->printer->abort();
    endDevicePaint(dc);
    j->discard();
  }
}
}  // namespace

}  // namespace plat
