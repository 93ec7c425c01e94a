// Printers: the system's printer queues (CUPS) and a printer that writes PDF
// files. A job paints PDF pages through an ordinary device context into a
// file whose every write and close is checked: the PDF printer's file beside
// the target, moved into place only when complete; a queue's spool file,
// handed to the queue only when complete. A cancelled or failed job leaves
// nothing behind and prints nothing. The spooler's library is loaded when a
// printer is first asked for: at the start it would cost a dozen libraries.
#include "platform/printer.h"

#include <QDir>
#include <QIODevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QString>

#include <cups/cups.h>
#include <cups/ppd.h>
#include <dlfcn.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <type_traits>
#include <map>
#include <memory>

#include "platform/commondlg.h"
#include "platform/system.h"
#include "platform/textfile.h"

namespace plat {

Hdc makeDeviceDc(QPaintDevice* device, std::function<void()> onDelete);
bool beginDevicePaint(Hdc dc);
void restoreDevicePaint(Hdc dc);
// The lines still collected go onto the page before it is closed.
void finishDevicePage(Hdc dc);
void endDevicePaint(Hdc dc);
QPaintDevice* deviceOfDc(Hdc dc);

namespace {

constexpr const char* pdfPort = "PDF:";
constexpr int pdfResolution = 300;

// The few functions of the spooler's library that printing uses, loaded on
// first use; nullptr when the library is missing (then only the PDF printer).
struct CupsApi {
  decltype(&::cupsGetNamedDest) getNamedDest;
  decltype(&::cupsGetDests2) getDests2;
  decltype(&::cupsFreeDests) freeDests;
  decltype(&::cupsCopyDestInfo) copyDestInfo;
  decltype(&::cupsFreeDestInfo) freeDestInfo;
  decltype(&::cupsGetDestMediaCount) getDestMediaCount;
  decltype(&::cupsGetDestMediaByIndex) getDestMediaByIndex;
  decltype(&::cupsGetDestMediaDefault) getDestMediaDefault;
  decltype(&::cupsFindDestDefault) findDestDefault;
  decltype(&::cupsFindDestSupported) findDestSupported;
  decltype(&::cupsGetOption) getOption;
  decltype(&::cupsAddOption) addOption;
  decltype(&::cupsFreeOptions) freeOptions;
  decltype(&::cupsPrintFile2) printFile2;
  decltype(&::cupsLastErrorString) lastErrorString;
  decltype(&::ippGetString) ippGetString;
  decltype(&::ippGetRange) ippGetRange;
  decltype(&::ippGetValueTag) ippGetValueTag;
  decltype(&::ippGetInteger) ippGetInteger;
  decltype(&::pwgMediaForPWG) pwgMediaForPWG;
  decltype(&::cupsConnectDest) connectDest;
  decltype(&::httpClose) httpClose;
  decltype(&::cupsLocalizeDestMedia) localizeDestMedia;
  decltype(&::cupsServer) server;
  decltype(&::ippPort) port;
  decltype(&::cupsEncryption) encryption;
  decltype(&::httpConnect2) connect2;
  // The queue's description (PPD) names its papers for the user; the library
  // marks these calls as old, so their types are spelled here.
  http_status_t (*getPPD3)(http_t*, const char*, time_t*, char*, size_t);
  ppd_file_t* (*ppdOpenFile)(const char*);
  int (*ppdLocalize)(ppd_file_t*);
  ppd_option_t* (*ppdFindOption)(ppd_file_t*, const char*);
  ppd_size_t* (*ppdPageSize)(ppd_file_t*, const char*);
  void (*ppdClose)(ppd_file_t*);
};

const CupsApi* cups() {
  static const CupsApi* api = []() -> const CupsApi* {
    void* lib = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return nullptr;
    static CupsApi a;
    bool ok = true;
    auto get = [&](auto& f, const char* name) {
      f = reinterpret_cast<std::remove_reference_t<decltype(f)>>(dlsym(lib, name));
      ok = ok && f;
    };
    get(a.getNamedDest, "cupsGetNamedDest");
    get(a.getDests2, "cupsGetDests2");
    get(a.freeDests, "cupsFreeDests");
    get(a.copyDestInfo, "cupsCopyDestInfo");
    get(a.freeDestInfo, "cupsFreeDestInfo");
    get(a.getDestMediaCount, "cupsGetDestMediaCount");
    get(a.getDestMediaByIndex, "cupsGetDestMediaByIndex");
    get(a.getDestMediaDefault, "cupsGetDestMediaDefault");
    get(a.findDestDefault, "cupsFindDestDefault");
    get(a.findDestSupported, "cupsFindDestSupported");
    get(a.getOption, "cupsGetOption");
    get(a.addOption, "cupsAddOption");
    get(a.freeOptions, "cupsFreeOptions");
    get(a.printFile2, "cupsPrintFile2");
    get(a.lastErrorString, "cupsLastErrorString");
    get(a.ippGetString, "ippGetString");
    get(a.ippGetRange, "ippGetRange");
    get(a.ippGetValueTag, "ippGetValueTag");
    get(a.ippGetInteger, "ippGetInteger");
    get(a.pwgMediaForPWG, "pwgMediaForPWG");
    get(a.connectDest, "cupsConnectDest");
    get(a.httpClose, "httpClose");
    get(a.localizeDestMedia, "cupsLocalizeDestMedia");
    get(a.server, "cupsServer");
    get(a.port, "ippPort");
    get(a.encryption, "cupsEncryption");
    get(a.connect2, "httpConnect2");
    get(a.getPPD3, "cupsGetPPD3");
    get(a.ppdOpenFile, "ppdOpenFile");
    get(a.ppdLocalize, "ppdLocalize");
    get(a.ppdFindOption, "ppdFindOption");
    get(a.ppdPageSize, "ppdPageSize");
    get(a.ppdClose, "ppdClose");
    // The library stays loaded for the rest of the run.
    return ok ? &a : nullptr;
  }();
  return api;
}

// The spooler's reason for the last failed call.
std::string cupsError() {
  const CupsApi* c = cups();
  const char* e = c ? c->lastErrorString() : nullptr;
  return e ? e : "";
}

PrintFailure& failure() {
  static PrintFailure f;
  return f;
}
void fail(PrintFailure::Kind kind, const std::string& name, const std::string& reason = {}) {
  failure() = {kind, name, reason, {}};
}
bool queueExists(const std::string& device);

// A queue that failed: when the service itself does not answer, that is the
// reason, not the spooler's last word about the queue. A queue that has gone
// gets the spooler's word on looking it up, the same however the job came
// to fail: handing over a job to it gives only the system's "no such file".
void failQueue(const std::string& device) {
  fail(PrintFailure::queue, device, cupsError());
  failure().service = unreachablePrintService();
  if (!failure().service.empty())
    failure().reason.clear();
  else if (!queueExists(device))
    failure().reason = cupsError();
}

// The PDF writer's device: the bytes go to a checked file; the first failed
// write marks the job as failed, and the file is then thrown away.
class CheckedDevice : public QIODevice {
 public:
  TextFile file;
  bool failed = false;
  int error = 0;  // the system's error number of the failure

