// The platform's picture loader and PDF pages.
#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/bild.h"
#include "platform/bildmodul_qt.h"
#include "platform/metafile.h"
#include "platform/metafilecheck.h"
#include "platform/pdfseite.h"
#include "platform/textfile.h"

extern char** environ;

namespace plat {

namespace {

void imageToArgb(const QImage& src, FilePicture& out) {
  QImage img = src.convertToFormat(QImage::Format_ARGB32);
  out.width = img.width();
  out.height = img.height();
  out.argb.resize(size_t(out.width) * size_t(out.height));
  for (int y = 0; y < out.height; ++y)
    std::memcpy(out.argb.data() + size_t(y) * size_t(out.width), img.constScanLine(y), size_t(out.width) * 4);
}

std::string extensionOf(const std::string& path) {
  return QFileInfo(QString::fromStdString(path)).suffix().toLower().toStdString();
}

}  // namespace

bool readWmfFile(const std::string& path, std::string& svg, int& width, int& height) {
  svg.clear();
  width = height = 0;
  // The library trusts the file's sizes: it gets only a checked copy.
  std::string bytes;
  try {
    bytes = checkedWmf(readFileBytes(path));
  } catch (const IoError&) {
    return false;
  }
  if (bytes.empty()) return false;
  const picmodule::Api* m = picmodule::get();
  bool ok = m && m->wmfToSvg(bytes, svg, width, height);
  int w = 0, h = 0;
  if (ok && !m->svgSize(svg, w, h)) ok = false;
  if (!ok) {
    svg.clear();
    width = height = 0;
  }
  return ok;
}

bool loadPictureFile(const std::string& path, FilePicture& out) {
  out = FilePicture{};
  const std::string ext = extensionOf(path);
  if (ext == "emf") return readMetafileFile(path, out.svg, out.width, out.height);
  if (ext == "wmf") return readWmfFile(path, out.svg, out.width, out.height);
  QImageReader r(QString::fromStdString(path));
  auto refuseBeyondLimits = [](int64_t w, int64_t h) {
    // A bitmap stored top down reports its height negative.
    const uint64_t aw = uint64_t(w < 0 ? -w : w), ah = uint64_t(h < 0 ? -h : h);
    if (!pictureSizeAllowed(aw, ah))
      throw PictureTooLarge("picture of " + std::to_string(aw) + " x " + std::to_string(ah) +
                                " pixels is larger than the limit",
                            aw, ah);
  };
  const QSize s = r.size();
  if (s != QSize()) refuseBeyondLimits(s.width(), s.height());
  // Qt's own cap (in MB, far below ours) would call a picture within the
  // limits unreadable: it is raised to what the largest one takes as 32-bit pixels.
  QImageReader::setAllocationLimit(int(maxPicturePixels * 4 >> 20) + 1);
  QImage img = r.read();
  if (img.isNull() || img.width() <= 0 || img.height() <= 0) return false;
  // What was read counts, whatever the header said.
  refuseBeyondLimits(img.width(), img.height());
  imageToArgb(img, out);
  return true;
}

namespace {

int pdfLimitMs = pdfPageTimeLimitMs;
std::optional<std::string> testRenderer;

// The renderer program; empty when there is none.
const std::string& rendererPath() {
  if (testRenderer) return *testRenderer;
  static const std::string pfad = [] {
#ifdef TVK_PDFSEITE
    const char* gebaut = TVK_PDFSEITE;
#else
    const char* gebaut = nullptr;
#endif
    for (const std::string& p : picmodule::places(pdfseite::programName, gebaut))
      if (::access(p.c_str(), X_OK) == 0) return p;
    return std::string();
  }();
  return pfad;
}

enum class Read { ok, ended, failed, late };

Read readAll(int fd, void* data, size_t n, std::chrono::steady_clock::time_point deadline) {
  char* p = static_cast<char*>(data);
  while (n > 0) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) return Read::late;
    pollfd pfd{fd, POLLIN, 0};
    const int r = ::poll(&pfd, 1, int(std::min<long long>(left, 1000)));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return Read::failed;
    if (r == 0) continue;
    const ssize_t k = ::read(fd, p, std::min<size_t>(n, size_t(1) << 20));
    if (k < 0 && errno == EINTR) continue;
    if (k == 0) return Read::ended;
    if (k < 0) return Read::failed;
    p += k;
    n -= size_t(k);
  }
  return Read::ok;
}

