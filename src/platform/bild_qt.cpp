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
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/bild.h"
#include "platform/bildmodul_qt.h"
#include "platform/metafile.h"
#include "platform/metafilecheck.h"
#include "platform/textfile.h"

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

bool pictureSizeAllowed(uint64_t width, uint64_t height) {
  return width <= maxPictureSide && height <= maxPictureSide && width * height <= maxPicturePixels;
}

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

bool pdfRenderingAvailable() { return picmodule::get(false) != nullptr; }

namespace {

int pdfLimitMs = pdfPageTimeLimitMs;

bool writeAll(int fd, const void* data, size_t n) {
  const char* p = static_cast<const char*>(data);
  while (n > 0) {
    const ssize_t k = ::write(fd, p, n);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) return false;
    p += k;
    n -= size_t(k);
  }
  return true;
}

enum class Read { ok, failed, late };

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
    if (k <= 0) return Read::failed;
    p += k;
    n -= size_t(k);
  }
  return Read::ok;
}

// The child's side: renders and sends the page count, the size and the pixels.
[[noreturn]] void renderInChild(const picmodule::Api* m, int fd, const std::string& path, int page, int dpi) {
  // A crash of the library ends the child alone; should the program be gone,
  // the alarm ends a child that would never finish.
  for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGALRM, SIGPIPE}) ::signal(s, SIG_DFL);
  ::alarm(unsigned(pdfLimitMs / 1000 + 2));
  QImage img;
  int32_t head[3] = {m->renderPdfPage(path, page, dpi, int64_t(maxPicturePixels), img), 0, 0};
  FilePicture f;
  if (!img.isNull()) {
    imageToArgb(img, f);
    head[1] = f.width;
    head[2] = f.height;
  }
  const bool ok = writeAll(fd, head, sizeof head) && writeAll(fd, f.argb.data(), f.argb.size() * 4);
  // No exit handlers: they belong to the program.
  ::_exit(ok ? 0 : 1);
}

}  // namespace

void setPdfPageTimeLimitForTesting(int milliseconds) {
  pdfLimitMs = milliseconds > 0 ? milliseconds : pdfPageTimeLimitMs;
}

int renderPdfPage(const std::string& path, int page, int dpi, int& width, int& height, std::vector<uint32_t>& argb,
                  bool& rendered) {
  width = height = 0;
  argb.clear();
  rendered = false;
  if (dpi < 1) dpi = 300;
  const picmodule::Api* m = picmodule::get();
  if (!m) return 0;
  // The PDF library can loop for ever or crash on a damaged file: the page is
  // rendered in a child process, which is ended when it takes too long.
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return 0;
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return 0;
  }
  if (pid == 0) {
    ::close(fds[0]);
    renderInChild(m, fds[1], path, page, dpi);
  }
  ::close(fds[1]);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(pdfLimitMs);
  int32_t head[3] = {0, 0, 0};
  Read r = readAll(fds[0], head, sizeof head, deadline);
  const int pages = r == Read::ok ? std::max(head[0], 0) : 0;
  if (r == Read::ok && head[1] > 0 && head[2] > 0) {
    if (pictureSizeAllowed(uint64_t(head[1]), uint64_t(head[2]))) {
      std::vector<uint32_t> pixels(size_t(head[1]) * size_t(head[2]));
      r = readAll(fds[0], pixels.data(), pixels.size() * 4, deadline);
      if (r == Read::ok) {
        width = head[1];
        height = head[2];
        argb = std::move(pixels);
        rendered = true;
      }
    }
  }
  if (r != Read::ok || !rendered) ::kill(pid, SIGKILL);
  ::close(fds[0]);
  while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
  if (r == Read::late)
    throw PdfPageTimedOut("PDF page " + std::to_string(page) + " took longer than " +
                              std::to_string(pdfLimitMs) + " ms to render",
                          (pdfLimitMs + 999) / 1000);
  if (r == Read::failed) return 0;
  return pages;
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