  bool begin(const std::string& path, bool atomic) {
    error = 0;
    try {
      file.create(path, atomic);
    } catch (const IoError& e) {
      error = e.code();
      return false;
    }
    failed = false;
    return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
  }
  // Flushes, syncs and closes; for an atomic file, replaces the target.
  bool finish() {
    QIODevice::close();
    if (failed) {
      file.abandon();
      return false;
    }
    try {
      file.close();
    } catch (const IoError& e) {
      error = e.code();
      return false;
    }
    return true;
  }
  void discard() {
    if (isOpen()) QIODevice::close();
    if (file.isOpen()) file.abandon();
  }
  bool isSequential() const override { return true; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 len) override {
    if (failed) return -1;
    try {
      file.writeBytes(data, size_t(len));
    } catch (const IoError& e) {
      failed = true;
      error = e.code();
      return -1;
    }
    return len;
  }
};

struct Job {
  CheckedDevice out;
  std::unique_ptr<QPdfWriter> writer;
  bool pdf = false;
  std::string device;  // the queue of a system printer
  int copies = 1;
  std::string media;   // the queue's name of the paper
  AbortProc abort = nullptr;
  bool started = false, pageOpen = false, pageDone = false;
  int pages = 0;
  std::string target, spool;  // the PDF file, or the queue's spool file