// The renderer started for one page, its answer on the read end of a pipe.
struct Renderer {
  pid_t pid = -1;
  int fd = -1;
  Renderer(const std::string& prog, const std::string& path, int page, int dpi) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    // Should the program be gone, the renderer ends itself a little after the limit.
    const std::vector<std::string> args = {prog, std::to_string(page), std::to_string(dpi),
                                           std::to_string(pdfLimitMs / 1000 + 2), path};
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[1], pdfseite::answerFd);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&fa, pdfseite::answerFd + 1);
    const int e = ::posix_spawn(&pid, prog.c_str(), &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    ::close(fds[1]);
    if (e != 0) {
      pid = -1;
      ::close(fds[0]);
      return;
    }
    fd = fds[0];
  }
  // True when the renderer ended by itself with success; else it is ended.
  bool finish(bool answered) {
    if (fd >= 0) ::close(fd);
    fd = -1;
    if (pid < 0) return false;
    if (!answered) ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    pid = -1;
    return answered && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  ~Renderer() { finish(false); }
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
};

}  // namespace

bool pdfRenderingAvailable() { return !rendererPath().empty() && ::access(rendererPath().c_str(), X_OK) == 0; }

void setPdfRendererForTesting(std::optional<std::string> program) { testRenderer = std::move(program); }

void setPdfPageTimeLimitForTesting(int milliseconds) {
  pdfLimitMs = milliseconds > 0 ? milliseconds : pdfPageTimeLimitMs;
}

int renderPdfPage(const std::string& path, int page, int dpi, int& width, int& height, std::vector<uint32_t>& argb,
                  bool& rendered, PdfFailure* why) {
  PdfFailure dummy;
  PdfFailure& grund = why ? *why : dummy;
  width = height = 0;
  argb.clear();
  rendered = false;
  grund = PdfFailure::noRenderer;
  if (dpi < 1) dpi = 300;
  if (!pdfRenderingAvailable()) return 0;
  grund = PdfFailure::rendererFailed;
  // The PDF library can loop for ever or crash on a damaged file: the page is
  // rendered by a program of its own, which is ended when it takes too long.
  Renderer r(rendererPath(), path, page, dpi);
  if (r.fd < 0) return 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(pdfLimitMs);
  // The answer is checked before anything is allocated for it: a head of the
  // protocol, a size within the picture limits, exactly its pixels, then the end.
  uint8_t kopf[pdfseite::headBytes];
  pdfseite::Head h;
  Read gelesen = readAll(r.fd, kopf, sizeof kopf, deadline);
  bool gut = gelesen == Read::ok && pdfseite::getHead(kopf, h) && h.pages >= 0 && h.width >= 0 && h.height >= 0 &&
             (h.width > 0) == (h.height > 0) && pictureSizeAllowed(uint64_t(h.width), uint64_t(h.height));
  std::vector<uint32_t> pixels;
  if (gut && h.width > 0) {
    pixels.resize(size_t(h.width) * size_t(h.height));
    gelesen = readAll(r.fd, pixels.data(), pixels.size() * 4, deadline);
    gut = gelesen == Read::ok;
  }
  if (gut) {
    char mehr;
    gelesen = readAll(r.fd, &mehr, 1, deadline);
    gut = gelesen == Read::ended;
  }
  gut = r.finish(gut);
  if (gelesen == Read::late)
    throw PdfPageTimedOut("PDF page " + std::to_string(page) + " took longer than " +
                              std::to_string(pdfLimitMs) + " ms to render",
                          (pdfLimitMs + 999) / 1000);
  if (!gut) return 0;
  if (h.width > 0) {
    width = h.width;
    height = h.height;
    argb = std::move(pixels);
    rendered = true;
    grund = PdfFailure::none;
  } else {
    switch (h.status) {
      case pdfseite::unreadable: grund = PdfFailure::unreadable; break;
      case pdfseite::noSuchPage: grund = PdfFailure::noSuchPage; break;
      case pdfseite::tooLarge: grund = PdfFailure::pageTooLarge; break;
      case pdfseite::notDrawn: grund = PdfFailure::pageNotDrawn; break;
      default: break;  // a head saying drawn without pixels: no proper answer
    }
  }
  return h.pages;
}

bool writeImagePdf(const std::string& path, int width, int height, const std::vector<const uint32_t*>& pages,
                   int dpi) {
  if (width <= 0 || height <= 0 || pages.empty() || dpi < 1) return false;
  QPdfWriter w(QString::fromStdString(path));
  w.setResolution(dpi);
  w.setPageLayout(QPageLayout(QPageSize(QSizeF(width * 72.0 / dpi, height * 72.0 / dpi), QPageSize::Point),
                              QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  QPainter p;
  if (!p.begin(&w)) return false;
  for (size_t k = 0; k < pages.size(); ++k) {
    if (!pages[k]) return false;
    QImage img(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
      std::memcpy(img.scanLine(y), pages[k] + size_t(y) * size_t(width), size_t(width) * 4);
    if (k > 0) w.newPage();
    p.drawImage(QRectF(0, 0, width, height), img);
  }
  return p.end();
}

}  // namespace plat