  void discard() {
    out.discard();
    std::error_code ec;
    if (!spool.empty()) std::filesystem::remove(spool, ec);
    spool.clear();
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

// The queue as the spooler describes it now; nullptr when it does not exist.
// A name of the form "queue/instance" names an instance of the queue.
struct Queue {
  const CupsApi* c = cups();
  cups_dest_t* dest = nullptr;
  cups_dinfo_t* info = nullptr;
  explicit Queue(const std::string& name, bool withInfo = true) {
    if (name.empty() || name == pdfPrinterName || !c) return;
    const size_t slash = name.find('/');
    const std::string queue = name.substr(0, slash);
    const std::string instance = slash == std::string::npos ? std::string() : name.substr(slash + 1);
    dest = c->getNamedDest(CUPS_HTTP_DEFAULT, queue.c_str(), instance.empty() ? nullptr : instance.c_str());
    if (dest && withInfo) info = c->copyDestInfo(CUPS_HTTP_DEFAULT, dest);
  }
  ~Queue() {
    if (info) c->freeDestInfo(info);
    if (dest) c->freeDests(1, dest);
  }
  Queue(const Queue&) = delete;
  Queue& operator=(const Queue&) = delete;
  explicit operator bool() const { return dest != nullptr; }
};

bool queueExists(const std::string& device) { return bool(Queue(device, false)); }

// The papers known by name: the ISO A and B series, Letter and Legal.
struct NamedPaper {
  const char* name;
  QPageSize::PageSizeId id;
};
constexpr NamedPaper namedPapers[] = {
    {"A4", QPageSize::A4},   {"A0", QPageSize::A0},   {"A1", QPageSize::A1},       {"A2", QPageSize::A2},
    {"A3", QPageSize::A3},   {"A5", QPageSize::A5},   {"A6", QPageSize::A6},       {"A7", QPageSize::A7},
    {"A8", QPageSize::A8},   {"A9", QPageSize::A9},   {"A10", QPageSize::A10},     {"B0", QPageSize::B0},
    {"B1", QPageSize::B1},   {"B2", QPageSize::B2},   {"B3", QPageSize::B3},       {"B4", QPageSize::B4},
    {"B5", QPageSize::B5},   {"B6", QPageSize::B6},   {"B7", QPageSize::B7},       {"B8", QPageSize::B8},
    {"B9", QPageSize::B9},   {"B10", QPageSize::B10}, {"Letter", QPageSize::Letter}, {"Legal", QPageSize::Legal},
};

// The common name of a paper of this size (mm); empty when it has none.
std::string namedPaper(double w, double h) {
  for (const NamedPaper& n : namedPapers) {
    const QSizeF p = QPageSize::size(n.id, QPageSize::Millimeter);
    if (std::fabs(p.width() - w) < 1.0 && std::fabs(p.height() - h) < 1.0) return n.name;
  }
  return {};
}

Paper paperOf(const cups_size_t& s) {
  Paper p;
  p.width = s.width / 100.0;
  p.height = s.length / 100.0;
  p.left = s.left / 100.0;
  p.right = s.right / 100.0;
  p.top = s.top / 100.0;
  p.bottom = s.bottom / 100.0;
  return p;
}

bool borderless(const cups_size_t& s) { return !s.left && !s.right && !s.top && !s.bottom; }

// A paper as the queue's description (PPD) names it for the user, in the
// user's language where the description has it; size in points.
struct PpdPaper {
  std::string keyword, text;
  double width = 0, length = 0;
  bool borderless = false;
};

std::vector<PpdPaper> ppdPapers(const CupsApi& c, const std::string& queue) {
  std::vector<PpdPaper> r;
  char file[1024] = "";
  time_t changed = 0;
  // The library hands over a file of its own (a copy or a link): removed here.
  const bool da = c.getPPD3(CUPS_HTTP_DEFAULT, queue.c_str(), &changed, file, sizeof file) == HTTP_STATUS_OK;
  if (da)
    if (ppd_file_t* ppd = c.ppdOpenFile(file)) {
      c.ppdLocalize(ppd);
      if (ppd_option_t* o = c.ppdFindOption(ppd, "PageSize"))
        for (int i = 0; i < o->num_choices; ++i)
          if (ppd_size_t* g = c.ppdPageSize(ppd, o->choices[i].choice); g && *o->choices[i].text)
            r.push_back({o->choices[i].choice, o->choices[i].text, g->width, g->length,
                         !g->left && !g->bottom && g->right >= g->width && g->top >= g->length});
      c.ppdClose(ppd);
    }
  if (file[0]) ::unlink(file);
  return r;
}

// The papers of a queue by the names its users know: the common name of the
// size, else the text the queue's description gives it, else the spooler's
// own localized name, else its keyword. A borderless paper that the queue
// also offers with margins is marked so; papers that would still read alike
// get their size; the same paper twice is listed once.
std::vector<std::string> paperNames(Queue& q, const std::vector<cups_size_t>& sizes,
                                    const std::vector<PpdPaper>& ppd) {
  http_t* http = nullptr;
  char resource[1024];
  bool connected = false;
  auto name = [&](const cups_size_t& s) -> std::string {
    if (std::string n = namedPaper(s.width / 100.0, s.length / 100.0); !n.empty()) return n;
    // The description's paper of the keyword the size's standard name gives, else of the same size.
    std::string key = s.media;
    if (key.ends_with("_borderless")) key.resize(key.size() - 11);
    const pwg_media_t* pwg = q.c->pwgMediaForPWG(key.c_str());
    for (const PpdPaper& p : ppd)
      if (pwg && pwg->ppd && p.keyword == pwg->ppd) return p.text;
    for (const PpdPaper& p : ppd)
      if (std::fabs(p.width * 2540.0 / 72.0 - s.width) < 50 && std::fabs(p.length * 2540.0 / 72.0 - s.length) < 50)
        return p.text;
    if (!connected) {
      connected = true;
      http = q.c->connectDest(q.dest, CUPS_DEST_FLAGS_NONE, 5000, nullptr, resource, sizeof resource, nullptr,
                              nullptr);
    }
    if (http) {
      // Asked with margins, so that the spooler adds no borderless mark of its own.
      cups_size_t m = s;
      m.left = m.right = m.top = m.bottom = 1;
      if (const char* l = q.c->localizeDestMedia(http, q.dest, q.info, 0, &m); l && *l) return l;
    }
    return s.media;
  };
  std::vector<std::string> r;
  for (const cups_size_t& s : sizes) r.push_back(name(s));
  if (http) q.c->httpClose(http);
  auto alike = [&](size_t i, size_t j) { return r[i] == r[j]; };
  // "randlos" where the same name stands for a paper with margins too.
  std::vector<bool> mark(sizes.size(), false);
  for (size_t i = 0; i < sizes.size(); ++i)
    for (size_t j = 0; j < sizes.size(); ++j)
      if (alike(i, j) && borderless(sizes[i]) && !borderless(sizes[j])) mark[i] = true;
  for (size_t i = 0; i < sizes.size(); ++i)
    if (mark[i]) r[i] += " (randlos)";
  // Different sizes under one name: each with its size.
  std::vector<bool> size(sizes.size(), false);
  for (size_t i = 0; i < sizes.size(); ++i)
    for (size_t j = 0; j < sizes.size(); ++j)
      if (alike(i, j) && (std::abs(sizes[i].width - sizes[j].width) >= 50 ||
                          std::abs(sizes[i].length - sizes[j].length) >= 50))
        size[i] = true;
  for (size_t i = 0; i < sizes.size(); ++i)
    if (size[i])
      r[i] += " (" + std::to_string((sizes[i].width + 50) / 100) + " x " + std::to_string((sizes[i].length + 50) / 100) +
              " mm)";
  return r;
}

struct QueuePaper {
  Paper paper;
  std::string media;
};

// The queue's own name for a paper that the spooler knows only by its size
// ("custom_148.52x209.9mm_…", where the description's A5 is a little off the
// standard size): the description's keyword of that size and margins, which
// the spooler takes as its paper. Other names stay.
std::string queueMedia(const cups_size_t& s, const std::vector<PpdPaper>& ppd) {
  const std::string media = s.media;
  if (!media.starts_with("custom_")) return media;
  const PpdPaper* same = nullptr;
  for (const PpdPaper& p : ppd)
    if (std::fabs(p.width * 2540.0 / 72.0 - s.width) < 50 && std::fabs(p.length * 2540.0 / 72.0 - s.length) < 50 &&
        (!same || (p.borderless == borderless(s) && same->borderless != borderless(s))))
      same = &p;
  return same ? same->keyword : media;
}

// The papers each queue had when it was last read: while the print service
// does not answer, the printer chosen still shows the papers it prints on.
std::map<std::string, std::vector<QueuePaper>>& knownPapers() {
  static std::map<std::string, std::vector<QueuePaper>> m;
  return m;
}

// The papers of a queue the spooler knows, its default first.
std::vector<QueuePaper> readQueuePapers(Queue& q) {
  std::vector<QueuePaper> r;
  if (!q.info) {
    r.push_back({Paper{"A4", 210, 297}, "iso_a4_210x297mm"});
    return r;
  }
  std::vector<cups_size_t> alle;
  cups_size_t s;
  const int n = q.c->getDestMediaCount(CUPS_HTTP_DEFAULT, q.dest, q.info, 0);
  for (int i = 0; i < n; ++i)
    if (q.c->getDestMediaByIndex(CUPS_HTTP_DEFAULT, q.dest, q.info, i, 0, &s) && s.width > 0 && s.length > 0)
      alle.push_back(s);
  // The queue's default paper (the user's own default first) by its name;
  // a paper without margins may be listed as its borderless variant.
  std::string standard;
  if (const char* o = q.c->getOption(CUPS_MEDIA, q.dest->num_options, q.dest->options)) standard = o;
  if (standard.empty())
    if (ipp_attribute_t* a = q.c->findDestDefault(CUPS_HTTP_DEFAULT, q.dest, q.info, CUPS_MEDIA))
      if (const char* v = q.c->ippGetString(a, 0, nullptr)) standard = v;
  size_t erste = alle.size();
  for (size_t i = 0; i < alle.size(); ++i)
    if (erste == alle.size() && !standard.empty() && std::string(alle[i].media) == standard) erste = i;
  for (size_t i = 0; i < alle.size(); ++i)
    if (erste == alle.size() && !standard.empty() && std::string(alle[i].media).starts_with(standard + "_")) erste = i;
  if (erste == alle.size() && !standard.empty())
    if (pwg_media_t* pwg = q.c->pwgMediaForPWG(standard.c_str()))
      for (size_t i = 0; i < alle.size(); ++i)
        if (erste == alle.size() && std::abs(alle[i].width - pwg->width) < 100 &&
            std::abs(alle[i].length - pwg->length) < 100)
          erste = i;
  if (erste == alle.size() && q.c->getDestMediaDefault(CUPS_HTTP_DEFAULT, q.dest, q.info, 0, &s) && s.width > 0 &&
      s.length > 0) {
    alle.insert(alle.begin(), s);
    erste = 0;
  }
  if (erste < alle.size()) std::rotate(alle.begin(), alle.begin() + std::ptrdiff_t(erste), alle.begin() + std::ptrdiff_t(erste) + 1);
  const std::vector<PpdPaper> ppd = ppdPapers(*q.c, q.dest->name ? q.dest->name : "");
  const std::vector<std::string> namen = paperNames(q, alle, ppd);
  for (size_t i = 0; i < alle.size(); ++i) {
    bool schon = false;
    for (const QueuePaper& e : r) schon = schon || e.paper.name == namen[i];
    if (schon) continue;
    Paper p = paperOf(alle[i]);
    p.name = namen[i];
    r.push_back({p, queueMedia(alle[i], ppd)});
  }
  if (r.empty()) r.push_back({Paper{"A4", 210, 297}, "iso_a4_210x297mm"});
  return r;
}

// The queue's papers, its default first; empty when the spooler does not
// know the queue now.
std::vector<QueuePaper> queuePapers(const std::string& device) {
  Queue q(device);
  if (!q) return {};
  std::vector<QueuePaper> r = readQueuePapers(q);
  if (q.info) knownPapers()[device] = r;
  return r;
}

// The PDF printer's papers: A4 first, the ISO A and B series, Letter, Legal, custom.
std::vector<Paper> pdfPapers() {
  std::vector<Paper> r;
  for (const NamedPaper& n : namedPapers) {
    const QSizeF s = QPageSize::size(n.id, QPageSize::Millimeter);
    r.push_back({n.name, s.width(), s.height()});
  }
  r.push_back({customPaperName, 210, 297});
  return r;
}

std::string destName(const cups_dest_t& d) {
  std::string name = d.name ? d.name : "";
  if (d.instance && *d.instance) name += std::string("/") + d.instance;
  return name;
}

// Qt's PDF writer takes and frees large blocks for every document it ends:
// two of 10 MiB for each compressed stream, a table of 64 Ki entries for each
// embedded face. The C library hands such memory back to the system at once
// and faults it in again, page by page, for the next document, which costs
// more than the compression. From the first job on, the heap keeps up to
// 64 MiB it has freed (the upper end of the limits the library itself
// would move to).
void keepWriterMemory() {
  static const bool set = [] {
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    return true;
  }();
  (void)set;
}

std::string spoolName() {
  std::string dir = QDir::tempPath().toStdString();
  std::string tmpl = dir + "/tvk-druck-XXXXXX";
  const int fd = mkstemp(tmpl.data());
  if (fd < 0) return {};
  ::close(fd);
  return tmpl;
}

}  // namespace

std::vector<std::string> printerNames() {
  std::vector<std::string> names;
  if (const CupsApi* c = cups()) {
    cups_dest_t* dests = nullptr;
    const int n = c->getDests2(CUPS_HTTP_DEFAULT, &dests);
    for (int i = 0; i < n; ++i)
      if (dests[i].is_default) names.push_back(destName(dests[i]));
    for (int i = 0; i < n; ++i)
      if (!dests[i].is_default && destName(dests[i]) != pdfPrinterName) names.push_back(destName(dests[i]));
    c->freeDests(n, dests);
  }
  names.push_back(pdfPrinterName);
  return names;
}

std::vector<Paper> printerPapers(const std::string& device) {
  if (device == pdfPrinterName) return pdfPapers();
  std::vector<QueuePaper> papers = queuePapers(device);
  if (papers.empty())
    if (auto known = knownPapers().find(device); known != knownPapers().end() && !unreachablePrintService().empty())
      papers = known->second;
  std::vector<Paper> r;
  for (QueuePaper& q : papers) r.push_back(std::move(q.paper));
  return r;
}

bool selectedPaper(const DevMode& mode, Paper& paper) {
  const std::vector<Paper> papers = printerPapers(mode.device);
  if (papers.empty()) return false;
  paper = papers.front();
  for (const Paper& p : papers)
    if (!mode.paper.empty() && p.name == mode.paper) paper = p;
  if (paper.name == customPaperName && mode.paperWidth > 0 && mode.paperHeight > 0) {
    paper.width = mode.paperWidth;
    paper.height = mode.paperHeight;
  }
  return true;
}

bool printerSelection(const std::string& device, DevMode& mode, DevNames& names) {
  if (device == pdfPrinterName) {
    names = {"PDF", device, pdfPort};
    mode = DevMode{};
    mode.device = device;
    return true;
  }
  // Its papers are read now, so that they are known while the service may be gone.
  if (queuePapers(device).empty()) return false;
  names = {"CUPS", device, "CUPS:" + device};
  mode = DevMode{};
  mode.device = device;
  return true;
}

bool defaultPrinter(DevMode& mode, DevNames& names) {
  std::string standard;
  if (const CupsApi* c = cups())
    if (cups_dest_t* d = c->getNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr)) {
      standard = destName(*d);
      c->freeDests(1, d);
    }
  if (!standard.empty() && printerSelection(standard, mode, names)) return true;
  return printerSelection(pdfPrinterName, mode, names);
}

Hdc createPrinterDC(const DevNames& names, const DevMode* mode) {
  failure() = {};
  keepWriterMemory();
  auto job = std::make_unique<Job>();
  Paper paper;
  DevMode m = mode ? *mode : DevMode{};
  m.device = names.device;
  if (names.device == pdfPrinterName) {
    job->pdf = true;
    selectedPaper(m, paper);
  } else {
    const std::vector<QueuePaper> papers = queuePapers(names.device);
    if (papers.empty()) {
      failQueue(names.device);
      return nullptr;
    }
    job->device = names.device;
    paper = papers.front().paper;
    job->media = papers.front().media;
    for (const QueuePaper& q : papers)
      if (!m.paper.empty() && q.paper.name == m.paper) paper = q.paper, job->media = q.media;
  }
  job->copies = std::max<int>(1, m.copies);
  const bool landscape = m.orientation == 2;
  job->writer = std::make_unique<QPdfWriter>(&job->out);
  job->writer->setResolution(pdfResolution);
  job->writer->setCreator(QStringLiteral("Talvernoskarde"));
  QPageSize size(QSizeF(paper.width, paper.height), QPageSize::Millimeter, QString::fromStdString(paper.name),
                 QPageSize::ExactMatch);
  // The standard paper of that name where it is the queue's size too (a
  // queue's A5 may be a little off it).
  for (const NamedPaper& n : namedPapers)
    if (paper.name == n.name) {
      const QSizeF s = QPageSize::size(n.id, QPageSize::Millimeter);
      if (std::fabs(s.width() - paper.width) < 0.2 && std::fabs(s.height() - paper.height) < 0.2)
        size = QPageSize(n.id);
    }
  // The margins turn with the paper.
  QMarginsF margins(paper.left, paper.top, paper.right, paper.bottom);
  if (landscape) margins = QMarginsF(paper.bottom, paper.left, paper.top, paper.right);
  QPageLayout layout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, margins,
                     QPageLayout::Millimeter);
  job->writer->setPageLayout(layout);
  QPdfWriter* writer = job->writer.get();
  auto self = std::make_shared<Hdc>();
  Hdc dc = makeDeviceDc(writer, [self] { deletePrinterJob(*self); });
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
  Queue q(device);
  if (!q) return -1;
  // The queue's "copies-supported" range; a queue that does not say makes one.
  int most = 1;
  if (q.info)
    if (ipp_attribute_t* a = q.c->findDestSupported(CUPS_HTTP_DEFAULT, q.dest, q.info, CUPS_COPIES)) {
      if (q.c->ippGetValueTag(a) == IPP_TAG_RANGE)
        q.c->ippGetRange(a, 0, &most);
      else if (q.c->ippGetValueTag(a) == IPP_TAG_INTEGER)
        most = q.c->ippGetInteger(a, 0);
    }
  return std::max(1, most);
}

void setAbortProc(Hdc dc, AbortProc proc) {
  if (Job* j = jobOf(dc)) j->abort = proc;
}

PrintFailure lastPrintFailure() { return failure(); }

namespace {
PdfFolderSource pdfFolderSource = nullptr;
}  // namespace

void setPdfFolderSource(PdfFolderSource source) { pdfFolderSource = source; }

std::string unreachablePrintService() {
  const CupsApi* c = cups();
  if (!c) return {};
  const char* server = c->server();
  if (!server || !*server) return {};
  const int port = c->port();
  if (http_t* http = c->connect2(server, port, nullptr, AF_UNSPEC, c->encryption(), 1, 3000, nullptr)) {
    c->httpClose(http);
    return {};
  }
  // A local socket by its path, a host with its port.
  return server[0] == '/' ? std::string(server) : std::string(server) + ":" + std::to_string(port);
}

int startDoc(Hdc dc, const std::string& docName) {
  failure() = {};
  Job* j = jobOf(dc);
  if (!j || j->started) return -1;
  j->writer->setTitle(QString::fromStdString(docName));
  if (j->pdf) {
    FileDialogRequest req;
    req.save = true;
    req.title = "Druckausgabe speichern unter";
    req.filter = "PDF-Dateien (*.pdf)|*.pdf|";
    req.defaultExt = "pdf";
    std::string name = docName;
    if (size_t punkt = name.find_last_of('.'); punkt != std::string::npos && punkt > 0) name.resize(punkt);
    req.file = (name.empty() ? std::string("Ausgabe") : name) + ".pdf";
    if (pdfFolderSource) req.folder = pdfFolderSource();
    req.overwritePrompt = true;
    std::optional<std::string> ziel = fileDialog(req);
    if (!ziel || ziel->empty()) return -1;
    j->target = *ziel;
    // Written beside the target, which it replaces only when complete.
    if (!j->out.begin(j->target, true)) {
      fail(PrintFailure::fileOpen, j->target, ioErrorReason(j->out.error, j->target));
      return -1;
    }
  } else {
    j->spool = spoolName();
    if (j->spool.empty() || !j->out.begin(j->spool, false)) {
      fail(PrintFailure::fileOpen, j->spool.empty() ? QDir::tempPath().toStdString() : j->spool,
           ioErrorReason(j->out.error));
      j->discard();
      return -1;
    }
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
    if (!j->writer->newPage()) return -1;
    restoreDevicePaint(dc);
  }
  j->pageOpen = true;
  return 1;
}

int endPage(Hdc dc) {
  Job* j = jobOf(dc);
  if (!j || !j->started || !j->pageOpen) return -1;
  // The next page's painter starts afresh: what the page drew last, often
  // the frame of the last box, would otherwise be lost with it.
  finishDevicePage(dc);
  j->pageOpen = false;
  j->pageDone = true;
  ++j->pages;
  if (j->abort && !j->abort(dc, 0)) return -1;
  return 1;
}

namespace {
// Hands the complete spool file to the queue; false with the spooler's reason.
bool submit(Job& j) {
  const CupsApi* c = cups();
  if (!c) {
    fail(PrintFailure::queue, j.device);
    return false;
  }
  cups_option_t* options = nullptr;
  int n = 0;
  n = c->addOption("copies", std::to_string(j.copies).c_str(), n, &options);
  if (!j.media.empty()) n = c->addOption("media", j.media.c_str(), n, &options);
  const std::string title = j.writer->title().toStdString();
  const size_t slash = j.device.find('/');
  const std::string queue = j.device.substr(0, slash);
  const int id = c->printFile2(CUPS_HTTP_DEFAULT, queue.c_str(), j.spool.c_str(),
                               title.empty() ? "Talvernoskarde" : title.c_str(), n, options);
  c->freeOptions(n, options);
  if (id <= 0) failQueue(j.device);
  return id > 0;
}
}  // namespace

int endDoc(Hdc dc) {
  Job* j = jobOf(dc);
  if (!j || !j->started) return -1;
  j->started = false;
  endDevicePaint(dc);
  // A job without a page writes nothing: an existing PDF stays as it was.
  if (j->pages == 0) {
    j->discard();
    return 0;
  }
  const std::string file = j->pdf ? j->target : j->spool;
  if (!j->out.finish()) {
    fail(PrintFailure::fileWrite, file, ioErrorReason(j->out.error, file));
    j->discard();
    return -1;
  }
  if (!j->pdf) {
    const bool ok = submit(*j);
    j->discard();
    if (!ok) return -1;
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
  if (j->started) endDevicePaint(dc);
  j->discard();
}
}  // namespace

}  // namespace plat
